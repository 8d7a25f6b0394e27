// The render entry's order of work: MIDI gathering and scanning, the clock, the subclass's
// processing, the mapper, muting and the reports to the observers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioEngineFixtures.hpp"

namespace Drevik::Test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::IsEmpty;

using Bytes = std::vector<int>;

// Stands for a block driven by the host: with method set to HOST the clock takes beatPosition as
// given.
SyncInformation hostSync(double tempo, double beatPosition) {
    SyncInformation sync;
    sync.method = SyncMethod::HOST;
    sync.tempo = tempo;
    sync.beatPosition = beatPosition;
    return sync;
}

// Leaves method and beatPosition at their defaults; the tests rely on that default making the
// engine's own clock run on at the given tempo.
SyncInformation internalSync(double tempo) {
    SyncInformation sync;
    sync.tempo = tempo;
    return sync;
}

// Channel 2 is the receive channel, so the host's messages on channels 3 and 5 drop out, while
// 0xF8 passes because a system message carries no channel. The two messages queued through
// sendMidi() follow the host's, in the order they were queued.
TEST(AudioEngineRender, KeepsTheReceiveChannelAndSystemMessagesThenAppendsTheScreensMidi) {
    EngineRig rig;
    rig.engine.setMidiInChannel(2);
    rig.engine.sendMidi(MidiMessage(0x90, 2, 64, 90));
    rig.engine.sendMidi(MidiMessage(0x80, 2, 64, 0));

    // Four arguments give status, channel and two data bytes; three give a complete status byte
    // and the data. bytesOf() shows status and channel joined, so 0x90 on channel 2 reads 0x92.
    rig.render(64, {MidiMessage(0x90, 3, 60, 100), MidiMessage(0x90, 2, 61, 100), MidiMessage(0xF8, 0, 0),
                    MidiMessage(0xB0, 5, 1, 20)});

    EXPECT_THAT(bytesOf(rig.engine.midiProcessInput),
                ElementsAre(Bytes{0x92, 61, 100}, Bytes{0xF8, 0, 0}, Bytes{0x92, 64, 90}, Bytes{0x82, 64, 0}));

    // The screens' queue was taken whole: the next block has only its own MIDI.
    rig.render(64);
    EXPECT_THAT(rig.engine.midiProcessInput, IsEmpty());
}

// No channel is set here, so the engine keeps its initial receive channel of -1, under which
// channels 3 and 15 both pass.
TEST(AudioEngineRender, ReceivingOnAllChannelsKeepsEveryHostMessage) {
    EngineRig rig;
    rig.render(64, {MidiMessage(0x90, 3, 60, 100), MidiMessage(0x90, 15, 61, 100)});
    EXPECT_THAT(bytesOf(rig.engine.midiProcessInput), ElementsAre(Bytes{0x93, 60, 100}, Bytes{0x9F, 61, 100}));
}

// Three matching controllers arrive in the first block, on channels 0 and 3, yet the count rises
// by one: the scan leads to a single silencing per block, not one per message.
TEST(AudioEngineRender, ControllersOneTwentyAndOneTwentyThreeSilenceAllNotesOncePerBlock) {
    EngineRig rig;
    rig.render(64, {MidiMessage(0xB0, 123, 0), MidiMessage(0xB3, 120, 0), MidiMessage(0xB0, 123, 0)});
    EXPECT_EQ(rig.engine.allNoteOffCalls, 1);

    // Controllers 121 and 7 do not silence notes, so the total stays at 1.
    rig.render(64, {MidiMessage(0xB0, 121, 0), MidiMessage(0xB0, 7, 100)});
    EXPECT_EQ(rig.engine.allNoteOffCalls, 1);

    rig.render(64, {MidiMessage(0xB5, 120, 0)});
    EXPECT_EQ(rig.engine.allNoteOffCalls, 2);
}

