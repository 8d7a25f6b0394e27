/*
 * Renders a voice's noise block by block. The type is checked first, then envelopes, LFOs and
 * velocity are summed into one shape control, the current implementation fills the module's
 * buffer, and gain and level envelope are applied there in place. The caller receives a pointer to
 * that buffer, whose contents the next block overwrites. Type changes are picked up both at
 * note-on and at the start of a block.
 */
#include "synth/cendrova/module/Noise.hpp"

#include <algorithm>
#include <cmath>

#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "synth/cendrova/module/NoiseTypes.hpp"

namespace Drevik::Cendrova::Module {

// Each object must report the same type value as its case, or the type check would see a mismatch
// and rebuild it on every call. For a null result the check installs the null noise instead.
std::unique_ptr<Noise::Imple> Noise::createImple(int type) {
    switch (type) {
        case 0:
            return std::make_unique<White_LPF_Noise>();
        case 1:
            return std::make_unique<White_BPF_Noise>();
        case 2:
            return std::make_unique<White_HPF_Noise>();
        case 3:
            return std::make_unique<Grain_Noise>();
        case 4:
            return std::make_unique<Digital_Noise>();
        case 5:
            return std::make_unique<pulse_Noise>(5, 0.0f, 0.0f);
        case 6:
            return std::make_unique<pulse_Noise>(6, 0.5f, 0.03f);
        default:
            return nullptr;
    }
}

// An implementation exists from the start because the type check and the other methods dereference
// it without testing for null.
Noise::Noise() : imple_(std::make_unique<White_LPF_Noise>()), lfoSmoother_(LFO_SMOOTHER_COEFFICIENT) {}

bool Noise::checkImple(const Parameters::Noise& group) {
    return replaceImpleForType<Null_Noise>(imple_, valueOf(group.NOISE_TYPE), &createImple, reservedFrames_);
}

float* Noise::process(unsigned n, float sampleRate, const Clock& /*clock*/, const iVoice::NoteInformation& note,
                      AudioQuality /*quality*/, Instrument* instrument, const Parameters& parameters,
                      const Envelope& env1, const Envelope& env2, const LFO& lfo1, const LFO& lfo2,
                      const Parameters::Noise& group) {
    checkImple(group);
    const unsigned version = engineVersion(instrument, parameters);
    const EnvelopeTimeLaw law(version);

    const float a = valueOf(group.NOISE_P1_ENV);
    const float b = valueOf(group.NOISE_P1_LFO);
    const float u = valueOf(group.NOISE_P1_VEL);
    const float lfo = selectSource(b, lfo1.end(), lfo2.end());
    // The squared amounts set depth only, since their sign has already picked the source: -0.5
    // adds a quarter of the first one. Velocity keeps its sign, so u = -0.5 at velocity 127
    // subtracts 0.25. The sum is clamped because implementations expect 0..1.
    const float p1 = clampOrLow(valueOf(group.NOISE_P1) + selectSource(a, env1.end(), env2.end()) * a * a +
                                    lfoSmoother_.process(lfo * b * b) +
                                    static_cast<float>(note.velocity) / 127.0f * u * std::fabs(u),
                                0.0f, 1.0f);

    const float level = valueOf(group.NOISE_LEVEL);
    // The level acts squared: 0.5 gives 0.025 before velocity.
    const float gain = 0.1f * level * level * velocityGain(valueOf(group.NOISE_LEVEL_VEL), note.velocity);
    // Set again each block, so A and D changes reach a note that is already sounding.
    setLevelEnvelope(levelEnvelope_, law, valueOf(group.NOISE_LEVEL_ENV_A), valueOf(group.NOISE_LEVEL_ENV_D));
    float* out = grow(output_, n);
    // A block the amplifier clears draws no white noise: nothing of it would be heard. The types
    // with a clock of their own run on, so their pulses and steps keep their time.
    if (!amplifier_.clearsAt(gain) || !imple_->skipsWhenSilent()) {
        imple_->process(out, n, sampleRate, note.frequency, p1);
    }
    // Runs even when rendering was skipped, so the envelope and the gain ramp keep moving through
    // silent blocks.
    applyLevelEnvelope(out, out, n, sampleRate, gain, version, amplifier_, levelEnvelope_, levelBuffer_);
    return out;
}

void Noise::noteOn(Instrument* /*instrument*/, VoicingType voicing, int /*startNote*/, int /*note*/, int /*velocity*/,
                   int /*pressure*/, const Parameters::Noise& group) {
    // Comes before the restart below, so that the newly chosen type is the one restarted.
    checkImple(group);
    levelEnvelope_.noteOn(voicing);
    if (voicing == VoicingType::Poly) {
        imple_->restart();
        lfoSmoother_.reset();
        amplifier_.reset();
    }
}

void Noise::kill() {
    levelEnvelope_.reset();
    imple_->restart();
    lfoSmoother_.reset();
    amplifier_.reset();
}

void Noise::reserve(unsigned maxFrames) {
    // Remembers the largest request, so an implementation created later is reserved for the same
    // block length.
    reservedFrames_ = std::max(reservedFrames_, maxFrames);
    grow(output_, maxFrames);
    grow(levelBuffer_, maxFrames);
    imple_->reserve(reservedFrames_);
}

}  // namespace Drevik::Cendrova::Module
