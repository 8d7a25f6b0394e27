/*
 * Sets up a delay line, keeps its settings in range and moves one line's state into another. Times
 * are stored as fractions of the buffer, so equal fractions mean more samples in a longer line. A
 * negative previous delay time tells run there is nothing to glide from.
 */
#include "dsp/SingleDelay.hpp"

#include <algorithm>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP {

SingleDelay::SingleDelay(SAMPLE_SIZE_TYPE size) : buffer_(std::size_t(1) << (size % 32), 0.0f) {}

void SingleDelay::setInterpolation(bool on, float maxFraction) {
    interpolation_ = on;
    maxFraction_ = maxFraction;
}

void SingleDelay::setDelayTime(float fraction) {
    // The minimum is one sample because run reads before it writes: the slot at distance 0 does
    // not yet hold the current input.
    delayTime_ = clampOrLow(fraction, 1.0f / float(buffer_.size()), 1.0f);
}

void SingleDelay::setDelayTimeBySecond(float seconds, float sampleRate) {
    const float size = float(buffer_.size());
    setDelayTime(clampOrLow(seconds * sampleRate, 1.0f, size) / size);
}

void SingleDelay::setFeedback(float gain) { feedback_ = clampOrLow(gain, -1.0f, 1.0f); }

void SingleDelay::reset() {
    std::fill(buffer_.begin(), buffer_.end(), 0.0f);
    writeIndex_ = 0;
    previousDelayTime_ = -1.0f;
}

void SingleDelay::copyBuffer(const SingleDelay* other) {
    if (other == nullptr || other == this) return;
    const std::size_t size = buffer_.size(), otherSize = other->buffer_.size();
    const std::size_t mask = size - 1, otherMask = otherSize - 1;
    const std::size_t count = std::min(size, otherSize);
    // Going from 8 samples to 4 with the other index at 6, w is 2 and the newest sample moves from
    // slot 5 to slot 1.
    const std::size_t w = other->writeIndex_ & mask;
    for (std::size_t k = 1; k <= count; ++k)
        buffer_[(w - k) & mask] = other->buffer_[(other->writeIndex_ - k) & otherMask];
    for (std::size_t k = count + 1; k <= size; ++k) buffer_[(w - k) & mask] = 0.0f;
    writeIndex_ = unsigned(w);
    previousDelayTime_ = other->previousDelayTime_;
}

void SingleDelay::process(float* out, const float* in, unsigned n) {
    const float feedback = feedback_;
    run(out, in, n, [feedback](float d, float x, float& written, float& output) {
        written = d * feedback + x;
        output = d;
    });
}

}  // namespace Drevik::DSP
