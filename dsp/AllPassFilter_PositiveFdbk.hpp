#ifndef DREVIK_DSP_ALLPASSFILTER_POSITIVEFDBK_HPP
#define DREVIK_DSP_ALLPASSFILTER_POSITIVEFDBK_HPP

#include "dsp/SingleDelay.hpp"

namespace Drevik::DSP {

// Schroeder all-pass on a delay line, v = x + g d, buffer[w] = v, out = d - g v with g the
// feedback: flat magnitude, frequency-dependent phase. For dispersion and diffusion without
// colouring the spectrum; use FeedbackFxDelay for a comb.
class AllPassFilter_PositiveFdbk : public SingleDelay {
public:
    explicit AllPassFilter_PositiveFdbk(SAMPLE_SIZE_TYPE size);

    void process(float* out, const float* in, unsigned n) override;
};

}  // namespace Drevik::DSP

#endif
