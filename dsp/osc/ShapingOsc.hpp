#ifndef DREVIK_DSP_OSC_SHAPINGOSC_HPP
#define DREVIK_DSP_OSC_SHAPINGOSC_HPP

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/iWaveShapingOsc.hpp"

namespace Drevik::DSP::OSC {

// A saw plus a copy of itself 0.5 * shape 0 cycles late: at 0 twice the saw, at 1 the odd
// harmonics cancel and a saw an octave up remains.
class ShapingSawOsc : public iWaveShapingOscWithOscArray<SawOsc, 2> {
public:
    void process(float* out, unsigned n, float sampleRate) override;
};

// A pulse as the difference of two saws (1 - 0.99 shape 0) / 2 cycles apart: a square of
// about +-0.8 at shape 0 narrowing to a width of 0.005 cycles at shape 1.
class ShapingPulseOsc : public iWaveShapingOscWithOscArray<SawOsc, 2> {
public:
    void process(float* out, unsigned n, float sampleRate) override;
};

// A triangle phase-modulated by a second triangle: shape 0 is the depth in cycles, shape 1
// the modulator's frequency ratio (2 when not above 0, read by setFrequency). The modulator
// never syncs and stands still while the depth is not above 0.
class ShapingTriangleOsc : public iWaveShapingOscWithOscArray<TriangleOsc, 2> {
public:
    void setFrequency(float hz) override;
    void setSyncFrequency(float hz) override;
    void process(float* out, unsigned n, float sampleRate) override;
    void advance(unsigned n, float sampleRate) override;

private:
    bool modulates() const { return shapeParameter(0) > 0.0f; }
};

}  // namespace Drevik::DSP::OSC

#endif