// Rendering only stores the program number; loadrecievedProgram() loads it later, outside the
// render call. Of programs 5 and 9 in one block, the later overwrites the earlier, although they
// came on different channels.
TEST(AudioEngineRender, TheLastProgramChangeOfABlockWinsAndLoadsOnce) {
    EngineRig rig;
    EXPECT_FALSE(rig.engine.isProgramChangePending());

    rig.render(64, {MidiMessage(0xC0, 5, 0), MidiMessage(0xC3, 9, 0)});
    EXPECT_TRUE(rig.engine.isProgramChangePending());

    rig.engine.loadrecievedProgram();
    // The second call finds nothing pending, as the first consumed the request; otherwise 9 would
    // be listed twice.
    rig.engine.loadrecievedProgram();
    EXPECT_THAT(rig.engine.soundLibrary()->loadedPrograms, ElementsAre(9));
    EXPECT_FALSE(rig.engine.isProgramChangePending());
}

TEST(AudioEngineRender, AProgramChangeWithoutASoundLibraryLoadsNothing) {
    TestEngine engine(false);
    TestAudioIO audioIO(&engine);
    std::vector<float> out(64);
    // A marker value: a load that reset or replaced the sound would move cutoff off 0.3.
    engine.cutoff.setNormalizedValue(0.3f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    audioIO.renderBlock({}, {out.data()}, 64, 44100.0f, {MidiMessage(0xC0, 3, 0)}, {});
    EXPECT_TRUE(engine.isProgramChangePending());  // taken in by the render thread
    engine.loadrecievedProgram();
    // Dropped with no library to load it from: nothing pending, the sound as it was.
    EXPECT_FALSE(engine.isProgramChangePending());
    EXPECT_FLOAT_EQ(engine.cutoff.normalizedValue(), 0.3f);
}

// Tempos out of range, infinities included, land on the nearer limit: 5 gives 20 and 1500 gives
// 999.
TEST(AudioEngineRender, TempoIsClampedToTwentyToNineHundredNinetyNine) {
    struct Case {
        double given;
        double clockTempo;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c :
         {Case{5.0, 20.0}, Case{1500.0, 999.0}, Case{-infinity, 20.0}, Case{infinity, 999.0}, Case{133.0, 133.0}}) {
        // A new rig for each case, so that no tempo is left over from the one before.
        EngineRig rig;
        rig.render(64, {}, internalSync(c.given));
        EXPECT_DOUBLE_EQ(rig.engine.clockBpm, c.clockTempo) << c.given;
    }

    // Not a number keeps the tempo the clock already runs at.
    EngineRig rig;
    // 90 differs from the clock's initial 120, so the last check can tell a kept tempo from a
    // reset one.
    rig.render(64, {}, internalSync(90.0));
    rig.render(64, {}, internalSync(nan));
    EXPECT_DOUBLE_EQ(rig.engine.clockBpm, 90.0);
}

// The first block runs at 120, the tempo the clock starts with, so nothing is reported. Then
// 123.456 x 100 = 12345.6 is cut to 12345, its repeat stays silent, and 1500 is reported after
// clamping, as 999 x 100 = 99900.
TEST(AudioEngineRender, NotifiesTempoChangesAsHundredthsOfABeatPerMinute) {
    EngineRig rig;
    rig.render(64, {}, internalSync(120.0));
    EXPECT_THAT(rig.notifications.valuesOf(NotificationID::TEMPO_CHANGED), IsEmpty());

    rig.render(64, {}, internalSync(123.456));
    rig.render(64, {}, internalSync(123.456));
    rig.render(64, {}, internalSync(1500.0));
    EXPECT_THAT(rig.notifications.valuesOf(NotificationID::TEMPO_CHANGED), ElementsAre(12345, 99900));
}

TEST(AudioEngineRender, NotifiesEverySixteenthLineTheClockCrosses) {
    EngineRig rig;
    // 120 BPM: a sixteenth lasts 0.125 s, 5512.5 frames; 0.3 s cross the lines at 0, 0.125, 0.25 s.
    for (int block = 0; block < 30; ++block) {
        // 441 frames are 0.01 s at 44.1 kHz, so thirty blocks make up the 0.3 s.
        rig.render(441, {}, internalSync(120.0));
    }
    EXPECT_THAT(rig.notifications.valuesOf(NotificationID::SIXTEENTH_TICK), ElementsAre(0, 1, 2));

    // A host position reports the sixteenth it lies in.
    rig.render(441, {}, hostSync(120.0, 2.5));
    // 2.5 beats x 4 sixteenths = 10. The first three ticks are absent because the earlier
    // valuesOf() call already took them out.
    EXPECT_THAT(rig.notifications.valuesOf(NotificationID::SIXTEENTH_TICK), ElementsAre(10));
}

// The host's 7.25 must not carry over, so the first internal block begins at 0. A position is that
// of the block's start, which is why the advance of 0.01 s x 2 beats per second = 0.02 shows up
// only one block later.
TEST(AudioEngineRender, TheBeatRestartsWhenHostSyncEnds) {
    EngineRig rig;
    rig.render(441, {}, hostSync(120.0, 7.25));
    EXPECT_DOUBLE_EQ(rig.engine.clockBeatPosition, 7.25);

    rig.render(441, {}, internalSync(120.0));
    EXPECT_DOUBLE_EQ(rig.engine.clockBeatPosition, 0.0);
    rig.render(441, {}, internalSync(120.0));
    EXPECT_NEAR(rig.engine.clockBeatPosition, 0.02, 1e-9);
}

TEST(AudioEngineRender, AStartMessageRestartsTheInternalClock) {
    EngineRig rig;
    for (int block = 0; block < 10; ++block) {
        rig.render(441, {}, internalSync(120.0));
    }
    // The tenth block starts after nine advances of 0.02 beats, at 0.18.
    EXPECT_GT(rig.engine.clockBeatPosition, 0.1);
    // The start message takes effect in the very block that carries it, not in the one after.
    rig.render(441, {MidiMessage(0xFA, 0, 0)}, internalSync(120.0));
    EXPECT_DOUBLE_EQ(rig.engine.clockBeatPosition, 0.0);
}

TEST(AudioEngineRender, MuteClearsTheOutputWhileMidiAndTheClockGoOn) {
    EngineRig rig;
    rig.engine.setMute(true);
    rig.render(256, {MidiMessage(0x90, 60, 100)}, internalSync(120.0));
    rig.render(256, {}, internalSync(120.0));

    // Muting does not skip the subclass: both blocks were processed, and the output was cleared
    // afterwards.
    EXPECT_EQ(rig.engine.audioProcessCalls, 2);
    EXPECT_THAT(std::vector<float>(rig.left.begin(), rig.left.begin() + 256), Each(0.0f));
    EXPECT_THAT(std::vector<float>(rig.right.begin(), rig.right.begin() + 256), Each(0.0f));
    EXPECT_FLOAT_EQ(rig.left[256], 1.0f);  // past the block: untouched
    EXPECT_GT(rig.engine.clockBeatPosition, 0.0);
    // Rendering only queues MIDI for the observer; dispatch() is what delivers it.
    rig.midiObserver.dispatch();
    EXPECT_THAT(bytesOf(rig.midiObserver.received), ElementsAre(Bytes{0x90, 60, 100}));

    rig.engine.setMute(false);
    rig.render(256);
    EXPECT_THAT(std::vector<float>(rig.left.begin(), rig.left.begin() + 256), Each(FloatEq(TestEngine::LEVEL)));
}

TEST(AudioEngineRender, TheMapperAndTheObserversSeeTheProcessedMidi) {
    EngineRig rig;
    rig.engine.midiParamMapper().newElement(15110, MidiParamMapper::MidiKey(-1, 0xB0, 7));
    // The host sends only the note, so controller 7 can come from nowhere but this message, which
    // the subclass adds while it processes MIDI. The mapper must therefore run after that step, or
    // cutoff would not move.
    rig.engine.addedMessage = MidiMessage(0xB0, 7, 127);

    rig.render(64, {MidiMessage(0x90, 60, 100)});

    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 1.0f);
    EXPECT_THAT(bytesOf(rig.engine.audioProcessInput), ElementsAre(Bytes{0x90, 60, 100}, Bytes{0xB0, 7, 127}));
    rig.midiObserver.dispatch();
    EXPECT_THAT(bytesOf(rig.midiObserver.received), ElementsAre(Bytes{0x90, 60, 100}, Bytes{0xB0, 7, 127}));
    // The mapped change reached the audio I/O with the mapper's token.
    EXPECT_THAT(rig.audioIO.changes, ElementsAre(std::pair(15110, ParameterObserver::TOKEN_MIDI_MAPPER)));
}

