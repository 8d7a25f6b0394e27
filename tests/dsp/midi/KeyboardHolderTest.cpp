#include <gtest/gtest.h>

#include <vector>

#include "dsp/midi/KeyboardHolder.hpp"
#include "tests/dsp/midi/MidiTestSupport.hpp"

namespace {

using Drevik::MidiMessage;
using Drevik::MIDI::KeyboardHolder;
using namespace Drevik::Test;

using Messages = std::vector<Bytes>;
using Change = KeyboardHolder::HeldNoteChange;

class KeyboardHolderTest : public ::testing::Test {
protected:
    Messages play(const MidiQueue& in) { return bytesOf(holder.process(in, clock.at(beat += 0.1))); }
    std::vector<Change> takeChanges() {
        std::vector<Change> changes(holder.changedHeldNotes().begin(), holder.changedHeldNotes().end());
        holder.changedHeldNotes().clear();
        return changes;
    }

    BlockClock clock;
    KeyboardHolder holder;
    double beat = 0.0;
};

TEST_F(KeyboardHolderTest, LatchKeepsTheLastChordAndANewChordReleasesTheOldOne) {
    holder.setMode(KeyboardHolder::LATCH);
    // One key after the other: each is a chord of its own.
    EXPECT_EQ(play({on(60)}), (Messages{{0x90, 60, 100}}));
    EXPECT_EQ(play({off(60)}), Messages{});
    EXPECT_EQ(play({on(64)}), (Messages{{0x90, 64, 100}, {0x80, 60, 0}}));
    EXPECT_EQ(play({off(64)}), Messages{});
    EXPECT_EQ(play({on(67)}), (Messages{{0x90, 67, 100}, {0x80, 64, 0}}));
    EXPECT_EQ(play({off(67)}), Messages{});
    takeChanges();

    // A chord played together stays whole; the next key releases it after its own note-on.
    EXPECT_EQ(play({on(60), on(64)}), (Messages{{0x90, 60, 100}, {0x90, 64, 100}, {0x80, 67, 0}}));
    EXPECT_EQ(play({off(60), off(64)}), Messages{});
    EXPECT_EQ(play({on(62)}), (Messages{{0x90, 62, 100}, {0x80, 60, 0}, {0x80, 64, 0}}));
    EXPECT_EQ(takeChanges(),
              (std::vector<Change>{{60, false}, {60, true}, {62, true}, {64, false}, {64, true}, {67, false}}));
}

TEST_F(KeyboardHolderTest, LatchSwallowsAHeldNotePlayedAgain) {
    holder.setMode(KeyboardHolder::LATCH);
    play({on(60), on(64)});
    play({off(60), off(64)});
    // 64 is pressed again: no retrigger, and the rest of the old chord is released.
    EXPECT_EQ(play({on(64)}), (Messages{{0x80, 60, 0}}));
    EXPECT_EQ(play({off(64)}), Messages{});
    EXPECT_EQ(play({on(70)}), (Messages{{0x90, 70, 100}, {0x80, 64, 0}}));
}

TEST_F(KeyboardHolderTest, ToggleEndsAHeldNoteWhenItsKeyIsPressedAgain) {
    holder.setMode(KeyboardHolder::TOGGLE);
    EXPECT_EQ(play({on(60)}), (Messages{{0x90, 60, 100}}));
    EXPECT_EQ(play({off(60)}), Messages{});
    EXPECT_EQ(play({on(64)}), (Messages{{0x90, 64, 100}}));
    EXPECT_EQ(takeChanges(), (std::vector<Change>{{60, true}, {64, true}}));
    // The second press ends the note at once; its release passes as a second note-off.
    EXPECT_EQ(play({on(60, 77)}), (Messages{{0x80, 60, 0}}));
    EXPECT_EQ(play({off(60)}), (Messages{{0x80, 60, 0}}));
    EXPECT_EQ(takeChanges(), (std::vector<Change>{{60, false}}));
    // Notes on other channels are other notes.
    EXPECT_EQ(play({on(64, 100, 2)}), (Messages{{0x92, 64, 100}}));
}

TEST_F(KeyboardHolderTest, OtherMessagesPassAndNoteBytesLeaveInTheMidiRange) {
    const MidiMessage pedal(0xB0, 64, 127);
    const MidiMessage bend(0xE0, 0, 64);
    for (unsigned mode : {KeyboardHolder::LATCH, KeyboardHolder::TOGGLE}) {
        KeyboardHolder fresh;
        fresh.setMode(mode);
        MidiMessage wide(0x90, 60, 100);
        wide.data1 = 200;
        wide.data2 = 255;
        EXPECT_EQ(bytesOf(fresh.process({pedal, wide, bend}, clock.at(beat += 0.1))),
                  (Messages{{0xB0, 64, 127}, {0x90, 127, 127}, {0xE0, 0, 64}}))
            << mode;
    }
}

TEST_F(KeyboardHolderTest, ModeChangeTakesEffectWithTheNextBlock) {
    holder.setMode(KeyboardHolder::TOGGLE);
    play({on(60)});
    play({off(60)});
    holder.setMode(KeyboardHolder::LATCH);
    // In latch a held note played again keeps sounding.
    EXPECT_EQ(play({on(60)}), Messages{});
    holder.setMode(KeyboardHolder::TOGGLE);
    EXPECT_EQ(play({on(60)}), (Messages{{0x80, 60, 0}}));
}

TEST_F(KeyboardHolderTest, SwitchedOnItHoldsTheKeysThatAreDownWithoutSendingAnything) {
    holder.activate(false);
    play({});
    EXPECT_EQ(play({on(60), on(64)}), (Messages{{0x90, 60, 100}, {0x90, 64, 100}}));
    takeChanges();
    holder.activate(true);
    EXPECT_EQ(play({}), Messages{});
    EXPECT_EQ(takeChanges(), (std::vector<Change>{{60, true}, {64, true}}));
    EXPECT_EQ(play({off(60), off(64)}), Messages{});
}

TEST_F(KeyboardHolderTest, SwitchedOffItEndsOnlyTheHeldNotesWhoseKeysAreUp) {
    holder.setMode(KeyboardHolder::LATCH);
    play({on(60), on(64)});
    play({off(64)});
    takeChanges();
    holder.activate(false);
    EXPECT_EQ(play({}), (Messages{{0x80, 64, 0}}));
    EXPECT_EQ(takeChanges(), (std::vector<Change>{{60, false}, {64, false}}));
    // The key still down ends its note itself.
    EXPECT_EQ(play({off(60)}), (Messages{{0x80, 60, 0}}));

    // Back on with nothing down: nothing is held any more.
    holder.activate(true);
    play({});
    EXPECT_TRUE(takeChanges().empty());
    EXPECT_EQ(play({on(67)}), (Messages{{0x90, 67, 100}}));
}

}  // namespace
