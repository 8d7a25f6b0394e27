#include "dsp/HiDampStereoDelay.hpp"

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP {

HiDampStereoDelay::HiDampStereoDelay(SAMPLE_SIZE_TYPE size) : StereoDelay(size) {}

void HiDampStereoDelay::reset() {
    StereoDelay::reset();
    damperL_.reset();
    damperR_.reset();
}

void HiDampStereoDelay::process(float* outL, float* outR, const float* inL, const float* inR, unsigned n) {
    // The dampers run on local copies: as members they could alias the delay lines, and every
    // sample would store their state and reload their coefficients.
    PerSampleDSP::OnePoleLpf left = damperL_, right = damperR_;
    run(outL, outR, inL, inR, n, [&left, &right](float& dL, float& dR) {
        dL = left.process(dL);
        dR = right.process(dR);
    });
    damperL_ = left;
    damperR_ = right;
}

void HiDampStereoDelay::setHiDamp(unsigned side, float damping) {
    if (side > 1) return;
    (side == 0 ? damperL_ : damperR_).setFrequency(1.0f - clampOrLow(damping, 0.0f, 1.0f));
}

}  // namespace Drevik::DSP
