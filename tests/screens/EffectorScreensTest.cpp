// The effect framework's main screen over the real core and engine: its frame and editor, the
// sound switched off and on and heard so, MIDI-learn mode in the header, the preset name, the
// editor built anew across the pad plug-in's height threshold, the warning of a muted engine
// outside a plug-in and the message popover that gives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Ctrl_Slider.hpp"
#include "engine/iAudioIO.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_MainVwCntrlr.hpp"
#include "screens/effector/PopoverMessageViewController.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::boundingBoxOfInk;
using Test::colorAtIs;
using Test::PresentedController;
using Test::presentedControllers;
using Test::rms;
using Test::ScreenTest;
using Test::UIHarness;

// The tag that ties the test's slider to an engine parameter: the slider carries it, and the same
// number looks the parameter up for comparison.
constexpr int MASTER_VOLUME = 1100;
// The document kind passed with a notification about a sound. The preset-name test contrasts it
// with 0x20000 and 0, which must leave the shown name alone.
constexpr int SOUND = 0x10000;

// An effect's screen whose editors hold one slider of the master volume, and which counts what
// its hooks hear.
class CountingEffector : public Drevik_EffectorFrmwrk_MainVwCntrlr {
public:
    using Drevik_EffectorFrmwrk_MainVwCntrlr::Drevik_EffectorFrmwrk_MainVwCntrlr;

    // Adds the slider before the editor is handed back, so it is already in the view tree when the
    // screen binds the editor's controls. Each build replaces the slider member, so a test that
    // still needs the earlier one must copy the pointer before it causes a rebuild.
    std::shared_ptr<Drevik_EffectorFrmwrk_EdtrVw> createEditorViewFor(NSInteger idiom, bool isPlugin) override {
        auto editor = Drevik_EffectorFrmwrk_MainVwCntrlr::createEditorViewFor(idiom, isPlugin);
        slider = std::make_shared<Drevik_Ctrl_Slider>(CGRectMake(100, 100, 40, 200));
        slider->setTag(MASTER_VOLUME);
        editor->addSubview(slider);
        return editor;
    }
    // The three hooks record their arguments in call order and don't call the base class. The
    // tests can therefore check how often a hook ran as well as what it was told.
    void viewDidLoadWithUiIdiom(NSInteger idiom, bool isPlugin) override { loaded.push_back({idiom, isPlugin}); }
    void uiLayoutDidChange(NSInteger idiom, bool isPlugin) override { relayouts.push_back({idiom, isPlugin}); }
    void midiMappingUIDidShown(bool shown) override { learnModes.push_back(shown); }

    // The defaulted comparison lets a whole recorded history be compared with a braced list in one
    // expectation.
    struct Layout {
        NSInteger idiom;
        bool isPlugin;
        bool operator==(const Layout&) const = default;
    };
    std::shared_ptr<Drevik_Ctrl_Slider> slider;  // the latest editor's
    std::vector<Layout> loaded, relayouts;
    std::vector<bool> learnModes;
};

// The engine's audio I/O of a stand-alone application, which plays through the device's speaker.
class StandaloneAudioIO : public iAudioIO {
public:
    // didConstructSubClass() is called from this constructor's body, where the object already
    // counts as a StandaloneAudioIO, so virtual calls made from there reach the overrides below.
    explicit StandaloneAudioIO(iAudioEngine* engine) : iAudioIO(engine) { didConstructSubClass(); }
    void didChangeParam(const Parameter*, Token, AutomationEventType) override {}
    // This answer sets the class apart for the mute warning: with it a muted engine is reported to
    // the user, while in a plug-in it is not.
    bool isPlugin() const override { return false; }
    SyncMethod syncMethod() const override { return SyncMethod::INTERNAL; }
    void setSyncMethod(SyncMethod /*method*/) override {}
    bool canProposeBpm() const override { return true; }
    void proposeBpm(double /*bpm*/) override {}
};

