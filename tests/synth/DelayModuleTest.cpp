#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

#include "dsp/LFO.hpp"
#include "engine/Clock.hpp"
#include "engine/ParameterManager.hpp"
#include "synth/cendrova/module/Delay.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using Drevik::Cendrova::Module::Delay;
using Drevik::Test::ModuleRig;
namespace Sound = Drevik::Test;

constexpr float SR = 48000.0f;
constexpr unsigned BLOCK = 256;

// The instrument's delay on a parameter set of its own, with a clock stepped block by block.
// The send is full and unfiltered and the repeats undamped unless a test says otherwise.
struct DelayModule : ::testing::Test {
    ParameterManager manager{"Product", 2};
    Cendrova::Parameters parameters{&manager};
    Cendrova::Parameters::Delay& group = parameters.delay;
    Clock clock;
    double bpm = 120.0;
    Delay delay;
    std::vector<float> modOut;  // DELAY_MOD_OUT after each block

    void SetUp() override {
        ModuleRig::set(group.DELAY_SEND, 1.0f);
        ModuleRig::set(group.DELAY_HPF, 0.0f);
        ModuleRig::set(group.DELAY_HIDAMP, 0.0f);
    }

    // Runs the input through in blocks; answers the wet signal (output less input) of both sides.
    std::pair<std::vector<float>, std::vector<float>> run(const std::vector<float>& inL,
                                                          const std::vector<float>& inR) {
        std::vector<float> wetL(inL.size()), wetR(inR.size());
        for (std::size_t at = 0; at < inL.size(); at += BLOCK) {
            const unsigned n = unsigned(std::min<std::size_t>(BLOCK, inL.size() - at));
            clock.internalSync_pre(TimeSignature{}, bpm, false);
            delay.process(wetL.data() + at, wetR.data() + at, inL.data() + at, inR.data() + at, n, SR, clock,
                          AudioQuality::Normal, group);
            clock.internalSync_post(n, SR);
            modOut.push_back(group.DELAY_MOD_OUT.normalizedValue());
            for (std::size_t i = at; i < at + n; ++i) {
                wetL[i] -= inL[i];
                wetR[i] -= inR[i];
            }
        }
        return {wetL, wetR};
    }
    // Whole blocks of silence, by default long enough for the delay times to settle.
    void settle(double seconds = 3.0) {
        const std::vector<float> silence(std::size_t(seconds * SR / BLOCK) * BLOCK, 0.0f);
        run(silence, silence);
    }
    // An impulse of 0.5 on the chosen sides, then silence.
    std::pair<std::vector<float>, std::vector<float>> impulse(double seconds, bool left = true, bool right = true) {
        std::vector<float> inL(std::size_t(seconds * SR), 0.0f), inR(inL.size(), 0.0f);
        inL[0] = left ? 0.5f : 0.0f;
        inR[0] = right ? 0.5f : 0.0f;
        return run(inL, inR);
    }
};

// Where a signal is largest.
std::size_t loudest(std::span<const float> signal) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < signal.size(); ++i)
        if (std::fabs(signal[i]) > std::fabs(signal[at])) at = i;
    return at;
}

// The energy of an echo spread over a few samples around a position.
double echoAt(std::span<const float> wet, double position) {
    double sum = 0.0;
    for (long i = long(position) - 2; i <= long(position) + 3; ++i)
        if (i >= 0 && std::size_t(i) < wet.size()) sum += std::fabs(wet[std::size_t(i)]);
    return sum;
}

// Each side echoes after (DELAY_TIME + 1) sixteenth notes of the tempo; a time longer than the
// line (2^18 samples) is held at the line's length.
TEST_F(DelayModule, TimesAreSixteenthsOfTheTempo) {
    struct Case {
        double bpm;
        unsigned left, right;
        double leftSamples, rightSamples;
    };
    const double line = 262144.0;
    const Case cases[] = {
        {120.0, 1, 2, 12000.0, 18000.0},  // the defaults: 0.25 s and 0.375 s
        {90.0, 3, 0, 32000.0, 8000.0},
        {140.0, 7, 5, 8 * 60.0 / 140.0 / 4.0 * SR, 6 * 60.0 / 140.0 / 4.0 * SR},
        {20.0, 7, 5, line, 6 * 60.0 / 20.0 / 4.0 * SR},  // 8 sixteenths at 20 BPM are 6 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpm << " BPM");
        bpm = c.bpm;
        ModuleRig::set(group.DELAY_TIME_L, c.left);
        ModuleRig::set(group.DELAY_TIME_R, c.right);
        settle(c.bpm < 40.0 ? 5.0 : 3.0);
        delay.reset();
        const auto [wetL, wetR] = impulse(std::max(c.leftSamples, c.rightSamples) / SR + 0.05);
        EXPECT_NEAR(double(loudest(wetL)), c.leftSamples, 1.0);
        EXPECT_NEAR(double(loudest(wetR)), c.rightSamples, 1.0);
    }
}

