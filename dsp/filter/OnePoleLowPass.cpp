#include "dsp/filter/OnePoleLowPass.hpp"

#include <cmath>
#include <numbers>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::Filter {

void OnePoleLowPass::reset() { y_ = 0.0f; }

void OnePoleLowPass::process(float* out, const float* in, unsigned n) {
    float y = y_;
    for (unsigned i = 0; i < n; ++i) {
        y = (1.0f - k_) * in[i] + k_ * y;
        out[i] = y;
    }
    y_ = y;
}

void OnePoleLowPass::setParam(float frequency, float) { setFrequency(frequency); }

void OnePoleLowPass::setFrequency(float frequency) {
    k_ = std::exp(-std::numbers::pi_v<float> * clampOrLow(frequency, 0.0f, 1.0f));
}

}  // namespace Drevik::DSP::Filter
