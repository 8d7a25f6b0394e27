#ifndef DREVIK_DSP_OSC_PULSENOISE_HPP
#define DREVIK_DSP_OSC_PULSENOISE_HPP

#include "dsp/DCBlockingFilter.hpp"
#include "dsp/env/MultiPointEnvelope.hpp"
#include "dsp/osc/iShapingNoise.hpp"

namespace Drevik::DSP::OSC {

// Repeated bursts: a unit impulse at the start of a block once the interval
// min + (max - min) shape 0^3 |shape 0| seconds has accumulated (so never more than one per
// block), followed, when shape 1 is above 0, by white noise at shape 1 |shape 1| fading
// linearly to 0 over shape 2 seconds (at least 1 ms). DC-blocked at 20 Hz. The click and sand
// noises of the voice.
class PulseNoise : public iShapingNoise {
public:
    // Both intervals in seconds; refuses (std::invalid_argument) an interval that is not a
    // positive number, which would keep the timing from ever settling.
    PulseNoise(float minInterval, float maxInterval);

    void process(float* out, unsigned n, float sampleRate) override;
    // Also clears the DC blocker and the elapsed time, so the next block fires at once.
    void restart(float phase) override;

private:
    // Whether this block fires, advancing the elapsed time.
    bool advanceTiming(float interval, float blockSeconds);

    float minInterval_;
    float maxInterval_;
    float elapsed_ = 0.0f;
    ENV::ADSR burst_;
    DCBlockingFilter dcBlocker_;
};

}  // namespace Drevik::DSP::OSC

#endif
