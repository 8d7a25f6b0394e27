#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/FilterTypes.hpp"
#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;
using Drevik::Test::SineSource;
namespace Sound = Drevik::Test;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

// FREQ for a cutoff of hz under the cutoff law.
float freqFor(double hz) { return float(1.0 - std::log2(33488.07 / hz) / 10.0); }

TEST(FilterTypes, EachTypeValueBuildsItsClass) {
    const float scales[] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.125f, 0.125f};
    for (int type = 0; type < 7; ++type) {
        const auto imple = Filter::createImple(type);
        ASSERT_NE(imple, nullptr) << type;
        EXPECT_EQ(imple->type(), type);
        EXPECT_FLOAT_EQ(imple->modulationScale(), scales[type]);
    }
    EXPECT_EQ(Filter::createImple(7), nullptr);
}

// A filter module of one type, fed a quiet sine until it settles.
struct FilterType : ::testing::Test {
    ModuleRig rig;
    Cendrova::Parameters::Filter& group = rig.parameters.filter1;

    void SetUp() override {
        ModuleRig::set(group.DRIVE, 0.0f);
        ModuleRig::set(group.RESONANCE, 0.0f);
        rig.note = ModuleRig::noteAt(60.0f, 64);
    }
    // The settled level of a quiet sine of frequency hz through the type at cutoff FREQ.
    float levelThrough(unsigned type, float freq, double hz) {
        ModuleRig::set(group.TYPE, type);
        ModuleRig::set(group.FREQ, freq);
        const float level = rig.filteredLevel(group, hz, 0.002f, rig.note);
        EXPECT_GE(level, 0.0f) << "not finite";
        return level;
    }
};

// Each biquad type's gain at its cutoff h and two octaves either side, against the fully open
// low pass through the same drive stage. The biquads put their corner a hair from h: the low
// and band pass at 0.99 h, the high pass and notch at 0.99 (0.9995 h + 0.0005 Nyquist).
TEST_F(FilterType, BiquadTypesAnswerAtTheirCutoff) {
    struct Case {
        const char* name;
        unsigned type;
        float resonance;
        double quarter, atCorner, fourTimes;  // dB at h / 4, at the corner and at 4 h
    };
    const Case cases[] = {
        {"12 dB low pass", 0, 0.0f, 0.0, -3.1, -24.3},
        {"24 dB low pass", 1, 0.0f, 0.0, -6.2, -48.6},
        {"band pass", 2, 0.0f, -8.9, 0.0, -9.0},
        {"high pass", 3, 0.0f, -24.0, -3.1, 0.0},
        {"notch", 4, 0.0f, -0.6, -60.0, -0.6},
        // At its corner a biquad's gain is its Q, 0.7 + 20 r^2: 20.7 for the 12 dB low pass at
        // RESONANCE 1, 13.5 and 7.9 for the two stages of the 24 dB one.
        {"12 dB low pass, resonant", 0, 1.0f, 0.6, 26.3, -24.3},
        {"24 dB low pass, resonant", 1, 1.0f, 1.1, 40.6, -48.6},
    };
    const double h = 1000.0;
    const float freq = freqFor(h);
    const float open = levelThrough(0, 1.0f, 250.0) / 0.002f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRig::set(group.RESONANCE, c.resonance);
        auto gain = [&](double hz) { return Sound::toDecibels(levelThrough(c.type, freq, hz) / 0.002f / open); };
        const double corner = c.type >= 3 ? 0.99 * (0.9995 * h + 0.0005 * SR / 2) : 0.99 * h;
        if (c.type == 4)
            EXPECT_LT(gain(corner), c.atCorner) << "at the corner";
        else
            EXPECT_NEAR(gain(corner), c.atCorner, 0.5) << "at the corner";
        EXPECT_NEAR(gain(h / 4), c.quarter, 1.0) << "two octaves below";
        EXPECT_NEAR(gain(4 * h), c.fourTimes, 1.5) << "two octaves above";
    }
}

// Both combs put their lowest peak at half the cutoff frequency: the positive comb peaks at every
// multiple of it, the negative one at its odd multiples. RESONANCE 0.707 (r = 0.5) feeds back
// 0.8: peaks of 1 / 0.2, dips of 1 / 1.8.
TEST_F(FilterType, CombsPeakAtHalfTheirCutoff) {
    ModuleRig::set(group.RESONANCE, std::sqrt(0.5f));
    const double h = 880.0;
    const float open = levelThrough(0, 1.0f, 250.0) / 0.002f;
    auto gain = [&](unsigned type, double hz) {
        return Sound::toDecibels(levelThrough(type, freqFor(h), hz) / 0.002f / open);
    };
    const double peak = Sound::toDecibels(5.0), dip = Sound::toDecibels(1.0 / 1.8);
    EXPECT_NEAR(gain(5, 440.0), peak, 0.5);
    EXPECT_NEAR(gain(5, 660.0), dip, 0.5);
    EXPECT_NEAR(gain(5, 880.0), peak, 0.5);
    EXPECT_NEAR(gain(6, 440.0), peak, 0.5);
    EXPECT_NEAR(gain(6, 880.0), dip, 0.5);
    EXPECT_NEAR(gain(6, 1320.0), peak, 0.5);
}

