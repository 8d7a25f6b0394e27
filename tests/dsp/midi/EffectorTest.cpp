/*
 * Checks the switching logic of the effector base class through a small probe subclass. The base
 * moves between active, deactivating, bypass and activating: activate() only requests a change,
 * and the next process() call completes it. While bypassed, the base records which keys are down
 * and offers them to the subclass on switch-on. The probe's hooks leave marker messages in the
 * output, so the expected bytes show which hook ran and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp/midi/Effector.hpp"
#include "tests/dsp/midi/MidiTestSupport.hpp"

namespace {

using Drevik::MidiMessage;
using Drevik::MIDI::Effector;
using namespace Drevik::Test;

using Messages = std::vector<Bytes>;

// Marks what it does with controller messages: 1 = processed (then the input), 2 = disposed.
class ProbeEffector : public Effector {
public:
    // Returned from _prepareProcess: true makes the base send note-offs for the recorded keys
    // ahead of the first processed output.
    bool endSoundingNotes = true;
    std::vector<PressedNote> handedOver;

protected:
    bool _prepareProcess(const PressedNoteSet& pressedNotes) override {
        // Copied, so that a test can inspect the keys after process() has returned.
        handedOver.assign(pressedNotes.begin(), pressedNotes.end());
        return endSoundingNotes;
    }
    const MidiQueue& _process(const MidiQueue& in, const Drevik::Clock&) override {
        output_ = {MidiMessage(0xB0, 1, 1)};
        output_.insert(output_.end(), in.begin(), in.end());
        return output_;
    }
    const MidiQueue& _dispose() override {
        output_ = {MidiMessage(0xB0, 2, 2)};
        return output_;
    }

private:
    // The hooks return a reference, so the queue has to outlive the call and cannot be a local.
    MidiQueue output_;
};

TEST(Effector, SwitchingTakesOneProcessCallEachWay) {
    BlockClock clock;
    ProbeEffector effector;
    EXPECT_EQ(effector.state(), Effector::ACTIVE);
    effector.activate(true);
    EXPECT_EQ(effector.state(), Effector::ACTIVE);

    effector.activate(false);
    EXPECT_EQ(effector.state(), Effector::DEACTIVATING);
    // The block that switches off carries the disposal, then the block's own input untouched.
    EXPECT_EQ(bytesOf(effector.process({on(60)}, clock.at(0.0))), (Messages{{0xB0, 2, 2}, {0x90, 60, 100}}));
    EXPECT_EQ(effector.state(), Effector::BYPASS);
    effector.activate(false);
    EXPECT_EQ(effector.state(), Effector::BYPASS);
    // Neither marker appears, so in bypass no hook adds to the output.
    EXPECT_EQ(bytesOf(effector.process({on(62)}, clock.at(0.1))), (Messages{{0x90, 62, 100}}));

    effector.activate(true);
    EXPECT_EQ(effector.state(), Effector::ACTIVATING);
    effector.activate(true);
    EXPECT_EQ(effector.state(), Effector::ACTIVATING);
    effector.process({}, clock.at(0.2));
    EXPECT_EQ(effector.state(), Effector::ACTIVE);

    // Switching off before the switch-on settled.
    effector.activate(false);
    // No process() call comes between these requests, so a pending switch is turned round
    // directly, without passing through bypass.
    effector.activate(true);
    EXPECT_EQ(effector.state(), Effector::ACTIVATING);
    effector.activate(false);
    EXPECT_EQ(effector.state(), Effector::DEACTIVATING);
}

TEST(Effector, KeysDownWhileBypassedAreHandedOverAndTheirNotesEndedFirst) {
    BlockClock clock;
    ProbeEffector effector;
    effector.activate(false);
    // Keys pressed in the very block that switches off count too.
    effector.process({on(64, 90), on(60, 80, 1)}, clock.at(0.0));
    // The release of 64 removes it from the record and the controller message is ignored, although
    // its first data byte is also 64. That leaves 67 and 72 on channel 0 and 60 on channel 1.
    effector.process({on(67, 70), off(64), on(72, 50), MidiMessage(0xB0, 64, 127)}, clock.at(0.1));
    effector.activate(true);
    const Messages out = bytesOf(effector.process({on(48)}, clock.at(0.2)));
    // Set order is channel, then note; the recorded velocity ends each note.
    EXPECT_EQ(out, (Messages{{0x80, 67, 70}, {0x80, 72, 50}, {0x81, 60, 80}, {0xB0, 1, 1}, {0x90, 48, 100}}));
    // A fatal check, because the lines below index the third entry.
    ASSERT_EQ(effector.handedOver.size(), 3u);
    EXPECT_EQ(effector.handedOver[2].channel, 1);
    EXPECT_EQ(effector.handedOver[2].velocity, 80);

    // The keys were handed over once; the next switch-on starts from what passes afterwards.
    effector.activate(false);
    effector.process({}, clock.at(0.3));
    effector.activate(true);
    // Key 48 went down in the switch-on block and is not ended here, so it was not recorded.
    EXPECT_EQ(bytesOf(effector.process({}, clock.at(0.4))), (Messages{{0xB0, 1, 1}}));
}

TEST(Effector, EffectorThatKeepsTheKeysSoundingSendsNoNoteOffs) {
    BlockClock clock;
    ProbeEffector effector;
    effector.endSoundingNotes = false;
    effector.activate(false);
    effector.process({on(60)}, clock.at(0.0));
    effector.activate(true);
    // Compared with the previous test only the return value of _prepareProcess differs: the key is
    // still handed over, but no 0x80 message precedes the marker.
    EXPECT_EQ(bytesOf(effector.process({}, clock.at(0.1))), (Messages{{0xB0, 1, 1}}));
    EXPECT_EQ(effector.handedOver.size(), 1u);
}

TEST(Effector, RecordedKeysAreClampedToTheMidiRangeAndARepeatedKeyKeepsItsFirstVelocity) {
    BlockClock clock;
    ProbeEffector effector;
    effector.activate(false);
    MidiMessage wide(0x90, 200, 100);
    effector.process({wide, on(60, 30), on(60, 99)}, clock.at(0.0));
    effector.activate(true);
    // Note 200 is recorded as 127, and 60 ends with velocity 30 rather than 99. 60 comes first
    // although it was pressed later, since the set is sorted by note.
    EXPECT_EQ(bytesOf(effector.process({}, clock.at(0.1))), (Messages{{0x80, 60, 30}, {0x80, 127, 100}, {0xB0, 1, 1}}));
}

}  // namespace
