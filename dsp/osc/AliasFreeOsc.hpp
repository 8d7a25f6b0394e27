#ifndef DREVIK_DSP_OSC_ALIASFREEOSC_HPP
#define DREVIK_DSP_OSC_ALIASFREEOSC_HPP

#include <cstddef>

#include "dsp/osc/WaveTableOsc.hpp"
#include "dsp/osc/WaveTables.hpp"

namespace Drevik::DSP::OSC {

// A wavetable oscillator that reads, for its frequency, the shared table holding only the
// harmonics below the Nyquist frequency: m = trunc(0.5 sampleRate / frequency) harmonics fit,
// so it reads table clamp(m, 1, count) - 1. Frequencies above a quarter of the sample rate
// (and negative ones) read table 0, frequency 0 the last table. Linear interpolation on.
class iAliasFreeOsc : public WaveTableOsc {
public:
    const float* waveTable(float sampleRate, float frequency) const override;
    const float* guardedWaveTable(float sampleRate, float frequency) const override;

protected:
    explicit iAliasFreeOsc(WaveTableKind kind);

private:
    std::size_t tableIndex(float sampleRate, float frequency) const;

    const float* tables_;
    const float* guarded_;
    unsigned count_;
};

// Pure sine; accepts negative frequencies (it then runs backwards).
class SineOsc : public iAliasFreeOsc {
public:
    SineOsc();
    static void initializeWaveform();
};

// Falling saw of about +-0.8: +0.8 just after phase 0, 0 at phase 0.5.
class SawOsc : public iAliasFreeOsc {
public:
    SawOsc();
    static void initializeWaveform();
};

// Square of about +-0.785 (pi / 4), positive in the first half cycle.
class SquareOsc : public iAliasFreeOsc {
public:
    SquareOsc();
    static void initializeWaveform();
};

// Triangle of about +-0.916, 0 at phase 0 and rising to its peak at a quarter cycle.
class TriangleOsc : public iAliasFreeOsc {
public:
    TriangleOsc();
    static void initializeWaveform();
};

}  // namespace Drevik::DSP::OSC

#endif
