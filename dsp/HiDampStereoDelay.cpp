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
    run(outL, outR, inL, inR, n, [this](float& dL, float& dR) {
        dL = damperL_.process(dL);
        dR = damperR_.process(dR);
    });
}

void HiDampStereoDelay::setHiDamp(unsigned side, float damping) {
    if (side > 1) return;
    (side == 0 ? damperL_ : damperR_).setFrequency(1.0f - clampOrLow(damping, 0.0f, 1.0f));
}

}  // namespace Drevik::DSP