TEST(AudioEngineRender, AZeroFrameSliceReachesNothing) {
    EngineRig rig;
    rig.engine.sendMidi(MidiMessage(0x90, 60, 100));
    // Each of these would leave a trace in a real block: 123 silences notes, 0xC0 makes a program
    // pending and 140 BPM reports a tempo change.
    rig.render(0, {MidiMessage(0xB0, 123, 0), MidiMessage(0xC0, 4, 0)}, internalSync(140.0));

    EXPECT_EQ(rig.engine.audioProcessCalls, 0);
    EXPECT_EQ(rig.engine.allNoteOffCalls, 0);
    EXPECT_FALSE(rig.engine.isProgramChangePending());
    EXPECT_THAT(rig.notifications.take(), IsEmpty());

    // The screens' message waits for the next real block.
    rig.render(64);
    EXPECT_THAT(bytesOf(rig.engine.midiProcessInput), ElementsAre(Bytes{0x90, 60, 100}));
}

TEST(AudioEngineRender, DenormalsAreFlushedWhileTheSubclassRenders) {
    EngineRig rig;
    rig.render(64);
    EXPECT_TRUE(rig.engine.denormalsFlushed);

    // ...and only then.
    volatile float tiny = 1.0e-38f;
    volatile float scale = 1.0e-3f;
    EXPECT_NE(tiny * scale, 0.0f);
}

