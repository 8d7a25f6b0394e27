// The host's parameter tree over the engine, and engine changes forwarded into it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "plugin/PendingHostParameterChanges.hpp"
#include "tests/plugin/AudioUnitRig.hpp"

namespace Drevik {
namespace {

using namespace AudioUnit;
using Test::AudioUnitRig;
using Test::DirectRender;
using Test::drainMainQueue;
using Test::expectTreeMirrorsVisibleParameters;
using Test::HostTreeListener;
using Test::SineTestEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Token = ParameterObserver::Token;
using EventType = AUParameterAutomationEventType;

TEST(PluginUnitTree, HoldsOneParameterPerVisibleEngineParameterInIdOrder) {
    AudioUnitRig rig;
    expectTreeMirrorsVisibleParameters(*rig.unit, rig.engine);

    std::vector<std::string> identifiers;
    for (const auto& parameter : rig.unit->parameterTree()->allParameters())
        identifiers.push_back(parameter->identifier());
    EXPECT_THAT(identifiers,
                ElementsAre("MASTER_VOLUME", "COMMON_TRANSPOSE", "COMMON_VOLUME", "TEST_STEPS", "TEST_SWITCH"));
    // A narrower range has narrower normalised bounds: transpose is -24..24 of the -64..63 form.
    EXPECT_FLOAT_EQ(rig.hostParameter(SineTestEngine::TRANSPOSE_ID).minValue(), 40.0f / 127.0f);
    // A transpose of v lies at (v + 64) / 127, so -24 gives 40 / 127 and 24 gives 88 / 127.
    EXPECT_FLOAT_EQ(rig.hostParameter(SineTestEngine::TRANSPOSE_ID).maxValue(), 88.0f / 127.0f);
    // Hidden: the voice count, the engine version, the audio quality.
    for (AUParameterAddress hidden : {10001u, 1180u, 1190u}) {
        EXPECT_EQ(rig.unit->parameterTree()->parameterWithAddress(hidden), nullptr);
    }
}

// The value is the normalised one that a host passes, not the engine's concrete value.
struct TextCase {
    int id;
    float value;
    const char* text;
};

TEST(PluginUnitTree, ValueTextsAreTheEngineParametersDisplayTexts) {
    AudioUnitRig rig;
    // Steps at 0.5 is 63.5 of 127 and shows as 64. Transpose at 76 / 127 is 76 - 64 = 12.
    const std::vector<TextCase> cases = {
        {SineTestEngine::STEPS_ID, 0.5f, "64"},        {SineTestEngine::SWITCH_ID, 1.0f, "ON"},
        {SineTestEngine::SWITCH_ID, 0.0f, "OFF"},      {SineTestEngine::TRANSPOSE_ID, 76.0f / 127.0f, "12"},
        {SineTestEngine::LEVEL_ID, 0.25f, "0.250000"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(rig.hostParameter(c.id).stringFromValue(&c.value), c.text) << c.id << " at " << c.value;
    }
    rig.engine.level.setNormalizedValue(0.125f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    // Without a value the text is that of the engine's current one, here the 0.125 just set.
    EXPECT_EQ(rig.hostParameter(SineTestEngine::LEVEL_ID).stringFromValue(nullptr), "0.125000");

    // A parameter the engine does not have: the number without decimals.
    const auto stranger = AUParameterTree::createParameterWithIdentifier("X", "X", 777, 0.0f, 1.0f, 0, "", 0, {}, {});
    // The callback is called directly, as the made-up parameter is not part of the tree.
    const auto text = rig.unit->parameterTree()->implementorStringFromValueCallback();
    const AUValue value = 0.6f;
    EXPECT_EQ((*text)(stranger.get(), &value), "1");
}

TEST(PluginUnitTree, AHostSetReachesTheEngineAsTheHostsAndIsNotSentBack) {
    AudioUnitRig rig;
    auto& changes = rig.recordEngineChanges();
    HostTreeListener listener(*rig.unit->parameterTree());
    rig.hostParameter(SineTestEngine::LEVEL_ID).setValue(0.3f);
    // Lets anything that was queued for the host arrive, so the counts below would show an echo.
    drainMainQueue();

    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.3f);
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(changes.changes[0].id, SineTestEngine::LEVEL_ID);
    // The token marks the change as the host's own, and changes with this token are not forwarded
    // to it.
    EXPECT_EQ(changes.changes[0].token, ParameterObserver::TOKEN_HOST);
    EXPECT_EQ(changes.changes[0].type, AutomationEventType::NO_GESTURE);
    EXPECT_THAT(listener.values, ElementsAre(std::pair(AUParameterAddress(SineTestEngine::LEVEL_ID), 0.3f)));
    EXPECT_THAT(listener.events, ::testing::SizeIs(1));  // the host's own set, reported once

    // The host reads the engine's value, whoever set it.
    rig.engine.steps.setConcreteValue(100.0f, ParameterObserver::TOKEN_DOCUMENT);
    // The host's parameter holds no copy that could grow stale: concrete step 100 reads as 100 /
    // 127 without the main queue having run.
    EXPECT_FLOAT_EQ(rig.hostParameter(SineTestEngine::STEPS_ID).value(), 100.0f / 127.0f);
}

struct GestureCase {
    AutomationEventType type;
    std::vector<std::pair<EventType, bool>> events;  // event type, carries the host time
};

// Calls setParam directly, so the events are there at once and no queue is drained before they are
// counted. The end of a gesture gives a release and then a plain value; a single set gives a touch
// and a release. A type outside the enumeration gives nothing.
TEST(PluginUnitTree, EngineChangesReachTheHostShapedByTheirGesture) {
    const std::vector<GestureCase> cases = {
        {AutomationEventType::NO_GESTURE, {{EventType::Value, false}}},
        {AutomationEventType::BEGIN_GESTURE, {{EventType::Touch, true}}},
        {AutomationEventType::UPDATE_GESTURE, {{EventType::Value, true}}},
        {AutomationEventType::END_GESTURE, {{EventType::Release, true}, {EventType::Value, false}}},
        {AutomationEventType::SET_VALUE, {{EventType::Touch, true}, {EventType::Release, true}}},
        {static_cast<AutomationEventType>(7), {}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AudioUnitRig rig;
        ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
        DirectRender render(*rig.unit);
        // Rendering once gives the unit a host time, which gesture events then carry. Plain values
        // carry 0.
        ASSERT_EQ(render(64, 0.0, 123456789), noErr);
        rig.engine.steps.setConcreteValue(32.0f, ParameterObserver::TOKEN_DOCUMENT);
        // Flushes the change to steps before the listener exists, so that only events of setParam
        // are recorded.
        drainMainQueue();
        auto& changes = rig.recordEngineChanges();
        HostTreeListener listener(*rig.unit->parameterTree());

        rig.unit->setParam(rig.engine.level, c.type);
        ASSERT_EQ(listener.events.size(), c.events.size());
        for (std::size_t index = 0; index < c.events.size(); ++index) {
            EXPECT_EQ(listener.events[index].eventType, c.events[index].first);
            EXPECT_EQ(listener.events[index].hostTime, c.events[index].second ? 123456789u : 0u);
            EXPECT_EQ(listener.events[index].address, AUParameterAddress(SineTestEngine::LEVEL_ID));
            // Nothing has set level in this rig, so the events carry the value the engine starts
            // with.
            EXPECT_FLOAT_EQ(listener.events[index].value, 0.5f);
        }
        EXPECT_THAT(changes.changes, IsEmpty());  // nothing came back into the engine
    }
}

class PluginUnitForwarding : public ::testing::Test {
protected:
    // Runs after rig and listener are built, so whatever their making or an earlier test left in
    // the main queue is gone before the test's own changes.
    void SetUp() override { drainMainQueue(); }
    void setLevel(float value, Token token, AutomationEventType type = AutomationEventType::NO_GESTURE) {
        rig.engine.level.setNormalizedValue(value, token, type);
    }
    // Keeps the order and drops values, times and addresses, for tests that care about the shape
    // of a gesture.
    std::vector<EventType> eventTypes() const {
        std::vector<EventType> types;
        for (const auto& event : listener.events) types.push_back(event.eventType);
        return types;
    }

    // Declared before the listener, which is built on this unit's tree and so must also be
    // destroyed first.
    AudioUnitRig rig;
    HostTreeListener listener{*rig.unit->parameterTree()};
};

TEST_F(PluginUnitForwarding, AScreenChangeReachesTheHostOnTheMainQueue) {
    setLevel(0.7f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::SET_VALUE);
    // The change is only queued at this point; the host must not be called from within the
    // engine's setter.
    EXPECT_THAT(listener.events, IsEmpty());
    drainMainQueue();
    EXPECT_THAT(eventTypes(), ElementsAre(EventType::Touch, EventType::Release));
    EXPECT_FLOAT_EQ(listener.events[0].value, 0.7f);
}

// One change is held back for its token and two because their parameters are hidden, even though
// the main screen or the settings panel made them.
TEST_F(PluginUnitForwarding, HostChangesAndHiddenParametersStayInTheEngine) {
    setLevel(0.7f, ParameterObserver::TOKEN_HOST);
    rig.engine.activeVoices.setConcreteValue(3.0f, ParameterObserver::TOKEN_MAIN_SCREEN);
    rig.engine.parameterManager().getParameter(1190)->setConcreteValue(2.0f, ParameterObserver::TOKEN_SETTING_PANEL);
    drainMainQueue();
    EXPECT_THAT(listener.events, IsEmpty());
}

TEST_F(PluginUnitForwarding, ManyChangesBeforeTheQueueRunsFoldIntoOneDeliveryOfTheLatestValue) {
    // What is queued is an id and a kind of change, not a value. The value is read on delivery, so
    // 0.001 to 0.999 are never sent.
    for (int step = 1; step <= 1000; ++step) setLevel(float(step) / 1000.0f, ParameterObserver::TOKEN_MIDI_MAPPER);
    drainMainQueue();
    ASSERT_THAT(eventTypes(), ElementsAre(EventType::Value));
    EXPECT_FLOAT_EQ(listener.events[0].value, 1.0f);
}

TEST_F(PluginUnitForwarding, AFoldedGestureKeepsItsEdgesInOrder) {
    setLevel(0.1f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::BEGIN_GESTURE);
    // These 48 updates fold into the single Value after the first Touch. The end adds Release and
    // Value, and the second begin adds the last Touch.
    for (int step = 2; step < 50; ++step) {
        setLevel(float(step) / 100.0f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::UPDATE_GESTURE);
    }
    setLevel(0.5f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::END_GESTURE);
    setLevel(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::BEGIN_GESTURE);
    drainMainQueue();
    EXPECT_THAT(eventTypes(), ElementsAre(EventType::Touch, EventType::Value, EventType::Release, EventType::Value,
                                          EventType::Touch));
}

TEST_F(PluginUnitForwarding, ChangesFromAnotherThreadArriveWhileTheMainQueueRuns) {
    std::atomic<bool> done{false};
    std::thread renderThread([&] {
        // The last round sets 2000 % 128 = 80, so the 1.0 set after the loop is a real change and
        // marks the end.
        for (int step = 0; step <= 2000; ++step) {
            rig.engine.steps.setNormalizedValue(float(step % 128) / 127.0f, ParameterObserver::TOKEN_MIDI_MAPPER,
                                                AutomationEventType::NO_GESTURE);
        }
        rig.engine.steps.setNormalizedValue(1.0f, ParameterObserver::TOKEN_MIDI_MAPPER,
                                            AutomationEventType::NO_GESTURE);
        done = true;
    });
    while (!done) drainMainQueue();
    renderThread.join();
    // The last change may have been queued after the loop's final drain, so one more is needed
    // once the thread has ended.
    drainMainQueue();
    ASSERT_FALSE(listener.values.empty());
    // How many changes fold together depends on timing, so only the last value is certain.
    EXPECT_EQ(listener.values.back(), std::pair(AUParameterAddress(SineTestEngine::STEPS_ID), 1.0f));
}

// The answer tells the caller whether a delivery has to be scheduled. It is false when one is
// already waiting, and also for a hidden parameter or an unknown type, for which nothing is
// queued.
TEST_F(PluginUnitForwarding, AParameterHasAtMostOneDeliveryWaiting) {
    using Type = AutomationEventType;
    EXPECT_TRUE(rig.unit->queueParamForHost(SineTestEngine::LEVEL_ID, Type::NO_GESTURE));
    for (Type type : {Type::NO_GESTURE, Type::BEGIN_GESTURE, Type::UPDATE_GESTURE, Type::END_GESTURE}) {
        EXPECT_FALSE(rig.unit->queueParamForHost(SineTestEngine::LEVEL_ID, type));
    }
    EXPECT_TRUE(rig.unit->queueParamForHost(SineTestEngine::STEPS_ID, Type::SET_VALUE));
    EXPECT_FALSE(rig.unit->queueParamForHost(SineTestEngine::ACTIVE_VOICES_ID, Type::NO_GESTURE));
    EXPECT_FALSE(rig.unit->queueParamForHost(SineTestEngine::SWITCH_ID, static_cast<Type>(7)));

    // Delivers by hand what was queued above. The two plain changes fold into the first Value, the
    // begin gives Touch, the update Value, and the end Release and Value.
    rig.unit->deliverQueuedParamToHost(SineTestEngine::LEVEL_ID);
    EXPECT_THAT(eventTypes(), ElementsAre(EventType::Value, EventType::Touch, EventType::Value, EventType::Release,
                                          EventType::Value));
    // Delivery clears the waiting mark, so the next change asks for a delivery again.
    EXPECT_TRUE(rig.unit->queueParamForHost(SineTestEngine::LEVEL_ID, Type::NO_GESTURE));
}

// However many changes come before the main queue runs, the kinds handed on keep the gesture
// edges: an end owed to a gesture begun before comes first, every begin is followed by its end
// in order, and a gesture still open at the end stays open (its end comes in a later pass).
TEST(PluginPendingHostChanges, BeyondItsCapacityTheGestureEdgesStayPaired) {
    using Type = AutomationEventType;
    const Type B = Type::BEGIN_GESTURE, U = Type::UPDATE_GESTURE, E = Type::END_GESTURE, S = Type::SET_VALUE,
               N = Type::NO_GESTURE;
    struct Case {
        const char* name;
        std::vector<Type> pattern;  // repeated 12 times, then closing
        std::vector<Type> closing;
        bool openBefore;  // a gesture was open when the pass began
        bool openAfter;   // one is still open when it ends
    };
    // In the third case a gesture is open at the start. Each round ends it and begins another, and
    // the closing U, E ends the last, so none is open afterwards.
    const Case cases[] = {
        {"whole gestures", {B, U, E}, {}, false, false},
        {"whole gestures, one left open", {B, U, E}, {B, U}, false, true},
        {"the end of an earlier one first", {U, E, B}, {U, E}, true, false},
        {"sets between gestures", {N, B, U, U, E, S}, {N}, false, false},
        {"an earlier one ended, one left open", {U, E, N, B}, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PendingHostParameterChanges pending({1});
        std::vector<Type> sent;
        for (int round = 0; round < 12; ++round) sent.insert(sent.end(), c.pattern.begin(), c.pattern.end());
        sent.insert(sent.end(), c.closing.begin(), c.closing.end());
        // The shortest case sends 12 * 3 = 36 changes. Were the capacity raised to that, the
        // folding under test would no longer be reached, and this line would say so.
        ASSERT_GT(sent.size(), PendingHostParameterChanges::CAPACITY);
        for (Type type : sent) pending.add(1, type);

        const std::vector<Type> kept = pending.take(1);
        // Folding may drop repeats but must stay within the capacity, and taking the list must
        // leave it empty for the next pass.
        EXPECT_LE(kept.size(), PendingHostParameterChanges::CAPACITY);
        EXPECT_TRUE(pending.take(1).empty());
        // Replay the host's view: touches and releases alternate.
        bool open = c.openBefore;
        // Updates and plain changes are not checked here, as they are allowed both inside and
        // outside a gesture.
        for (Type type : kept) {
            if (type == B) {
                EXPECT_FALSE(open) << "two begins in a row";
                open = true;
            } else if (type == E) {
                EXPECT_TRUE(open) << "an end without a begin";
                open = false;
            } else if (type == S) {
                EXPECT_FALSE(open) << "a whole gesture inside an open one";
            }
        }
        EXPECT_EQ(open, c.openAfter);
        // Something was set between the edges, so the host hears it.
        EXPECT_TRUE(std::find_if(kept.begin(), kept.end(), [&](Type t) { return t == S || t == N; }) != kept.end());
    }
}

TEST(PluginUnitOverview, TheImportantParametersInOrderAtMostCount) {
    AudioUnitRig rig;
    // The order is the engine's list of important parameters and not that of the ids, as 2200
    // comes before 2110. A count beyond the list gives all three, and a negative one gives none.
    EXPECT_THAT(rig.unit->parametersForOverviewWithCount(2), ElementsAre(2200u, 2110u));
    EXPECT_THAT(rig.unit->parametersForOverviewWithCount(10), ElementsAre(2200u, 2110u, 3000u));
    EXPECT_THAT(rig.unit->parametersForOverviewWithCount(-1), IsEmpty());
    // The list is read from the engine at each call, so emptying it shows at once.
    rig.engine.manager.setImportantParameters({});
    EXPECT_THAT(rig.unit->parametersForOverviewWithCount(10), IsEmpty());
}

}  // namespace
}  // namespace Drevik
