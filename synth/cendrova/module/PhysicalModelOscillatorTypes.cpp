/*
 * Renders a set of oscillators, most of them a short or sustained noise, click or sample fed into
 * a tuned feedback delay. For those, Resonator_Oscillator::process clears the output, calls the
 * type's excite, removes DC, tunes the delay and runs it. excite therefore also has to set the
 * loop filter, because the delay length is computed from its coefficient right afterwards. The
 * process overrides add layers or filters around that call, and each restart clears the state its
 * own class holds besides the base's.
 */
#include "synth/cendrova/module/PhysicalModelOscillatorTypes.hpp"

#include <cmath>

#include "dsp/WhiteNoise.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/Instrument.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

namespace {

// Keeps p1 mappings in 0 to 1; the bowed string's 0.3 + 0.7 * p1, for example, is -0.4 at p1 = -1
// and becomes 0.
float unit(float x) { return clampOrLow(x, 0.0f, 1.0f); }

// Entry trunc((p2 + 1) / 2 * 20) of a ratio table, or the fallback outside it.
float ratioFor(const float (&table)[21], float p2, float fallback) {
    // p2 = -1 gives 0, p2 = 0 gives 10 and p2 = 1 gives 20, the last entry. The range test comes
    // before the cast, so a NaN fails it and takes the fallback instead of indexing the table.
    const float index = (p2 + 1.0f) * 0.5f * 20.0f;
    return index >= 0.0f && index < 21.0f ? table[int(index)] : fallback;
}

// The depth of an FM layer: p1 at its weight, plus 0.01 per octave below a sixteenth of the
// sample rate, so lower notes get a deeper modulation.
float fmLevel(float p1Weight, float p1, float frequency, float sampleRate) {
    // Octaves relative to half the sample rate, negative below it. At 48 kHz, 375 Hz gives
    // log2(750 / 48000) = -6.
    const float octaves = std::log2(2.0f * frequency / sampleRate);
    // The second term reduces to -0.01 * (octaves + 1): it adds 0.05 at -6 octaves, is zero at -1
    // and turns negative above that.
    return unit(p1Weight * p1 + 0.1f * (1.0f - ((octaves + 10.0f) / 10.0f + 0.1f)));
}

// An FM layer at the frequency whose depth an envelope of the given decay (and release) scales.
void renderFm(float* out, unsigned n, float sampleRate, float frequency, float ratio, float level, float decay,
              DSP::OSC::Fm2opOsc& fm, DSP::ENV::ADSR& envelope) {
    // Set on every block, since the plucked string's decay follows p1. With a sustain of 0 the
    // modulation dies away even while the note is held, leaving the carrier sounding.
    envelope.setADSR(0.0f, decay, 0.0f, decay);
    const auto depth = envelope.process(nullptr, n, sampleRate);
    fm.setModRatio(ratio);
    fm.setModLevel(level);
    fm.setFrequency(frequency);
    fm.process(out, n, sampleRate, depth);
}

// Shared white noise at a level, into out.
void noise(float* out, unsigned n, float level) {
    DSP::sharedWhiteNoise.fill(out, n);
    VDSP::scalarMultiply(out, level, out, n);
}

// Each entry covers a p2 step of 0.1, and the final one is reached only at p2 = 1.
constexpr float TINE_RATIOS[21] = {0.125f, 0.25f, 0.5f,  0.75f, 1.0f,  1.25f, 1.5f, 1.75f, 2.0f, 2.25f, 2.5f,
                                   2.75f,  3.0f,  3.25f, 3.5f,  3.75f, 4.0f,  4.5f, 5.0f,  5.5f, 6.0f};
constexpr float BELL_RATIOS[21] = {2.0f,  2.5f, 3.0f,  3.25f, 3.5f,  3.75f, 4.0f,  4.25f, 4.5f, 4.75f, 5.0f,
                                   5.25f, 5.5f, 5.75f, 6.0f,  6.25f, 6.5f,  6.75f, 7.0f,  7.5f, 8.0f};

}  // namespace

// Noise burst.