// A push from inside receiveMidi() lands in the queue for the next dispatch(), not the one in
// progress, so the delivery loop cannot feed itself.
TEST(AudioEngineObservers, ADeliveryMayQueueAgainWithoutBeingDeliveredTwice) {
    struct EchoingObserver : iAudioEngine::MidiObserver {
        void receiveMidi(const MidiMessage& message) override {
            received.push_back(message);
            // Only note 60 is echoed, and as 61, so the chain ends after one echo.
            if (message.data1 == 60) {
                push({MidiMessage(0x90, 61, 1)});
            }
        }
        std::vector<MidiMessage> received;
    };
    EchoingObserver observer;
    observer.push({MidiMessage(0x90, 60, 1)});
    observer.dispatch();
    EXPECT_THAT(bytesOf(observer.received), ElementsAre(Bytes{0x90, 60, 1}));
    observer.dispatch();
    EXPECT_THAT(bytesOf(observer.received), ElementsAre(Bytes{0x90, 60, 1}, Bytes{0x90, 61, 1}));
    observer.dispatch();
    EXPECT_EQ(observer.received.size(), 2u);
}

TEST(AudioEngineObservers, NotificationsArriveInOrderOncePerDispatch) {
    EngineRig rig;
    rig.engine.provideNotification(NotificationID::HELD_NOTE_ON, 60);
    rig.engine.provideNotification(NotificationID::HELD_NOTE_OFF, 60);
    EXPECT_THAT(rig.notifications.take(), ElementsAre(Notification{NotificationID::HELD_NOTE_ON, 60},
                                                      Notification{NotificationID::HELD_NOTE_OFF, 60}));
    // take() empties the queue, so a second call without new events returns nothing.
    EXPECT_THAT(rig.notifications.take(), IsEmpty());
}

}  // namespace
}  // namespace Drevik::Test
