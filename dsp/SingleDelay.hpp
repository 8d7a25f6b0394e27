#ifndef DREVIK_DSP_SINGLEDELAY_HPP
#define DREVIK_DSP_SINGLEDELAY_HPP

#include <cstdint>
#include <vector>

#include "dsp/SampleSizeType.hpp"

namespace Drevik::DSP {

// Mono delay line with feedback, buffer[w] = d * feedback + x, out = d, on a power-of-two
// buffer addressed by masking. The delay time is a fraction of the buffer (1/N..1, one to N
// samples). With interpolation on, reads fall between samples and the time glides linearly over
// each block from the previous block's value, so modulated times do not click; off, the delay
// is a whole number of samples and changes at once. Built only through its subclasses.
class SingleDelay {
public:
    virtual ~SingleDelay() = default;

    // maxFraction caps the fractional read position (0 reads whole samples at the floor).
    virtual void setInterpolation(bool on, float maxFraction);
    virtual bool interpolation() const { return interpolation_; }
    virtual unsigned bufferSize() const { return unsigned(buffer_.size()); }
    virtual float delayTime() const { return delayTime_; }
    // Clamped to 1/N..1.
    virtual void setDelayTime(float fraction);
    virtual float feedback() const { return feedback_; }
    // Clamped to -1..1.
    virtual void setFeedback(float gain);
    // Empties the buffer; the next block does not glide.
    virtual void reset();
    // Takes over another line's contents, write index and previous delay time. Between lines
    // of unequal length only what fits is copied: the newest samples up to the shorter length,
    // at the same distances behind the write index; the rest of a longer line is cleared.
    virtual void copyBuffer(const SingleDelay* other);
    // out and in may be the same buffer.
    virtual void process(float* out, const float* in, unsigned n);

    // Delay of clamp(seconds * sampleRate, 1, N) samples.
    void setDelayTimeBySecond(float seconds, float sampleRate);

protected:
    explicit SingleDelay(SAMPLE_SIZE_TYPE size);

    // Runs the line over a block. step(d, x, written, output) gets the delayed sample d and
    // the input x and sets what goes into the buffer and what goes out.
    template <typename Step>
    void run(float* out, const float* in, unsigned n, Step step);

    bool interpolation_ = true;
    float maxFraction_ = 1.0f;
    std::vector<float> buffer_;
    float delayTime_ = 0.5f;
    float previousDelayTime_ = -1.0f;
    float feedback_ = 0.5f;
    unsigned writeIndex_ = 0;
};

template <typename Step>
void SingleDelay::run(float* out, const float* in, unsigned n, Step step) {
    if (n == 0) return;
    const std::uint64_t size = buffer_.size();
    const std::uint64_t mask = size - 1;
    std::uint64_t w = writeIndex_;
    float* const buffer = buffer_.data();
    float written = 0.0f, output = 0.0f;
    if (interpolation_) {
        const float target = delayTime_;
        const float from = previousDelayTime_ < 0.0f ? target : previousDelayTime_;
        const float glide = (target - from) / float(n);
        float g = from;
        for (unsigned t = 0; t < n; ++t, ++w, g += glide) {
            const float position = float(size + w) - g * float(size);
            const std::uint64_t i = std::uint64_t(position);
            float fraction = position - float(i);
            if (fraction > maxFraction_) fraction = maxFraction_;
            const float d = (1.0f - fraction) * buffer[i & mask] + fraction * buffer[(i + 1) & mask];
            step(d, in[t], written, output);
            buffer[w & mask] = written;
            out[t] = output;
        }
        previousDelayTime_ = target;
    } else {
        std::uint64_t r = w + size - std::uint64_t(delayTime_ * float(size));
        for (unsigned t = 0; t < n; ++t, ++w, ++r) {
            step(buffer[r & mask], in[t], written, output);
            buffer[w & mask] = written;
            out[t] = output;
        }
    }
    writeIndex_ = unsigned(w & mask);
}

}  // namespace Drevik::DSP

#endif
