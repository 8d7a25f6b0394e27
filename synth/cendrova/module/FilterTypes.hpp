#ifndef DREVIK_SYNTH_CENDROVA_MODULE_FILTERTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_FILTERTYPES_HPP

#include "dsp/filter/BiquadFilter.hpp"
#include "synth/cendrova/module/FilterAdaptors.hpp"

namespace Drevik::Cendrova::Module {

// 12 dB low pass (type 0), Q = 0.7 + 20 resonance^2, through the drive stage, the piecewise
// parameter steps and the cross-fade of large cutoff jumps.
class LP12_Filter : public Filter::Imple {
public:
    class Impl : public XfadedFilter {
    public:
        int type() const override { return 0; }
        float modulationScale() const override { return 1.0f; }
        void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                     float resonance, float drive) override;
        void reset() override { biquad_.reset(); }
        void reserve(unsigned maxFrames) override { biquad_.reserve(maxFrames); }
        void backup() override { saved_ = biquad_.backup(); }
        void restore() override { biquad_.restore(saved_); }

    private:
        DSP::Filter::BiquadFilter biquad_;
        DSP::Filter::BiquadFilter::State saved_{};
    };

    int type() const override { return 0; }
    float modulationScale() const override { return 1.0f; }
    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override {
        stack_.process(out, in, n, saturate, sampleRate, cutoff, resonance, drive);
    }
    void reset() override { stack_.reset(); }
    void reserve(unsigned maxFrames) override { stack_.reserve(maxFrames); }

private:
    SatulatedFilterAdaptor<ProcDividedFilterAdaptor<XfadedFilterAdaptor<Impl, 64u>, 128u>> stack_;
};

// Any type value no class serves: the signal passes unchanged.
class Null_Filter : public Filter::Imple {
public:
    int type() const override { return -1; }
    float modulationScale() const override { return 1.0f; }
    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override;
    void reset() override {}
};

}  // namespace Drevik::Cendrova::Module

#endif
