/*
 * Turns an LFO position, given as cycle, phase and shape, into the values of a block. The shared
 * block routine evaluates the wave at the first and last sample only and fills the buffer from
 * them; the held kinds then pass the end value through a smoother. Some waves keep state between
 * evaluations, so even an empty block can move them on, and the start must be evaluated before the
 * end.
 */
#include "dsp/LfoWaveGenerators.hpp"

#include <cmath>
#include <numbers>

#include "dsp/ProcessRandom.hpp"
#include "dsp/WhiteNoise.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

namespace {

// The LFO keeps its cycle count below 2^24; a count far below the last one seen has wrapped
// (or the host jumped) and is a new cycle as well.
bool isNewCycle(float cycle, float last) { return cycle > last || cycle < last - 8388608.0f; }

// Rising saw -> triangle -> falling saw over s in 0..0.5, shared by the two last morphs.
float sawTriangleSaw(float p, float s) {
    // At s = 0.25 the peak sits at d = 0.5, a triangle. At s = 0, d is 1 and phases up to 1 stay
    // out of the falling branch, which would divide by zero. Callers keep s below 0.5, so d stays
    // above 0.
    const float d = 1.0f - 2.0f * s;
    return p <= d ? p / d : (p - 1.0f) * (-1.0f / (2.0f * s));
}

}  // namespace

std::pair<float, float> LFO::WaveGenelator::process(float* out, unsigned n, float shape, float cycle, float phase,
                                                    float increment) {
    const float start = wave(cycle, phase, shape);
    if (n == 0) return {start, start};
    float whole;
    // Phase 0.9 with an increment of 0.01 and n = 21 ends at 1.1, which is phase 0.1 of the next
    // cycle.
    const float fraction = std::modf(increment * float(n - 1) + phase, &whole);
    const float end = wave(cycle + whole, fraction, shape);
    if (out == nullptr) return {start, end};
    if (interpolating_)
        VDSP::line(start, end, out, n);
    else
        VDSP::fill(end, out, n);
    // Read back from the buffer, so a held block reports its end value twice, while a call without
    // a buffer reports the wave's own start.
    return {out[0], out[n - 1]};
}

std::pair<float, float> SmootherWaveGen::process(float* out, unsigned n, float shape, float cycle, float phase,
                                                 float increment) {
    const auto [start, end] = WaveGenelator::process(out, n, shape, cycle, phase, increment);
    if (n == 0) return {start, end};
    // The block already holds end here, and the smoother keeps its old state until shape rises
    // above 0 again.
    if (!(shape > 0.0f)) return {end, end};
    // Shape 0.1 gives a k of about 0.47, shape 1 about 0.998, so a larger shape slows the approach
    // to end.
    const double k = 1.0 - std::exp(-2.0 * std::numbers::pi * double(shape));
    smoother_.setCoefficient(clampOrLow(float(k), 0.0f, 1.0f));
    // Every sample of the block holds end before smoothing.
    const float first = smoother_.process(end);
    float last = first;
    if (out != nullptr) {
        out[0] = first;
        for (unsigned i = 1; i < n; ++i) out[i] = last = smoother_.process(end);
    } else {
        for (unsigned i = 1; i < n; ++i) last = smoother_.process(end);
    }
    return {first, last};
}

float SineLfoWaveGen::wave(float, float phase, float shape) {
    const float x = (1.0f + 4.0f * shape) * std::sin((phase - 0.25f) * 6.2831855f);
    return (x < -1.0f ? -1.0f : (x > 1.0f ? 1.0f : x)) * 0.5f + 0.5f;
}

float TriangleSawLfoWaveGen::wave(float, float phase, float shape) {
    // The strict comparison avoids both zero divisors: at shape 0 no phase in 0..1 takes the
    // rising branch, and at shape 1 no phase below 1 takes the falling one.
    return phase < shape ? phase / shape : 1.0f - (phase - shape) / (1.0f - shape);
}

float SpikeSawLfoWaveGen::wave(float, float phase, float shape) {
    const float w = 0.1f + 0.9f * shape;
    return phase < w ? 1.0f - phase / w : 0.0f;
}

float RectangleLfoWaveGen::wave(float, float phase, float shape) { return phase < 0.1f + 0.8f * shape ? 1.0f : 0.0f; }

float RandomLfoWaveGen::wave(float cycle, float, float) {
    if (isNewCycle(cycle, lastCycle_)) {
        lastCycle_ = cycle;
        // The top 24 bits, so the value stays below 1 in float.
        held_ = float(processRandom() >> 7) * (1.0f / 16777216.0f);
    }
    return held_;
}

float StepSeqLfoWaveGen::wave(float cycle, float, float) {
    if (!steps_.empty() && isNewCycle(cycle, lastCycle_)) {
        lastCycle_ = cycle;
        const auto step = saturatingTruncate<unsigned long long>(cycle) % steps_.size();
        held_ = steps_[step];
    }
    return held_;
}

float SawTriSquLfoWaveGen::wave(float, float phase, float shape) {
    const float saw = 1.0f - phase;
    const float triangle = phase <= 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase;
    const float square = phase <= 0.5f ? 1.0f : 0.0f;
    if (shape == 0.0f) return saw;
    if (shape > 0.0f && shape < 0.5f) return (1.0f - 2.0f * shape) * saw + 2.0f * shape * triangle;
    if (shape == 0.5f) return triangle;
    if (shape > 0.5f && shape < 1.0f) {
        const float t = 2.0f * (shape - 0.5f);
        return (1.0f - t) * triangle + t * square;
    }
    return square;
}

float UsawTriDsawPlsLfoWaveGen::wave(float, float phase, float shape) {
    if (shape >= 0.0f && shape < 0.5f) return sawTriangleSaw(phase, shape);
    if (shape >= 0.5f && shape < 0.75f) {
        const float t = 4.0f * (shape - 0.5f);
        // t fades the falling saw to 1 over the first 90 % and to 0 over the rest: shape 0.625
        // gives t = 0.5, and phase 0.5 then gives 0.75.
        return phase <= 0.9f ? (t - 1.0f) * (phase - 1.0f) + t : (phase - 1.0f) * (t - 1.0f);
    }
    return phase <= 0.9f - 3.2f * (shape - 0.75f) ? 1.0f : 0.0f;
}

float UsawTriDsawSquRndLfoWaveGen::wave(float, float phase, float shape) {
    if (shape >= 0.0f && shape < 0.5f) return sawTriangleSaw(phase, shape);
    if (shape >= 0.5f && shape < 0.75f) {
        const float t = 4.0f * (shape - 0.5f);
        return phase <= 0.5f ? (t - 1.0f) * (phase - 1.0f) + t : (phase - 1.0f) * (t - 1.0f);
    }
    // The initial -1 matches neither half, so the first evaluation in this range draws a value;
    // later draws need a half different from the one last evaluated here.
    const int half = phase >= 0.5f ? 1 : 0;
    if (half != halfCycle_) {
        halfCycle_ = half;
        held_ = (sharedWhiteNoise.next() + 1.0f) * 0.5f;
    }
    const float t = 4.0f * (shape - 0.75f);
    return (1.0f - t) * (phase < 0.5f ? 1.0f : 0.0f) + t * held_;
}

}  // namespace Drevik::DSP
