#ifndef DREVIK_DSP_FEEDBACKFXDELAY_HPP
#define DREVIK_DSP_FEEDBACKFXDELAY_HPP

#include "dsp/FeedbackFx.hpp"
#include "dsp/SingleDelay.hpp"

namespace Drevik::DSP {

// Delay line whose delayed sample passes a processor before it is fed back and output:
// y = fx(d), buffer[w] = y * feedback + x, out = y. With a low pass in the loop it is a comb or
// a plucked-string body. Without a processor, or with one that bypasses, it is a plain
// SingleDelay.
class FeedbackFxDelay : public SingleDelay {
public:
    // The processor is not owned and must outlive the line; it may be null.
    FeedbackFxDelay(SAMPLE_SIZE_TYPE size, iFeedbackFx* fx);

    void reset() override;
    void process(float* out, const float* in, unsigned n) override;

private:
    iFeedbackFx* fx_;
};

}  // namespace Drevik::DSP

#endif
