#ifndef DREVIK_DSP_OSC_IOSC_HPP
#define DREVIK_DSP_OSC_IOSC_HPP

namespace Drevik::DSP::OSC {

// The interface family every oscillator and noise of the library is driven through.
// Frequencies in Hz, phases in cycles (1 = one period), one block at a time on the audio
// thread. Owners set the frequency (and sync frequency, shift phase) before each block.

class iOsc {
public:
    // Writes n samples into out.
    virtual void process(float* out, unsigned n, float sampleRate) = 0;
    virtual void restart(float phase) = 0;

protected:
    // Owned through iCycleOsc or a concrete class, never deleted through this base.
    ~iOsc() = default;
};

class iPitchedOSC : public iOsc {
public:
    virtual float frequency() const = 0;
    virtual void setFrequency(float hz) = 0;

protected:
    ~iPitchedOSC() = default;
};

class iCycleOsc : public iPitchedOSC {
public:
    // Frequency of the hard-sync master; 0 = no sync.
    virtual float syncFrequency() const = 0;
    virtual void setSyncFrequency(float hz) = 0;
    // Constant offset added to the phase when the table is read; never stored in the phase.
    virtual float shiftPhase() const = 0;
    virtual void setShiftPhase(float cycles) = 0;
    virtual ~iCycleOsc() = default;
};

}  // namespace Drevik::DSP::OSC

#endif
