#ifndef DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_OSCILLATORTYPES_HPP

#include <vector>

#include "dsp/AsymSaturator.hpp"
#include "dsp/Crossfader.hpp"
#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/Fm2opOsc.hpp"
#include "dsp/osc/ShapingOsc.hpp"
#include "dsp/osc/SuperOsc.hpp"
#include "dsp/osc/tFmOsc.hpp"
#include "dsp/osc/tOverSampledOsc.hpp"
#include "dsp/Smoother.hpp"
#include "synth/cendrova/module/Oscillator.hpp"

namespace Drevik::Cendrova::Module {

// The sub-oscillator of the basic types, added after the main sound: p2 = 0 adds nothing (the
// square does not run and keeps its phase); otherwise a square one octave down (p2 > 0) or two
// (p2 < 0) at level p2^2.
void addSubOscillator(float* out, unsigned n, float sampleRate, float frequency, float p2,
                      std::vector<float>& subBuffer, DSP::OSC::SquareOsc& sub);
// Moves the sub-oscillator on as addSubOscillator would, without its sound.
void advanceSubOscillator(unsigned n, float sampleRate, float frequency, float p2, DSP::OSC::SquareOsc& sub);

// The frame of the wavetable types that carry the sub-oscillator: a main oscillator of class
// Main, restarted with the sub-oscillator at phase 0. The derived class sets Main up and renders
// it, then calls addSub.
template <typename Main, int TYPE>
class tSubOscillatorType : public Oscillator::Imple {
public:
    int type() const override { return TYPE; }
    void restart() override {
        main_.restart(0.0f);
        sub_.restart(0.0f);
    }
    void reserve(unsigned maxFrames) override {
        if (subBuffer_.size() < maxFrames) subBuffer_.resize(maxFrames);
        main_.reserve(maxFrames);
    }

protected:
    void addSub(float* out, unsigned n, float sampleRate, float frequency, float p2) {
        addSubOscillator(out, n, sampleRate, frequency, p2, subBuffer_, sub_);
    }
    // Moves the main oscillator, set up as for process, and the sub-oscillator on.
    void advanceMainAndSub(unsigned n, float sampleRate, float frequency, float p2) {
        main_.advance(n, sampleRate);
        advanceSubOscillator(n, sampleRate, frequency, p2, sub_);
    }

    std::vector<float> subBuffer_;
    Main main_;
    DSP::OSC::SquareOsc sub_;
};

// The wavetable types whose p1 is one shape parameter of their oscillator, mapped by SHAPE and
// stored after the frequency is set.
template <typename Main, int TYPE, float (*SHAPE)(float)>
class tShapedType : public tSubOscillatorType<Main, TYPE> {
public:
    void process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency, float p1,
                 float p2) override {
        setUp(frequency, p1);
        this->main_.process(out, n, sampleRate);
        this->addSub(out, n, sampleRate, frequency, p2);
    }
    void advance(float* /*out*/, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency, float p1,
                 float p2) override {
        setUp(frequency, p1);
        this->advanceMainAndSub(n, sampleRate, frequency, p2);
    }

private:
    void setUp(float frequency, float p1) {
        this->main_.setFrequency(frequency);
        this->main_.setShapeParameter(0, SHAPE(p1));
    }
};

inline float shapeAsIs(float p1) { return p1; }
// 0.0005 to 0.5 semitone either side, never 0, so all three voices always sound.
inline float detuneSpread(float p1) { return 0.001f + 0.999f * p1; }

// Two saws summed, the second p1 / 2 cycles late (type 0): p1 = 0 a saw, p1 = 1 a saw an octave
// up; p2 adds the sub-oscillator.
class Basic_Saw_Oscillator : public tShapedType<DSP::OSC::ShapingSawOsc, 0, shapeAsIs> {};

// A pulse from two saws (type 1): a square at p1 = 0 narrowing to a thin pulse at p1 = 1.
class Basic_Pulse_Oscillator : public tShapedType<DSP::OSC::ShapingPulseOsc, 1, shapeAsIs> {};

