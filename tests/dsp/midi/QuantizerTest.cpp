/*
 * Tests that Quantizer holds scheduled notes until a line of their grid and ends them after their
 * length in beats. A test schedules notes, calls process with a clock placed at chosen beats and
 * compares the messages of that block byte by byte. The quantizer carries waiting and sounding
 * notes from call to call, so the order of schedule and process calls decides the result, and a
 * block expected to be empty says as much as a full one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/midi/Quantizer.hpp"
#include "tests/dsp/midi/MidiTestSupport.hpp"

namespace {

using Drevik::TimeSignature;
using Drevik::MIDI::QUANTIZATION_RATE;
using Drevik::MIDI::Quantizer;
using namespace Drevik::Test;
using Drevik::MIDI::QUANTIZE_EIGHTH;
using Drevik::MIDI::QUANTIZE_IMMEDIATE;
using Drevik::MIDI::QUANTIZE_QUARTER;
using Drevik::MIDI::QUANTIZE_SIXTEENTH;
using Drevik::MIDI::QUANTIZE_THIRTY_SECOND;

using Messages = std::vector<Bytes>;

TEST(Quantizer, ImmediateNoteSoundsForItsLengthInBeats) {
    BlockClock clock;
    Quantizer quantizer;
    // The note starts at 0.0 and is due to end at 0.25; the block at 0.2499 checks that the end
    // does not come early.
    quantizer.schedule(0, 60, 90, QUANTIZE_IMMEDIATE, 0.25);
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.0))), (Messages{{0x90, 60, 90}}));
    EXPECT_TRUE(quantizer.process(clock.at(0.125)).empty());
    EXPECT_TRUE(quantizer.process(clock.at(0.2499)).empty());
    // Ended with its own velocity as note-off velocity.
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.25))), (Messages{{0x80, 60, 90}}));
    EXPECT_TRUE(quantizer.process(clock.at(0.375)).empty());
}

TEST(Quantizer, NoteOfLengthZeroEndsAtTheNextProcess) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.process(clock.at(0.0));
    quantizer.schedule(3, 64, 100, QUANTIZE_IMMEDIATE, 0.0);
    // Start and end fall in separate blocks even at length 0: the note-on goes out at 0.01 and the
    // note-off waits for the call at 0.02.
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.01))), (Messages{{0x93, 64, 100}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.02))), (Messages{{0x83, 64, 100}}));
}

TEST(Quantizer, NoteWaitsForTheNextLineOfItsGridInEachMetre) {
    struct Case {
        TimeSignature metre;
        QUANTIZATION_RATE rate;
        double expectedStart;
    };
    // Notes are scheduled at beat 3/32 = 0.09375, just short of the first thirty-second line at
    // 0.125, so the four 4/4 grids have four different next lines. The unlisted rate 9 is expected
    // to act like QUANTIZE_IMMEDIATE.
    const Case cases[] = {
        {{4, 4}, QUANTIZE_QUARTER, 1.0},
        {{4, 4}, QUANTIZE_EIGHTH, 0.5},
        {{4, 4}, QUANTIZE_SIXTEENTH, 0.25},
        {{4, 4}, QUANTIZE_THIRTY_SECOND, 0.125},
        {{4, 4}, QUANTIZE_IMMEDIATE, 3.0 / 32.0},
        {{4, 4}, static_cast<QUANTIZATION_RATE>(9), 3.0 / 32.0},
        // A 6/8 beat is an eighth note.
        {{6, 8}, QUANTIZE_QUARTER, 2.0},
        {{6, 8}, QUANTIZE_EIGHTH, 1.0},
        {{6, 8}, QUANTIZE_SIXTEENTH, 0.5},
        {{6, 8}, QUANTIZE_THIRTY_SECOND, 0.25},
    };
    for (const Case& c : cases) {
        BlockClock clock(c.metre);
        Quantizer quantizer;
        const double block = 1.0 / 32.0;
        for (int i = 0; i <= 3; ++i) {
            quantizer.process(clock.at(i * block));
        }
        quantizer.schedule(0, 60, 100, c.rate, 0.05);
        double started = -1.0;
        // The block at 3/32 is processed again after scheduling, which is how an immediate note
        // can start at 3/32 itself. The search ends before beat 3, beyond the latest expected
        // start of 2.0; a note that fails to start leaves -1.
        for (int i = 3; i < 96 && started < 0.0; ++i) {
            const double beat = i * block;
            for (const Bytes& message : bytesOf(quantizer.process(clock.at(beat)))) {
                if (message == Bytes{0x90, 60, 100}) {
                    started = beat;
                }
            }
        }
        EXPECT_DOUBLE_EQ(started, c.expectedStart)
            << c.metre.numerator << "/" << c.metre.denominator << " rate " << c.rate;
    }
}

TEST(Quantizer, RewindEndsSoundingNotesAndPendingNotesStillStartOnTheirGrid) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.process(clock.at(1.9));
    // Started at 2.0 with length 4.0, these two would end at 6.0, so their note-offs at 1.0 can
    // only come from the jump back.
    quantizer.schedule(0, 60, 100, QUANTIZE_IMMEDIATE, 4.0);
    quantizer.schedule(1, 67, 80, QUANTIZE_IMMEDIATE, 4.0);
    quantizer.process(clock.at(2.0));
    quantizer.schedule(0, 72, 70, QUANTIZE_SIXTEENTH, 0.25);
    // The host loops back: velocity 0 note-offs first, then the waiting note on the new line.
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(1.0))), (Messages{{0x80, 60, 0}, {0x81, 67, 0}, {0x90, 72, 70}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(1.25))), (Messages{{0x80, 72, 70}}));
}

TEST(Quantizer, RepeatedKeyEndsThePreviousNoteBeforeTheNextBegins) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.schedule(0, 60, 100, QUANTIZE_IMMEDIATE, 2.0);
    quantizer.process(clock.at(0.0));
    // Takes over from the first note at 0.25 and is due to end at 0.25 + 2.0 = 2.25; silence at
    // 2.0 shows that the old end was dropped. The note on channel 1 is another key and ends at
    // 0.25 + 0.5 = 0.75.
    quantizer.schedule(0, 60, 50, QUANTIZE_IMMEDIATE, 2.0);
    quantizer.schedule(1, 60, 40, QUANTIZE_IMMEDIATE, 0.5);
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.25))), (Messages{{0x80, 60, 100}, {0x90, 60, 50}, {0x91, 60, 40}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.75))), (Messages{{0x81, 60, 40}}));
    // The new note keeps its own length from its own start.
    EXPECT_TRUE(quantizer.process(clock.at(2.0)).empty());
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(2.25))), (Messages{{0x80, 60, 50}}));
}

// A key is its channel and its note: note 61 on channel 0 and note 60 on channel 1 (whose sum
// is the same) start and end each on its own.
TEST(Quantizer, KeysOfTheSameSumOnOtherChannelsStayApart) {
    BlockClock clock;
    Quantizer quantizer;
    // The lengths differ so that mixing up the two keys would end the wrong note at 0.5.
    quantizer.schedule(0, 61, 100, QUANTIZE_IMMEDIATE, 1.0);
    quantizer.schedule(1, 60, 80, QUANTIZE_IMMEDIATE, 0.5);
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.0))), (Messages{{0x90, 61, 100}, {0x91, 60, 80}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.5))), (Messages{{0x81, 60, 80}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(1.0))), (Messages{{0x80, 61, 100}}));
}

TEST(Quantizer, RepeatedKeyOnAGridEndsThePreviousNoteOnlyWhenTheNextStarts) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.schedule(0, 60, 100, QUANTIZE_IMMEDIATE, 4.0);
    quantizer.process(clock.at(0.0));
    // Scheduling alone leaves the sounding note untouched: nothing comes out at 0.5, and on the
    // quarter line at 1.0 the note-off precedes the note-on of the same key.
    quantizer.schedule(0, 60, 50, QUANTIZE_QUARTER, 1.0);
    EXPECT_TRUE(quantizer.process(clock.at(0.5)).empty());
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(1.0))), (Messages{{0x80, 60, 100}, {0x90, 60, 50}}));
}

TEST(Quantizer, KeyAlreadyWaitingKeepsItsFirstSchedule) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.schedule(0, 60, 100, QUANTIZE_IMMEDIATE, 0.5);
    // Ignored as a whole: the note sounds with velocity 100, not 20, and ends at 0.5, not 3.0.
    quantizer.schedule(0, 60, 20, QUANTIZE_IMMEDIATE, 3.0);
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.0))), (Messages{{0x90, 60, 100}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.5))), (Messages{{0x80, 60, 100}}));
}

TEST(Quantizer, FlushDropsWaitingNotesAndEndsSoundingOnes) {
    BlockClock clock;
    Quantizer quantizer;
    quantizer.schedule(2, 48, 100, QUANTIZE_IMMEDIATE, 4.0);
    quantizer.process(clock.at(0.0));
    quantizer.schedule(0, 50, 100, QUANTIZE_QUARTER, 1.0);
    // Flush ends the note with velocity 0 instead of its own 100. The later blocks lie on the
    // waiting note's line (1.0) and past the flushed note's planned end (4.0), so a leftover of
    // either would show.
    EXPECT_EQ(bytesOf(quantizer.flush()), (Messages{{0x82, 48, 0}}));
    EXPECT_TRUE(quantizer.process(clock.at(1.0)).empty());
    EXPECT_TRUE(quantizer.process(clock.at(5.0)).empty());
}

TEST(Quantizer, NotesVelocitiesAndChannelsAreClampedToTheMidiRange) {
    BlockClock clock;
    Quantizer quantizer;
    // Channel 20 becomes 15 (status 0x9F), note 200 and velocity 300 become 127, and note -5
    // becomes 0. The note scheduled second is expected first, so a block's messages need not
    // follow the order of scheduling.
    quantizer.schedule(20, 200, 300, QUANTIZE_IMMEDIATE, 0.0);
    quantizer.schedule(0, -5, 64, QUANTIZE_IMMEDIATE, 0.0);
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.0))), (Messages{{0x90, 0, 64}, {0x9F, 127, 127}}));
    EXPECT_EQ(bytesOf(quantizer.process(clock.at(0.1))), (Messages{{0x80, 0, 64}, {0x8F, 127, 127}}));
}

}  // namespace
