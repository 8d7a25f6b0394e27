// The setting panels of the settings store's keys, over the real core and engine: what each shows,
// what its controls store, and where the stored value arrives: in the engine, the document
// libraries, the knobs or the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "plugin/RotaryKnobControlType.hpp"
#include "screens/settings/MidiSettingSelectors.hpp"
#include "screens/settings/SettingsKeySettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/SettingsFixture.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Drevik::Test::SettingsTest;

// Moves each panel's controls by the fixture's helpers and compares three things: the value in the
// settings store, what the panel then shows, and the engine, library or screen that uses the
// value. A test shows one panel through showOnly, or several in turn, closing the settings before
// the next one opens. Some panels are also driven the other way, with the store or the host
// changed first and the panel read afterwards. Tempo checks on the engine need a render by play
// first, while the other effects are read straight after the control moves.
class KeyPanelsTest : public SettingsTest {
protected:
    // The cast is to a reference, so a manager of another type throws std::bad_cast and ends the
    // test instead of handing on a null.
    PresetDocFileManager& sounds() const {
        return dynamic_cast<PresetDocFileManager&>(*engine().soundPresetFileManager());
    }
    // Comparing with part, not with zero, means a value of several bits counts as included only
    // when all of its bits are set.
    bool soundsInclude(SerializeWhat part) const { return (sounds().serializeWhat() & part) == part; }
};

TEST_F(KeyPanelsTest, TempoFromTheSliderIsWholeFromTheStepperAsGivenAndTheEngineRunsAtIt) {
    // The host has to stop giving a tempo, and a block has to be rendered, before the panel opens;
    // otherwise the controls would be off, as the next test shows.
    host().setProvidesMusicalContext(false);
    play(TICK);
    auto& tempo = showOnly<Tempo_SettingPanelView>("Tempo_SettingPanelView");
    ASSERT_TRUE(tempo.slider()->isEnabled());
    // The slider's 123.456 is stored as 123.0, and the label is written from that whole value with
    // one decimal.
    slide(*tempo.slider(), 123.456f);
    EXPECT_EQ(store().tempo(), 123.0);
    EXPECT_EQ(tempo.label()->text(), "123.0");
    // The store changes at once, but the engine's tempo is compared only after this render.
    play(TICK);
    EXPECT_EQ(engine().tempo(), 123.0);
    // The stepper's path keeps the fraction: 123.5 is stored as it is, where the slider would have
    // made it whole.
    step(*tempo.stepper(), 123.5);
    EXPECT_EQ(store().tempo(), 123.5);
    EXPECT_EQ(tempo.label()->text(), "123.5");
    // The clock's word that it runs at the new tempo (1005) shows what it runs at.
    play(2 * TICK);
    EXPECT_EQ(engine().tempo(), 123.5);
    EXPECT_EQ(tempo.label()->text(), "123.5");
    EXPECT_EQ(tempo.stepper()->value(), 123.5);
}

TEST_F(KeyPanelsTest, WhileTheHostGivesATempoTheTempoControlsAreOffAndFollowIt) {
    host().setTempo(140.0);
    play(2 * TICK);
    auto& tempo = showOnly<Tempo_SettingPanelView>("Tempo_SettingPanelView");
    EXPECT_FALSE(tempo.slider()->isEnabled());
    EXPECT_FALSE(tempo.stepper()->isEnabled());
    EXPECT_EQ(tempo.label()->text(), "140.0");
    // The panel is already open here, so its label and slider must follow the host's new tempo
    // without being built again.
    host().setTempo(96.0);
    play(2 * TICK);
    EXPECT_EQ(tempo.label()->text(), "96.0");
    EXPECT_EQ(tempo.slider()->value(), 96.0f);
    host().setProvidesMusicalContext(false);
    play(2 * TICK);
    store().setSyncMethod(0);  // any report of the sync method refreshes the panel
    EXPECT_TRUE(tempo.slider()->isEnabled());
}

TEST_F(KeyPanelsTest, TimingShiftShowsHundredthsAndReachesTheEngine) {
    auto& shift = showOnly<TimingShift_SettingPanelView>("TimingShift_SettingPanelView");
    // A shift of 0.004 is 0.4 hundredths, which shows as a plain 0 without a sign.
    store().setTimingShift(0.004f);
    EXPECT_EQ(shift.label()->text(), "0");
    // The slider and stepper count hundredths while the store keeps the fraction: -0.25 is -25 on
    // the panel.
    store().setTimingShift(-0.25f);
    EXPECT_EQ(shift.label()->text(), "-25");
    EXPECT_EQ(shift.slider()->value(), -25.0f);
    EXPECT_FLOAT_EQ(engine().timingShift(), -0.25f);
    // The way back divides by a hundred, so 7 is stored as 0.07, and a shift above zero gets a
    // plus sign. The comparison is FLOAT_EQ because 0.07 has no exact binary form.
    step(*shift.stepper(), 7);
    EXPECT_FLOAT_EQ(store().timingShift(), 0.07f);
    EXPECT_FLOAT_EQ(engine().timingShift(), 0.07f);
    EXPECT_EQ(shift.label()->text(), "+7");
}

