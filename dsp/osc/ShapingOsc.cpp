/*
 * Renders three waves, each from a pair of oscillators: the saw adds them, the pulse subtracts
 * them, and the triangle uses the second to modulate the phase of the first. Shape 0 is read again
 * in every process call, while the triangle's frequency ratio, shape 1, is read only in
 * setFrequency.
 */
#include "dsp/osc/ShapingOsc.hpp"

#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC {

void ShapingSawOsc::process(float* out, unsigned n, float sampleRate) {
    float* first = buffer(0, n);
    float* second = buffer(1, n);
    oscs_[0].process(first, n, sampleRate);
    oscs_[1].setShiftPhase(0.5f * shapeParameter(0));
    oscs_[1].process(second, n, sampleRate);
    VDSP::add(first, second, out, n);
}

void ShapingPulseOsc::process(float* out, unsigned n, float sampleRate) {
    float* first = buffer(0, n);
    float* second = buffer(1, n);
    oscs_[0].process(first, n, sampleRate);
    // At shape 1 the shift is still 0.01 * 0.5 = 0.005 cycles, so the two saws never coincide and
    // cancel to silence.
    oscs_[1].setShiftPhase((1.0f - 0.99f * shapeParameter(0)) * 0.5f);
    oscs_[1].process(second, n, sampleRate);
    for (unsigned i = 0; i < n; ++i) out[i] = first[i] - second[i];
}

void ShapingTriangleOsc::setFrequency(float hz) {
    const float ratio = shapeParameter(1) > 0.0f ? shapeParameter(1) : 2.0f;
    oscs_[0].setFrequency(hz);
    oscs_[1].setFrequency(hz * ratio);
}

void ShapingTriangleOsc::setSyncFrequency(float hz) {
    oscs_[0].setSyncFrequency(hz);
    oscs_[1].setSyncFrequency(0.0f);
}

void ShapingTriangleOsc::process(float* out, unsigned n, float sampleRate) {
    if (!modulates()) {
        oscs_[0].process(out, n, sampleRate);
        return;
    }
    float* modulation = buffer(1, n);
    oscs_[1].process(modulation, n, sampleRate);
    VDSP::scalarMultiply(modulation, shapeParameter(0), modulation, n);
    oscs_[0].process(out, n, sampleRate, modulation, nullptr);
}

void ShapingTriangleOsc::advance(unsigned n, float sampleRate) {
    oscs_[0].advance(n, sampleRate);
    // Uses the same test as process, so a skipped block moves the same oscillators as a rendered
    // one.
    if (modulates()) oscs_[1].advance(n, sampleRate);
}

}  // namespace Drevik::DSP::OSC
