/*
 * Sizes and clears two delay lines and turns delay times in seconds into fractions of the line,
 * from which run in the header computes its read positions. The plain process passes run a damper
 * that leaves the samples as they are.
 */
#include "dsp/StereoDelay.hpp"

#include <algorithm>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP {

StereoDelay::StereoDelay(SAMPLE_SIZE_TYPE size) {
    // A power of two, because run wraps positions with length - 1 as a mask; a size of 10 gives
    // 1024 samples.
    const std::size_t length = std::size_t(1) << (size % 32);
    left_.buffer.assign(length, 0.0f);
    right_.buffer.assign(length, 0.0f);
    quietSamples_ = length;
}

void StereoDelay::reset() {
    writeIndex_ = 0;
    for (Side* s : {&left_, &right_}) {
        std::fill(s->buffer.begin(), s->buffer.end(), 0.0f);
        // Negative means no previous time, so the next interpolated block starts at its target
        // instead of gliding.
        s->previousDelayTime = -1.0f;
    }
    quietSamples_ = left_.buffer.size();
}

void StereoDelay::process(float* outL, float* outR, const float* inL, const float* inR, unsigned n) {
    run(outL, outR, inL, inR, n, [](float&, float&) {});
}

void StereoDelay::setDelayTimeBySecond(unsigned index, float seconds, float sampleRate) {
    const float size = float(bufferSize());
    const float samples = clampOrLow(seconds * sampleRate, 1.0f, size);
    side(index).delayTime = clampOrLow(samples / size, 1.0f / size, 1.0f);
}

void StereoDelay::setFeedback(unsigned index, float gain) { side(index).feedback = clampOrLow(gain, -1.0f, 1.0f); }

void StereoDelay::setXfeedbackRatio(unsigned index, float ratio) {
    side(index).xfeedbackRatio = clampOrLow(ratio, -1.0f, 1.0f);
}

}  // namespace Drevik::DSP
