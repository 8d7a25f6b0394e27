#include "synth/cendrova/module/ResonatorOscillator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::Cendrova::Module {

Resonator_Oscillator::Resonator_Oscillator(DSP::LpfFeedbackFx* loop, float delayScale, bool feedbackPositive)
    : body_(14, loop), delayScale_(delayScale), feedbackPositive_(feedbackPositive), loopLowPass_(loop) {
    // Reads between samples at any fraction: a cap on it would leave the delays just above a
    // whole number of samples out of reach and the notes that need them out of tune.
    body_.setInterpolation(true, 1.0f);
}

float Resonator_Oscillator::bodyDelaySamples(float sampleRate, float frequency, bool feedbackNegative) const {
    const double period = double(sampleRate) / (double(delayScale_) * double(frequency));
    const double longest = body_.bufferSize();
    // Negative, undefined and very high frequencies take the shortest delay, 0 Hz the longest.
    if (!(period > 1.0)) return 1.0f;
    if (!std::isfinite(period)) return float(longest);
    double delay = period;
    if (loopLowPass_ != nullptr) {
        // The phase delay of y = (1 - k) x + k y[n-1] at the lowest resonance.
        const double k = loopLowPass_->lowPass().coefficient();
        const double w = (feedbackNegative ? 1.0 : 2.0) * std::numbers::pi / period;
        delay -= std::atan2(k * std::sin(w), 1.0 - k * std::cos(w)) / w;
    }
    return float(std::clamp(delay, 1.0, longest));
}

void Resonator_Oscillator::process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                                   float p1, float p2) {
    VDSP::clear(out, n);
    excite(out, n, instrument, sampleRate, frequency, p1, p2);
    dcBlocker_.process(out, out, n, sampleRate, 20.0f);
    const float feedback = feedbackPositive_ ? feedbackAmount_ : -feedbackAmount_;
    body_.setFeedback(feedback);
    body_.setDelayTimeBySecond(bodyDelaySamples(sampleRate, frequency, feedback < 0.0f) / sampleRate, sampleRate);
    body_.process(out, out, n);
}

void Resonator_Oscillator::restart() {
    body_.reset();
    dcBlocker_.reset();
}

}  // namespace Drevik::Cendrova::Module
