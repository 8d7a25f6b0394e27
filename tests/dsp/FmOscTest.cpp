/*
 * Checks two FM oscillators against the same sound assembled by hand from a separate carrier and
 * modulator. A reference renders the modulator, scales it by a depth per sample and feeds it to
 * the carrier; the result must match the oscillator under test. Phases and the last depth carry
 * over between blocks, so the oscillator and its reference have to be moved on by the same lengths
 * in the same order. Fm2opOsc has a depth of 10 level^2 cycles and tFmOsc one of 4 level^2, and
 * level changes are ramped across a block. Another test measures the sidebands directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/osc/Fm2opOsc.hpp"
#include "dsp/osc/tFmOsc.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "tests/support/HarmonicAnalysis.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC;
using Drevik::Test::render;
using SawFm = tFmOsc<SawOsc, SineOsc, 4>;

constexpr float RATE = 48000.0f;
constexpr unsigned BLOCK = 256;

// The carrier and modulator rendered by hand with a given depth per sample.
struct HandMadeFm {
    SineOsc carrier, modulator;
    HandMadeFm(float hz, float ratio) {
        carrier.setFrequency(hz);
        modulator.setFrequency(ratio * hz);
    }
    // The length of the depth vector sets the block length. Both oscillators keep their phase
    // between calls, so consecutive calls continue one sound, and a block skipped here would put
    // all later comparisons out of step.
    std::vector<float> block(const std::vector<float>& depth) {
        const unsigned n = unsigned(depth.size());
        std::vector<float> modulation(n), out(n);
        modulator.process(modulation.data(), n, RATE);
        Drevik::VDSP::multiply(modulation.data(), depth.data(), modulation.data(), n);
        carrier.process(out.data(), n, RATE, modulation.data(), nullptr);
        return out;
    }
};

// Both end values are reached, so 2.5 to 0 over 256 samples moves by 2.5 / 255 per sample. The
// ramp of tFmOsc divides by the block length instead and cannot be built with this.
std::vector<float> line(float first, float last, unsigned n) {
    std::vector<float> values(n);
    Drevik::VDSP::line(first, last, values.data(), n);
    return values;
}

// A failed assertion leaves only this helper, so the calling test runs on and may report later
// blocks as well. The size check comes first because the loop indexes both vectors.
void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], 1e-6f) << what << " sample " << i;
}

TEST(Fm2opOsc, NewOscillatorStartsAtItsLevelAndRampsToTheNext) {
    Fm2opOsc fm;  // level 0.5: a constant 2.5 cycles in the first block
    fm.setFrequency(440.0f);
    // The ratio of 1 is also an expectation: the oscillator under test is never given one, so its
    // default has to be 1.
    HandMadeFm reference(440.0f, 1.0f);
    std::vector<float> out(BLOCK);
    fm.process(out.data(), BLOCK, RATE);
    expectNear(out, reference.block(std::vector<float>(BLOCK, 2.5f)), "first block");

    fm.setModLevel(0.0f);  // ramps 2.5 down to 0 with both ends included
    fm.process(out.data(), BLOCK, RATE);
    expectNear(out, reference.block(line(2.5f, 0.0f, BLOCK)), "ramp down");

    // Then the plain carrier; the modulator stands still.
    fm.process(out.data(), BLOCK, RATE);
    std::vector<float> carrierOnly(BLOCK);
    // Only the carrier moves here. The reference's modulator keeps its phase, which the ramp up
    // below needs in order to match.
    reference.carrier.process(carrierOnly.data(), BLOCK, RATE);
    expectNear(out, carrierOnly, "carrier alone");

    fm.setModLevel(1.0f);  // from 0 up to 10 cycles, the modulator resuming where it stopped
    fm.process(out.data(), BLOCK, RATE);
    expectNear(out, reference.block(line(0.0f, 10.0f, BLOCK)), "ramp up");
}

TEST(Fm2opOsc, EnvelopePairScalesTheDepthAtBothEnds) {
    Fm2opOsc fm;
    fm.setFrequency(300.0f);
    HandMadeFm reference(300.0f, 1.0f);
    std::vector<float> out(BLOCK);
    // The pair multiplies the depth at the start and end of the block: 2.5 * 1 falls to 2.5 * 0.
    fm.process(out.data(), BLOCK, RATE, {1.0f, 0.0f});
    expectNear(out, reference.block(line(2.5f, 0.0f, BLOCK)), "envelope (1, 0)");
}

TEST(Fm2opOsc, RestartStartsTheNextBlockWithoutARamp) {
    Fm2opOsc fm;
    fm.setFrequency(300.0f);
    std::vector<float> out(BLOCK);
    fm.process(out.data(), BLOCK, RATE);
    fm.setModLevel(0.2f);
    // Without the restart this block would ramp from 2.5 down to 0.4. The restart drops the old
    // depth and sets the phases back, which is why a new reference fits.
    fm.restart(0.0f);
    fm.process(out.data(), BLOCK, RATE);
    HandMadeFm reference(300.0f, 1.0f);
    // 0.04 is the level 0.2 squared, giving a constant depth of 0.4 cycles.
    expectNear(out, reference.block(std::vector<float>(BLOCK, 10.0f * 0.04f)), "after restart");
}

// Advancing moves both operators and the depth ramp on exactly as rendering does, the carrier
// alone at level 0 included.
TEST(Fm2opOsc, AdvancingLeavesTheOperatorsWhereRenderingWould) {
    Fm2opOsc advanced, rendered;
    std::vector<float> a(BLOCK), b(BLOCK);
    // The sequence contains changes up and down, a level that is held and zeros in a row, so both
    // ramps and the carrier alone occur while advancing.
    const float levels[] = {0.0f, 0.0f, 0.4f, 0.4f, 0.9f, 0.0f, 0.0f};
    for (float level : levels) {
        for (Fm2opOsc* fm : {&advanced, &rendered}) {
            // The ratio moves with the level, so the modulator has to be advanced at changing
            // speeds too.
            fm->setModRatio(1.5f + level);
            fm->setModLevel(level);
            fm->setFrequency(330.0f);
        }
        // The 77 samples use up any ramp the new level started, and the full block after them
        // shows whether phases and depth ended up in the same place.
        advanced.advance(77, RATE);
        rendered.process(b.data(), 77, RATE);
        advanced.process(a.data(), BLOCK, RATE);
        rendered.process(b.data(), BLOCK, RATE);
        ASSERT_EQ(a, b) << level;
    }
}

TEST(Fm2opOsc, SettersClampLevelAndRatio) {
    Fm2opOsc fm;
    fm.setModLevel(-1.0f);
    EXPECT_EQ(fm.modLevel(), 0.0f);
    fm.setModRatio(0.0f);
    EXPECT_EQ(fm.modRatio(), 0.01f);
}

TEST(Fm2opOsc, SidebandsSitAtTheRatio) {
    // Level 0.1: a deviation of 0.1 cycles, beta = 0.2 pi; the first sideband pair has
    // J1(beta) of the carrier's level, the second J2(beta).
    const double beta = 2.0 * M_PI * 0.1;
    // With a ratio of 2 the lower sideband would be at 1000 - 2000 = -1000 Hz and fold back onto
    // the carrier, which is why such ratios are left out.
    const float carrier = 1000.0f;
    // Ratios whose lower sidebands do not fold onto the measured lines.
    for (float ratio : {0.0f /* clamped to 0.01 */, 0.25f, 1.5f, 2.5f, 3.0f, 8.0f}) {
        Fm2opOsc fm;
        fm.setModLevel(0.1f);
        fm.setFrequency(carrier);
        fm.setModRatio(ratio);
        const auto out = render(fm, unsigned(RATE), RATE);
        const double modulator = std::max(ratio, 0.01f) * carrier;
        // For beta of about 0.628 the expected amplitudes are roughly 0.904 for the carrier, 0.299
        // for the first sideband and 0.048 for the second.
        EXPECT_NEAR(Drevik::Test::amplitudeAt(out, RATE, carrier), std::cyl_bessel_j(0.0, beta), 0.01) << ratio;
        EXPECT_NEAR(Drevik::Test::amplitudeAt(out, RATE, carrier + modulator), std::cyl_bessel_j(1.0, beta), 0.01)
            << ratio;
        EXPECT_NEAR(Drevik::Test::amplitudeAt(out, RATE, carrier + 2 * modulator), std::cyl_bessel_j(2.0, beta), 0.01)
            << ratio;
        // Nothing half-way between the lines.
        EXPECT_LT(Drevik::Test::amplitudeAt(out, RATE, carrier + 0.5 * modulator), 1e-3) << ratio;
    }
}