void NoiseBurstExciter::excite(float* out, unsigned n, float sampleRate, float b, float gainScale, int noteState) {
    if (envelope_.isActive()) {
        envelope_.setADSR(0.0f, 0.05f, 0.0f, 0.05f);
        // A single envelope value sets the gain for the whole block.
        const float gain = gainScale * envelope_.process(nullptr, n, sampleRate).second;
        // Once the burst has faded the envelope holds at 0 and the amplifier would clear the
        // noise: out stays silent without drawing any.
        if (gain != 0.0f || !amplifier_.isSilent()) {
            DSP::sharedWhiteNoise.fill(out, n);
            amplifier_.process(out, out, n, gain);
        }
        // Runs even when no noise was drawn, so the filter's tail can decay. In that case it reads
        // out as it came in, which is why the caller must have cleared it.
        lowPass_.setFrequency(cutoffToNormalizedFrequency(b, sampleRate));
        lowPass_.process(out, out, n);
    }
    // Written last, so neither the envelope, gainScale nor the low-pass touches the click: it has
    // height 1 for the bell too, whose burst is halved. The n test protects an empty block.
    if (noteState == 1 && n > 0) out[0] = 1.0f;
}

// lowPass_ keeps its state here, so a new note does not cut off what still rings in it; only
// restart clears it.
void NoiseBurstExciter::noteOn(VoicingType voicing) {
    envelope_.gateOn(voicing);
    amplifier_.reset();
}

void NoiseBurstExciter::restart() {
    lowPass_.reset();
    amplifier_.reset();
}

// Plucked string.

PluckString_Oscillator::PluckString_Oscillator() : Resonator_Oscillator(&loop_, 0.5f, true) {}

void PluckString_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                    float /*frequency*/, float p1, float /*p2*/) {
    exciter_.excite(out, n, sampleRate, unit(0.6f + 0.4f * p1), 1.0f, noteState);
    // Must happen inside excite: the base reads this filter's coefficient next and shortens the
    // delay by the filter's phase delay, which keeps the string in tune as p1 changes.
    loop_.lowPass().setFrequency(0.4f + 0.6f * p1);
}

void PluckString_Oscillator::process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                                     float p1, float p2) {
    // Has to come before the tine is added, because it clears out first. With a delay scale of
    // 0.5, a 480 Hz note at 48 kHz gets a loop of 200 samples, that is 240 Hz, before the filter
    // correction.
    Resonator_Oscillator::process(out, n, instrument, sampleRate, frequency, p1, p2);
    float* fm = grow(fmBuffer_, n);
    renderFm(fm, n, sampleRate, frequency, ratioFor(TINE_RATIOS, p2, 1.0f), fmLevel(0.1f, p1, frequency, sampleRate),
             p1 + 0.1f, tine_, fmEnvelope_);
    // Added after the resonator, so the tine never enters the feedback loop. Its gain is 0 at p1 =
    // -1, 0.4 at 0, 0.5 at 0.5 and 0.8 at 1.
    VDSP::scalarMultiplyAdd(fm, 0.4f + 0.4f * p1 * std::fabs(p1), out, out, n);
}

void PluckString_Oscillator::restart() {
    Resonator_Oscillator::restart();
    // The base resets only body_ and dcBlocker_; the loop filter belongs to this class. The FM
    // envelope is left alone and starts again at noteOn.
    loop_.reset();
    exciter_.restart();
    tine_.restart(0.0f);
}

void PluckString_Oscillator::noteOn(Instrument* /*instrument*/, VoicingType voicing, int /*startNote*/, int /*note*/,
                                    int /*velocity*/, int /*pressure*/) {
    fmEnvelope_.gateOn(voicing);
    exciter_.noteOn(voicing);
}

void PluckString_Oscillator::noteOff(int /*note*/, int /*velocity*/, int /*pressure*/) {
    fmEnvelope_.gateOff();
    exciter_.noteOff();
}

// Sizes the scratch buffer ahead of time, so that process need not enlarge it for blocks of up to
// maxFrames.
void PluckString_Oscillator::reserve(unsigned maxFrames) {
    grow(fmBuffer_, maxFrames);
    tine_.reserve(maxFrames);
}

// Struck string.

StruckString_Oscillator::StruckString_Oscillator() : Resonator_Oscillator(&loop_, 1.0f, true) {}

void StruckString_Oscillator::loadSamples(Instrument* instrument) {
    if (samplesLoaded_) return;
    // Raised before the requests, so a sample that could not be loaded is not asked for again on
    // every block.
    samplesLoaded_ = true;
    if (instrument == nullptr) return;
    firstPlayer_.setSampleBuffer(instrument->sampleManager().sampleBuffer(0));
    secondPlayer_.setSampleBuffer(instrument->sampleManager().sampleBuffer(1));
}

void StruckString_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                     float /*frequency*/, float p1, float p2) {
    float* first = grow(firstBuffer_, n);
    float* second = grow(secondBuffer_, n);
    // Both players run whatever the mix, so they advance together and moving p2 during a note
    // blends matching positions.
    firstPlayer_.process(first, n, sampleRate);
    secondPlayer_.process(second, n, sampleRate);
    crossfader_.process(out, first, second, n, (p2 + 1.0f) * 0.5f, 1.5f);
    loop_.lowPass().setFrequency(0.6f + 0.4f * p1);
}

