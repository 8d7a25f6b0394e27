#ifndef DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP

#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/ShapingOsc.hpp"
#include "synth/cendrova/module/Oscillator.hpp"

namespace Drevik::Cendrova::Module {

// The sub-oscillator of the basic types, added after the main sound: p2 = 0 adds nothing (the
// square does not run and keeps its phase); otherwise a square one octave down (p2 > 0) or two
// (p2 < 0) at level p2^2.
void addSubOscillator(float* out, unsigned n, float sampleRate, float frequency, float p2,
                      std::vector<float>& subBuffer, DSP::OSC::SquareOsc& sub);

// Two saws summed, the second p1 / 2 cycles late (type 0): p1 = 0 a saw, p1 = 1 a saw an octave
// up; p2 adds the sub-oscillator.
class Basic_Saw_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return 0; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    void reserve(unsigned maxFrames) override;

private:
    std::vector<float> subBuffer_;
    DSP::OSC::ShapingSawOsc saw_;
    DSP::OSC::SquareOsc sub_;
};

// Any type value no class serves: silence.
class Null_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return -1; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override {}
};

}  // namespace Drevik::Cendrova::Module

#endif
