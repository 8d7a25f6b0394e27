#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "dsp/osc/GrainNoise.hpp"
#include "dsp/osc/PulseNoise.hpp"
#include "dsp/osc/SampleAndHoldNoise.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC;
using Drevik::Test::render;

// What went into the 20 Hz DC blocker that ends the grain and pulse noises:
// x[i] = y[i] - R y[i-1] + x[i-1].
std::vector<float> beforeDcBlocker(const std::vector<float>& out, float sampleRate) {
    const double r = 1.0 - 2.0 * M_PI * 20.0 / sampleRate;
    std::vector<float> in(out.size());
    double x = 0.0, y = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        x = out[i] - r * y + x;
        y = out[i];
        in[i] = float(x);
    }
    return in;
}

// Lengths of the runs of equal neighbouring values.
std::vector<unsigned> runLengths(const std::vector<float>& signal) {
    std::vector<unsigned> runs{1};
    for (std::size_t i = 1; i < signal.size(); ++i) {
        if (signal[i] == signal[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

TEST(SampleAndHoldNoise, HoldLengthFollowsShapeAndRate) {
    struct Case {
        float rate;
        bool set;
        float shape;
        unsigned hold;
    };
    for (Case c :
         {Case{48000, false, 0, 2}, Case{48000, true, 0.5f, 63}, Case{48000, true, 1, 2001}, Case{44100, true, 0, 3},
          Case{44100, true, 1, 2001}, Case{48000, true, 7, 2001}, Case{48000, true, -3, 2}}) {
        SampleAndHoldNoise noise;
        if (c.set) noise.setShapeParameter(0, c.shape);
        // Long enough for 20 whole holds after the counter's first multiple.
        const auto out = render(noise, 22 * c.hold, c.rate);
        const auto runs = runLengths(out);
        ASSERT_GE(runs.size(), 20u);
        for (std::size_t k = 1; k + 1 < runs.size(); ++k)
            EXPECT_EQ(runs[k], c.hold) << c.rate << " Hz, shape " << c.shape;
    }
}

TEST(SampleAndHoldNoise, HeldValuesAreUniformWhiteNoise) {
    SampleAndHoldNoise noise;  // hold 2 at 48 kHz
    const auto out = render(noise, 200000, 48000.0f);
    std::vector<float> values;
    for (std::size_t i = 0; i < out.size(); i += 2) values.push_back(out[i]);
    EXPECT_NEAR(Drevik::Test::mean(values), 0.0f, 0.01f);
    EXPECT_NEAR(Drevik::Test::rms(values), 1.0f / std::sqrt(3.0f), 0.01f);
    EXPECT_LE(Drevik::Test::peak(values), 1.0f);
    // Neighbouring held values are independent.
    double correlation = 0.0;
    for (std::size_t i = 1; i < values.size(); ++i) correlation += double(values[i]) * values[i - 1];
    EXPECT_NEAR(correlation / double(values.size()) * 3.0, 0.0, 0.02);
}

// Gap statistics of the grain noise before its DC blocker.
struct Grains {
    double gapsPerClick = 0.0;
    unsigned longestGap = 0;
    bool clicksAreOne = true;
    float gapPeak = 0.0f;
    double gapRms = 0.0;
};

Grains measureGrains(float density, float noiseLevel, unsigned frames, float rate = 44100.0f) {
    GrainNoise noise;
    noise.setShapeParameter(0, density);
    if (noiseLevel != 0.0f) noise.setShapeParameter(1, noiseLevel);
    const auto in = beforeDcBlocker(render(noise, frames, rate), rate);
    Grains grains;
    unsigned clicks = 0, gaps = 0, run = 0, gapSamples = 0;
    double gapPower = 0.0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const bool click = std::fabs(in[i] - 1.0f) < 1e-3f;
        if (click) {
            ++clicks;
            run = 0;
            continue;
        }
        if (run++ == 0) ++gaps;
        grains.longestGap = std::max(grains.longestGap, run);
        grains.gapPeak = std::max(grains.gapPeak, std::fabs(in[i]));
        gapPower += double(in[i]) * in[i];
        ++gapSamples;
    }
    grains.gapsPerClick = double(gaps) / double(clicks);
    grains.gapRms = gapSamples ? std::sqrt(gapPower / gapSamples) : 0.0;
    return grains;
}

TEST(GrainNoise, GapsOfUpToEightSamplesGrowMoreFrequentWithDensity) {
    // A gap opens when the new countdown is positive: with probability 8 / (|F| H), F the
    // spacing factor and H half the rate: 1 in 2751 at density 0, 1 in 8.04 at density 1.
    const Grains sparse = measureGrains(0.0f, 0.0f, 441000);
    EXPECT_NEAR(sparse.gapsPerClick * 2751.0, 1.0, 0.3);
    EXPECT_LE(sparse.longestGap, 8u);
    const Grains dense = measureGrains(1.0f, 0.0f, 44100);
    EXPECT_NEAR(dense.gapsPerClick * 8.04, 1.0, 0.1);
    EXPECT_LE(dense.longestGap, 8u);
    EXPECT_LT(dense.gapPeak, 1e-3f);  // silent gaps
}

TEST(GrainNoise, GapsCarryNoiseAtTheSquaredLevel) {
    const Grains grains = measureGrains(1.0f, 0.5f, 44100);
    EXPECT_LE(grains.gapPeak, 0.25f + 1e-3f);
    EXPECT_NEAR(grains.gapRms, 0.25 / std::sqrt(3.0), 0.01);  // 0.25 u, u uniform in [-1, 1)
    EXPECT_LE(grains.longestGap, 8u);
}

TEST(GrainNoise, OutputIsDcFreeAndFinite) {
    GrainNoise noise;
    noise.setShapeParameter(0, 0.5f);
    const auto out = render(noise, 44100, 44100.0f);
    EXPECT_TRUE(Drevik::Test::allFinite(out));
    EXPECT_NEAR(Drevik::Test::mean(std::span(out).subspan(22050)), 0.0f, 0.01f);
    for (float absurd : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f}) {
        GrainNoise odd;
        odd.setShapeParameter(0, absurd);
        odd.setShapeParameter(1, absurd);
        EXPECT_TRUE(Drevik::Test::allFinite(render(odd, 4096, 44100.0f))) << absurd;
    }
}

// Block starts (in blocks) of the impulses of a pulse noise without bursts.
std::vector<unsigned> firingBlocks(PulseNoise& noise, unsigned blocks, unsigned block, float rate) {
    const auto in = beforeDcBlocker(render(noise, blocks * block, rate, block), rate);
    std::vector<unsigned> fired;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (std::fabs(in[i]) < 1e-3f) continue;
        EXPECT_EQ(i % block, 0u) << "impulse inside a block at " << i;
        EXPECT_NEAR(in[i], 1.0f, 1e-3f) << i;
        fired.push_back(unsigned(i / block));
    }
    return fired;
}

TEST(PulseNoise, FiresOnceTheIntervalHasAccumulated) {
    struct Case {
        float shape;
        double interval;
    };
    for (Case c : {Case{1.0f, 0.5}, Case{0.0f, 0.01}, Case{0.5f, 0.01 + 0.49 / 16.0}}) {
        PulseNoise noise(0.01f, 0.5f);
        noise.setShapeParameter(0, c.shape);
        const float rate = 48000.0f;
        const unsigned block = 256;
        const double blockSeconds = block / rate;
        const auto fired = firingBlocks(noise, unsigned(3.0 / blockSeconds), block, rate);
        ASSERT_GE(fired.size(), 3u) << c.shape;
        EXPECT_EQ(fired.front(), 0u);  // a fresh noise fires at once
        // The firing block's own time is not counted, so a period is the interval plus at
        // most two blocks.
        for (std::size_t k = 1; k < fired.size(); ++k) {
            const double period = (fired[k] - fired[k - 1]) * blockSeconds;
            EXPECT_GE(period, c.interval - 1e-6) << c.shape;
            EXPECT_LE(period, c.interval + 2 * blockSeconds) << c.shape;
        }
    }
}

TEST(PulseNoise, NeverFiresMoreThanOncePerBlock) {
    PulseNoise noise(0.01f, 0.5f);  // 10 ms interval, 21 ms blocks
    const auto fired = firingBlocks(noise, 20, 1024, 48000.0f);
    EXPECT_GE(fired.size(), 10u);
    EXPECT_TRUE(std::adjacent_find(fired.begin(), fired.end()) == fired.end());
}

TEST(PulseNoise, RestartFiresTheNextBlock) {
    PulseNoise noise(0.01f, 0.5f);
    noise.setShapeParameter(0, 1.0f);
    render(noise, 4096, 48000.0f);  // fired at 0, then waits half a second
    noise.restart(0.0f);
    const auto fired = firingBlocks(noise, 4, 256, 48000.0f);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 0u);
}

