/*
 * Steps the envelope and LFO modules through blocks of samples and compares their levels and
 * timings with worked-out values. A test writes its settings into the rig's parameters, starts a
 * note and then calls process repeatedly; after each call start() and end() give the module's
 * value at the two edges of that block. Times are counted in whole blocks, so a measured time is
 * only as fine as the block size, and the tolerances allow for that.
 */
#include <gtest/gtest.h>

#include "dsp/LFO.hpp"
#include "synth/cendrova/module/Envelope.hpp"
#include "synth/cendrova/module/LFO.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;

// The group is a reference into the rig's own parameters, so a setting written through
// rig.parameters.env1 is what the next process call reads. The rig must stay declared before it,
// since members are initialised in order of declaration.
struct EnvelopeModule : ::testing::Test {
    ModuleRig rig;
    Envelope envelope;
    const Cendrova::Parameters::ENV& group = rig.parameters.env1;

    // Runs blocks of n samples until the end value reaches target (within 1e-6); answers the
    // seconds that took, or -1.
    double secondsUntil(float target, unsigned n, double limit) {
        // Counts blocks from 1 because the value tested is the one at the end of the block just
        // run. A successful answer is therefore at least one block long and cannot be confused
        // with the -1 for running past the limit.
        for (unsigned block = 1; block * n <= limit * SR; ++block) {
            envelope.process(n, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
            if (std::fabs(envelope.end() - target) < 1e-6f) return block * n / double(SR);
        }
        return -1.0;
    }
};

TEST_F(EnvelopeModule, ZeroSettingsJumpToFullAndDecayOverTheShortestTime) {
    ModuleRig::set(rig.parameters.env1.D, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    envelope.process(1, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
    EXPECT_GT(envelope.end(), 0.97f);  // at full level, one sample into its curved decay
    // 1.3 x 15 ms, to within one 8-sample block.
    EXPECT_NEAR(secondsUntil(0.0f, 8, 1.0), 0.0195, 8.0 / SR + 1e-6);
}

TEST_F(EnvelopeModule, EngineVersionOneDecaysUnscaled) {
    // Version 1 leaves out the factor 1.3, so the decay takes 15 ms where the test above expects
    // 19.5 ms.
    ModuleRig::set(rig.engineVersion, 1u);
    ModuleRig::set(rig.parameters.env1.D, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    EXPECT_NEAR(secondsUntil(0.0f, 8, 1.0), 0.015, 8.0 / SR + 1e-6);
}

TEST_F(EnvelopeModule, NegativeEnvelopeSustainsAtMinusTheSquaredSustain) {
    ModuleRig::set(rig.parameters.env1.POSITIVE, false);
    ModuleRig::set(rig.parameters.env1.S, 0.5f);
    envelope.noteOn(VoicingType::Poly);
    // A setting of 0.5 is squared to 0.25 and then negated. The assertion stops the test if that
    // level is not reached, as the checks below would then mean nothing.
    ASSERT_GT(secondsUntil(-0.25f, 64, 2.0), 0.0);
    // The block that reached the level may have begun away from it. One more block shows that the
    // value holds at both edges.
    envelope.process(64, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
    EXPECT_FLOAT_EQ(envelope.start(), -0.25f);
    EXPECT_FLOAT_EQ(envelope.end(), -0.25f);
}

TEST_F(EnvelopeModule, DelayHoldsTheStartForTheCubeLaw) {
    ModuleRig::set(rig.parameters.env1.DELAY, 0.5f);  // 2.5 x 0.125 = 0.3125 s
    envelope.noteOn(VoicingType::Poly);
    // Looks for the first block that ends above 0, whatever its level, since secondsUntil can only
    // wait for a known value. If nothing rises within 999 blocks, the -1 fails the check below.
    const double risen = [&] {
        for (unsigned block = 1; block < 1000; ++block) {
            envelope.process(48, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
            if (envelope.end() > 0.0f) return block * 48 / double(SR);
        }
        return -1.0;
    }();
    EXPECT_NEAR(risen, 0.3125, 0.001 + 1e-6);
}

TEST_F(EnvelopeModule, ReleaseAndKill) {
    ModuleRig::set(rig.parameters.env1.S, 1.0f);
    ModuleRig::set(rig.parameters.env1.R, 0.5f);  // 1.3 x (1.25 + 0.005) s
    envelope.noteOn(VoicingType::Poly);
    ASSERT_GT(secondsUntil(1.0f, 64, 1.0), 0.0);
    envelope.noteOff();
    // The count starts at noteOff, with the level at 1, and should come to 1.3 x 1.255 = 1.6315 s.
    EXPECT_NEAR(secondsUntil(0.0f, 48, 3.0), 1.3 * 1.255, 0.002);
    envelope.noteOn(VoicingType::Poly);
    envelope.process(64, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
    // Unlike noteOff, kill does not wait for the release: the level must be exactly 0 by the end
    // of the next block.
    envelope.kill();
    envelope.process(64, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
    EXPECT_EQ(envelope.end(), 0.0f);
}

TEST(ProcessLFO, CycleLengthFollowsRateFreeOrInSixteenthsOfTheTempo) {
    ModuleRig rig;  // 120 BPM: a sixteenth is 0.125 s
    struct Case {
        bool sync;
        float rate;
        float seconds;
    };
    // Free cycles last 10 (1 - rate)^3 + 0.02 s, so rate 0.5 gives 1.25 + 0.02 = 1.27 s. The
    // synced ones are 64, 16, 1 and a half sixteenth: 64 x 0.125 = 8 s.
    const Case cases[] = {
        {false, 0.0f, 10.02f}, {false, 1.0f, 0.02f},  {false, 0.5f, 1.27f},  {true, 0.0f, 8.0f},
        {true, 0.25f, 2.0f},   {true, 0.95f, 0.125f}, {true, 1.0f, 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ModuleRig::set(rig.parameters.lfo1.TEMPO_SYNC, c.sync);
        ModuleRig::set(rig.parameters.lfo1.RATE, c.rate);
        DSP::LFO wave(DSP::LFO::USAW_TRI_DSAW_SQU_RND);
        // The call sets the wavelength on the wave passed in, which is why it can be read back
        // afterwards. The values it answers are on a scale of 0 to 1, while the LFO module below
        // swings from -1 to 1.
        const auto [start, end] = processLFO(wave, rig.parameters.lfo1, 64, SR, rig.clock);
        EXPECT_NEAR(wave.wavelength(), c.seconds, 1e-5f);
        EXPECT_GE(start, 0.0f);
        EXPECT_LE(end, 1.0f);
    }
}

struct LfoModule : ::testing::Test {
    ModuleRig rig;
    LFO lfo;
    Cendrova::Parameters::LFO& group = rig.parameters.lfo1;

    void run(unsigned n) {
        lfo.process(n, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
    }
    // The module's end value after running to the given second.
    float endAt(double seconds, double& now) {
        // The caller owns the elapsed time, so successive calls carry on from where the last one
        // stopped. The loop can overshoot the given second by up to one block of 480 samples.
        while (now < seconds) {
            run(480);
            now += 480 / double(SR);
        }
        return lfo.end();
    }
};

TEST_F(LfoModule, WithoutKeySyncItReadsTheInstrumentWideOutputs) {
    // The outputs are stored as 0 to 1 and read as 2 x - 1: 0.25 becomes -0.5 at the start of the
    // block, and 1 stays 1 at its end.
    ModuleRig::set(group.OUTPUT_1, 0.25f);
    ModuleRig::set(group.OUTPUT_2, 1.0f);
    lfo.noteOn(VoicingType::Poly);
    run(64);  // the fade starts from 0
    run(64);
    EXPECT_FLOAT_EQ(lfo.start(), -0.5f);
    EXPECT_FLOAT_EQ(lfo.end(), 1.0f);
}

TEST_F(LfoModule, FallFadesTheDepthOutAndRiseFadesItIn) {
    // With both outputs held at 1 the wave is a constant 1, so end() shows the depth of the fade
    // itself: 0.5 after half of the 10.015 s.
    ModuleRig::set(group.OUTPUT_1, 1.0f);
    ModuleRig::set(group.OUTPUT_2, 1.0f);
    ModuleRig::set(group.FALL_RISE, -1.0f);  // out over 10.015 s
    lfo.noteOn(VoicingType::Poly);
    double now = 0.0;
    EXPECT_NEAR(endAt(5.0075, now), 0.5f, 0.01f);
    EXPECT_EQ(endAt(10.1, now), 0.0f);

    ModuleRig::set(group.FALL_RISE, 1.0f);  // in over 10 s
    lfo.noteOn(VoicingType::Poly);
    // The new note starts its fade afresh, so the elapsed time has to go back to 0 with it.
    now = 0.0;
    EXPECT_NEAR(endAt(0.01, now), 0.0f, 0.01f);
    EXPECT_NEAR(endAt(5.0, now), 0.5f, 0.01f);
    EXPECT_NEAR(endAt(10.1, now), 1.0f, 1e-6f);
}

TEST_F(LfoModule, KeySyncedWavesStartFromTheirStartPhaseAtEveryNewNote) {
    ModuleRig::set(group.KEY_SYNC, true);
    ModuleRig::set(group.WAVE, 0.0f);  // rising saw
    ModuleRig::set(group.RATE, 1.0f);  // 0.02 s
    // A second LFO that has not run before serves as the reference. If the new note really
    // restarts the first one, both give the same values over the same blocks, whatever the first
    // had played until then.
    LFO other;
    lfo.noteOn(VoicingType::Poly);
    for (int i = 0; i < 7; ++i) run(100);  // somewhere inside a cycle
    other.noteOn(VoicingType::Poly);
    lfo.noteOn(VoicingType::Poly);
    for (int i = 0; i < 5; ++i) {
        run(100);
        other.process(100, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters, group);
        EXPECT_FLOAT_EQ(lfo.end(), other.end());
    }
    EXPECT_FLOAT_EQ(lfo.start(), other.start());
    // A retriggered mono voice keeps its phase.
    const float before = lfo.end();
    lfo.noteOn(VoicingType::MonoRetrigger);
    run(100);
    // The first check rules out a saw that has gone back to the bottom of its range; the second
    // ties the new block to the value where the last one ended.
    EXPECT_GT(lfo.start(), -0.9f);
    EXPECT_NEAR(lfo.start(), before, 0.06f);
}

}  // namespace
