/*
 * Ramps, clears or plainly scales a block, depending on how its gain compares with the previous
 * block's.
 */
#include "dsp/Amplifier.hpp"

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

void Amplifier::process(float* out, const float* in, unsigned n, float gain) {
    if (firstBlock_) {
        previousGain_ = gain;
        firstBlock_ = false;
    }
    if (gain != previousGain_) {
        if (n == 1) {
            out[0] = in[0] * gain;
        } else if (n > 1) {
            float start = previousGain_;
            // From gain 0 to 1 over 4 samples the step is 0.25 and the gains are 0, 0.25, 0.5 and
            // 0.75.
            VDSP::rampMultiply(in, start, (gain - previousGain_) / float(n), out, n);
        }
        silent_ = false;
    } else if (gain == 0.0f) {
        VDSP::clear(out, n);
        silent_ = true;
    } else {
        VDSP::scalarMultiply(in, gain, out, n);
        silent_ = false;
    }
    previousGain_ = gain;
}

}  // namespace Drevik::DSP
