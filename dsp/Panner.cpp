#include "dsp/Panner.hpp"

#include <cmath>
#include <numbers>

namespace Drevik::DSP {

void Panner::reserve(unsigned maxFrames) {
    if (ramp_.size() < maxFrames) ramp_.resize(maxFrames);
}

void Panner::reset() {
    gainA_.reset();
    gainB_.reset();
}

void Panner::process(float* outA, float* outB, const float* in, unsigned n, float pan, float power) {
    reserve(n);
    constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2.0f;
    // The centre gives both sides the same gain, and a power of 1 leaves the sines as they are.
    auto side = [power](float angle) {
        const float s = std::sin(angle);
        return power == 1.0f ? s : std::pow(s, power);
    };
    const float a = side(pan * QUARTER_TURN);
    const float b = 1.0f - pan == pan ? a : side((1.0f - pan) * QUARTER_TURN);
    // B first when outA is the input buffer, so the input is read before it is overwritten.
    if (outA == in) {
        gainB_.apply(outB, in, n, b, ramp_.data());
        gainA_.apply(outA, in, n, a, ramp_.data());
    } else {
        gainA_.apply(outA, in, n, a, ramp_.data());
        gainB_.apply(outB, in, n, b, ramp_.data());
    }
}

}  // namespace Drevik::DSP