TEST_F(KeyPanelsTest, TheMidiChannelShowsOneToSixteenAndOmniGreysIt) {
    // Omni goes off before the panel opens, so that the black label and the enabled stepper are
    // its starting state.
    store().setMidiOmni(false);
    // Channels are stored from zero and shown from one, so the stored 9 reads as 10.
    store().setMidiChannel(9);
    auto& channel = showOnly<MidiChannel_SettingPanelView>("MidiChannel_SettingPanelView");
    EXPECT_EQ(channel.label()->text(), "10");
    EXPECT_EQ(channel.label()->textColor(), UIColor::blackColor());
    EXPECT_TRUE(channel.stepper()->isEnabled());
    EXPECT_FALSE(channel.swCtrl()->isOn());
    // Omni only greys the channel's controls. The stored channel stays 9, so the choice is not
    // lost while omni is on.
    flip(*channel.swCtrl(), true);
    EXPECT_TRUE(store().midiOmni());
    EXPECT_EQ(store().midiChannel(), 9);
    EXPECT_EQ(channel.label()->textColor(), UIColor::lightGrayColor());
    EXPECT_FALSE(channel.stepper()->isEnabled());
    // The plug-in takes its host's MIDI on every channel whatever is stored.
    EXPECT_EQ(engine().midiInChannel(), -1);
}

TEST_F(KeyPanelsTest, KeyboardSizeIsWholePointsAndTheKeyboardFollowsIt) {
    // 45.7 shows as 45, so the fraction is cut off and not rounded to 46.
    store().setKeyboardSize(45.7f);
    auto& size = showOnly<KeyboardSize_SettingPanelView>("KeyboardSize_SettingPanelView");
    EXPECT_EQ(size.slider()->value(), 45.0f);
    EXPECT_EQ(size.stepper()->value(), 45.0);
    slide(*size.slider(), 72.4f);
    EXPECT_EQ(store().keyboardSize(), 72.0f);
    // The main screen's keyboard already has the new key width, with no render or layout pass in
    // between.
    EXPECT_EQ(mainScreen->keyboardScrollVw()->whiteKeyWidth(), 72.0);
    slide(*size.slider(), 100.4f);
    EXPECT_EQ(store().keyboardSize(), 100.0f);
}

TEST_F(KeyPanelsTest, KeyboardHoldModeIsOnForAnyModeButOffAndStoresOneOrZero) {
    // Mode 2 is set to show that the switch tests for anything but zero. Flipping it off and on
    // then leaves 1, so the earlier 2 does not come back.
    store().setKeyboardHoldMode(2);
    auto& hold = showOnly<MasterKbHoldMode_SettingPanelView>("MasterKbHoldMode_SettingPanelView");
    EXPECT_TRUE(hold.swCtrl()->isOn());
    flip(*hold.swCtrl(), false);
    EXPECT_EQ(store().keyboardHoldMode(), 0u);
    EXPECT_EQ(engine().keyboardHoldMode.load(), 0u);
    flip(*hold.swCtrl(), true);
    EXPECT_EQ(store().keyboardHoldMode(), 1u);
    EXPECT_EQ(engine().keyboardHoldMode.load(), 1u);
}

// A switch panel, the store's reading of its key, and where its effect shows.
struct SwitchCase {
    // Class name handed to showOnly, and the text that names the case in a failure.
    const char* panel;
    // Reads the key through a const store, so the check itself cannot change a setting.
    std::function<bool(const Drevik_Settings&)> stored;
    // Left empty where there is no effect to look at. The loop tests it before the call, since
    // calling an empty std::function throws.
    std::function<bool()> effect;
};

