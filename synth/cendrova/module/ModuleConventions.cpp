#include "synth/cendrova/module/ModuleConventions.hpp"

#include "engine/ParameterManager.hpp"
#include "engine/iAudioEngine.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Cendrova::Module {

unsigned engineVersion(const Parameters& parameters) {
    const ParameterManager* manager = parameters.GLOVAL_ROUTER_ID.manager();
    constexpr int id = iAudioEngine::CommonParameters::Master::ENGINE_VERSION_ID;
    const Parameter* version = manager != nullptr ? manager->getParameter(id) : nullptr;
    return version != nullptr ? saturatingTruncate<unsigned>(version->concreteValue()) : 0u;
}

void setLevelEnvelope(DSPv2::ADSR& envelope, const EnvelopeTimeLaw& law, float a, float d) {
    const float decay = law.decay(d);
    envelope.setADSR(EnvelopeTimeLaw::attack(a), decay, d >= 0.99f ? 1.0f : 0.0f, decay, law.curve);
}

void applyLevelEnvelope(float* out, const float* in, unsigned n, float sampleRate, float gain, unsigned version,
                        DSP::Amplifier& amplifier, DSPv2::Envelope& envelope, std::vector<float>& envelopeBuffer) {
    float* levels = grow(envelopeBuffer, n);
    const float end = envelope.process(levels, n, sampleRate).second;
    if (version == 1) {
        amplifier.process(out, in, n, gain * end * end);
        return;
    }
    amplifier.process(out, in, n, gain);
    for (unsigned i = 0; i < n; ++i) {
        out[i] *= levels[i] * levels[i];
    }
}

}  // namespace Drevik::Cendrova::Module