class EffectorScreen : public ScreenTest {
protected:
    // Forces a layout before returning, because the editor for the window's size is built during
    // layout. The result is not stored here: a test must assign it to the screen member before it
    // calls frame() or shownPresetName().
    std::shared_ptr<CountingEffector> showScreen() {
        auto shown = show(std::make_shared<CountingEffector>(core()));
        harness.window().layoutWindowIfNeeded();
        return shown;
    }
    // Lays out at once, so that an editor rebuilt by the new size is in place when the next line
    // of a test reads it.
    void resizeWindow(CGSize size) {
        harness.window().setFrame(CGRectMake(0, 0, size.width, size.height));
        harness.window().layoutWindowIfNeeded();
    }
    // A button without a title reads as an empty string.
    std::string shownPresetName() const {
        return screen->edtrFrmVw()->btnSoundPresetName()->titleForState(UIControlStateNormal).value_or("");
    }
    Drevik_EffectorFrmwrk_EdtrFrmVw& frame() const { return *screen->edtrFrmVw(); }

    std::shared_ptr<CountingEffector> screen;
};

TEST_F(EffectorScreen, ItShowsItsFrameOverTheWholeScreenWithTheEditorScaledToCoverIt) {
    screen = showScreen();
    ASSERT_NE(screen->edtrFrmCntnrVw(), nullptr);
    ASSERT_NE(screen->edtrFrmVw(), nullptr);
    EXPECT_EQ(frame().superview(), screen->edtrFrmCntnrVw());
    EXPECT_EQ(frame().frame(), CGRectMake(0, 0, 1024, 573));
    EXPECT_TRUE(frame().isPlugin());
    Drevik_EffectorFrmwrk_EdtrVw& editor = *screen->editorView();
    EXPECT_EQ(editor.superview(), frame().edtrCntnrScrlVw());
    // The scroll area is 1024 x 529 below the header: the editor covers it, at the height's scale.
    const CGSize area = frame().edtrCntnrScrlVw()->bounds().size;
    // The window is 573 high and the header takes 44, which leaves 529; 529 / 334 is about 1.584.
    // At 1024 points wide the width would ask for less, so the height decides.
    EXPECT_NEAR(screen->scaleOfContent(), area.height / 334.0, 1e-6);
    // The editor's frame is its size after scaling, so whatever overhangs the scroll area can
    // still be scrolled to.
    EXPECT_EQ(frame().edtrCntnrScrlVw()->contentSize(), editor.frame().size);
    EXPECT_EQ(screen->loaded, (std::vector<CountingEffector::Layout>{{1, true}}));
    // The editor's controls are bound to the engine.
    EXPECT_EQ(screen->slider->parameter(), &parameter(MASTER_VOLUME));
    // From the painter.
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    EXPECT_EQ(frame().headerView()->backgroundColor(), painter.headerColor());
    EXPECT_EQ(frame().edtrCntnrScrlVw()->backgroundColor(), painter.editorContainerBackgroundColor());
    EXPECT_EQ(frame().btnSoundPresetName()->backgroundColor(), painter.soundPresetButtonBackgroundColor());
    EXPECT_EQ(screen->preferredScreenEdgesDeferringSystemGestures(), 5u);
    EXPECT_TRUE(screen->passthroughViews_allowPassthroughMidiLearnButton(false).empty());
    EXPECT_EQ(screen->passthroughViews_allowPassthroughMidiLearnButton(true),
              (std::vector<std::shared_ptr<UIView>>{frame().btnMidiMapping()->sharedAs<UIView>()}));

    // The effect's own size: the header and the editor (now of the plug-in layout) at its design
    // size.
    resizeWindow({1024, 378});
    EXPECT_TRUE(screen->editorView()->isPlugin());
    // 378 less the 44 of the header is 334, exactly the editor's design height, hence a scale of
    // 1.
    EXPECT_NEAR(screen->scaleOfContent(), 1.0, 1e-6);
    const auto picture = harness.picture(2);
    // The first point lies midway down the 44-point header. The second lies in the editor, well to
    // the right of the slider, which ends at x = 140, so that plain background is read.
    EXPECT_TRUE(colorAtIs(*picture, {512, 22}, painter.headerColor()));
    EXPECT_TRUE(colorAtIs(*picture, {700, 200}, screen->editorView()->backgroundColor().value()));
    // The picture is written to disk if the variable names a folder; unset or empty, the step is
    // skipped. Once asked for, a failed write fails the test.
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        EXPECT_TRUE(picture->writePNGToFile(std::string(kept) + "/effector-frame.png"));
    }
}

