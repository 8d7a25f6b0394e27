// The setting panels of engine parameters and the action panels, over the real core and engine:
// what each shows of its parameter, what its controls write, whose changes it follows, and the
// all-notes-off message that reaches the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/MidiMessage.hpp"
#include "engine/Parameter.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/SettingsFixture.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Drevik::Test::SettingsTest;

constexpr int MASTER_VOLUME = 1100;
constexpr int ENGINE_VERSION = 1180;
constexpr int TRANSPOSE = 2110;
constexpr int TUNE = 2111;
constexpr int MAX_POLYPHONY = 2120;
// The panels treat a change with this token as someone else's and refresh from it, unlike one that
// carries their own token.
constexpr auto HOST = ParameterObserver::TOKEN_HOST;

// Gives each test an open settings screen whose panels are fetched by type. Values go in either
// from the host's side or through a panel's control, and are then read back on the other side.
class ParameterPanelsTest : public SettingsTest {
protected:
    // The settings are opened in the constructor, so a test can fetch its panel in its first line.
    ParameterPanelsTest() { openSettings(); }

    // The parameter set as the host sets it, delivered to the screens at the next tick.
    void hostSets(int id, float concrete) {
        // The value is in the parameter's own unit, such as -5 semitones, and not in the
        // normalized range from 0 to 1.
        parameter(id).setConcreteValue(concrete, HOST);
        play(TICK);
    }
};

TEST_F(ParameterPanelsTest, TranspositionShowsWholeSignedSemitonesAndRoundsTheSlider) {
    auto& transpose = panel<MasterTranspose_SettingPanelView>();
    struct Case {
        float concrete;
        const char* text;
    };
    // Zero comes last, so it is a real change from +7 and not just the value the panel opened
    // with. It is also the one value shown without a sign.
    for (const Case& shown : {Case{-5, "-5"}, Case{7, "+7"}, Case{0, "0"}}) {
        hostSets(TRANSPOSE, shown.concrete);
        EXPECT_EQ(transpose.label()->text(), shown.text);
        EXPECT_EQ(transpose.slider()->value(), shown.concrete);
        EXPECT_EQ(transpose.stepper()->value(), shown.concrete);
    }
    // 6.6 tells rounding from truncation, which would give 6. The slider itself must also jump to
    // the rounded 7.
    slide(*transpose.slider(), 6.6f);
    EXPECT_EQ(parameter(TRANSPOSE).concreteValue(), 7.0f);
    EXPECT_EQ(transpose.label()->text(), "+7");
    EXPECT_EQ(transpose.slider()->value(), 7.0f);
}

TEST_F(ParameterPanelsTest, TuneShowsWholeCentsAndTheStepperWritesHundredthsOfASemitone) {
    auto& tune = panel<MasterTune_SettingPanelView>();
    // The parameter counts semitones and the panel counts cents, so 0.25 is shown as 25.
    hostSets(TUNE, 0.25f);
    EXPECT_EQ(tune.label()->text(), "+25");
    EXPECT_EQ(tune.slider()->value(), 25.0f);
    EXPECT_EQ(tune.stepper()->value(), 25.0);
    hostSets(TUNE, -1.0f);
    EXPECT_EQ(tune.label()->text(), "-100");
    // The second argument is the value the stepper is taken to, not a distance: from -100 it ends
    // at -12.
    step(*tune.stepper(), -12);
    // -12 cents are -0.12 semitones, which a float cannot hold exactly, hence the tolerance.
    EXPECT_NEAR(parameter(TUNE).concreteValue(), -0.12f, 1e-6);
    EXPECT_EQ(tune.label()->text(), "-12");
}

TEST_F(ParameterPanelsTest, MaximumPolyphonySpansTheParametersRange) {
    auto& voices = panel<MaxPolyphony_SettingPanelView>();
    // The limits are read through the unsigned integer type. The cast to a reference throws if the
    // parameter is of another type, which fails the test at once.
    const auto& range = dynamic_cast<const Parameter_UInt&>(parameter(MAX_POLYPHONY));
    // The range is pinned first, because the literals expected of the slider and the stepper below
    // depend on it.
    ASSERT_EQ(range.minimum(), 1u);
    ASSERT_EQ(range.maximum(), 24u);
    EXPECT_EQ(voices.slider()->minimumValue(), 1.0f);
    EXPECT_EQ(voices.slider()->maximumValue(), 24.0f);
    EXPECT_EQ(voices.stepper()->minimumValue(), 1.0);
    EXPECT_EQ(voices.stepper()->maximumValue(), 24.0);
    hostSets(MAX_POLYPHONY, 8);
    EXPECT_EQ(voices.label()->text(), "8");
    // As in the tune test, 12 is the value to reach from 8, not a number of steps.
    step(*voices.stepper(), 12);
    EXPECT_EQ(parameter(MAX_POLYPHONY).concreteValue(), 12.0f);
}

