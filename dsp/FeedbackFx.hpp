#ifndef DREVIK_DSP_FEEDBACKFX_HPP
#define DREVIK_DSP_FEEDBACKFX_HPP

#include "dsp/persample/OnePoleLpf.hpp"

namespace Drevik::DSP {

// A per-sample processor in a delay line's feedback path.
class iFeedbackFx {
public:
    virtual ~iFeedbackFx() = default;
    virtual bool isBypass() const = 0;
    virtual void reset() = 0;
    virtual float process(float x) = 0;
};

// A one-pole low pass in the loop: each round trip loses highs, as a string or tube does.
// The owner sets the low pass's coefficient through lowPass().
class LpfFeedbackFx : public iFeedbackFx {
public:
    bool isBypass() const override { return false; }
    void reset() override { lowPass_.reset(); }
    float process(float x) override { return lowPass_.process(x); }

    PerSampleDSP::OnePoleLpf& lowPass() { return lowPass_; }
    const PerSampleDSP::OnePoleLpf& lowPass() const { return lowPass_; }

private:
    PerSampleDSP::OnePoleLpf lowPass_;
};

// Passes the loop through untouched.
class NullFeedbackFx : public iFeedbackFx {
public:
    bool isBypass() const override { return true; }
    void reset() override {}
    float process(float x) override { return x; }
};

}  // namespace Drevik::DSP

#endif
