#ifndef DREVIK_DSP_OSC_ISHAPINGNOISE_HPP
#define DREVIK_DSP_OSC_ISHAPINGNOISE_HPP

#include "dsp/osc/iWaveShapingOsc.hpp"

namespace Drevik::DSP::OSC {

// A noise driven like an oscillator: it keeps the cycle settings it is given, but its sound
// depends only on its shape parameters and on the shared white-noise generator.
class iShapingNoise : public iWaveShapingOsc {
public:
    float frequency() const override { return frequency_; }
    void setFrequency(float hz) override { frequency_ = hz; }
    float syncFrequency() const override { return syncFrequency_; }
    void setSyncFrequency(float hz) override { syncFrequency_ = hz; }
    float shiftPhase() const override { return shiftPhase_; }
    void setShiftPhase(float cycles) override { shiftPhase_ = cycles; }
    float phase() const { return phase_; }

protected:
    void storePhase(float phase) { phase_ = phase; }

private:
    float frequency_ = 0.0f;
    float phase_ = 0.0f;
    float syncFrequency_ = 0.0f;
    float shiftPhase_ = 0.0f;
};

}  // namespace Drevik::DSP::OSC

#endif
