/*
 * Supplies the engine version and the level envelope handling that voice modules share. A module
 * looks up the version, sets the envelope from its A and D values, then applies it to a block
 * together with the gain. Each path through that last step advances both the envelope and the
 * amplifier, since both carry state into the next block.
 */
#include "synth/cendrova/module/ModuleConventions.hpp"

#include <optional>

#include "engine/iAudioEngine.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/Instrument.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Cendrova::Module {

unsigned engineVersion(const Parameters& parameters) {
    const ParameterManager* manager = parameters.GLOVAL_ROUTER_ID.manager();
    constexpr int ID = iAudioEngine::CommonParameters::Master::ENGINE_VERSION_ID;
    const Parameter* version = manager != nullptr ? manager->getParameter(ID) : nullptr;
    // Without a manager or parameter the answer is 0, which the envelope code treats like any
    // version other than 1.
    return version != nullptr ? saturatingTruncate<unsigned>(version->concreteValue()) : 0u;
}

unsigned engineVersion(const Instrument* instrument, const Parameters& parameters) {
    return instrument != nullptr ? instrument->blockEngineVersion() : engineVersion(parameters);
}

void setLevelEnvelope(DSPv2::ADSR& envelope, const EnvelopeTimeLaw& law, float a, float d) {
    const float decay = law.decay(d);
    // From D 0.99 the sustain is 1, so the decay has nowhere to fall and its time matters only as
    // the release.
    envelope.setADSR(EnvelopeTimeLaw::attack(a), decay, d >= 0.99f ? 1.0f : 0.0f, decay, law.curve);
}

void applyLevelEnvelope(float* out, const float* in, unsigned n, float sampleRate, float gain, unsigned version,
                        DSP::Amplifier& amplifier, DSPv2::Envelope& envelope, std::vector<float>& envelopeBuffer) {
    // Version 1 and a silent block need the envelope's progress, not its samples.
    if (version == 1) {
        // The amplifier gets one target per block: gain 0.5 with an end level of 0.5 gives 0.125.
        const float end = envelope.process(nullptr, n, sampleRate).second;
        amplifier.process(out, in, n, gain * end * end);
        return;
    }
    if (amplifier.clearsAt(gain)) {
        envelope.process(nullptr, n, sampleRate);
        amplifier.process(out, in, n, gain);
        return;
    }
    // The level is asked for before the envelope advances, so it describes the block about to run.
    // A steady 0.5 scales the block by 0.25.
    if (const std::optional<float> steady = envelope.steadyLevel()) {
        // Every level is the same: one factor for the block, none at 1.
        envelope.process(nullptr, n, sampleRate);
        amplifier.process(out, in, n, gain);
        const float squared = *steady * *steady;
        if (squared != 1.0f) VDSP::scalarMultiply(out, squared, out, n);
        return;
    }
    // The levels need a buffer of their own because out may be the same memory as in.
    float* levels = grow(envelopeBuffer, n);
    envelope.process(levels, n, sampleRate);
    amplifier.process(out, in, n, gain);
    for (unsigned i = 0; i < n; ++i) {
        out[i] *= levels[i] * levels[i];
    }
}

}  // namespace Drevik::Cendrova::Module
