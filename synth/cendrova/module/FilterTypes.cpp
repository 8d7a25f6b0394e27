/*
 * Runs the sound paths of a two-biquad low pass, a tuned comb and a plain pass-through, one block
 * per call. The low pass recomputes coefficients only when sample rate, cutoff or resonance differ
 * from the remembered tuning, while the comb sets its feedback and delay on each call. Backup and
 * restore treat both biquads and the tuning as one unit.
 */
#include "synth/cendrova/module/FilterTypes.hpp"

#include <algorithm>
#include <cmath>

namespace Drevik::Cendrova::Module {

void LP24_Stage::process(float* out, const float* in, unsigned n, bool /*saturate*/, float sampleRate, float cutoff,
                         float resonance, float /*drive*/) {
    const StageTuning tuning{sampleRate, cutoff, resonance};
    // The remembered cutoff starts as NaN, which equals nothing, so the first block always sets
    // the coefficients.
    if (tuning != tuning_) {
        const float w = biquadCorner(cutoff, sampleRate);
        first_.setLpfParam(w, 0.8f * resonance);
        // The absolute value keeps the sign that squaring would lose: r = 0.5 gives 0.15 here, r =
        // -0.5 gives -0.15.
        second_.setLpfParam(w, 0.6f * resonance * std::fabs(resonance));
        tuning_ = tuning;
    }
    first_.process(out, in, n);
    second_.process(out, out, n);
}

bool LP24_Stage::isAtRest(bool /*saturate*/, float sampleRate, float cutoff, float resonance, float /*drive*/) const {
    // Changed settings count as not at rest, because process still has coefficients to set.
    return first_.isAtRest() && second_.isAtRest() && tuning_ == StageTuning{sampleRate, cutoff, resonance};
}

void LP24_Stage::reset() {
    first_.reset();
    second_.reset();
}

void LP24_Stage::backup() {
    savedFirst_ = first_.backup();
    savedSecond_ = second_.backup();
    savedTuning_ = tuning_;
}

void LP24_Stage::restore() {
    first_.restore(savedFirst_);
    second_.restore(savedSecond_);
    tuning_ = savedTuning_;
}

template <bool Positive>
void CombStage<Positive>::process(float* out, const float* in, unsigned n, bool /*saturate*/, float sampleRate,
                                  float cutoff, float resonance, float /*drive*/) {
    dcBlocker_.process(out, in, n, sampleRate, 20.0f);
    const float sign = Positive ? 1.0f : -1.0f;
    // The magnitude never exceeds 1 and reaches it only at r = 1 or -1; r = 0.5 gives 0.8.
    line_.setFeedback(sign * 2.0f * resonance / (1.0f + resonance * resonance));
    const float h = 0.5f * sampleRate * cutoffToNormalizedFrequency(cutoff, sampleRate);
    // With h = 1000 Hz the positive comb delays 2 ms and the negative one 1 ms.
    float q = Positive ? 0.5f * h : h;
    // The delay thus lies between eight samples and about 36.4 ms. The ceiling is applied last, so
    // it wins if the two bounds cross.
    q = std::min(std::max(q, 27.5f), sampleRate / 8.0f);
    line_.setDelayTimeBySecond(1.0f / q, sampleRate);
    line_.process(out, out, n);
}

// The header declares these instantiations extern and process is defined only here, so other users
// link against these two.
template class CombStage<true>;
template class CombStage<false>;

void Null_Filter::process(float* out, const float* in, unsigned n, bool /*saturate*/, float /*sampleRate*/,
                          float /*cutoff*/, float /*resonance*/, float /*drive*/) {
    if (out != in) std::copy(in, in + n, out);
}

}  // namespace Drevik::Cendrova::Module
