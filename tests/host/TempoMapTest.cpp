/*
 * Checks how a tempo map turns ticks into seconds, and seconds into quarter notes, tempo, bar
 * start and metre. A map counts its ticks either per quarter note (metrical) or per second
 * (timecode); changes are added in tick order and queries follow. It starts at 120 bpm, so quarter
 * notes last 0.5 s until a change says otherwise.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/TempoMap.hpp"

namespace {

using Drevik::TimeSignature;
using Drevik::Host::TempoMap;

// Tempos are microseconds per quarter note: 60000000 / 500000 = 120.
constexpr std::uint32_t BPM_120 = 500000;
constexpr std::uint32_t BPM_60 = 1000000;

TEST(TempoMap, MetricalTicksFollowEveryTempoChange) {
    TempoMap map = TempoMap::metrical(480);
    // Two quarter notes at 0.5 s put this change at 1.0 s, two more at 1 s put the next at 3.0 s,
    // and tick 2400 lies one 0.4 s quarter note later, at 3.4 s.
    map.addTempo(960, BPM_60);
    map.addTempo(1920, 400000);  // 150 bpm
    EXPECT_DOUBLE_EQ(map.secondsAt(0), 0.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(480), 0.5);
    EXPECT_DOUBLE_EQ(map.secondsAt(960), 1.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(1440), 2.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(1920), 3.0);
    EXPECT_DOUBLE_EQ(map.secondsAt(2400), 3.4);

    // Half a second past the change at 1.0 s (quarter note 2) is half a quarter note at 60 bpm,
    // hence 2.5.
    const auto position = map.positionAt(1.5);
    EXPECT_DOUBLE_EQ(position.bpm, 60.0);
    EXPECT_DOUBLE_EQ(position.quarterNotePosition, 2.5);
    EXPECT_DOUBLE_EQ(map.positionAt(3.4).quarterNotePosition, 5.0);
    EXPECT_DOUBLE_EQ(map.positionAt(3.4).bpm, 150.0);
    // The starting 120 bpm entry counts as a change too.
    ASSERT_EQ(map.tempoChanges().size(), 3u);
    EXPECT_DOUBLE_EQ(map.tempoChanges()[2].seconds, 3.0);
    EXPECT_DOUBLE_EQ(map.tempoChanges()[2].quarterNotePosition, 4.0);
}

TEST(TempoMap, DownbeatsCountBarsFromEachMetreChange) {
    // 3/4 for two bars, then 6/8 (three quarter notes a bar) from quarter note 6.
    TempoMap map = TempoMap::metrical(480);
    map.addTimeSignature(0, {3, 4});
    map.addTimeSignature(6 * 480, {6, 8});
    struct Case {
        double quarterNotes, downbeat;
        TimeSignature signature;
    };
    const Case cases[] = {
        {0.0, 0.0, {3, 4}}, {2.9, 0.0, {3, 4}}, {3.0, 3.0, {3, 4}}, {5.99, 3.0, {3, 4}},
        {6.0, 6.0, {6, 8}}, {8.5, 6.0, {6, 8}}, {9.0, 9.0, {6, 8}}, {10.0, 9.0, {6, 8}},
    };
    for (const Case& c : cases) {
        const auto position = map.positionAt(c.quarterNotes * 0.5);  // 120 bpm
        EXPECT_NEAR(position.quarterNotePosition, c.quarterNotes, 1e-12) << c.quarterNotes;
        EXPECT_DOUBLE_EQ(position.downbeatPosition, c.downbeat) << c.quarterNotes;
        EXPECT_EQ(position.timeSignature, c.signature) << c.quarterNotes;
    }
}

TEST(TempoMap, TimecodeTicksIgnoreTempoWhileMusicalPositionsFollowIt) {
    TempoMap map = TempoMap::timecode(1000.0);
    map.addTempo(1000, BPM_60);
    EXPECT_DOUBLE_EQ(map.secondsAt(2500), 2.5);
    // Two quarter notes in the first second at 120 bpm, then one a second.
    EXPECT_DOUBLE_EQ(map.positionAt(2.5).quarterNotePosition, 3.5);
    EXPECT_DOUBLE_EQ(map.positionAt(2.5).bpm, 60.0);
}

TEST(TempoMap, AChangeAtTheTickOfTheLatestReplacesIt) {
    TempoMap map = TempoMap::metrical(96);
    EXPECT_DOUBLE_EQ(map.positionAt(0.0).bpm, 120.0);
    map.addTempo(0, BPM_60);
    map.addTimeSignature(0, {7, 8});
    map.addTempo(96, BPM_120);
    map.addTempo(96, BPM_60);
    // Only the starting entry and tick 96 remain, both at 60 bpm, so tick 192 is two full seconds.
    ASSERT_EQ(map.tempoChanges().size(), 2u);
    EXPECT_DOUBLE_EQ(map.tempoChanges()[1].bpm, 60.0);
    ASSERT_EQ(map.timeSignatureChanges().size(), 1u);
    EXPECT_EQ(map.timeSignatureChanges()[0].timeSignature, (TimeSignature{7, 8}));
    EXPECT_DOUBLE_EQ(map.secondsAt(192), 2.0);
}

TEST(TempoMap, RefusesChangesOutOfOrderAndUnplayableValues) {
    TempoMap map = TempoMap::metrical(480);
    map.addTimeSignature(960, {4, 4});
    // Order is kept across both kinds of change: the metre change at 960 bars an earlier tempo.
    EXPECT_THROW(map.addTempo(480, BPM_60), std::invalid_argument);
    // Tick 1000 is in order, so here the value alone is refused.
    EXPECT_THROW(map.addTempo(1000, 0), std::invalid_argument);
    EXPECT_THROW(map.addTimeSignature(1000, {0, 4}), std::invalid_argument);
    EXPECT_THROW(TempoMap::metrical(0), std::invalid_argument);
    EXPECT_THROW(TempoMap::timecode(0.0), std::invalid_argument);
}

}  // namespace
