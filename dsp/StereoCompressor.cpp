#include "dsp/StereoCompressor.hpp"

#include <cmath>
#include <limits>

namespace Drevik::DSP {

namespace {

float finiteOrZero(float x) { return std::isfinite(x) ? x : 0.0f; }

float smoothing(float seconds, float sampleRate) {
    return seconds > 0.0f && sampleRate > 0.0f ? std::exp(-1.0f / (seconds * sampleRate)) : 0.0f;
}

// True when the mid signal's power stays under quietPower throughout; silence counts as -60 dB,
// so it is under any threshold above that. Without branches, so it runs four samples at a time.
bool isUnderThreshold(const float* in1, const float* in2, unsigned n, float quietPower) {
    bool under = true;
    for (unsigned i = 0; i < n; ++i) {
        const float m = (finiteOrZero(in1[i]) + finiteOrZero(in2[i])) * 0.5f;
        under &= m * m < quietPower;
    }
    return under;
}

}  // namespace

float StereoCompressor::process(float* out1, float* out2, const float* in1, const float* in2, unsigned n,
                                float sampleRate) {
    if (n == 0) return 0.0f;
    const float ka = smoothing(attack_, sampleRate);
    const float kr = smoothing(release_, sampleRate);
    // Powers below this lie clearly under the threshold, where the gain change is 0 whatever the
    // exact level; the margin is far wider than the rounding of the level's logarithm.
    const float quietPower = std::pow(10.0f, threshold_ / 10.0f) * 0.9999f;
    if (envelope_ == 0.0f && threshold_ > -60.0f && isUnderThreshold(in1, in2, n, quietPower)) {
        // Every target is 0, so the envelope settles at +0 and every sample takes the gain of
        // the output gain plus that envelope.
        const float g = std::pow(10.0f, (outputGain_ + 0.0f) / 20.0f);
        for (unsigned i = 0; i < n; ++i) {
            const float x1 = finiteOrZero(in1[i]);
            const float x2 = finiteOrZero(in2[i]);
            out1[i] = x1 * g;
            out2[i] = x2 * g;
        }
        envelope_ = 0.0f;
        mean_ = 0.0f;
        return mean_;
    }
    float envelope = envelope_;
    float sum = 0.0f;
    // The gain of the previous sample, reused while its exponent stays the same.
    float exponent = std::numeric_limits<float>::quiet_NaN();
    float g = 1.0f;
    for (unsigned i = 0; i < n; ++i) {
        const float x1 = finiteOrZero(in1[i]);
        const float x2 = finiteOrZero(in2[i]);
        const float m = (x1 + x2) * 0.5f;
        const float power = m * m;
        float target = 0.0f;
        if (!(power > 0.000001f && power < quietPower)) {
            const float level = power > 0.000001f ? 10.0f * std::log10(power) : -60.0f;
            target = (level < threshold_ ? level : threshold_ + (level - threshold_) / ratio_) - level;
        }
        envelope = envelope > target ? ka * envelope + (1.0f - ka) * target : kr * envelope + (1.0f - kr) * target;
        const float e = (outputGain_ + envelope) / 20.0f;
        if (e != exponent) {
            exponent = e;
            g = std::pow(10.0f, e);
        }
        out1[i] = x1 * g;
        out2[i] = x2 * g;
        sum += envelope;
    }
    envelope_ = envelope;
    mean_ = sum / float(n);
    return mean_;
}

}  // namespace Drevik::DSP
