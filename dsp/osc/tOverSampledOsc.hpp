#ifndef DREVIK_DSP_OSC_TOVERSAMPLEDOSC_HPP
#define DREVIK_DSP_OSC_TOVERSAMPLEDOSC_HPP

#include <vector>

#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/osc/iOsc.hpp"

namespace Drevik::DSP::OSC {

// Runs an inner oscillator at 2 or 4 times the sample rate, low-passes it with a biquad at
// 0.99 of the output's Nyquist frequency (Q 0.7) and keeps the first of every 2 or 4 samples.
// For oscillators whose own band limiting breaks down (hard sync, FM of a saw). The filter
// history carries over between blocks.
template <typename Osc>
class tOverSampledOsc : public iCycleOsc {
public:
    // 0: none, 1: twice, any other value: four times (the default).
    void setOversampling(int code) { code_ = code; }
    int oversampling() const { return code_; }

    Osc& oscillator() { return osc_; }
    const Osc& oscillator() const { return osc_; }

    void process(float* out, unsigned n, float sampleRate) override {
        if (code_ == 0) {
            osc_.process(out, n, sampleRate);
            return;
        }
        const unsigned factor = code_ == 1 ? 2 : 4;
        reserve(n, factor);
        float* oversampled = buffer_.data();
        osc_.process(oversampled, n * factor, float(factor) * sampleRate);
        filter_.setLpfParam(1.0f / float(factor), 0.0f);
        filter_.process(oversampled, oversampled, n * factor);
        for (unsigned i = 0; i < n; ++i) out[i] = oversampled[i * factor];
    }

    void restart(float phase) override { osc_.restart(phase); }
    float frequency() const override { return osc_.frequency(); }
    void setFrequency(float hz) override { osc_.setFrequency(hz); }
    float syncFrequency() const override { return osc_.syncFrequency(); }
    void setSyncFrequency(float hz) override { osc_.setSyncFrequency(hz); }
    float shiftPhase() const override { return osc_.shiftPhase(); }
    void setShiftPhase(float cycles) override { osc_.setShiftPhase(cycles); }

    // Grows the work buffers for blocks of up to maxFrames at any oversampling, so process
    // allocates nothing.
    void reserve(unsigned maxFrames) { reserve(maxFrames, 4); }

private:
    void reserve(unsigned maxFrames, unsigned factor) {
        if (buffer_.size() < std::size_t(maxFrames) * factor) buffer_.resize(std::size_t(maxFrames) * factor);
        if constexpr (requires(Osc & osc) { osc.reserve(maxFrames); }) osc_.reserve(maxFrames * factor);
    }

    int code_ = 2;
    std::vector<float> buffer_;
    Osc osc_;
    Filter::BiquadFilter filter_;
};

}  // namespace Drevik::DSP::OSC

#endif
