/*
 * Renders the wavetable, modulation, noise and FM types behind the oscillator module. A block
 * typically sets frequency and shape on the inner oscillators, renders the main sound into out,
 * and mixes further parts in from work buffers that reserve can size beforehand. Types that can
 * move their phases without rendering share the set-up between process and advance, so both leave
 * the same state. Frequencies and shapes hold for a whole block, and inner phases carry over to
 * the next one until restart.
 */
#include "synth/cendrova/module/OscillatorTypes.hpp"

#include <algorithm>
#include <cmath>

#include "dsp/WhiteNoise.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

namespace {

// One octave down for positive p2, two for negative.
float subFrequency(float frequency, float p2) { return p2 > 0.0f ? frequency * 0.5f : frequency * 0.25f; }

}  // namespace

// Mixes onto what out already holds, so the main sound must be rendered first. At 440 Hz, p2 =
// -0.5 adds a square at 110 Hz with level 0.25, and p2 = 0.5 one at 220 Hz with the same level.
void addSubOscillator(float* out, unsigned n, float sampleRate, float frequency, float p2,
                      std::vector<float>& subBuffer, DSP::OSC::SquareOsc& sub) {
    if (p2 == 0.0f) return;
    float* buffer = grow(subBuffer, n);
    sub.setFrequency(subFrequency(frequency, p2));
    sub.process(buffer, n, sampleRate);
    VDSP::scalarMultiplyAdd(buffer, p2 * p2, out, out, n);
}

void advanceSubOscillator(unsigned n, float sampleRate, float frequency, float p2, DSP::OSC::SquareOsc& sub) {
    // Must leave on the same condition as addSubOscillator; otherwise the square's phase would
    // move in a silent block but stand still in a heard one.
    if (p2 == 0.0f) return;
    sub.setFrequency(subFrequency(frequency, p2));
    sub.advance(n, sampleRate);
}

// Used by both process and advance, so a silent block moves the phases by exactly the steps of a
// heard one.
void Basic_Triangle_Oscillator::setUp(float frequency, float p1) {
    main_.setShapeParameter(0, std::fabs(p1));
    main_.setShapeParameter(1, 2.0f);  // the modulating triangle an octave up
    main_.setFrequency(frequency);
}

void Basic_Triangle_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                        float frequency, float p1, float p2) {
    setUp(frequency, p1);
    main_.process(out, n, sampleRate);
    addSub(out, n, sampleRate, frequency, p2);
}

void Basic_Triangle_Oscillator::advance(float* /*out*/, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                        float frequency, float p1, float p2) {
    setUp(frequency, p1);
    advanceMainAndSub(n, sampleRate, frequency, p2);
}

void Basic_FmSaw_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                     float frequency, float p1, float p2) {
    main_.setOversampling(1);
    auto& fm = main_.oscillator();
    // The ratio goes in before the frequency, because setting the frequency is what tunes the
    // modulator; the other way round it would lag a block behind. p1 = 0.5 gives 1 + 7 * 0.25 =
    // 2.75 times the note.
    fm.setRatio(1.0f + 7.0f * p1 * p1);
    fm.setLevel(0.3f);
    fm.setFrequency(frequency);  // carrier at the note, modulator at the new ratio
    main_.process(out, n, sampleRate);
    addSub(out, n, sampleRate, frequency, p2);
}

void Basic_SyncSaw_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                       float frequency, float p1, float p2) {
    auto& slave = main_.oscillator();
    // At p1 = 0 the power is 1 and the floor lifts it to 1.0001, so the saw stays slightly faster
    // than the sync that resets it. p1 = 0.5 gives four times the note.
    slave.setFrequency(frequency * std::max(std::exp2(4.0f * p1), 1.0001f));
    slave.setSyncFrequency(frequency);
    main_.process(out, n, sampleRate);
    addSub(out, n, sampleRate, frequency, p2);
}

namespace {

// The carrier of the AM and unstable types: a triangle at gain 1.5 faded towards the saw
// (mix < 0) or the square (mix >= 0) with the equal-power law at power 1.5. Only the side in use
// runs; the other oscillator keeps its phase.
void renderTriangleFade(float* out, unsigned n, float sampleRate, float frequency, float mix, const float* triangle,
                        DSP::OSC::SawOsc& saw, std::vector<float>& sawBuffer, DSP::Crossfader& sawSide,
                        DSP::OSC::SquareOsc& square, std::vector<float>& squareBuffer, DSP::Crossfader& squareSide) {
    // A mix of exactly 0 takes the square branch with no square in it, leaving the triangle alone.
    // Each side has its own crossfader, whose state therefore belongs to one pair of waves.
    if (mix < 0.0f) {
        float* sawSamples = grow(sawBuffer, n);
        saw.setFrequency(frequency);
        saw.process(sawSamples, n, sampleRate);
        sawSide.process(out, triangle, sawSamples, n, std::fabs(mix), 1.5f, 1.0f, 1.5f);
    } else {
        float* squareSamples = grow(squareBuffer, n);
        square.setFrequency(frequency);
        square.process(squareSamples, n, sampleRate);
        squareSide.process(out, triangle, squareSamples, n, mix, 1.5f, 1.0f, 1.5f);
    }
}

}  // namespace

