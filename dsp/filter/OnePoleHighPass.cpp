#include "dsp/filter/OnePoleHighPass.hpp"

#include <algorithm>

#include "dsp/filter/OnePoleRecursion.hpp"
#include "dsp/Silence.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::Filter {

// The low pass a piece at a time on the stack, then out = x - s.
void OnePoleHighPass::process(float* out, const float* in, unsigned n) {
    // Silence into a filter at rest: every step gives +0, and the state comes to rest at +0.
    if (n > 0 && y_ == 0.0f && isPositiveSilence(in, n)) {
        VDSP::clear(out, n);
        y_ = 0.0f;
        return;
    }
    const float k = k_;
    float lowPassed[ONE_POLE_PIECE];
    for (unsigned at = 0; at < n; at += ONE_POLE_PIECE) {
        const unsigned m = std::min(ONE_POLE_PIECE, n - at);
        const float* x = in + at;
        float* y = out + at;
        for (unsigned i = 0; i < m; ++i) lowPassed[i] = (1.0f - k) * x[i];
        onePoleRecursion(lowPassed, k, y_, lowPassed, m);
        for (unsigned i = 0; i < m; ++i) y[i] = x[i] - lowPassed[i];
    }
}

}  // namespace Drevik::DSP::Filter
