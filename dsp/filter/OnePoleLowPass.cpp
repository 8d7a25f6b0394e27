/*
 * Smooths a block by scaling the input with 1 - k and running the shared recursion over it, with
 * y_ carrying the last output into the next block.
 */
#include "dsp/filter/OnePoleLowPass.hpp"

#include <cmath>
#include <numbers>

#include "dsp/filter/OnePoleRecursion.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::Filter {

void OnePoleLowPass::reset() { y_ = 0.0f; }

void OnePoleLowPass::process(float* out, const float* in, unsigned n) {
    const float k = k_;
    // The scaled input goes to out and is filtered there in place, so no extra buffer is needed.
    for (unsigned i = 0; i < n; ++i) out[i] = (1.0f - k) * in[i];
    onePoleRecursion(out, k, y_, out, n);
}

void OnePoleLowPass::setParam(float frequency, float) { setFrequency(frequency); }

void OnePoleLowPass::setFrequency(float frequency) {
    k_ = std::exp(-std::numbers::pi_v<float> * clampOrLow(frequency, 0.0f, 1.0f));
}

}  // namespace Drevik::DSP::Filter
