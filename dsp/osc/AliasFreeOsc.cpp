#include "dsp/osc/AliasFreeOsc.hpp"

#include <algorithm>

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::OSC {

iAliasFreeOsc::iAliasFreeOsc(WaveTableKind kind)
    : WaveTableOsc(true), tables_(sharedWaveTables(kind)), count_(waveTableCount(kind)) {}

const float* iAliasFreeOsc::waveTable(float sampleRate, float frequency) const {
    if (count_ == 1) return tables_;
    const int harmonics = saturatingTruncate<int>(0.5f * sampleRate / frequency);
    const int table = std::clamp(harmonics, 1, int(count_)) - 1;
    return tables_ + std::size_t(table) * waveTableLength;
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
