#include "synth/cendrova/module/FilterTypes.hpp"

#include <algorithm>

namespace Drevik::Cendrova::Module {

void LP12_Filter::Impl::process(float* out, const float* in, unsigned n, bool /*saturate*/, float sampleRate,
                                float cutoff, float resonance, float /*drive*/) {
    biquad_.setLpfParam(cutoffToNormalizedFrequency(cutoff, sampleRate), resonance);
    biquad_.process(out, in, n);
}

void Null_Filter::process(float* out, const float* in, unsigned n, bool /*saturate*/, float /*sampleRate*/,
                          float /*cutoff*/, float /*resonance*/, float /*drive*/) {
    if (out != in) std::copy(in, in + n, out);
}

}  // namespace Drevik::Cendrova::Module