TEST_F(ParameterPanelsTest, EngineVersionsAreSegmentsAndZeroMeansTheNewest) {
    UISegmentedControl& versions = *panel<AudioEngineVersion_SettingPanelView>().sgmntCtrl();
    ASSERT_EQ(versions.numberOfSegments(), 2u);
    EXPECT_EQ(versions.titleForSegmentAtIndex(0), "1");
    EXPECT_EQ(versions.titleForSegmentAtIndex(1), "2");
    // 0 selects the last segment, titled "2".
    hostSets(ENGINE_VERSION, 0);
    EXPECT_EQ(versions.selectedSegmentIndex(), 1);
    hostSets(ENGINE_VERSION, 1);
    EXPECT_EQ(versions.selectedSegmentIndex(), 0);
    // A version higher than the segments offer falls back to the first segment, where 0 picks the
    // last.
    hostSets(ENGINE_VERSION, 3);
    EXPECT_EQ(versions.selectedSegmentIndex(), 0);
    // A tapped segment writes its index plus one, so index 1 gives version 2 and index 0 gives
    // version 1. Neither choice writes 0.
    choose(versions, 1);
    EXPECT_EQ(parameter(ENGINE_VERSION).concreteValue(), 2.0f);
    choose(versions, 0);
    EXPECT_EQ(parameter(ENGINE_VERSION).concreteValue(), 1.0f);
}

TEST_F(ParameterPanelsTest, OthersChangesMoveThePanelsButAPanelsOwnChangeRefreshesNone) {
    UISlider& volume = *panel<MasterVolume_SettingPanelView>().slider();
    hostSets(MASTER_VOLUME, 0.4f);
    EXPECT_FLOAT_EQ(volume.value(), 0.4f);
    // The host hears of a panel's change (token 7); the panels do not refresh from its echo.
    Drevik::Test::ChangeRecorder changes(engine().parameterManager());
    slide(volume, 0.3f);
    // One movement of the slider must cause exactly one write, so that the token checked next
    // belongs to it.
    ASSERT_EQ(changes.of(MASTER_VOLUME).size(), 1u);
    EXPECT_EQ(changes.of(MASTER_VOLUME).front().token, ParameterObserver::TOKEN_SETTING_PANEL);
    // 0.9 differs from the parameter's 0.3, so a refresh from the echo would be seen as a jump
    // back. Setting the value in code sends no action, so the parameter keeps 0.3.
    volume.setValue(0.9f);  // what the panel shows now, unless the echo rewrites it
    play(TICK);
    EXPECT_FLOAT_EQ(volume.value(), 0.9f);
    EXPECT_FLOAT_EQ(parameter(MASTER_VOLUME).concreteValue(), 0.3f);
}

TEST_F(ParameterPanelsTest, AllNotesOffQueuesControllerOneTwentyThreeAndSilencesTheSound) {
    Drevik::Test::MidiRecorder midi(core());
    // No note-off follows this note-on, so the sound can only be ended by the panel's message.
    hostSendsMidi({0x90, 69, 100});
    play(0.3);
    // The start of the note is thrown away, so the level is measured on the sounding note alone.
    clearOutput();
    play(0.05);
    ASSERT_GT(Drevik::Test::rms(left()), 1e-3f);
    panel<AllNoteOff_SettingPanelView>().action(nullptr);
    // The panel only queues its message, and the tick delivers it. Clearing in between removes the
    // earlier note-on, so the first message found afterwards is the panel's.
    midi.messages.clear();
    play(TICK);
    ASSERT_FALSE(midi.messages.empty());
    // A control change has 0xB0 in its status byte with the channel in the low four bits: channel
    // 0 gives 0xB0. Controller 123 is all notes off, sent with value 0.
    EXPECT_EQ(midi.messages.front(), (Drevik::Test::MidiRecorder::Message{0xB0 | engine().safeMidiChannel(), 123, 0}));
    play(1.0);  // the release dies away
    clearOutput();
    play(0.1);
    // The limit is a tenth of the level that the held note had to exceed above.
    EXPECT_LT(Drevik::Test::rms(left()), 1e-4f);
}

TEST_F(ParameterPanelsTest, TheMicroTuningPanelPushesTheEditorOntoTheSettingsStack) {
    panel<MicroTuning_SettingPanelView>().actionShowMicroTuningEditorVw(nullptr);
    // The cast gives null if another controller is on top of the stack, so the next check covers
    // both that something was pushed and that it is the editor.
    auto* editor = dynamic_cast<MicroTuningEditorVwCtrlr*>(topOfStack());
    ASSERT_NE(editor, nullptr);
    // The editor must point back to the very settings controller that opened it.
    EXPECT_EQ(editor->ownerSettingVwCtrlr(), settings.get());
    EXPECT_EQ(editor->title(), "Micro Tuning");
}

}  // namespace
}  // namespace Drevik
