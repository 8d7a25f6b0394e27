#ifndef DREVIK_DSP_OSC_TFMOSC_HPP
#define DREVIK_DSP_OSC_TFMOSC_HPP

#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/iOsc.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC {

// A carrier phase-modulated by a modulator at ratio times its frequency, with a peak deviation
// of K level^2 cycles ramped across each block from the previous block's depth (the ramp stops
// one step short of the new depth). While the level stays 0 the carrier plays alone. Level
// and ratio are used as given; the modulator takes a new ratio at the next setFrequency.
template <typename Carrier, typename Modulator, int K>
class tFmOsc : public iCycleOsc {
public:
    void setLevel(float level) { level_ = level; }
    void setRatio(float ratio) { ratio_ = ratio; }
    float level() const { return level_; }
    float ratio() const { return ratio_; }

    void process(float* out, unsigned n, float sampleRate) override {
        if (level_ == 0.0f && previousLevel_ == 0.0f) {
            carrier_.process(out, n, sampleRate);
            return;
        }
        reserve(n);
        float* modulation = modulatorBuffer_.data();
        modulator_.process(modulation, n, sampleRate);
        const float endDepth = float(K) * level_ * level_;
        if (n == 1) {
            modulation[0] *= endDepth;
        } else {
            float startDepth = float(K) * previousLevel_ * previousLevel_;
            VDSP::rampMultiply(modulation, startDepth, (endDepth - startDepth) / float(n), modulation, n);
        }
        carrier_.process(out, n, sampleRate, modulation, nullptr);
        previousLevel_ = level_;
    }

    // The depth ramp carries on from the previous level.
    void restart(float phase) override {
        carrier_.restart(phase);
        modulator_.restart(phase);
    }
    float frequency() const override { return carrier_.frequency(); }
    void setFrequency(float hz) override {
        carrier_.setFrequency(hz);
        modulator_.setFrequency(ratio_ * hz);
    }
    float syncFrequency() const override { return carrier_.syncFrequency(); }
    // Syncs the carrier only.
    void setSyncFrequency(float hz) override {
        carrier_.setSyncFrequency(hz);
        modulator_.setSyncFrequency(0.0f);
    }
    float shiftPhase() const override { return carrier_.shiftPhase(); }
    void setShiftPhase(float cycles) override {
        carrier_.setShiftPhase(cycles);
        modulator_.setShiftPhase(cycles);
    }

    // Grows the work buffer for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames) {
        if (modulatorBuffer_.size() < maxFrames) modulatorBuffer_.resize(maxFrames);
    }

private:
    std::vector<float> modulatorBuffer_;
    float level_ = 0.5f;
    float previousLevel_ = 0.5f;
    float ratio_ = 1.0f;
    Carrier carrier_;
    Modulator modulator_;
};

}  // namespace Drevik::DSP::OSC

#endif
