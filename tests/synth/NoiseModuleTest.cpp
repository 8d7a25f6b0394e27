#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/WhiteNoise.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "synth/cendrova/module/Noise.hpp"
#include "synth/cendrova/module/NoiseTypes.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

// High-frequency content: sqrt 2 for white noise, less the lower the corner.
float brightness(const std::vector<float>& signal) {
    return Drevik::Test::differenceRms(signal) / Drevik::Test::rms(signal);
}

struct NoiseModule : ::testing::Test {
    ModuleRig rig;
    Cendrova::Parameters::Noise& group = rig.parameters.noise;
    Noise noise;

    void SetUp() override {
        ModuleRig::set(group.NOISE_LEVEL, 1.0f);
        rig.holdSources(1.0f, 1.0f, -1.0f, 1.0f);
    }
    void start(int velocity = 127) {
        rig.note.velocity = velocity;
        noise.noteOn(nullptr, VoicingType::Poly, 60, 60, velocity, 0, group);
    }
    // seconds of output after the first few blocks.
    std::vector<float> render(double seconds) {
        std::vector<float> out;
        for (unsigned block = 0; block < seconds * SR / BLOCK; ++block) {
            rig.runSources(BLOCK);
            const float* samples = noise.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                                 rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            out.insert(out.end(), samples, samples + BLOCK);
        }
        return out;
    }
    std::vector<float> settled(double seconds) {
        render(0.05);
        return render(seconds);
    }
};

TEST_F(NoiseModule, StartsAsLowPassedWhiteNoiseAtATenthOfTheSquaredLevel) {
    EXPECT_EQ(noise.imple().type(), 0);
    ModuleRig::set(group.NOISE_P1, 0.7f);
    start();
    const std::vector<float> out = settled(0.5);
    ASSERT_TRUE(Drevik::Test::allFinite(out));

    // The same noise source through the same filter, scaled by 0.1.
    std::vector<float> reference(out.size());
    DSP::sharedWhiteNoise.fill(reference.data(), unsigned(reference.size()));
    DSP::Filter::BiquadFilter lowPass;
    lowPass.setLpfParam(cutoffToNormalizedFrequency(0.7f, SR), 0.0f);
    lowPass.process(reference.data(), reference.data(), unsigned(reference.size()));
    EXPECT_NEAR(Drevik::Test::rms(out) / Drevik::Test::rms(reference), 0.1f, 0.004f);

    ModuleRig::set(group.NOISE_LEVEL, 0.5f);
    const float quarter = Drevik::Test::rms(settled(0.5));
    EXPECT_NEAR(quarter / Drevik::Test::rms(out), 0.25f, 0.015f);
}

TEST_F(NoiseModule, VelocityResponseOfTheLevel) {
    ModuleRig::set(group.NOISE_P1, 1.0f);          // broad band, so half a second measures the level well
    ModuleRig::set(group.NOISE_LEVEL_VEL, -1.0f);  // soft notes louder
    start(127);
    EXPECT_EQ(Drevik::Test::peak(settled(0.1)), 0.0f);
    start(1);
    const float soft = Drevik::Test::rms(settled(0.5));
    ModuleRig::set(group.NOISE_LEVEL_VEL, 0.0f);
    const float fixed = Drevik::Test::rms(settled(0.5));
    EXPECT_NEAR(soft / fixed, 126.0f / 127.0f, 0.02f);
}