TEST_F(EffectorScreen, TheSoundButtonSwitchesTheEnginesSoundOffAndOn) {
    screen = showScreen();
    Drevik_CmndButton& sound = *frame().btnSoundOnOff();
    EXPECT_EQ(sound.imageName(), "SoundOn");
    EXPECT_FALSE(sound.isSelected());
    // A note-on for note 69 at velocity 100. No note-off follows, so the note is still held when
    // the sound is switched back on, and the last measurement relies on that.
    hostSendsMidi({0x90, 69, 100});
    play(0.2);
    EXPECT_GT(rms(right()), 0.001f);

    harness.tap(harness.centerOf(sound));
    EXPECT_TRUE(engine().isMuted());
    EXPECT_EQ(sound.imageName(), "SoundOff");
    EXPECT_TRUE(sound.isSelected());
    // Drops what was rendered before the tap; otherwise the earlier sound would count in the level
    // and hide the silence.
    clearOutput();
    play(0.2);
    // Exactly zero: muting has to silence the output, not just lower it.
    EXPECT_EQ(rms(right()), 0.0f);

    harness.tap(harness.centerOf(sound));
    EXPECT_FALSE(engine().isMuted());
    EXPECT_EQ(sound.imageName(), "SoundOn");
    EXPECT_FALSE(sound.isSelected());
    clearOutput();
    play(0.2);
    EXPECT_GT(rms(right()), 0.001f);
}

TEST_F(EffectorScreen, MidiLearnDisablesThePresetAndSettingsButtonsButNotTheSoundButton) {
    screen = showScreen();
    harness.tap(harness.centerOf(*frame().btnMidiMapping()));
    EXPECT_TRUE(screen->showControlStatusView());
    EXPECT_TRUE(frame().btnMidiMapping()->isSelected());
    // Borrowed pointers, valid as long as the screen keeps its frame. The MIDI-learn button is
    // left out because it must stay usable: the second tap on it ends the mode.
    const std::vector<UIControl*> header = {frame().btnSoundPresetName(), frame().btnSoundPresetPrev(),
                                            frame().btnSoundPresetNext(), frame().btnConfig()};
    for (UIControl* button : header) EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(frame().btnSoundOnOff()->isEnabled());
    harness.tap(harness.centerOf(*frame().btnMidiMapping()));
    EXPECT_FALSE(screen->showControlStatusView());
    for (UIControl* button : header) EXPECT_TRUE(button->isEnabled());
    // One call for each tap, first on and then off.
    EXPECT_EQ(screen->learnModes, (std::vector<bool>{true, false}));
}

TEST_F(EffectorScreen, ThePresetNameFollowsTheSoundsLoadedAndSavedButNoOtherDocuments) {
    screen = showScreen();
    PresetDocFileManager& presets = *dynamic_cast<PresetDocFileManager*>(engine().soundPresetFileManager());
    EXPECT_EQ(shownPresetName(), presets.presetName());
    harness.tap(harness.centerOf(*frame().btnSoundPresetNext()));
    play(2 * TICK);
    const std::string next = shownPresetName();
    EXPECT_EQ(next, presets.presetName());
    // Forward and back with no playing between the taps: from the preset called next, one step on
    // and one step back must end at next again.
    harness.tap(harness.centerOf(*frame().btnSoundPresetNext()));
    harness.tap(harness.centerOf(*frame().btnSoundPresetPrev()));
    play(2 * TICK);
    EXPECT_EQ(shownPresetName(), next);

    // A marker that is not the loaded preset's name, so a refresh caused by either of the
    // following two notifications would overwrite it and be noticed.
    frame().setSoundPresetName("shown before");
    screen->receiveAudioEngineNotificationWithID(1009, 0x20000);
    screen->receiveAudioEngineNotificationWithID(1008, 0);
    EXPECT_EQ(shownPresetName(), "shown before");
    // The same ID as the ignored one before it, now with the sound kind, so it is the second
    // argument that makes the screen read the name again.
    screen->receiveAudioEngineNotificationWithID(1008, SOUND);
    EXPECT_EQ(shownPresetName(), next);
}