TEST(Fm2opOsc, SyncReachesTheCarrierOnly) {
    Fm2opOsc fm;
    fm.setFrequency(440.0f);
    fm.setModRatio(1.37f);
    fm.setSyncFrequency(220.0f);
    EXPECT_EQ(fm.syncFrequency(), 220.0f);
    HandMadeFm reference(440.0f, 1.37f);
    reference.carrier.setSyncFrequency(220.0f);
    std::vector<float> out(BLOCK);
    // A 220 Hz sync period is about 218 samples, shorter than a block, so every block spans a full
    // one. The modulator runs at 602.8 Hz, no multiple of 220, so syncing it as well would change
    // the output.
    for (int block = 0; block < 4; ++block) {
        fm.process(out.data(), BLOCK, RATE);
        expectNear(out, reference.block(std::vector<float>(BLOCK, 2.5f)), "synced carrier");
    }
}

TEST(tFmOsc, DepthIsFourLevelSquaredRampedOneStepShort) {
    SawFm fm;  // previous level 0.5
    fm.setLevel(0.3f);
    fm.setRatio(2.0f);
    fm.setFrequency(220.0f);
    SawOsc carrier;
    SineOsc modulator;
    carrier.setFrequency(220.0f);
    modulator.setFrequency(440.0f);
    std::vector<float> out(BLOCK), expected(BLOCK), modulation(BLOCK);
    fm.process(out.data(), BLOCK, RATE);
    modulator.process(modulation.data(), BLOCK, RATE);
    // The depth goes from 4 * 0.5^2 = 1 towards 4 * 0.3^2 = 0.36. Dividing by the block length
    // leaves the last sample at 1 - 0.64 * 255 / 256 = 0.3625; the target itself would belong to
    // the next sample.
    for (unsigned i = 0; i < BLOCK; ++i) modulation[i] *= 1.0f + float(i) * ((4.0f * 0.09f - 1.0f) / float(BLOCK));
    carrier.process(expected.data(), BLOCK, RATE, modulation.data(), nullptr);
    expectNear(out, expected, "ramp from 4 * 0.5^2");

    fm.restart(0.0f);  // keeps the previous level 0.3: a constant 0.36 cycles
    carrier.restart(0.0f);
    modulator.restart(0.0f);
    fm.process(out.data(), BLOCK, RATE);
    modulator.process(modulation.data(), BLOCK, RATE);
    for (float& m : modulation) m *= 4.0f * 0.09f;
    carrier.process(expected.data(), BLOCK, RATE, modulation.data(), nullptr);
    expectNear(out, expected, "after restart");
}

TEST(tFmOsc, LevelZeroPlaysTheCarrierAlone) {
    SawFm fm;
    fm.setLevel(0.0f);
    fm.setFrequency(220.0f);
    std::vector<float> out(BLOCK);
    fm.process(out.data(), BLOCK, RATE);  // ramps 1 down to 0
    SawOsc carrier;
    carrier.setFrequency(220.0f);
    // The output is discarded; the call only moves the reference carrier past the block that fm
    // spent ramping down, so both carriers start the comparison at the same phase.
    render(carrier, BLOCK, RATE);
    expectNear(render(fm, 1024, RATE), render(carrier, 1024, RATE), "carrier alone");
}

}  // namespace
