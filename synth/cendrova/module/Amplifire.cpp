/*
 * Turns a voice's mono signal into its two output channels. Level, velocity and tremolo are folded
 * into one gain per block, which is applied along with the envelope; the result is then copied to
 * both sides or panned by the LFO. Envelope, amplifier and panner carry state between blocks,
 * which kill clears.
 */
#include "synth/cendrova/module/Amplifire.hpp"

#include <algorithm>
#include <cmath>

#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

void Amplifire::process(float* left, float* right, const float* in, unsigned n, float sampleRate,
                        const Clock& /*clock*/, const iVoice::NoteInformation& note, AudioQuality /*quality*/,
                        Instrument* instrument, const Parameters& parameters, const Envelope& /*env1*/,
                        const Envelope& /*env2*/, const LFO& lfo1, const LFO& lfo2, const Parameters::Amp& group) {
    const unsigned version = engineVersion(instrument, parameters);
    const EnvelopeTimeLaw law(version);

    const float level = valueOf(group.AMP_LEVEL);
    const float v = valueOf(group.AMP_VELOCITY);
    // Level 0.5, v 0.5 and velocity 64 give 0.25 * (0.5 + 0.252), about 0.188; at v 0 the velocity
    // has no effect.
    const float levelGain = level * level * ((1.0f - v) + v * static_cast<float>(note.velocity) / 127.0f);

    envelope_.setADSR(law.attack(valueOf(group.AMP_ENV_A)), law.decay(valueOf(group.AMP_ENV_D)),
                      law.sustain(valueOf(group.AMP_ENV_S)), law.release(valueOf(group.AMP_ENV_R)), law.curve);

    const int target = valueOf(group.AMP_LFO_TGT);
    const float a = valueOf(group.AMP_LFO);
    // The signed amount goes to selectSource below, while only its size sets the depth.
    const float depth = std::fabs(a);
    const float lfo = selectSource(a, lfo1.end(), lfo2.end());
    // Target 0 is a tremolo: at full depth the LFO moves the gain between 0 and 1.
    const float tremolo = target == 0 ? (1.0f - depth) + depth * (lfo + 1.0f) * 0.5f : 1.0f;

    // Without the auto-pan the level goes straight into the left channel.
    float* out = target != 0 ? grow(output_, n) : left;
    applyLevelEnvelope(out, in, n, sampleRate, levelGain * tremolo, version, amplifier_, envelope_, envelopeBuffer_);

    // At depth 0.5 an LFO going from -1 to 1 moves the pan position from 0.25 to 0.75.
    if (target != 0) {
        // Auto-pan around the centre at constant power.
        panner_.process(left, right, out, n, 0.5f + 0.5f * depth * lfo, 1.0f);
    } else {
        // Here out was left itself, so only the right side is still to be filled.
        std::copy(left, left + n, right);
    }
}

void Amplifire::noteOn(Instrument* /*instrument*/, VoicingType voicing, int /*startNote*/, int /*note*/,
                       int /*velocity*/, int /*pressure*/, const Parameters::Amp& /*group*/) {
    envelope_.noteOn(voicing);
    // Other voicings keep this state, so their gains carry on from the previous block.
    if (voicing == VoicingType::Poly) {
        amplifier_.reset();
        panner_.reset();
    }
}

void Amplifire::kill() {
    envelope_.reset();
    amplifier_.reset();
    panner_.reset();
}

// Sizes the buffers ahead, so that blocks of up to maxFrames need no allocation in process.
void Amplifire::reserve(unsigned maxFrames) {
    grow(output_, maxFrames);
    grow(envelopeBuffer_, maxFrames);
    panner_.reserve(maxFrames);
}

}  // namespace Drevik::Cendrova::Module