TEST_F(EffectorScreen, APadPluginBuildsItsEditorAnewOnceEachWayAcrossTheHeightThreshold) {
    screen = showScreen();
    // 573 points is above the threshold: the application layout, built at the first layout.
    Drevik_EffectorFrmwrk_EdtrVw* const tall = screen->editorView();
    // The editor's isPlugin() tells which layout was built, not where the screen runs. Here it is
    // false, while the hook below is still told true because the host is a plug-in.
    EXPECT_FALSE(tall->isPlugin());
    EXPECT_EQ(tall->uiIdiom(), 1);
    EXPECT_EQ(screen->relayouts, (std::vector<CountingEffector::Layout>{{1, true}}));
    // The slider is held strongly so that it can still be looked up among the bound controls after
    // the rebuild. The editor is held weakly, so its expiry proves that the screen let go of it.
    const std::shared_ptr<Drevik_Ctrl_Slider> tallSlider = screen->slider;
    const std::weak_ptr<UIView> tallEditor = tall->sharedAs<UIView>();

    // Learn mode is entered before the resize to show that building a new editor also ends the
    // mode and deselects its button.
    harness.tap(harness.centerOf(*frame().btnMidiMapping()));
    ASSERT_TRUE(screen->showControlStatusView());
    resizeWindow({1024, 440});
    EXPECT_FALSE(screen->showControlStatusView());
    EXPECT_FALSE(frame().btnMidiMapping()->isSelected());
    Drevik_EffectorFrmwrk_EdtrVw* const low = screen->editorView();
    // Only the old address is compared; the editor behind it is gone by now, as the expired weak
    // pointer shows.
    EXPECT_NE(low, tall);
    EXPECT_TRUE(low->isPlugin());
    EXPECT_EQ(low->superview(), frame().edtrCntnrScrlVw());
    EXPECT_TRUE(tallEditor.expired());
    // The old slider must leave the bound set even though the test keeps it alive, and the new
    // editor's slider must take its place.
    EXPECT_EQ(screen->boundControls().count(tallSlider), 0u);
    EXPECT_EQ(screen->boundControls().count(screen->slider), 1u);

    // 450 and 458.4 lie on the same side of the threshold as 440, so the editor object must stay
    // the same; a new one would lose its state for nothing. At 459 the application layout returns.
    resizeWindow({1000, 450});
    resizeWindow({1024, 458.4});
    EXPECT_EQ(screen->editorView(), low);
    resizeWindow({1024, 459});
    EXPECT_FALSE(screen->editorView()->isPlugin());
    // The first layout, the change at 440 and the change at 459. The resizes to 450 and 458.4 add
    // none.
    EXPECT_EQ(screen->relayouts.size(), 3u);
}

TEST_F(EffectorScreen, TheHeaderKeepsItsMarginsAndShowsTheTitleOnlyWhereItFits) {
    screen = showScreen();
    EXPECT_EQ(frame().constraintforHeaderLeft()->constant(), 16);
    // Negative because the margin runs inwards from the right edge.
    EXPECT_EQ(frame().constraintforHeaderRight()->constant(), -16);
    EXPECT_FALSE(frame().headerImgVw()->isHidden());
    resizeWindow({450, 378});
    // The same height of 378 is used for the narrow and the wide window, so width alone decides
    // whether the title is hidden.
    EXPECT_TRUE(frame().headerImgVw()->isHidden());
    resizeWindow({1024, 378});
    EXPECT_FALSE(frame().headerImgVw()->isHidden());
}