void Basic_AM_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency,
                                  float p1, float p2) {
    const float x = 2.0f * p1 - 1.0f;
    float* modulation = grow(modulatorBuffer_, n);
    // x * |x| keeps the sign but flattens the middle: p1 = 0.75 gives x = 0.5 and 4 * 0.25 = 1
    // octave up, while p1 = 1 gives four. At p1 = 0.5 and 440 Hz the sine runs at 438 Hz, so the
    // product moves slowly against the note. A 16 Hz note at p1 = 0 gives 1 - 2 = -1 Hz.
    modulator_.setFrequency(frequency * std::exp2(4.0f * x * std::fabs(x)) - 2.0f);
    modulator_.process(modulation, n, sampleRate);

    float* triangle = grow(triangleBuffer_, n);
    triangle_.setFrequency(frequency);
    // The triangle runs whatever p2 is, since both sides of the fade need it.
    triangle_.process(triangle, n, sampleRate);
    renderTriangleFade(out, n, sampleRate, frequency, p2, triangle, saw_, sawBuffer_, sawSide_, square_, squareBuffer_,
                       squareSide_);
    // The carrier is already in out, so the product can replace it in place.
    VDSP::multiply(out, modulation, out, n);
}

// All four phases go to 0 together, which gives each restarted note the same phase relation
// between carrier and modulator.
void Basic_AM_Oscillator::restart() {
    modulator_.restart(0.0f);
    saw_.restart(0.0f);
    triangle_.restart(0.0f);
    square_.restart(0.0f);
    sawSide_.reset();
    squareSide_.reset();
}

void Basic_AM_Oscillator::reserve(unsigned maxFrames) {
    for (auto* buffer : {&modulatorBuffer_, &sawBuffer_, &triangleBuffer_, &squareBuffer_}) grow(*buffer, maxFrames);
    sawSide_.reserve(maxFrames);
    squareSide_.reserve(maxFrames);
}

void Basic_Unstable_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                        float frequency, float p1, float p2) {
    // One noise value per smoother and block, so the speed of the wandering depends on the block
    // length. Both are fed even at p2 = 0, where they do not affect the pitch, and so keep
    // wandering.
    const float j = jitter_.process(DSP::sharedWhiteNoise.next());
    const float d = drift_.process(DSP::sharedWhiteNoise.next());
    const float a = std::fabs(p2);
    const float q = p2 * p2;
    // In semitones: the note's own deviation up to 0.1 |p2|, then jitter and drift, wider
    // jitter for negative p2 and a far wider drift for positive p2.
    const float semitones = p2 < 0.0f ? a * noteDeviation_ * 0.1f + a * j * 0.5f + q * d * 0.2f
                                      : a * noteDeviation_ * 0.1f + a * j * 0.1f + q * d * 2.0f;
    // With deviation, jitter and drift all at 1, p2 = 0.5 gives 0.05 + 0.05 + 0.5 = 0.6 semitone
    // and p2 = -0.5 gives 0.05 + 0.25 + 0.05 = 0.35. At p2 = 0 every term vanishes and the note is
    // in tune.
    const float wandering = frequency * std::exp2(semitones / 12.0f);

    float* triangle = grow(triangleBuffer_, n);
    triangle_.setFrequency(wandering);
    triangle_.process(triangle, n, sampleRate);
    // p1 = 0.5 gives mix 0, the triangle alone; 0 and 1 are the saw and square ends.
    renderTriangleFade(out, n, sampleRate, wandering, 2.0f * p1 - 1.0f, triangle, saw_, sawBuffer_, sawSide_, square_,
                       squareBuffer_, squareSide_);

    if (p2 > 0.0f) {
        float* saturated = grow(saturationBuffer_, n);
        // Goes to a separate buffer because the crossfade still needs the unsaturated sound in
        // out. At p2 = 0.5 the mix is 2 * 0.25 = 0.5.
        saturator_.process(saturated, out, n);
        saturation_.process(out, out, saturated, n, std::min(2.0f * q, 1.0f), 1.5f);
    }
}

void Basic_Unstable_Oscillator::restart() {
    jitter_.reset();
    drift_.reset();
    saw_.restart(0.0f);
    triangle_.restart(0.0f);
    square_.restart(0.0f);
    sawSide_.reset();
    squareSide_.reset();
    saturation_.reset();
}

void Basic_Unstable_Oscillator::noteOn(Instrument* /*instrument*/, VoicingType /*voicing*/, int /*startNote*/,
                                       int /*note*/, int /*velocity*/, int /*pressure*/) {
    // Drawn once per note with every voicing and held until the next one. A type put in during a
    // sounding note stays at deviation 0 until then.
    noteDeviation_ = DSP::sharedWhiteNoise.next();
}

void Basic_Unstable_Oscillator::reserve(unsigned maxFrames) {
    for (auto* buffer : {&sawBuffer_, &triangleBuffer_, &squareBuffer_, &saturationBuffer_}) grow(*buffer, maxFrames);
    sawSide_.reserve(maxFrames);
    squareSide_.reserve(maxFrames);
    saturation_.reserve(maxFrames);
}

