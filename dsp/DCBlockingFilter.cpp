#include "dsp/DCBlockingFilter.hpp"

#include <algorithm>

#include "dsp/filter/OnePoleRecursion.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

// The differences x - x[n-1] go through the first-order recursion a piece at a time.
void DCBlockingFilter::process(float* out, const float* in, unsigned n, float sampleRate, float cutoffHz) {
    if (!(sampleRate > 0.0f)) {
        VDSP::copy(in, out, n);
        return;
    }
    // Outside 0..1 the pole leaves the unit circle: a cutoff above sampleRate / pi, a negative
    // one or NaN.
    const float r = clampOrLow(cutoffHz * -6.2831855f / sampleRate + 1.0f, 0.0f, 1.0f);
    float differences[Filter::ONE_POLE_PIECE];
    for (unsigned at = 0; at < n; at += Filter::ONE_POLE_PIECE) {
        const unsigned m = std::min(Filter::ONE_POLE_PIECE, n - at);
        const float* x = in + at;
        differences[0] = x[0] - x1_;
        for (unsigned i = 1; i < m; ++i) differences[i] = x[i] - x[i - 1];
        x1_ = x[m - 1];  // before out, which may be in, is written
        Filter::onePoleRecursion(differences, r, y1_, out + at, m);
    }
}

void DCBlockingFilter::reset() { x1_ = y1_ = 0.0f; }

}  // namespace Drevik::DSP
