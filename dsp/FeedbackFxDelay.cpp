/*
 * Runs what leaves the delay line through fx_ before feeding it back; without an fx, or with a
 * bypassed one, the plain SingleDelay does the work.
 */
#include "dsp/FeedbackFxDelay.hpp"

namespace Drevik::DSP {

FeedbackFxDelay::FeedbackFxDelay(SAMPLE_SIZE_TYPE size, iFeedbackFx* fx) : SingleDelay(size), fx_(fx) {}

void FeedbackFxDelay::reset() {
    SingleDelay::reset();
    if (fx_ != nullptr) fx_->reset();
}

void FeedbackFxDelay::process(float* out, const float* in, unsigned n) {
    if (fx_ == nullptr || fx_->isBypass()) {
        SingleDelay::process(out, in, n);
        return;
    }
    const float feedback = feedback_;
    iFeedbackFx& fx = *fx_;
    run(out, in, n, [feedback, &fx](float d, float x, float& written, float& output) {
        const float y = fx.process(d);
        written = y * feedback + x;
        // The output is the processed sample, so even the first echo has passed through fx once.
        output = y;
    });
}

}  // namespace Drevik::DSP
