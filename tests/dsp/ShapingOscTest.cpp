/*
 * Tests the oscillators whose shape parameter changes how several inner oscillators are combined:
 * detuned stacks, a saw and a pulse each made of two shifted saws, and a triangle with a
 * modulator. At neutral settings the output must match a plain oscillator, exactly or by a known
 * factor; at other settings spectrum, pitch and duty cycle are measured. In most tests the shape
 * is set before the frequency, because the stacks apply a new spread only when the frequency is
 * set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/osc/ShapingOsc.hpp"
#include "dsp/osc/SuperOsc.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC;
using Drevik::Test::render;

constexpr float RATE = 44100.0f;

// The share of samples strictly above the level, which for a pulse wave is its duty cycle.
double fractionAbove(const std::vector<float>& signal, float level) {
    return double(std::count_if(signal.begin(), signal.end(), [level](float x) { return x > level; })) /
           double(signal.size());
}

template <typename Super, typename Single>
void expectSingleOscillatorWithoutSpread() {
    Super stack;
    Single single;
    stack.setFrequency(440.0f);
    single.setFrequency(440.0f);
    EXPECT_EQ(render(stack, 4096, RATE), render(single, 4096, RATE));
}

// Advancing moves exactly the inner oscillators that rendering runs, so the blocks after it are
// the same samples, whether the shape switches copies or a modulator off or on.
template <typename Osc>
void expectAdvancingLeavesItWhereRenderingWould() {
    Osc advanced, rendered;
    std::vector<float> a(256), b(256);
    // The two oscillators live through all the rounds, so an error in one round's position carries
    // into the next. The repeated 0.6 covers a round in which the shape does not change.
    for (float shape : {0.0f, 0.6f, 0.6f, 0.0f, 1.0f}) {
        for (Osc* osc : {&advanced, &rendered}) {
            osc->setShapeParameter(0, shape);
            osc->setFrequency(300.0f + 100.0f * shape);
        }
        advanced.advance(100, RATE);
        // These 100 samples only move the oscillator; b is overwritten by the comparison block.
        rendered.process(b.data(), 100, RATE);
        advanced.process(a.data(), 256, RATE);
        rendered.process(b.data(), 256, RATE);
        ASSERT_EQ(a, b) << shape;
    }
}

TEST(ShapingOscillators, AdvancingLeavesThemWhereRenderingWould) {
    expectAdvancingLeavesItWhereRenderingWould<SuperSawOsc>();
    expectAdvancingLeavesItWhereRenderingWould<SuperSquareOsc>();
    expectAdvancingLeavesItWhereRenderingWould<ShapingSawOsc>();
    expectAdvancingLeavesItWhereRenderingWould<ShapingPulseOsc>();
    expectAdvancingLeavesItWhereRenderingWould<ShapingTriangleOsc>();
}

TEST(SuperOsc, WithoutSpreadIsExactlyOneOscillator) {
    expectSingleOscillatorWithoutSpread<SuperSawOsc, SawOsc>();
    expectSingleOscillatorWithoutSpread<SuperSquareOsc, SquareOsc>();
}

template <typename Super>
void expectDetunedByHalfASemitone(const char* name) {
    Super stack;
    stack.setShapeParameter(0, 1.0f);
    stack.setFrequency(440.0f);
    EXPECT_FLOAT_EQ(stack.frequency(), 440.0f);
    // One and a half seconds, 66150 samples, for enough frequency resolution to place each peak
    // within 0.1 Hz.
    const auto out = render(stack, 3 * unsigned(RATE) / 2, RATE);
    const double lower = 440.0 * std::exp2(-0.5 / 12.0), upper = 440.0 * std::exp2(0.5 / 12.0);  // 427.5, 452.9
    struct Band {
        double expected, low, high;
    };
    // The bands meet at 434 and 446 Hz, between the expected peaks, so each search can find only
    // one copy.
    for (Band band : {Band{lower, 420, 434}, Band{440.0, 434, 446}, Band{upper, 446, 460}}) {
        EXPECT_NEAR(Drevik::Test::peakFrequency(out, RATE, band.low, band.high), band.expected, 0.1) << name;
    }
}

TEST(SuperOsc, SpreadOfOneDetunesTheOuterCopiesByHalfASemitone) {
    expectDetunedByHalfASemitone<SuperSawOsc>("saw");
    expectDetunedByHalfASemitone<SuperSquareOsc>("square");
}

TEST(SuperOsc, SpreadTakesEffectAtTheNextFrequencyChange) {
    SuperSawOsc stack;
    SawOsc single;
    stack.setFrequency(440.0f);
    single.setFrequency(440.0f);
    stack.setShapeParameter(0, 1.0f);  // after the frequency: all three still at 440 Hz, summed and halved
    const auto out = render(stack, 4096, RATE);
    const auto reference = render(single, 4096, RATE);
    // The raised shape switches the outer copies on at once, but their detuning waits for
    // setFrequency. Three equal saws in phase, halved, give 3 / 2 = 1.5 times one saw.
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 1.5f * reference[i], 1e-5f) << i;
}

TEST(ShapingSawOsc, ShiftMovesFromDoubleSawToTheOctave) {
    ShapingSawOsc shaped;
    SawOsc single;
    shaped.setFrequency(220.0f);
    single.setFrequency(220.0f);
    // Without shift the two saws coincide and add up to twice a single one.
    const auto doubled = render(shaped, 4096, RATE);
    const auto reference = render(single, 4096, RATE);
    for (std::size_t i = 0; i < doubled.size(); ++i) ASSERT_FLOAT_EQ(doubled[i], 2.0f * reference[i]) << i;

    ShapingSawOsc octave;
    octave.setFrequency(220.0f);
    // At full shift the saws lie half a cycle apart. Their odd harmonics cancel, 220 Hz among
    // them, and what remains is a saw at 440 Hz.
    octave.setShapeParameter(0, 1.0f);
    const auto out = render(octave, unsigned(RATE), RATE);
    EXPECT_NEAR(Drevik::Test::peakFrequency(out, RATE), 440.0, 1.0);
    EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(out, RATE), 440.0), 0.0, 0.1);
}

TEST(ShapingPulseOsc, WidthRunsFromSquareToAThinPulse) {
    ShapingPulseOsc square;
    square.setFrequency(100.0f);
    const auto out = render(square, 48000, 48000.0f);
    EXPECT_NEAR(fractionAbove(out, 0.0f), 0.5, 0.01);
    // A cycle is 48000 / 100 = 480 samples, so 120 and 360 are the middles of the two halves, far
    // from the ripple at the edges.
    EXPECT_NEAR(out[120], 0.8f, 0.05f);   // first half cycle
    EXPECT_NEAR(out[360], -0.8f, 0.05f);  // second half cycle
    EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(out, 48000.0), 100.0), 0.0, 0.1);

    ShapingPulseOsc thin;
    thin.setFrequency(100.0f);
    thin.setShapeParameter(0, 1.0f);
    const auto pulse = render(thin, 48000, 48000.0f);
    // The second saw's jump comes 0.005 cycles early: a pulse of -1.6 on a baseline of +0.008.
    EXPECT_NEAR(1.0 - fractionAbove(pulse, -0.4f), 0.005, 0.002);
    // Sample 240 is mid-cycle, away from the pulse, which is only 0.005 * 480 = 2.4 samples wide.
    // The baseline balances it: 1.6 * 0.005 = 0.008, which keeps the mean at 0.
    EXPECT_NEAR(pulse[240], 0.008f, 0.002f);
    EXPECT_NEAR(Drevik::Test::mean(pulse), 0.0f, 1e-3f);
}

TEST(ShapingTriangleOsc, WithoutDepthIsAPlainTriangle) {
    ShapingTriangleOsc shaped;
    TriangleOsc plain;
    shaped.setFrequency(330.0f);
    plain.setFrequency(330.0f);
    EXPECT_EQ(render(shaped, 4096, RATE), render(plain, 4096, RATE));
}

TEST(ShapingTriangleOsc, ModulatorRunsAtTheRatioOrAtTheOctave) {
    // A triangle has odd harmonics only; modulation by its octave keeps them odd, by 1.5 times
    // its frequency adds lines at 0.5 f and 2.5 f.
    const float f = 400.0f;
    // A ratio of 0 selects the octave. With 1.5 the modulator runs at 600 Hz, and its sum with the
    // 400 Hz carrier is the 1000 Hz line, 2.5 f, measured below.
    for (float ratio : {0.0f, 1.5f}) {
        ShapingTriangleOsc shaped;
        shaped.setShapeParameter(0, 0.05f);
        shaped.setShapeParameter(1, ratio);
        shaped.setFrequency(f);
        const auto out = render(shaped, 2 * unsigned(RATE), RATE);
        const auto spectrum = Drevik::Test::magnitudeSpectrum(out);
        // The spectrum of a real signal holds half the transform size plus one bins, so the size
        // is recovered from the bin count.
        const std::size_t fftSize = (spectrum.size() - 1) * 2;
        const double fundamental = Drevik::Test::magnitudeAt(spectrum, f, RATE, fftSize);
        const double sideband = Drevik::Test::magnitudeAt(spectrum, 2.5 * f, RATE, fftSize);
        const double even = Drevik::Test::magnitudeAt(spectrum, 2.0 * f, RATE, fftSize);
        if (ratio == 0.0f) {
            EXPECT_LT(sideband / fundamental, 1e-4);
            EXPECT_LT(even / fundamental, 1e-4);
        } else {
            EXPECT_GT(sideband / fundamental, 0.05);
        }
    }
}

TEST(ShapingTriangleOsc, ModulatorNeverSyncs) {
    // The carrier restarts each master cycle; a modulator that synced too would make every
    // cycle identical.
    ShapingTriangleOsc shaped;
    shaped.setShapeParameter(0, 0.2f);
    // The modulator runs at 1.37 * 300 = 411 Hz, 2.055 cycles per master cycle, so left free it
    // starts each master cycle at another phase.
    shaped.setShapeParameter(1, 1.37f);
    shaped.setFrequency(300.0f);
    shaped.setSyncFrequency(200.0f);  // period 240 samples at 48 kHz
    EXPECT_EQ(shaped.syncFrequency(), 200.0f);
    const auto out = render(shaped, 4800, 48000.0f, 1000);
    float difference = 0.0f;
    // Compares the second master cycle with the third, leaving out the first, which begins from
    // the fresh state.
    for (unsigned i = 240; i < 480; ++i) difference = std::max(difference, std::fabs(out[i] - out[i + 240]));
    EXPECT_GT(difference, 0.05f);
}

}  // namespace