TEST_F(DelayModule, EachRepeatIsTheFeedbackTimesTheOneBefore) {
    settle();
    for (float feedback : {0.25f, 0.5f, 0.9f}) {
        SCOPED_TRACE(feedback);
        ModuleRig::set(group.DELAY_FDBK, feedback);
        delay.reset();
        const auto [wetL, wetR] = impulse(1.6);
        for (int repeat = 1; repeat < 4; ++repeat) {
            EXPECT_NEAR(echoAt(wetL, 12000.0 * (repeat + 1)) / echoAt(wetL, 12000.0 * repeat), feedback, 0.01);
            EXPECT_NEAR(echoAt(wetR, 18000.0 * (repeat + 1)) / echoAt(wetR, 18000.0 * repeat), feedback, 0.01);
        }
    }
}

// With the switch on (its default) each line feeds itself; off, each echo crosses to the other
// side's line, so after the first echo the repeats alternate sides.
TEST_F(DelayModule, PingPongSwitchSendsRepeatsAcross) {
    settle();
    delay.reset();
    auto [wetL, wetR] = impulse(1.0, true, false);
    EXPECT_EQ(Sound::peak(wetR), 0.0f);
    EXPECT_GT(echoAt(wetL, 12000.0), 0.4);
    EXPECT_GT(echoAt(wetL, 24000.0), 0.2);

    ModuleRig::set(group.DELAY_PINGPONG, false);
    delay.reset();
    std::tie(wetL, wetR) = impulse(1.5, true, false);
    // Nothing but the faint tail of the send's high pass on the other side.
    const double left[] = {12000.0, 42000.0}, right[] = {30000.0, 60000.0};
    for (double at : left) {
        EXPECT_GT(echoAt(wetL, at), 0.01) << at;
        EXPECT_LT(echoAt(wetR, at), 1e-6) << at;
    }
    for (double at : right) {
        EXPECT_GT(echoAt(wetR, at), 0.01) << at;
        EXPECT_LT(echoAt(wetL, at), 1e-6) << at;
    }
    EXPECT_NEAR(echoAt(wetR, 30000.0) / echoAt(wetL, 12000.0), 0.5, 0.01);
    EXPECT_EQ(Sound::peak(std::span(wetL).first(11990)), 0.0f);
    EXPECT_EQ(Sound::peak(std::span(wetR).first(29990)), 0.0f);
}

// The damper is a one-pole low pass y = (1 - k) x + k y on each repeat, with
// k = 1 - f^2 and f = 1 - 0.9 DELAY_HIDAMP^2: lows pass, highs darken.
TEST_F(DelayModule, DampingDarkensEachRepeat) {
    ModuleRig::set(group.DELAY_FDBK, 0.0f);
    settle();
    auto echoLevel = [&](double hz) {
        Drevik::Test::SineSource sine{hz, 0.1f};
        std::vector<float> in(std::size_t(0.6 * SR));
        sine.fill(in.data(), unsigned(in.size()), SR);
        const auto [wetL, wetR] = run(in, in);
        return Sound::rms(std::span(wetL).last(8192));
    };
    for (double hz : {200.0, 4000.0}) {
        ModuleRig::set(group.DELAY_HIDAMP, 0.0f);
        const double undamped = echoLevel(hz);
        for (float h : {0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << hz << " Hz, HIDAMP " << h);
            ModuleRig::set(group.DELAY_HIDAMP, h);
            const double f = 1.0 - 0.9 * h * h, k = 1.0 - f * f;
            const double w = 2.0 * std::numbers::pi * hz / SR;
            const double expected = (1.0 - k) / std::abs(1.0 - k * std::polar(1.0, -w));
            EXPECT_NEAR(Sound::toDecibels(echoLevel(hz) / undamped), Sound::toDecibels(expected), 0.2);
        }
    }
}

