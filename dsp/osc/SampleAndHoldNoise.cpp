/*
 * Fills a block with noise whose value changes only when the running sample counter reaches a
 * multiple of the hold length, which is worked out once per block.
 */
#include "dsp/osc/SampleAndHoldNoise.hpp"

#include <cmath>

#include "dsp/WhiteNoise.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

void SampleAndHoldNoise::process(float* out, unsigned n, float sampleRate) {
    const float q = clampOrLow(shapeParameter(0), 0.0f, 1.0f);
    const float g = clampOrLow((24000.0f / (0.5f * sampleRate)) * std::exp2(-10.0f * (1.0f - q)), 0.0f, 1.0f);
    // g is never below 0, so hold is at least 1 and the modulo in the loop never divides by zero.
    const std::uint32_t hold = saturatingTruncate<std::uint32_t>(1.0f + 2000.0f * g);
    for (unsigned i = 0; i < n; ++i) {
        if (counter_ % hold == 0) held_ = sharedWhiteNoise.next();
        out[i] = held_;
        ++counter_;
    }
}

void SampleAndHoldNoise::restart(float phase) { storePhase(phase); }

}  // namespace Drevik::DSP::OSC
