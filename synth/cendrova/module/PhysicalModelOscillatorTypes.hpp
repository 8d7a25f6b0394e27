#ifndef DREVIK_SYNTH_CENDROVA_MODULE_PHYSICALMODELOSCILLATORTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_PHYSICALMODELOSCILLATORTYPES_HPP

#include <memory>
#include <vector>

#include "dsp/AllPassFilter_PositiveFdbk.hpp"
#include "dsp/Amplifier.hpp"
#include "dsp/Crossfader.hpp"
#include "dsp/env/MultiPointEnvelope.hpp"
#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/filter/FormantFilter.hpp"
#include "dsp/filter/OnePoleLowPass.hpp"
#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/Fm2opOsc.hpp"
#include "dsp/osc/pcm/PcmOsc.hpp"
#include "synth/cendrova/module/ResonatorOscillator.hpp"

// The physical models: for the resonators p1 ("Stiffness") brightens exciter and loop and p2
// ("Color") colours each type its own way; for the robot voice and the breath p1 is the vowel
// and p2 the resonance.
namespace Drevik::Cendrova::Module {

// The exciter of the plucked string and the bell: a 50 ms burst of low-passed noise that a new
// note starts, and a unit click at the first sample of every note-on, legato included.
class NoiseBurstExciter {
public:
    // Adds the burst, at gainScale times its envelope and low-passed at brightness b, to out.
    void excite(float* out, unsigned n, float sampleRate, float b, float gainScale, int noteState);
    void noteOn(VoicingType voicing);
    void noteOff() { envelope_.gateOff(); }
    void restart();

private:
    DSP::Filter::OnePoleLowPass lowPass_;
    DSP::ENV::ADSR envelope_;
    DSP::Amplifier amplifier_;
};

// Plucked string (type 18): a noise burst and a click at note-on ring in a string one octave
// below the note, with all partials; an FM tine at the note adds the attack's bite and then
// sounds on as a sine. p2 picks the tine's ratio, from 0.125 to 6.
class PluckString_Oscillator : public Resonator_Oscillator {
public:
    PluckString_Oscillator();
    int type() const override { return 18; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                int pressure) override;
    void noteOff(int note, int velocity, int pressure) override;
    void reserve(unsigned maxFrames) override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    std::vector<float> fmBuffer_;
    DSP::LpfFeedbackFx loop_;
    DSP::OSC::Fm2opOsc tine_;
    DSP::ENV::ADSR fmEnvelope_;
    NoiseBurstExciter exciter_;
};

// Struck string (type 19): two recorded hammer attacks, cross-faded by p2 (acoustic at -1,
// electric at +1), excite a string at the note with all partials. A sample that cannot be
// loaded plays silence.
class StruckString_Oscillator : public Resonator_Oscillator {
public:
    StruckString_Oscillator();
    int type() const override { return 19; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    // Every voicing restarts both samples from their beginning, tuned to the note.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                int pressure) override;
    void noteOff(int note, int velocity, int pressure) override;
    void reserve(unsigned maxFrames) override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    // Asks the instrument for both samples, once in the object's life.
    void loadSamples(Instrument* instrument);

    bool samplesLoaded_ = false;
    DSP::LpfFeedbackFx loop_;
    DSP::Crossfader crossfader_;
    DSP::OSC::PCM::PcmOsc firstPlayer_;
    DSP::OSC::PCM::PcmOsc secondPlayer_;
    std::vector<float> firstBuffer_;
    std::vector<float> secondBuffer_;
};

// Bowed string (type 20): filtered noise bows a string at the note with all partials, for as
// long as the oscillator sounds. p2 mixes in the noise through an all-pass, tuned to the note
// (p2 < 0) or an octave above it.
class BowedString_Oscillator : public Resonator_Oscillator {
public:
    BowedString_Oscillator();
    int type() const override { return 20; }
    void restart() override;
    void reserve(unsigned maxFrames) override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    DSP::LpfFeedbackFx loop_;
    std::vector<float> allPassBuffer_;
    DSP::AllPassFilter_PositiveFdbk allPass_{14};
    DSP::Crossfader crossfader_;
    DSP::Filter::OnePoleLowPass exciterLowPass_;
};

// Blown pipe (type 21): low-passed noise blows a pipe closed at one end, sounding one octave
// below the note with odd partials only. p2 raises the breath filter's resonance.
class BlownPipe_Oscillator : public Resonator_Oscillator {
public:
    BlownPipe_Oscillator();
    int type() const override { return 21; }
    void restart() override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    DSP::LpfFeedbackFx loop_;
    DSP::Filter::BiquadFilter exciterFilter_;
};

// Bell (type 22): an FM layer at the note whose brightness fades over 3 s, over a struck
// resonator at the note with odd partials that dies within 2 s. p2 picks the FM ratio, from 2
// to 8.
class Bell_Oscillator : public Resonator_Oscillator {
public:
    Bell_Oscillator();
    int type() const override { return 22; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                int pressure) override;
    void noteOff(int note, int velocity, int pressure) override;
    void reserve(unsigned maxFrames) override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    std::vector<float> bodyBuffer_;
    DSP::LpfFeedbackFx loop_;
    DSP::OSC::Fm2opOsc fmLayer_;
    DSP::ENV::ADSR fmEnvelope_;
    DSP::ENV::ADSR bodyEnvelope_;
    DSP::Amplifier bodyAmplifier_;
    NoiseBurstExciter exciter_;
};

// Breath (type 27): noise high-passed at twice the note through a resonator whose feedback p2
// sets (none at 0; at the note for p2 > 0, an octave below with odd partials for p2 < 0), then
// through the vowel filter at vowel p1.
class Breath_Oscillator : public Resonator_Oscillator {
public:
    Breath_Oscillator();
    int type() const override { return 27; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    void excite(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                float p2) override;

private:
    DSP::Filter::BiquadFilter exciterFilter_;
    DSP::Filter::FormantFilter vowelFilter_;
};

// Robot voice (type 23): a saw through the vowel filter at vowel p1; p2 mixes the filter in,
// from mostly the vowel's resonances with a share of the plain saw (-1) to the vowel alone (+1).
class RobotVoice_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return 23; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override { vowelFilter_.reset(); }

private:
    DSP::OSC::SawOsc saw_;
    DSP::Filter::FormantFilter vowelFilter_;
};

}  // namespace Drevik::Cendrova::Module

#endif