// A triangle phase-modulated by its octave at depth |p1| cycles (type 2).
class Basic_Triangle_Oscillator : public tSubOscillatorType<DSP::OSC::ShapingTriangleOsc, 2> {
public:
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void advance(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;

private:
    void setUp(float frequency, float p1);
};

// Three saws, the outer ones 0.0005 to 0.5 semitone (p1) above and below (type 3). The super
// oscillator reads its spread when the frequency is set, so the spread takes effect one block
// late and a fresh object's first block has none.
class Basic_3xSaw_Oscillator : public tShapedType<DSP::OSC::SuperSawOsc, 3, detuneSpread> {};

// The same with three squares (type 4).
class Basic_3xSqu_Oscillator : public tShapedType<DSP::OSC::SuperSquareOsc, 4, detuneSpread> {};

// A saw phase-modulated by a sine at 1 + 7 p1^2 times its frequency, at a fixed index of
// 0.36 cycles, rendered at twice the rate (type 5).
class Basic_FmSaw_Oscillator
    : public tSubOscillatorType<DSP::OSC::tOverSampledOsc<DSP::OSC::tFmOsc<DSP::OSC::SawOsc, DSP::OSC::SineOsc, 4>>,
                                5> {
public:
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
};

// Hard sync at four times the rate (type 24): a saw from just above the note to four octaves
// up (p1), reset at the note's frequency, so the pitch heard stays the note's.
class Basic_SyncSaw_Oscillator : public tSubOscillatorType<DSP::OSC::tOverSampledOsc<DSP::OSC::SawOsc>, 24> {
public:
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
};

// Ring modulation (type 25): a carrier faded from a saw (p2 = -1) through a triangle at gain
// 1.5 (p2 = 0) to a square (p2 = +1), times a sine at 1/16 to 16 times the note (p1, one
// octave per 1/8 around the middle) less 2 Hz. The sine may run backwards on low notes.
class Basic_AM_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return 25; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override;
    void reserve(unsigned maxFrames) override;

private:
    std::vector<float> modulatorBuffer_, sawBuffer_, triangleBuffer_, squareBuffer_;
    DSP::OSC::SineOsc modulator_;
    DSP::OSC::SawOsc saw_;
    DSP::OSC::TriangleOsc triangle_;
    DSP::OSC::SquareOsc square_;
    DSP::Crossfader sawSide_, squareSide_;
};

// An oscillator whose pitch wanders (type 26): p1 fades saw -> triangle -> square, |p2| sets a
// per-note offset, a block-rate jitter and a slow drift (up to +-2 semitones at p2 = 1), and
// positive p2 also saturates the output, fully from about 0.707.
class Basic_Unstable_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return 26; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    // The note deviation stays.
    void restart() override;
    // A new per-note deviation from the shared white noise.
    void noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                int pressure) override;
    void reserve(unsigned maxFrames) override;

private:
    float noteDeviation_ = 0.0f;
    // The jitter follows its noise almost at once; the drift wanders slowly.
    DSP::Smoother<float> jitter_{0.0062634875f};
    DSP::Smoother<float> drift_{0.9189974f};
    std::vector<float> sawBuffer_, triangleBuffer_, squareBuffer_;
    DSP::OSC::SawOsc saw_;
    DSP::OSC::TriangleOsc triangle_;
    DSP::OSC::SquareOsc square_;
    DSP::Crossfader sawSide_, squareSide_;
    std::vector<float> saturationBuffer_;
    DSP::AsymSaturator saturator_{0.8f, 200};
    DSP::Crossfader saturation_;
};

// White noise low-passed at four times the note (type 6), p1 its resonance, with a sine partial
// at twice the note at p1^2 and one at the note (p2 < 0) or an octave and a fifth above it
// (p2 >= 0) at p2^2. At p1 = p2 = 0 plain low-passed noise.
class Basic_PitchedNoise_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return 6; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    // Clears the filter; the partials keep their phases.
    void restart() override { lowPass_.reset(); }
    void reserve(unsigned maxFrames) override;

private:
    std::vector<float> firstPartialBuffer_, secondPartialBuffer_;
    DSP::Filter::BiquadFilter lowPass_;
    DSP::OSC::SineOsc firstPartial_, secondPartial_;
};

// Two-operator FM of sines at a fixed ratio pair (types 7 to 17): the modulator runs at
// modulatorPart / carrierPart times the note, p2 bends that ratio towards the neighbouring
// pairs and p1 sets the level, scaled down for the higher ratios.
class FM_Oscillator : public Oscillator::Imple {
public:
    FM_Oscillator(float carrierPart, float modulatorPart);

    // From the pair's integer parts: carrier 4, 3, 2 answer 7, 8, 9 whatever the modulator;
    // (1, k) answers k + 9 for k in 1..8; anything else -1.
    int type() const override;
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void advance(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override { fm_.restart(0.0f); }
    void reserve(unsigned maxFrames) override { fm_.reserve(maxFrames); }

    // The pair's ratio offset at p2 and its level scale; offset 0 and scale 1 for a pair
    // outside the eleven.
    float ratioOffset(float p2) const { return p2 * (p2 >= 0.0f ? sweep_.up : sweep_.down); }
    float levelScale() const { return sweep_.levelScale; }

private:
    struct Sweep {
        float up = 0.0f;
        float down = 0.0f;
        float levelScale = 1.0f;
    };
    static Sweep sweepOf(float carrierPart, float modulatorPart);
    void setUp(float frequency, float p1, float p2);

    float carrierPart_;
    float modulatorPart_;
    Sweep sweep_;
    DSP::OSC::Fm2opOsc fm_;
};

// Any type value no class serves: silence.
class Null_Oscillator : public Oscillator::Imple {
public:
    int type() const override { return -1; }
    void process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency, float p1,
                 float p2) override;
    void restart() override {}
};

}  // namespace Drevik::Cendrova::Module

#endif
