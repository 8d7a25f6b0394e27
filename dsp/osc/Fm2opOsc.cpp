/*
 * Renders the modulator into a work buffer, scales it by a depth taken from the level, and feeds
 * it to the carrier as phase modulation. The level of the last block is remembered so that the
 * depth can ramp between blocks; process and advance both begin with carrierAlone and keep that
 * memory up to date. Frequency and phase changes go to both operators, with the modulator at the
 * ratio.
 */
#include "dsp/osc/Fm2opOsc.hpp"

#include <algorithm>

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC {

void Fm2opOsc::setModLevel(float level) { level_ = std::max(level, 0.0f); }

void Fm2opOsc::setModRatio(float ratio) {
    ratio_ = std::max(ratio, 0.01f);
    // Setting the carrier's own frequency again passes the new ratio on: at 200 Hz, a ratio of 1.5
    // moves the modulator to 300 Hz.
    setFrequency(frequency());
}

void Fm2opOsc::process(float* out, unsigned n, float sampleRate) { process(out, n, sampleRate, {1.0f, 1.0f}); }

// Also replaces the negative "no previous block" mark with the current level, so it must run
// before previousLevel_ is used.
bool Fm2opOsc::carrierAlone() {
    if (previousLevel_ < 0.0f) previousLevel_ = level_;
    // Both levels must be 0: in the block where the level drops to 0, the modulator still runs to
    // ramp the depth down.
    return previousLevel_ == 0.0f && level_ == 0.0f;
}

void Fm2opOsc::process(float* out, unsigned n, float sampleRate, std::pair<float, float> envelope) {
    if (carrierAlone()) {
        carrier_.process(out, n, sampleRate);
        return;
    }
    reserve(n);
    float* modulation = modulatorBuffer_.data();
    modulator_.process(modulation, n, sampleRate);
    // With an envelope of 1, raising the level from 0.5 to 1 ramps the depth from 2.5 to 10.
    const float startDepth = envelope.first * 10.0f * previousLevel_ * previousLevel_;
    const float endDepth = envelope.second * 10.0f * level_ * level_;
    // An unchanged depth needs no ramp, only one multiplication by a constant.
    if (startDepth == endDepth) {
        VDSP::scalarMultiply(modulation, endDepth, modulation, n);
    } else {
        VDSP::line(startDepth, endDepth, rampBuffer_.data(), n);
        VDSP::multiply(modulation, rampBuffer_.data(), modulation, n);
    }
    carrier_.process(out, n, sampleRate, modulation, nullptr);
    previousLevel_ = level_;
}

void Fm2opOsc::advance(unsigned n, float sampleRate) {
    if (carrierAlone()) {
        carrier_.advance(n, sampleRate);
        return;
    }
    modulator_.advance(n, sampleRate);
    carrier_.advance(n, sampleRate);
    // Without this, the next rendered block would ramp from a level that was already passed.
    previousLevel_ = level_;
}

void Fm2opOsc::restart(float phase) {
    // Cannot be mistaken for a real level, since setModLevel keeps those at 0 or above.
    previousLevel_ = -1.0f;
    carrier_.restart(phase);
    modulator_.restart(phase);
}

float Fm2opOsc::frequency() const { return carrier_.frequency(); }

void Fm2opOsc::setFrequency(float hz) {
    carrier_.setFrequency(hz);
    modulator_.setFrequency(ratio_ * hz);
}

float Fm2opOsc::syncFrequency() const { return carrier_.syncFrequency(); }

void Fm2opOsc::setSyncFrequency(float hz) {
    carrier_.setSyncFrequency(hz);
    modulator_.setSyncFrequency(0.0f);
}

float Fm2opOsc::shiftPhase() const { return carrier_.shiftPhase(); }

void Fm2opOsc::setShiftPhase(float cycles) {
    carrier_.setShiftPhase(cycles);
    modulator_.setShiftPhase(cycles);
}

void Fm2opOsc::reserve(unsigned maxFrames) {
    // Both buffers are resized together, so checking one is enough; they never shrink.
    if (modulatorBuffer_.size() < maxFrames) {
        modulatorBuffer_.resize(maxFrames);
        rampBuffer_.resize(maxFrames);
    }
}

}  // namespace Drevik::DSP::OSC
