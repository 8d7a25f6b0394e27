/*
 * Plays keys into the arpeggiator block by block and compares the notes that come out, with their
 * times and velocities. A BlockClock supplies the beat position, metre and swing, and an
 * EffectorRun feeds it the blocks: block() takes the incoming messages, runUntil() goes on to a
 * given beat, and the recorded events are read afterwards. Times are in beats of the metre's
 * denominator note, so step lengths are converted with stepBeats(). Settings are mostly made
 * before the first key, since a key can start a step in its own block.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "dsp/midi/Arpeggiator.hpp"
#include "tests/dsp/midi/MidiTestSupport.hpp"

namespace {

using Drevik::MidiMessage;
using Drevik::TimeSignature;
using Drevik::MIDI::Arpeggiator;
using Drevik::MIDI::QUANTIZATION_RATE;
using Drevik::MIDI::QUANTIZE_EIGHTH;
using Drevik::MIDI::QUANTIZE_IMMEDIATE;
using Drevik::MIDI::QUANTIZE_QUARTER;
using Drevik::MIDI::QUANTIZE_SIXTEENTH;
using Drevik::MIDI::QUANTIZE_THIRTY_SECOND;
using namespace Drevik::Test;

using Messages = std::vector<Bytes>;
using Notes = std::vector<int>;

constexpr TimeSignature FOUR_FOUR{4, 4};
constexpr TimeSignature SIX_EIGHT{6, 8};
constexpr TimeSignature TWO_TWO{2, 2};

// Length of a step of the rate in the clock's beats (the metre's denominator note).
double stepBeats(double quarterNotes, TimeSignature metre) { return quarterNotes * metre.denominator / 4.0; }

std::string label(TimeSignature metre, double swing) {
    return std::to_string(metre.numerator) + "/" + std::to_string(metre.denominator) + " swing " +
           std::to_string(swing);
}

// All the keys go into one queue and so arrive in the same block, which lets the first step
// already choose among the whole chord.
MidiQueue keys(const Notes& notes, int velocity = 100) {
    MidiQueue queue;
    for (int note : notes) {
        queue.push_back(on(note, velocity));
    }
    return queue;
}

// Steps that transpose by their own index, so every played note names its step.
void numberSteps(Arpeggiator& arpeggiator) {
    for (unsigned i = 0; i < arpeggiator.stepLength(); ++i) {
        arpeggiator.step(i).setTranspose(static_cast<int>(i));
    }
}

TEST(Arpeggiator, EachPatternOverOneToSeveralOctavesInEveryMetreAndSwing) {
    struct Case {
        const char* name;
        Arpeggiator::ARPEGGIO_STYLE style;
        Notes keys;
        unsigned octaves;
        unsigned patternLength;
        Notes expected;  // counters 0..15
    };
    // With n notes over all octaves, the position is the counter modulo the pattern length, then
    // modulo n. Six notes and length 8 give 0 to 5, 0, 1 and then 0 again at counter 8. The
    // two-way styles turn round whenever the counter divided by n is odd, using the counter before
    // the pattern length is applied. For three notes up-down, counter 10 has position 2 and 10 / 3
    // = 3, so it counts from the top and plays 60. Length 0 holds the upward style on its first
    // note.
    const Case cases[] = {
        {"up, one octave",
         Arpeggiator::STYLE_UP,
         {60, 64, 67},
         1,
         8,
         {60, 64, 67, 72, 76, 79, 60, 64, 60, 64, 67, 72, 76, 79, 60, 64}},
        {"up, two octaves",
         Arpeggiator::STYLE_UP,
         {48, 55},
         2,
         16,
         {48, 55, 60, 67, 72, 79, 48, 55, 60, 67, 72, 79, 48, 55, 60, 67}},
        {"up, pattern length 1",
         Arpeggiator::STYLE_UP,
         {60, 64},
         0,
         0,
         {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}},
        {"up, octaves above 127 fold back",
         Arpeggiator::STYLE_UP,
         {120},
         2,
         8,
         {120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120, 120}},
        {"down",
         Arpeggiator::STYLE_DOWN,
         {60, 64, 67},
         0,
         8,
         {67, 64, 60, 67, 64, 60, 67, 64, 67, 64, 60, 67, 64, 60, 67, 64}},
        {"down, three octaves",
         Arpeggiator::STYLE_DOWN,
         {40},
         3,
         16,
         {76, 64, 52, 40, 76, 64, 52, 40, 76, 64, 52, 40, 76, 64, 52, 40}},
        {"up-down",
         Arpeggiator::STYLE_UP_DOWN,
         {60, 64, 67},
         0,
         8,
         {60, 64, 67, 67, 64, 60, 60, 64, 60, 64, 60, 67, 64, 67, 60, 64}},
        {"up-down, one octave",
         Arpeggiator::STYLE_UP_DOWN,
         {60, 64},
         1,
         8,
         {60, 64, 72, 76, 76, 72, 64, 60, 60, 64, 72, 76, 76, 72, 64, 60}},
        {"down-up",
         Arpeggiator::STYLE_DOWN_UP,
         {60, 64, 67},
         0,
         8,
         {67, 64, 60, 60, 64, 67, 67, 64, 67, 64, 67, 60, 64, 60, 67, 64}},
        {"down-up, pattern length 0 follows the counter",
         Arpeggiator::STYLE_DOWN_UP,
         {60, 64},
         0,
         0,
         {64, 60, 60, 64, 64, 60, 60, 64, 64, 60, 60, 64, 64, 60, 60, 64}},
    };
    // Metre and swing may move the steps in time but must not change which notes are played, so
    // the same lists hold for all four combinations.
    for (TimeSignature metre : {FOUR_FOUR, SIX_EIGHT}) {
        for (double swing : {0.0, 1.0}) {
            for (const Case& c : cases) {
                Arpeggiator arpeggiator(16);
                arpeggiator.setStyle(c.style);
                arpeggiator.setOctaveRange(c.octaves);
                arpeggiator.setPatternLength(c.patternLength);
                BlockClock clock(metre, swing);
                const double step = stepBeats(0.25, metre);
                // Twelve blocks to a step put the lines of full swing on block starts too: the
                // second step of a pair begins after 4/3 of a step, which is 16 blocks.
                EffectorRun run(arpeggiator, clock, step / 12.0);
                run.block(keys(c.keys));
                // Stops before step 16, so exactly the counters 0 to 15 have played.
                run.runUntil(16 * step);
                EXPECT_EQ(run.noteOnNotes(), c.expected) << c.name << ", " << label(metre, swing);
            }
        }
    }
}

TEST(Arpeggiator, RandomStylePicksUniformlyAmongTheNotesOverTheOctaves) {
    Arpeggiator arpeggiator(16);
    arpeggiator.setStyle(Arpeggiator::STYLE_RANDOM);
    // One octave on top of the keys themselves: three keys give six notes.
    arpeggiator.setOctaveRange(1);
    arpeggiator.setPatternLength(1);  // plays no part in the random order
    EXPECT_EQ(arpeggiator.style(), Arpeggiator::STYLE_RANDOM);
    BlockClock clock(SIX_EIGHT, 1.0);
    const double step = stepBeats(0.25, SIX_EIGHT);
    EffectorRun run(arpeggiator, clock, step / 4.0);
    run.block(keys({60, 64, 67}));
    const int steps = 600;
    run.runUntil(steps * step);
    const Notes played = run.noteOnNotes();
    ASSERT_EQ(played.size(), static_cast<std::size_t>(steps));
    std::map<int, int> counts;
    int changes = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        ++counts[played[i]];
        // Independent picks differ from the one before five times in six, about 499 changes here,
        // so half the steps is a generous lower bound that a pick held over several steps would
        // miss.
        changes += i > 0 && played[i] != played[i - 1];
    }
    // Six notes, 100 picks each expected; the bounds lie more than four deviations out.
    ASSERT_EQ(counts.size(), 6u);
    for (int note : {60, 64, 67, 72, 76, 79}) {
        EXPECT_GT(counts[note], 60) << note;
        EXPECT_LT(counts[note], 140) << note;
    }
    EXPECT_GT(changes, steps / 2);
}

TEST(Arpeggiator, ProgrammedStylePicksTheNoteNamedByEachStep) {
    struct Case {
        std::vector<int> programs;
        Notes expected;
    };
    // A program is an index into the held notes sorted by pitch, with negative numbers counting
    // from the top: 0 is the lowest and -1 the highest. The extreme integers check that this works
    // without overflowing.
    const Case cases[] = {
        {{0, 1, -1}, {60, 64, 64, 60, 64, 64}},
        // Beyond the held notes a pick stops at the highest or the lowest.
        {{5, -5, INT_MIN, INT_MAX, -2}, {64, 60, 60, 64, 60}},
    };
    for (const Case& c : cases) {
        Arpeggiator arpeggiator(16);
        arpeggiator.setStyle(Arpeggiator::STYLE_PROGRAMMED);
        // The pattern is as long as the list, so in the first case six steps play it twice.
        arpeggiator.setStepLength(static_cast<unsigned>(c.programs.size()));
        for (unsigned i = 0; i < c.programs.size(); ++i) {
            arpeggiator.step(i).setProgram(c.programs[i]);
        }
        BlockClock clock;
        EffectorRun run(arpeggiator, clock, 0.125);
        // Pressed highest first, so the picks come out right only if the notes are sorted.
        run.block(keys({64, 60}));
        run.runUntil(0.25 * static_cast<double>(c.expected.size()));
        EXPECT_EQ(run.noteOnNotes(), c.expected);
    }
}

TEST(Arpeggiator, AccentScalesTheKeyVelocityWithinOneTo127) {
    struct Case {
        int keyVelocity;
        std::vector<int> expected;
    };
    // For key velocity 100 the factors give 100, 50, 0 and 200, limited to 1 and 127. The lower
    // limit matters because a MIDI note-on with velocity 0 means note-off. For key velocity 1 the
    // half is likewise raised to 1.
    for (const Case& c : {Case{100, {100, 50, 1, 127}}, Case{1, {1, 1, 1, 2}}}) {
        Arpeggiator arpeggiator(4);
        const float factors[] = {1.0f, 0.5f, 0.0f, 2.0f};
        for (unsigned i = 0; i < 4; ++i) {
            arpeggiator.step(i).setVelocity(factors[i]);
        }
        BlockClock clock;
        EffectorRun run(arpeggiator, clock, 0.125);
        run.block(keys({60}, c.keyVelocity));
        run.runUntil(1.0);
        std::vector<int> velocities;
        for (const PlayedNote& note : run.playedNotes()) {
            velocities.push_back(note.velocity);
        }
        EXPECT_EQ(velocities, c.expected) << c.keyVelocity;
    }
}

TEST(Arpeggiator, StepsFollowTheRateGridAndNotesLastTheGateOfAStepInEveryMetre) {
    struct Rate {
        QUANTIZATION_RATE rate;
        double quarterNotes;
    };
    // Rates without a grid of their own step in sixteenths.
    const Rate rates[] = {{QUANTIZE_QUARTER, 1.0},
                          {QUANTIZE_EIGHTH, 0.5},
                          {QUANTIZE_SIXTEENTH, 0.25},
                          {QUANTIZE_THIRTY_SECOND, 0.125},
                          {QUANTIZE_IMMEDIATE, 0.25}};
    for (TimeSignature metre : {FOUR_FOUR, SIX_EIGHT, TWO_TWO}) {
        for (const Rate& r : rates) {
            for (float gate : {0.5f, 0.25f}) {
                Arpeggiator arpeggiator(16);
                arpeggiator.setRate(r.rate);
                arpeggiator.setDuration(gate);
                BlockClock clock(metre);
                const double step = stepBeats(r.quarterNotes, metre);
                // Forty blocks to a step put every grid line on a block start, so the onsets can
                // be checked to 1e-9, while a note-off may come up to one block late. A gate of
                // 0.25 ends after 10 blocks.
                const double block = step / 40.0;
                EffectorRun run(arpeggiator, clock, block);
                run.block(keys({60, 67}));
                run.runUntil(8 * step);
                const std::vector<PlayedNote> notes = run.playedNotes();
                // Eight steps give eight notes; step 8 would begin only where the run ends.
                ASSERT_EQ(notes.size(), 8u) << label(metre, 0) << " rate " << r.rate;
                for (std::size_t i = 0; i < notes.size(); ++i) {
                    const std::string where =
                        label(metre, 0) + " rate " + std::to_string(r.rate) + " note " + std::to_string(i);
                    EXPECT_NEAR(notes[i].on, static_cast<double>(i) * step, 1e-9) << where;
                    // The note-off comes with the first block at or after the end.
                    const double length = notes[i].off - notes[i].on;
                    EXPECT_GE(length, gate * step - 1e-9) << where;
                    EXPECT_LT(length, gate * step + block + 1e-9) << where;
                }
            }
        }
    }
}

TEST(Arpeggiator, StaccatoShortensAStepAndLongStepsTieOverTheFollowingOnes) {
    for (TimeSignature metre : {FOUR_FOUR, SIX_EIGHT}) {
        Arpeggiator arpeggiator(4);
        arpeggiator.setDuration(0.5f);
        arpeggiator.step(1).setDuration(0.5f);   // staccato: half of the gated length
        // Of 1.99 steps the first is held in full and the gate of 0.5 applies only to the
        // remaining 0.99, which gives 1.495 steps.
        arpeggiator.step(2).setDuration(1.99f);  // sounds across the silent step 3
        arpeggiator.step(3).setActive(false);
        BlockClock clock(metre);
        const double step = stepBeats(0.25, metre);
        const double block = step / 40.0;
        EffectorRun run(arpeggiator, clock, block);
        run.block(keys({60}));
        run.runUntil(4 * step);
        const std::vector<PlayedNote> notes = run.playedNotes();
        // Four steps but three notes, since step 3 is inactive. It must not cut off the long note
        // either.
        ASSERT_EQ(notes.size(), 3u) << label(metre, 0);
        const double expectedSteps[] = {0.5, 0.25, 1.0 + 0.99 * 0.5};
        for (std::size_t i = 0; i < 3; ++i) {
            const double length = (notes[i].off - notes[i].on) / step;
            EXPECT_GE(length, expectedSteps[i] - 1e-9) << label(metre, 0) << " note " << i;
            EXPECT_LT(length, expectedSteps[i] + 1.0 / 40.0 + 1e-9) << label(metre, 0) << " note " << i;
        }
    }
}

TEST(Arpeggiator, SwingDelaysEverySecondSixteenthAndTheGateFollowsTheSwungStep) {
    // No duration is set, so the initial gate of one half applies.
    Arpeggiator arpeggiator(16);
    BlockClock clock(FOUR_FOUR, 1.0);
    // A third of a beat is 32 of these blocks and a twelfth is 8, so the swung lines and note ends
    // fall on block starts up to rounding. The tolerance of one block below covers an event that
    // rounding moves into the next block.
    const double block = 1.0 / 96.0;
    EffectorRun run(arpeggiator, clock, block);
    run.block(keys({60}));
    run.runUntil(2.0);
    const std::vector<PlayedNote> notes = run.playedNotes();
    ASSERT_EQ(notes.size(), 8u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // With full swing the second sixteenth of each eighth starts at two thirds of it.
        const bool second = i % 2 == 1;
        // Two notes share each eighth of 0.5 beats. Note 3 belongs to the second one and starts at
        // 0.5 + 1/3; its step lasts 1/6 of a beat and the note half of that.
        const double eighth = 0.5 * static_cast<double>(i / 2);
        const double start = eighth + (second ? 1.0 / 3.0 : 0.0);
        const double length = second ? 1.0 / 12.0 : 1.0 / 6.0;  // half of each swung step
        EXPECT_GE(notes[i].on, start - 1e-9) << i;
        EXPECT_LT(notes[i].on, start + block + 1e-9) << i;
        EXPECT_NEAR(notes[i].off - notes[i].on, length, block + 1e-9) << i;
    }
}

TEST(Arpeggiator, WithoutKeySyncTheStepFollowsTheSongPosition) {
    struct Case {
        double pressedAt;
        Notes expected;
        double firstNoteAt;
    };
    // Steps are 0.25 beats long: 1.3 / 0.25 is 5.2, a fifth of the way into step 5, while 1.35 /
    // 0.25 is 5.4 and past the first quarter.
    const Case cases[] = {
        // 1.3 beats lie in the first quarter of the sixth sixteenth: step 5 plays at once.
        {1.3, {65, 66, 67}, 1.3},
        // Later in a step the key waits for the next line.
        {1.35, {66, 67}, 1.5},
    };
    for (const Case& c : cases) {
        Arpeggiator arpeggiator(16);
        numberSteps(arpeggiator);
        BlockClock clock;
        EffectorRun run(arpeggiator, clock, 0.05);
        run.runUntil(c.pressedAt);
        run.block(keys({60}));
        // Ends after the line at 1.75 and before the one at 2.0, so step 7 is the last to play.
        run.runUntil(1.8);
        EXPECT_EQ(run.noteOnNotes(), c.expected) << c.pressedAt;
        ASSERT_FALSE(run.events().empty());
        EXPECT_NEAR(run.events().front().beat, c.firstNoteAt, 1e-9) << c.pressedAt;
    }
}

TEST(Arpeggiator, KeySyncRestartsThePatternAtEveryNewKey) {
    Arpeggiator arpeggiator(16);
    arpeggiator.setSyncToKeyOn(true);
    numberSteps(arpeggiator);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.05);
    run.runUntil(1.3);
    run.block(keys({60}));  // within the first quarter of a step: step 0 at once
    // Step 0 plays at 1.3, and the next ones keep to the grid at 1.5 and 1.75 instead of following
    // 0.25 beats after the key. The line at 2.0 is not reached.
    run.runUntil(2.0);
    EXPECT_EQ(run.noteOnNotes(), (Notes{60, 61, 62}));
    run.clearEvents();

    // Inactive steps play nothing but still count.
    arpeggiator.step(3).setActive(false);
    // The silent step 3 falls on 2.0 and step 4 on 2.25, so 64 is the only note before 2.5.
    run.runUntil(2.5);
    EXPECT_EQ(run.noteOnNotes(), (Notes{64}));
    run.clearEvents();

    // A key later in a step waits for the next line, and starts from step 0 again.
    run.runUntil(2.6);
    // Drops the note of step 5, which played at 2.5, so that the record starts with the new key.
    run.clearEvents();
    // 2.6 is 0.4 of the way into a step. The release and the new key share a block, and the
    // pattern must still restart: step 0 plays at 2.75 and step 1 at 3.0.
    run.block({off(60), on(72)});
    run.runUntil(3.05);
    EXPECT_EQ(run.noteOnNotes(), (Notes{72, 73}));
    for (const Event& event : run.events()) {
        // Only the first note-on is checked, as note-offs may come before it.
        if (Drevik::MIDI::isNoteOn(event.message)) {
            EXPECT_NEAR(event.beat, 2.75, 1e-9);
            break;
        }
    }
}

TEST(Arpeggiator, CurrentStepIsTheStepCounterWithAndWithoutKeySync) {
    // The engine reads it after each block to glide the notes of steps marked for portamento:
    // without key sync the counter is the step that played, with it the step after (firing
    // has moved the counter on).
    for (bool sync : {false, true}) {
        Arpeggiator arpeggiator(8);
        arpeggiator.setSyncToKeyOn(sync);
        numberSteps(arpeggiator);
        BlockClock clock(SIX_EIGHT, 0.5);
        EffectorRun run(arpeggiator, clock, 0.1);
        run.runUntil(0.5);
        int checked = 0;
        // Eighty blocks of 0.1 beats are 8 beats, or 16 steps of half a beat in 6/8: twice through
        // the eight steps.
        for (int i = 0; i < 80; ++i) {
            const MidiQueue& out = run.block(i == 0 ? keys({60}) : MidiQueue{});
            for (const MidiMessage& message : out) {
                if (Drevik::MIDI::isNoteOn(message)) {
                    // The steps transpose by their own index, so the distance from the key gives
                    // the step that played.
                    const unsigned played = static_cast<unsigned>(message.data1 - 60);
                    // The modulo covers the wrap: with key sync the counter is back at 0 after
                    // step 7 has played.
                    EXPECT_EQ(arpeggiator.currentStepNumber(), (played + (sync ? 1 : 0)) % 8)
                        << "sync " << sync << " block " << i;
                    ++checked;
                }
            }
        }
        EXPECT_EQ(checked, 16) << sync;
    }
}

TEST(Arpeggiator, SwitchingOnTakesOverTheKeysAndSwitchingOffLeavesThemSoundingDirectly) {
    Arpeggiator arpeggiator(16);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.125);
    SoundingNotes sounding;
    arpeggiator.activate(false);
    sounding.apply(run.block({on(60, 90), on(64, 80)}));
    EXPECT_EQ(sounding.sounding().size(), 2u);

    // On: the direct notes end; the arpeggio starts on the next grid line.
    arpeggiator.activate(true);
    // The returned queue is a reference, so it is applied and compared before the next call to
    // block().
    const MidiQueue& first = run.block();
    sounding.apply(first);
    // Each direct note must end here, or it would go on sounding beneath the arpeggio. This block
    // starts at 0.125, between two grid lines, so no step plays yet.
    EXPECT_EQ(bytesOf(first), (Messages{{0x80, 60, 90}, {0x80, 64, 80}}));
    const MidiQueue& second = run.block();
    sounding.apply(second);
    // Without key sync the step follows the song position: step 1 here.
    EXPECT_EQ(bytesOf(second), (Messages{{0x90, 64, 80}}));
    // The block at 0.375 ends the 64 after half a step, and the one at 0.5 starts step 2, which is
    // 60 again.
    for (int i = 0; i < 2; ++i) {
        sounding.apply(run.block());
    }
    EXPECT_EQ(sounding.sounding(), (std::set<std::pair<int, int>>{{0, 60}}));

    // Off: the arpeggiated note ends and the keys still down sound directly.
    arpeggiator.activate(false);
    const MidiQueue& last = run.block({off(60)});
    sounding.apply(last);
    // The order matters. The arpeggiated 60 ends before the held 60 starts directly, or the same
    // pitch would be started twice. The release of 60 that came in this block goes last, so it
    // ends the direct note and leaves 64 sounding.
    EXPECT_EQ(bytesOf(last), (Messages{{0x80, 60, 0}, {0x90, 60, 90}, {0x90, 64, 80}, {0x80, 60, 0}}));
    sounding.apply(run.block({off(64)}));
    EXPECT_TRUE(sounding.sounding().empty());
    EXPECT_EQ(sounding.doubleNoteOns(), 0);
}

TEST(Arpeggiator, OtherMessagesAndNoteOffsOfKeysItDoesNotHoldPassThrough) {
    Arpeggiator arpeggiator(16);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.125);
    run.block({on(60)});
    run.block();
    const MidiMessage pedal(0xB0, 64, 127);
    // 50 was pressed before the arpeggiator took over and is already ended; 60 is held.
    EXPECT_EQ(bytesOf(run.block({pedal, off(50), off(60)})), (Messages{{0xB0, 64, 127}, {0x80, 50, 0}}));
    run.runUntil(2.0);
    EXPECT_EQ(run.noteOnNotes(), (Notes{60}));
}

TEST(Arpeggiator, RepeatedPitchWithALongGateEndsThePreviousNoteFirst) {
    Arpeggiator arpeggiator(16);
    arpeggiator.setDuration(1.0f);
    // Three steps long while the same pitch is due again at every step, so each new note finds the
    // previous one still sounding or just ending.
    arpeggiator.step(0).setDuration(3.0f);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.125);
    SoundingNotes sounding;
    sounding.apply(run.block(keys({60})));
    for (int i = 0; i < 15; ++i) {
        sounding.apply(run.block());
    }
    // Sixteen blocks of 0.125 make two beats, which are eight sixteenths: the repeated notes still
    // all play.
    EXPECT_EQ(run.noteOnNotes().size(), 8u);
    EXPECT_EQ(sounding.doubleNoteOns(), 0);
}

TEST(Arpeggiator, SettingsAreKeptWithinTheirRanges) {
    Arpeggiator arpeggiator(16);
    EXPECT_EQ(arpeggiator.stepLength(), 16u);
    arpeggiator.setStepLength(0);
    EXPECT_EQ(arpeggiator.stepLength(), 1u);
    // The number of steps given to the constructor is the upper limit.
    arpeggiator.setStepLength(40);
    EXPECT_EQ(arpeggiator.stepLength(), 16u);
    arpeggiator.setStepLength(5);
    // Step numbers wrap at the current length: 7 modulo 5 is 2.
    EXPECT_EQ(&arpeggiator.step(7), &arpeggiator.step(2));

    arpeggiator.setStyle(Arpeggiator::STYLE_DOWN);
    // A value that is no style is ignored and the last valid one stays, instead of being moved to
    // the nearest.
    arpeggiator.setStyle(static_cast<Arpeggiator::ARPEGGIO_STYLE>(7));
    arpeggiator.setStyle(static_cast<Arpeggiator::ARPEGGIO_STYLE>(0));
    EXPECT_EQ(arpeggiator.style(), Arpeggiator::STYLE_DOWN);

    Arpeggiator::Step& step = arpeggiator.step(0);
    step.setVelocity(-1.0f);
    step.setDuration(-2.0f);
    EXPECT_EQ(step.velocity(), 0.0f);
    EXPECT_EQ(step.duration(), 0.0f);

    // An arpeggiator made without steps still has one.
    Arpeggiator empty(0);
    // At least one step must exist, since step numbers are wrapped by the step length and zero
    // could not serve.
    EXPECT_EQ(empty.stepLength(), 1u);
    EXPECT_EQ(&empty.step(3), &empty.step(0));
}

TEST(Arpeggiator, OctaveRangeStopsAtEightOctaves) {
    Arpeggiator arpeggiator(16);
    // The downward style starts with the highest note, so the first step shows how far the octaves
    // reach: 0 + 8 * 12 = 96.
    arpeggiator.setStyle(Arpeggiator::STYLE_DOWN);
    arpeggiator.setOctaveRange(20);
    arpeggiator.setPatternLength(1);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.125);
    run.block(keys({0}));
    // Ends at the second grid line, so only the first step has played.
    run.runUntil(0.25);
    // Ten octaves would reach 120; eight stop at 96.
    EXPECT_EQ(run.noteOnNotes(), (Notes{96}));
}

TEST(Arpeggiator, TransposedNotesStayWithinTheMidiRange) {
    Arpeggiator arpeggiator(2);
    // Adding these to key 100 in plain int would overflow, so the limits 0 and 127 must hold
    // without relying on that sum.
    arpeggiator.step(0).setTranspose(INT_MAX);
    arpeggiator.step(1).setTranspose(INT_MIN);
    BlockClock clock;
    EffectorRun run(arpeggiator, clock, 0.125);
    run.block(keys({100}));
    run.runUntil(0.5);
    EXPECT_EQ(run.noteOnNotes(), (Notes{127, 0}));
}

}  // namespace
