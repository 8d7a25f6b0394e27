#ifndef DREVIK_SYNTH_CENDROVA_MODULE_NOISETYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_NOISETYPES_HPP

#include "dsp/filter/BiquadFilter.hpp"
#include "synth/cendrova/module/Noise.hpp"

namespace Drevik::Cendrova::Module {

// White noise through a 12 dB low pass (Q 0.7) whose corner p1 sets (type 0).
class White_LPF_Noise : public Noise::Imple {
public:
    int type() const override { return 0; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    void restart() override { biquad_.reset(); }
    void reserve(unsigned maxFrames) override { biquad_.reserve(maxFrames); }

private:
    DSP::Filter::BiquadFilter biquad_;
};

// Any type value no class serves: silence.
class Null_Noise : public Noise::Imple {
public:
    int type() const override { return -1; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    void restart() override {}
};

}  // namespace Drevik::Cendrova::Module

#endif
