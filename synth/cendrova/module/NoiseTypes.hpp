#ifndef DREVIK_SYNTH_CENDROVA_MODULE_NOISETYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_NOISETYPES_HPP

#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/filter/OnePoleHighPass.hpp"
#include "dsp/osc/GrainNoise.hpp"
#include "dsp/osc/PulseNoise.hpp"
#include "dsp/osc/SampleAndHoldNoise.hpp"
#include "synth/cendrova/module/Noise.hpp"

namespace Drevik::Cendrova::Module {

// The frame of the filtered white noises: the shared white noise through one biquad whose
// corner p1 sets by the cutoff law (32.7 Hz at 0, one octave per 0.1).
class WhiteFilteredNoise : public Noise::Imple {
public:
    void restart() override { biquad_.reset(); }
    bool skipsWhenSilent() const override { return true; }

protected:
    // Fills out with white noise and filters it with the coefficients just set.
    void renderFiltered(float* out, unsigned n);

    DSP::Filter::BiquadFilter biquad_;
};

// White noise through a 12 dB low pass, Q 0.7 (type 0).
class White_LPF_Noise : public WhiteFilteredNoise {
public:
    int type() const override { return 0; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
};

// White noise through a band pass of Q 2.5 (type 1).
class White_BPF_Noise : public WhiteFilteredNoise {
public:
    int type() const override { return 1; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
};

// White noise through a 12 dB high pass, Q 0.7 (type 2).
class White_HPF_Noise : public WhiteFilteredNoise {
public:
    int type() const override { return 2; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
};

// Clicks at random intervals that grow denser with p1 (type 3).
class Grain_Noise : public Noise::Imple {
public:
    int type() const override { return 3; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    // The grains run on across notes.
    void restart() override {}

private:
    DSP::OSC::GrainNoise grains_;
};

// Stepped noise whose steps shorten as p1 rises (from about 2000 samples to 2), with its rumble
// taken off by a gentle high pass (type 4).
class Digital_Noise : public Noise::Imple {
public:
    int type() const override { return 4; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    void restart() override { highPass_.reset(); }

private:
    DSP::OSC::SampleAndHoldNoise steps_;
    DSP::Filter::OnePoleHighPass highPass_;
};

// Impulses every 0.5 s (p1 = 0) down to every 0.01 s (p1 = 1), each followed by a decaying noise
// burst when the burst level is above 0. Built as variant 5 ("click": impulses alone) or 6
// ("sand": bursts at 0.25 fading over 30 ms); the variant is its type.
class pulse_Noise : public Noise::Imple {
public:
    pulse_Noise(int variant, float burstLevel, float burstDecay);

    int type() const override { return variant_; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    // The next block fires a pulse at once.
    void restart() override { pulses_.restart(0.0f); }

private:
    int variant_;
    float burstLevel_;
    float burstDecay_;
    DSP::OSC::PulseNoise pulses_{0.01f, 0.5f};
};

// Any type value no class serves: silence.
class Null_Noise : public Noise::Imple {
public:
    int type() const override { return -1; }
    void process(float* out, unsigned n, float sampleRate, float frequency, float p1) override;
    void restart() override {}
    bool skipsWhenSilent() const override { return true; }
};

}  // namespace Drevik::Cendrova::Module

#endif