void StruckString_Oscillator::process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                                      float p1, float p2) {
    // Covers a block rendered before any noteOn; afterwards the call returns at once.
    loadSamples(instrument);
    Resonator_Oscillator::process(out, n, instrument, sampleRate, frequency, p1, p2);
}

void StruckString_Oscillator::restart() {
    Resonator_Oscillator::restart();
    loop_.reset();
    crossfader_.reset();
}

void StruckString_Oscillator::noteOn(Instrument* instrument, VoicingType /*voicing*/, int /*startNote*/, int note,
                                     int velocity, int /*pressure*/) {
    // The buffers must be in place before the players start. The voicing is ignored, so a legato
    // note strikes again as well.
    loadSamples(instrument);
    firstPlayer_.noteOn(note, velocity, true);
    secondPlayer_.noteOn(note, velocity, true);
}

void StruckString_Oscillator::noteOff(int note, int /*velocity*/, int /*pressure*/) {
    firstPlayer_.noteOff(note);
    secondPlayer_.noteOff(note);
}

void StruckString_Oscillator::reserve(unsigned maxFrames) {
    grow(firstBuffer_, maxFrames);
    grow(secondBuffer_, maxFrames);
    crossfader_.reserve(maxFrames);
}

// Bowed string.

BowedString_Oscillator::BowedString_Oscillator() : Resonator_Oscillator(&loop_, 1.0f, true) {
    allPass_.setInterpolation(false, 1.0f);
    // Fixed for the object's life; excite changes only the delay time.
    allPass_.setFeedback(0.9f);
}

void BowedString_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                    float frequency, float p1, float p2) {
    noise(out, n, 0.8f);
    exciterLowPass_.setFrequency(cutoffToNormalizedFrequency(unit(0.3f + 0.7f * p1), sampleRate));
    exciterLowPass_.process(out, out, n);
    // At 440 Hz this is about 2.27 ms for negative p2 and 1.14 ms otherwise. The jump between them
    // falls at p2 = 0, where the mix below is also 0.
    allPass_.setDelayTimeBySecond(p2 < 0.0f ? 1.0f / frequency : 1.0f / (2.0f * frequency), sampleRate);
    float* allPassed = grow(allPassBuffer_, n);
    allPass_.process(allPassed, out, n);
    // The all-pass share is 0 at p2 = 0, 0.4 at 0.5 and peaks at 0.5 for p2 = 1 or -1, so the
    // direct noise is never replaced entirely.
    crossfader_.process(out, out, allPassed, n, std::fabs(p2) / (1.0f + p2 * p2), 1.5f);
    // A square that keeps its sign: about 0.30 at p1 = -1, 0.56 at 0 and 0.90 at 1.
    const float g = (0.75f + 0.2f * p1) * std::fabs(0.75f + 0.2f * p1);
    loop_.lowPass().setFrequency(g);
}

void BowedString_Oscillator::restart() {
    Resonator_Oscillator::restart();
    loop_.reset();
    allPass_.reset();
    crossfader_.reset();
    exciterLowPass_.reset();
}

void BowedString_Oscillator::reserve(unsigned maxFrames) {
    grow(allPassBuffer_, maxFrames);
    crossfader_.reserve(maxFrames);
}

// Blown pipe.

BlownPipe_Oscillator::BlownPipe_Oscillator() : Resonator_Oscillator(&loop_, 1.0f, false) {}

void BlownPipe_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                  float /*frequency*/, float p1, float p2) {
    noise(out, n, 0.6f);
    // The cutoff control is held at 0 for p1 below -0.25. The resonance runs from 0 at p2 = -1
    // through 0.4 to 0.8 at p2 = 1.
    exciterFilter_.setLpfParam(cutoffToNormalizedFrequency(unit(0.2f + 0.8f * p1), sampleRate),
                               (p2 + 1.0f) * 0.5f * 0.8f);
    exciterFilter_.process(out, out, n);
    // Constant, so here p1 brightens only the breath noise and not the pipe's own damping.
    loop_.lowPass().setFrequency(0.81f);
}

void BlownPipe_Oscillator::restart() {
    Resonator_Oscillator::restart();
    loop_.reset();
    exciterFilter_.reset();
}

// Bell.

Bell_Oscillator::Bell_Oscillator() : Resonator_Oscillator(&loop_, 2.0f, false) {}