// P1 sets the low pass's corner by the cutoff law; each modulation moves it by its law. Four
// seconds a measurement put the brightness within about 0.5% whatever stretch of the shared
// noise it gets (half a second scatters by 1.5%, too near the 5% the cases allow).
TEST_F(NoiseModule, ShapeModulationsMoveTheCorner) {
    constexpr double SECONDS = 4.0;
    start(127);
    ModuleRig::set(group.NOISE_P1, 0.5f);
    const float reference = brightness(settled(SECONDS));
    ModuleRig::set(group.NOISE_P1, 0.4f);
    const float octaveDown = brightness(settled(SECONDS));
    EXPECT_LT(octaveDown, 0.7f * reference);

    struct Case {
        const char* name;
        Parameter_SFloat* amount;
        float value;
    };
    const Case cases[] = {
        {"ENV 1 (amount <= 0) at 1, depth squared", &group.NOISE_P1_ENV, -std::sqrt(0.1f)},
        {"LFO 2 at +1, depth squared", &group.NOISE_P1_LFO, std::sqrt(0.1f)},
        {"velocity 127, signed square", &group.NOISE_P1_VEL, std::sqrt(0.1f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRig::set(*c.amount, c.value);
        EXPECT_NEAR(brightness(settled(SECONDS)) / reference, 1.0f, 0.05f);
        ModuleRig::set(*c.amount, 0.0f);
    }
    // LFO 1 at -1 lowers it.
    ModuleRig::set(group.NOISE_P1, 0.5f);
    ModuleRig::set(group.NOISE_P1_LFO, -std::sqrt(0.1f));
    EXPECT_NEAR(brightness(settled(SECONDS)) / octaveDown, 1.0f, 0.05f);
}

TEST_F(NoiseModule, LevelEnvelopeDecaysAndIsReleasedAtNoteOff) {
    ModuleRig::set(group.NOISE_LEVEL_ENV_D, 0.5f);  // silent after 1.3 x 1.265 s
    start();
    render(1.6);
    EXPECT_GT(Drevik::Test::peak(render(0.02)), 0.0f);
    render(0.03);
    EXPECT_EQ(Drevik::Test::peak(render(0.1)), 0.0f);

    ModuleRig::set(group.NOISE_LEVEL_ENV_D, 1.0f);  // holds until released
    start();
    const float held = Drevik::Test::rms(settled(0.5));
    noise.noteOff();
    render(1.0);
    EXPECT_LT(Drevik::Test::rms(render(0.5)), 0.8f * held);

    noise.kill();
    EXPECT_EQ(Drevik::Test::peak(render(0.1)), 0.0f);
}

TEST(NullNoise, WritesSilence) {
    Null_Noise noise;
    std::vector<float> out(16, 1.0f);
    noise.process(out.data(), 16, SR, 440.0f, 0.5f);
    EXPECT_EQ(Drevik::Test::peak(out), 0.0f);
    EXPECT_EQ(noise.type(), -1);
    EXPECT_EQ(Noise::createImple(99), nullptr);
}

}  // namespace

namespace {

// A silent noise (which draws no noise) is exactly silent and sounds again as soon as its level
// rises.
TEST_F(NoiseModule, ASilentNoiseSoundsAgainWhenItsLevelRises) {
    start();
    ModuleRig::set(group.NOISE_LEVEL, 0.0f);
    render(0.05);
    const std::vector<float> silent = render(0.05);
    EXPECT_EQ(silent, std::vector<float>(silent.size(), 0.0f));

    ModuleRig::set(group.NOISE_LEVEL, 1.0f);
    render(0.01);
    EXPECT_GT(Drevik::Test::rms(render(0.05)), 0.01f);
}

}  // namespace

namespace {

// The frames of out at which a pulse starts: where it rises above a tenth of its peak.
std::vector<std::size_t> pulseStarts(const std::vector<float>& out) {
    const float threshold = 0.1f * Drevik::Test::peak(out);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (std::fabs(out[i]) > threshold && (starts.empty() || i > starts.back() + std::size_t(0.1 * SR))) {
            starts.push_back(i);
        }
    }
    return starts;
}

// The pulse types keep their timer running while their level holds them silent: after 0.3 s
// at level 0 the pulses come when they would have come had the noise sounded all along.
TEST_F(NoiseModule, PulsesKeepTheirTimeWhileSilent) {
    for (int type : {5, 6}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        ModuleRig::set(group.NOISE_TYPE, type);
        ModuleRig::set(group.NOISE_P1, 0.0f);  // a pulse every half second

        Noise sounding;
        sounding.noteOn(nullptr, VoicingType::Poly, 60, 60, 127, 0, group);
        start();
        ModuleRig::set(group.NOISE_LEVEL, 0.0f);
        constexpr unsigned SILENT_BLOCKS = 56, HEARD_BLOCKS = 190;  // 0.3 s, then 1 s
        std::vector<float> heard, reference;
        for (unsigned block = 0; block < SILENT_BLOCKS + HEARD_BLOCKS; ++block) {
            if (block == SILENT_BLOCKS) ModuleRig::set(group.NOISE_LEVEL, 1.0f);
            rig.runSources(BLOCK);
            const float* out = noise.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                             rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            if (block >= SILENT_BLOCKS) heard.insert(heard.end(), out, out + BLOCK);
        }
        // The same type sounding from the start.
        for (unsigned block = 0; block < SILENT_BLOCKS + HEARD_BLOCKS; ++block) {
            const float* out = sounding.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                                rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            if (block >= SILENT_BLOCKS) reference.insert(reference.end(), out, out + BLOCK);
        }
        const std::vector<std::size_t> starts = pulseStarts(heard);
        ASSERT_EQ(starts.size(), 2u);
        EXPECT_EQ(starts, pulseStarts(reference));
    }
}

}  // namespace
