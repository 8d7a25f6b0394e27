#ifndef DREVIK_DSP_OSC_IWAVESHAPINGOSC_HPP
#define DREVIK_DSP_OSC_IWAVESHAPINGOSC_HPP

#include <array>
#include <vector>

#include "dsp/osc/iOsc.hpp"

namespace Drevik::DSP::OSC {

// An oscillator or noise with a few shape parameters by key (0, 1, 2) whose meaning depends on
// the class. A key never written reads 0; the owner writes them before each block.
class iWaveShapingOsc : public iCycleOsc {
public:
    static constexpr int SHAPE_PARAMETER_COUNT = 3;

    // Keys outside 0..2 are not used by any class and are ignored.
    void setShapeParameter(int key, float value) {
        if (key >= 0 && key < SHAPE_PARAMETER_COUNT) shape_[key] = value;
    }
    float shapeParameter(int key) const { return key >= 0 && key < SHAPE_PARAMETER_COUNT ? shape_[key] : 0.0f; }

private:
    std::array<float, SHAPE_PARAMETER_COUNT> shape_{};
};

// N inner oscillators of one class with a work buffer each. The cycle operations reach every
// inner oscillator; the readers answer oscillator 0's values.
template <typename Osc, unsigned N>
class iWaveShapingOscWithOscArray : public iWaveShapingOsc {
public:
    void restart(float phase) override {
        for (Osc& osc : oscs_) osc.restart(phase);
    }
    float frequency() const override { return oscs_[0].frequency(); }
    void setFrequency(float hz) override {
        for (Osc& osc : oscs_) osc.setFrequency(hz);
    }
    float syncFrequency() const override { return oscs_[0].syncFrequency(); }
    void setSyncFrequency(float hz) override {
        for (Osc& osc : oscs_) osc.setSyncFrequency(hz);
    }
    float shiftPhase() const override { return oscs_[0].shiftPhase(); }
    void setShiftPhase(float cycles) override {
        for (Osc& osc : oscs_) osc.setShiftPhase(cycles);
    }

    // Moves the inner oscillators that process would run on by n samples without rendering them
    // (WaveTableOsc::advance); here every one of them.
    virtual void advance(unsigned n, float sampleRate) {
        for (Osc& osc : oscs_) osc.advance(n, sampleRate);
    }

    // Grows the work buffers for blocks of up to maxFrames, so process allocates nothing.
    void reserve(unsigned maxFrames) {
        for (auto& buffer : buffers_)
            if (buffer.size() < maxFrames) buffer.resize(maxFrames);
    }

protected:
    // Work buffer k, at least n samples long.
    float* buffer(unsigned k, unsigned n) {
        if (buffers_[k].size() < n) buffers_[k].resize(n);
        return buffers_[k].data();
    }

    std::array<Osc, N> oscs_;

private:
    std::array<std::vector<float>, N> buffers_;
};

}  // namespace Drevik::DSP::OSC

#endif
