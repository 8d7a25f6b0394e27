/*
 * Mixes two inputs by scaling each with its own ramped gain and adding the results, using buffers
 * that grow when a block needs more room.
 */
#include "dsp/Crossfader.hpp"

#include <cmath>
#include <numbers>

#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

void Crossfader::reserve(unsigned maxFrames) {
    if (ramp_.size() < maxFrames) {
        ramp_.resize(maxFrames);
        work_.resize(maxFrames);
    }
}

void Crossfader::reset() {
    gainA_.reset();
    gainB_.reset();
}

void Crossfader::process(float* out, const float* inA, const float* inB, unsigned n, float mix, float gainA,
                         float gainB, float power) {
    reserve(n);
    constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2.0f;
    const float m = clampOrLow(mix, 0.0f, 1.0f);

    // A goes to work_ before out is written, since out may be inA. At mix 0.5 and power 1 both
    // sines are about 0.707; at power 2 both gains are 0.5.
    gainA_.apply(work_.data(), inA, n, std::pow(std::sin((1.0f - m) * QUARTER_TURN), power) * gainA, ramp_.data());
    gainB_.apply(out, inB, n, std::pow(std::sin(m * QUARTER_TURN), power) * gainB, ramp_.data());
    VDSP::add(out, work_.data(), out, n);
}

void Crossfader::process(float* out, const float* inA, const float* inB, unsigned n, float mix, float power) {
    process(out, inA, inB, n, mix, 1.0f, 1.0f, power);
}

}  // namespace Drevik::DSP
