#ifndef DREVIK_DSP_CROSSFADER_HPP
#define DREVIK_DSP_CROSSFADER_HPP

#include <vector>

#include "dsp/RampedGain.hpp"

namespace Drevik::DSP {

// Crossfade of two inputs: A gets sin((1 - m) pi/2)^p, B gets sin(m pi/2)^p. Power 1 keeps the
// summed power constant (uncorrelated inputs), power 2 the summed amplitude (correlated ones).
// Gains ramp linearly across the block from the previous block's values, both ends included;
// the first block after construction or reset starts at its gains.
class Crossfader {
public:
    // out may be the same buffer as inA or inB. mix is clamped to 0..1.
    void process(float* out, const float* inA, const float* inB, unsigned n, float mix, float gainA, float gainB,
                 float power);
    void process(float* out, const float* inA, const float* inB, unsigned n, float mix, float power);
    void reset();

    // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames);

private:
    RampedGain gainA_;
    RampedGain gainB_;
    std::vector<float> ramp_;
    std::vector<float> work_;
};

}  // namespace Drevik::DSP

#endif
