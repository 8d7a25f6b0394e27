#ifndef DREVIK_DSP_OSC_GRAINNOISE_HPP
#define DREVIK_DSP_OSC_GRAINNOISE_HPP

#include "dsp/DCBlockingFilter.hpp"
#include "dsp/osc/iShapingNoise.hpp"

namespace Drevik::DSP::OSC {

// Grain clicks: a run of unit samples broken by short random gaps of up to 8 samples, which
// grow more frequent as shape 0 rises (about one new countdown in 2750 opens a gap at 0, one
// in 8 at 1, at 44.1 kHz); the gaps carry noise at shape 1 * |shape 1|, or silence when that
// is not above 0 (then the generator advances only at clicks). DC-blocked at 20 Hz, so what is
// heard are the gaps.
class GrainNoise : public iShapingNoise {
public:
    void process(float* out, unsigned n, float sampleRate) override;
    // Also clears the countdown and the DC blocker.
    void restart(float phase) override;

private:
    int countdown_ = 0;
    DCBlockingFilter dcBlocker_;
};

}  // namespace Drevik::DSP::OSC

#endif