TEST_F(KeyPanelsTest, EverySwitchPanelStoresItsKeyAndTheCoreAppliesIt) {
    // The effect lambdas capture this, so the table must stay inside the test body. Each effect is
    // worded to be true when the switch is on, which is why the host's preset list is tested for
    // being empty and the controller style for being 0.
    const SwitchCase cases[] = {
        {"IncludeArpSettingsInSoundFile_SettingPanelView",
         [](const Drevik_Settings& s) { return s.includeArpSettingsInSoundFile(); },
         [this] { return soundsInclude(SerializeWhat::ARPEGGIATOR); }},
        {"IncludeMidiMappingInSoundFile_SettingPanelView",
         [](const Drevik_Settings& s) { return s.includeMidiMappingInSoundFile(); },
         [this] { return soundsInclude(SerializeWhat::MIDI_MAPPING); }},
        {"IncludeMicroTuningInSoundFile_SettingPanelView",
         [](const Drevik_Settings& s) { return s.includeMicroTunungInSoundFile(); },
         [this] { return soundsInclude(SerializeWhat::MICRO_TUNING); }},
        {"UsePgListAsFctryForAUv3Host_SettingPanelView",
         [](const Drevik_Settings& s) { return s.useProgListAsFactoryPrisetForAUv3Host(); },
         // The home's program list is empty, the factory's is not.
         [this] { return sounds().factoryPrisetListForAUHost().empty(); }},
        {"PopupInPluginMode_SettingPanelView", [](const Drevik_Settings& s) { return s.popupInPluginMode(); },
         [this] { return core()->subViewControllerStyle() == 0; }},
        {"BackgroundAudio_SettingPanelView", [](const Drevik_Settings& s) { return s.backgroundAudio(); }, nullptr},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.panel);
        // All these panels are found through their common base class. As each is the only panel on
        // show, the first match is the wanted one.
        auto& panel = showOnly<SwitchSetting_SettingPanelView>(c.panel);
        // The first flip may leave the setting as it was. The two after it go from on to off and
        // from off to on, so both changes are seen whatever the default is.
        for (const bool on : {true, false, true}) {
            flip(*panel.swCtrl(), on);
            EXPECT_EQ(c.stored(store()), on);
            if (c.effect) EXPECT_EQ(c.effect(), on);
        }
        // The settings are closed so that showOnly can open them afresh with the next panel.
        settings->didPressCloseButton(nullptr);
    }
}

TEST_F(KeyPanelsTest, SegmentPanelsShowTheStoredChoiceAndStoreTheChosenOne) {
    auto& knobs = showOnly<LinearKnobMode_SettingPanelView>("LinearKnobMode_SettingPanelView");
    // The segments run against the flag: segment 1 turns linear mode off and segment 0 turns it
    // on.
    choose(*knobs.sgmntCtrl(), 1);
    EXPECT_FALSE(store().linearKnobMode());
    EXPECT_FALSE(RotaryKnobControlType::isControlTypeLinear());
    choose(*knobs.sgmntCtrl(), 0);
    EXPECT_TRUE(RotaryKnobControlType::isControlTypeLinear());
    settings->didPressCloseButton(nullptr);

    auto& takeover = showOnly<MidiMappingTakeoverMode_SettingPanelView>("MidiMappingTakeoverMode_SettingPanelView");
    choose(*takeover.sgmntCtrl(), 1);
    EXPECT_EQ(engine().midiParamMapper().takeOverMode(), MidiParamMapper::TakeOverMode::PICK_UP);
    settings->didPressCloseButton(nullptr);

    auto& piano = showOnly<KeyboardPianoStyle_SettingPanelView>("KeyboardPianoStyle_SettingPanelView");
    choose(*piano.sgmntCtrl(), 1);
    EXPECT_FALSE(store().keyboardPianoLayout());
    EXPECT_FALSE(mainScreen->keyboardScrollVw()->isPianoLayout());
    settings->didPressCloseButton(nullptr);

    // The stored position is one more than the segment's index: 2 selects segment 1, and choosing
    // segment 0 stores 1. It is set before the panel opens to check what the panel first shows.
    store().setKeyboardScrollBarPos(2);
    auto& bar = showOnly<KeyboardScrollPosition_SettingPanelView>("KeyboardScrollPosition_SettingPanelView");
    EXPECT_EQ(bar.sgmntCtrl()->selectedSegmentIndex(), 1);
    choose(*bar.sgmntCtrl(), 0);
    EXPECT_EQ(store().keyboardScrollBarPos(), 1u);
    settings->didPressCloseButton(nullptr);

    // No segment stands for 300, so the panel must select none and not a near one.
    store().setAudioBufferSize(300);
    auto& buffer = showOnly<AudioBufferSize_SettingPanelView>("AudioBufferSize_SettingPanelView");
    EXPECT_EQ(buffer.sgmntCtrl()->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
    // Choosing goes from segment to size: segment 4 stores 1024 and segment 1 stores 128. The
    // selection also has to leave the no-segment state.
    choose(*buffer.sgmntCtrl(), 4);
    EXPECT_EQ(store().audioBufferSize(), 1024u);
    EXPECT_EQ(buffer.sgmntCtrl()->selectedSegmentIndex(), 4);
    choose(*buffer.sgmntCtrl(), 1);
    EXPECT_EQ(store().audioBufferSize(), 128u);
}

TEST_F(KeyPanelsTest, APanelFollowsItsKeyChangedElsewhereAndTheSyncMethodNamesTheStoredMethod) {
    auto& sync = showOnly<SyncMethod_SettingPanelView>("SyncMethod_SettingPanelView");
    EXPECT_EQ(sync.lableSyncMethod()->text(), "Internal");
    // 3 is outside the list of methods and falls back to Internal. It comes after 2, so the label
    // has to change for the check to pass.
    for (const auto& [method, name] :
         {std::pair{1u, "MIDI"}, std::pair{2u, "Inter-App Audio"}, std::pair{3u, "Internal"}}) {
        store().setSyncMethod(method);
        EXPECT_EQ(sync.lableSyncMethod()->text(), name);
    }
}

}  // namespace
}  // namespace Drevik
