#include "synth/cendrova/module/NoiseTypes.hpp"

#include "dsp/WhiteNoise.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::Cendrova::Module {

void White_LPF_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    DSP::sharedWhiteNoise.fill(out, n);
    biquad_.setLpfParam(cutoffToNormalizedFrequency(p1, sampleRate), 0.0f);
    biquad_.process(out, out, n);
}

void Null_Noise::process(float* out, unsigned n, float /*sampleRate*/, float /*frequency*/, float /*p1*/) {
    VDSP::clear(out, n);
}

}  // namespace Drevik::Cendrova::Module
