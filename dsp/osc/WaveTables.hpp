#ifndef DREVIK_DSP_OSC_WAVETABLES_HPP
#define DREVIK_DSP_OSC_WAVETABLES_HPP

#include <vector>

namespace Drevik::DSP::OSC {

// The process-wide band-limited tables of the wavetable oscillators: single cycles of 1024
// floats built by additive synthesis, table k of a kind holding only the harmonics that fit
// under the Nyquist frequency of the notes that read it.
enum class WaveTableKind { sine, saw, square, triangle };

constexpr unsigned WAVE_TABLE_LENGTH = 1024;

// 1 sine, 256 saw, 128 square and 128 triangle tables.
unsigned waveTableCount(WaveTableKind kind);

// Name of the kind in its cache file: "sine", "saw", "square", "triangle".
const char* waveTableCacheName(WaveTableKind kind);

// Computes every table of the kind, table 0 first, 1024 values each. Saw table k sums
// harmonics 1..k+1 (table 255: 1..513), square table k the odd harmonics up to k+1 (table 127:
// up to 257), triangle table k the first k+1 odd harmonics (table 127: the first 257). Each
// term is computed in double and rounded to float before it is added; the sums stay in float
// and grow harmonic by harmonic, so each table continues the sum of the one before it.
std::vector<float> buildWaveTables(WaveTableKind kind);

// The kind's tables for the whole process, read from the cache folder or built (and cached) on
// the first call from any thread; the other callers wait for it. Never null.
const float* sharedWaveTables(WaveTableKind kind);

// The same tables, each followed by a copy of its first entry: table k starts at 1025 k, and
// every entry sits beside the one after it in the cycle, so one load fetches both points an
// interpolated read needs. Built with the shared tables; never null.
constexpr unsigned GUARDED_WAVE_TABLE_LENGTH = WAVE_TABLE_LENGTH + 1;
const float* sharedGuardedWaveTables(WaveTableKind kind);

// Makes every kind's shared tables ready, the kinds in parallel. The engine calls it when it
// is constructed, so no oscillator ever builds tables on the audio thread.
void initializeWaveTables();

}  // namespace Drevik::DSP::OSC

#endif
