#ifndef DREVIK_DSP_PANNER_HPP
#define DREVIK_DSP_PANNER_HPP

#include <vector>

#include "dsp/RampedGain.hpp"

namespace Drevik::DSP {

// Pans one input to two outputs: A gets sin(pan pi/2)^p, B gets sin((1 - pan) pi/2)^p, so pan 1
// is all A and pan 0 all B; power 1 is the constant-power law. Gains ramp linearly across the
// block from the previous block's values, both ends included; the first block after
// construction or reset starts at its gains. pan is expected in 0..1.
class Panner {
public:
    // outA or outB may be the same buffer as in, not both.
    void process(float* outA, float* outB, const float* in, unsigned n, float pan, float power);
    void reset();

    // Grows the ramp buffer for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames);

private:
    RampedGain gainA_;
    RampedGain gainB_;
    std::vector<float> ramp_;
};

}  // namespace Drevik::DSP

#endif
