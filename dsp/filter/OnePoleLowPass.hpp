#ifndef DREVIK_DSP_FILTER_ONEPOLELOWPASS_HPP
#define DREVIK_DSP_FILTER_ONEPOLELOWPASS_HPP

#include "dsp/filter/iFilter.hpp"

namespace Drevik::DSP::Filter {

// One-pole low pass y = (1 - k) x + k y with k = exp(-pi f): 6 dB per octave above about
// f times Nyquist, no resonance. The cheapest way to darken or smooth a signal; f = 0 holds the
// output where it is.
class OnePoleLowPass : public iFilter {
public:
    void reset() override;
    void process(float* out, const float* in, unsigned n) override;
    // q is ignored.
    void setParam(float frequency, float q) override;
    void setFrequency(float frequency);

    float coefficient() const { return k_; }

protected:
    float k_ = 0.04321392f;  // exp(-pi), what setFrequency(1) gives
    float y_ = 0.0f;
};

}  // namespace Drevik::DSP::Filter

#endif
