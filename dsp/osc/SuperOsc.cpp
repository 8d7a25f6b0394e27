/*
 * Renders either one wave or the halved sum of three detuned ones, depending on whether the spread
 * is zero. process and advance make the same choice, so a skipped block moves the same oscillators
 * as a rendered one.
 */
#include "dsp/osc/SuperOsc.hpp"

#include <cmath>

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC {

template <typename Osc>
void tSuperOsc<Osc>::setFrequency(float hz) {
    const float semitones = 0.5f * this->shapeParameter(0);
    this->oscs_[0].setFrequency(hz);
    // A spread of 1 gives 0.5 semitones: a factor of about 1.0293 here and its reciprocal, about
    // 0.9715, below.
    this->oscs_[1].setFrequency(hz * std::exp2(semitones / 12.0f));
    this->oscs_[2].setFrequency(hz * std::exp2(-semitones / 12.0f));
}

template <typename Osc>
void tSuperOsc<Osc>::process(float* out, unsigned n, float sampleRate) {
    if (!spreads()) {
        this->oscs_[0].process(out, n, sampleRate);
        return;
    }
    float* middle = this->buffer(0, n);
    float* upper = this->buffer(1, n);
    float* lower = this->buffer(2, n);
    this->oscs_[0].process(middle, n, sampleRate);
    this->oscs_[1].process(upper, n, sampleRate);
    this->oscs_[2].process(lower, n, sampleRate);
    VDSP::add(middle, upper, out, n);
    VDSP::add(out, lower, out, n);
    VDSP::scalarMultiply(out, 0.5f, out, n);
}

template <typename Osc>
void tSuperOsc<Osc>::advance(unsigned n, float sampleRate) {
    if (spreads()) {
        iWaveShapingOscWithOscArray<Osc, 3>::advance(n, sampleRate);
    } else {
        this->oscs_[0].advance(n, sampleRate);
    }
}

// The member bodies are visible only in this file, so each extern template declaration in the
// header needs its instantiation here.
template class tSuperOsc<SawOsc>;
template class tSuperOsc<SquareOsc>;

}  // namespace Drevik::DSP::OSC
