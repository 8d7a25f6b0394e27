#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "synth/cendrova/module/Noise.hpp"
#include "synth/cendrova/module/NoiseTypes.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"
#include "tests/synth/VoiceRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

std::unique_ptr<Noise::Imple> build(int type) {
    std::unique_ptr<Noise::Imple> imple = Noise::createImple(type);
    EXPECT_NE(imple, nullptr) << type;
    return imple;
}

std::vector<float> render(Noise::Imple& type, float p1, double seconds, float frequency = 220.0f) {
    const unsigned blocks = unsigned(seconds * SR / BLOCK);
    std::vector<float> out(std::size_t(blocks) * BLOCK);
    for (unsigned block = 0; block < blocks; ++block)
        type.process(out.data() + std::size_t(block) * BLOCK, BLOCK, SR, frequency, p1);
    return out;
}

float brightness(const std::vector<float>& signal) {
    return Drevik::Test::differenceRms(signal) / Drevik::Test::rms(signal);
}

// Positions of the samples above half scale: the pulses' and grains' clicks.
std::vector<std::size_t> clicks(const std::vector<float>& signal, float threshold = 0.5f) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < signal.size(); ++i)
        if (signal[i] > threshold) at.push_back(i);
    return at;
}

// Every noise type through a voice (the noise alone into the open filter): finite, audible,
// and answering its own value. None is pitched: the voice's frequency never reaches them.
struct NoiseTypeInAVoice : ::testing::TestWithParam<unsigned>, Drevik::Test::VoiceRig {};

TEST_P(NoiseTypeInAVoice, SoundsFinite) {
    const unsigned type = GetParam();
    ModuleRig::set(p.osc1.LEVEL, 0.0f);
    ModuleRig::set(p.noise.NOISE_LEVEL, 1.0f);
    ModuleRig::set(p.noise.NOISE_TYPE, type);
    noteOn();
    EXPECT_EQ(voice.noise().imple().type(), int(type));
    const std::vector<float> out = render(96);
    ASSERT_TRUE(Drevik::Test::allFinite(out));
    EXPECT_GT(Drevik::Test::rms(out), 1e-3f);
    EXPECT_LT(Drevik::Test::peak(out), 1.0f);
}

