/*
 * Feeds impulses, ramps and noise through mono and stereo delay lines and reads delay times, gains
 * and glides out of the resulting samples. A line built with size 10 holds 1024 samples, and
 * setDelayTime takes a fraction of that length. Lines keep their contents between process calls,
 * so tests either build a new one, continue on purpose or call reset. Most expected values follow
 * by hand from an impulse or a ramp; the damped stereo delay is also compared bit for bit with a
 * loop written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <vector>

#include "dsp/AllPassFilter_PositiveFdbk.hpp"
#include "dsp/FeedbackFxDelay.hpp"
#include "dsp/HiDampStereoDelay.hpp"
#include "dsp/StereoDelay.hpp"
#include "dsp/WhiteNoise.hpp"
#include "engine/ScopedFlushDenormals.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;

constexpr float RATE = 48000.0f;

std::vector<float> impulse(std::size_t length) {
    std::vector<float> x(length, 0.0f);
    x[0] = 1.0f;
    return x;
}

// Sample t holds t + 1, so an output value v at index t has been delayed by t + 1 - v samples.
// Starting at 1 keeps the first real sample apart from the zeros of an empty line.
std::vector<float> counting(std::size_t length) {
    std::vector<float> x(length);
    std::iota(x.begin(), x.end(), 1.0f);
    return x;
}

// Works in place on its own copy, so the caller's input stays as it was, while the line keeps its
// state for the next call. The last block is shorter when the length is no multiple of the block
// size.
std::vector<float> run(DSP::SingleDelay& line, std::vector<float> in, unsigned block = 64) {
    for (std::size_t at = 0; at < in.size(); at += block)
        line.process(in.data() + at, in.data() + at, unsigned(std::min<std::size_t>(block, in.size() - at)));
    return in;
}

// One millisecond at 48 kHz is 48 samples, stored as 48 / 1024 of the buffer. The output holds
// only the delayed signal: it is silent for 48 samples, then out[48] is 1, the first value of the
// ramp.
TEST(SingleDelay, DelaysToTheSample) {
    DSP::FeedbackFxDelay line(10, nullptr);
    line.setFeedback(0.0f);
    line.setDelayTimeBySecond(0.001f, RATE);
    EXPECT_FLOAT_EQ(line.delayTime(), 48.0f / 1024.0f);
    const auto out = run(line, counting(200));
    for (int t = 48; t < 200; ++t) ASSERT_EQ(out[t], float(t - 47)) << t;
    EXPECT_EQ(Sound::peak(std::span<const float>(out.data(), 48)), 0.0f);
}

// A delay of 48.5 samples falls between the ramp values t - 47 and t - 48, and their average is t
// - 47.5.
TEST(SingleDelay, HalfSampleDelayAveragesNeighbours) {
    DSP::FeedbackFxDelay line(10, nullptr);
    line.setFeedback(0.0f);
    line.setDelayTime(48.5f / 1024.0f);
    const auto out = run(line, counting(200));
    for (int t = 49; t < 200; ++t) ASSERT_FLOAT_EQ(out[t], float(t - 47) - 0.5f) << t;

    // With the fraction capped at 0 the read falls on the floor position: 49 samples.
    DSP::FeedbackFxDelay whole(10, nullptr);
    whole.setFeedback(0.0f);
    whole.setInterpolation(true, 0.0f);
    whole.setDelayTime(48.5f / 1024.0f);
    const auto floor = run(whole, counting(200));
    for (int t = 49; t < 200; ++t) ASSERT_EQ(floor[t], float(t - 48)) << t;
}

// Fractions are held to the range from one sample to the full 1024. Zero and below still delay by
// one sample, and the longest delay reads the oldest entry just before it is overwritten. The
// input is 2048 long so that the echo at 1024 is inside it.
TEST(SingleDelay, DelayTimeRunsFromOneSampleToTheWholeBuffer) {
    struct Case {
        float fraction;
        int samples;
    };
    for (bool interpolation : {true, false}) {
        for (auto [fraction, samples] : {Case{0.0f, 1}, {-1.0f, 1}, {2.0f, 1024}, {1.0f, 1024}}) {
            DSP::FeedbackFxDelay line(10, nullptr);
            line.setInterpolation(interpolation, 1.0f);
            line.setFeedback(0.0f);
            line.setDelayTime(fraction);
            const auto out = run(line, impulse(2048));
            EXPECT_EQ(out[samples], 1.0f) << fraction << " " << interpolation;
            EXPECT_EQ(Sound::peak(out), 1.0f) << fraction << " " << interpolation;
        }
    }
}

// The ramp continues over both blocks, so the delay can be read off at any sample. With
// interpolation the delay moves in a straight line, 48 + 64 × 128 / 256 = 80 at the middle of the
// second block; without it the line jumps to 112 at once.
TEST(SingleDelay, NewTimeGlidesOverTheNextBlockOnlyWithInterpolation) {
    for (bool interpolation : {true, false}) {
        DSP::FeedbackFxDelay line(10, nullptr);
        line.setInterpolation(interpolation, 1.0f);
        line.setFeedback(0.0f);
        line.setDelayTime(48.0f / 1024.0f);
        std::vector<float> in = counting(512);
        // The first block after construction does not glide.
        line.process(in.data(), in.data(), 256);
        EXPECT_EQ(in[255], 256.0f - 48.0f);
        line.setDelayTime(112.0f / 1024.0f);
        line.process(in.data() + 256, in.data() + 256, 256);
        // Halfway through the gliding block the delay is halfway between 48 and 112 samples.
        const float delayAtMiddle = float(256 + 128 + 1) - in[256 + 128];
        EXPECT_NEAR(delayAtMiddle, interpolation ? 80.0f : 112.0f, 0.01f) << interpolation;
    }
}

// Feedback acts on what is written back and not on the output, so the first echo has gain 1 and
// echo k has the gain to the power k - 1: for 0.5 that is 1, 0.5, 0.25. A negative gain flips the
// sign from one echo to the next. Values above 1 are held at 1, since the loop would grow without
// end.
TEST(SingleDelay, FeedbackDecaysByItsGainPerRepeat) {
    for (float feedback : {0.5f, -0.5f, 0.9f}) {
        DSP::FeedbackFxDelay line(10, nullptr);
        line.setFeedback(feedback);
        line.setDelayTime(100.0f / 1024.0f);
        const auto out = run(line, impulse(1000));
        for (int k = 1; k < 10; ++k) EXPECT_FLOAT_EQ(out[100 * k], std::pow(feedback, float(k - 1))) << feedback << k;
    }
    DSP::FeedbackFxDelay line(10, nullptr);
    line.setFeedback(3.0f);
    EXPECT_EQ(line.feedback(), 1.0f);
}

// The filter passes a constant signal at gain 1, so it spreads an echo over time and lowers its
// peak while the sum of its samples stays. The first echo is already filtered, so the output is
// taken after the effect. The effect is handed over by address and has to outlive the line.
TEST(FeedbackFxDelay, LowPassInTheLoopSmearsEachRepeatButKeepsItsSum) {
    DSP::LpfFeedbackFx fx;
    fx.lowPass().setFrequency(0.6f);
    DSP::FeedbackFxDelay line(10, &fx);
    line.setFeedback(0.5f);
    line.setDelayTime(200.0f / 1024.0f);
    const auto out = run(line, impulse(1000));
    // Starts above any possible echo so that the first comparison passes.
    float previousPeak = 2.0f;
    for (int k = 1; k < 4; ++k) {
        const std::span<const float> echo(out.data() + 200 * k, 200);
        const float sum = std::accumulate(echo.begin(), echo.end(), 0.0f);
        EXPECT_NEAR(sum, std::pow(0.5f, float(k - 1)), 1e-3f) << k;
        EXPECT_LT(Sound::peak(echo), std::pow(0.5f, float(k - 1)) * 0.7f) << k;
        EXPECT_LT(Sound::peak(echo), previousPeak) << k;
        previousPeak = Sound::peak(echo);
    }
    // Resetting the line must clear the effect's filter as well, or its remaining state would leak
    // into the silence that follows.
    line.reset();
    EXPECT_EQ(fx.lowPass().state(), 0.0f);
    EXPECT_EQ(Sound::peak(run(line, std::vector<float>(1000, 0.0f))), 0.0f);
}

// With gain g the response is -g at once, 1 - g² after one delay, then g times less per delay:
// -0.5, 0.75, 0.375. Together these pass all frequencies at gain 1. At 4096 samples the tail has
// long died out, so cutting it there does not disturb the measured magnitude.
TEST(AllPassFilter, ImpulseResponseAndFlatMagnitude) {
    DSP::AllPassFilter_PositiveFdbk allPass(10);
    allPass.setFeedback(0.5f);
    allPass.setDelayTime(37.0f / 1024.0f);
    const auto out = run(allPass, impulse(4096));
    EXPECT_FLOAT_EQ(out[0], -0.5f);
    EXPECT_FLOAT_EQ(out[37], 0.75f);
    EXPECT_FLOAT_EQ(out[74], 0.375f);
    for (double hz : {50.0, 440.0, 1234.5, 5000.0, 15000.0})
        EXPECT_NEAR(Sound::responseAt(out, hz, RATE), 1.0, 1e-4) << hz;
}

// Sets a stereo delay's side to a whole number of samples.
void setSamples(DSP::StereoDelay& delay, unsigned side, float samples) {
    delay.setDelayTimeBySecond(side, samples / RATE, RATE);
}

// With a cross ratio of 1 all feedback goes to the other side. The left impulse leaves the left
// line at 100, the right one at 100 + 150 = 250 with 0.5, then the left again at 350 with 0.25.
// The left side sums its echoes at 100, 350, 600 and 850; the next at 1100 lies past the end.
TEST(StereoDelay, PingPongAlternatesSidesAtHalfGain) {
    for (bool interpolation : {false, true}) {
        DSP::StereoDelay delay(12);
        delay.setInterpolation(interpolation);
        setSamples(delay, 0, 100.0f);
        setSamples(delay, 1, 150.0f);
        for (unsigned side : {0u, 1u}) {
            delay.setFeedback(side, 0.5f);
            delay.setXfeedbackRatio(side, 1.0f);
        }
        std::vector<float> left = impulse(1024), right(1024, 0.0f);
        delay.process(left.data(), right.data(), left.data(), right.data(), 1024);
        // Times set in seconds land within a hair of whole samples.
        EXPECT_NEAR(left[100], 1.0f, 1e-4f);
        EXPECT_NEAR(right[250], 0.5f, 1e-4f);
        EXPECT_NEAR(left[350], 0.25f, 1e-4f);
        EXPECT_NEAR(right[500], 0.125f, 1e-4f);
        EXPECT_NEAR(Sound::peak(std::span<const float>(right.data(), 249)), 0.0f, 1e-4f);
        EXPECT_NEAR(std::accumulate(left.begin(), left.end(), 0.0f), 1.0f + 0.25f + 0.0625f + 0.015625f, 1e-4f);
    }
}

// The ratio r splits the feedback into sin² of (1 - r)π/2 for the own side and sin² of rπ/2 for
// the other, which always add up to the full amount: at 0.5 each side gets half of 0.8. Sample 20
// is the first point that shows it, one trip of 10 through a line and a second one after the
// split.
TEST(StereoDelay, CrossRatioSplitsFeedbackByPower) {
    struct Case {
        float ratio, own, cross;
    };
    for (auto [ratio, own, cross] : {Case{0.0f, 0.8f, 0.0f}, {0.5f, 0.4f, 0.4f}, {1.0f, 0.0f, 0.8f}}) {
        DSP::StereoDelay delay(10);
        setSamples(delay, 0, 10.0f);
        setSamples(delay, 1, 10.0f);
        delay.setFeedback(0, 0.8f);
        delay.setXfeedbackRatio(0, ratio);
        std::vector<float> left = impulse(64), right(64, 0.0f);
        delay.process(left.data(), right.data(), left.data(), right.data(), 64);
        EXPECT_NEAR(left[20], own, 1e-6f) << ratio;
        EXPECT_NEAR(right[20], cross, 1e-6f) << ratio;
    }
}

// Lines that hold nothing but +0 pass +0 silence without running: once sound stops it takes a
// whole line of silent output to get there, and afterwards the delay answers sound exactly as a
// fresh one. Denormals flushed, as on the render thread, so the echoes die out.
TEST(HiDampStereoDelay, QuietLinesPassSilenceAndAnswerSoundAsAFreshDelay) {
    const Drevik::ScopedFlushDenormals flushDenormals;
    DSP::HiDampStereoDelay used(10), fresh(10);
    for (DSP::HiDampStereoDelay* d : {&used, &fresh}) {
        d->setInterpolation(true);
        setSamples(*d, 0, 100.5f);
        setSamples(*d, 1, 37.25f);
        for (unsigned side : {0u, 1u}) {
            d->setFeedback(side, 0.6f);
            d->setXfeedbackRatio(side, 0.3f);
            d->setHiDamp(side, 0.4f);
        }
    }
    EXPECT_TRUE(used.isQuiet());
    std::vector<float> left = impulse(256), right = impulse(256);
    used.process(left.data(), right.data(), left.data(), right.data(), 256);
    EXPECT_FALSE(used.isQuiet());
    // Counts output samples that have been silent without a break. The delay may call itself quiet
    // exactly when this reaches the buffer's 1024 samples, four blocks here; earlier, an echo
    // could still be waiting in the line. The limit of 1000 blocks ends the loop if that never
    // happens.
    unsigned silentOutput = 0;
    int blocks = 0;
    for (; blocks < 1000 && !used.isQuiet(); ++blocks) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        used.process(left.data(), right.data(), left.data(), right.data(), 256);
        const bool silent = Sound::peak(left) == 0.0f && Sound::peak(right) == 0.0f;
        silentOutput = silent ? silentOutput + 256 : 0;
        ASSERT_EQ(used.isQuiet(), silentOutput >= used.bufferSize()) << blocks;
    }
    ASSERT_TRUE(used.isQuiet());
    EXPECT_GT(blocks, 20);
    // Skipped silence comes out as +0, also while the times change: one side now reads from the
    // far end of the line, the other glides to a new time within the block.
    for (DSP::HiDampStereoDelay* d : {&used, &fresh}) {
        setSamples(*d, 0, 1000.0f);
        setSamples(*d, 1, 60.0f);
    }
    // Only the used delay runs these 334 samples, so its write position differs from the fresh
    // one's and it finishes its glide, while the fresh one starts straight at its new times. The
    // buffers beyond n stay zero, so the whole vectors can be checked.
    for (unsigned n : {256u, 77u, 1u}) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        used.process(left.data(), right.data(), left.data(), right.data(), n);
        // The bits are compared because -0 equals +0 as a float and would pass unnoticed.
        for (float x : left) ASSERT_EQ(std::bit_cast<std::uint32_t>(x), 0u);
        for (float x : right) ASSERT_EQ(std::bit_cast<std::uint32_t>(x), 0u);
    }
    for (int block = 0; block < 8; ++block) {
        std::vector<float> l1 = impulse(256), r1 = impulse(256), l2 = impulse(256), r2 = impulse(256);
        used.process(l1.data(), r1.data(), l1.data(), r1.data(), 256);
        fresh.process(l2.data(), r2.data(), l2.data(), r2.data(), 256);
        ASSERT_EQ(l1, l2) << block;
        ASSERT_EQ(r1, r2) << block;
    }
}

TEST(HiDampStereoDelay, DampingDarkensRepeatsAndZeroDampingIsPlain) {
    DSP::StereoDelay plain(12);
    DSP::HiDampStereoDelay undamped(12), damped(12), ignored(12), twin(12);
    // The casts give the list a single element type, which a loop over a braced list needs.
    for (DSP::StereoDelay* d :
         {&plain, static_cast<DSP::StereoDelay*>(&undamped), static_cast<DSP::StereoDelay*>(&damped),
          static_cast<DSP::StereoDelay*>(&ignored), static_cast<DSP::StereoDelay*>(&twin)}) {
        setSamples(*d, 0, 200.0f);
        setSamples(*d, 1, 300.0f);
        d->setFeedback(0, 0.7f);
        d->setFeedback(1, 0.7f);
    }
    undamped.setHiDamp(0, 0.0f);
    undamped.setHiDamp(1, -4.0f);  // clamped to 0
    damped.setHiDamp(0, 0.5f);
    damped.setHiDamp(1, 0.5f);
    // Sides are 0 and 1. Setting side 2 must change nothing, which the comparison with the
    // untouched twin shows.
    ignored.setHiDamp(2, 0.9f);

    // The burst is 64 samples, shorter than both delays, so the first left echo stands alone at
    // 200 to 263.
    std::vector<float> noise(2048);
    DSP::WhiteNoise generator;
    generator.fill(noise.data(), 64);
    auto render = [&](DSP::StereoDelay& d) {
        std::vector<float> left = noise, right = noise;
        d.process(left.data(), right.data(), left.data(), right.data(), 2048);
        return std::make_pair(left, right);
    };
    EXPECT_EQ(render(undamped), render(plain));
    EXPECT_EQ(render(ignored), render(twin));
    const auto [left, right] = render(damped);
    const auto [plainLeft, plainRight] = render(plain);
    // A damped repeat has lost its highs: its sample-to-sample steps shrink more than its level.
    const std::span<const float> echo(left.data() + 200, 64), plainEcho(plainLeft.data() + 200, 64);
    EXPECT_LT(Sound::largestStep(echo), 0.5f * Sound::largestStep(plainEcho));
    EXPECT_TRUE(Sound::allFinite(left));
    EXPECT_TRUE(Sound::allFinite(right));

    // The render function refers to the noise buffer itself, so zeroing that buffer makes it send
    // silence. Anything heard then would be left over from before the reset.
    damped.reset();
    std::fill(noise.begin(), noise.end(), 0.0f);
    EXPECT_EQ(Sound::peak(render(damped).first), 0.0f);
}

TEST(HiDampStereoDelay, GlidingDampedPingPongIsTheTextbookLoopExactly) {
    // The loop one sample at a time: positions in double, read between two entries, damped,
    // fed back to both sides; the delay times glide across each block.
    constexpr std::size_t SIZE = 1 << 10;
    const float feedback = 0.7f, ratio = 0.3f, damping = 0.4f;
    DSP::HiDampStereoDelay delay(10);
    delay.setInterpolation(true);
    for (unsigned side : {0u, 1u}) {
        delay.setFeedback(side, feedback);
        delay.setXfeedbackRatio(side, ratio);
        delay.setHiDamp(side, damping);
    }
    std::vector<float> lineL(SIZE, 0.0f), lineR(SIZE, 0.0f);
    // For a ratio of 0.3, a² is about 0.794 and b² about 0.206, so own is 0.556 and cross 0.144,
    // adding up to the feedback of 0.7. The damper's k is 1 - 0.6² = 0.64: each output keeps 0.64
    // of the previous one and takes 0.36 of the new sample.
    const float a = std::sin((1.0f - ratio) * std::numbers::pi_v<float> / 2.0f);
    const float b = std::sin(ratio * std::numbers::pi_v<float> / 2.0f);
    const float own = feedback * a * a, cross = feedback * b * b;
    const float k = 1.0f - (1.0f - damping) * (1.0f - damping);
    float damperL = 0.0f, damperR = 0.0f;
    std::uint64_t w = 0;
    // Negative means that no block has run yet, so the first block starts at its target without a
    // glide. No real time is negative, as the shortest is 1 / 1024.
    double previousL = -1.0, previousR = -1.0;
    auto read = [&](const std::vector<float>& line, double g) {
        // Adding SIZE keeps the position from going negative when the delay reaches behind the
        // start of the line. As the delay is at least one sample, the entry about to be written
        // never gets any weight.
        const double position = double(SIZE + w) - g * double(SIZE);
        const std::uint64_t i = std::uint64_t(position);
        const double f = position - double(i);
        return float((1.0 - f) * line[i % SIZE] + f * line[(i + 1) % SIZE]);
    };

    DSP::WhiteNoise noise;
    for (unsigned block = 0; block < 40; ++block) {
        // Block lengths run from 37 to 232, so glides have different slopes and the line wraps at
        // changing places. At a rate of 1000 the left time climbs from 30 to about 201 samples and
        // drops back after seven blocks, while the right one shrinks steadily from 500 to 110.
        const unsigned n = 37 + block * 13 % 200;
        const float timeL = 0.03f + 0.2f * float(block % 7) / 7.0f, timeR = 0.5f - 0.01f * float(block);
        delay.setDelayTimeBySecond(0, timeL, 1000.0f);
        delay.setDelayTimeBySecond(1, timeR, 1000.0f);
        std::vector<float> inL(n), inR(n), outL(n), outR(n);
        noise.fill(inL.data(), n);
        noise.fill(inR.data(), n);
        delay.process(outL.data(), outR.data(), inL.data(), inR.data(), n);

        // The clamp and the division are done in float and widened only afterwards. Working in
        // double from the start would give other last bits and fail the exact comparison.
        const double targetL = double(std::clamp(timeL * 1000.0f, 1.0f, float(SIZE)) / float(SIZE));
        const double targetR = double(std::clamp(timeR * 1000.0f, 1.0f, float(SIZE)) / float(SIZE));
        double gL = previousL < 0.0 ? targetL : previousL, gR = previousR < 0.0 ? targetR : previousR;
        const double stepL = (targetL - gL) / double(n), stepR = (targetR - gR) / double(n);
        for (unsigned t = 0; t < n; ++t, ++w, gL += stepL, gR += stepR) {
            // Both sides are read and damped before either line is written, because each write
            // needs the damped values of both sides.
            float dL = read(lineL, gL), dR = read(lineR, gR);
            dL = damperL = (1.0f - k) * dL + k * damperL;
            dR = damperR = (1.0f - k) * dR + k * damperR;
            lineL[w % SIZE] = inL[t] + own * dL + cross * dR;
            lineR[w % SIZE] = inR[t] + own * dR + cross * dL;
            ASSERT_EQ(outL[t], dL) << block << " " << t;
            ASSERT_EQ(outR[t], dR) << block << " " << t;
        }
        // The next glide starts from the exact target and not from gL, which has gathered rounding
        // errors over the block.
        previousL = targetL;
        previousR = targetR;
        w %= SIZE;  // the write index wraps at block ends
    }
}

// All lines are set to 100 samples, as different fractions for the two lengths. After the ramp the
// long line's newest 100 values are 2901 to 3000, so running silence brings out 2901 first.
TEST(SingleDelay, CopyBufferTakesOverTheNewestSamples) {
    auto prepared = [](DSP::FeedbackFxDelay& line, unsigned delay) {
        line.setFeedback(0.0f);
        line.setInterpolation(false, 1.0f);
        line.setDelayTime(float(delay) / float(line.bufferSize()));
    };
    DSP::FeedbackFxDelay longLine(11, nullptr), shortLine(10, nullptr), copy(11, nullptr);
    prepared(longLine, 100);
    run(longLine, counting(3000));
    for (auto* target : {&shortLine, &copy}) {
        prepared(*target, 100);
        // The targets hold old samples and stand at another write position before the copy, so any
        // leftover would show up as -5.
        run(*target, std::vector<float>(777, -5.0f));
        target->copyBuffer(&longLine);
    }
    std::vector<float> silence(100, 0.0f);
    const auto expected = run(longLine, silence);
    EXPECT_EQ(run(shortLine, silence), expected);
    EXPECT_EQ(run(copy, silence), expected);
    EXPECT_EQ(expected[0], 2901.0f);

    // A longer line copied from a shorter one has nothing older than the shorter line held.
    DSP::FeedbackFxDelay grown(11, nullptr);
    // At 1500 samples the first 400 reads reach back 1500 to 1101 samples before the copy, all
    // further than the 1024 the short line could hold.
    prepared(grown, 1500);
    grown.copyBuffer(&shortLine);
    EXPECT_EQ(Sound::peak(run(grown, std::vector<float>(400, 0.0f))), 0.0f);
}

}  // namespace
