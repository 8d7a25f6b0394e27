#include "synth/cendrova/module/OscillatorTypes.hpp"

#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

void addSubOscillator(float* out, unsigned n, float sampleRate, float frequency, float p2,
                      std::vector<float>& subBuffer, DSP::OSC::SquareOsc& sub) {
    if (p2 == 0.0f) return;
    float* buffer = grow(subBuffer, n);
    sub.setFrequency(p2 > 0.0f ? frequency * 0.5f : frequency * 0.25f);
    sub.process(buffer, n, sampleRate);
    VDSP::scalarMultiplyAdd(buffer, p2 * p2, out, out, n);
}

void Basic_Saw_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                   float frequency, float p1, float p2) {
    saw_.setFrequency(frequency);
    saw_.setShapeParameter(0, p1);
    saw_.process(out, n, sampleRate);
    addSubOscillator(out, n, sampleRate, frequency, p2, subBuffer_, sub_);
}

void Basic_Saw_Oscillator::restart() {
    saw_.restart(0.0f);
    sub_.restart(0.0f);
}

void Basic_Saw_Oscillator::reserve(unsigned maxFrames) {
    grow(subBuffer_, maxFrames);
    saw_.reserve(maxFrames);
}

void Null_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float /*sampleRate*/,
                              float /*frequency*/, float /*p1*/, float /*p2*/) {
    VDSP::clear(out, n);
}

}  // namespace Drevik::Cendrova::Module
