// The micro-tuning editor over the real core and engine, pushed from its settings panel: what its
// rows show of the instrument's table, what their controls store, that an edited pitch class is
// heard at its new pitch, and that the table is saved and loaded from the browser its file button
// pushes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/MicroTuning.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UITextField.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/editors/MicroTuningEditorKeyVw.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/SettingsFixture.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
namespace fs = std::filesystem;

// Note 69 is pitch class 9, as 69 = 5 × 12 + 9, so the row for A is the one that must move this
// note.
constexpr int A4 = 69;
constexpr int PITCH_CLASS_A = 9;
constexpr int PITCH_CLASS_D_SHARP = 3;

// Every test starts with the settings open and then pushes the editor itself, so a tuning can be
// stored in the table before the rows first read it.
class MicroTuningEditorTest : public Drevik::Test::SettingsTest {
protected:
    MicroTuningEditorTest() { openSettings(); }

    // The table the engine plays from, by reference: a detune set here is what the editor shows
    // and what the notes use. It holds semitones while the rows show cents, so 0.25 stands for 25
    // cents.
    MicroTuning& table() const { return *engine().instrument().microTuning(); }

    // The editor, pushed by the settings panel's button.
    MicroTuningEditorVwCtrlr& openEditor() {
        // The navigation stack owns the editor and the fixture keeps a plain pointer to it. The
        // pointer is usable while the editor stays on the stack, and row() must not be called
        // before this method has run.
        tapView(buttonIn(panel<MicroTuning_SettingPanelView>()));
        editor = dynamic_cast<MicroTuningEditorVwCtrlr*>(topOfStack());
        if (editor == nullptr) throw std::logic_error("no micro-tuning editor pushed");
        return *editor;
    }
    // The row of the placeholder at that place, C first.
    MicroTuningEditorKeyContentVw& row(int index) const {
        // The container holds one placeholder per row and the placeholder holds the view with the
        // controls. A place out of range or a view of another type throws.
        auto& placeholder = dynamic_cast<MicroTuningEditorKeyVw&>(*editor->keyViewContainerVw()->subviews().at(index));
        return *placeholder.keyView();
    }
    // The pitch of A4 as it sounds, held a while.
    double pitchOfA4() {
        // The first 0.3 seconds are thrown away so that the attack doesn't blur the measurement.
        // The search from 300 to 600 Hz surrounds 440 Hz but leaves out the octaves at 220 and
        // 880. After the note-off, a second of playing lets the tail fade before the next
        // measurement.
        hostSendsMidi({0x90, A4, 100});
        play(0.3);
        clearOutput();
        play(0.4);
        const double hz = Drevik::Test::peakFrequency(left(), SAMPLE_RATE, 300.0, 600.0);
        hostSendsMidi({0x80, A4, 0});
        play(1.0);
        return hz;
    }

    MicroTuningEditorVwCtrlr* editor = nullptr;
};

TEST_F(MicroTuningEditorTest, RowsNameTheTwelvePitchClassesInTheirKeyColours) {
    openEditor();
    const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(row(index).name()->text(), names[index]);
        // The sharps are the black keys, and they are the names with two characters.
        const bool black = std::string(names[index]).size() == 2;
        EXPECT_EQ(row(index).backgroundColor(), black ? UIColor::darkGrayColor() : UIColor::whiteColor());
        EXPECT_EQ(row(index).name()->textColor(), black ? UIColor::whiteColor() : UIColor::blackColor());
    }
    // All twelve rows can be scrolled to.
    EXPECT_EQ(editor->keyViewScrollVw()->contentSize().height, editor->keyViewContainerVw()->frame().size.height);
    // The content is taller than the visible part, so the lower rows can be reached only by
    // scrolling.
    EXPECT_GT(editor->keyViewScrollVw()->contentSize().height, editor->keyViewScrollVw()->bounds().size.height);
}

