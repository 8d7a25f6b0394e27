/*
 * Runs a second-order recursive filter whose setters turn frequency and resonance into
 * coefficients. Each setter gets an angle, lets design derive alpha and the cosine, and passes its
 * own numerator to setCoefficients; the denominator is the same for all four responses. process
 * carries the last two inputs and outputs from block to block, so a setter between blocks changes
 * the response without clearing the history.
 */
#include "dsp/filter/BiquadFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dsp/Silence.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::Filter {

namespace {

constexpr float SMALLEST_FREQUENCY = 0.0005f;

struct Design {
    float alpha;
    float cs;
};

Design design(float w, float resonance) {
    const float r = clampOrLow(resonance, 0.0f, 1.0f);
    // The square keeps the lower half of the range gentle: resonance 0 gives 0.7, 0.5 gives 5.7
    // and 1 gives 20.7.
    const float q = 0.7f + 20.0f * r * r;
    return {std::sin(w) / (2.0f * q), std::cos(w)};
}

float lowAngle(float frequency) {
    const float f = std::max(clampOrLow(frequency, 0.0f, 1.0f), SMALLEST_FREQUENCY);
    return f * 0.99f * std::numbers::pi_v<float>;
}

float highAngle(float frequency) {
    const float f = clampOrLow(frequency, 0.0f, 1.0f);
    // The factor 0.9995 makes room for the offset, so a frequency of 1 still ends at 0.99 pi. At
    // pi the sine, and with it alpha, would vanish and put the poles on the unit circle.
    return (f * 0.9995f + SMALLEST_FREQUENCY) * 0.99f * std::numbers::pi_v<float>;
}

}  // namespace

void BiquadFilter::setCoefficients(float b0, float b1, float b2, float a1, float a2, float a0) {
    // Dividing by a0 makes the weight of the current output 1, so process needs no division per
    // sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void BiquadFilter::setLpfParam(float frequency, float resonance) {
    const auto [alpha, cs] = design(lowAngle(frequency), resonance);
    // The numerator and denominator both sum to 2 (1 - cs), so a constant input passes with gain
    // 1.
    setCoefficients((1.0f - cs) / 2.0f, 1.0f - cs, (1.0f - cs) / 2.0f, -2.0f * cs, 1.0f - alpha, 1.0f + alpha);
}

void BiquadFilter::setBpfParam(float frequency, float resonance) {
    const auto [alpha, cs] = design(lowAngle(frequency), resonance);
    // Opposite outer terms around a zero cancel both a constant input and one alternating at half
    // the sample rate.
    setCoefficients(alpha, 0.0f, -alpha, -2.0f * cs, 1.0f - alpha, 1.0f + alpha);
}

void BiquadFilter::setHpfParam(float frequency, float resonance) {
    const auto [alpha, cs] = design(highAngle(frequency), resonance);
    // These terms sum to 0, which removes a constant input.
    setCoefficients((1.0f + cs) / 2.0f, -(1.0f + cs), (1.0f + cs) / 2.0f, -2.0f * cs, 1.0f - alpha, 1.0f + alpha);
}

void BiquadFilter::setNotchParam(float frequency, float resonance) {
    const auto [alpha, cs] = design(highAngle(frequency), resonance);
    // The numerator's zeros lie on the unit circle at the design angle, so that frequency is
    // cancelled.
    setCoefficients(1.0f, -2.0f * cs, 1.0f, -2.0f * cs, 1.0f - alpha, 1.0f + alpha);
}

void BiquadFilter::setParam(float frequency, float q) { setLpfParam(frequency, q); }

void BiquadFilter::reset() { x2_ = x1_ = y2_ = y1_ = 0.0f; }

// The history stays in registers: each sample waits for one multiply and one subtraction after
// the previous one (out[t-1] enters last), not for the whole sum.
void BiquadFilter::process(float* out, const float* in, unsigned n) {
    if (n == 0) return;
    // Silence into a filter at rest stays silence, and the filter stays at rest.
    if (isAtRest() && isSilent(in, n)) {
        VDSP::clear(out, n);
        return;
    }
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    float x2 = x2_, x1 = x1_, y2 = y2_, y1 = y1_;
    for (unsigned t = 0; t < n; ++t) {
        // Read before out is written, so both may be the same buffer.
        const float x = in[t];
        const float y = ((b0 * x + b1 * x1 + b2 * x2) - a2 * y2) - a1 * y1;
        out[t] = y;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
    }
    x2_ = x2;
    x1_ = x1;
    y2_ = y2;
    y1_ = y1;
}

// The braces fill State by position, so this order must match its members.
BiquadFilter::State BiquadFilter::backup() const { return {b0_, b1_, b2_, a1_, a2_, x2_, x1_, y2_, y1_}; }

void BiquadFilter::restore(const State& state) {
    b0_ = state.b0;
    b1_ = state.b1;
    b2_ = state.b2;
    a1_ = state.a1;
    a2_ = state.a2;
    x2_ = state.x2;
    x1_ = state.x1;
    y2_ = state.y2;
    y1_ = state.y1;
}

}  // namespace Drevik::DSP::Filter
