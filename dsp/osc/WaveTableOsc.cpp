#include "dsp/osc/WaveTableOsc.hpp"

#include <algorithm>
#include <cmath>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

namespace {

constexpr unsigned tableLength = 1024;
constexpr unsigned tableMask = tableLength - 1;
// Table positions beyond this (or NaN) read position 0, so the index conversion stays defined.
constexpr float largestPosition = 1073741824.0f;

// Table position of a phase, limited to what converts safely to an index.
inline float tablePosition(float phase) {
    const float x = phase * float(tableLength);
    return std::fabs(x) < largestPosition ? x : 0.0f;
}

// Rounds toward minus infinity, so negative phases (negative frequencies, phase modulation)
// interpolate between the two neighbouring entries like positive ones.
inline int floorToInt(float x) {
    const int k = static_cast<int>(x);
    return float(k) > x ? k - 1 : k;
}

inline float readInterpolated(const float* table, float phase) {
    const float x = tablePosition(phase);
    const int k = floorToInt(x);
    const float f = x - float(k);
    return (1.0f - f) * table[unsigned(k) & tableMask] + f * table[unsigned(k + 1) & tableMask];
}

inline float readNearest(const float* table, float phase) {
    return table[unsigned(floorToInt(tablePosition(phase))) & tableMask];
}

// Forward reading from a phase in [0, 1): the position is never negative, so truncation is the
// floor, and never large enough to need the range check.
inline float readForward(const float* table, float phase) {
    const float x = phase * float(tableLength);
    const unsigned k = static_cast<unsigned>(x);
    const float f = x - float(k);
    return (1.0f - f) * table[k & tableMask] + f * table[(k + 1) & tableMask];
}

inline float finiteOrZero(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

WaveTableOsc::WaveTableOsc(bool interpolate) : interpolate_(interpolate) {}

void WaveTableOsc::process(float* out, unsigned n, float sampleRate) {
    _process1(out, n, sampleRate, nullptr, nullptr);
}

void WaveTableOsc::process(float* out, unsigned n, float sampleRate, const float* phaseMod,
                           const iPhaseDistortioner* hook) {
    _process1(out, n, sampleRate, phaseMod, hook);
}

void WaveTableOsc::_process1(float* out, unsigned n, float sampleRate, const float* phaseMod,
                             const iPhaseDistortioner* hook) {
    const bool synced = syncFrequency_ > 0.0f && syncFrequency_ != frequency_;
    if (!synced) {
        _process2(out, n, sampleRate, phaseMod, hook);
        syncPhase_ += (frequency_ / sampleRate) * float(n);
        return;
    }
    if (n == 0) return;
    const float period = sampleRate / syncFrequency_;
    float masterPhase = syncPhase_;
    unsigned left = n;
    for (;;) {
        // The 0.4 rounds a reset that falls just short of a sample onto that sample.
        const unsigned untilReset =
            std::max(saturatingTruncate<unsigned>((1.0f - masterPhase) * period + 0.4f), 1u);
        if (left <= untilReset) break;
        _process2(out, untilReset, sampleRate, phaseMod, hook);
        out += untilReset;
        if (phaseMod) phaseMod += untilReset;
        phase_ = 0.0f;
        syncPhase_ = 0.0f;
        left -= untilReset;
        masterPhase = 0.0f;
    }
    _process2(out, left, sampleRate, phaseMod, hook);
    syncPhase_ += (syncFrequency_ / sampleRate) * float(left);
}

void WaveTableOsc::_process2(float* out, unsigned n, float sampleRate, const float* phaseMod,
                             const iPhaseDistortioner* hook) {
    const float* table = waveTable(sampleRate, frequency_);
    const float increment = finiteOrZero(frequency_ / sampleRate);
    // Whole cycles read the same entries; dropping them keeps the position precise.
    float start = finiteOrZero(phase_ + shiftPhase_);
    start -= std::floor(start);
    if (hook) {
        for (unsigned i = 0; i < n; ++i) {
            const float position = start + (increment * float(i) + (phaseMod ? phaseMod[i] : 0.0f));
            const float whole = std::floor(position);
            const float distorted = hook->distortedPhase(i, position - whole, saturatingTruncate<int>(whole));
            out[i] = interpolate_ ? readInterpolated(table, distorted) : readNearest(table, distorted);
        }
    } else if (!interpolate_) {
        for (unsigned i = 0; i < n; ++i)
            out[i] = readNearest(table, start + (increment * float(i) + (phaseMod ? phaseMod[i] : 0.0f)));
    } else if (phaseMod) {
        for (unsigned i = 0; i < n; ++i) out[i] = readInterpolated(table, start + (increment * float(i) + phaseMod[i]));
    } else if (increment >= 0.0f && increment * float(n) < 1048576.0f) {
        for (unsigned i = 0; i < n; ++i) out[i] = readForward(table, start + increment * float(i));
    } else {
        for (unsigned i = 0; i < n; ++i) out[i] = readInterpolated(table, start + increment * float(i));
    }
    const float advanced = finiteOrZero(phase_) + increment * float(n);
    phase_ = finiteOrZero(advanced - std::trunc(advanced));
}

void WaveTableOsc::restart(float phase) { phase_ = phase; }

float WaveTableOsc::frequency() const { return frequency_; }

void WaveTableOsc::setFrequency(float hz) { frequency_ = hz; }

float WaveTableOsc::syncFrequency() const { return syncFrequency_; }

void WaveTableOsc::setSyncFrequency(float hz) { syncFrequency_ = hz; }

float WaveTableOsc::shiftPhase() const { return shiftPhase_; }

void WaveTableOsc::setShiftPhase(float cycles) { shiftPhase_ = cycles; }

}  // namespace Drevik::DSP::OSC