void Bell_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate, float /*frequency*/,
                             float p1, float /*p2*/) {
    exciter_.excite(out, n, sampleRate, unit(0.5f + 0.5f * p1), 0.5f, noteState);
    // Squared below, this gives 0.64 at p1 = -1, 0.81 at 0 and 1 at 1.
    const float v = 0.9f + 0.1f * p1;
    loop_.lowPass().setFrequency(v * std::fabs(v));
}

void Bell_Oscillator::process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                              float p1, float p2) {
    // The FM layer goes straight into out, while the body needs its own buffer: the base's process
    // clears its target and would erase the layer.
    renderFm(out, n, sampleRate, frequency, ratioFor(BELL_RATIOS, p2, 5.0f), fmLevel(0.15f, p1, frequency, sampleRate),
             3.0f, fmLayer_, fmEnvelope_);
    float* body = grow(bodyBuffer_, n);
    // The delay scale of 2 makes the loop half a period long. Negative feedback flips the sign on
    // each pass, so the wave repeats after two passes, at the note's own pitch.
    Resonator_Oscillator::process(body, n, instrument, sampleRate, frequency, p1, p2);
    bodyEnvelope_.setADSR(0.0f, 2.0f, 0.0f, 2.0f);
    // Applied behind the resonator, so the fade shapes only what is heard and not the energy in
    // the loop.
    bodyAmplifier_.process(body, body, n, bodyEnvelope_.process(nullptr, n, sampleRate).second);
    VDSP::add(out, body, out, n);
}

void Bell_Oscillator::restart() {
    Resonator_Oscillator::restart();
    loop_.reset();
    exciter_.restart();
    bodyAmplifier_.reset();
}

void Bell_Oscillator::noteOn(Instrument* /*instrument*/, VoicingType voicing, int /*startNote*/, int /*note*/,
                             int /*velocity*/, int /*pressure*/) {
    fmEnvelope_.gateOn(voicing);
    bodyEnvelope_.gateOn(voicing);
    exciter_.noteOn(voicing);
    bodyAmplifier_.reset();
}

// Release times equal the decay times, so letting go early still fades the body over 2 s and the
// modulation over 3 s.
void Bell_Oscillator::noteOff(int /*note*/, int /*velocity*/, int /*pressure*/) {
    fmEnvelope_.gateOff();
    bodyEnvelope_.gateOff();
    exciter_.noteOff();
}

void Bell_Oscillator::reserve(unsigned maxFrames) {
    grow(bodyBuffer_, maxFrames);
    fmLayer_.reserve(maxFrames);
}

// Breath.

Breath_Oscillator::Breath_Oscillator() : Resonator_Oscillator(nullptr, 1.0f, true) {}

void Breath_Oscillator::excite(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency,
                               float /*p1*/, float p2) {
    DSP::sharedWhiteNoise.fill(out, n);
    // Twice the note as a fraction of half the sample rate: 440 Hz at 48 kHz gives 880 / 24000,
    // about 0.037.
    exciterFilter_.setHpfParam(frequency / (0.5f * sampleRate) * 4.0f * 0.5f, 0.0f);
    exciterFilter_.process(out, out, n);
    // The base reads this right after excite. It is 0.72 at p2 = 0.5 and 0.9 at 1, and its
    // magnitude never exceeds 0.9 for any p2, so the loop gain stays below 1. A negative p2
    // carries its sign through to the feedback.
    feedbackAmount_ = 0.9f * 2.0f * p2 / (1.0f + p2 * p2);
}

void Breath_Oscillator::process(float* out, unsigned n, Instrument* instrument, float sampleRate, float frequency,
                                float p1, float p2) {
    Resonator_Oscillator::process(out, n, instrument, sampleRate, frequency, p1, p2);
    // The second argument is fixed, since p2 is already used for the feedback.
    vowelFilter_.setParam(p1, 1.0f);
    vowelFilter_.process(out, out, n);
    VDSP::scalarMultiply(out, 1.5f, out, n);
}

void Breath_Oscillator::restart() {
    Resonator_Oscillator::restart();
    exciterFilter_.reset();
    vowelFilter_.reset();
}

// Robot voice.

void RobotVoice_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                    float frequency, float p1, float p2) {
    // No resonator is involved: the saw fills out and the vowel filter then works on it in place.
    saw_.setFrequency(frequency);
    saw_.process(out, n, sampleRate);
    vowelFilter_.setParam(p1, (p2 + 1.0f) * 0.5f);
    vowelFilter_.process(out, out, n);
}

}  // namespace Drevik::Cendrova::Module
