/*
 * Checks the level-shaping blocks against values worked out by hand or recomputed by a plain
 * reference loop. A typical test feeds constant ones, a sine or noise through a block, often in
 * place, and compares the samples exactly where the arithmetic must match and within a tolerance
 * elsewhere. The amplifier, crossfader, panner and compressor carry state from one process call to
 * the next, so the order of calls within a test matters, and a fresh object, a reset or a new
 * assignment marks where that history must end. The compressor tests share a fixture that holds
 * one compressor and drives it with steady levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <vector>

#include "dsp/Amplifier.hpp"
#include "dsp/AsymSaturator.hpp"
#include "dsp/Crossfader.hpp"
#include "dsp/Panner.hpp"
#include "dsp/Smoother.hpp"
#include "dsp/StereoCompressor.hpp"
#include "dsp/WaveShaper.hpp"
#include "dsp/WhiteNoise.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;

constexpr float QUIET_NAN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// Takes the samples by value and shapes the copy in place, so the caller's input survives and each
// use also exercises equal input and output pointers.
std::vector<float> shaped(DSP::WaveShaper& shaper, std::vector<float> in) {
    shaper.process(in.data(), in.data(), unsigned(in.size()));
    return in;
}

std::vector<float> sine(double hz, double sampleRate, std::size_t frames, float amplitude) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / sampleRate));
    return out;
}

// With 200 entries, entry i stands for -1 + 2i/200, so the last one, i = 199, is 0.99. Inputs of
// 1, 3 and infinity stop there, inputs below -1 stop at -1, and NaN reads as the middle of the
// table, which is 0.
TEST(WaveShaper, IdentityTableSpansMinusOneToJustBelowOne) {
    DSP::WaveShaper shaper(200);
    const auto out = shaped(shaper, {-1.0f, -0.5f, 0.0f, 0.5f, 0.99f, 1.0f, 3.0f, -3.0f, QUIET_NAN, INF, -INF});
    const std::vector<float> expected{-1.0f, -0.5f, 0.0f, 0.5f, 0.99f, 0.99f, 0.99f, -1.0f, 0.0f, 0.99f, -1.0f};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

// Silence shapes to the curve's value at 0, also when that is not 0.
TEST(WaveShaper, SilenceTakesTheValueAtZero) {
    // With entries spaced as -1 + 2i/size, an odd size such as 201 leaves 0 between entries 100
    // and 101, so the value at zero comes from interpolation. That is why it is first compared
    // with 0.25 only to within 0.01.
    struct Raised : DSP::WaveShaper {
        Raised() : DSP::WaveShaper(201) {
            setCurve([](float input, unsigned) { return input + 0.25f; });
        }
    } raised;
    std::vector<float> zeros(64, 0.0f);
    // A negative zero among the positive ones must give the same output as its neighbours.
    zeros[3] = -0.0f;
    const float atZero = shaped(raised, {0.0f})[0];
    EXPECT_NEAR(atZero, 0.25f, 0.01f);
    // The reference comes from a block of one sample and the comparison from a block of 64, so the
    // value at zero may not depend on block length.
    EXPECT_EQ(shaped(raised, zeros), std::vector<float>(64, atZero));
    DSP::AsymSaturator saturator(0.8f, 200);
    EXPECT_EQ(shaped(saturator, zeros), std::vector<float>(64, 0.0f));
}

// The curve is read sample for sample as a plain interpolating lookup of its table reads it, the
// gain's product rounded first: for inputs across and beyond the table, on and between entries,
// zeros of both signs, NaN and infinities, at block lengths that leave lanes over.
TEST(AsymSaturator, ReadsAsTheInterpolatedLookupOfItsTable) {
    constexpr unsigned SIZE = 200;
    std::vector<float> table(SIZE);
    for (unsigned i = 0; i < SIZE; ++i) {
        // Same spacing as the identity table: i = 150 gives r = 0.5 and the entry 1 / 1.25 = 0.8.
        // Entries below SIZE / 2 have r < 0 and take the factor 0.8; entry 100 is exactly 0.
        const float r = -1.0f + 2.0f * float(i) / float(SIZE);
        table[i] = 2.0f * r / (1.0f + r * r) * (i < SIZE / 2 ? 0.8f : 1.0f);
    }
    std::vector<float> in(1 << 12);
    DSP::WhiteNoise noise;
    noise.fill(in.data(), unsigned(in.size()));
    // Widens the noise so that samples can also fall past the ends of the table.
    for (float& x : in) x *= 1.5f;
    const float special[] = {0.0f,      -0.0f, -1.0f, 1.0f,   0.99f,   -0.995f, 0.5f,
                             QUIET_NAN, INF,   -INF,  1e-30f, -1e-30f, 3.0f};
    // The 13 special values land at indices 5 to 17. The seven-sample block therefore still
    // reaches the two zeros at 5 and 6, while the rest are seen only by the full-length block.
    std::copy(std::begin(special), std::end(special), in.begin() + 5);
    // These inputs are the arguments of the first 64 entries, so at gain 1 the lookup lands on
    // entries, up to rounding, instead of between them.
    for (unsigned i = 0; i < 64; ++i) in[100 + i] = -1.0f + 2.0f * float(i) / float(SIZE);
    DSP::AsymSaturator saturator(0.8f, SIZE);
    for (float gain : {1.0f, 0.25f, 2.7f}) {
        for (unsigned n : {unsigned(in.size()), 7u, 1u}) {
            std::vector<float> out(n), expected(n);
            for (unsigned i = 0; i < n; ++i) {
                const float x = in[i] * gain;
                float position = x * 100.0f + 100.0f;
                // NaN has to be caught before the clamp: std::clamp would hand it back unchanged,
                // and converting it to unsigned is undefined. Infinities need no such care, as
                // they clamp to 0 or 199.
                position = std::isnan(position) ? 100.0f : std::clamp(position, 0.0f, float(SIZE - 1));
                const unsigned k = unsigned(position);
                const float fraction = position - float(k);
                // At the last entry k + 1 would run off the table. Holding it at 199 makes the
                // difference 0, so the result is the last entry itself.
                const unsigned next = std::min(k + 1, SIZE - 1);
                expected[i] = table[k] + fraction * (table[next] - table[k]);
            }
            // Unity gain goes through the plain call and the other gains through the scaled one,
            // so both entry points are held to the same reference.
            if (gain == 1.0f) {
                saturator.process(out.data(), in.data(), n);
            } else {
                saturator.processScaled(out.data(), in.data(), n, gain);
            }
            for (unsigned i = 0; i < n; ++i) {
                // Comparing bit patterns is stricter than comparing floats: 0 and -0 count as
                // different here. The assertion stops at the first mismatch instead of reporting
                // thousands.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]), std::bit_cast<std::uint32_t>(expected[i]))
                    << gain << ", " << n << ", " << i << ": " << in[i];
            }
        }
    }
}

TEST(AsymSaturator, SoftClipsWithAScaledNegativeHalf) {
    DSP::AsymSaturator saturator(0.8f, 200);
    // For x = -0.5 the curve 2x / (1 + x * x) gives -0.8, and the factor 0.8 turns it into -0.64.
    // The input 2.0 is held at the last entry, 0.99, before the curve applies.
    const auto out = shaped(saturator, {-0.5f, 0.5f, 0.0f, -1.0f, 2.0f});
    EXPECT_NEAR(out[0], -0.64f, 1e-6f);
    EXPECT_NEAR(out[1], 0.8f, 1e-6f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_NEAR(out[3], -0.8f, 1e-6f);
    EXPECT_NEAR(out[4], 2.0f * 0.99f / (1.0f + 0.99f * 0.99f), 1e-6f);

    // The asymmetry adds a second harmonic that the symmetric curve lacks.
    DSP::AsymSaturator symmetric(1.0f, 200);
    // An amplitude of 0.9 keeps the sine inside the table, whose upper end is 0.99 but whose lower
    // end is -1. Peaks beyond that would be clipped unevenly and give even the symmetric curve a
    // second harmonic.
    const auto in = sine(1000.0, 48000.0, 1 << 14, 0.9f);
    const auto asymmetric = Sound::magnitudeSpectrum(shaped(saturator, in));
    const auto even = Sound::magnitudeSpectrum(shaped(symmetric, in));
    const auto at = [](const std::vector<double>& s, double hz) { return Sound::magnitudeAt(s, hz, 48000.0, 1 << 14); };
    // 2000 Hz is twice the input frequency. A curve with odd symmetry yields odd harmonics only,
    // so the ratio to the fundamental separates the two saturators whatever the scaling of the
    // spectrum.
    EXPECT_GT(at(asymmetric, 2000.0) / at(asymmetric, 1000.0), 0.03);
    EXPECT_LT(at(even, 2000.0) / at(even, 1000.0), 0.005);
}

// A block is cleared only if both the gain left by the previous block and the new one are zero.
// After a block at 0.5, the first block at 0 still has to fade out, and only the one after it is
// cleared.
TEST(Amplifier, KnowsWhichBlocksItWillClear) {
    DSP::Amplifier amplifier;
    const std::vector<float> ones(4, 1.0f);
    std::vector<float> out(4);
    EXPECT_TRUE(amplifier.clearsAt(0.0f));
    EXPECT_FALSE(amplifier.clearsAt(0.5f));
    amplifier.process(out.data(), ones.data(), 4, 0.5f);
    EXPECT_FALSE(amplifier.clearsAt(0.0f));  // ramps down first
    amplifier.process(out.data(), ones.data(), 4, 0.0f);
    EXPECT_TRUE(amplifier.clearsAt(0.0f));
    amplifier.process(out.data(), ones.data(), 4, 0.0f);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

// The first block has no earlier gain to start from and runs at its own gain throughout. Going
// from 0.5 to 1 over four samples then adds 0.5 / 4 = 0.125 per sample, beginning at the old gain,
// so 1 itself is reached on the first sample of the following block.
TEST(Amplifier, RampsFromThePreviousBlocksGain) {
    DSP::Amplifier amplifier;
    const std::vector<float> ones(4, 1.0f);
    std::vector<float> out(4);
    EXPECT_TRUE(amplifier.isSilent());
    amplifier.process(out.data(), ones.data(), 4, 0.5f);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    amplifier.process(out.data(), ones.data(), 4, 1.0f);
    EXPECT_EQ(out, (std::vector<float>{0.5f, 0.625f, 0.75f, 0.875f}));
    amplifier.process(out.data(), ones.data(), 4, 1.0f);
    EXPECT_EQ(out, ones);
    EXPECT_FALSE(amplifier.isSilent());

    // A block of one sample leaves no room for a ramp and takes the new gain at once.
    amplifier.process(out.data(), ones.data(), 1, 0.25f);
    EXPECT_EQ(out[0], 0.25f);

    // After a reset the next block starts directly at 2, with no ramp from the 0.25 before it.
    amplifier.reset();
    amplifier.process(out.data(), ones.data(), 4, 2.0f);
    EXPECT_EQ(out, (std::vector<float>{2.0f, 2.0f, 2.0f, 2.0f}));
}

TEST(Amplifier, SteadyZeroClearsTheBlock) {
    DSP::Amplifier amplifier;
    // The NaN shows that the block is filled with zeros and not multiplied by zero, since NaN
    // times 0 is still NaN.
    std::vector<float> in{1.0f, QUIET_NAN, 1.0f, 1.0f}, out(4);
    amplifier.process(out.data(), in.data(), 4, 0.0f);
    EXPECT_EQ(out, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(amplifier.isSilent());
    amplifier.process(out.data(), in.data(), 4, 0.5f);
    EXPECT_FALSE(amplifier.isSilent());
}

// The opening block at gain 0 counts as history, so the second block must climb from 0 and may not
// jump to 1. That climb over 64 samples is the steepest of the six, hence the bound of 1/64 plus a
// rounding margin.
TEST(Amplifier, GainChangesEveryBlockWithoutSteps) {
    DSP::Amplifier amplifier;
    std::vector<float> in(64 * 6, 1.0f), out(in.size());
    const float gains[6] = {0.0f, 1.0f, 0.2f, 0.9f, 0.9f, 0.0f};
    for (int b = 0; b < 6; ++b) amplifier.process(out.data() + 64 * b, in.data() + 64 * b, 64, gains[b]);
    EXPECT_LE(Sound::largestStep(out), 1.0f / 64.0f + 1e-6f);
}

// Gains a two-input crossfade gives each input for one block.
std::pair<float, float> crossfadeGains(float mix, float power) {
    // Two new faders are used because one that had already run would ramp from its earlier gains.
    // Feeding 1 into one input and 0 into the other makes the single output sample equal to that
    // input's gain.
    DSP::Crossfader onlyA, onlyB;
    const float one = 1.0f, zero = 0.0f;
    float a, b;
    onlyA.process(&a, &one, &zero, 1, mix, power);
    onlyB.process(&b, &zero, &one, 1, mix, power);
    return {a, b};
}

// Power 1 keeps the sum of the squared gains at 1, and power 2 keeps the plain sum at 1, which
// gives 0.5 and 0.5 at the centre. The far end is compared with a tolerance, the near end exactly.
TEST(Crossfader, PowerOneKeepsPowerAndPowerTwoKeepsAmplitude) {
    EXPECT_EQ(crossfadeGains(0.0f, 1.0f), std::make_pair(1.0f, 0.0f));
    EXPECT_NEAR(crossfadeGains(1.0f, 1.0f).second, 1.0f, 1e-6f);
    EXPECT_NEAR(crossfadeGains(1.0f, 1.0f).first, 0.0f, 1e-6f);
    EXPECT_NEAR(crossfadeGains(0.5f, 2.0f).first, 0.5f, 1e-6f);
    EXPECT_NEAR(crossfadeGains(0.5f, 2.0f).second, 0.5f, 1e-6f);
    for (float mix : {0.1f, 0.3f, 0.7f, 0.95f}) {
        const auto [a1, b1] = crossfadeGains(mix, 1.0f);
        EXPECT_NEAR(a1 * a1 + b1 * b1, 1.0f, 1e-5f) << mix;
        const auto [a2, b2] = crossfadeGains(mix, 2.0f);
        EXPECT_NEAR(a2 + b2, 1.0f, 1e-5f) << mix;
    }
    // mix is clamped.
    EXPECT_EQ(crossfadeGains(-3.0f, 1.0f), crossfadeGains(0.0f, 1.0f));
}

TEST(Crossfader, RampsAcrossTheBlockAndWorksInPlace) {
    DSP::Crossfader fader;
    std::vector<float> a(5, 1.0f), b(5, 2.0f);
    // The argument after the mix scales input A and the next one input B. This first call only
    // sets the history to all A, and writes over its own A input.
    fader.process(a.data(), a.data(), b.data(), 5, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(a, (std::vector<float>{1, 1, 1, 1, 1}));
    // From all A to all B over one block, both ends included: A = 1, B = 2.
    fader.process(b.data(), a.data(), b.data(), 5, 1.0f, 1.0f, 1.0f, 1.0f);
    // Both gains move in straight lines over n - 1 = 4 steps: at sample i, A has 1 - i/4 and B has
    // i/4, so the output is 1 + i/4. Unlike the amplifier's ramp, this one reaches its target on
    // the last sample of the block.
    const std::vector<float> expected{1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(b[i], expected[i], 1e-6f) << i;
    // Per-input gains scale on top of the law.
    std::vector<float> ones(5, 1.0f), out(5);
    // Without the reset the block would begin at the gains left by the crossfade to B.
    fader.reset();
    fader.process(out.data(), ones.data(), ones.data(), 5, 0.0f, 0.25f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(out[4], 0.25f);
}

TEST(Panner, SendsPanOneToAAndZeroToBAtConstantPower) {
    struct Case {
        float pan, a, b;
    };
    // At the centre each side gets the square root of one half, so the squares add up to 1.
    const float half = std::sqrt(0.5f);
    for (auto [pan, a, b] : {Case{1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.5f, half, half}}) {
        DSP::Panner panner;
        std::vector<float> in(8, 2.0f), outA(8), outB(8);
        panner.process(outA.data(), outB.data(), in.data(), 8, pan, 1.0f);
        EXPECT_NEAR(outA[7], 2.0f * a, 1e-6f) << pan;
        EXPECT_NEAR(outB[7], 2.0f * b, 1e-6f) << pan;
        // First and last samples agree because a new panner holds its first pan over the whole
        // block instead of ramping to it.
        EXPECT_NEAR(outA[0], outA[7], 1e-6f) << pan;
    }
}

TEST(Panner, RampsFromThePreviousPanAndWorksInPlace) {
    DSP::Panner panner;
    std::vector<float> buffer(5, 1.0f), other(5);
    panner.process(buffer.data(), other.data(), buffer.data(), 5, 1.0f, 1.0f);
    // The input shares its buffer with output A, so the previous call has overwritten it and it
    // must be refilled.
    std::fill(buffer.begin(), buffer.end(), 1.0f);
    panner.process(buffer.data(), other.data(), buffer.data(), 5, 0.0f, 1.0f);
    EXPECT_NEAR(buffer[0], 1.0f, 1e-6f);
    EXPECT_NEAR(buffer[4], 0.0f, 1e-6f);
    EXPECT_NEAR(other[0], 0.0f, 1e-6f);
    // The gains themselves are ramped in straight lines: halfway from pan 1 to pan 0 each is 0.5,
    // not the 0.707 that a steady pan of 0.5 would give.
    EXPECT_NEAR(other[2], 0.5f, 1e-6f);
    EXPECT_NEAR(other[4], 1.0f, 1e-6f);
    // The last block ended with A at 0. After the reset, pan 1 must give A its full gain from the
    // first sample.
    panner.reset();
    std::fill(buffer.begin(), buffer.end(), 1.0f);
    panner.process(buffer.data(), other.data(), buffer.data(), 5, 1.0f, 1.0f);
    EXPECT_NEAR(buffer[0], 1.0f, 1e-6f);
}

TEST(Panner, SteadyPanScalesEverySampleByItsGainsExactly) {
    DSP::Panner panner;
    std::vector<float> in(300), outA(300), outB(300);
    DSP::WhiteNoise noise;
    noise.fill(in.data(), 300);
    // Output A's gain is the sine of the pan angle raised to the power, and B's is the same for 1
    // - pan. For pan 0.3 and power 1.5 these are about 0.306 and 0.841. The comparison below is
    // exact, so changing how the gains are computed or rounded can break it.
    const float a = std::pow(std::sin(0.3f * std::numbers::pi_v<float> / 2.0f), 1.5f);
    const float b = std::pow(std::sin(0.7f * std::numbers::pi_v<float> / 2.0f), 1.5f);
    // The first block starts without history and the second from equal gains; neither may show any
    // trace of a ramp.
    for (int block = 0; block < 2; ++block) {
        panner.process(outA.data(), outB.data(), in.data(), 300, 0.3f, 1.5f);
        for (unsigned i = 0; i < 300; ++i) {
            ASSERT_EQ(outA[i], in[i] * a) << block << " " << i;
            ASSERT_EQ(outB[i], in[i] * b) << block << " " << i;
        }
    }
}

// Each step keeps k of the old value and takes 1 - k of the input, so the distance to the target
// shrinks by k per call. From 0 towards 1, 20 calls leave k^20: nothing for k = 0, about 0.413 for
// k = 0.956786.
TEST(Smoother, ApproachesAStepGeometrically) {
    for (float k : {0.0f, 0.71539044f, 0.956786f}) {
        DSP::Smoother<float> smoother(k);
        float y = 0.0f;
        for (int i = 0; i < 20; ++i) y = smoother.process(1.0f);
        EXPECT_NEAR(y, 1.0f - std::pow(k, 20.0f), 1e-5f) << k;
    }
    // With k = 1 nothing of the input is taken in, so the output stays at its initial 0.
    DSP::Smoother<float> frozen(1.0f);
    EXPECT_EQ(frozen.process(5.0f), 0.0f);
}

class StereoCompressorTest : public ::testing::Test {
protected:
    // Runs a constant level (dB) on both channels for the given seconds; returns the last output.
    float run(float levelDb, double seconds) {
        const unsigned n = unsigned(seconds * RATE);
        // Decibels become amplitude: -40 dB gives 10^(-2) = 0.01. The compressor keeps its
        // envelope between calls, so successive runs act as one continuous signal.
        std::vector<float> left(n, std::pow(10.0f, levelDb / 20.0f)), right = left;
        compressor.process(left.data(), right.data(), left.data(), right.data(), n, RATE);
        EXPECT_TRUE(Sound::allFinite(left));
        // An empty vector has no last element, so a run of zero length returns 0 instead.
        return n > 0 ? left.back() : 0.0f;
    }

    static constexpr float RATE = 48000.0f;
    // GoogleTest builds a new fixture for each test, so every test begins with a compressor in its
    // default state.
    DSP::StereoCompressor compressor;
};

TEST_F(StereoCompressorTest, LoudSignalIsReducedWithTheAttackTime) {
    run(0.0f, 0.002);  // one attack time constant
    // At 0 dB, threshold -10 dB and ratio 2 ask for -5 dB. One time constant covers 1 - 1/e of the
    // way, about -3.16 dB.
    EXPECT_NEAR(compressor.envelope(), -5.0f * (1.0f - std::exp(-1.0f)), 0.05f);
    EXPECT_NEAR(run(0.0f, 0.05), std::pow(10.0f, -5.0f / 20.0f), 1e-3f);
    // The envelope has settled before this run, so the mean over it is the full -5 dB. A mean
    // taken over all three runs would still contain the attack and miss by about 0.1 dB.
    run(0.0f, 0.05);
    EXPECT_NEAR(compressor.meanGainChange(), -5.0f, 0.01f);
}

TEST_F(StereoCompressorTest, QuietSignalPassesAndReleasesBackToUnity) {
    run(0.0f, 0.05);
    run(-40.0f, 0.05);  // one release time constant
    // Under the threshold the target is 0 dB, so after one release time constant 1/e of the -5 dB
    // remains, about -1.84 dB.
    EXPECT_NEAR(compressor.envelope(), -5.0f * std::exp(-1.0f), 0.05f);
    const float quiet = run(-40.0f, 1.0);
    EXPECT_NEAR(compressor.envelope(), 0.0f, 1e-3f);
    EXPECT_NEAR(quiet, 0.01f, 1e-5f);
}

TEST_F(StereoCompressorTest, GainReductionFollowsThresholdAndRatio) {
    struct Case {
        float threshold, ratio, level, reduction;
    };
    // The reduction is threshold + (level - threshold) / ratio - level. For -20, 4 and -6 that is
    // -20 + 14/4 + 6 = -10.5 dB; a level under the threshold gives 0.
    for (auto [threshold, ratio, level, reduction] : {Case{-10.0f, 2.0f, 0.0f, -5.0f},
                                                      {-20.0f, 4.0f, -6.0f, -10.5f},
                                                      {-10.0f, 3.0f, -20.0f, 0.0f},
                                                      {-10.0f, 3.0f, -4.0f, -4.0f}}) {
        DSP::StereoCompressor fresh;
        // Assigning a new compressor drops the envelope left by the previous case.
        compressor = fresh;
        compressor.setThreshold(threshold);
        compressor.setRatio(ratio);
        run(level, 0.1);
        EXPECT_NEAR(compressor.envelope(), reduction, 0.01f) << threshold << " " << ratio << " " << level;
    }
    // Output gain is applied on top.
    compressor.setOutputGain(20.0f);
    // The last case left threshold -10 dB, so -20 dB passes without reduction and the added 20 dB
    // bring it to amplitude 1. The full second lets the earlier -4 dB release first.
    EXPECT_NEAR(run(-20.0f, 1.0), 1.0f, 1e-3f);
}

TEST_F(StereoCompressorTest, NonFiniteSamplesCountAsSilence) {
    DSP::StereoCompressor twin;
    const unsigned n = 4800;
    for (float bad : {QUIET_NAN, INF, -INF}) {
        std::vector<float> left(n, 1.0f), right(n, 1.0f), twinLeft(n, 1.0f), twinRight(n, 1.0f);
        // The bad samples sit at different positions in the two channels, so at each of them the
        // other channel still carries signal and must be processed as if its partner were 0.
        left[100] = bad;
        right[2000] = bad;
        twinLeft[100] = 0.0f;
        twinRight[2000] = 0.0f;
        compressor.process(left.data(), right.data(), left.data(), right.data(), n, RATE);
        twin.process(twinLeft.data(), twinRight.data(), twinLeft.data(), twinRight.data(), n, RATE);
        // NaN is not equal to itself, so a NaN left in the output would fail this comparison too.
        // Both compressors run through all three rounds, so their envelopes must also stay in step
        // from round to round.
        EXPECT_EQ(left, twinLeft);
        EXPECT_EQ(right, twinRight);
        EXPECT_TRUE(std::isfinite(compressor.envelope()));
    }
}

// The law sample by sample, as written: the compressor's shortcuts (no logarithm for powers
// clearly under the threshold, no power of ten while the gain stays) must give the same bits.
TEST_F(StereoCompressorTest, ShortcutsKeepEverySampleOfTheLaw) {
    const unsigned n = 48000;
    std::vector<float> left(n), right(n);
    DSP::WhiteNoise noise;
    noise.fill(left.data(), n);
    // A second fill from the same generator gives the right channel its own noise, so the average
    // of the two differs from either.
    noise.fill(right.data(), n);
    for (unsigned i = 0; i < n; ++i) {
        // Swells from silence through the threshold and back, with stretches of exact silence.
        const float swell = std::pow(std::sin(float(i) / 3000.0f), 4.0f) * (i % 9000 < 1500 ? 0.0f : 1.2f);
        left[i] *= swell;
        right[i] *= swell * 0.7f;
    }
    // At -60 dB the threshold equals the floor used for silence, so no sample lies under it and
    // the reference takes the compressing branch throughout.
    for (float threshold : {-10.0f, -30.0f, 0.0f, -60.0f}) {
        DSP::StereoCompressor fast;
        fast.setThreshold(threshold);
        fast.setRatio(3.0f);
        fast.setAttack(0.005f);
        fast.setRelease(0.05f);
        fast.setOutputGain(threshold * (1.0f - 3.0f));
        std::vector<float> outLeft(n), outRight(n);
        // 48000 is not a multiple of 256, so the last block has 128 samples. The reference runs in
        // one pass, so any state lost between blocks would show.
        for (unsigned start = 0; start < n; start += 256) {
            fast.process(outLeft.data() + start, outRight.data() + start, left.data() + start, right.data() + start,
                         std::min(256u, n - start), RATE);
        }
        const float ka = std::exp(-1.0f / (0.005f * RATE)), kr = std::exp(-1.0f / (0.05f * RATE));
        float envelope = 0.0f;
        for (unsigned i = 0; i < n; ++i) {
            const float m = (left[i] + right[i]) * 0.5f;
            const float power = m * m;
            // The level comes from the power of the channel average, floored at -60 dB, which is
            // 10 * log10(0.000001). The test on the power also keeps the logarithm away from 0.
            const float level = power > 0.000001f ? 10.0f * std::log10(power) : -60.0f;
            // The target is a gain change in dB: 0 below the threshold, negative above it. With
            // threshold -30 and level -6 it is -30 + 24/3 + 6 = -16.
            const float target = (level < threshold ? level : threshold + (level - threshold) / 3.0f) - level;
            // Moving down to more reduction uses the attack coefficient, moving up the release
            // one. When envelope and target are equal the release branch runs, which matters for
            // rounding.
            envelope = envelope > target ? ka * envelope + (1.0f - ka) * target : kr * envelope + (1.0f - kr) * target;
            // Output gain and envelope are added in dB and converted together. Two separate
            // conversions multiplied afterwards would round differently and fail the exact
            // comparison.
            const float g = std::pow(10.0f, (threshold * (1.0f - 3.0f) + envelope) / 20.0f);
            ASSERT_EQ(outLeft[i], left[i] * g) << threshold << " at " << i;
            ASSERT_EQ(outRight[i], right[i] * g) << threshold << " at " << i;
        }
    }
}

TEST_F(StereoCompressorTest, SilenceCountsAsMinusSixtyDecibels) {
    compressor.setThreshold(-70.0f);
    std::vector<float> silence(48000, 0.0f), other = silence;
    compressor.process(silence.data(), other.data(), silence.data(), other.data(), 48000, RATE);
    // Silence at -60 dB lies 10 dB above this threshold, and ratio 2 halves that excess, so the
    // envelope settles at -5 dB even though the output stays 0.
    EXPECT_NEAR(compressor.envelope(), -5.0f, 0.01f);
    EXPECT_TRUE(Sound::allFinite(silence));
}

TEST_F(StereoCompressorTest, EmptyBlockAndBadRatioAreHarmless) {
    // Builds up a reduction first, so that an unchanged envelope after the empty block means
    // something.
    run(0.0f, 0.01);
    const float envelope = compressor.envelope();
    EXPECT_EQ(compressor.process(nullptr, nullptr, nullptr, nullptr, 0, RATE), 0.0f);
    EXPECT_EQ(compressor.envelope(), envelope);
    // The ratio is a divisor, so 0 is replaced by 1. At ratio 1 the target is 0 dB at any level,
    // which is why the envelope releases to 0 below although the input is still at 0 dB.
    compressor.setRatio(0.0f);
    EXPECT_EQ(compressor.ratio(), 1.0f);
    run(0.0f, 1.0);
    EXPECT_NEAR(compressor.envelope(), 0.0f, 1e-3f);
}

}  // namespace
