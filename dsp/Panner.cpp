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
    constexpr float quarterTurn = std::numbers::pi_v<float> / 2.0f;
    const float a = std::pow(std::sin(pan * quarterTurn), power);
    const float b = std::pow(std::sin((1.0f - pan) * quarterTurn), power);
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