TEST(PulseNoise, BurstFadesOverItsDecay) {
    // The sand noise: level 0.5 (0.25 after squaring with its sign), 30 ms decay.
    PulseNoise noise(0.01f, 0.5f);
    noise.setShapeParameter(0, 1.0f);
    noise.setShapeParameter(1, 0.5f);
    noise.setShapeParameter(2, 0.03f);
    const float rate = 48000.0f;
    const auto in = beforeDcBlocker(render(noise, 9600, rate, 64), rate);
    EXPECT_NEAR(in[0], 1.0f, 1e-3f);
    auto rmsBetween = [&](double from, double to) {
        return Drevik::Test::rms(std::span(in).subspan(std::size_t(from * rate), std::size_t((to - from) * rate)));
    };
    // Noise of rms 0.25 / sqrt 3 under a line from 1 to 0 over 30 ms.
    EXPECT_NEAR(rmsBetween(0.001, 0.005), 0.25 / std::sqrt(3.0) * 0.9, 0.02);
    EXPECT_NEAR(rmsBetween(0.020, 0.025), 0.25 / std::sqrt(3.0) * 0.25, 0.01);
    EXPECT_LT(rmsBetween(0.031, 0.2), 1e-3);
    EXPECT_LE(Drevik::Test::peak(std::span(in).subspan(1)), 0.25f + 1e-3f);
}