std::string noiseName(const ::testing::TestParamInfo<unsigned>& info) {
    static const char* const names[] = {"lpf", "bpf", "hpf", "grain", "digital", "click", "sand"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(AllSeven, NoiseTypeInAVoice, ::testing::Range(0u, 7u), noiseName);

TEST(NoiseTypeTable, EachValueBuildsTheTypeThatAnswersIt) {
    for (int type = 0; type < 7; ++type) {
        const auto imple = build(type);
        ASSERT_NE(imple, nullptr);
        EXPECT_EQ(imple->type(), type);
    }
    EXPECT_EQ(Noise::createImple(7), nullptr);
}

// No type reads the voice's frequency: the same settings sound alike on every key. Four
// seconds each, so that even the sparse grains' level and brightness hardly depend on the
// stretch of the shared noise a render gets.
TEST(NoiseTypeTable, TheKeyDoesNotChangeTheSound) {
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        auto low = build(type), high = build(type);
        const std::vector<float> a = render(*low, 0.6f, 4.0, 30.0f), b = render(*high, 0.6f, 4.0, 3000.0f);
        EXPECT_NEAR(Drevik::Test::rms(b) / Drevik::Test::rms(a), 1.0f, 0.1f);
        EXPECT_NEAR(brightness(b) / brightness(a), 1.0f, 0.1f);
    }
}

// The band pass keeps Q 2.5 at every corner: half an octave off its centre it is down by
// 1 / sqrt(1 + Q^2 (x - 1/x)^2), the same at any p1; the high pass passes the highs and cuts
// two octaves below its corner by about 24 dB. A noise's level in a band scatters by about
// 1 / sqrt(band width x seconds) whatever stretch of the shared noise it gets, so each render
// is long enough for its narrowest band (about 1600 Hz x s) to land well within the tolerances.
TEST(FilteredNoiseTypes, BandPassQAndHighPassSlope) {
    const auto levelAt = [](const std::vector<double>& power, double hz) {
        return Drevik::Test::toDecibels(std::sqrt(Drevik::Test::meanPowerBetween(power, hz / 1.05, hz * 1.05, SR)));
    };
    const double x = std::sqrt(2.0);
    const double expected = Drevik::Test::toDecibels(1.0 / std::sqrt(1.0 + 6.25 * (x - 1.0 / x) * (x - 1.0 / x)));
    for (auto [p1, seconds] : {std::pair{0.4f, 32.0}, std::pair{0.6f, 8.0}}) {
        SCOPED_TRACE(p1);
        const double centre = 0.99 * 33488.07 * std::exp2(-10.0 * (1.0 - p1));
        auto bandPass = build(1);
        const auto power = Drevik::Test::averagedPowerSpectrum(render(*bandPass, p1, seconds), 4096);
        EXPECT_NEAR(levelAt(power, centre * x) - levelAt(power, centre), expected, 1.0);
        EXPECT_NEAR(levelAt(power, centre / x) - levelAt(power, centre), expected, 1.0);
    }
    auto highPass = build(2);
    const double corner = 33488.07 * std::exp2(-5.0);  // p1 = 0.5: 1047 Hz
    const auto power = Drevik::Test::averagedPowerSpectrum(render(*highPass, 0.5f, 16.0), 4096);
    EXPECT_NEAR(levelAt(power, 4.0 * corner) - levelAt(power, 8.0 * corner), 0.0, 1.0);
    EXPECT_NEAR(levelAt(power, corner / 4.0) - levelAt(power, 8.0 * corner), -24.0, 2.0);
}

// Grains: clicks of one sample in silence, denser as p1 rises.
TEST(GrainNoiseType, DensityRisesWithP1) {
    std::size_t previous = 0;
    for (float p1 : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(p1);
        auto grains = build(3);
        const std::vector<float> out = render(*grains, p1, 1.0);
        ASSERT_TRUE(Drevik::Test::allFinite(out));
        // A gap in the unit run is a downward step of about 1 once the DC is blocked.
        std::size_t gaps = 0;
        for (std::size_t i = 1; i < out.size(); ++i)
            if (out[i] - out[i - 1] < -0.5f) ++gaps;
        EXPECT_GT(gaps, 2 * previous + 4);
        previous = gaps;
    }
}

// Digital noise: each value is held for 2001 samples at p1 = 0, 63 at 0.5 and 2 at 1 (at
// 48 kHz), so higher p1 sounds higher; the high pass keeps it free of DC. Between steps the
// high pass only decays (out = k out' with k = exp(-pi 0.025)), so the steps show as the
// samples that break the decay.
TEST(DigitalNoiseType, HigherP1ShortensTheSteps) {
    const float k = std::exp(-3.14159265f * 0.025f);
    for (auto [p1, hold] : {std::pair{0.0f, 2001.0}, std::pair{0.5f, 63.0}, std::pair{1.0f, 2.0}}) {
        SCOPED_TRACE(p1);
        auto digital = build(4);
        const std::vector<float> out = render(*digital, p1, 1.0);
        std::size_t steps = 0;
        for (std::size_t i = 1; i < out.size(); ++i)
            if (std::fabs(out[i] - k * out[i - 1]) > 1e-4f) ++steps;
        EXPECT_NEAR(double(steps), double(out.size()) / hold, 0.03 * double(out.size()) / hold + 2.0);
        EXPECT_LT(std::fabs(Drevik::Test::mean(out)), 0.01f);
    }
}

// Click at p1 = 0: one impulse every 0.5 s and near silence between. Sand at p1 = 1: an
// impulse every 0.01 s but only at block starts, and a firing block does not count towards
// the next interval, so at 256-sample blocks they come two or three blocks apart; each brings
// a noise burst at 0.25 that fades over 30 ms. The bursts' level is measured over all of them:
// one burst's 200 samples of noise scatter too much for a bound.
TEST(PulseNoiseTypes, ClickIntervalsAndSandBursts) {
    auto click = build(5);
    const std::vector<float> sparse = render(*click, 0.0f, 2.0);
    const std::vector<std::size_t> at = clicks(sparse);
    ASSERT_EQ(at.size(), 4u);
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_NEAR(double(at[k] - at[k - 1]) / SR, 0.5, 2.0 * BLOCK / SR);
    float between = 0.0f;
    for (std::size_t i = at[0] + 1; i < at[1]; ++i) between = std::max(between, std::fabs(sparse[i]));
    EXPECT_LT(between, 0.01f);

    auto sand = build(6);
    const std::vector<float> dense = render(*sand, 1.0f, 1.0);
    const std::vector<std::size_t> pulses = clicks(dense, 0.9f);
    ASSERT_GT(pulses.size(), 50u);
    for (std::size_t k = 1; k < pulses.size(); ++k) {
        const std::size_t gap = pulses[k] - pulses[k - 1];
        ASSERT_EQ(gap % BLOCK, 0u) << k;
        ASSERT_GE(double(gap) / SR, 0.01) << k;
        ASSERT_LE(gap, 3 * BLOCK) << k;
    }
    std::vector<float> bursts;
    for (std::size_t at : pulses) {
        const auto burst = dense.begin() + std::ptrdiff_t(at) + 1;
        bursts.insert(bursts.end(), burst, burst + 200);
    }
    EXPECT_GT(Drevik::Test::rms(bursts), 0.05f);
    EXPECT_LT(Drevik::Test::peak(bursts), 0.3f);
    // The click variant has no burst.
    auto fastClick = build(5);
    const std::vector<float> clean = render(*fastClick, 1.0f, 1.0);
    const std::vector<std::size_t> plain = clicks(clean);
    ASSERT_EQ(plain.size(), pulses.size());
    EXPECT_LT(Drevik::Test::rms(std::span<const float>(clean.data() + plain[2] + 1, 200)), 0.01f);
}

// A note-on with a new voice restarts the pulse types, so the first block fires.
TEST(PulseNoiseTypes, ANewVoiceFiresAtOnce) {
    ModuleRig rig;
    ModuleRig::set(rig.parameters.noise.NOISE_LEVEL, 1.0f);
    ModuleRig::set(rig.parameters.noise.NOISE_P1, 0.0f);  // 0.5 s apart
    Noise noise;
    for (unsigned type : {5u, 6u}) {
        SCOPED_TRACE(type);
        ModuleRig::set(rig.parameters.noise.NOISE_TYPE, type);
        const auto block = [&] {
            const float* out =
                noise.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, rig.env1,
                              rig.env2, rig.lfo1, rig.lfo2, rig.parameters.noise);
            return std::vector<float>(out, out + BLOCK);
        };
        noise.noteOn(nullptr, VoicingType::Poly, 60, 60, 127, 0, rig.parameters.noise);
        for (unsigned k = 0; k < 20; ++k) block();  // past the first pulse, well before the next
        EXPECT_LT(Drevik::Test::peak(block()), 0.02f);
        noise.noteOn(nullptr, VoicingType::Poly, 60, 60, 127, 0, rig.parameters.noise);
        EXPECT_GT(Drevik::Test::peak(block()), 0.05f);
    }
}

}  // namespace
