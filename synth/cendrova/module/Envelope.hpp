#ifndef DREVIK_SYNTH_CENDROVA_MODULE_ENVELOPE_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_ENVELOPE_HPP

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

// A voice's modulation envelope (delay, attack, decay, sustain, release): once per block its
// level at the block's start and end, in 0..1, or in -1..0 with POSITIVE off. The other
// modules read the end value.
class Envelope {
public:
    virtual ~Envelope() = default;

    // Only n, the sample rate, the engine version and the group are used.
    void process(unsigned n, float sampleRate, const Clock& clock, const iVoice::NoteInformation& note,
                 AudioQuality quality, Instrument* instrument, const Parameters& parameters,
                 const Parameters::ENV& group);

    // Poly restarts from 0, MonoRetrigger from the current level, Legato carries on.
    void noteOn(VoicingType voicing) { envelope_.noteOn(voicing); }
    void noteOff() { envelope_.noteOff(); }
    // Idle at level 0.
    void kill() { envelope_.reset(); }

    float start() const { return start_; }
    float end() const { return end_; }

private:
    float start_ = 0.0f;
    float end_ = 0.0f;
    DSPv2::DAHDSR envelope_;
};

}  // namespace Drevik::Cendrova::Module

#endif
