#ifndef DREVIK_DSP_STEREODELAY_HPP
#define DREVIK_DSP_STEREODELAY_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "dsp/SampleSizeType.hpp"
#include "dsp/Silence.hpp"

namespace Drevik::DSP {

// Two delay lines sharing one write index, each with its own time and feedback, and a
// cross-feedback ratio r that moves a side's feedback fb from itself (r = 0) to the other side
// (r = 1, ping-pong): own = fb sin^2((1 - r) pi/2), cross = fb sin^2(r pi/2). Outputs the wet
// signal only. With interpolation on, times glide over each block. The tempo delay's core; use
// SingleDelay inside a voice.
class StereoDelay {
public:
    explicit StereoDelay(SAMPLE_SIZE_TYPE size);
    virtual ~StereoDelay() = default;

    virtual void reset();
    // Outputs may be the same buffers as the inputs.
    virtual void process(float* outL, float* outR, const float* inL, const float* inR, unsigned n);

    // Side 0 is left, any other side right.
    void setInterpolation(bool on) { interpolation_ = on; }
    // Delay of clamp(seconds * sampleRate, 1, N) samples.
    void setDelayTimeBySecond(unsigned side, float seconds, float sampleRate);
    // Each clamped to -1..1.
    void setFeedback(unsigned side, float gain);
    void setXfeedbackRatio(unsigned side, float ratio);

    unsigned bufferSize() const { return unsigned(left_.buffer.size()); }
    // True while both lines hold nothing but +0: silence in then gives silence out.
    bool isQuiet() const { return quietSamples_ >= left_.buffer.size(); }

protected:
    struct Side {
        std::vector<float> buffer;
        float delayTime = 0.5f;
        float previousDelayTime = -1.0f;
        float feedback = 0.5f;
        float xfeedbackRatio = 0.0f;
    };

    Side& side(unsigned index) { return index == 0 ? left_ : right_; }

    // Runs both lines over a block; damp(dL, dR) may change the delayed samples before they
    // are fed back and output. damp of two zeros must give +0 and leave a damper that held a
    // zero at +0, as a run through silence does.
    template <typename Damp>
    void run(float* outL, float* outR, const float* inL, const float* inR, unsigned n, Damp damp);

    bool interpolation_ = false;
    unsigned writeIndex_ = 0;
    Side left_;
    Side right_;
    // Samples since the lines last took in anything but +0; at the line length they hold only
    // +0. A block of +0 in whose delayed samples all come out as zeros writes +0 throughout.
    std::uint64_t quietSamples_;
};

template <typename Damp>
void StereoDelay::run(float* outL, float* outR, const float* inL, const float* inR, unsigned n, Damp damp) {
    if (n == 0) return;
    const bool silentIn = isPositiveSilence(inL, n) && isPositiveSilence(inR, n);
    if (silentIn && isQuiet()) {
        // Every read is +0, so is every damped sample and every write: only the positions and
        // the dampers move on.
        float dL = 0.0f, dR = 0.0f;
        damp(dL, dR);
        std::fill_n(outL, n, 0.0f);
        std::fill_n(outR, n, 0.0f);
        left_.previousDelayTime = left_.delayTime;
        right_.previousDelayTime = right_.delayTime;
        writeIndex_ = unsigned((std::uint64_t(writeIndex_) + n) & (left_.buffer.size() - 1));
        quietSamples_ += n;
        return;
    }
    const std::uint64_t size = left_.buffer.size();
    const std::uint64_t mask = size - 1;
    float* const bufferL = left_.buffer.data();
    float* const bufferR = right_.buffer.data();

    auto gains = [](const Side& s, float& own, float& cross) {
        constexpr float QUARTER_TURN = std::numbers::pi_v<float> / 2.0f;
        const float a = std::sin((1.0f - s.xfeedbackRatio) * QUARTER_TURN);
        const float b = std::sin(s.xfeedbackRatio * QUARTER_TURN);
        own = s.feedback * a * a;
        cross = s.feedback * b * b;
    };
    float ownL, crossL, ownR, crossR;
    gains(left_, ownL, crossL);
    gains(right_, ownR, crossR);

    std::uint64_t w = writeIndex_;
    // Writes sample t from the two delayed samples; the input is read before out overwrites it.
    auto feed = [&](unsigned t, float dL, float dR) {
        damp(dL, dR);
        bufferL[w & mask] = inL[t] + ownL * dL + crossR * dR;
        bufferR[w & mask] = inR[t] + ownR * dR + crossL * dL;
        outL[t] = dL;
        outR[t] = dR;
    };
    if (interpolation_) {
        auto glide = [n](Side& s, double& from, double& step) {
            const double target = s.delayTime;
            from = s.previousDelayTime < 0.0f ? target : double(s.previousDelayTime);
            step = (target - from) / double(n);
        };
        double gL, stepL, gR, stepR;
        glide(left_, gL, stepL);
        glide(right_, gR, stepR);
        // Positions lie in [0, 2^34): signed conversions give the same values without the
        // unsigned ones' extra steps.
        auto read = [&](const float* buffer, double g) {
            const double position = double(std::int64_t(size + w)) - g * double(std::int64_t(size));
            const std::int64_t i = std::int64_t(position);
            const double fraction = position - double(i);
            const std::uint64_t k = std::uint64_t(i);
            return float((1.0 - fraction) * buffer[k & mask] + fraction * buffer[(k + 1) & mask]);
        };
        for (unsigned t = 0; t < n; ++t, ++w, gL += stepL, gR += stepR) feed(t, read(bufferL, gL), read(bufferR, gR));
    } else {
        std::uint64_t rL = w + size - std::uint64_t(left_.delayTime * float(size));
        std::uint64_t rR = w + size - std::uint64_t(right_.delayTime * float(size));
        for (unsigned t = 0; t < n; ++t, ++w, ++rL, ++rR) feed(t, bufferL[rL & mask], bufferR[rR & mask]);
    }
    left_.previousDelayTime = left_.delayTime;
    right_.previousDelayTime = right_.delayTime;
    writeIndex_ = unsigned(w & mask);
    const bool silentOut = isSilent(outL, n) && isSilent(outR, n);
    quietSamples_ = silentIn && silentOut ? quietSamples_ + n : 0;
}

}  // namespace Drevik::DSP

#endif
