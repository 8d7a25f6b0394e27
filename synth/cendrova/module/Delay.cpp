#include "synth/cendrova/module/Delay.hpp"

#include <cmath>

#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

namespace {

// The share of the distance to its target a delay time keeps each block: it closes 4.3 % of
// the way per block, so a changed time glides instead of jumping.
constexpr float TIME_SMOOTHER_COEFFICIENT = 0.956786f;

}  // namespace

Delay::Delay() : timeL_(TIME_SMOOTHER_COEFFICIENT), timeR_(TIME_SMOOTHER_COEFFICIENT) {
    stereoDelay_.setInterpolation(true);
}

void Delay::process(float* outL, float* outR, const float* inL, const float* inR, unsigned n, float sampleRate,
                    const Clock& clock, AudioQuality /*quality*/, Parameters::Delay& group) {
    const float s = valueOf(group.DELAY_SEND);
    float* sendL = grow(sendL_, n);
    float* sendR = grow(sendR_, n);
    sendAmplifierL_.process(sendL, inL, n, s * std::fabs(s));
    sendAmplifierR_.process(sendR, inR, n, s * std::fabs(s));

    // The send's high pass: 32.7 Hz at DELAY_HPF 0, about 8.4 kHz at 1.
    const float corner = cutoffToNormalizedFrequency(0.8f * valueOf(group.DELAY_HPF), sampleRate);
    highPassL_.setParam(corner, 0.0f);
    highPassR_.setParam(corner, 0.0f);
    float* highPassedL = grow(highPassedL_, n);
    float* highPassedR = grow(highPassedR_, n);
    highPassL_.process(highPassedL, sendL, n);
    highPassR_.process(highPassedR, sendR, n);

    const float r = valueOf(group.DELAY_MOD_RATE);
    modulation_.setWavelength(10.0f * (1.0f - r) * (1.0f - r) * (1.0f - r) + 0.02f);
    modulation_.setPhaseShift(0.0f);
    const float lfo = modulation_.process(nullptr, n, sampleRate, 0.0f, clock.sampleTime()).second;
    group.DELAY_MOD_OUT.setValue(lfo, ParameterObserver::TOKEN_ENGINE_METER, AutomationEventType::NO_GESTURE);
    const float depth = valueOf(group.DELAY_MOD_DEPTH);
    const float swing = (2.0f * lfo - 1.0f) * depth * depth * 0.01f;

    const float sixteenth = 0.25f * 60.0f / float(clock.bpm());
    const float left = timeL_.process(sixteenth * float(valueOf(group.DELAY_TIME_L) + 1));
    const float right = timeR_.process(sixteenth * float(valueOf(group.DELAY_TIME_R) + 1));
    // Times past the line's length are held at it.
    stereoDelay_.setDelayTimeBySecond(0, swing + left, sampleRate);
    stereoDelay_.setDelayTimeBySecond(1, swing + right, sampleRate);

    const float feedback = valueOf(group.DELAY_FDBK);
    stereoDelay_.setFeedback(0, feedback);
    stereoDelay_.setFeedback(1, feedback);
    // On: each line feeds itself; off: each feeds the other.
    const float crossRatio = valueOf(group.DELAY_PINGPONG) ? 0.0f : 1.0f;
    stereoDelay_.setXfeedbackRatio(0, crossRatio);
    stereoDelay_.setXfeedbackRatio(1, crossRatio);
    const float h = valueOf(group.DELAY_HIDAMP);
    stereoDelay_.setHiDamp(0, 0.9f * h * h);
    stereoDelay_.setHiDamp(1, 0.9f * h * h);

    float* wetL = grow(wetL_, n);
    float* wetR = grow(wetR_, n);
    stereoDelay_.process(wetL, wetR, highPassedL, highPassedR, n);
    VDSP::add(inL, wetL, outL, n);
    VDSP::add(inR, wetR, outR, n);
}

void Delay::reset() {
    stereoDelay_.reset();
    highPassL_.reset();
    highPassR_.reset();
    sendAmplifierL_.reset();
    sendAmplifierR_.reset();
}

void Delay::reserve(unsigned maxFrames) {
    for (auto* buffer : {&sendL_, &sendR_, &wetL_, &wetR_, &highPassedL_, &highPassedR_}) grow(*buffer, maxFrames);
}

}  // namespace Drevik::Cendrova::Module
