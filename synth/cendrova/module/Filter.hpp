#ifndef DREVIK_SYNTH_CENDROVA_MODULE_FILTER_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_FILTER_HPP

#include <memory>
#include <vector>

#include "dsp/Smoother.hpp"
#include "dsp/v2/Envelope.hpp"
#include "dsp/VoicingType.hpp"
#include "engine/AudioQuality.hpp"
#include "engine/Clock.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/iVoice.hpp"

namespace Drevik::Cendrova {
class Instrument;
}

namespace Drevik::Cendrova::Module {

class Envelope;
class LFO;

// One of a voice's two filters: works out a cutoff from FREQ, its own envelope, an LFO, the
// velocity and the key, and lets the implementation of its TYPE filter the routed signal.
class Filter {
public:
    // A filter type. The cutoff is normalised, one octave per 0.1, and not clamped by the
    // module: the types clamp it to 0..1 and map it to 33488.07 * 2^(-10 (1 - cutoff)) Hz.
    // resonance and drive lie in 0..1; saturate switches the type's drive stage on.
    class Imple {
    public:
        virtual ~Imple() = default;
        // The type value this object serves; the null filter answers -1.
        virtual int type() const = 0;
        // The factor the module applies to the envelope, LFO and velocity modulation.
        virtual float modulationScale() const = 0;
        // out and in may be the same buffer.
        virtual void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                             float resonance, float drive) = 0;
        virtual void reset() = 0;
        // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
        virtual void reserve(unsigned maxFrames) { (void)maxFrames; }
        // True when processing silence with these settings would give silence (zeros of positive
        // sign) and leave every state exactly as it is, so the block need not be run. The base
        // promises nothing.
        virtual bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const {
            (void)saturate, (void)sampleRate, (void)cutoff, (void)resonance, (void)drive;
            return false;
        }
    };

    // The implementation of a type value, or none when no class serves it.
    static std::unique_ptr<Imple> createImple(int type);

    Filter();
    virtual ~Filter() = default;

    // Filters n samples of in into the module's buffer and returns it. The two envelopes are not
    // used: the filter has its own.
    float* process(const float* in, unsigned n, float sampleRate, const Clock& clock,
                   const iVoice::NoteInformation& note, AudioQuality quality, Instrument* instrument,
                   const Parameters& parameters, const Envelope& env1, const Envelope& env2, const LFO& lfo1,
                   const LFO& lfo2, const Parameters::Filter& group);

    // Only the voicing and the group are used; Poly also clears the filter and its smoothing.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity, int pressure,
                const Parameters::Filter& group);
    void noteOff() { envelope_.noteOff(); }
    void kill();

    // Replaces the implementation when TYPE names another type; true when it did.
    bool checkImple(const Parameters::Filter& group);
    const Imple& imple() const { return *imple_; }

    void reserve(unsigned maxFrames);

private:
    std::vector<float> output_;
    std::unique_ptr<Imple> imple_;
    DSPv2::ADSR envelope_;
    DSP::Smoother<float> lfoSmoother_;
    unsigned reservedFrames_ = 0;
};

}  // namespace Drevik::Cendrova::Module

#endif