TEST_F(MicroTuningEditorTest, ARowShowsItsStoredDetuneInWholeCentsAndStoresWhatItsControlsGive) {
    table().setDetune(PITCH_CLASS_D_SHARP, -0.25f);
    openEditor();
    MicroTuningEditorKeyContentVw& dSharp = row(PITCH_CLASS_D_SHARP);
    EXPECT_EQ(dSharp.label()->text(), "-25");
    EXPECT_EQ(dSharp.slider()->value(), -25.0f);
    EXPECT_EQ(dSharp.stepper()->value(), -25.0);
    EXPECT_EQ(row(0).label()->text(), "0");

    // The slider gives fractions but the row keeps whole cents: 12.6 rounds to 13 and is stored as
    // 0.13. The stepper has to take the new value too, or its next step would start from the old
    // one.
    slide(*dSharp.slider(), 12.6f);
    EXPECT_FLOAT_EQ(table().data(PITCH_CLASS_D_SHARP).detune, 0.13f);
    EXPECT_EQ(dSharp.label()->text(), "+13");
    EXPECT_EQ(dSharp.stepper()->value(), 13.0);
    // Values past a semitone are held at the limit: 150 becomes 100 cents, stored as 1.0.
    slide(*dSharp.slider(), 150.0f);
    EXPECT_FLOAT_EQ(table().data(PITCH_CLASS_D_SHARP).detune, 1.0f);
    EXPECT_EQ(dSharp.label()->text(), "+100");
    // The stepper is given the value −150 itself, not a step down from 100, which would end at
    // −50. It is held at −100.
    step(*dSharp.stepper(), -150.0);
    EXPECT_FLOAT_EQ(table().data(PITCH_CLASS_D_SHARP).detune, -1.0f);
    EXPECT_EQ(dSharp.label()->text(), "-100");
    // A tuning loaded meanwhile shows when the screen shows again.
    table().setDetune(PITCH_CLASS_D_SHARP, 0.05f);
    editor->viewWillAppear(false);
    EXPECT_EQ(dSharp.label()->text(), "+5");
}

TEST_F(MicroTuningEditorTest, AKeyNumberPastTheOctaveEditsItsPitchClass) {
    openEditor();
    auto& placeholder = dynamic_cast<MicroTuningEditorKeyVw&>(*editor->keyViewContainerVw()->subviews().at(0));
    // Key 13 wraps to 13 − 12 = 1, which is C#. The placeholder still reports 13, and row(0) still
    // finds it because rows are looked up by place and not by key.
    placeholder.setKeyNumberOfOctave(13);
    EXPECT_EQ(placeholder.keyNumberOfOctave(), 13);
    EXPECT_EQ(row(0).name()->text(), "C#");
    step(*row(0).stepper(), 30);
    EXPECT_FLOAT_EQ(table().data(1).detune, 0.3f);
    // The place the row stands in, that of C, must not receive the edit.
    EXPECT_FLOAT_EQ(table().data(0).detune, 0.0f);
}

TEST_F(MicroTuningEditorTest, AnEditedPitchClassIsHeardDetunedByTheCentsShown) {
    // The reference is measured before the edit. Comparing the two measurements, and not the
    // second with 440 Hz, cancels any offset common to both; the 3 cents allow for the precision
    // of the peak search.
    const double before = pitchOfA4();
    ASSERT_GT(before, 0.0);
    openEditor();
    slide(*row(PITCH_CLASS_A).slider(), 50.0f);
    ASSERT_EQ(row(PITCH_CLASS_A).label()->text(), "+50");
    const double after = pitchOfA4();
    EXPECT_NEAR(Drevik::Test::centsBetween(after, before), 50.0, 3.0);
    EXPECT_TRUE(Drevik::Test::allFinite(left()));
}

TEST_F(MicroTuningEditorTest, TheFileButtonsBrowserSavesTheTableAndLoadsItBack) {
    openEditor();
    slide(*row(PITCH_CLASS_A).slider(), 50.0f);
    tapView(buttonIn(*editor->view()));  // the tuning documents
    auto* browser = dynamic_cast<Drevik_PrstDocFileBrwsVwCtrlr*>(topOfStack());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->title(), "Microtuning");
    EXPECT_FALSE(browser->closeButton());

    tapView(*browser->btnFn3());  // Save
    UIAlertController* alert = Drevik::Test::topAlert(harness);
    ASSERT_NE(alert, nullptr);
    // The field comes filled with a proposed name. One backspace for each of its characters clears
    // it, so the document gets exactly the typed name.
    const std::string erase(alert->textFields().front()->text().size(), '\b');
    ASSERT_TRUE(Drevik::Test::typeIntoAlertTextField(harness, 0, erase + "Quarter A"));
    ASSERT_TRUE(Drevik::Test::pressAlertButton(harness, "OK"));
    const fs::path saved = fs::path(Shared_Information::microtuningUserDataDirectoryPath()) / "Quarter A.drevik_tng";
    ASSERT_TRUE(fs::exists(saved));

    // Puts the table back to zero, so that the 0.5 found after the tap can only have come from the
    // document.
    table().setDetune(PITCH_CLASS_A, 0.0f);
    // Relies on the document just saved being the first in the list.
    ASSERT_TRUE(Drevik::Test::tapRow(harness, *browser->tableView(), NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_FLOAT_EQ(table().data(PITCH_CLASS_A).detune, 0.5f);
    // Back on the editor, the loaded table shows.
    navigation->popViewControllerAnimated(false);
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(row(PITCH_CLASS_A).label()->text(), "+50");
}

}  // namespace
}  // namespace Drevik
