#ifndef DREVIK_SYNTH_CENDROVA_MODULE_FILTERTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_FILTERTYPES_HPP

#include <algorithm>
#include <limits>

#include "dsp/DCBlockingFilter.hpp"
#include "dsp/FeedbackFxDelay.hpp"
#include "dsp/filter/BiquadFilter.hpp"
#include "synth/cendrova/module/FilterAdaptors.hpp"

namespace Drevik::Cendrova::Module {

// A filter type that owns its processing stack and forwards to it.
template <typename Stack>
class StackedFilter : public Filter::Imple {
public:
    int type() const override { return stack_.type(); }
    float modulationScale() const override { return stack_.modulationScale(); }
    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override {
        stack_.process(out, in, n, saturate, sampleRate, cutoff, resonance, drive);
    }
    void reset() override { stack_.reset(); }
    void reserve(unsigned maxFrames) override { stack_.reserve(maxFrames); }
    bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const override {
        return stack_.isAtRest(saturate, sampleRate, cutoff, resonance, drive);
    }

private:
    Stack stack_;
};

// The settings a stage's coefficients were last worked out from: the same ones again need no
// new coefficients (a power of two, a sine and a cosine). None at first.
struct StageTuning {
    float sampleRate = 0.0f;
    float cutoff = std::numeric_limits<float>::quiet_NaN();
    float resonance = 0.0f;

    bool operator==(const StageTuning&) const = default;
};

// The stack of the biquad types: the drive stage, new settings in pieces of 128 samples, and
// the cross-fade of cutoff jumps over 64.
template <typename Stage>
using BiquadStack = SatulatedFilterAdaptor<ProcDividedFilterAdaptor<XfadedFilterAdaptor<Stage, 64u>, 128u>>;

// The corner the biquad types give their biquads: the cutoff law's, held to 0.95 of the Nyquist
// frequency. Nearer to it the cookbook low pass is a barely damped resonator at Nyquist that every
// cutoff jump (the cross-faded pieces after a reset among them) sets ringing for hundreds of
// samples at many times the signal's level.
inline float biquadCorner(float cutoff, float sampleRate) {
    constexpr float HIGHEST_CORNER = 0.95f;
    return std::min(cutoffToNormalizedFrequency(cutoff, sampleRate), HIGHEST_CORNER);
}

// The inner layer of a 12 dB type: one biquad whose response the setter picks, Q = 0.7 + 20 r^2.
template <int Type, void (DSP::Filter::BiquadFilter::*Respond)(float, float)>
class BiquadStage : public XfadedFilter {
public:
    int type() const override { return Type; }
    float modulationScale() const override { return 1.0f; }
    void process(float* out, const float* in, unsigned n, bool /*saturate*/, float sampleRate, float cutoff,
                 float resonance, float /*drive*/) override {
        const StageTuning tuning{sampleRate, cutoff, resonance};
        if (tuning != tuning_) {
            (biquad_.*Respond)(biquadCorner(cutoff, sampleRate), resonance);
            tuning_ = tuning;
        }
        biquad_.process(out, in, n);
    }
    void reset() override { biquad_.reset(); }
    bool isAtRest(bool /*saturate*/, float sampleRate, float cutoff, float resonance, float /*drive*/) const override {
        return biquad_.isAtRest() && tuning_ == StageTuning{sampleRate, cutoff, resonance};
    }
    void backup() override {
        saved_ = biquad_.backup();
        savedTuning_ = tuning_;
    }
    void restore() override {
        biquad_.restore(saved_);
        tuning_ = savedTuning_;
    }

private:
    DSP::Filter::BiquadFilter biquad_;
    StageTuning tuning_;
    DSP::Filter::BiquadFilter::State saved_{};
    StageTuning savedTuning_;
};

// The inner layer of the 24 dB low pass: two low-pass biquads on one corner, the first at
// resonance 0.8 r and the second at 0.6 r |r|, a steeper slope with a milder peak than one
// stage at the same setting.
class LP24_Stage : public XfadedFilter {
public:
    int type() const override { return 1; }
    float modulationScale() const override { return 1.0f; }
    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override;
    void reset() override;
    bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const override;
    void backup() override;
    void restore() override;

private:
    DSP::Filter::BiquadFilter first_;
    DSP::Filter::BiquadFilter second_;
    StageTuning tuning_;
    DSP::Filter::BiquadFilter::State savedFirst_{};
    DSP::Filter::BiquadFilter::State savedSecond_{};
    StageTuning savedTuning_;
};

// A biquad type: its stage inside the full stack.
template <typename Stage>
class BiquadTypeFilter : public StackedFilter<BiquadStack<Stage>> {
public:
    using Impl = Stage;
};

// 12 dB low pass (type 0).
class LP12_Filter : public BiquadTypeFilter<BiquadStage<0, &DSP::Filter::BiquadFilter::setLpfParam>> {};
// 24 dB low pass (type 1).
class LP24_Filter : public BiquadTypeFilter<LP24_Stage> {};
// 12 dB band pass, unity gain at the centre (type 2).
class BP12_Filter : public BiquadTypeFilter<BiquadStage<2, &DSP::Filter::BiquadFilter::setBpfParam>> {};
// 12 dB high pass (type 3).
class HP12_Filter : public BiquadTypeFilter<BiquadStage<3, &DSP::Filter::BiquadFilter::setHpfParam>> {};
// Notch (type 4).
class Notch_Filter : public BiquadTypeFilter<BiquadStage<4, &DSP::Filter::BiquadFilter::setNotchParam>> {};

// The inner layer of the comb types: a DC blocker, then a delay line fed back at
// +-2 r / (1 + r^2). The positive comb delays 2 / h (peaks at every multiple of h / 2), the
// negative one 1 / h with the feedback inverted (peaks at the odd multiples of h / 2), so both
// put their lowest peak at half the cutoff frequency h, within 27.5 Hz and an eighth of the
// sample rate for the comb frequency.
template <bool Positive>
class CombStage : public Filter::Imple {
public:
    CombStage() { line_.setInterpolation(true, 0.8f); }
    int type() const override { return Positive ? 5 : 6; }
    float modulationScale() const override { return 0.125f; }
    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override;
    void reset() override {
        line_.reset();
        dcBlocker_.reset();
    }

private:
    DSP::NullFeedbackFx loop_;
    DSP::FeedbackFxDelay line_{15, &loop_};
    DSP::DCBlockingFilter dcBlocker_;
};

extern template class CombStage<true>;
extern template class CombStage<false>;

// Positive (type 5) and negative (type 6) comb: the comb and the drive stage only, no block
// division and no cross-fade.
template <bool Positive>
class Comb_Filter : public StackedFilter<SatulatedFilterAdaptor<CombStage<Positive>>> {
public:
    using Impl = CombStage<Positive>;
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
