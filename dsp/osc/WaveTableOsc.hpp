#ifndef DREVIK_DSP_OSC_WAVETABLEOSC_HPP
#define DREVIK_DSP_OSC_WAVETABLEOSC_HPP

#include <string>

#include "dsp/osc/iOsc.hpp"

namespace Drevik::DSP::OSC {

// Phase-accumulator oscillator over single-cycle tables of 1024 samples, with hard sync to a
// second frequency, a constant phase shift and an optional per-sample phase-modulation input.
// The table is chosen once per stretch (a stretch ends at every sync reset) by waveTable.
class WaveTableOsc : public iCycleOsc {
public:
    // Replaces the table position of each sample (the phase in cycles at which to read).
    class iPhaseDistortioner {
    public:
        // index: the sample within the stretch; the sample's phase as whole + fraction,
        // fraction in [0, 1).
        virtual float distortedPhase(unsigned index, float fraction, int whole) const = 0;

    protected:
        ~iPhaseDistortioner() = default;
    };

    explicit WaveTableOsc(bool interpolate);

    void process(float* out, unsigned n, float sampleRate) override;
    // phaseMod, when not null, holds n phase offsets in cycles; hook, when not null, replaces
    // every sample's table position.
    void process(float* out, unsigned n, float sampleRate, const float* phaseMod, const iPhaseDistortioner* hook);

    // Moves the phases on by n samples exactly as process would, without reading the table:
    // for a block nobody hears, so the next block sounds as if this one had been rendered.
    void advance(unsigned n, float sampleRate);

    void restart(float phase) override;
    float frequency() const override;
    void setFrequency(float hz) override;
    float syncFrequency() const override;
    void setSyncFrequency(float hz) override;
    float shiftPhase() const override;
    void setShiftPhase(float cycles) override;

    // The cache file of a kind's tables: "<cache folder>/<name>_<length>_<count>.wavtbl", the
    // numbers in at least four digits; empty when there is no cache folder to use.
    static std::string wavetablePath(const std::string& name, unsigned length, unsigned count);

    // The 1024-sample table to read at this frequency and sample rate.
    virtual const float* waveTable(float sampleRate, float frequency) const = 0;

    // The same table followed by a copy of its first entry (1025 values), or null where there
    // is none; a steady forward read then takes one load per sample.
    virtual const float* guardedWaveTable(float /*sampleRate*/, float /*frequency*/) const { return nullptr; }

private:
    // Splits the block at the sync resets. A null out only moves the phases on.
    void _process1(float* out, unsigned n, float sampleRate, const float* phaseMod, const iPhaseDistortioner* hook);
    // Renders one stretch from the current phase, or with a null out only moves it on.
    void _process2(float* out, unsigned n, float sampleRate, const float* phaseMod, const iPhaseDistortioner* hook);
    // Reads one stretch from the current phase at this phase increment per sample.
    void readStretch(float* out, unsigned n, float sampleRate, float increment, const float* phaseMod,
                     const iPhaseDistortioner* hook) const;

    bool interpolate_;
    float frequency_ = 0.0f;
    float phase_ = 0.0f;
    float shiftPhase_ = 0.0f;
    float syncFrequency_ = 0.0f;
    float syncPhase_ = 0.0f;
};

}  // namespace Drevik::DSP::OSC

#endif
