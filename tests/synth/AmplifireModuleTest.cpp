/*
 * Feeds the amplifier module a constant signal and reads its gain laws straight from the output:
 * level, velocity, tremolo, panning and the envelope. A test sets parameters, starts a note and
 * runs whole blocks, in each of which the rig's envelopes and LFOs advance before the amplifier is
 * processed. Gains are mostly read at the last sample of a block, after enough blocks for the
 * value to settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "synth/cendrova/module/Amplifire.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 128;

// The amplifier fed a constant 1, so each channel shows its gain.
struct AmplifireModule : ::testing::Test {
    ModuleRig rig;
    // Refers into rig, so rig must be declared before it.
    Cendrova::Parameters::Amp& amp = rig.parameters.amp;
    Amplifire amplifire;
    std::vector<float> in = std::vector<float>(BLOCK, 1.0f), left = std::vector<float>(BLOCK),
                       right = std::vector<float>(BLOCK);

    // The velocity goes both into the rig's note, which process receives, and into noteOn, so that
    // the two agree.
    void start(int velocity = 127) {
        rig.note.velocity = velocity;
        amplifire.noteOn(nullptr, VoicingType::Poly, 60, 60, velocity, 0, amp);
    }
    void run() {
        rig.runSources(BLOCK);
        amplifire.process(left.data(), right.data(), in.data(), BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal,
                          nullptr, rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, amp);
    }
    // Rounds up to whole blocks: a time worth 2.3 blocks runs 3.
    void runFor(double seconds) {
        for (unsigned i = 0; i < seconds * SR / BLOCK; ++i) run();
    }
    // Seconds of blocks until the left channel's last sample is silent, or -1.
    double secondsUntilSilent(double limit) {
        // The time returned is the end of the first block whose last sample is exactly 0, so it is
        // only as fine as one block; the decay test allows two blocks for this.
        for (unsigned block = 1; block < limit * SR / BLOCK; ++block) {
            run();
            if (left[BLOCK - 1] == 0.0f) return block * BLOCK / double(SR);
        }
        return -1.0;
    }
};

constexpr float FULL = 0.75f * 0.75f;  // AMP_LEVEL 0.75 squared, velocity 127

// With the default target the LFO pans, and a centred voice has a gain of sqrt(0.5) in each
// channel, which keeps the total power. Target 0 turns this into tremolo, where both channels
// carry the full gain.
TEST_F(AmplifireModule, CentredPanAtTheDefaultTargetAndFullGainAsTremolo) {
    start();
    runFor(0.05);
    EXPECT_NEAR(left[BLOCK - 1], FULL * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(right[BLOCK - 1], FULL * std::sqrt(0.5f), 1e-5f);

    ModuleRig::set(amp.AMP_LFO_TGT, 0u);
    // Two blocks are run because right is checked at its first sample: the change has to settle
    // within the first one.
    run();
    run();
    EXPECT_NEAR(left[BLOCK - 1], FULL, 1e-5f);
    EXPECT_NEAR(right[0], FULL, 1e-5f);
}

TEST_F(AmplifireModule, LevelAndVelocityLaw) {
    ModuleRig::set(amp.AMP_LFO_TGT, 0u);
    struct Case {
        float level, response;
        int velocity;
        float gain;
    };
    // The gains follow level squared x (1 - response + response x velocity / 127). Level 0.75 with
    // response 0.5 at velocity 0 gives 0.5625 x 0.5; with response 0 the velocity has no effect.
    const Case cases[] = {
        {0.75f, 0.5f, 127, FULL}, {0.75f, 0.5f, 0, FULL * 0.5f},
        {0.5f, 1.0f, 0, 0.0f},    {0.5f, 1.0f, 64, 0.25f * 64 / 127.0f},
        {0.5f, 0.0f, 1, 0.25f},
    };
    for (const Case& c : cases) {
        ModuleRig::set(amp.AMP_LEVEL, c.level);
        ModuleRig::set(amp.AMP_VELOCITY, c.response);
        start(c.velocity);
        runFor(0.01);
        EXPECT_NEAR(left[BLOCK - 1], c.gain, 1e-5f) << c.level << " " << c.velocity;
    }
}

TEST_F(AmplifireModule, TremoloFollowsTheLfoThatTheAmountsSignPicks) {
    ModuleRig::set(amp.AMP_LFO_TGT, 0u);
    struct Case {
        float amount, lfo1, lfo2, gain;
    };
    // A negative amount picks LFO 1, a positive one LFO 2, and the gain is 1 - |amount| x (1 -
    // lfo) / 2. Amount -0.5 with LFO 1 at -1 gives 1 - 0.5 x 1 = 0.5. The other LFO is held at a
    // different value, so a wrong pick changes the result.
    const Case cases[] = {
        {-1.0f, -1.0f, 1.0f, 0.0f}, {-1.0f, 0.0f, 1.0f, 0.5f}, {-1.0f, 1.0f, -1.0f, 1.0f},
        {1.0f, 1.0f, -1.0f, 0.0f},  {1.0f, -1.0f, 1.0f, 1.0f}, {-0.5f, -1.0f, 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        ModuleRig::set(amp.AMP_LFO, c.amount);
        rig.holdSources(0.0f, 0.0f, c.lfo1, c.lfo2);
        start();
        runFor(0.01);
        EXPECT_NEAR(left[BLOCK - 1], FULL * c.gain, 1e-5f);
        EXPECT_EQ(left[BLOCK - 1], right[BLOCK - 1]);
    }
}

TEST_F(AmplifireModule, AutoPanMovesTheVoiceBetweenTheChannels) {
    ModuleRig::set(amp.AMP_LFO, 1.0f);
    // The amount is positive, so LFO 2, the last argument, does the panning: 1 is fully left and
    // -1 fully right.
    rig.holdSources(0.0f, 0.0f, 0.0f, 1.0f);
    start();
    runFor(0.01);
    EXPECT_NEAR(left[BLOCK - 1], FULL, 1e-5f);
    EXPECT_NEAR(right[BLOCK - 1], 0.0f, 1e-6f);

    // No new note is started here, so the pan has to move on a voice that is already sounding.
    rig.holdSources(0.0f, 0.0f, 0.0f, -1.0f);
    runFor(0.01);
    EXPECT_NEAR(left[BLOCK - 1], 0.0f, 1e-6f);
    EXPECT_NEAR(right[BLOCK - 1], FULL, 1e-5f);
}

// The sustain level S |S| is squared again when it is applied.
TEST_F(AmplifireModule, SustainIsAppliedSquaredInEveryEngineVersion) {
    ModuleRig::set(amp.AMP_LFO_TGT, 0u);
    ModuleRig::set(amp.AMP_ENV_D, 0.0f);
    ModuleRig::set(amp.AMP_ENV_S, 0.5f);
    // S 0.5 becomes 0.5 x 0.5 = 0.25, and squared again 0.0625. Decay 0 brings the envelope to its
    // sustain level well within the 0.1 s.
    for (unsigned version : {0u, 1u, 2u}) {
        ModuleRig::set(rig.engineVersion, version);
        start();
        runFor(0.1);
        EXPECT_NEAR(left[BLOCK - 1], FULL * 0.0625f, 1e-5f) << version;
    }
}

TEST_F(AmplifireModule, DecayTimeFollowsTheEngineVersion) {
    ModuleRig::set(amp.AMP_ENV_D, 0.5f);
    ModuleRig::set(amp.AMP_ENV_S, 0.0f);
    start();
    // The rig's initial engine version stretches the decay by 1.3, to about 1.64 s; version 1
    // takes the plain 1.265 s.
    EXPECT_NEAR(secondsUntilSilent(3.0), 1.3 * 1.265, 2.0 * BLOCK / SR);
    ModuleRig::set(rig.engineVersion, 1u);
    start();
    EXPECT_NEAR(secondsUntilSilent(3.0), 1.265, 2.0 * BLOCK / SR);
}

TEST_F(AmplifireModule, TheEnvelopeDecidesTheVoicesLife) {
    EXPECT_FALSE(amplifire.isActive());
    start();
    run();
    EXPECT_TRUE(amplifire.isActive());
    runFor(1.0);
    EXPECT_TRUE(amplifire.isActive());  // sustaining
    amplifire.noteOff();
    // One block into the release the voice must still be alive.
    run();
    EXPECT_TRUE(amplifire.isActive());
    // Release 1.3 x (10 x 0.1^3 + 0.005) s.
    runFor(0.0195);
    // The release is 1.3 x 0.015 = 0.0195 s, and this extra block makes up for block rounding.
    run();
    EXPECT_FALSE(amplifire.isActive());
    EXPECT_EQ(left[BLOCK - 1], 0.0f);

    start();
    runFor(0.05);
    // Unlike noteOff, kill ends the voice at once, without another block being processed.
    amplifire.kill();
    EXPECT_FALSE(amplifire.isActive());
}

}  // namespace
