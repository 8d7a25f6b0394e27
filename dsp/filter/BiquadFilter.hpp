#ifndef DREVIK_DSP_FILTER_BIQUADFILTER_HPP
#define DREVIK_DSP_FILTER_BIQUADFILTER_HPP

#include "dsp/filter/iFilter.hpp"

namespace Drevik::DSP::Filter {

// Two-pole two-zero filter with the cookbook low pass, band pass (0 dB peak), high pass and
// notch. The angle is f * 0.99 * pi (high pass and notch: (f * 0.9995 + 0.0005) * 0.99 * pi)
// and Q = 0.7 + 20 r^2, so resonance 0..1 spans a flat to a sharply ringing response. The
// resonant filter of the synth's filter types; use the one-pole filters where no resonance
// is needed. Coefficients jump on a setter; the history stays.
class BiquadFilter : public iFilter {
public:
    struct State {
        float b0, b1, b2, a1, a2;
        float x2, x1, y2, y1;  // x[n-2], x[n-1], y[n-2], y[n-1]
    };

    // Every setter clamps frequency and resonance to 0..1. The low and band pass raise a
    // frequency of 0 to the smallest the high pass reaches, 0.0005: at exactly 0 their poles
    // would sit on the unit circle.
    void setLpfParam(float frequency, float resonance);
    void setBpfParam(float frequency, float resonance);
    void setHpfParam(float frequency, float resonance);
    void setNotchParam(float frequency, float resonance);
    // Low pass.
    void setParam(float frequency, float q) override;

    void reset() override;
    void process(float* out, const float* in, unsigned n) override;
    // True while the history is all zero: silence then passes as silence and leaves it so.
    bool isAtRest() const { return x2_ == 0.0f && x1_ == 0.0f && y2_ == 0.0f && y1_ == 0.0f; }

    // Coefficients and history, for handing a running filter over to another.
    State backup() const;
    void restore(const State& state);

private:
    void setCoefficients(float b0, float b1, float b2, float a1, float a2, float a0);

    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x2_ = 0.0f, x1_ = 0.0f, y2_ = 0.0f, y1_ = 0.0f;
};

}  // namespace Drevik::DSP::Filter

#endif
