/*
 * Hands the all-pass arithmetic to run, sample by sample, with the feedback read once per block.
 */
#include "dsp/AllPassFilter_PositiveFdbk.hpp"

namespace Drevik::DSP {

AllPassFilter_PositiveFdbk::AllPassFilter_PositiveFdbk(SAMPLE_SIZE_TYPE size) : SingleDelay(size) {}

void AllPassFilter_PositiveFdbk::process(float* out, const float* in, unsigned n) {
    const float g = feedback_;
    run(out, in, n, [g](float d, float x, float& written, float& output) {
        const float v = x + g * d;
        written = v;
        // At g = 0.5 an impulse of 1 into an empty line gives -0.5 first.
        output = d - g * v;
    });
}

}  // namespace Drevik::DSP
