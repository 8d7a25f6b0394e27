#ifndef DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP

#include "synth/cendrova/module/Oscillator.hpp"

namespace Drevik::Cendrova::Module {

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
