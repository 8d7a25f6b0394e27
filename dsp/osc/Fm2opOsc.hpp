#ifndef DREVIK_DSP_OSC_FM2OPOSC_HPP
#define DREVIK_DSP_OSC_FM2OPOSC_HPP

#include <utility>
#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"

namespace Drevik::DSP::OSC {

// Two-operator FM: a sine carrier phase-modulated by a sine at ratio times its frequency, with
// a peak deviation of 10 level^2 cycles (level 0.5: 2.5 cycles, level 1: 10), ramped linearly
// from the previous block's depth across each block. While the level stays 0 the carrier
// plays alone and the modulator stands still.
class Fm2opOsc : public iCycleOsc {
public:
    // Level is at least 0.
    void setModLevel(float level);
    // Ratio is at least 0.01; the modulator follows at once.
    void setModRatio(float ratio);
    float modLevel() const { return level_; }
    float modRatio() const { return ratio_; }

    void process(float* out, unsigned n, float sampleRate) override;
    // envelope scales the depth at the block's start (first) and end (second).
    void process(float* out, unsigned n, float sampleRate, std::pair<float, float> envelope);
    // Moves both operators and the depth ramp on by n samples without rendering them
    // (WaveTableOsc::advance).
    void advance(unsigned n, float sampleRate);

    // The next block starts at the current level, without a ramp.
    void restart(float phase) override;
    float frequency() const override;
    void setFrequency(float hz) override;
    float syncFrequency() const override;
    // Syncs the carrier only.
    void setSyncFrequency(float hz) override;
    float shiftPhase() const override;
    void setShiftPhase(float cycles) override;

    // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames);

private:
    // Starts a block: true while the carrier plays alone.
    bool carrierAlone();

    std::vector<float> modulatorBuffer_;
    std::vector<float> rampBuffer_;
    float level_ = 0.5f;
    float previousLevel_ = -1.0f;  // none yet: the first block starts at its own level
    float ratio_ = 1.0f;
    SineOsc carrier_;
    SineOsc modulator_;
};

}  // namespace Drevik::DSP::OSC

#endif
