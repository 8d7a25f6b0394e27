/*
 * Chooses the wavetable an oscillator reads from the number of harmonics that fit below half the
 * sample rate. The plain and guarded lookups share tableIndex, so both give the same table for the
 * same input, and the concrete oscillators differ only in the kind of table they select.
 */
#include "dsp/osc/AliasFreeOsc.hpp"

#include <algorithm>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

iAliasFreeOsc::iAliasFreeOsc(WaveTableKind kind)
    : WaveTableOsc(true),
      tables_(sharedWaveTables(kind)),
      guarded_(sharedGuardedWaveTables(kind)),
      count_(waveTableCount(kind)) {}

std::size_t iAliasFreeOsc::tableIndex(float sampleRate, float frequency) const {
    if (count_ == 1) return 0;
    // At 48000 Hz a 1000 Hz tone fits 24 harmonics and reads index 23, or the last table if there
    // are fewer. Frequency 0 divides to infinity, which the saturating conversion turns into a
    // large count instead of an undefined cast.
    const int harmonics = saturatingTruncate<int>(0.5f * sampleRate / frequency);
    return std::size_t(std::clamp(harmonics, 1, int(count_)) - 1);
}

const float* iAliasFreeOsc::waveTable(float sampleRate, float frequency) const {
    return tables_ + tableIndex(sampleRate, frequency) * WAVE_TABLE_LENGTH;
}

const float* iAliasFreeOsc::guardedWaveTable(float sampleRate, float frequency) const {
    // Guarded tables are longer, so they need their own stride.
    return guarded_ + tableIndex(sampleRate, frequency) * GUARDED_WAVE_TABLE_LENGTH;
}

SineOsc::SineOsc() : iAliasFreeOsc(WaveTableKind::sine) {}
void SineOsc::initializeWaveform() { sharedWaveTables(WaveTableKind::sine); }

SawOsc::SawOsc() : iAliasFreeOsc(WaveTableKind::saw) {}
void SawOsc::initializeWaveform() { sharedWaveTables(WaveTableKind::saw); }

SquareOsc::SquareOsc() : iAliasFreeOsc(WaveTableKind::square) {}
void SquareOsc::initializeWaveform() { sharedWaveTables(WaveTableKind::square); }

TriangleOsc::TriangleOsc() : iAliasFreeOsc(WaveTableKind::triangle) {}
void TriangleOsc::initializeWaveform() { sharedWaveTables(WaveTableKind::triangle); }

}  // namespace Drevik::DSP::OSC
