/*
 * Renders the noise types of a voice, each writing a whole block over out. The three white types
 * only choose filter coefficients and share one fill-and-filter step; the grain, digital and pulse
 * types drive a source of their own, and the null type clears the block. Parameters are stored
 * again before each render, so p1 can change from block to block.
 */
#include "synth/cendrova/module/NoiseTypes.hpp"

#include "dsp/WhiteNoise.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

void WhiteFilteredNoise::renderFiltered(float* out, unsigned n) {
    DSP::sharedWhiteNoise.fill(out, n);
    // Filters in place, so the caller must have set the coefficients for this block first.
    biquad_.process(out, out, n);
}

void White_LPF_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    biquad_.setLpfParam(cutoffToNormalizedFrequency(p1, sampleRate), 0.0f);
    renderFiltered(out, n);
}

void White_BPF_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    biquad_.setBpfParam(cutoffToNormalizedFrequency(p1, sampleRate), 0.3f);
    renderFiltered(out, n);
}

void White_HPF_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    biquad_.setHpfParam(cutoffToNormalizedFrequency(p1, sampleRate), 0.0f);
    renderFiltered(out, n);
}

void Grain_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    grains_.setShapeParameter(0, p1);
    grains_.setShapeParameter(1, 0.0f);  // silent gaps: unit clicks and zeros
    grains_.process(out, n, sampleRate);
}

void Digital_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    // Reversed because the steps shorten as p1 rises: p1 = 1 stores 0, the shortest step.
    steps_.setShapeParameter(0, 1.0f - p1);
    steps_.process(out, n, sampleRate);
    highPass_.setParam(0.025f, 0.0f);
    highPass_.process(out, out, n);
}

pulse_Noise::pulse_Noise(int variant, float burstLevel, float burstDecay)
    : variant_(variant), burstLevel_(burstLevel), burstDecay_(burstDecay) {}

void pulse_Noise::process(float* out, unsigned n, float sampleRate, float /*frequency*/, float p1) {
    // Reversed as well: p1 = 0 stores 1, the 0.5 s end of the interval range.
    pulses_.setShapeParameter(0, 1.0f - p1);
    pulses_.setShapeParameter(1, burstLevel_);
    pulses_.setShapeParameter(2, burstDecay_);
    pulses_.process(out, n, sampleRate);
}

void Null_Noise::process(float* out, unsigned n, float /*sampleRate*/, float /*frequency*/, float /*p1*/) {
    VDSP::clear(out, n);
}

}  // namespace Drevik::Cendrova::Module
