#include "dsp/osc/WaveTableOsc.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "dsp/osc/WaveTableCache.hpp"
#include "dsp/PairGather.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

namespace {

// The reading loops below are written so that g++ vectorises them on plain SSE2 (four lanes,
// the table reads as scalar loads): integer indexes and counters, and selects in place of
// branches. Every lane computes exactly what the one-sample formula does.

constexpr int TABLE_LENGTH = 1024;
constexpr int TABLE_MASK = TABLE_LENGTH - 1;
// Table positions beyond this (or NaN) read position 0, so the index conversion stays defined.
constexpr float LARGEST_POSITION = 1073741824.0f;

// Table position of a phase, limited to what converts safely to an index. The limit clears the
// bits rather than choosing between two values, which the vectoriser would see as a branch.
inline float tablePosition(float phase) {
    const float x = phase * float(TABLE_LENGTH);
    const std::uint32_t keep = std::fabs(x) < LARGEST_POSITION ? ~0u : 0u;
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(x) & keep);
}

// Rounds toward minus infinity, so negative phases (negative frequencies, phase modulation)
// interpolate between the two neighbouring entries like positive ones.
inline int floorToInt(float x) {
    const int k = static_cast<int>(x);
    return k - int(float(k) > x);
}

inline float interpolate(const float* table, int k, float f) {
    return (1.0f - f) * table[k & TABLE_MASK] + f * table[(k + 1) & TABLE_MASK];
}

// The readers are function objects, so each stretch loop below inlines its reader.
constexpr auto readInterpolated = [](const float* table, float phase) {
    const float x = tablePosition(phase);
    const int k = floorToInt(x);
    return interpolate(table, k, x - float(k));
};

constexpr auto readNearest = [](const float* table, float phase) {
    return table[floorToInt(tablePosition(phase)) & TABLE_MASK];
};

// Forward reading from a phase in [0, 1): the position is never negative, so truncation is the
// floor, and never large enough to need the range check.
constexpr auto readForward = [](const float* table, float phase) {
    const float x = phase * float(TABLE_LENGTH);
    const int k = static_cast<int>(x);
    return interpolate(table, k, x - float(k));
};

inline float finiteOrZero(float x) { return std::isfinite(x) ? x : 0.0f; }

// A stretch read at the phases start + increment i, or start + (increment i + phaseMod[i]).
// The table is never a buffer that is written; phaseMod may be out. Kept out of line: inlined
// into the block functions, the loops lose the table's no-alias promise and stay scalar.
template <typename Read>
[[gnu::noinline]] void readSteady(Read read, const float* __restrict table, float start, float increment, float* out,
                                  int count) {
    for (int i = 0; i < count; ++i) out[i] = read(table, start + increment * float(i));
}

template <typename Read>
[[gnu::noinline]] void readModulated(Read read, const float* __restrict table, float start, float increment,
                                     const float* phaseMod, float* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = read(table, start + (increment * float(i) + phaseMod[i]));
}

// readSteady(readForward, ...) from a table followed by its first entry, four samples at a time.
void readSteadyForwardGuarded(const float* table, float start, float increment, float* out, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 from = _mm_set1_ps(start), step = _mm_set1_ps(increment), one = _mm_set1_ps(1.0f);
    const __m128 length = _mm_set1_ps(float(TABLE_LENGTH)), four = _mm_set1_ps(4.0f);
    const __m128i mask = _mm_set1_epi32(TABLE_MASK);
    __m128 index = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
    for (; i + 4 <= count; i += 4, index = _mm_add_ps(index, four)) {
        const __m128 x = _mm_mul_ps(_mm_add_ps(from, _mm_mul_ps(step, index)), length);
        const __m128i k = _mm_cvttps_epi32(x);
        const __m128 f = _mm_sub_ps(x, _mm_cvtepi32_ps(k));
        __m128 here, next;
        gatherPairs(table, _mm_and_si128(k, mask), here, next);
        _mm_storeu_ps(out + i, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, f), here), _mm_mul_ps(f, next)));
    }
