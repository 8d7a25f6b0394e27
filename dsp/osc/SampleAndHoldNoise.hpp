#ifndef DREVIK_DSP_OSC_SAMPLEANDHOLDNOISE_HPP
#define DREVIK_DSP_OSC_SAMPLEANDHOLDNOISE_HPP

#include <cstdint>

#include "dsp/osc/iShapingNoise.hpp"

namespace Drevik::DSP::OSC {

// Stepped noise: each white-noise value is held for m samples, with shape 0 (0..1) setting
// m = trunc(1 + 2000 clamp(24000 / (sampleRate / 2) 2^(-10 (1 - shape 0)), 0, 1)): 2 samples
// at 0 through 63 at 0.5 to 2001 at 1 (at 48 kHz). The sample counter is never reset, so a new
// hold length starts at the next multiple of itself.
class SampleAndHoldNoise : public iShapingNoise {
public:
    void process(float* out, unsigned n, float sampleRate) override;
    // Stores the phase only.
    void restart(float phase) override;

private:
    std::uint32_t counter_ = 0;
    float held_ = 0.0f;
};

}  // namespace Drevik::DSP::OSC

#endif
