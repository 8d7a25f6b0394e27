#ifndef DREVIK_DSP_RAMPEDGAIN_HPP
#define DREVIK_DSP_RAMPEDGAIN_HPP

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

// A block gain drawn as a straight line from the previous block's gain to the new one, both
// ends included. A negative previous gain counts as none: after construction or reset (and
// after a negative gain) the block starts at its new gain.
class RampedGain {
public:
    // out = in * ramp, with ramp a work buffer of at least n samples; out may be in.
    void apply(float* out, const float* in, unsigned n, float gain, float* ramp) {
        if (previous_ < 0.0f) previous_ = gain;
        if (previous_ == gain) {
            // A line between equal ends holds its value exactly: one pass instead of two.
            VDSP::scalarMultiply(in, gain, out, n);
        } else {
            VDSP::line(previous_, gain, ramp, n);
            VDSP::multiply(in, ramp, out, n);
        }
        previous_ = gain;
    }
    void reset() { previous_ = -1.0f; }

private:
    float previous_ = -1.0f;
};

}  // namespace Drevik::DSP

#endif
