#ifndef DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATOR_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATOR_HPP

#include <memory>
#include <vector>

#include "dsp/Amplifier.hpp"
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

// One of a voice's two oscillators: works out a pitch from the voice's frequency and two shape
// controls, P1 (0..1, modulated) and P2 (-1..1), lets the implementation of its TYPE render the
// block, then applies level, velocity and a level envelope that runs its attack-decay course
// whatever the key does.
class Oscillator {
public:
    // An oscillator type.
    class Imple {
    public:
        virtual ~Imple() = default;
        // The type value this object serves; the null oscillator answers -1.
        virtual int type() const = 0;
        // The output scale of the type.
        virtual float gain() const { return 0.1f; }
        // Overwrites n samples of out; frequency in Hz, p1 in 0..1, p2 in -1..1. The instrument
        // gives access to shared resources such as exciter samples.
        virtual void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                             float p1, float p2) = 0;
        // For a block the module clears, so nothing of it is heard: leaves every phase and state
        // where process would, so the sound carries on unchanged when the level returns. out
        // holds n samples of work space. The base renders the block, which is exact for any
        // type; a type whose state can move on without its sound does that.
        virtual void advance(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                             float p1, float p2) {
            process(out, n, instrument, sampleRate, frequency, p1, p2);
        }
        // Back to the start phase of every inner oscillator and state.
        virtual void restart() = 0;
        virtual void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                            int pressure) {
            (void)instrument, (void)voicing, (void)startNote, (void)note, (void)velocity, (void)pressure;
        }
        virtual void noteOff(int note, int velocity, int pressure) { (void)note, (void)velocity, (void)pressure; }
        // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
        virtual void reserve(unsigned maxFrames) { (void)maxFrames; }

        // 1 a note has just started, 2 it plays, 3 it has just been released, 0 none. Events
        // show as 1 and 3 for exactly one block.
        int noteState = 0;
    };

    // The implementation of a type value, or none when no class serves it.
    static std::unique_ptr<Imple> createImple(int type);

    Oscillator();
    virtual ~Oscillator() = default;

    // Renders the block into the module's buffer and returns it.
    float* process(unsigned n, float sampleRate, const Clock& clock, const iVoice::NoteInformation& note,
                   AudioQuality quality, Instrument* instrument, const Parameters& parameters, const Envelope& env1,
                   const Envelope& env2, const LFO& lfo1, const LFO& lfo2, const Parameters::Oscillator& group);

    // Poly also restarts the type, the gain ramp and the smoothing; the implementation hears of
    // the note with every voicing.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity, int pressure,
                const Parameters::Oscillator& group);
    // Tells the implementation only: the level envelope carries on.
    void noteOff(int note, int velocity, int pressure);
    void kill();

    // Replaces the implementation when TYPE names another type; true when it did. A new one
    // starts in its initial state and hears nothing of a note already sounding.
    bool checkImple(const Parameters::Oscillator& group);
    const Imple& imple() const { return *imple_; }

    void reserve(unsigned maxFrames);

private:
    std::vector<float> output_;
    std::unique_ptr<Imple> imple_;
    DSP::Amplifier amplifier_;
    DSPv2::ADSR levelEnvelope_;
    std::vector<float> levelBuffer_;
    DSP::Smoother<float> lfoSmoother_;
    unsigned reservedFrames_ = 0;
};

}  // namespace Drevik::Cendrova::Module

#endif
