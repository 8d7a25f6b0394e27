#include "dsp/DCBlockingFilter.hpp"

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

void DCBlockingFilter::process(float* out, const float* in, unsigned n, float sampleRate, float cutoffHz) {
    if (!(sampleRate > 0.0f)) {
        VDSP::copy(in, out, n);
        return;
    }
    const float r = cutoffHz * -6.2831855f / sampleRate + 1.0f;
    float x1 = x1_, y1 = y1_;
    for (unsigned i = 0; i < n; ++i) {
        const float x = in[i];
        const float y = x - x1 + r * y1;
        x1 = x;
        y1 = y;
        out[i] = y;
    }
    x1_ = x1;
    y1_ = y1;
}

void DCBlockingFilter::reset() { x1_ = y1_ = 0.0f; }

}  // namespace Drevik::DSP