TEST(PulseNoise, WithoutBurstOnlyTheImpulseSounds) {
    PulseNoise noise(0.01f, 0.5f);
    // Every sample that is not 0 is a unit impulse at a block start.
    EXPECT_GE(firingBlocks(noise, 40, 256, 48000.0f).size(), 10u);
}

TEST(PulseNoise, RefusesIntervalsThatAreNotPositive) {
    for (auto [low, high] :
         {std::pair{0.0f, 0.5f}, std::pair{0.01f, -1.0f}, std::pair{std::nanf(""), 0.5f}, std::pair{0.01f, INFINITY}})
        EXPECT_THROW(PulseNoise(low, high), std::invalid_argument) << low << " " << high;
}

TEST(PulseNoise, OutOfRangeShapeOrRateNeverHangs) {
    for (float shape : {-3.0f, 5.0f, std::nanf("")}) {
        for (float rate : {48000.0f, 0.0f, 1e-30f}) {
            PulseNoise noise(0.01f, 0.5f);
            noise.setShapeParameter(0, shape);
            noise.setShapeParameter(1, 0.5f);
            const auto out = render(noise, 2048, rate);
            // A rate of 1e-30 Hz only has to return; the DC blocker cannot hold still at it.
            if (rate != 1e-30f) {
                EXPECT_TRUE(Drevik::Test::allFinite(out)) << shape << " at " << rate;
            }
        }
    }
}

}  // namespace
