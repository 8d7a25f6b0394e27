#ifndef DREVIK_SYNTH_CENDROVA_MODULE_NOISE_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_NOISE_HPP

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

// A voice's noise source: works out one shape control, lets the implementation of its
// NOISE_TYPE render the block, then applies level, velocity and level envelope. Unlike the
// oscillators' level envelopes, its level envelope is released at note-off.
class Noise {
public:
    // A noise type. p1 lies in 0..1; frequency is the voice's, which the types do not use.
    class Imple {
    public:
        virtual ~Imple() = default;
        // The type value this object serves; the null noise answers -1.
        virtual int type() const = 0;
        // Overwrites n samples of out.
        virtual void process(float* out, unsigned n, float sampleRate, float frequency, float p1) = 0;
        virtual void restart() = 0;
        // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
        virtual void reserve(unsigned maxFrames) { (void)maxFrames; }
        // Whether a block nobody hears may be skipped: only a type with no clock of its own
        // (no timer, countdown or hold) loses nothing by it.
        virtual bool skipsWhenSilent() const { return false; }
    };

    // The implementation of a type value, or none when no class serves it.
    static std::unique_ptr<Imple> createImple(int type);

    Noise();
    virtual ~Noise() = default;

    // Renders the block into the module's buffer and returns it.
    float* process(unsigned n, float sampleRate, const Clock& clock, const iVoice::NoteInformation& note,
                   AudioQuality quality, Instrument* instrument, const Parameters& parameters, const Envelope& env1,
                   const Envelope& env2, const LFO& lfo1, const LFO& lfo2, const Parameters::Noise& group);

    // Only the voicing and the group are used; Poly also restarts the type, the smoothing and
    // the gain ramp.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity, int pressure,
                const Parameters::Noise& group);
    void noteOff() { levelEnvelope_.noteOff(); }
    void kill();

    // Replaces the implementation when NOISE_TYPE names another type; true when it did.
    bool checkImple(const Parameters::Noise& group);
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
