/*
 * Checks how the clock turns host positions, its own tempo or incoming MIDI clock ticks into a
 * beat position, and how grid indices, trigger flags and distances follow from that position. Each
 * block is a pre call, which sets the position and triggers for the block's start, and then a post
 * call, which moves the clock on by the frames rendered. State carries over from block to block,
 * so the tests keep the two calls paired and place their checks after the pre call. The groove
 * adapter is processed after the clock and derives a swung, shifted sixteenth grid from it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/Clock.hpp"
#include "engine/GrooveClockAdapter.hpp"

namespace {

using Drevik::Clock;
using Drevik::GrooveClockAdapter;
using Drevik::TimeSignature;

constexpr TimeSignature FOUR_FOUR{4, 4};
constexpr float RATE = 48000.0f;

// Runs one whole host-synced block. The post call leaves the position and triggers of the block
// readable, so callers can still check them afterwards.
void hostBlock(Clock& clock, double position, TimeSignature metre = FOUR_FOUR, double bpm = 120.0) {
    clock.hostSync_pre(metre, bpm, position, 0.0);
    clock.hostSync_post(512, RATE);
}

// Grid indices start at -1, so even position 0, with index 0, counts as a change and triggers
// every grid.
TEST(Clock, FreshClockReportsEveryGridOnItsFirstBlock) {
    Clock clock;
    EXPECT_EQ(clock.bpm(), 120.0);
    EXPECT_EQ(clock.timeSignature(), FOUR_FOUR);
    EXPECT_EQ(clock.beat16(), -1);
    EXPECT_FALSE(clock.isTriggered_beat());
    clock.internalSync_pre(FOUR_FOUR, 120.0, false);
    for (bool triggered :
         {clock.isTriggered_beat(), clock.isTriggered_4(), clock.isTriggered_6(), clock.isTriggered_8(),
          clock.isTriggered_12(), clock.isTriggered_16(), clock.isTriggered_32()})
        EXPECT_TRUE(triggered);
    EXPECT_TRUE(clock.isRewinded());  // position 0
}

// 24000 frames at 48 kHz are 0.5 s, exactly one beat at 120 BPM, so the position equals the block
// number.
TEST(Clock, InternalTempoAdvancesByTheBlockLength) {
    Clock clock;
    for (int block = 0; block < 6; ++block) {
        clock.internalSync_pre(FOUR_FOUR, 120.0, false);
        EXPECT_DOUBLE_EQ(clock.beatPosition(), block);
        EXPECT_TRUE(clock.isTriggered_beat()) << block;
        EXPECT_EQ(clock.beat16(), 4 * block);
        EXPECT_EQ(clock.beat4(), block);
        EXPECT_EQ(clock.beat32(), 8 * block);
        EXPECT_EQ(clock.isRewinded(), block == 0);
        clock.internalSync_post(24000, RATE);  // half a second
    }
    EXPECT_EQ(clock.sampleTime(), 6u * 24000u);
    // The last argument restarts the clock: without it this block would start at beat 6.
    clock.internalSync_pre(FOUR_FOUR, 120.0, true);
    EXPECT_EQ(clock.beatPosition(), 0.0);
    EXPECT_TRUE(clock.isRewinded());
}

// secPerBeat is 60 / bpm whatever the metre. beatPerQuaterNote comes out as 4 / denominator, the
// length of a beat in quarter notes: in 6/8 it is 4 / 8 = 0.5, so beat 3 lies at quarter-note
// position 1.5 and beat4() is 1.
TEST(Clock, DerivedAnswers) {
    struct Case {
        TimeSignature metre;
        double bpm;
        double secPerBeat, beatPerQuaterNote, secPerQuaterNote;
    };
    const Case cases[] = {
        {{4, 4}, 120.0, 0.5, 1.0, 0.5},
        {{6, 8}, 120.0, 0.5, 0.5, 0.25},
        {{3, 2}, 60.0, 1.0, 2.0, 2.0},
        {{4, 0}, 120.0, 0.5, 1.0, 0.5},  // a denominator of 0 counts as 4
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.hostSync_pre(c.metre, c.bpm, 3.0, 0.0);
        EXPECT_DOUBLE_EQ(clock.secPerBeat(), c.secPerBeat);
        EXPECT_DOUBLE_EQ(clock.beatPerSec(), 1.0 / c.secPerBeat);
        EXPECT_DOUBLE_EQ(clock.beatPerQuaterNote(), c.beatPerQuaterNote);
        EXPECT_DOUBLE_EQ(clock.secPerQuaterNote(), c.secPerQuaterNote);
        EXPECT_DOUBLE_EQ(clock.quaterNotePosition(), 3.0 * c.beatPerQuaterNote);
        EXPECT_EQ(clock.beat4(), int(3.0 * c.beatPerQuaterNote));
    }
}

// The beat is an eighth here, so beat8() equals the beat number and each beat spans two
// sixteenths.
TEST(Clock, SixEightCountsQuarterNotesAsTwoBeats) {
    Clock clock;
    const TimeSignature sixEight{6, 8};
    for (int beat = 0; beat < 4; ++beat) {
        hostBlock(clock, beat, sixEight);
        EXPECT_EQ(clock.beat16(), 2 * beat);
        EXPECT_EQ(clock.beat8(), beat);
        EXPECT_DOUBLE_EQ(clock.quaterNotePosition(), beat / 2.0);
    }
}

TEST(Clock, HostLoopRewinds) {
    Clock clock;
    hostBlock(clock, 8.0);
    EXPECT_FALSE(clock.isRewinded());
    hostBlock(clock, 8.25);
    EXPECT_FALSE(clock.isRewinded());
    EXPECT_FALSE(clock.isTriggered_beat());
    // From 8.0 to 8.25 the quarter index stays at 8, while the sixteenth index goes from 32 to 33.
    EXPECT_TRUE(clock.isTriggered_4() == false && clock.isTriggered_16());
    hostBlock(clock, 7.5);
    EXPECT_TRUE(clock.isRewinded());
    // A trigger means that the index changed, in either direction: going back from beat 8 to 7
    // fires it, although 7.5 is not on a line.
    EXPECT_TRUE(clock.isTriggered_beat());
    EXPECT_EQ(clock.beatCounter().index, 7);
    EXPECT_DOUBLE_EQ(clock.beatCounter().fraction, 0.5);
    // The sample time counts rendered frames and ignores the jump back.
    EXPECT_EQ(clock.sampleTime(), 3u * 512u);
}

// The flag compares a block's tempo with the previous one's, so it holds for just one block after
// the change. The first block matches the initial 120 and does not count.
TEST(Clock, TempoChange) {
    Clock clock;
    clock.internalSync_pre(FOUR_FOUR, 120.0, false);
    EXPECT_FALSE(clock.isTempoChanged());
    clock.internalSync_post(64, RATE);
    clock.internalSync_pre(FOUR_FOUR, 130.0, false);
    EXPECT_TRUE(clock.isTempoChanged());
    clock.internalSync_post(64, RATE);
    clock.internalSync_pre(FOUR_FOUR, 130.0, false);
    EXPECT_FALSE(clock.isTempoChanged());
}

// The index is cut toward zero. The distance to the nearest line is the fraction below 0.5 and
// fraction - 1 from 0.5 on, so 3.5 gives -0.5; the distance to the next line is 1 - fraction,
// which for -0.25 makes 1.25.
TEST(Clock, GridDistances) {
    struct Case {
        double position;
        int index;
        double toTrigger, toNextTrigger;
    };
    const Case cases[] = {
        {3.2, 3, 0.2, 0.8},
        {3.5, 3, -0.5, 0.5},
        {0.7, 0, -0.3, 0.3},
        {-0.25, 0, -0.25, 1.25},  // fraction carries the sign of the position
    };
    for (const Case& c : cases) {
        Clock::BeatCounter counter;
        counter.update(c.position);
        EXPECT_EQ(counter.index, c.index) << c.position;
        EXPECT_NEAR(counter.distanceToTrigger(), c.toTrigger, 1e-12) << c.position;
        EXPECT_NEAR(counter.distanceToNextTrigger(), c.toNextTrigger, 1e-12) << c.position;
    }
    Clock clock;
    hostBlock(clock, 0.175);  // sixteenth grid at 0.7
    EXPECT_NEAR(clock.distanceToTrigger_16(), -0.3, 1e-12);
    EXPECT_NEAR(clock.distanceToNextTrigger_16(), 0.3, 1e-12);
}

TEST(Clock, GuardsValuesThatAreNotNumbers) {
    Clock clock;
    hostBlock(clock, 2.0);
    // With NaN for both values the clock keeps its tempo and carries on from where the last post
    // call left it: 2 beats per second x 512 / 48000 s past beat 2.
    clock.hostSync_pre(FOUR_FOUR, std::nan(""), std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_EQ(clock.bpm(), 120.0);
    EXPECT_NEAR(clock.beatPosition(), 2.0 + 2.0 * 512.0 / RATE, 1e-12);  // where the clock would be
    clock.hostSync_post(512, RATE);

    clock.hostSync_pre(FOUR_FOUR, 120.0, 1e300, 0.0);
    // A position too large for an int saturates the indices, since converting it directly would be
    // undefined behaviour.
    EXPECT_EQ(clock.beatCounter().index, INT_MAX);
    EXPECT_EQ(clock.beat32(), INT_MAX);
    clock.hostSync_pre(FOUR_FOUR, 120.0, -std::numeric_limits<double>::infinity(), 0.0);
    EXPECT_TRUE(std::isfinite(clock.beatPosition()));

    Clock stalled;
    stalled.internalSync_pre(FOUR_FOUR, 120.0, false);
    // A sample rate of 0 gives no usable duration, so the position stays put while the frame count
    // still grows.
    stalled.internalSync_post(512, 0.0f);
    stalled.internalSync_pre(FOUR_FOUR, 120.0, false);
    EXPECT_EQ(stalled.beatPosition(), 0.0);
    EXPECT_EQ(stalled.sampleTime(), 512u);
}

// MIDI-synced blocks at 48 kHz with a given number of clock ticks each.
struct MidiBlocks {
    Clock clock;
    // Differs from the 120 BPM that the ticks stand for, so bpm() shows which source the clock is
    // following.
    static constexpr double INTERNAL_BPM = 100.0;

    void run(unsigned ticks, unsigned frames) {
        clock.midiSync_pre(FOUR_FOUR, INTERNAL_BPM, false, ticks);
        clock.midiSync_post(frames, RATE);
    }
};

// The first tick only locks; counting begins with the next one. The estimate sets n ticks against
// the n - 1 gaps between them, so it reads high at first: 240 BPM after two ticks, and exactly 120
// from 96 ticks on.
TEST(Clock, MidiClockEstimateAfterLock) {
    // One tick per block at a steady 120 BPM: 24 ticks per quarter note, 1/48 s apart.
    constexpr unsigned TICK_FRAMES = 1000;
    MidiBlocks midi;
    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 1);
    EXPECT_EQ(midi.clock.bpm(), MidiBlocks::INTERNAL_BPM);  // not locked yet
    midi.clock.midiSync_post(TICK_FRAMES, RATE);            // locks; the count starts afresh

    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 1);  // first tick after lock
    // One tick has no gap to measure, so the estimate sits at the upper tempo limit.
    EXPECT_EQ(midi.clock.bpm(), 999.0);
    EXPECT_EQ(midi.clock.beatPosition(), 0.0);  // the empty count does not wrap around
    midi.clock.midiSync_post(TICK_FRAMES, RATE);

    for (unsigned tick = 2; tick <= 130; ++tick) {
        midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 1);
        // bpm now is the estimate made at the previous tick.
        const unsigned n = tick - 1;
        const double expected = n == 1 ? 999.0 : n >= 96 ? 120.0 : 120.0 * n / (n - 1);
        EXPECT_NEAR(midi.clock.bpm(), expected, 1e-9) << "after tick " << n;
        // The tick handed to this block is not in its position yet: at tick 26 the position is 24
        // / 24, one quarter note.
        EXPECT_NEAR(midi.clock.beatPosition(), (tick - 2) / 24.0, 1e-12) << tick;
        midi.clock.midiSync_post(TICK_FRAMES, RATE);
    }
    // One locking block, the first counted tick and 129 loop passes make 131; locking does not
    // reset the sample time.
    EXPECT_EQ(midi.clock.sampleTime(), 131u * TICK_FRAMES);
}

TEST(Clock, MidiClockTimesOutAndResumes) {
    MidiBlocks midi;
    for (int tick = 0; tick < 40; ++tick) midi.run(1, 1000);
    // Of the 40 ticks one locked and 39 were counted, and bpm() still shows the estimate made at
    // the 38th.
    ASSERT_NEAR(midi.clock.bpm(), 120.0 * 38 / 37, 1e-9);

    // 1/48 s have passed since the last tick; each silent block adds 1/32 s.
    double sinceTick = 1000.0 / RATE;
    // Four silent blocks start before 0.125 s have passed, the last at about 0.115 s, and they
    // keep the MIDI tempo.
    while (sinceTick < 0.125) {
        midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 0);
        EXPECT_NE(midi.clock.bpm(), MidiBlocks::INTERNAL_BPM) << sinceTick;
        midi.clock.midiSync_post(1500, RATE);
        sinceTick += 1500.0 / RATE;
    }
    // Timed out: the block runs on the internal tempo, but ticks arriving now keep the count
    // (39 ticks so far, this is the 40th).
    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 1);
    EXPECT_EQ(midi.clock.bpm(), MidiBlocks::INTERNAL_BPM);
    midi.clock.midiSync_post(1000, RATE);
    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 0);
    // The 40th tick was counted during the timeout, so the position is (40 - 1) / 24.
    EXPECT_NEAR(midi.clock.beatPosition(), 39.0 / 24.0, 1e-12);
    midi.clock.midiSync_post(1000, RATE);

    // Two timed-out steps drop the lock; the next ticks count from zero again.
    for (int block = 0; block < 8; ++block) midi.run(0, 1500);
    midi.run(1, 1000);  // locks afresh
    midi.run(1, 1000);
    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, false, 0);
    EXPECT_EQ(midi.clock.beatPosition(), 0.0);
}

TEST(Clock, MidiClockRestartPutsTheBlockAtZero) {
    MidiBlocks midi;
    for (int tick = 0; tick < 30; ++tick) midi.run(1, 1000);
    // Without the restart this block would start at 28 / 24 quarter notes; the request wins over
    // the tick count at once.
    midi.clock.midiSync_pre(FOUR_FOUR, MidiBlocks::INTERNAL_BPM, true, 1);
    EXPECT_EQ(midi.clock.beatPosition(), 0.0);
    EXPECT_TRUE(midi.clock.isRewinded());
}

// Swing moves the start of the second sixteenth from 1/2 to 2/3 of its eighth. An eighth is half a
// beat, so full swing puts it at 1/3 beat instead of 1/4. The offsets of 1e-9 test both sides of
// each line.
TEST(GrooveClockAdapter, SwingDelaysTheSecondSixteenth) {
    struct Case {
        double swing, position;
        int sixteenth, eighth;
    };
    const double third = 1.0 / 3.0;
    const Case cases[] = {
        {0.0, 0.25 + 1e-9, 1, 0},
        {1.0, 0.25 + 1e-9, 0, 0},
        {1.0, third - 1e-9, 0, 0},
        {1.0, third + 1e-9, 1, 0},
        {1.0, 0.5 - 1e-9, 1, 0},
        {1.0, 0.5 + 1e-9, 2, 1},
        {1.0, 0.75 + 1e-9, 2, 1},
        {1.0, 1.0 / 3.0 + 1.0 / 2.0 + 1e-9, 3, 1},
        {0.5, 0.25 + 1.0 / 24.0 + 1e-9, 1, 0},  // swing 0.5 starts it at 7/12 of the eighth
        {0.5, 0.25 + 1.0 / 24.0 - 1e-9, 0, 0},
    };
    for (const Case& c : cases) {
        Clock clock;
        hostBlock(clock, c.position);
        GrooveClockAdapter groove;
        groove.process(&clock, c.swing, 0.0);
        EXPECT_EQ(groove.beat16(), c.sixteenth) << c.swing << " @ " << c.position;
        EXPECT_EQ(groove.beat8(), c.eighth) << c.swing << " @ " << c.position;
        // Swing must leave the eighth grid alone.
        EXPECT_EQ(groove.beat8(), clock.beat8());
    }
}

TEST(GrooveClockAdapter, ForwardsTheBeatGridAndTempo) {
    Clock clock;
    hostBlock(clock, 2.7, TimeSignature{6, 8}, 90.0);
    GrooveClockAdapter groove;
    // The third argument is a shift in beats taken off the position: 2.7 - 0.2 = 2.5. In 6/8 that
    // is 1.25 quarter notes, hence beat4() 1 and beat16() 5.
    groove.process(&clock, 0.0, 0.2);
    EXPECT_DOUBLE_EQ(groove.beatPosition(), 2.5);
    EXPECT_DOUBLE_EQ(groove.quaterNotePosition(), 1.25);
    EXPECT_EQ(groove.beat4(), 1);
    EXPECT_EQ(groove.beat16(), 5);
    EXPECT_EQ(groove.bpm(), 90.0);
    EXPECT_EQ(groove.timeSignature(), (TimeSignature{6, 8}));
    EXPECT_EQ(groove.beatPerQuaterNote(), 0.5);
    EXPECT_EQ(groove.sampleTime(), 512u);
    // The beat counter is the clock's own object, so it still reflects the unshifted 2.7; the
    // sixteenth counter belongs to the adapter because swing and shift change it.
    EXPECT_EQ(&groove.beatCounter(), &clock.beatCounter());
    EXPECT_DOUBLE_EQ(groove.distanceToTrigger_beat(), clock.distanceToTrigger_beat());
    EXPECT_NE(&groove.beat16Counter(), &clock.beat16Counter());
}

// 64 blocks of 1/16 beat cover four beats, or 16 sixteenths. Swing delays every second line but
// each is still crossed once, and the first block counts as a crossing too.
TEST(GrooveClockAdapter, TracksGridCrossingsBetweenBlocks) {
    Clock clock;
    GrooveClockAdapter groove;
    int crossings = 0;
    for (int block = 0; block < 64; ++block) {
        hostBlock(clock, block / 16.0);  // four blocks per sixteenth
        groove.process(&clock, 1.0, 0.0);
        if (groove.isTriggered_16()) ++crossings;
    }
    EXPECT_EQ(crossings, 16);
}

TEST(GrooveClockAdapter, ReadsAsAFreshClockBeforeItsFirstProcess) {
    GrooveClockAdapter groove;
    EXPECT_EQ(groove.bpm(), 120.0);
    EXPECT_EQ(groove.beat16(), -1);
    EXPECT_FALSE(groove.isTriggered_beat());
    // Without a clock, and with NaN for swing and shift, the adapter falls back to position 0, so
    // its sixteenth index goes from -1 to 0.
    groove.process(nullptr, std::nan(""), std::nan(""));
    EXPECT_EQ(groove.beatPosition(), 0.0);
    EXPECT_EQ(groove.beat16(), 0);
}

}  // namespace
