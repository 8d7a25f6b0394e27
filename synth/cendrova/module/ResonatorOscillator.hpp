#ifndef DREVIK_SYNTH_CENDROVA_MODULE_RESONATOROSCILLATOR_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_RESONATOROSCILLATOR_HPP

#include "dsp/DCBlockingFilter.hpp"
#include "dsp/FeedbackFx.hpp"
#include "dsp/FeedbackFxDelay.hpp"
#include "synth/cendrova/module/Oscillator.hpp"

namespace Drevik::Cendrova::Module {

// The base of the physical models that ring: each block the type's exciter writes an
// excitation, a DC blocker clears it of offset, and a delay line fed back through the type's
// loop low pass rings at delayScale f with positive feedback (all partials) or at half
// that with negative feedback (odd partials only).
//
// The line's length is the loop period less what the loop low pass delays the lowest partial,
// so the resonance sounds in tune however dark the loop is.
class Resonator_Oscillator : public Oscillator::Imple {
public:
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    // Empties the body and clears the DC blocker.
    void restart() override;
    // Adds the type's excitation to out, which holds n zeros; sets the loop low pass.
    virtual void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                        float p2) = 0;

protected:
    // The loop low pass belongs to the subclass and may be null (no loop processor).
    Resonator_Oscillator(DSP::LpfFeedbackFx* loop, float delayScale, bool feedbackPositive);

    DSP::FeedbackFxDelay body_;
    DSP::DCBlockingFilter dcBlocker_;
    float delayScale_ = 1.0f;
    bool feedbackPositive_ = true;
    float feedbackAmount_ = 0.9999f;

private:
    // The body's delay in samples for a resonance at delayScale times the frequency (half that
    // when the feedback is negative): the period less the loop low pass's phase delay there.
    float bodyDelaySamples(float sampleRate, float frequency, bool feedbackNegative) const;

    const DSP::LpfFeedbackFx* loopLowPass_;
};

}  // namespace Drevik::Cendrova::Module

#endif
