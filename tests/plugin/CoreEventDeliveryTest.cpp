/*
 * Checks how CoreEventDelivery passes engine events on to its observers. Parameter changes, MIDI
 * messages and notifications wait until onTimer is called, which hands them over in that order,
 * while setting keys go through at once. The fixture registers one RecordingScreen in all four
 * observer roles; a test makes the engine report something, calls tick and compares the lines the
 * screen logged. Screens can also run a hook on each event, which lets tests change the engine or
 * the observer lists in the middle of a delivery.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MidiMessage.hpp"
#include "plugin/CoreEventDelivery.hpp"
#include "plugin/Settings.hpp"
#include "tests/plugin/PluginTestEngine.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

using NotificationID = iAudioEngine::NotificationID;
using Token = ParameterObserver::Token;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In the logged lines HOST appears as 5 and MAIN_SCREEN as 10; a 0 means that several originators
// changed the parameter within one tick.
constexpr Token HOST = ParameterObserver::TOKEN_HOST;
constexpr Token MAIN_SCREEN = ParameterObserver::TOKEN_MAIN_SCREEN;

// A screen that writes everything it is told into one log, shared with other screens.
class RecordingScreen : public Drevik_ParamObserver,
                        public Drevik_AudioEngine_Observer,
                        public Drevik_Midi_Observer,
                        public Drevik_Setting_Observer {
public:
    // The log is kept by reference and must outlive the screen. Sharing it between screens shows
    // the calls in one common order.
    RecordingScreen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void didChangeParam(const Parameter* parameter, Token token) override {
        log_.push_back(name_ + " param " + std::to_string(parameter->id()) + " token " + std::to_string(token));
        // The line is logged before the hook runs, so the log keeps the order of delivery whatever
        // the hook sets off. An unset hook is skipped.
        if (onParam) onParam(parameter);
    }
    // The screen gives MAIN_SCREEN as its own token, yet the tests expect it to hear changes
    // carrying that token too.
    Token parameterObserverToken() const override { return MAIN_SCREEN; }
    void receiveAudioEngineNotificationWithID(int id, int param) override {
        log_.push_back(name_ + " note " + std::to_string(id) + " " + std::to_string(param));
        if (onNotification) onNotification(id);
    }
    void receiveMidi(const MidiMessage& message) override {
        log_.push_back(name_ + " midi " + std::to_string(message.status) + " " + std::to_string(message.data1));
        if (onMidi) onMidi();
    }
    void onChangeSettingWithKey(const std::string& key) override { log_.push_back(name_ + " setting " + key); }

    std::function<void(const Parameter*)> onParam;
    std::function<void(int)> onNotification;
    std::function<void()> onMidi;

private:
    const std::string name_;
    std::vector<std::string>& log_;
};

class CoreEventDeliveryTest : public ::testing::Test {
protected:
    CoreEventDeliveryTest() {
        // The body runs once all members are constructed, so the screen exists although it is
        // declared after the delivery.
        delivery.addParamObserver(&screen);
        delivery.addMidiObserver(&screen);
        delivery.addAudioEngineObserver(&screen);
        delivery.addSettingsObserver(&screen);
    }

    // Clears the log first and returns a copy, so each result holds the lines of one tick and
    // survives the next one.
    std::vector<std::string> tick() {
        log.clear();
        delivery.onTimer();
        return log;
    }

    // Declaration order is construction order: the temporary home is in place before Settings is
    // made, the delivery is built from the engine and settings above it, and the screen binds to
    // the log.
    Drevik::Test::TemporaryHome home;
    Settings settings;
    Drevik::Test::PluginTestEngine engine;
    CoreEventDelivery delivery{engine, &settings};
    std::vector<std::string> log;
    RecordingScreen screen{"screen", log};
};

TEST_F(CoreEventDeliveryTest, ManyChangesFromOneOriginatorBetweenTicksAreDeliveredOnceWithItsToken) {
    for (int change = 0; change < 50; ++change) {
        // The values alternate, so no call repeats the value before it and each one is a real
        // change.
        engine.cutoff.setNormalizedValue(change % 2 == 0 ? 0.25f : 0.75f, HOST, AutomationEventType::NO_GESTURE);
    }
    EXPECT_THAT(tick(), ElementsAre("screen param 15110 token 5"));
    // Delivering a change also clears it, so an idle tick says nothing.
    EXPECT_THAT(tick(), IsEmpty());
}

TEST_F(CoreEventDeliveryTest, ChangesFromTwoOriginatorsInOneTickAreDeliveredOnceWithTokenZero) {
    // The first and last changes share an originator. A token of 0 therefore shows that the one in
    // between was remembered, not just that the two ends were compared.
    engine.cutoff.setNormalizedValue(0.3f, MAIN_SCREEN, AutomationEventType::UPDATE_GESTURE);
    engine.cutoff.setNormalizedValue(0.6f, HOST, AutomationEventType::NO_GESTURE);
    engine.cutoff.setNormalizedValue(0.7f, MAIN_SCREEN, AutomationEventType::UPDATE_GESTURE);
    EXPECT_THAT(tick(), ElementsAre("screen param 15110 token 0"));
}

TEST_F(CoreEventDeliveryTest, EachChangedParameterIsDeliveredInAddressOrder) {
    engine.steps.setNormalizedValue(0.1f, HOST, AutomationEventType::NO_GESTURE);
    engine.resonance.setNormalizedValue(0.2f, MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    engine.cutoff.setNormalizedValue(0.3f, ParameterObserver::TOKEN_MIDI_MAPPER, AutomationEventType::NO_GESTURE);
    // Parameters are delivered by their address in memory, not by id or time of change. The
    // expected order is therefore computed here, with std::less because it orders pointers to
    // unrelated objects consistently.
    std::vector<const Parameter*> changed{&engine.steps, &engine.resonance, &engine.cutoff};
    std::sort(changed.begin(), changed.end(), std::less<const Parameter*>());
    std::vector<std::string> expected;
    for (const Parameter* parameter : changed) {
        const Token token = parameter == &engine.steps ? 5 : parameter == &engine.resonance ? 10 : 1;
        expected.push_back("screen param " + std::to_string(parameter->id()) + " token " + std::to_string(token));
    }
    EXPECT_EQ(tick(), expected);
}

TEST_F(CoreEventDeliveryTest, ATickDeliversParametersThenMidiThenNotificationsEachInArrivalOrder) {
    // The kinds are reported interleaved, with the parameter last, so the expected grouping cannot
    // come from arrival order. In the log 0x90, 0x80 and 0xB0 read as 144, 128 and 176.
    engine.provideNotification(NotificationID::TEMPO_CHANGED, 12000);
    engine.provideMidiMessage({MidiMessage(0x90, 60, 100), MidiMessage(0x80, 60, 0)});
    engine.provideNotification(NotificationID::SIXTEENTH_TICK, 3);
    engine.provideMidiMessage({MidiMessage(0xB0, 7, 90)});
    engine.cutoff.setNormalizedValue(0.9f, HOST, AutomationEventType::NO_GESTURE);
    EXPECT_THAT(tick(), ElementsAre("screen param 15110 token 5", "screen midi 144 60", "screen midi 128 60",
                                    "screen midi 176 7", "screen note 1005 12000", "screen note 1006 3"));
    EXPECT_THAT(tick(), IsEmpty());
}

TEST_F(CoreEventDeliveryTest, ReportsMadeWhileDeliveringWaitForTheNextTick) {
    // Each hook reports the same kind of event that is being delivered. A delivery that read from
    // the live queue would pick the new event up at once and, for MIDI, never finish.
    screen.onParam = [this](const Parameter* parameter) {
        // A screen answering a change by setting a parameter of its own.
        if (parameter == &engine.cutoff) {
            engine.resonance.setNormalizedValue(0.5f, MAIN_SCREEN, AutomationEventType::NO_GESTURE);
            engine.cutoff.setNormalizedValue(0.1f, MAIN_SCREEN, AutomationEventType::NO_GESTURE);
        }
    };
    screen.onMidi = [this] { engine.provideMidiMessage({MidiMessage(0x90, 64, 1)}); };
    screen.onNotification = [this](int id) {
        if (id == 1005) engine.provideNotification(NotificationID::TEMPO_CHANGED, 0);
    };
    engine.cutoff.setNormalizedValue(0.9f, HOST, AutomationEventType::NO_GESTURE);
    engine.provideMidiMessage({MidiMessage(0x90, 60, 100)});
    engine.provideNotification(NotificationID::TEMPO_CHANGED, 12000);
    EXPECT_THAT(tick(), ElementsAre("screen param 15110 token 5", "screen midi 144 60", "screen note 1005 12000"));

    // The hooks are removed so that the second tick shows only what the first one left waiting.
    screen.onParam = nullptr;
    screen.onMidi = nullptr;
    screen.onNotification = nullptr;
    const auto next = tick();
    // The two parameters may come in either order, as it depends on their addresses. Cutoff
    // carries 10 and not 0, because the host's change was used up by the first tick.
    EXPECT_THAT(next, ::testing::Contains("screen param 15110 token 10"));
    EXPECT_THAT(next, ::testing::Contains("screen param 15111 token 10"));
    // Skips the two parameter lines, which come first.
    EXPECT_THAT(std::vector<std::string>(next.begin() + 2, next.end()),
                ElementsAre("screen midi 144 64", "screen note 1005 0"));
}

TEST_F(CoreEventDeliveryTest, ObserversAreToldOnceEachAndNotAfterTheyLeft) {
    RecordingScreen other{"other", log};
    // Adding an observer again must not double its calls, and removing one that was never added
    // must have no effect.
    delivery.addParamObserver(&screen);  // twice
    delivery.addParamObserver(&other);
    delivery.removeMidiObserver(&other);  // never added
    engine.cutoff.setNormalizedValue(0.2f, HOST, AutomationEventType::NO_GESTURE);
    auto told = tick();
    // Sorted because the order in which observers are called is not part of the check.
    std::sort(told.begin(), told.end());
    EXPECT_THAT(told, ElementsAre("other param 15110 token 5", "screen param 15110 token 5"));

    delivery.removeParamObserver(&screen);
    engine.cutoff.setNormalizedValue(0.4f, HOST, AutomationEventType::NO_GESTURE);
    EXPECT_THAT(tick(), ElementsAre("other param 15110 token 5"));
}

TEST_F(CoreEventDeliveryTest, AnObserverMayRemoveAnotherWhileBeingCalled) {
    RecordingScreen first{"first", log};
    RecordingScreen second{"second", log};
    // The fixture's screen would add a line of its own and spoil the count below.
    delivery.removeAudioEngineObserver(&screen);
    delivery.addAudioEngineObserver(&first);
    delivery.addAudioEngineObserver(&second);
    // Whichever is called first closes both.
    const auto closeBoth = [&](int) {
        // Removes the observer being called as well as the other one while the delivery is still
        // going through them. The one not yet called must be skipped, so a single line is logged.
        delivery.removeAudioEngineObserver(&first);
        delivery.removeAudioEngineObserver(&second);
    };
    first.onNotification = closeBoth;
    second.onNotification = closeBoth;
    engine.provideNotification(NotificationID::MIDI_LEARN_ENDED, -1);
    EXPECT_EQ(tick().size(), 1u);
}

TEST_F(CoreEventDeliveryTest, ADirectoryChangeIsToldToTheObserversThenStoredAsTheSoundPresetPlace) {
    // Starts with a value the settings never hold here, so an empty string afterwards proves that
    // the hook ran and read the old setting.
    std::string storedWhenTold = "unset";
    screen.onNotification = [&](int id) {
        if (id == 1010) storedWhenTold = settings.curSndPresetDir();
    };
    engine.soundLibrary().changeDirectory("User:Bass/Deep");
    EXPECT_EQ(settings.curSndPresetDir(), "");  // nothing happens before the tick
    EXPECT_THAT(tick(), ElementsAre("screen note 1010 0"));
    EXPECT_EQ(storedWhenTold, "");
    EXPECT_EQ(settings.curSndPresetDir(), "User:Bass/Deep");
}

TEST_F(CoreEventDeliveryTest, SettingKeysGoToEverySettingsObserver) {
    RecordingScreen panel{"panel", log};
    delivery.addSettingsObserver(&panel);
    // Setting keys do not wait for the timer, so tick is not used and the log is cleared by hand.
    log.clear();
    delivery.onChangeSettingWithKey("Tempo");
    std::sort(log.begin(), log.end());
    EXPECT_THAT(log, ElementsAre("panel setting Tempo", "screen setting Tempo"));
}

TEST_F(CoreEventDeliveryTest, NothingQueuedOnAnotherThreadWhileTicksRunIsLostOrRepeated) {
    constexpr int COUNT = 2000;
    std::thread render([this] {
        // Numbering the notifications from 0 to 1999 makes a lost, repeated or misplaced one
        // visible. The cutoff alternates between 0 and 1 in the same loop.
        for (int value = 0; value < COUNT; ++value) {
            engine.provideNotification(NotificationID::SIXTEENTH_TICK, value);
            engine.cutoff.setNormalizedValue(float(value % 2), HOST, AutomationEventType::NO_GESTURE);
        }
    });
    std::vector<int> values;
    int cutoffDeliveries = 0;
    int ticks = 0;
    const auto collect = [&] {
        ++ticks;
        for (const auto& line : tick()) {
            // The prefix is 17 characters long, so the rest of the line is the number that was
            // sent.
            if (line.starts_with("screen note 1006 ")) values.push_back(std::stoi(line.substr(17)));
            if (line.starts_with("screen param 15110")) ++cutoffDeliveries;
        }
    };
    // The limit on ticks ends the loop if a notification is lost, so the test fails on the count
    // instead of hanging.
    while (values.size() < std::size_t(COUNT) && ticks < 1000000) {
        collect();
        std::this_thread::yield();
    }
    render.join();
    // The last cutoff change is made after the last notification, so it may still be waiting when
    // the loop ends. This tick, after the join, collects it along with any repeated notification.
    collect();
    ASSERT_EQ(values.size(), std::size_t(COUNT));
    for (int value = 0; value < COUNT; ++value) ASSERT_EQ(values[value], value);
    // Changes between two ticks are merged, so the number of deliveries varies with timing but
    // cannot exceed one per tick.
    EXPECT_LE(cutoffDeliveries, ticks);
    EXPECT_GE(cutoffDeliveries, 1);
}

TEST(CoreEventDeliveryLifetimeTest, ParameterChangesAfterTheDeliveryWentReachNobody) {
    Drevik::Test::PluginTestEngine engine;
    {
        CoreEventDelivery delivery(engine, nullptr);
        // Still undelivered when the delivery is destroyed at the end of the scope. The next
        // change must then reach the engine without calling the departed observer.
        engine.cutoff.setNormalizedValue(0.8f, HOST, AutomationEventType::NO_GESTURE);
    }
    engine.cutoff.setNormalizedValue(0.2f, HOST, AutomationEventType::NO_GESTURE);
    EXPECT_FLOAT_EQ(engine.cutoff.normalizedValue(), 0.2f);
}

TEST(CoreEventDeliveryLifetimeTest, WithoutSettingsADirectoryChangeIsOnlyTold) {
    Drevik::Test::PluginTestEngine engine;
    CoreEventDelivery delivery(engine, nullptr);
    std::vector<std::string> log;
    RecordingScreen screen{"screen", log};
    delivery.addAudioEngineObserver(&screen);
    engine.soundLibrary().changeDirectory("User:Pads");
    // With null settings the tick must skip storing the directory and still tell the observers.
    delivery.onTimer();
    EXPECT_THAT(log, ElementsAre("screen note 1010 0"));
}

}  // namespace
}  // namespace Drevik