// Without feedback a comb is a plain delay of one period of its comb frequency: twice the
// period of half the cutoff for the positive comb, one for the negative, the comb frequency
// held within 27.5 Hz and an eighth of the sample rate.
TEST(CombFilter, DelaysOnePeriodOfItsCombFrequency) {
    struct Case {
        float cutoff;
        double positiveHz, negativeHz;  // the comb frequencies
    };
    const double half = 33488.07 * std::exp2(-5.0);  // at cutoff 0.5
    // At cutoff 0 (32.7 Hz) the positive comb's frequency, half of it, is raised to 27.5 Hz.
    const double lowest = 33488.07 / 1024.0;
    const Case cases[] = {{0.0f, 27.5, lowest}, {0.5f, half / 2, half}, {1.0f, SR / 8, SR / 8}, {-3.0f, 27.5, lowest}};
    for (const Case& c : cases) {
        for (bool positive : {true, false}) {
            SCOPED_TRACE(testing::Message() << "cutoff " << c.cutoff << (positive ? ", positive" : ", negative"));
            std::unique_ptr<Filter::Imple> comb = Filter::createImple(positive ? 5 : 6);
            std::vector<float> in(4096, 0.0f), out(4096);
            in[0] = 0.01f;
            comb->process(out.data(), in.data(), 4096, true, SR, c.cutoff, 0.0f, 0.0f);
            std::size_t at = 0;
            for (std::size_t i = 0; i < out.size(); ++i)
                if (std::fabs(out[i]) > std::fabs(out[at])) at = i;
            EXPECT_NEAR(double(at), SR / (positive ? c.positiveHz : c.negativeHz), 1.0);
        }
    }
}

// At RESONANCE 1 the comb feeds back at +-1 and keeps ringing.
TEST(CombFilter, FullResonanceRingsOn) {
    for (int type : {5, 6}) {
        std::unique_ptr<Filter::Imple> comb = Filter::createImple(type);
        std::vector<float> in(BLOCK, 0.0f), out(BLOCK), late;
        in[0] = 0.01f;
        for (int block = 0; block < 200; ++block) {
            comb->process(out.data(), in.data(), BLOCK, true, SR, 0.5f, 1.0f, 0.0f);
            in[0] = 0.0f;
            if (block >= 190) late.insert(late.end(), out.begin(), out.end());
        }
        EXPECT_TRUE(Sound::allFinite(late));
        EXPECT_GT(Sound::peak(late), 1e-4f) << type;
        comb->reset();
        comb->process(out.data(), in.data(), BLOCK, true, SR, 0.5f, 1.0f, 0.0f);
        EXPECT_EQ(Sound::peak(out), 0.0f) << type;
    }
}

// A cross-fade runs the 24 dB stage twice over the same samples: both of its biquads must come
// back to where they were, or the new-cutoff run starts from the wrong state.
TEST(LP24Filter, ACrossFadePutsBothStagesBack) {
    LP24_Filter::Impl stage, twin;
    std::vector<float> in(BLOCK), a(BLOCK), b(BLOCK), junk(BLOCK);
    SineSource{300.0, 0.3f}.fill(in.data(), BLOCK, SR);
    stage.process(a.data(), in.data(), BLOCK, true, SR, 0.5f, 0.7f, 0.0f);
    twin.process(b.data(), in.data(), BLOCK, true, SR, 0.5f, 0.7f, 0.0f);
    stage.backup();
    stage.process(junk.data(), in.data(), BLOCK, true, SR, 0.2f, 0.1f, 0.0f);
    stage.restore();
    stage.process(a.data(), in.data(), BLOCK, true, SR, 0.5f, 0.7f, 0.0f);
    twin.process(b.data(), in.data(), BLOCK, true, SR, 0.5f, 0.7f, 0.0f);
    EXPECT_EQ(a, b);
}

