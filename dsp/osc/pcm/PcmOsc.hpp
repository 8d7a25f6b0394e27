#ifndef DREVIK_DSP_OSC_PCM_PCMOSC_HPP
#define DREVIK_DSP_OSC_PCM_PCMOSC_HPP

#include <memory>

#include "dsp/osc/iOsc.hpp"
#include "dsp/osc/pcm/SampleBuffer.hpp"

namespace Drevik::DSP::OSC::PCM {

// Plays a sample buffer at a pitch: the step through the file's frames is
// (frequency / root) (file rate / sampleRate), or the file rate / sampleRate alone when the
// sample has no root above 10 Hz. Linear interpolation between frames. A buffer with a loop
// plays into the loop and then around it; one without plays once and falls silent at its last
// frame. Without a buffer it plays silence.
class PcmOsc : public iPitchedOSC {
public:
    // One way of walking the buffer.
    class Impl {
    public:
        explicit Impl(std::shared_ptr<const SampleBuffer> buffer);
        virtual ~Impl() = default;
        // Told of every note the oscillator plays and ends, after it has tuned (and restarted)
        // for a note; the two ways of walking the buffer need neither.
        virtual void noteOn(int /*note*/, int /*velocity*/, bool /*restart*/) {}
        virtual void noteOff(int /*note*/) {}
        virtual void process(float* out, unsigned n, float sampleRate) = 0;
        void setFrequency(float hz) { frequency_ = hz; }
        float frequency() const { return frequency_; }
        // Position in frames of the file; a negative or undefined one starts at 0.
        void restart(float position);

    protected:
        // Frames to advance per output sample, never negative.
        double step(float sampleRate) const;

        std::shared_ptr<const SampleBuffer> buffer_;
        // In double: in float the step's fraction would be lost more and more as the position
        // grows, bending the pitch of long samples.
        double position_ = 0.0;
        float frequency_ = 0.0f;
    };

    PcmOsc();
    virtual ~PcmOsc();

    // An empty pointer changes nothing; a buffer starts a fresh player (position 0,
    // frequency 0): looping when the buffer has a loop, once otherwise.
    void setSampleBuffer(std::shared_ptr<const SampleBuffer> buffer);

    void process(float* out, unsigned n, float sampleRate) override;
    // Position in frames of the file.
    void restart(float phase) override;
    float frequency() const override;
    void setFrequency(float hz) override;
    // Tunes to the note; with restart plays from frame 0.
    virtual void noteOn(int note, int velocity, bool restart);
    // Changes nothing: a one-shot sample plays to its end, a looped one keeps looping.
    virtual void noteOff(int note);

private:
    std::unique_ptr<Impl> impl_;
};

// Plays from the position to the last frame, then silence.
class OneShotImpl : public PcmOsc::Impl {
public:
    using Impl::Impl;
    void process(float* out, unsigned n, float sampleRate) override;
};

// Plays into the loop (start and end clamped to the frames, end inclusive), then around it;
// the last loop frame interpolates towards the loop start.
class LoopImpl : public PcmOsc::Impl {
public:
    using Impl::Impl;
    void process(float* out, unsigned n, float sampleRate) override;
};

}  // namespace Drevik::DSP::OSC::PCM

#endif
