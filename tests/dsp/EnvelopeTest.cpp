/*
 * Checks two families of envelopes, DSPv2 and DSP::ENV, by rendering blocks and comparing levels
 * at sample positions worked out from the segment times. Settings and note events are applied
 * between process calls, and a call then advances the envelope by the block and returns the levels
 * at its start and end. The buffer may be null when only that pair matters. The families differ in
 * rules the tests pin down: the first takes negative sustain levels and curves, the second holds
 * levels between 0 and 1 and squares its output unless told otherwise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "dsp/env/MultiPointEnvelope.hpp"
#include "dsp/v2/Envelope.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;
using Status2 = DSPv2::Envelope::Status;
using StatusEnv = DSP::ENV::MultiPointEnvelope::Status;

constexpr float RATE = 48000.0f;

// Settings set again unchanged every block, as the modules do, give the samples of an envelope
// whose settings are all worked out anew every block: through times, levels and curves that
// change inside segments, a sample rate change and the release.
TEST(DSPv2Envelope, SettingsSetAgainUnchangedSoundAsSettingsWorkedOutEveryBlock) {
    // One block's settings. Only one entry sets noteOff, so the others leave it out and get false.
    struct Step {
        float attack, decay, sustain, release, curve, sampleRate;
        bool noteOff = false;
    };
    const Step steps[] = {
        {0.01f, 0.05f, 0.5f, 0.03f, 0.4f, 48000.0f},        {0.01f, 0.05f, 0.5f, 0.03f, 0.4f, 48000.0f},
        {0.02f, 0.05f, 0.5f, 0.03f, 0.4f, 48000.0f},        {0.02f, 0.05f, 0.5f, 0.03f, -0.3f, 48000.0f},
        {0.02f, 0.08f, 0.5f, 0.03f, -0.3f, 48000.0f},       {0.02f, 0.08f, 0.5f, 0.03f, -0.3f, 44100.0f},
        {0.02f, 0.08f, 0.6f, 0.03f, -0.3f, 44100.0f},       {0.02f, 0.08f, 0.6f, 0.03f, -0.3f, 44100.0f},
        {0.02f, 0.08f, 0.6f, 0.03f, -0.3f, 48000.0f, true}, {0.02f, 0.08f, 0.6f, 0.05f, -0.3f, 48000.0f},
        {0.02f, 0.08f, 0.6f, 0.05f, -0.3f, 48000.0f}};
    DSPv2::DAHDSR envelope, workedOut;
    envelope.noteOn(VoicingType::Poly);
    workedOut.noteOn(VoicingType::Poly);
    std::vector<float> a(128), b(128);
    // There is a single noteOn before the loop, so the second and third passes change the attack,
    // decay and sustain of an envelope already released, and noteOff comes again after the first
    // release.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (std::size_t k = 0; k < std::size(steps); ++k) {
            const Step& s = steps[k];
            // This envelope gets the settings once per block, so in blocks where they repeat it
            // can reuse what it worked out before.
            envelope.setDAHDSR(0.0f, s.attack, 0.0f, s.decay, s.sustain, s.release, s.curve);
            // A setting changed and put back makes the envelope work its settings out again.
            workedOut.setDAHDSR(0.0f, s.attack + 1.0f, 0.0f, s.decay, s.sustain, s.release, s.curve);
            workedOut.setDAHDSR(0.0f, s.attack, 0.0f, s.decay, s.sustain, s.release, s.curve);
            if (s.noteOff) {
                envelope.noteOff();
                workedOut.noteOff();
            }
            envelope.process(a.data(), 128, s.sampleRate);
            workedOut.process(b.data(), 128, s.sampleRate);
            ASSERT_EQ(a, b) << repeat << ", " << k;
        }
    }
}

// At 48 kHz the attack takes 480 samples, the decay 4800 and the release 9600. The first sample of
// a block is its start level and the last one its end level, so after 256 samples both the
// returned end and block[255] are 256 / 480 = 0.533.
TEST(DSPv2Envelope, AdsrAt48kHzRunsThroughItsSegments) {
    DSPv2::ADSR envelope;
    envelope.setADSR(0.01f, 0.1f, 0.5f, 0.2f, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    std::vector<float> block(256);

    auto [start, end] = envelope.process(block.data(), 256, RATE);
    EXPECT_EQ(start, 0.0f);
    EXPECT_NEAR(end, 256.0f / 480.0f, 1e-6f);
    EXPECT_EQ(block[0], 0.0f);
    EXPECT_NEAR(block[255], 256.0f / 480.0f, 1e-6f);

    // The attack ends 224 samples into the second block and the decay starts in the same block.
    std::tie(start, end) = envelope.process(block.data(), 256, RATE);
    EXPECT_NEAR(start, 256.0f / 480.0f, 1e-6f);
    EXPECT_FLOAT_EQ(block[223], 1.0f);
    EXPECT_NEAR(end, 1.0f - 0.5f * 32.0f / 4800.0f, 1e-6f);
    // The status is still Start during the decay; it changes to Sustain only when the decay is
    // over.
    EXPECT_EQ(envelope.status(), Status2::Start);

    Sound::render(envelope, 4800, RATE);
    EXPECT_EQ(envelope.status(), Status2::Sustain);
    EXPECT_FLOAT_EQ(envelope.level(), 0.5f);

    // The release leaves its last 256 samples for a block of their own. That block must land
    // exactly on 0 and change the status to End within the same call, and later blocks stay
    // silent.
    envelope.noteOff();
    const auto release = Sound::render(envelope, 9600 - 256, RATE);
    EXPECT_TRUE(envelope.isActive());
    EXPECT_NEAR(release[4800], 0.25f, 0.001f);
    envelope.process(block.data(), 256, RATE);
    EXPECT_EQ(block[255], 0.0f);
    EXPECT_EQ(envelope.status(), Status2::End);
    EXPECT_FALSE(envelope.isActive());
    envelope.process(block.data(), 256, RATE);
    EXPECT_EQ(Sound::peak(block), 0.0f);
}

// A segment's progress p becomes p to the power 7^-curve. After 256 of 480 samples p is 0.533:
// curve 1 takes the seventh root, 0.914, and curve -1 the seventh power, 0.012, while 0 leaves the
// line straight. The decay applies the same power to its fall of 0.5.
TEST(DSPv2Envelope, CurveBendsTheSegment) {
    struct Case {
        float curve;
        float firstBlockEnd;
    };
    for (auto [curve, expected] : {Case{1.0f, 0.914f}, {-1.0f, 0.012f}, {0.0f, 0.5333f}}) {
        DSPv2::ADSR envelope;
        envelope.setADSR(0.01f, 0.1f, 0.5f, 0.2f, curve);
        envelope.noteOn(VoicingType::Poly);
        EXPECT_NEAR(envelope.process(nullptr, 256, RATE).second, expected, 0.001f) << curve;
        // The decay that starts in the second block bends the same way.
        const float decay = 1.0f - 0.5f * std::pow(32.0f / 4800.0f, std::pow(7.0f, -curve));
        EXPECT_NEAR(envelope.process(nullptr, 256, RATE).second, decay, 1e-5f) << curve;
    }
}

// An attack without length must not divide by zero or put out a sample at 0: the first sample is
// already 1 and the decay starts from it.
TEST(DSPv2Envelope, ZeroTimeSegmentIsAJump) {
    DSPv2::ADSR envelope;
    envelope.setADSR(0.0f, 0.1f, 0.5f, 0.2f, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    std::vector<float> block(64);
    envelope.process(block.data(), 64, RATE);
    EXPECT_EQ(block[0], 1.0f);
    EXPECT_LT(block[63], 1.0f);
}

// Both envelopes reach the sustain first, as attack and decay take 960 of the 2048 samples. The
// twin gets no further note and shows what an undisturbed envelope does.
TEST(DSPv2Envelope, NoteOnVariants) {
    DSPv2::ADSR sounding, twin;
    for (auto* e : {&sounding, &twin}) {
        e->setADSR(0.01f, 0.01f, 0.5f, 0.2f, 0.0f);
        e->noteOn(VoicingType::Poly);
        Sound::render(*e, 2048, RATE);
        ASSERT_FLOAT_EQ(e->level(), 0.5f);
    }
    // Legato changes nothing.
    sounding.noteOn(VoicingType::Legato);
    EXPECT_EQ(sounding.process(nullptr, 256, RATE), twin.process(nullptr, 256, RATE));

    // A retrigger restarts the attack from the current level.
    sounding.noteOn(VoicingType::MonoRetrigger);
    // The retriggered attack keeps its full 480 samples for the remaining way from 0.5 to 1, so
    // half of it adds 0.25.
    auto [start, end] = sounding.process(nullptr, 240, RATE);
    EXPECT_FLOAT_EQ(start, 0.5f);
    EXPECT_NEAR(end, 0.75f, 1e-6f);

    // Poly restarts from 0.
    sounding.noteOn(VoicingType::Poly);
    std::tie(start, end) = sounding.process(nullptr, 240, RATE);
    EXPECT_EQ(start, 0.0f);
    EXPECT_NEAR(end, 0.5f, 1e-6f);
}

// A release without a note still runs its whole 480 samples at level 0. The envelope is therefore
// active after 256 samples and ends only in the second block.
TEST(DSPv2Envelope, NoteOffWhileIdleReleasesFromZeroToTheEnd) {
    DSPv2::ADSR envelope;
    envelope.setADSR(0.01f, 0.1f, 0.5f, 0.01f, 0.0f);
    envelope.noteOff();
    EXPECT_TRUE(envelope.isActive());
    const auto out = Sound::render(envelope, 256, RATE);
    EXPECT_TRUE(envelope.isActive());
    EXPECT_EQ(Sound::peak(out), 0.0f);
    Sound::render(envelope, 256, RATE);
    EXPECT_EQ(envelope.status(), Status2::End);
    EXPECT_FALSE(envelope.isActive());
}

// A negative sustain is kept as it is, so the decay falls from 1 through 0 to -0.5 and stays
// there.
TEST(DSPv2Envelope, BipolarSustainHolds) {
    DSPv2::ADSR envelope;
    envelope.setADSR(0.001f, 0.001f, -0.5f, 0.1f, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    Sound::render(envelope, 1024, RATE);
    EXPECT_FLOAT_EQ(envelope.process(nullptr, 64, RATE).second, -0.5f);
}

// The position in a segment is kept when its length changes. Here 256 samples lie behind an attack
// of 48, more than five times its length, so without a limit the level would shoot past 1. The
// next sample must be exactly 1, and the shortened release must stop at 0 in the same way.
TEST(DSPv2Envelope, ShorteningARunningSegmentNeverOvershoots) {
    for (float curve : {-1.0f, 0.0f, 1.0f}) {
        DSPv2::ADSR envelope;
        envelope.setADSR(0.01f, 0.1f, 0.5f, 0.1f, curve);
        envelope.noteOn(VoicingType::Poly);
        Sound::render(envelope, 256, RATE);
        // 256 samples are done; the attack now lasts only 48.
        envelope.setADSR(0.001f, 0.1f, 0.5f, 0.1f, curve);
        const auto attack = Sound::render(envelope, 256, RATE);
        EXPECT_LE(Sound::peak(attack), 1.0f) << curve;
        EXPECT_EQ(attack[0], 1.0f) << curve;

        // The same in the release.
        envelope.noteOff();
        Sound::render(envelope, 1024, RATE);
        envelope.setADSR(0.001f, 0.1f, 0.5f, 0.001f, curve);
        const auto release = Sound::render(envelope, 256, RATE);
        EXPECT_GE(*std::min_element(release.begin(), release.end()), 0.0f) << curve;
        EXPECT_EQ(envelope.status(), Status2::End) << curve;
    }
}

// Delay, attack and hold take 480 samples each, so 720 is the middle of the attack and 1439 the
// last held sample. With blocks of 64 the delay ends 7.5 blocks in, so the change of segment falls
// inside a block.
TEST(DSPv2Envelope, DahdsrDelaysAndHolds) {
    DSPv2::DAHDSR envelope;
    envelope.setDAHDSR(0.01f, 0.01f, 0.01f, 0.1f, 0.5f, 0.1f, 0.0f);
    envelope.noteOn(VoicingType::Poly);
    const auto out = Sound::render(envelope, 48000, RATE, 64);
    EXPECT_EQ(Sound::peak(std::span<const float>(out.data(), 480)), 0.0f);
    EXPECT_NEAR(out[720], 0.5f, 0.01f);
    for (int i : {961, 1200, 1439}) EXPECT_FLOAT_EQ(out[i], 1.0f) << i;
    EXPECT_LT(out[2000], 1.0f);
    EXPECT_FLOAT_EQ(out[47999], 0.5f);
}

// Thirty blocks of 100 samples take both envelopes through attack, decay and sustain, then from
// block 15 through the release of 480 samples to the end, so the pairs are compared in all stages.
TEST(DSPv2Envelope, WithoutABufferTheStateAdvancesAlike) {
    DSPv2::ADSR withBuffer, without;
    for (auto* e : {&withBuffer, &without}) {
        e->setADSR(0.005f, 0.02f, 0.3f, 0.01f, 0.4f);
        e->noteOn(VoicingType::Poly);
    }
    std::vector<float> block(100);
    for (int i = 0; i < 30; ++i) {
        if (i == 15) withBuffer.noteOff(), without.noteOff();
        EXPECT_EQ(withBuffer.process(block.data(), 100, RATE), without.process(nullptr, 100, RATE)) << i;
    }
    // A block of no samples moves nothing and returns the current level twice.
    EXPECT_EQ(withBuffer.process(block.data(), 0, RATE), std::make_pair(withBuffer.level(), withBuffer.level()));
}

// At least three points are needed, and the sustain point must lie strictly between the first and
// the last, from 1 to points - 2. With four points 0 and 3 are refused, and with six points 4 is
// the highest allowed. Both families follow the same rule.
TEST(Envelopes, ConstructionWithTooFewPointsOrABadSustainIsRefused) {
    struct Case {
        unsigned points, sustain;
        bool valid;
    };
    for (auto [points, sustain, valid] :
         {Case{2, 1, false}, {0, 0, false}, {4, 0, false}, {4, 3, false}, {3, 1, true}, {6, 4, true}}) {
        if (valid) {
            EXPECT_NO_THROW(DSPv2::Envelope(points, sustain));
            EXPECT_NO_THROW(DSP::ENV::MultiPointEnvelope(points, sustain));
        } else {
            EXPECT_THROW(DSPv2::Envelope(points, sustain), std::invalid_argument) << points << " " << sustain;
            EXPECT_THROW(DSP::ENV::MultiPointEnvelope(points, sustain), std::invalid_argument)
                << points << " " << sustain;
        }
    }
}

// The zero attack jumps to 1 inside the block, so the returned start is 0 while block[0] is
// already 1. Returned levels are the straight line, 1 - 256 / 24000 = 0.9893, and only the buffer
// holds the square, 0.9788.
TEST(EnvEnvelope, AdsrGivesSquaredStraightLines) {
    DSP::ENV::ADSR envelope;
    envelope.setADSR(0.0f, 0.5f, 0.0f, 0.5f);
    envelope.gateOn(VoicingType::Poly);
    std::vector<float> block(256);
    const auto [start, end] = envelope.process(block.data(), 256, RATE);
    EXPECT_EQ(start, 0.0f);
    EXPECT_NEAR(end, 1.0f - 256.0f / 24000.0f, 1e-6f);
    for (int i : {0, 100, 255}) {
        const float line = 1.0f - float(i) / 255.0f * 256.0f / 24000.0f;
        EXPECT_NEAR(block[i], line * line, 1e-6f) << i;
    }
    // Switching the square off changes the output alone. The line goes on from where it was,
    // reaching 512 / 24000 below 1.
    envelope.setSquareOutputMode(false);
    envelope.process(block.data(), 256, RATE);
    EXPECT_NEAR(block[255], 1.0f - 512.0f / 24000.0f, 1e-6f);
}

// Half of the attack gives 0.5. The release then spreads that 0.5 over its full 480 samples, so
// after 360 of them a quarter is left, 0.125.
TEST(EnvEnvelope, ReleaseArrivesAtItsEndAndGoesIdle) {
    DSP::ENV::ADSR envelope;
    envelope.setADSR(0.01f, 0.01f, 0.8f, 0.01f);
    envelope.setSquareOutputMode(false);
    envelope.gateOn(VoicingType::Poly);
    Sound::render(envelope, 240, RATE);
    envelope.gateOff();
    EXPECT_EQ(envelope.status(), StatusEnv::Release);
    // From wherever it is, the release reaches 0 exactly after its 480 samples.
    const auto out = Sound::render(envelope, 480, RATE, 120);
    EXPECT_NEAR(out[0], 0.5f, 1e-6f);
    EXPECT_NEAR(out[359], 0.125f, 0.01f);
    EXPECT_FALSE(envelope.isActive());
    EXPECT_EQ(envelope.process(nullptr, 64, RATE), std::make_pair(0.0f, 0.0f));
}

// A sustain of -0.5 is held to 0 and one of 1.5 to 1. The second is set while the envelope already
// sustains, and the next block ends at the new level.
TEST(EnvEnvelope, LevelsStayWithinZeroAndOne) {
    DSP::ENV::ADSR envelope;
    envelope.setADSR(0.001f, 0.001f, -0.5f, 0.1f);
    envelope.gateOn(VoicingType::Poly);
    Sound::render(envelope, 1024, RATE);
    EXPECT_EQ(envelope.process(nullptr, 64, RATE).second, 0.0f);
    envelope.setADSR(0.001f, 0.001f, 1.5f, 0.1f);
    EXPECT_EQ(envelope.process(nullptr, 64, RATE).second, 1.0f);
}

// The attack has reached 0.5 when the legato note comes, and its next 24 samples carry it on to
// 0.55. The retrigger then adds 48 / 480 = 0.1, the unchanged slope, where the DSPv2 envelope
// would stretch the rest of the way over the full attack time.
TEST(EnvEnvelope, GateVariantsAndKill) {
    DSP::ENV::ADSR envelope;
    envelope.setADSR(0.01f, 0.01f, 0.5f, 0.01f);
    envelope.gateOn(VoicingType::Poly);
    Sound::render(envelope, 240, RATE);
    const float level = envelope.level();
    envelope.gateOn(VoicingType::Legato);
    EXPECT_EQ(envelope.process(nullptr, 24, RATE).first, level);
    // A retrigger continues from the current level along the attack's slope.
    envelope.gateOn(VoicingType::MonoRetrigger);
    const auto [start, end] = envelope.process(nullptr, 48, RATE);
    EXPECT_NEAR(start, 0.55f, 1e-5f);
    EXPECT_NEAR(end, 0.65f, 1e-5f);
    // Kill drops the level to 0 at once, without a release and without a further process call.
    envelope.kill();
    EXPECT_FALSE(envelope.isActive());
    EXPECT_EQ(envelope.level(), 0.0f);
}

// The first point is fixed at time 0 and level 0, and the last keeps its level of 0 but takes a
// new time. Points in between take both values, as the sustain point 2 shows.
TEST(EnvEnvelope, PointRules) {
    DSP::ENV::MultiPointEnvelope envelope(4, 2);
    envelope.setEnvPoint(3, 0.5f, 0.7f);
    EXPECT_EQ(envelope.point(3).level, 0.0f);
    EXPECT_EQ(envelope.point(3).time, 0.5f);
    envelope.setEnvPoint(0, 1.0f, 1.0f);
    EXPECT_EQ(envelope.point(0).level, 0.0f);
    EXPECT_EQ(envelope.point(0).time, 0.0f);
    envelope.setEnvPoint(7, 1.0f, 1.0f);
    envelope.setEnvPoint(2, 0.25f, 0.6f);
    EXPECT_EQ(envelope.point(2).level, 0.6f);
}

}  // namespace
