/*
 * Builds each block from a timed unit impulse and a burst of white noise under an envelope.
 * process derives the interval from shape 0, lets advanceTiming decide whether the block fires,
 * gates the envelope, renders noise or silence, and finally sets the impulse and filters the
 * result. Elapsed time, envelope and DC blocker carry over between blocks, so blocks must be
 * processed in order.
 */
#include "dsp/osc/PulseNoise.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "dsp/WhiteNoise.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC {

namespace {

float positiveInterval(float seconds) {
    // The negated comparison also refuses NaN; infinity needs its own test.
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        throw std::invalid_argument("pulse noise interval must be a positive number of seconds");
    return seconds;
}

}  // namespace

// The first interval may be the longer one, which is why process sorts the two for its clamp.
PulseNoise::PulseNoise(float minInterval, float maxInterval)
    : minInterval_(positiveInterval(minInterval)), maxInterval_(positiveInterval(maxInterval)) {}

bool PulseNoise::advanceTiming(float interval, float blockSeconds) {
    // Zero marks a fresh start, which fires without waiting.
    if (elapsed_ == 0.0f) {
        elapsed_ = blockSeconds;
        return true;
    }
    // With an interval of 0.035 s and blocks of 0.01 s, a fresh start fires in block 1, elapsed
    // time grows to 0.04 s by block 4, and block 5 fires and leaves 0.005 s.
    if (interval > elapsed_) {
        elapsed_ += blockSeconds;
        return false;
    }
    // Steps back whole intervals until at most one is left; far behind (a huge block), one
    // remainder does the bulk of it.
    if (elapsed_ > 64.0f * interval) elapsed_ = std::fmod(elapsed_, interval) + interval;
    while (interval < elapsed_) elapsed_ -= interval;
    return true;
}

void PulseNoise::process(float* out, unsigned n, float sampleRate) {
    // Returns before the timing, so an empty block cannot use up a pulse that has no sample to go
    // to.
    if (n == 0) return;
    const float q = shapeParameter(0);
    // Within min..max for every shape 0 in 0..1; the clamp keeps any other value (or NaN) from
    // making the interval 0 or less.
    const float interval = std::clamp(minInterval_ + (maxInterval_ - minInterval_) * (q * q * q * std::fabs(q)),
                                      std::min(minInterval_, maxInterval_), std::max(minInterval_, maxInterval_));
    // An unusable sample rate counts as no time, which keeps infinity and NaN out of the elapsed
    // time.
    const float blockSeconds = sampleRate > 0.0f && std::isfinite(sampleRate) ? float(n) / sampleRate : 0.0f;
    // std::clamp lets NaN through, so it is caught here.
    const bool fires = advanceTiming(std::isnan(interval) ? minInterval_ : interval, blockSeconds);
    if (fires) burst_.gateOn(VoicingType::Poly);

    const float level = shapeParameter(1) * std::fabs(shapeParameter(1));
    if (level > 0.0f && burst_.isActive()) {
        const float decay = std::max(shapeParameter(2), 0.001f);
        burst_.setADSR(0.0f, decay, 0.0f, decay);
        const auto [start, end] = burst_.process(nullptr, n, sampleRate);
        sharedWhiteNoise.fill(out, n);
        // A single sample leaves no room for a ramp and takes the end gain directly.
        if (n == 1) {
            out[0] *= level * end;
        } else {
            float gain = level * start;
            // The last argument before the output is the gain step per sample: level 0.25 fading
            // from 1 to 0.5 over 100 samples steps by -0.00125.
            VDSP::rampMultiply(out, gain, (level * end - level * start) / float(n), out, n);
        }
    } else {
        VDSP::clear(out, n);
    }
    // Has to follow the noise or the clearing, either of which would overwrite it, and precede the
    // filter.
    if (fires) out[0] = 1.0f;
    // Runs on silent blocks too, so the filter's response to an earlier pulse carries on.
    dcBlocker_.process(out, out, n, sampleRate, 20.0f);
}

void PulseNoise::restart(float phase) {
    storePhase(phase);
    dcBlocker_.reset();
    elapsed_ = 0.0f;
}

}  // namespace Drevik::DSP::OSC
