/*
 * Checks how MIDI controllers and channel pressure are mapped to parameters: learning a mapping,
 * applying messages through its curve, editing and removing mappings, and the text form. Learning
 * tests run a whole engine, where rendering a block delivers the messages and notifications report
 * the steps. The others use a small rig that passes messages straight to the mapper. A mapping
 * joins one parameter ID with a source key and a curve, and the take-over mode decides whether a
 * message sets the parameter at once or has to reach its value first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "AudioEngineFixtures.hpp"
#include "engine/MidiParamMapper.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using MidiKey = MidiParamMapper::MidiKey;
using TakeOverMode = MidiParamMapper::TakeOverMode;
using Options = Parameter::Options;

// Passed to take() where a test compares the learning sequence, so the expected list names these
// three kinds of notification alone. At namespace scope the list's backing array lives as long as
// the program, so handing it around is fine.
const auto LEARN_STEPS = {NotificationID::MIDI_LEARN_STARTED, NotificationID::MIDI_MAPPING_CREATED,
                          NotificationID::MIDI_LEARN_ENDED};

// A mapper with its own parameter manager and no engine, so that a test can send one message and
// look at the parameter straight away. The manager is declared before the parameters because they
// are constructed with its address.
struct MapperRig {
    MapperRig() { manager.addObserver(&changes); }

    void controller(int channel, int number, int value) {
        // The number and value go through the channel constructor of MidiMessage, so a channel
        // outside 0..15 would be limited before the mapper sees it.
        mapper.process(std::deque<MidiMessage>{MidiMessage(0xB0, channel, number, value)}, &manager);
    }

    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat volume{&manager, 1100, "Master Volume", "MASTER_VOLUME",       0.75f,
                            0.0f,     1.0f, Options::NONE,   SerializeWhat::MASTER, 0};
    Parameter_UFloat cutoff{&manager, 15110, "Cutoff",      "FLT_1_CUTOFF",       0.5f,
                            0.0f,     1.0f,  Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UInt steps{&manager, 2300, "Steps", "TEST_STEPS", 64, 0, 127, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_Bool arpeggiator{
        &manager, 3000, "Arpeggiator", "COMMON_ARPEGGIATOR", false, Options::NONE, SerializeWhat::ARPEGGIATOR, 0};
    MidiParamMapper mapper{nullptr};

    // Records who made a change and how, not the value, which tests read from the parameter
    // itself.
    struct Changes : ParameterObserver {
        void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
            seen.push_back({parameter->id(), token, type});
        }
        struct Change {
            int id;
            Token token;
            AutomationEventType type;
        };
        std::vector<Change> seen;
    } changes;
};

TEST(MidiParamMapperKey, OnlyControllersBelowOneTwentyAndChannelPressureAreMappable) {
    struct Case {
        int channel, status, number;
        bool valid;
    };
    // A mappable key has channel -1 (any) to 15 and status 0xB0 with number 0 to 119, or status
    // 0xD0. Numbers from 120 are channel mode messages. The status must come without channel bits,
    // so 0xB3 is refused.
    const Case cases[] = {
        {-1, 0xB0, 0, true},   {15, 0xB0, 119, true}, {0, 0xD0, 0, true},   {3, 0xB0, 120, false},
        {3, 0xB0, 123, false}, {16, 0xB0, 7, false},  {-2, 0xB0, 7, false}, {0, 0xB3, 7, false},
        {0, 0x90, 60, false},  {0, 0xE0, 0, false},   {0, 0xB0, -1, false}, {0, 0xF8, 0, false},
    };
    for (const Case& c : cases) {
        const MidiKey key(c.channel, c.status, c.number);
        EXPECT_EQ(key.diag(), c.valid) << c.channel << " " << c.status << " " << c.number;
        if (!c.valid) {
            // An invalid key collapses to the default one, so all invalid keys compare equal
            // whatever they were built from.
            EXPECT_EQ(key, MidiKey());
        }
    }
    EXPECT_EQ(MidiKey(MidiMessage(0xB0, 4, 74, 9)), MidiKey(4, 0xB0, 74));
    // The first data byte of channel pressure is the pressure itself, not a controller number, so
    // the key uses number 0 and 99 is dropped.
    EXPECT_EQ(MidiKey(MidiMessage(0xD0, 2, 99, 0)), MidiKey(2, 0xD0, 0));
    EXPECT_FALSE(MidiKey(MidiMessage(0xF8, 0, 0)).diag());
}

TEST(MidiParamMapperLearn, TheNextControllerMapsOnAnyChannelAndDrivesTheParameterAtOnce) {
    EngineRig rig;
    MidiParamMapper& mapper = rig.engine.midiParamMapper();
    mapper.startLearning(15110);

    // One message both creates the mapping and is applied through it within the same render, so
    // the cutoff already stands at 100/127 afterwards.
    rig.render(64, {MidiMessage(0xB0, 3, 74, 100)});

    const MidiParamMapper::Element* element = mapper.findElement(15110);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->midiSource().midiKey(), MidiKey(-1, 0xB0, 74));
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 100.0f / 127.0f);
    EXPECT_EQ(mapper.learningParamID(), -1);
    EXPECT_THAT(rig.notifications.take(LEARN_STEPS),
                ElementsAre(Notification{NotificationID::MIDI_LEARN_STARTED, 15110},
                            Notification{NotificationID::MIDI_MAPPING_CREATED, 15110},
                            Notification{NotificationID::MIDI_LEARN_ENDED, -1}));

    // Learnt on channel 3, it answers every channel.
    rig.render(64, {MidiMessage(0xB0, 9, 74, 10)});
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 10.0f / 127.0f);
}

TEST(MidiParamMapperLearn, TheLearntCurveSpansTheParametersOwnRange) {
    EngineRig rig;
    MidiParamMapper& mapper = rig.engine.midiParamMapper();
    // This ID belongs to an integer parameter, whose normalized value is its concrete value
    // divided by 127. An identity curve would send controller 127 to 127 voices, far past the
    // range.
    mapper.startLearning(2120);  // 1..24 voices
    rig.render(64, {MidiMessage(0xB0, 20, 127)});

    const Math::Shaper1bp& curve = mapper.findElement(2120)->shaper();
    EXPECT_FLOAT_EQ(curve.yL(), 1.0f / 127.0f);
    EXPECT_FLOAT_EQ(curve.xC(), 0.5f);
    // The middle point lies halfway between the ends: (1 + 24) / 2 = 12.5, again divided by 127.
    EXPECT_FLOAT_EQ(curve.yC(), 12.5f / 127.0f);
    EXPECT_FLOAT_EQ(curve.yR(), 24.0f / 127.0f);
    EXPECT_FLOAT_EQ(rig.engine.voices.concreteValue(), 24.0f);

    // The lowest controller value gives the curve's left end, 1/127, and so one voice rather than
    // none.
    rig.render(64, {MidiMessage(0xB0, 20, 0)});
    EXPECT_FLOAT_EQ(rig.engine.voices.concreteValue(), 1.0f);
}

TEST(MidiParamMapperLearn, ChannelModeMessagesAreNeverLearnt) {
    EngineRig rig;
    MidiParamMapper& mapper = rig.engine.midiParamMapper();
    mapper.startLearning(15110);
    // None of these three can be mapped, so learning stays armed and waits for the next message.
    rig.render(64, {MidiMessage(0xB0, 120, 0), MidiMessage(0xB0, 123, 0), MidiMessage(0x90, 60, 100)});
    EXPECT_EQ(mapper.learningParamID(), 15110);
    EXPECT_EQ(mapper.findElement(15110), nullptr);

    // Channel pressure is mappable. Its channel 2 is replaced by "any" in the learnt key, and its
    // first data byte, 64, serves as the controller value.
    rig.render(64, {MidiMessage(0xD2, 64, 0)});
    ASSERT_NE(mapper.findElement(15110), nullptr);
    EXPECT_EQ(mapper.findElement(15110)->midiSource().midiKey(), MidiKey(-1, 0xD0, 0));
    EXPECT_FLOAT_EQ(rig.engine.cutoff.normalizedValue(), 64.0f / 127.0f);
}

TEST(MidiParamMapperLearn, LearningAnIdWithoutAParameterEndsWithoutAMapping) {
    EngineRig rig;
    MidiParamMapper& mapper = rig.engine.midiParamMapper();
    mapper.startLearning(4242);
    // Drops the notification that learning started, so that the check below sees what the
    // controller message caused.
    rig.notifications.take();
    // The unknown ID is noticed when a mappable controller arrives, not in startLearning().
    // Learning then ends with no mapping-created notification.
    rig.render(64, {MidiMessage(0xB0, 1, 64)});
    EXPECT_EQ(mapper.learningParamID(), -1);
    EXPECT_EQ(mapper.findElement(4242), nullptr);
    EXPECT_THAT(rig.notifications.take(LEARN_STEPS), ElementsAre(Notification{NotificationID::MIDI_LEARN_ENDED, -1}));
}

TEST(MidiParamMapperLearn, ANegativeIdStopsSilently) {
    EngineRig rig;
    MidiParamMapper& mapper = rig.engine.midiParamMapper();
    mapper.startLearning(15110);
    // Any negative ID is stored as -1, the value that means "not learning". Neither this nor the
    // stopLearning() below posts a notification: the unfiltered take() finds the start alone.
    mapper.startLearning(-7);
    EXPECT_EQ(mapper.learningParamID(), -1);
    mapper.stopLearning();
    EXPECT_THAT(rig.notifications.take(), ElementsAre(Notification{NotificationID::MIDI_LEARN_STARTED, 15110}));
}

TEST(MidiParamMapperProcess, AMappingAnswersItsOwnChannelOrEveryChannel) {
    struct Case {
        int storedChannel;
        int messageChannel;
        bool answers;
    };
    for (const Case& c :
         {Case{-1, 0, true}, Case{-1, 15, true}, Case{2, 2, true}, Case{2, 3, false}, Case{2, 0, false}}) {
        MapperRig rig;
        rig.mapper.newElement(15110, MidiKey(c.storedChannel, 0xB0, 74));
        rig.controller(c.messageChannel, 74, 127);
        // The cutoff starts at 0.5, so it stands at 1.0 exactly when the mapping answered the
        // message.
        EXPECT_EQ(rig.cutoff.normalizedValue() == 1.0f, c.answers) << c.storedChannel << " " << c.messageChannel;
    }
}

TEST(MidiParamMapperProcess, OneKeyDrivesEveryMappingOnIt) {
    MapperRig rig;
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 1));
    // Shares controller 1 with the mapping above but is stored under channel 5 instead of any
    // channel. A message on channel 5 has to reach both; finding one must not end the search for
    // the other.
    rig.mapper.newElement(1100, MidiKey(5, 0xB0, 1));
    rig.mapper.newElement(2300, MidiKey(-1, 0xB0, 2));
    rig.controller(5, 1, 0);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(rig.volume.normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(rig.steps.concreteValue(), 64.0f);
    for (const auto& change : rig.changes.seen) {
        // The mapper's own token lets an observer tell these changes from those made elsewhere,
        // such as on a screen.
        EXPECT_EQ(change.token, ParameterObserver::TOKEN_MIDI_MAPPER);
        EXPECT_EQ(change.type, AutomationEventType::NO_GESTURE);
    }
}

TEST(MidiParamMapperProcess, JumpModeFollowsTheCurve) {
    MapperRig rig;
    // The arguments are the left height, the middle point's x and y, and the right height. This
    // curve rises to 1 at x = 0.5 and stays there: 32/127 is 0.252 and gives 0.504, while 100/127
    // is already on the flat part.
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74), Math::Shaper1bp(0.0f, 0.5f, 1.0f, 1.0f));
    rig.controller(0, 74, 32);
    EXPECT_NEAR(rig.cutoff.normalizedValue(), 0.504f, 1e-3f);
    rig.controller(0, 74, 100);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 1.0f);
}

TEST(MidiParamMapperProcess, PickUpWaitsUntilTheControllerPassesTheValue) {
    MapperRig rig;
    rig.cutoff.setNormalizedValue(0.8f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74));

    // 100/127 is 0.787, still below 0.8, so ten messages change nothing. The next one, 110/127 =
    // 0.866, passes the value.
    for (int value = 10; value <= 100; value += 10) {
        rig.controller(0, 74, value);
        EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.8f) << value;
    }
    rig.controller(0, 74, 110);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 110.0f / 127.0f);
    // After the pick-up the parameter follows even a leap in one message, here from 110 down to
    // 20.
    rig.controller(0, 74, 20);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 20.0f / 127.0f);
}

// Pick-up compares the controller's travel from message to message, the first one included:
// through an inverted curve the first value is not mistaken for a travel across the parameter.
TEST(MidiParamMapperProcess, PickUpThroughACurveStartsFromTheFirstControllerValue) {
    MapperRig rig;
    rig.cutoff.setNormalizedValue(0.5f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74), Math::Shaper1bp(1.0f, 0.5f, 0.5f, 0.0f));  // 1 - x

    // Taking 0 as the previous controller value would be wrong here: the curve gives 1 for it, and
    // going from 1 to 0.1 would seem to cross 0.5.
    rig.controller(0, 74, 114);  // the curve gives 0.1: far from the parameter
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.5f);
    rig.controller(0, 74, 80);  // 0.37: not there yet
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.5f);
    rig.controller(0, 74, 50);  // 0.61: passed 0.5, so picked up
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 1.0f - 50.0f / 127.0f);
}

TEST(MidiParamMapperProcess, PickUpMovesAValueTheCurveCannotReachToItsNearestEnd) {
    MapperRig rig;
    rig.cutoff.setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
    // The curve's heights run from 0 to 0.5, so no controller movement could ever pass 0.9 and the
    // parameter would stay stuck. The first message therefore puts it at 0.5, although controller
    // 3 itself maps to about 0.01.
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74), Math::Shaper1bp(0.0f, 0.5f, 0.25f, 0.5f));
    rig.controller(0, 74, 3);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.5f);
}

TEST(MidiParamMapperProcess, PickUpOfAnIntegerParameterComparesConcreteValues) {
    struct Case {
        int first, second;
        float steps;  // the parameter starts at 64
    };
    // Crossing works in both directions: 60 to 70 and 70 to 60 each pass 64, but 50 to 60 does
    // not. A first message that equals 64 counts as reached, so 90 is then taken directly.
    for (const Case& c : {Case{60, 70, 70.0f}, Case{70, 60, 60.0f}, Case{50, 60, 64.0f}, Case{64, 90, 90.0f}}) {
        MapperRig rig;
        rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
        rig.mapper.newElement(2300, MidiKey(-1, 0xB0, 20));
        rig.controller(0, 20, c.first);
        EXPECT_FLOAT_EQ(rig.steps.concreteValue(), 64.0f);
        rig.controller(0, 20, c.second);
        EXPECT_FLOAT_EQ(rig.steps.concreteValue(), c.steps) << c.first << " then " << c.second;
    }
}

// A switch has two values and nothing to approach gradually, so the very first message acts
// without any earlier travel.
TEST(MidiParamMapperProcess, PickUpAlwaysSwitchesABool) {
    MapperRig rig;
    rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
    rig.mapper.newElement(3000, MidiKey(-1, 0xB0, 64));
    rig.controller(0, 64, 127);
    EXPECT_FLOAT_EQ(rig.arpeggiator.normalizedValue(), 1.0f);
    rig.controller(0, 64, 0);
    EXPECT_FLOAT_EQ(rig.arpeggiator.normalizedValue(), 0.0f);
}

TEST(MidiParamMapperElements, RemappingMovesAMappingToItsEditedSource) {
    MapperRig rig;
    MidiParamMapper::Element* element = rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74));
    // Editing the source changes the element but not the index that incoming messages are looked
    // up in. Until the remap call, controller 74 still drives the cutoff.
    element->midiSource().setNumber(71);
    rig.controller(0, 74, 127);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 1.0f);  // still indexed under 74

    rig.mapper.remapByMidiKeyChanged(element);
    // Controller 74 would now pull the cutoff to 0 if the old index entry had survived the remap.
    rig.controller(0, 74, 0);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 1.0f);
    rig.controller(0, 71, 0);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.0f);

    // A new key for the same parameter keeps its curve.
    element->shaper().setYR(0.5f);
    // A parameter has at most one mapping: newElement() reuses the existing element and returns
    // the same pointer. The curve, whose right height is now 0.5, limits controller 127 to 0.5.
    EXPECT_EQ(rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 72)), element);
    rig.controller(0, 72, 127);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.5f);
}

TEST(MidiParamMapperElements, InvalidMappingsAreRemovedOnce) {
    MapperRig rig;
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74));
    rig.mapper.newElement(1100, MidiKey(-1, 0xB0, 7));
    // newElement() accepts a bad key or an unknown parameter ID without complaint; such mappings
    // stay until removeInvalidElements() is called.
    rig.mapper.newElement(2300, MidiKey(-1, 0xB0, 200));  // invalid key
    rig.mapper.newElement(9999, MidiKey(-1, 0xB0, 8));    // no such parameter
    // A valid mapping can also turn invalid by editing, here through a status that is not mappable
    // and without a remap.
    rig.mapper.findElement(1100)->midiSource().setStatus(0xF0);

    // The result is the number of mappings removed: the edited 1100, plus 2300 and 9999. A second
    // call finds nothing left.
    EXPECT_EQ(rig.mapper.removeInvalidElements(&rig.manager), 3);
    EXPECT_EQ(rig.mapper.removeInvalidElements(&rig.manager), 0);
    EXPECT_NE(rig.mapper.findElement(15110), nullptr);
    EXPECT_EQ(rig.mapper.findElement(1100), nullptr);

    EXPECT_EQ(rig.mapper.removeElementByParamID(15110), 1);
    EXPECT_EQ(rig.mapper.removeElementByParamID(15110), 0);
    // Removing has to clear the lookup by key as well as the one by ID. The cutoff keeps its
    // initial 0.5, so controller 74 no longer leads anywhere.
    rig.controller(0, 74, 127);
    EXPECT_FLOAT_EQ(rig.cutoff.normalizedValue(), 0.5f);
}

TEST(MidiParamMapperElements, InitializeKeepsLearningAndTakeOver) {
    MapperRig rig;
    rig.mapper.newElement(15110, MidiKey(-1, 0xB0, 74));
    rig.mapper.setTakeOverMode(TakeOverMode::PICK_UP);
    rig.mapper.startLearning(2300);
    // Resets the mappings alone; a learning in progress and the take-over mode outlive it.
    rig.mapper.initialize();
    EXPECT_EQ(rig.mapper.findElement(15110), nullptr);
    EXPECT_EQ(rig.mapper.learningParamID(), 2300);
    EXPECT_EQ(rig.mapper.takeOverMode(), TakeOverMode::PICK_UP);
}

TEST(MidiParamMapperText, OneLinePerMappingInParameterOrder) {
    MapperRig rig;
    rig.mapper.newElement(15110, MidiKey(2, 0xD0, 0), Math::Shaper1bp(0.1f, 0.25f, 0.75f, 0.5f));
    rig.mapper.newElement(1100, MidiKey(-1, 0xB0, 7));
    rig.mapper.newElement(9999, MidiKey(-1, 0xB0, 8));  // no parameter: not written

    // Lines are ordered by parameter ID, so 1100 precedes 15110 although it was added later. The
    // tab-separated fields are the parameter name, channel, status, number and the four curve
    // values. Statuses are decimal: 176 is 0xB0 and 208 is 0xD0.
    EXPECT_EQ(rig.mapper.serialize(&rig.manager),
              "MASTER_VOLUME\t-1\t176\t7\t0.000000\t0.500000\t0.500000\t1.000000\n"
              "FLT_1_CUTOFF\t2\t208\t0\t0.100000\t0.250000\t0.750000\t0.500000\n");
}

TEST(MidiParamMapperText, ReadingCountsUnreadableLinesAndSkipsUnmappableOnes) {
    struct Case {
        const char* text;
        bool result;
        const char* written;  // what the mapper holds afterwards
    };
    // The result is false once a line is unreadable: fewer than four fields, an unknown name, or a
    // field that is no finite number. A well-formed line whose key cannot be mapped, such as
    // channel 16 or status 144, is dropped without affecting the result. Readable lines are kept
    // in either case, as the text with a blank line in the middle shows.
    const Case cases[] = {
        {"MASTER_VOLUME\t-1\t176\t7\t0.000000\t0.500000\t0.500000\t1.000000\n", true,
         "MASTER_VOLUME\t-1\t176\t7\t0.000000\t0.500000\t0.500000\t1.000000\n"},
        // Any other field count than eight gives the identity curve; trailing text is ignored.
        {"FLT_1_CUTOFF\t 3\t176x\t74\t0.9\n", true,
         "FLT_1_CUTOFF\t3\t176\t74\t0.000000\t0.500000\t0.500000\t1.000000\n"},
        {"FLT_1_CUTOFF\t-1\t176\n", false, ""},
        {"NO_SUCH_NAME\t-1\t176\t7\n", false, ""},
        {"FLT_1_CUTOFF\tany\t176\t7\n", false, ""},
        {"FLT_1_CUTOFF\t-1\t176\t7\t0\t0.5\tnan\t1\n", false, ""},
        {"FLT_1_CUTOFF\t-1\t176\t7\t0\t0.5\t\t1\n", false, ""},
        {"FLT_1_CUTOFF\t16\t176\t7\n", true, ""},
        {"FLT_1_CUTOFF\t0\t176\t123\n", true, ""},
        {"FLT_1_CUTOFF\t0\t144\t60\n", true, ""},
        {"FLT_1_CUTOFF\t0\t176\t1\n\nMASTER_VOLUME\t0\t176\t2\n", false,
         "MASTER_VOLUME\t0\t176\t2\t0.000000\t0.500000\t0.500000\t1.000000\n"
         "FLT_1_CUTOFF\t0\t176\t1\t0.000000\t0.500000\t0.500000\t1.000000\n"},
        // Out-of-range curve values are clamped.
        {"TEST_STEPS\t0\t208\t0\t-1\t0.5\t3\t0.25\n", true,
         "TEST_STEPS\t0\t208\t0\t0.000000\t0.500000\t1.000000\t0.250000\n"},
    };
    for (const Case& c : cases) {
        MapperRig rig;
        // No expected text contains this mapping, which shows that reading replaces the old
        // mappings even when not one line can be used.
        rig.mapper.newElement(3000, MidiKey(-1, 0xB0, 64));
        EXPECT_EQ(rig.mapper.deserialize(c.text, &rig.manager), c.result) << c.text;
        EXPECT_EQ(rig.mapper.serialize(&rig.manager), c.written) << c.text;
    }
}

TEST(MidiParamMapperText, AnEmptyTextChangesNothing) {
    MapperRig rig;
    rig.mapper.newElement(3000, MidiKey(-1, 0xB0, 64));
    // An empty text also returns false, but it keeps the existing mappings, whereas a non-empty
    // text without a usable line clears them.
    EXPECT_FALSE(rig.mapper.deserialize("", &rig.manager));
    EXPECT_NE(rig.mapper.findElement(3000), nullptr);
}

}  // namespace
}  // namespace Drevik::Test
