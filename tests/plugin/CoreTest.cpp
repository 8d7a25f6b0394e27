/*
 * Drives a core built on a sine test engine and checks what passes between the stored settings,
 * the engine, the audio I/O and the screens. A test calls makeCore() first, because
 * attachAudioIO() and settings() reach through the core. A settings write then travels from the
 * Settings object through the core to the engine or the recording audio I/O, and its key goes on
 * to the registered screens. Screens hear on the main thread, so tests that change things
 * elsewhere advance the run loop or drain the main queue before they look. The start-up sound is
 * tested last, through the call that reports a finished audio I/O.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/iAudioIO.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/foundation/NSBundle.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/RotaryKnobControlType.hpp"
#include "plugin/Settings.hpp"
#include "plugin/SettingsKeys.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/plugin/SineTestEngine.hpp"
#include "tests/plugin/TestCore.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using Drevik::Test::drainMainQueue;
using Drevik::Test::SettingsKeyRecorder;
using Drevik::Test::SineTestEngine;
using Drevik::Test::TemporaryHome;
using Drevik::Test::TestCore;
using Drevik::Test::TestCoreSetup;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// An audio I/O that records what the core hands it; a plug-in or a standalone application's.
class RecordingAudioIO : public iAudioIO_for_Plugin {
public:
    RecordingAudioIO(iAudioEngine* engine, bool plugin) : iAudioIO_for_Plugin(engine), plugin_(plugin) {
        // Runs in this constructor's body because a virtual call made while the base class is
        // still being constructed would not reach the overrides below. By now the flag and both
        // vectors exist, so a call back into this object finds them ready.
        didConstructSubClass();
    }
    void didChangeParam(const Parameter*, Token, AutomationEventType) override {}
    bool isPlugin() const override { return plugin_; }
    // Answers the latest recorded method, so a setter call is visible to whoever asks next. With
    // nothing recorded it falls back to INTERNAL, because back() on an empty vector is undefined.
    SyncMethod syncMethod() const override { return methods.empty() ? SyncMethod::INTERNAL : methods.back(); }
    void setSyncMethod(SyncMethod method) override { methods.push_back(method); }
    bool canProposeBpm() const override { return true; }
    void proposeBpm(double bpm) override { tempos.push_back(bpm); }

    // Both lists keep calls in arrival order with repeats, so ElementsAre on them also proves that
    // no extra call came in.
    std::vector<SyncMethod> methods;
    std::vector<double> tempos;

private:
    const bool plugin_;
};

struct ParamDelivery {
    int id;
    ParameterObserver::Token token;
};

// Stands in for a screen that watches parameters. It stores the id and the token instead of the
// parameter pointer, so the tests can tell who caused a change as well as what changed.
class RecordingParamScreen : public Drevik_ParamObserver {
public:
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token token) override {
        deliveries.push_back({parameter->id(), token});
    }
    ParameterObserver::Token parameterObserverToken() const override { return ParameterObserver::TOKEN_MAIN_SCREEN; }
    std::vector<ParamDelivery> deliveries;
};

class CoreTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed: the core goes while the audio I/O still
    // exists, then the work it left on the main queue is run. The temporary home, declared first,
    // is destroyed last, so that late work still finds its folders.
    ~CoreTest() override {
        core.reset();
        drainMainQueue();
    }

    // Replaces the core of an earlier call. ASSERT_TRUE returns from this helper alone and not
    // from the calling test, which goes on with a null core after a failure.
    void makeCore(std::optional<std::string> startUpSound = std::nullopt) {
        core = Drevik_Core::create<TestCore>(TestCoreSetup{presetRoot(), std::move(startUpSound), nullptr});
        ASSERT_TRUE(core);
    }
    fs::path presetRoot() const { return home.path() / "presets"; }
    Settings& settings() const { return static_cast<Settings&>(*core->settings()); }
    // Needs a core, since the audio I/O is built on its engine. On a second call the new object is
    // constructed before the assignment destroys the old one, and references returned earlier then
    // dangle.
    RecordingAudioIO& attachAudioIO(bool plugin) {
        audioIO = std::make_unique<RecordingAudioIO>(core->audioEngine(), plugin);
        return *audioIO;
    }

    TemporaryHome home;
    std::shared_ptr<TestCore> core;
    std::unique_ptr<RecordingAudioIO> audioIO;
};

TEST_F(CoreTest, InitialisationMakesTheEngineTheSettingsAndTheTimer) {
    makeCore();
    EXPECT_NE(core->audioEngine(), nullptr);
    EXPECT_EQ(core->settings()->observer(), core.get());
    EXPECT_EQ(core->settings()->bootCounter(), 1u);
    ASSERT_TRUE(core->timer());
    EXPECT_TRUE(core->timer()->isValid());
    EXPECT_TRUE(core->timer()->repeats());
    // The expected value is the float nearest to 1/30 widened to double. Comparing with 1.0 / 30.0
    // would fail, because the float's rounding error is far larger than the few units in the last
    // place that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(core->timer()->timeInterval(), double(0.033333335f));
    // Nothing is a plug-in until an audio I/O exists.
    EXPECT_FALSE(core->isPlugin());
    EXPECT_EQ(core->subViewControllerStyle(), 0u);
    EXPECT_EQ(core->mainViewController(), nullptr);

    // The test takes its own handle on the timer so that it can still be asked after the core is
    // gone. The core has to invalidate the timer when it dies, or the run loop would keep a timer
    // with no owner.
    const auto timer = core->timer();
    core.reset();
    EXPECT_FALSE(timer->isValid());
}

TEST_F(CoreTest, ACoreWithoutAnEngineIsNotMade) {
    // Adds nothing to the base class, so no engine is ever supplied, and create() must answer null
    // instead of a half-built core.
    class EnginelessCore : public Drevik_Core {};
    EXPECT_EQ(Drevik_Core::create<EnginelessCore>(), nullptr);
}

TEST_F(CoreTest, TheSoundLibraryReturnsToTheStoredPlace) {
    fs::create_directories(presetRoot() / "User" / "Pads");
    // Written through a separate Settings object before the core exists, so the core can only
    // learn the place from the store. The colon form "User:Pads" stands for the folder User/Pads
    // below the preset root.
    Settings().setCurSndPresetDir("User:Pads");
    makeCore();
    EXPECT_EQ(core->soundLibrary().currentDirectory(), "User:Pads");
}

TEST_F(CoreTest, TheTimerDeliversEngineChangesToTheScreensOnTheMainRunLoop) {
    makeCore();
    RecordingParamScreen screen;
    core->addParamObserver(&screen);
    auto& level = core->engine().level;
    // Fifty writes run the level from 0.00 to 0.49 without the run loop moving. They must collapse
    // into a single delivery that carries the token of the host's change.
    for (int change = 0; change < 50; ++change) {
        level.setNormalizedValue(change / 100.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    }
    // Advancing by zero seconds leaves the timer short of its interval, which shows that the
    // writes themselves delivered nothing. The next advance covers one full interval and fires it.
    Foundation::NSRunLoop::mainRunLoop().advance(0.0);
    EXPECT_THAT(screen.deliveries, IsEmpty());
    Foundation::NSRunLoop::mainRunLoop().advance(core->timerInterval());
    ASSERT_EQ(screen.deliveries.size(), 1u);
    EXPECT_EQ(screen.deliveries[0].id, SineTestEngine::LEVEL_ID);
    EXPECT_EQ(screen.deliveries[0].token, ParameterObserver::TOKEN_HOST);
    // The screen is a local registered by address, while the core lives on until the fixture is
    // destroyed. Without this call the core would be left with a dangling pointer.
    core->removeParamObserver(&screen);
}

TEST_F(CoreTest, ApplySettingsReplaysTheEngineSettingsInOrderAndTellsTheScreens) {
    makeCore();
    attachAudioIO(true);
    SettingsKeyRecorder screen;
    core->addSettingsObserver(&screen);
    core->applySettings();
    // ElementsAre checks the sequence as well as the set: sixteen keys, each told once, starting
    // with the sync method and the tempo. A setting added to the replay has to be added here at
    // its place.
    EXPECT_THAT(screen.keys,
                ElementsAre("syncMethod", "Tempo", "TimingShift", "midiChannel", "unusedMidiInPorts", "midiMapTakeover",
                            "backgroundAudio", "includeArpSettingsInSoundFile", "includeMidiMappingInSoundFile",
                            "includeMicroTunungInSoundFile", "linearKnobMode", "keyboardSize", "keyboardPianoLayout",
                            "keyboardScrollBarPos", "keyboardHoldMode", "popupInPluginMode"));
    EXPECT_FALSE(screen.heardOffMainThread);
    // The stored defaults reached the audio I/O.
    EXPECT_THAT(audioIO->methods, ElementsAre(SyncMethod::INTERNAL));
    EXPECT_THAT(audioIO->tempos, ElementsAre(120.0));
    core->removeSettingsObserver(&screen);
}

TEST_F(CoreTest, AsAPluginTheEngineHearsEveryChannelWhateverTheSettingsSay) {
    makeCore();
    attachAudioIO(true);
    settings().setMidiOmni(false);
    settings().setMidiChannel(5);
    // The settings ask for channel 5 with omni off, yet the plug-in gets -1 in and 0 out, the same
    // pair a standalone engine gets with omni on in the next test.
    EXPECT_EQ(core->audioEngine()->midiInChannel(), -1);
    EXPECT_EQ(core->audioEngine()->midiOutChannel(), 0);
}

TEST_F(CoreTest, AStandaloneEngineTakesTheChannelSettings) {
    makeCore();
    attachAudioIO(false);
    // Omni is turned off first, because while it is on it overrides the channel. Turning it on
    // again at the end gives -1 and 0 although channel 5 is still stored.
    settings().setMidiOmni(false);
    settings().setMidiChannel(5);
    EXPECT_EQ(core->audioEngine()->midiInChannel(), 5);
    EXPECT_EQ(core->audioEngine()->midiOutChannel(), 5);
    settings().setMidiOmni(true);
    EXPECT_EQ(core->audioEngine()->midiInChannel(), -1);
    EXPECT_EQ(core->audioEngine()->midiOutChannel(), 0);
}

TEST_F(CoreTest, TheSyncMethodPassesOnlyTheKnownMethods) {
    makeCore();
    attachAudioIO(true);
    // Stored numbers 0 to 3 come through as the method of the same value, while 7 falls back to
    // INTERNAL. The 3 is written as a cast to show that it is passed on unchanged and not replaced
    // like the 7.
    const std::vector<std::pair<unsigned, SyncMethod>> cases{{0, SyncMethod::INTERNAL},
                                                             {1, SyncMethod::MIDI},
                                                             {2, SyncMethod::HOST},
                                                             {3, SyncMethod(3)},
                                                             {7, SyncMethod::INTERNAL}};
    for (const auto& [stored, passed] : cases) {
        settings().setSyncMethod(stored);
        // Looks at the last call alone, so the growing list needs no clearing between cases. The
        // stored number is streamed to name the failing case.
        EXPECT_EQ(audioIO->methods.back(), passed) << stored;
    }
    settings().setTempo(97.5);
    EXPECT_THAT(audioIO->tempos, ElementsAre(97.5));
}

TEST_F(CoreTest, WithoutAnAudioIOTheTempoAndSyncSettingsWait) {
    makeCore();
    SettingsKeyRecorder screen;
    core->addSettingsObserver(&screen);
    settings().setSyncMethod(2);
    settings().setTempo(90.0);
    // Each write also tells of the defaults' change, as "TimingShift", before its own key.
    EXPECT_THAT(screen.keys, ElementsAre("TimingShift", "syncMethod", "TimingShift", "Tempo"));
    // The audio I/O arrives after both writes, and applySettings() hands it the stored values: 2
    // becomes HOST and the tempo is 90. The lists hold exactly one entry each, so nothing was
    // delivered twice.
    auto& later = attachAudioIO(true);
    core->applySettings();
    EXPECT_THAT(later.methods, ElementsAre(SyncMethod::HOST));
    EXPECT_THAT(later.tempos, ElementsAre(90.0));
    core->removeSettingsObserver(&screen);
}

TEST_F(CoreTest, IncludeSwitchesClearAndRestoreTheirBitOfTheSoundDocumentMask) {
    makeCore();
    // Pairs a setter, held as a pointer to member, with the mask bit it governs, so one loop
    // covers the three switches.
    struct Case {
        void (Settings::*set)(bool);
        SerializeWhat bit;
    };
    const Case cases[] = {{&Settings::setIncludeArpSettingsInSoundFile, SerializeWhat::ARPEGGIATOR},
                          {&Settings::setIncludeMidiMappingInSoundFile, SerializeWhat::MIDI_MAPPING},
                          {&Settings::setIncludeMicroTunungInSoundFile, SerializeWhat::MICRO_TUNING}};
    PresetDocFileManager& library = core->soundLibrary();
    const SerializeWhat original = library.serializeWhat();
    // Every expectation below is computed from this starting mask. If a bit were missing here,
    // clearing it would prove nothing, so the test stops.
    ASSERT_EQ(original, SerializeWhat::SOUND_PRESET);
    // Each switch is turned on again before the next is tried, so every round starts from the full
    // mask and a setter that touched another one's bit would show.
    for (const Case& switched : cases) {
        (settings().*switched.set)(false);
        EXPECT_EQ(library.serializeWhat(), original & ~switched.bit);
        (settings().*switched.set)(true);
        EXPECT_EQ(library.serializeWhat(), original);
    }
}

TEST_F(CoreTest, EngineSettingsReachTheEngine) {
    makeCore();
    iAudioEngine& engine = *core->audioEngine();

    // The timing shift is stored quietly and arrives through the defaults' change notice.
    settings().setTimingShift(0.25f);
    EXPECT_FLOAT_EQ(engine.timingShift(), 0.25f);

    // Mode 1 maps to PICK_UP and 0 to JUMP. Going to 1 and back shows that both directions reach
    // the mapper, whatever the mode was at the start.
    settings().setMidiMapTakeoverMode(1);
    EXPECT_EQ(engine.midiParamMapper().takeOverMode(), MidiParamMapper::TakeOverMode::PICK_UP);
    settings().setMidiMapTakeoverMode(0);
    EXPECT_EQ(engine.midiParamMapper().takeOverMode(), MidiParamMapper::TakeOverMode::JUMP);

    // The knob mode is asked of the class and not of an object, so it outlives this core. The test
    // ends with it on.
    settings().setLinearKnobMode(false);
    EXPECT_FALSE(RotaryKnobControlType::isControlTypeLinear());
    settings().setLinearKnobMode(true);
    EXPECT_TRUE(RotaryKnobControlType::isControlTypeLinear());

    // The preset is on disk before the first query, so the empty list comes from the switch being
    // off and not from a missing file. Once the switch is on, the same file is listed, and its
    // stem is "Lead".
    home.write("presets/Program/Lead.cendrova_snd", "[[Parameters]]\nCOMMON_VOLUME\t0.5\n");
    EXPECT_THAT(core->soundLibrary().factoryPrisetListForAUHost(), IsEmpty());
    settings().setUseProgListAsFactoryPrisetForAUv3Host(true);
    ASSERT_EQ(core->soundLibrary().factoryPrisetListForAUHost().size(), 1u);
    EXPECT_EQ(core->soundLibrary().factoryPrisetListForAUHost()[0].stem(), "Lead");
}

TEST_F(CoreTest, KeysChangedOffTheMainThreadReachTheScreensOnTheMainThread) {
    makeCore();
    SettingsKeyRecorder screen;
    core->addSettingsObserver(&screen);
    // Joining at once means the call has fully returned before the first check. The key is then
    // still waiting on the main queue, and no screen has heard it until the drain.
    std::thread([this] { core->onChangeSettingWithKey("keyboardSize"); }).join();
    EXPECT_THAT(screen.keys, IsEmpty());
    drainMainQueue();
    EXPECT_THAT(screen.keys, ElementsAre("keyboardSize"));
    EXPECT_FALSE(screen.heardOffMainThread);
    core->removeSettingsObserver(&screen);
}

TEST_F(CoreTest, SubScreensOpenModallyInAPluginOnlyWithoutPopups) {
    makeCore();
    attachAudioIO(true);
    EXPECT_TRUE(core->isPlugin());
    EXPECT_EQ(core->subViewControllerStyle(), 0u);
    // Style 1 needs both conditions: a plug-in and popups turned off. The second attachAudioIO()
    // swaps in a standalone I/O with popups still off, and the style returns to 0.
    settings().setPopupInPluginMode(false);
    EXPECT_EQ(core->subViewControllerStyle(), 1u);
    attachAudioIO(false);
    EXPECT_EQ(core->subViewControllerStyle(), 0u);
}

TEST_F(CoreTest, ProductInformationComesFromTheBundle) {
    auto& bundle = Foundation::NSBundle::mainBundle();
    bundle.setInfoDictionary(
        {{"CFBundleDisplayName", "Test Synth"}, {"CFBundleShortVersionString", "1.4"}, {"CFBundleVersion", "88"}});
    makeCore();
    EXPECT_EQ(core->productName(), "Test Synth");
    EXPECT_EQ(core->productVersion(), "1.4");
    EXPECT_EQ(core->productBuildNumber(), "88");
    // The maker's details are the product's own, in forms a screen can link to.
    const std::string maker = core->productManufacture();
    // The maker's name is kept for a second comparison after the bundle dictionary is emptied,
    // which shows that it does not come from the bundle as the product name does.
    EXPECT_FALSE(maker.empty());
    EXPECT_TRUE(std::regex_match(core->productURL(), std::regex("https://[a-z0-9.-]+\\.[a-z]+(/.*)?")));
    EXPECT_TRUE(std::regex_match(core->productMailAddress(), std::regex("[^@\\s]+@[a-z0-9.-]+\\.[a-z]+")));
    EXPECT_TRUE(std::regex_match(core->productCopyrightYear(), std::regex("20[0-9]{2}(-20[0-9]{2})?")));
    // Emptied while the core is alive: the name turns empty at once, so it is read from the bundle
    // at each request. It also leaves the shared main bundle without this test's entries.
    bundle.setInfoDictionary(Foundation::PropertyList::object());
    EXPECT_EQ(core->productName(), "");
    EXPECT_EQ(core->productManufacture(), maker);
}

// A document of the test engine's sound with the level at 0.25.
std::string soundDocumentWithQuietLevel() {
    SineTestEngine writer;
    // The value 0.25 differs from the 0.5 that an initialised sound has, so a test can tell a
    // loaded document from a mere initialisation.
    writer.level.setNormalizedValue(0.25f, ParameterObserver::TOKEN_SCREEN_COMMAND, AutomationEventType::NO_GESTURE);
    return writer.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
}

TEST_F(CoreTest, TheStartUpSoundLoadsWithItsNameAsThePresetName) {
    const fs::path sound = home.write("Warm Start.cendrova_snd", soundDocumentWithQuietLevel());
    makeCore(sound.string());
    attachAudioIO(true);
    // The core has known the path since it was made, but the test reports the finished audio I/O
    // before it looks for the sound. The preset name is the file name without its extension.
    core->didFinishCreateAudioIO(audioIO.get(), core->audioEngine(), core->settings(), true);
    EXPECT_FLOAT_EQ(core->engine().level.normalizedValue(), 0.25f);
    EXPECT_EQ(core->soundLibrary().presetName(), "Warm Start");
}

TEST_F(CoreTest, AMissingUnreadableOrBrokenStartUpSoundInitialisesTheSound) {
    const fs::path broken = home.write("Broken.cendrova_snd", "no parts at all\n");
    const fs::path folder = home.path() / "Folder.cendrova_snd";
    fs::create_directories(folder);
    // Four ways to have no usable sound: no path given, a path where nothing exists, a folder
    // bearing a sound's name, and a file whose text holds no document part.
    const std::vector<std::optional<std::string>> startUpSounds{
        std::nullopt, (home.path() / "Gone.cendrova_snd").string(), folder.string(), broken.string()};
    for (const auto& startUpSound : startUpSounds) {
        makeCore(startUpSound);
        attachAudioIO(true);
        // The name and the level are set to values that initialising does not produce. Without
        // these marks, a core that did nothing at all could pass, since the level might already
        // stand at 0.5.
        core->soundLibrary().setPresetName("Before");
        core->engine().level.setNormalizedValue(0.9f, ParameterObserver::TOKEN_SCREEN_COMMAND,
                                                AutomationEventType::NO_GESTURE);
        core->didFinishCreateAudioIO(audioIO.get(), core->audioEngine(), core->settings(), true);
        EXPECT_EQ(core->soundLibrary().presetName(), "initialized") << startUpSound.value_or("none");
        EXPECT_FLOAT_EQ(core->engine().level.normalizedValue(), 0.5f) << startUpSound.value_or("none");
        // Each round ends with both objects gone, so the next case builds its own and inherits
        // neither the name nor the level from this one.
        audioIO.reset();
        core.reset();
    }
}

}  // namespace
}  // namespace Drevik