void Basic_PitchedNoise_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate,
                                            float frequency, float p1, float p2) {
    DSP::sharedWhiteNoise.fill(out, n);
    // The cutoff is given as a fraction of half the sample rate: a 440 Hz note at 48 kHz gives
    // 1760 / 24000, about 0.073.
    lowPass_.setLpfParam(4.0f * frequency / (0.5f * sampleRate), p1);
    lowPass_.process(out, out, n);

    float* first = grow(firstPartialBuffer_, n);
    firstPartial_.setFrequency(2.0f * frequency);
    // Runs even when p1 = 0 adds none of it, so its phase moves on while it is silent.
    firstPartial_.process(first, n, sampleRate);
    VDSP::scalarMultiplyAdd(first, p1 * p1, out, out, n);

    // The note itself, or an octave and an equal-tempered fifth above it.
    float* second = grow(secondPartialBuffer_, n);
    // The factor is 2^(19/12), which takes 440 Hz to about 1318.5 Hz. The frequency changes sides
    // at p2 = 0, where the level p2^2 is 0 as well.
    secondPartial_.setFrequency(p2 < 0.0f ? frequency : 2.9966142f * frequency);
    secondPartial_.process(second, n, sampleRate);
    VDSP::scalarMultiplyAdd(second, p2 * p2, out, out, n);
}

void Basic_PitchedNoise_Oscillator::reserve(unsigned maxFrames) {
    grow(firstPartialBuffer_, maxFrames);
    grow(secondPartialBuffer_, maxFrames);
}

FM_Oscillator::FM_Oscillator(float carrierPart, float modulatorPart)
    : carrierPart_(carrierPart), modulatorPart_(modulatorPart), sweep_(sweepOf(carrierPart, modulatorPart)) {}

// Full p2 lands on the ratio of the neighbouring pair: (2, 1) stands at 1/2, so up 0.5 reaches the
// 1 of (1, 1) and down 1/6 reaches the 1/3 of (3, 1). At the ends it goes past the list, from 1/4
// down to 1/8 and from 8 up to 9. The exact comparisons work because small whole numbers have
// exact float values.
FM_Oscillator::Sweep FM_Oscillator::sweepOf(float carrierPart, float modulatorPart) {
    // One twelfth rounded one unit up and one sixth one unit down, as the sweeps were tuned.
    constexpr float TWELFTH = 0.083333343f;
    constexpr float SIXTH = 0.16666666f;
    if (modulatorPart == 1.0f) {
        if (carrierPart == 4.0f) return {TWELFTH, 0.125f, 1.0f};
        if (carrierPart == 3.0f) return {SIXTH, TWELFTH, 1.0f};
        if (carrierPart == 2.0f) return {0.5f, SIXTH, 0.9f};
        if (carrierPart == 1.0f) return {1.0f, 0.5f, 0.8f};
    }
    if (carrierPart == 1.0f) {
        constexpr float SCALES[] = {0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.3f, 0.3f};
        // (1, 1) has already returned above, so k starts at 2 and SCALES[0] belongs to (1, 2).
        for (int k = 2; k <= 8; ++k)
            if (modulatorPart == float(k)) return {1.0f, 1.0f, SCALES[k - 2]};
    }
    // The member defaults apply: p2 then bends nothing and the level is not scaled.
    return {};
}

int FM_Oscillator::type() const {
    const int carrier = saturatingTruncate<int>(carrierPart_);
    const int modulator = saturatingTruncate<int>(modulatorPart_);
    switch (carrier) {
        case 1:
            // These answers have to agree with createImple: (1, 1) gives 10 and (1, 8) gives 17.
            return modulator >= 1 && modulator <= 8 ? modulator + 9 : -1;
        case 2:
            return 9;
        case 3:
            return 8;
        case 4:
            return 7;
        default:
            return -1;
    }
}

void FM_Oscillator::setUp(float frequency, float p1, float p2) {
    fm_.setModRatio(modulatorPart_ / carrierPart_ + ratioOffset(p2));
    fm_.setModLevel(clampOrLow(p1, 0.0f, 1.0f) * sweep_.levelScale);
    fm_.setFrequency(frequency);
}

void FM_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency,
                            float p1, float p2) {
    setUp(frequency, p1, p2);
    fm_.process(out, n, sampleRate);
}

void FM_Oscillator::advance(float* /*out*/, unsigned n, Instrument* /*instrument*/, float sampleRate, float frequency,
                            float p1, float p2) {
    setUp(frequency, p1, p2);
    fm_.advance(n, sampleRate);
}

void Null_Oscillator::process(float* out, unsigned n, Instrument* /*instrument*/, float /*sampleRate*/,
                              float /*frequency*/, float /*p1*/, float /*p2*/) {
    // The contract is to overwrite out, which may still hold the last block of another type.
    VDSP::clear(out, n);
}

}  // namespace Drevik::Cendrova::Module
