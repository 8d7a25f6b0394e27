#ifndef DREVIK_SYNTH_CENDROVA_MODULE_AMPLIFIRE_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_AMPLIFIRE_HPP

#include <vector>

#include "dsp/Amplifier.hpp"
#include "dsp/Panner.hpp"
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

// The last module of a voice: scales the routed mono signal by level, velocity, its envelope
// and an optional LFO tremolo, and writes the two output channels, as equal copies or through
// an LFO-driven panner. Its envelope decides how long the voice lives.
class Amplifire {
public:
    virtual ~Amplifire() = default;

    // Overwrites n samples of left and right. The envelopes are not used.
    void process(float* left, float* right, const float* in, unsigned n, float sampleRate, const Clock& clock,
                 const iVoice::NoteInformation& note, AudioQuality quality, Instrument* instrument,
                 const Parameters& parameters, const Envelope& env1, const Envelope& env2, const LFO& lfo1,
                 const LFO& lfo2, const Parameters::Amp& group);

    // Only the voicing is used; Poly also lets the next block jump to its gains.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity, int pressure,
                const Parameters::Amp& group);
    void noteOff() { envelope_.noteOff(); }
    void kill();

    // True while the envelope is in its attack, decay, sustain or release.
    bool isActive() const { return envelope_.isActive(); }

    void reserve(unsigned maxFrames);

private:
    std::vector<float> output_;
    DSP::Amplifier amplifier_;
    DSPv2::ADSR envelope_;
    std::vector<float> envelopeBuffer_;
    DSP::Panner panner_;
};

}  // namespace Drevik::Cendrova::Module

#endif