#endif
    for (; i < count; ++i) {
        const float x = (start + increment * float(i)) * float(TABLE_LENGTH);
        const int k = static_cast<int>(x);
        const float f = x - float(k);
        const float* pair = table + (k & TABLE_MASK);
        out[i] = (1.0f - f) * pair[0] + f * pair[1];
    }
}

}  // namespace

WaveTableOsc::WaveTableOsc(bool interpolate) : interpolate_(interpolate) {}

void WaveTableOsc::process(float* out, unsigned n, float sampleRate) {
    _process1(out, n, sampleRate, nullptr, nullptr);
}

void WaveTableOsc::process(float* out, unsigned n, float sampleRate, const float* phaseMod,
                           const iPhaseDistortioner* hook) {
    _process1(out, n, sampleRate, phaseMod, hook);
}

void WaveTableOsc::advance(unsigned n, float sampleRate) { _process1(nullptr, n, sampleRate, nullptr, nullptr); }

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
        const unsigned untilReset = std::max(saturatingTruncate<unsigned>((1.0f - masterPhase) * period + 0.4f), 1u);
        if (left <= untilReset) break;
        _process2(out, untilReset, sampleRate, phaseMod, hook);
        if (out) out += untilReset;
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
    const float increment = finiteOrZero(frequency_ / sampleRate);
    if (out) readStretch(out, n, sampleRate, increment, phaseMod, hook);
    const float advanced = finiteOrZero(phase_) + increment * float(n);
    phase_ = finiteOrZero(advanced - std::trunc(advanced));
}

void WaveTableOsc::readStretch(float* out, unsigned n, float sampleRate, float increment, const float* phaseMod,
                               const iPhaseDistortioner* hook) const {
    const float* table = waveTable(sampleRate, frequency_);
    // Whole cycles read the same entries; dropping them keeps the position precise.
    float start = finiteOrZero(phase_ + shiftPhase_);
    start -= std::floor(start);
    const int count = int(n);
    if (hook) {
        for (unsigned i = 0; i < n; ++i) {
            const float position = start + (increment * float(i) + (phaseMod ? phaseMod[i] : 0.0f));
            const float whole = std::floor(position);
            const float distorted = hook->distortedPhase(i, position - whole, saturatingTruncate<int>(whole));
            out[i] = interpolate_ ? readInterpolated(table, distorted) : readNearest(table, distorted);
        }
    } else if (!interpolate_ && phaseMod) {
        readModulated(readNearest, table, start, increment, phaseMod, out, count);
    } else if (!interpolate_) {
        readSteady(readNearest, table, start, increment, out, count);
    } else if (phaseMod) {
        readModulated(readInterpolated, table, start, increment, phaseMod, out, count);
    } else if (increment >= 0.0f && increment * float(n) < 1048576.0f) {
        if (const float* guarded = guardedWaveTable(sampleRate, frequency_)) {
            readSteadyForwardGuarded(guarded, start, increment, out, count);
        } else {
            readSteady(readForward, table, start, increment, out, count);
        }
    } else {
        readSteady(readInterpolated, table, start, increment, out, count);
    }
}

std::string WaveTableOsc::wavetablePath(const std::string& name, unsigned length, unsigned count) {
    const std::optional<std::string> directory = waveTableCacheDirectory();
    return directory ? waveTableFileName(*directory, name, length, count) : std::string();
}

void WaveTableOsc::restart(float phase) { phase_ = phase; }

float WaveTableOsc::frequency() const { return frequency_; }

void WaveTableOsc::setFrequency(float hz) { frequency_ = hz; }

float WaveTableOsc::syncFrequency() const { return syncFrequency_; }

void WaveTableOsc::setSyncFrequency(float hz) { syncFrequency_ = hz; }

float WaveTableOsc::shiftPhase() const { return shiftPhase_; }

void WaveTableOsc::setShiftPhase(float cycles) { shiftPhase_ = cycles; }

}  // namespace Drevik::DSP::OSC