// A type that says it is at rest would have turned the silent block into silence and stayed as
// it was: skipping such blocks gives exactly the samples of running every block, through
// silence from the start, setting changes, a cutoff jump, sound and a reset.
TEST(FilterTypes, SilenceSkippedAtRestSoundsAsSilenceRun) {
    struct Step {
        float cutoff, resonance, drive;
        unsigned n;
        bool sound;
        bool reset = false;
    };
    // From rest, one setting at a time changes in silence (the cutoff a little, so no cross-fade
    // starts, then by a jump), and the next sound shows whether the change was taken in.
    const Step steps[] = {{1.0f, 0.0f, 0.2f, 256, false},       {1.0f, 0.0f, 0.2f, 256, false},
                          {1.0f, 0.0f, 0.2f, 300, false},       {1.0f, 0.4f, 0.2f, 256, false},
                          {1.0f, 0.4f, 0.2f, 1, false},         {1.0f, 0.4f, 0.2f, 256, true},
                          {1.0f, 0.4f, 0.2f, 256, false, true}, {1.0f, 0.4f, 0.2f, 256, false},
                          {1.0f, 0.4f, 0.7f, 64, false},        {1.0f, 0.4f, 0.7f, 256, false},
                          {1.0f, 0.4f, 0.7f, 256, true},        {0.6f, 0.4f, 0.7f, 256, false, true},
                          {0.6f, 0.4f, 0.7f, 256, false},       {0.65f, 0.4f, 0.7f, 256, false},
                          {0.65f, 0.4f, 0.7f, 256, false},      {0.65f, 0.4f, 0.7f, 256, true},
                          {0.3f, 0.4f, 0.7f, 256, false, true}, {0.3f, 0.4f, 0.7f, 256, false},
                          {0.9f, 0.4f, 0.7f, 256, false},       {0.9f, 0.4f, 0.7f, 256, false},
                          {0.9f, 0.4f, 0.7f, 256, true},        {0.9f, 0.4f, 0.7f, 256, false}};
    for (int type = 0; type < 7; ++type) {
        SCOPED_TRACE(type);
        const auto skipping = Filter::createImple(type), running = Filter::createImple(type);
        skipping->reserve(512);
        running->reserve(512);
        SineSource sine{440.0, 0.5f};
        std::vector<float> in(512), a(512), b(512);
        int skipped = 0;
        for (std::size_t k = 0; k < std::size(steps); ++k) {
            const Step& s = steps[k];
            if (s.reset) {
                skipping->reset();
                running->reset();
            }
            if (s.sound) {
                sine.fill(in.data(), s.n, SR);
            } else {
                std::fill(in.begin(), in.end(), 0.0f);
            }
            if (!s.sound && skipping->isAtRest(true, SR, s.cutoff, s.resonance, s.drive)) {
                std::fill(a.begin(), a.end(), 0.0f);
                ++skipped;
            } else {
                skipping->process(a.data(), in.data(), s.n, true, SR, s.cutoff, s.resonance, s.drive);
            }
            running->process(b.data(), in.data(), s.n, true, SR, s.cutoff, s.resonance, s.drive);
            for (unsigned i = 0; i < s.n; ++i) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(a[i]), std::bit_cast<std::uint32_t>(b[i])) << k << ", " << i;
            }
        }
        // The biquad types rest in silence; the combs never say so.
        if (type < 5) {
            EXPECT_GE(skipped, 6);
        } else {
            EXPECT_EQ(skipped, 0);
        }
    }
}

// Every type filters a voice's sound into something finite and audible, and a type change
// mid-note neither breaks the sound nor leaves it silent.
TEST(FilterTypesInAVoice, EveryTypeSounds) {
    ModuleRig rig;
    rig.note = ModuleRig::noteAt(57.0f, 100);
    ModuleRig::set(rig.parameters.filter1.FREQ, 0.75f);
    ModuleRig::set(rig.parameters.filter1.RESONANCE, 0.5f);
    VoiceProcessor voice;
    voice.noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0, rig.parameters);
    std::vector<float> left(BLOCK), right(BLOCK);
    for (unsigned type : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 2u, 5u, 0u}) {
        SCOPED_TRACE(type);
        ModuleRig::set(rig.parameters.filter1.TYPE, type);
        std::vector<float> all;
        for (int block = 0; block < 20; ++block) {
            voice.process(left.data(), right.data(), BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                          rig.parameters);
            all.insert(all.end(), left.begin(), left.end());
        }
        EXPECT_EQ(voice.filter1().imple().type(), int(type));
        ASSERT_TRUE(Sound::allFinite(all));
        EXPECT_GT(Sound::rms(std::span(all).last(10 * BLOCK)), 1e-3f);
        EXPECT_LT(Sound::peak(all), 1.0f);
    }
}

// A low pass opened to the top of the range does not ring at the Nyquist frequency while it
// opens: after a reset a 512-sample block reaches its cutoff in four pieces, each jump
// cross-faded. (With the corner at 0.99 of Nyquist the biquad was a barely damped resonator there,
// which each jump set ringing at twice the signal's peak.)
TEST(LowPassFilters, OpeningToTheTopDoesNotRingAtNyquist) {
    constexpr unsigned WINDOW = 32;
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type == 0 ? "12 dB" : "24 dB");
        const auto filter = Filter::createImple(type);
        std::vector<float> in(2 * BLOCK), out(2 * BLOCK);
        SineSource{300.0, 0.3f}.fill(in.data(), 2 * BLOCK, SR);
        filter->process(out.data(), in.data(), 2 * BLOCK, false, SR, 1.0f, 0.0f, 0.0f);
        EXPECT_LT(Sound::peak(out), 0.35f);
        // The level at Nyquist: the mean of the signal with every other sample turned over.
        float ring = 0.0f;
        for (unsigned start = 0; start + WINDOW <= out.size(); ++start) {
            float sum = 0.0f;
            for (unsigned k = 0; k < WINDOW; ++k) sum += k % 2 == 0 ? out[start + k] : -out[start + k];
            ring = std::max(ring, std::fabs(sum) / WINDOW);
        }
        // The jumps' own clicks reach it 30 dB down; the resonator rang 6 dB down.
        EXPECT_LT(Sound::toDecibels(ring / 0.3f), -26.0);
    }
}

}  // namespace
