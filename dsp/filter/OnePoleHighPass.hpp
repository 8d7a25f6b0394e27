#ifndef DREVIK_DSP_FILTER_ONEPOLEHIGHPASS_HPP
#define DREVIK_DSP_FILTER_ONEPOLEHIGHPASS_HPP

#include "dsp/filter/OnePoleLowPass.hpp"

namespace Drevik::DSP::Filter {

// One-pole high pass: the input minus its one-pole low pass, out = x - s with
// s = (1 - k) x + k s. Removes rumble gently; the DC blocker is the better choice for DC alone.
class OnePoleHighPass : public OnePoleLowPass {
public:
    void process(float* out, const float* in, unsigned n) override;
};

}  // namespace Drevik::DSP::Filter

#endif
