#ifndef DREVIK_DSP_OSC_SUPEROSC_HPP
#define DREVIK_DSP_OSC_SUPEROSC_HPP

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/iWaveShapingOsc.hpp"

namespace Drevik::DSP::OSC {

// Three detuned copies of one wave: shape 0 is the spread, the outer copies sit
// 0.5 * shape 0 semitones above and below the middle one, and the sum is halved. At a spread
// of exactly 0 only the middle copy runs (the others keep their phases). The spread is read
// by setFrequency, so a new value takes effect at the next frequency change.
template <typename Osc>
class tSuperOsc : public iWaveShapingOscWithOscArray<Osc, 3> {
public:
    void setFrequency(float hz) override;
    void process(float* out, unsigned n, float sampleRate) override;
    void advance(unsigned n, float sampleRate) override;

private:
    bool spreads() const { return this->shapeParameter(0) != 0.0f; }
};

class SuperSawOsc : public tSuperOsc<SawOsc> {};

class SuperSquareOsc : public tSuperOsc<SquareOsc> {};

extern template class tSuperOsc<SawOsc>;
extern template class tSuperOsc<SquareOsc>;

}  // namespace Drevik::DSP::OSC

#endif
