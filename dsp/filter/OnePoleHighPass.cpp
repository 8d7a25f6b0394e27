#include "dsp/filter/OnePoleHighPass.hpp"

namespace Drevik::DSP::Filter {

void OnePoleHighPass::process(float* out, const float* in, unsigned n) {
    float s = y_;
    for (unsigned i = 0; i < n; ++i) {
        const float x = in[i];
        s = (1.0f - k_) * x + k_ * s;
        out[i] = x - s;
    }
    y_ = s;
}

}  // namespace Drevik::DSP::Filter