// DELAY_SEND 0 lets nothing new into the lines; what they hold keeps circulating, and the dry
// signal passes unchanged.
TEST_F(DelayModule, WithoutSendOnlyWhatTheLinesHoldRepeats) {
    settle();
    delay.reset();
    std::vector<float> inL(std::size_t(0.8 * SR), 0.0f), inR(inL.size(), 0.0f);
    inL[0] = 0.5f;
    inL[2 * BLOCK + 10] = 0.5f;  // after the send has ramped to 0
    std::vector<float> first(inL.begin(), inL.begin() + BLOCK), firstR(BLOCK, 0.0f);
    run(first, firstR);
    ModuleRig::set(group.DELAY_SEND, 0.0f);
    const std::vector<float> restL(inL.begin() + BLOCK, inL.end()), restR(restL.size(), 0.0f);
    auto [wetL, wetR] = run(restL, restR);
    EXPECT_GT(echoAt(wetL, 12000.0 - BLOCK), 0.4);
    EXPECT_GT(echoAt(wetL, 24000.0 - BLOCK), 0.2);
    // Only the tail of the first impulse's high pass where the second would have echoed.
    EXPECT_LT(echoAt(wetL, 12000.0 + BLOCK + 10), 0.01 * echoAt(wetL, 12000.0 - BLOCK));
    EXPECT_LT(echoAt(wetL, 24000.0 + BLOCK + 10), 0.01 * echoAt(wetL, 24000.0 - BLOCK));
    // A silent line leaves the dry signal as it was.
    delay.reset();
    Drevik::Test::SineSource sine{440.0, 0.5f};
    std::vector<float> in(4096), outL(4096), outR(4096);
    sine.fill(in.data(), 4096, SR);
    delay.process(outL.data(), outR.data(), in.data(), in.data(), 4096, SR, clock, AudioQuality::Normal, group);
    EXPECT_EQ(outL, in);
    EXPECT_EQ(outR, in);
}

// DELAY_MOD_DEPTH 1 swings both times by up to +-10 ms with a sine LFO whose end-of-block
// value, in 0..1, goes to DELAY_MOD_OUT.
TEST_F(DelayModule, ModulationSwingsTheTimesByTenMilliseconds) {
    ModuleRig::set(group.DELAY_MOD_DEPTH, 1.0f);
    // A cycle of 6 s: 10 (1 - r)^3 + 0.02 s.
    const float rate = float(1.0 - std::cbrt((6.0 - 0.02) / 10.0));
    ModuleRig::set(group.DELAY_MOD_RATE, rate);
    DSP::LFO reference(DSP::LFO::SINE);
    const float r = group.DELAY_MOD_RATE.normalizedValue();
    reference.setWavelength(10.0f * (1.0f - r) * (1.0f - r) * (1.0f - r) + 0.02f);
    settle(2.75);  // the LFO's peak comes at 3 s
    for (std::size_t block = 0; block < modOut.size(); ++block) {
        const float expected = reference.process(nullptr, BLOCK, SR, 0.0f, block * BLOCK).second;
        ASSERT_NEAR(modOut[block], expected, 1e-6f) << block;
    }
    for (float extreme : {1.0f, 0.0f}) {
        SCOPED_TRACE(extreme);
        const std::size_t start = modOut.size();
        const auto [wetL, wetR] = impulse(0.3);
        const std::size_t at = loudest(wetL);
        const float lfo = modOut[start + at / BLOCK];
        EXPECT_NEAR(lfo, extreme, 0.02);
        EXPECT_NEAR(double(at), 12000.0 + (2.0 * lfo - 1.0) * 0.01 * SR, 2.0);
        settle(2.7);  // to the trough at 6 s
    }
}

// The delay times glide up from one sample after construction, 4.3 % of the way per block, so
// the first echoes come early; reset clears the lines but keeps the settled times.
TEST_F(DelayModule, TimesGlideInOnlyAfterConstruction) {
    auto [wetL, wetR] = impulse(0.4);
    const std::size_t first = loudest(wetL);
    EXPECT_GT(first, 5000u);
    EXPECT_LT(first, 11000u);
    settle();
    delay.reset();
    std::tie(wetL, wetR) = impulse(0.4);
    EXPECT_NEAR(double(loudest(wetL)), 12000.0, 1.0);
}

}  // namespace
