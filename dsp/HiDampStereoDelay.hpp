#ifndef DREVIK_DSP_HIDAMPSTEREODELAY_HPP
#define DREVIK_DSP_HIDAMPSTEREODELAY_HPP

#include "dsp/persample/OnePoleLpf.hpp"
#include "dsp/StereoDelay.hpp"

namespace Drevik::DSP {

// StereoDelay with a one-pole low pass on each side's delayed signal, so every repeat is
// darker than the last, as in a tape or analogue delay.
class HiDampStereoDelay : public StereoDelay {
public:
    explicit HiDampStereoDelay(SAMPLE_SIZE_TYPE size);

    void reset() override;
    void process(float* outL, float* outR, const float* inL, const float* inR, unsigned n) override;

    // Damping of side 0 (left) or 1 (right), clamped to 0..1: 0 leaves the repeats undamped,
    // 1 freezes the damper's output. Other sides are ignored.
    void setHiDamp(unsigned side, float damping);

private:
    PerSampleDSP::OnePoleLpf damperL_{0.9f};
    PerSampleDSP::OnePoleLpf damperR_{0.9f};
};

}  // namespace Drevik::DSP

#endif
