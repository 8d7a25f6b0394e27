/*
 * Checks how setting values travel between typed accessors, a JSON defaults file and an observer.
 * Each test gets a temporary home from the fixture, creates a settings object on it and compares
 * its getters with what a separately opened store reads from the same file. Prepared file contents
 * and the device idiom are put in place before the settings object is created, because its first
 * reads depend on them. Observer tests record the reported keys in order, which separates the
 * general change notification from a setter's own report.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/UIDevice.hpp"
#include "plugin/Settings.hpp"
#include "plugin/SettingsKeys.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using Foundation::NSUserDefaults;
using Foundation::PropertyList;
using Foundation::UIDevice;
using Foundation::UIUserInterfaceIdiom;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the keys in order of arrival, duplicates included, so that one ElementsAre check covers
// both the order and the exact number of calls.
class RecordingSettingObserver : public Drevik_Setting_Observer {
public:
    void onChangeSettingWithKey(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

class SettingsTest : public ::testing::Test {
protected:
    // The current device is shared by the whole process and outlives a test. Putting the idiom
    // back to Pad keeps a test that chose Phone from changing the keyboard defaults that later
    // tests see.
    ~SettingsTest() override { UIDevice::currentDevice().setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad); }

    // Built from the fixture's own home, so it does not follow a second TemporaryHome created
    // inside a test body. The stored() helper reads through this path and is only meaningful for
    // settings living in the fixture's home.
    fs::path defaultsFile() const { return home.configRoot() / "drevik" / "defaults.json"; }
    // What another process would read from the file now.
    PropertyList stored(const std::string& key) const { return NSUserDefaults(defaultsFile()).objectForKey(key); }

    // As a fixture member it exists before the test body runs and outlives every settings object
    // local to that body.
    Drevik::Test::TemporaryHome home;
};

TEST_F(SettingsTest, AFreshStoreReadsTheRegisteredDefaults) {
    Settings settings;
    // The counter reads 1 rather than 0 because creating the Settings object has already counted
    // one boot.
    EXPECT_EQ(settings.bootCounter(), 1u);
    EXPECT_EQ(settings.convertedVersion(), 0u);
    EXPECT_EQ(settings.curSndPresetDir(), "");
    EXPECT_EQ(settings.syncMethod(), 0u);
    EXPECT_DOUBLE_EQ(settings.tempo(), 120.0);
    EXPECT_FLOAT_EQ(settings.timingShift(), 0.0f);
    EXPECT_TRUE(settings.midiOmni());
    EXPECT_EQ(settings.midiChannel(), 0);
    EXPECT_THAT(settings.unusedMidiInPorts(), IsEmpty());
    EXPECT_EQ(settings.midiMapTakeoverMode(), 0u);
    EXPECT_FLOAT_EQ(settings.sampleRate(), 44100.0f);
    EXPECT_EQ(settings.audioBufferSize(), 512u);
    EXPECT_FALSE(settings.backgroundAudio());
    EXPECT_FALSE(settings.useProgListAsFactoryPrisetForAUv3Host());
    EXPECT_TRUE(settings.includeArpSettingsInSoundFile());
    EXPECT_FALSE(settings.includeMidiMappingInSoundFile());
    EXPECT_FALSE(settings.includeMicroTunungInSoundFile());
    EXPECT_TRUE(settings.linearKnobMode());
    EXPECT_TRUE(settings.keyboardPianoLayout());
    EXPECT_EQ(settings.keyboardHoldMode(), 0u);
    EXPECT_TRUE(settings.popupInPluginMode());
}

// The default size and scroll bar position depend on the idiom: a Pad gives 50 and 2, a Phone 45
// and 1.
TEST_F(SettingsTest, KeyboardDefaultsFollowTheDevice) {
    const struct {
        UIUserInterfaceIdiom idiom;
        float size;
        unsigned scrollBarPos;
    } devices[] = {{UIUserInterfaceIdiom::Pad, 50.0f, 2}, {UIUserInterfaceIdiom::Phone, 45.0f, 1}};
    for (const auto& device : devices) {
        // A new home for each pass starts from an empty configuration, so nothing written during
        // the Pad pass can stand in for the Phone defaults.
        Drevik::Test::TemporaryHome fresh;
        // Has to come before the Settings object is created, so that its defaults are chosen for
        // this device.
        UIDevice::currentDevice().setUserInterfaceIdiom(device.idiom);
        Settings settings;
        EXPECT_FLOAT_EQ(settings.keyboardSize(), device.size);
        EXPECT_EQ(settings.keyboardScrollBarPos(), device.scrollBarPos);
    }
}

// Each setter is followed by a read through a newly opened store, which only sees the value if the
// setter has already written the file. No explicit synchronize call is needed in between.
TEST_F(SettingsTest, SettersStoreAndWriteTheFileAtOnce) {
    Settings settings;
    settings.setSyncMethod(2);
    EXPECT_EQ(stored("syncMethod"), 2);
    settings.setTempo(97.5);
    EXPECT_EQ(stored("Tempo"), 97.5);
    settings.setTimingShift(-0.25f);
    // The float setter can be compared exactly with a double here because -0.25, like 97.5 above,
    // has an exact binary representation. A value such as 0.1f would differ after widening.
    EXPECT_EQ(stored("TimingShift"), -0.25);
    settings.setMidiOmni(false);
    EXPECT_EQ(stored("midiOmni"), false);
    settings.setUnusedMidiInPorts({3, 1});
    // The port list keeps the order it was given: 3 stays ahead of 1, both in the file and when
    // read back below.
    EXPECT_EQ(stored("unusedMidiInPorts"), PropertyList::array({3, 1}));
    settings.setCurSndPresetDir("Bass/Deep");
    EXPECT_EQ(stored("curSndPresetDir"), "Bass/Deep");
    settings.setConvertedVersion(3);
    EXPECT_EQ(stored("convertedVersion"), 3);
    settings.setIncludeMicroTunungInSoundFile(true);
    EXPECT_EQ(stored("includeMicroTunungInSoundFile"), true);
    settings.setKeyboardHoldMode(1);
    EXPECT_EQ(stored("keyboardHoldMode"), 1);

    EXPECT_EQ(settings.syncMethod(), 2u);
    EXPECT_DOUBLE_EQ(settings.tempo(), 97.5);
    EXPECT_FLOAT_EQ(settings.timingShift(), -0.25f);
    EXPECT_FALSE(settings.midiOmni());
    EXPECT_THAT(settings.unusedMidiInPorts(), ElementsAre(3, 1));
    EXPECT_EQ(settings.curSndPresetDir(), "Bass/Deep");
    EXPECT_EQ(settings.convertedVersion(), 3u);
    EXPECT_TRUE(settings.includeMicroTunungInSoundFile());
    EXPECT_EQ(settings.keyboardHoldMode(), 1u);

    // Written through a temporary file that is renamed over the old one: nothing else is left.
    std::vector<fs::path> files;
    // A leftover temporary file beside defaults.json would add a second entry and fail the check.
    for (const auto& entry : fs::directory_iterator(defaultsFile().parent_path())) files.push_back(entry.path());
    EXPECT_THAT(files, ElementsAre(defaultsFile()));
}

// Two policies are pinned down: keyboard size and scroll bar position are corrected before they
// are stored, while the MIDI channel is corrected only on reading.
TEST_F(SettingsTest, SettersClampWhatTheyStore) {
    Settings settings;
    // The size is held between 30 and 100: 10 is stored as 30, 150 as 100, and 64 passes
    // unchanged.
    const struct {
        float given;
        double stored;
    } sizes[] = {{10.0f, 30.0}, {150.0f, 100.0}, {64.0f, 64.0}};
    for (const auto& size : sizes) {
        settings.setKeyboardSize(size.given);
        EXPECT_EQ(stored("keyboardSize"), size.stored) << size.given;
        EXPECT_FLOAT_EQ(settings.keyboardSize(), float(size.stored));
    }
    // Only 1 and 2 are valid positions. Anything else becomes 2, so 0 does not go to its nearest
    // neighbour 1 but to 2, just as 5 does.
    const struct {
        unsigned given;
        int stored;
    } positions[] = {{0, 2}, {5, 2}, {1, 1}, {2, 2}};
    for (const auto& position : positions) {
        settings.setKeyboardScrollBarPos(position.given);
        EXPECT_EQ(stored("keyboardScrollBarPos"), position.stored) << position.given;
        EXPECT_EQ(settings.keyboardScrollBarPos(), unsigned(position.stored));
    }
    // The MIDI channel is stored as given and brought into range when read.
    settings.setMidiChannel(20);
    EXPECT_EQ(stored("midiChannel"), 20);
    // The file still holds 20, yet the getter answers 15, the top of the range 0 to 15. In the
    // same way -4 reads as 0.
    EXPECT_EQ(settings.midiChannel(), 15);
    settings.setMidiChannel(-4);
    EXPECT_EQ(settings.midiChannel(), 0);
}

TEST_F(SettingsTest, ValuesWrittenElsewhereAreBroughtIntoRangeOrReadAsTheDefaultWhenOfTheWrongType) {
    // The file mixes numbers outside their range, values of the wrong type and two valid entries.
    // It is written before the Settings object exists, so the object meets these values as if
    // another program had left them.
    home.write("config/drevik/defaults.json", R"({
        "TimingShift": 3, "midiChannel": 99, "keyboardSize": 250, "keyboardScrollBarPos": 7,
        "midiOmni": "yes", "Tempo": "fast", "syncMethod": -2, "audioBufferSize": 2.5,
        "unusedMidiInPorts": [1, "two"], "curSndPresetDir": 5, "linearKnobMode": 0,
        "midiMapTakeover": 1, "sampleRate": 48000
    })");
    Settings settings;
    EXPECT_FLOAT_EQ(settings.timingShift(), 1.0f);
    EXPECT_EQ(settings.midiChannel(), 15);
    EXPECT_FLOAT_EQ(settings.keyboardSize(), 100.0f);
    EXPECT_EQ(settings.keyboardScrollBarPos(), 2u);
    // From here on the stored types do not fit, so the registered defaults answer: the text "yes"
    // gives true and "fast" gives 120.
    EXPECT_TRUE(settings.midiOmni());
    EXPECT_DOUBLE_EQ(settings.tempo(), 120.0);
    EXPECT_EQ(settings.syncMethod(), 0u);
    // A fraction is not accepted as an unsigned count: 2.5 is neither rounded nor cut to 2, and
    // the default 512 is read.
    EXPECT_EQ(settings.audioBufferSize(), 512u);
    // One element of the wrong type rejects the whole list. The valid 1 is not kept, and the empty
    // default is read instead.
    EXPECT_THAT(settings.unusedMidiInPorts(), IsEmpty());
    EXPECT_EQ(settings.curSndPresetDir(), "");
    // The number 0 does not count as the boolean false. If it were converted, this would read
    // false instead of the default true.
    EXPECT_TRUE(settings.linearKnobMode());
    // Well-typed values read as stored.
    EXPECT_EQ(settings.midiMapTakeoverMode(), 1u);
    EXPECT_FLOAT_EQ(settings.sampleRate(), 48000.0f);

    Drevik::Test::TemporaryHome other;  // points the store at a second file
    other.write("config/drevik/defaults.json", R"({"TimingShift": -8, "midiChannel": -3})");
    Settings fromOther;
    // Covers the lower bounds, as the first file covered the upper ones: -8 becomes -1 and -3
    // becomes channel 0.
    EXPECT_FLOAT_EQ(fromOther.timingShift(), -1.0f);
    EXPECT_EQ(fromOther.midiChannel(), 0);
}

// The count carries over from one object to the next: three passes give 1, 2 and 3, the object
// after the loop makes it 4, and the explicit increment returns 5.
TEST_F(SettingsTest, EveryCreationCountsOneBootAndWritesIt) {
    for (unsigned boot = 1; boot <= 3; ++boot) {
        Settings settings;
        EXPECT_EQ(settings.bootCounter(), boot);
        EXPECT_EQ(stored("bootCounter"), boot);
    }
    Settings settings;
    EXPECT_EQ(settings.incBootCounter(), 5u);
    EXPECT_EQ(settings.bootCounter(), 5u);
}

// One call to a reporting setter produces two observer calls. The write to the store is announced
// first, always under the TimingShift key, and the setter then reports its own key.
TEST_F(SettingsTest, ReportingSettersTellTheObserverTheirKeyAfterTheChangeNotification) {
    namespace Key = SettingsKey;
    Settings settings;
    RecordingSettingObserver observer;
    settings.setObserver(&observer);
    // Each value differs from the registered default, for example 90 against a tempo of 120, or
    // scroll position 1 against 2 on a Pad, so every call really changes a setting.
    const struct {
        std::function<void()> set;
        const char* key;
    } setters[] = {
        {[&] { settings.setSyncMethod(1); }, Key::syncMethod},
        {[&] { settings.setTempo(90.0); }, Key::tempo},
        {[&] { settings.setMidiOmni(false); }, Key::midiOmni},
        {[&] { settings.setMidiChannel(4); }, Key::midiChannel},
        {[&] { settings.setUnusedMidiInPorts({2}); }, Key::unusedMidiInPorts},
        {[&] { settings.setMidiMapTakeoverMode(1); }, Key::midiMapTakeover},
        {[&] { settings.setSampleRate(48000.0f); }, Key::sampleRate},
        {[&] { settings.setAudioBufferSize(256); }, Key::audioBufferSize},
        {[&] { settings.setBackgroundAudio(true); }, Key::backgroundAudio},
        {[&] { settings.setUseProgListAsFactoryPrisetForAUv3Host(true); }, Key::useProgListAsFactoryPrisetForAUv3Host},
        {[&] { settings.setIncludeArpSettingsInSoundFile(false); }, Key::includeArpSettingsInSoundFile},
        {[&] { settings.setIncludeMidiMappingInSoundFile(true); }, Key::includeMidiMappingInSoundFile},
        {[&] { settings.setIncludeMicroTunungInSoundFile(true); }, Key::includeMicroTunungInSoundFile},
        {[&] { settings.setLinearKnobMode(false); }, Key::linearKnobMode},
        {[&] { settings.setKeyboardSize(60.0f); }, Key::keyboardSize},
        {[&] { settings.setKeyboardPianoLayout(false); }, Key::keyboardPianoLayout},
        {[&] { settings.setKeyboardScrollBarPos(1); }, Key::keyboardScrollBarPos},
        {[&] { settings.setKeyboardHoldMode(1); }, Key::keyboardHoldMode},
        {[&] { settings.setPopupInPluginMode(false); }, Key::popupInPluginMode},
    };
    for (const auto& setter : setters) {
        // Clearing first limits the check to the two keys of this one setter.
        observer.keys.clear();
        setter.set();
        EXPECT_THAT(observer.keys, ElementsAre(Key::timingShift, setter.key)) << setter.key;
    }
}

// These setters and the boot counter make no report of their own. The observer hears just the
// TimingShift key from the change notification, whichever of them was called.
TEST_F(SettingsTest, TimingShiftPresetPlaceAndConvertedVersionReachTheObserverOnlyAsAChangeOfTheDefaults) {
    Settings settings;
    RecordingSettingObserver observer;
    settings.setObserver(&observer);
    settings.setTimingShift(0.5f);
    // A report of its own from setTimingShift would show up as a second TimingShift entry, so a
    // single entry proves that only the notification arrived.
    EXPECT_THAT(observer.keys, ElementsAre("TimingShift"));
    observer.keys.clear();
    settings.setCurSndPresetDir("Leads");
    EXPECT_THAT(observer.keys, ElementsAre("TimingShift"));
    observer.keys.clear();
    settings.setConvertedVersion(2);
    EXPECT_THAT(observer.keys, ElementsAre("TimingShift"));
    observer.keys.clear();
    settings.incBootCounter();
    EXPECT_THAT(observer.keys, ElementsAre("TimingShift"));

    // Any write to any defaults store counts as a change.
    observer.keys.clear();
    // This store uses a different file and an unrelated key, yet the observer is still told, so a
    // TimingShift call does not prove that the timing shift itself has changed.
    NSUserDefaults elsewhere(home.path() / "elsewhere.json");
    elsewhere.setBool(true, "anything");
    EXPECT_THAT(observer.keys, ElementsAre("TimingShift"));

    // A null observer switches reporting off, both for the change notification and for the
    // setter's own key.
    settings.setObserver(nullptr);
    observer.keys.clear();
    settings.setSyncMethod(2);
    EXPECT_THAT(observer.keys, IsEmpty());
}

// Without a store each raw value is zero or false, but the read rules still apply: size 0 is
// raised to 30 and scroll position 0 becomes 2. The increment returns 0 + 1.
TEST_F(SettingsTest, TheBaseWithoutAStoreReadsZerosThroughTheReadRulesStoresNothingAndStillReports) {
    Drevik_Settings settings;
    EXPECT_EQ(settings.userDefaults(), nullptr);
    EXPECT_EQ(settings.bootCounter(), 0u);
    EXPECT_EQ(settings.incBootCounter(), 1u);
    EXPECT_DOUBLE_EQ(settings.tempo(), 0.0);
    EXPECT_FALSE(settings.midiOmni());
    EXPECT_FLOAT_EQ(settings.keyboardSize(), 30.0f);
    EXPECT_EQ(settings.keyboardScrollBarPos(), 2u);

    RecordingSettingObserver observer;
    settings.setObserver(&observer);
    settings.setTempo(100.0);
    settings.setTimingShift(0.5f);
    // With no store there is no change notification. Tempo is therefore reported without a
    // TimingShift entry ahead of it, and setTimingShift causes no call at all.
    EXPECT_THAT(observer.keys, ElementsAre("Tempo"));
    EXPECT_DOUBLE_EQ(settings.tempo(), 0.0);
    EXPECT_FALSE(fs::exists(defaultsFile()));
}

}  // namespace
}  // namespace Drevik
