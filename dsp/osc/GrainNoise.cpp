/*
 * Writes a 1 whenever the countdown has run out and draws a new countdown from the shared white
 * noise; until that one runs out, it writes scaled noise or silence. The countdown is kept between
 * blocks, so a gap can cross a block border. The finished block then passes through the DC blocker
 * in place.
 */
#include "dsp/osc/GrainNoise.hpp"

#include <cmath>

#include "dsp/WhiteNoise.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

void GrainNoise::process(float* out, unsigned n, float sampleRate) {
    const float e = 0.5f * shapeParameter(0) - 1.0f;
    const float e2 = e * e, e4 = e2 * e2;
    // Negative over the usual range: about -0.998 at shape 0 = 0 and -0.003 at 1. Most countdowns
    // then fall below 1, so the next sample is another 1, and only noise values near -1 leave a
    // gap.
    const float spacing = 1.0f - 0.999f * (e4 * e4 + 1.0f);
    const float halfRate = float(saturatingTruncate<unsigned>(0.5f * sampleRate));
    const float spread = spacing * halfRate;
    // Squares while keeping the sign, so a negative shape 1 takes the silent branch.
    const float level = shapeParameter(1) * std::fabs(shapeParameter(1));
    // Countdown from one noise value; spread is at most 0.001 half-rates, so the sum never
    // overflows.
    auto nextCountdown = [spread](float u) { return saturatingTruncate<int>(spread * ((u + 1.0f) * 0.5f)) + 8; };
    if (level > 0.0f) {
        for (unsigned i = 0; i < n; ++i) {
            const float u = sharedWhiteNoise.next();
            if (countdown_ < 1) {
                // A countdown of 3 gives three gap samples before the next 1.
                countdown_ = nextCountdown(u);
                out[i] = 1.0f;
            } else {
                --countdown_;
                out[i] = level * u;
            }
        }
    } else {
        for (unsigned i = 0; i < n; ++i) {
            if (countdown_ < 1) {
                countdown_ = nextCountdown(sharedWhiteNoise.next());
                out[i] = 1.0f;
            } else {
                --countdown_;
                out[i] = 0.0f;
            }
        }
    }
    dcBlocker_.process(out, out, n, sampleRate, 20.0f);
}

void GrainNoise::restart(float phase) {
    storePhase(phase);
    // Makes the next sample a 1 with a fresh countdown.
    countdown_ = 0;
    dcBlocker_.reset();
}

}  // namespace Drevik::DSP::OSC