TEST_F(EffectorScreen, AMutedEngineIsToldOfOnlyOutsideAPlugin) {
    // In a plug-in the host has the sound: nothing is said.
    engine().setMute(true);
    // The engine is muted before the screen is shown, since the warning is given on showing.
    screen = showScreen();
    EXPECT_TRUE(presentedControllers(harness).empty());
    // Both the window and the fixture hold the screen, so both let go of it before the next part
    // begins.
    harness.setRootViewController(nullptr);
    screen.reset();

    // An application that is not muted says nothing either.
    iAudioIO* const plugin = engine().audioIO();
    {
        // Constructing it makes it the engine's audio I/O. It lives until the end of this block,
        // so the plug-in's I/O is remembered beforehand and handed back to the engine afterwards.
        const StandaloneAudioIO application(&engine());
        engine().setMute(false);
        screen = showScreen();
        EXPECT_TRUE(presentedControllers(harness).empty());
        harness.setRootViewController(nullptr);

        engine().setMute(true);
        screen = showScreen();
        const std::vector<PresentedController> shown = presentedControllers(harness);
        ASSERT_EQ(shown.size(), 1u);
        auto* const message = dynamic_cast<PopoverMessageViewController*>(shown[0].controller);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->message(), "This app is muted to avoid audio feedback.");
        EXPECT_TRUE(shown[0].isPopover);
        EXPECT_EQ(shown[0].frame.size, message->contentSize());
        EXPECT_EQ(message->preferredContentSize(), message->contentSize());
        UIPopoverPresentationController& popover = *message->popoverPresentationController();
        EXPECT_EQ(popover.sourceView(), frame().btnSoundOnOff());
        // An arrow pointing up puts the popover below the sound button, which sits in the header.
        EXPECT_EQ(popover.permittedArrowDirections(), UIPopoverArrowDirectionUp);
        EXPECT_EQ(popover.backgroundColor(), UIColor::whiteColor());
        // With no passthrough views, a tap outside the popover dismisses it instead of reaching
        // the controls beneath.
        EXPECT_TRUE(popover.passthroughViews().empty());
        // The text lies inside its margin.
        const CGRect inside = CGRectInset(message->view()->bounds(), 9, 9);
        const CGRect ink = boundingBoxOfInk(*UIHarness::pictureOf(*message->view(), 2), 0.3);
        // A null rectangle means that no ink was found, in which case the checks on its position
        // and width would say nothing about the text.
        ASSERT_FALSE(CGRectIsNull(ink));
        EXPECT_TRUE(CGRectContainsRect(inside, ink)) << ink.origin.x << " " << ink.origin.y;
        // Ink is a little narrower than the measured text, hence 80 per cent; a label cut short
        // would fall below it.
        EXPECT_GT(ink.size.width, message->sizeMessage().width * 0.8);
        const auto picture = harness.picture(2);
        if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
            EXPECT_TRUE(picture->writePNGToFile(std::string(kept) + "/effector-mute-warning.png"));
        }
        // The screen is taken down while the stand-alone audio I/O still exists, because that
        // object ends with this block.
        harness.setRootViewController(nullptr);
        screen.reset();
    }
    // Gives the engine its plug-in audio I/O back, then unmutes it, so that the fixture is not
    // left with the temporary one.
    engine().initialize_callFrom_AudioIO(plugin);
    engine().setMute(false);
}

TEST(PopoverMessage, ItIsAsLargeAsItsTextWithAMarginAndKeepsItInsideTheSafeArea) {
    const std::string text = "This app is muted to avoid audio feedback.";
    const auto message = std::make_shared<PopoverMessageViewController>(text);
    NSStringAttributes attributes;
    attributes.font = UIFont::fontWithName("Helvetica", 12);
    const CGSize measured = sizeWithAttributes(text, attributes);
    // Guards the comparisons that follow: a measurement of nothing would let them agree without
    // any text being laid out.
    ASSERT_GT(measured.width, 100);
    EXPECT_EQ(message->sizeMessage(), measured);
    // A margin of 10 on each side adds 20 to the width and 20 to the height.
    EXPECT_EQ(message->contentSize(), (CGSize{measured.width + 20, measured.height + 20}));

    UIHarness harness({400, 200});
    harness.show(message->view());
    // Sets the view to its content size after it is shown, so that the label's expected place
    // follows from the margin alone.
    message->view()->setFrame(CGRectMake(0, 0, message->contentSize().width, message->contentSize().height));
    UILabel& label = *message->labelMessage();
    EXPECT_EQ(label.frame(), CGRectMake(10, 10, measured.width, measured.height));
    EXPECT_EQ(label.text(), text);
    EXPECT_EQ(label.font().fontName(), "Helvetica");
    EXPECT_EQ(label.font().pointSize(), 12);
    EXPECT_EQ(label.textAlignment(), NSTextAlignment::Center);

    // Moved inside the insets from the margin each time, never further.
    harness.window().setSafeAreaInsets({20, 30, 0, 0});
    // The insets run top, left, bottom, right: x is 10 + 30 = 40 and y is 10 + 20 = 30.
    EXPECT_EQ(label.frame().origin, (CGPoint{40, 30}));
    harness.window().setSafeAreaInsets({24, 30, 0, 0});
    // y is 10 + 24 = 34, counted from the margin; adding to the previous position would give 54.
    EXPECT_EQ(label.frame().origin, (CGPoint{40, 34}));
    harness.window().setSafeAreaInsets({});
    EXPECT_EQ(label.frame().origin, (CGPoint{10, 10}));
    // The insets move the label but never shrink it, so the text is not cut.
    EXPECT_EQ(label.frame().size, measured);
}

}  // namespace
}  // namespace Drevik
