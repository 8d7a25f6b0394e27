// The synth main screen as the host shows it, over the real core and engine: keys played with
// fingers and heard, the engine's notes and held notes on the keys, MIDI-learn mode in the header,
// the keyboard settings, the layouts of a resized window, the common strip and its panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "controls/keyboard/Drevik_MusicalKeyView.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/Parameter.hpp"
#include "platform/foundation/NSObject.hpp"
#include "plugin/Core.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Plugin_AUViewController.hpp"
#include "screens/CommonParam_VwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::allFinite;
using Test::ChangeRecorder;
using Test::peakFrequency;
using Test::PresentedController;
using Test::presentedControllers;
using Test::rms;
using Test::ScreenTest;
using Test::topPresentedController;

constexpr int KEYBOARD_HOLD = 2001;
constexpr int OCTAVE = 2211;
constexpr int A4 = 69;

struct Note {
    int status, data1, data2;
    bool operator==(const Note&) const = default;
};

// The MIDI the engine puts out, as the core delivers it to the screens.
class MidiRecorder : public Foundation::NSObject, public Drevik_Midi_Observer {
public:
    explicit MidiRecorder(const std::shared_ptr<Drevik_Core>& core) : core_(core) { core_->addMidiObserver(this); }
    ~MidiRecorder() override { core_->removeMidiObserver(this); }
    void receiveMidi(const MidiMessage& message) override {
        notes.push_back({message.status, message.data1, message.data2});
    }

    std::vector<Note> notes;

private:
    std::shared_ptr<Drevik_Core> core_;
};

constexpr double RATE = 44100.0;

std::span<const float> secondsOf(const std::vector<float>& signal, double from, double to) {
    const double rate = RATE;
    const auto begin = std::min(signal.size(), static_cast<std::size_t>(from * rate));
    const auto end = std::min(signal.size(), static_cast<std::size_t>(to * rate));
    return std::span<const float>(signal).subspan(begin, end - begin);
}

class SynthMainScreenTest : public Test::ScreenTest {
protected:
    SynthMainScreenTest() {
        showInstrument();
        screen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(core()->mainViewController());
        play(TICK);
    }

    Drevik_KeyboardScrollView& keyboard() const { return *screen->keyboardScrollVw(); }
    Drevik_MusicalKeyView& key(int note) const {
        auto* found = dynamic_cast<Drevik_MusicalKeyView*>(keyboard().keyboardView()->viewWithTag(note));
        if (found == nullptr) throw std::invalid_argument("no key for note " + std::to_string(note));
        return *found;
    }
    // A point on the key, that far down it (0 its back edge, 1 its front), in window points.
    CGPoint onKey(int note, double down = 0.5) const {
        const Drevik_MusicalKeyView& view = key(note);
        const CGRect bounds = view.bounds();
        return view.convertPointToView({CGRectGetMidX(bounds), bounds.size.height * down}, nullptr);
    }
    Drevik_SynthFrmwrk_EdtrFrmVw& frame() const { return *screen->edtrFrmVw(); }
    // The header's button of that icon.
    Drevik_CmndButton& commandButton(const std::string& imageName) const {
        Drevik_CmndButton* found = nullptr;
        traverseDescendantWithClass<Drevik_CmndButton>(*frame().headerView(), [&](Drevik_CmndButton& button) {
            if (button.imageName() == imageName) found = &button;
        });
        if (found == nullptr) throw std::invalid_argument("no button " + imageName);
        return *found;
    }
    // The window at a new size, laid out as a host's window is after it was resized.
    void resizeWindow(CGSize size) {
        harness.window().setFrame(CGRectMake(0, 0, size.width, size.height));
        harness.window().layoutWindowIfNeeded();
    }

    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> screen;
};

TEST_F(SynthMainScreenTest, TheHostPresentsItFullScreenWithItsAreasInPlace) {
    ASSERT_TRUE(screen);
    EXPECT_EQ(topPresentedController(harness), screen.get());
    EXPECT_TRUE(screen->hasKeyboard());
    EXPECT_EQ(screen->view()->frame(), CGRectMake(0, 0, 1024, 573));
    auto inWindow = [](const UIView& view) { return view.convertRectToView(view.bounds(), nullptr); };
    EXPECT_EQ(inWindow(frame()), CGRectMake(0, 0, 1024, 378));
    EXPECT_EQ(inWindow(*frame().headerView()), CGRectMake(0, 0, 1024, 44));
    EXPECT_EQ(inWindow(*frame().edtrCntnrScrlVw()), CGRectMake(0, 44, 1024, 334));
    // The editor at its design size covers its area exactly.
    EXPECT_EQ(inWindow(*screen->editorView()), CGRectMake(0, 44, 1024, 334));
    EXPECT_EQ(frame().edtrCntnrScrlVw()->contentSize(), CGSizeMake(1024, 334));
    EXPECT_EQ(inWindow(*screen->sideEdgeButton()), CGRectMake(0, 442.5, 20, 66));
    EXPECT_NEAR(inWindow(*screen->cmnPrmCntnrVw()).size.height, 195.0, 0.05);
    EXPECT_NEAR(CGRectGetMaxX(inWindow(*screen->cmnPrmCntnrVw())), 161.8, 0.05);
    EXPECT_EQ(inWindow(keyboard()), inWindow(*screen->kbdCntnrVw()));
    EXPECT_NEAR(inWindow(keyboard()).origin.x, 161.8, 0.05);
    EXPECT_EQ(inWindow(keyboard()).size.height, 195.0);
    // The keyboard as the settings give it, with C3 at its left edge.
    EXPECT_EQ(keyboard().whiteKeyWidth(), 50.0);
    EXPECT_TRUE(keyboard().isPianoLayout());
    EXPECT_FALSE(keyboard().scrollBarOnBottom());
    EXPECT_EQ(keyboard().keyPosition(), 21.0);
    EXPECT_NEAR(inWindow(key(48)).origin.x, 161.8, 0.05);
    // The preset's name in the header.
    EXPECT_EQ(frame().btnSoundPresetName()->titleForState(UIControlStateNormal).value_or(""), "initialized");
}

TEST_F(SynthMainScreenTest, AKeyPressedOnTheScreenPlaysItsNoteInTheEngine) {
    const MidiRecorder midi(core());
    clearOutput();
    harness.down(onKey(A4, 0.5));
    play(0.6);
    harness.up();
    play(0.6);

    // Half-way down a white key is velocity 63; the engine listens on every channel, so channel 0.
    ASSERT_GE(midi.notes.size(), 2u);
    EXPECT_EQ(midi.notes.front(), (Note{0x90, A4, 63}));
    EXPECT_EQ(midi.notes.back().status, 0x80);
    EXPECT_EQ(midi.notes.back().data1, A4);
    const std::span<const float> held = secondsOf(left(), 0.2, 0.6);
    EXPECT_TRUE(allFinite(left()));
    EXPECT_GT(rms(held), 0.01f);
    EXPECT_NEAR(peakFrequency(held, SAMPLE_RATE), 440.0, 2.0);
    // Let go, the note dies away.
    EXPECT_LT(rms(secondsOf(left(), 1.1, 1.2)), rms(held) * 0.1f);
}

TEST_F(SynthMainScreenTest, TheKeysShowTheNotesAndHeldNotesOfTheEngine) {
    hostSendsMidi({0x90, 64, 100});
    hostSendsMidi({0x90, 67, 100});
    play(2 * TICK);
    EXPECT_TRUE(key(64).pressed());
    EXPECT_TRUE(key(67).pressed());
    hostSendsMidi({0x80, 64, 0});
    // A note-on of velocity 0 ends its note too.
    hostSendsMidi({0x90, 67, 0});
    // Notes without a key change nothing.
    hostSendsMidi({0x90, 5, 100});
    play(2 * TICK);
    EXPECT_FALSE(key(64).pressed());
    EXPECT_FALSE(key(67).pressed());

    // Keyboard hold takes the note a finger plays and keeps it sounding after the finger leaves;
    // the engine's note-on lights the key, and its note-off comes when the hold ends.
    parameter(KEYBOARD_HOLD).setNormalizedValue(1.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    harness.tap(onKey(60));
    play(2 * TICK);
    EXPECT_TRUE(key(60).isHeld());
    EXPECT_TRUE(key(60).pressed());
    parameter(KEYBOARD_HOLD).setNormalizedValue(0.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    play(2 * TICK);
    EXPECT_FALSE(key(60).isHeld());
    EXPECT_FALSE(key(60).pressed());
}

TEST_F(SynthMainScreenTest, MidiLearnModeDisablesTheHeaderButtonsButTheMidiButtonAndTheCommonPanel) {
    Drevik_SynthFrmwrk_EdtrFrmVw& header = frame();
    const std::vector<UIControl*> disabled = {header.btnSoundPresetName(), header.btnSoundPresetPrev(),
                                              header.btnSoundPresetNext(), header.btnArpeggiator(), header.btnConfig()};
    for (UIControl* button : disabled) EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(screen->showControlStatusView());

    harness.tap(harness.centerOf(*header.btnMidiMapping()));
    EXPECT_TRUE(screen->showControlStatusView());
    EXPECT_TRUE(header.btnMidiMapping()->isSelected());
    for (UIControl* button : disabled) EXPECT_FALSE(button->isEnabled());
    // The strip's controls offer themselves for learning.
    const auto overlays = screen->controlStatusViews();
    EXPECT_TRUE(std::any_of(overlays.begin(), overlays.end(), [](const auto& overlay) {
        return !overlay->isHidden() && overlay->parameterIndex() == OCTAVE;
    }));

    // The common panel opens in learn mode too.
    Drevik_CmndButton& common = commandButton("CommonParam");
    EXPECT_TRUE(common.isEnabled());
    harness.tap(harness.centerOf(common));
    auto* panel = dynamic_cast<CommonParam_VwCtrlr*>(topPresentedController(harness));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->showControlStatusView());
    panel->dismissViewControllerAnimated(false, nullptr);

    harness.tap(harness.centerOf(*header.btnMidiMapping()));
    EXPECT_FALSE(screen->showControlStatusView());
    EXPECT_FALSE(header.btnMidiMapping()->isSelected());
    for (UIControl* button : disabled) EXPECT_TRUE(button->isEnabled());
}

TEST_F(SynthMainScreenTest, TheKeyboardFollowsItsSettings) {
    Drevik_Settings& settings = *core()->settings();
    settings.setKeyboardSize(40);
    EXPECT_EQ(keyboard().whiteKeyWidth(), 40.0);
    // The key at the left edge stays.
    EXPECT_EQ(keyboard().keyPosition(), 21.0);
    settings.setKeyboardPianoLayout(false);
    EXPECT_FALSE(keyboard().isPianoLayout());
    settings.setKeyboardScrollBarPos(1);
    EXPECT_TRUE(keyboard().scrollBarOnBottom());
    EXPECT_EQ(keyboard().keyboardView()->frame().origin.y, 0.0);
    settings.setKeyboardScrollBarPos(2);
    EXPECT_FALSE(keyboard().scrollBarOnBottom());
    EXPECT_EQ(keyboard().keyboardView()->frame().origin.y, keyboard().scrollBarHeight());
}

TEST_F(SynthMainScreenTest, AWindowResizedAcrossTheAppLayoutsHeightBuildsTheEditorAnewOnceEachWay) {
    // 573 points is above the threshold, so the plug-in on a pad shows the application layout.
    Drevik_SynthFrmwrk_EdtrVw* const tall = screen->editorView();
    EXPECT_FALSE(tall->isPlugin());
    EXPECT_EQ(tall->uiIdiom(), 1);
    // Learn mode is left before the editor goes.
    harness.tap(harness.centerOf(*frame().btnMidiMapping()));
    ASSERT_TRUE(screen->showControlStatusView());
    resizeWindow({1024, 440});
    EXPECT_FALSE(screen->showControlStatusView());
    EXPECT_FALSE(frame().btnMidiMapping()->isSelected());
    Drevik_SynthFrmwrk_EdtrVw* const low = screen->editorView();
    EXPECT_NE(low, tall);
    EXPECT_TRUE(low->isPlugin());
    EXPECT_EQ(low->superview(), frame().edtrCntnrScrlVw());
    resizeWindow({1000, 450});
    EXPECT_EQ(screen->editorView(), low);
    resizeWindow({1024, 458.4});
    EXPECT_EQ(screen->editorView(), low);
    resizeWindow({1024, 459});
    EXPECT_NE(screen->editorView(), low);
    EXPECT_FALSE(screen->editorView()->isPlugin());
}

TEST_F(SynthMainScreenTest, TheSideEdgeButtonSwitchesTheCommonStripBetweenItsAspects) {
    Drevik_SynthFrmwrk_CmnPrmCntnrVw& container = *screen->cmnPrmCntnrVw();
    const double width = container.frame().size.width;
    EXPECT_NEAR(container.frame().size.height, 1.375 * width, 1e-9);
    EXPECT_NEAR(screen->commonParamVw()->transform().a, container.frame().size.height / 165.0, 1e-9);

    harness.tap(harness.centerOf(*screen->sideEdgeButton()));
    play(TICK);
    EXPECT_TRUE(container.altLayout());
    EXPECT_EQ(container.frame().size.width, width);
    EXPECT_NEAR(container.frame().size.height, Drevik_SynthFrmwrk_CmnPrmCntnrVw::kWideAspect * width, 1e-9);
    // Still standing on the screen's foot.
    EXPECT_NEAR(CGRectGetMaxY(container.frame()), 573.0, 1e-9);
    EXPECT_NEAR(screen->commonParamVw()->frame().size.height, container.frame().size.height, 1e-9);

    harness.tap(harness.centerOf(*screen->sideEdgeButton()));
    play(TICK);
    EXPECT_FALSE(container.altLayout());
    EXPECT_NEAR(container.frame().size.height, 1.375 * width, 1e-9);
}

TEST_F(SynthMainScreenTest, ALargerWindowScalesEditorAndKeyboardRowTogether) {
    // A desktop host's window: the plug-in's size times 1.3.
    resizeWindow({1331.2, 744.9});
    play(TICK);
    const UIView& row = *screen->kbdCntnrVw();
    EXPECT_NEAR(row.frame().size.height, 195 * 1.3, 0.01);
    EXPECT_NEAR(row.frame().origin.y, 378 * 1.3, 0.01);
    EXPECT_NEAR(screen->cmnPrmCntnrVw()->frame().size.height, row.frame().size.height, 0.1);
    EXPECT_NEAR(row.frame().origin.x, CGRectGetMaxX(screen->cmnPrmCntnrVw()->frame()), 1e-9);
    EXPECT_NEAR(screen->editorView()->transform().a, 1.3, 1e-9);
    EXPECT_EQ(keyboard().whiteKeyWidth(), 50.0);
}

TEST_F(SynthMainScreenTest, TheCommonPanelOpensAtItsButtonFollowsTheStripAndClosesOnATouchBesideIt) {
    harness.tap(harness.centerOf(commandButton("CommonParam")));
    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 2u);
    auto* panel = dynamic_cast<CommonParam_VwCtrlr*>(shown.back().controller);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shown.back().isPopover);
    EXPECT_EQ(shown.back().frame.size, CGSizeMake(136, 181));
    EXPECT_EQ(panel->popoverPresentationController()->sourceView(), &commandButton("CommonParam"));
    EXPECT_EQ(panel->parameterObserverToken(), ParameterObserver::TOKEN_COMMON_PARAM_PANEL);
    Drevik_SynthFrmwrk_CmnPrmVw& strip = *panel->commonParamVw();
    EXPECT_EQ(strip.transform().a, 1.0);

    // One step up on the panel: the parameter is set once, with the panel's token; the main
    // screen's strip follows on the core's next tick, and the panel's stays.
    const ChangeRecorder changes(engine().parameterManager());
    UIButton* up = nullptr;
    for (const auto& child : strip.selectorOctave()->subviews()) {
        if (auto* button = dynamic_cast<UIButton*>(child.get()); button && button->tag() > 0) up = button;
    }
    ASSERT_NE(up, nullptr);
    harness.tap(harness.centerOf(*up));
    ASSERT_EQ(changes.of(OCTAVE).size(), 1u);
    EXPECT_EQ(changes.of(OCTAVE).front().token, ParameterObserver::TOKEN_COMMON_PARAM_PANEL);
    EXPECT_EQ(parameter(OCTAVE).concreteValue(), 1.0f);
    EXPECT_EQ(screen->commonParamVw()->selectorOctave()->value(), 0.0f);
    play(TICK);
    EXPECT_EQ(screen->commonParamVw()->selectorOctave()->value(), 1.0f);
    EXPECT_EQ(strip.selectorOctave()->value(), 1.0f);

    // The keyboard goes on playing while the panel is open.
    harness.tap(onKey(60));
    EXPECT_EQ(presentedControllers(harness).size(), 2u);
    // A touch on the panel beside the strip closes it.
    const CGRect panelFrame = shown.back().frame;
    harness.tap({panelFrame.origin.x + 3, panelFrame.origin.y + 3});
    EXPECT_EQ(presentedControllers(harness).size(), 1u);
}

TEST_F(SynthMainScreenTest, WithPopoversOffTheCommonPanelShowsModallyAndClosesOnATouchBesideTheStrip) {
    core()->settings()->setPopupInPluginMode(false);
    harness.tap(harness.centerOf(commandButton("CommonParam")));
    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown.back().isPopover);
    EXPECT_EQ(shown.back().frame, CGRectMake(0, 0, 1024, 573));
    auto* panel = dynamic_cast<CommonParam_VwCtrlr*>(shown.back().controller);
    ASSERT_NE(panel, nullptr);
    // At the main screen's scale, in the middle of the backdrop.
    const CGRect strip = panel->commonParamVw()->convertRectToView(panel->commonParamVw()->bounds(), nullptr);
    EXPECT_EQ(strip.size, CGSizeMake(120, 165));
    harness.tap({CGRectGetMidX(strip), CGRectGetMidY(strip)});
    EXPECT_EQ(presentedControllers(harness).size(), 2u);
    harness.tap({20, 300});
    EXPECT_EQ(presentedControllers(harness).size(), 1u);
}

TEST_F(SynthMainScreenTest, ThePresetButtonsStepThroughTheSoundsAndTheNameFollows) {
    const std::string first = frame().btnSoundPresetName()->titleForState(UIControlStateNormal).value_or("");
    harness.tap(harness.centerOf(*frame().btnSoundPresetNext()));
    play(TICK);
    const std::string next = frame().btnSoundPresetName()->titleForState(UIControlStateNormal).value_or("");
    EXPECT_NE(next, first);
    EXPECT_FALSE(next.empty());
    harness.tap(harness.centerOf(*frame().btnSoundPresetNext()));
    harness.tap(harness.centerOf(*frame().btnSoundPresetPrev()));
    play(TICK);
    EXPECT_EQ(frame().btnSoundPresetName()->titleForState(UIControlStateNormal).value_or(""), next);
}

TEST_F(SynthMainScreenTest, AScreenOrPanelThatIsGoneHearsNothingMoreFromTheCore) {
    auto other = std::make_shared<Drevik_SynthFrmwrk_MainVwCntrlr>(core());
    other->loadViewIfNeeded();
    ASSERT_TRUE(other->receivingMidi());
    auto panel = CommonParam_VwCtrlr::create(core());
    other.reset();
    panel.reset();
    // Everything the core delivers: parameter changes, the engine's MIDI, notifications, settings.
    hostSetsParameter(OCTAVE, 1);
    hostSendsMidi({0x90, 60, 100});
    parameter(KEYBOARD_HOLD).setNormalizedValue(1.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    core()->settings()->setKeyboardSize(60);
    play(3 * TICK);
    EXPECT_NE(parameter(OCTAVE).concreteValue(), 0.0f);
    EXPECT_EQ(screen->commonParamVw()->selectorOctave()->value(), parameter(OCTAVE).concreteValue());
    EXPECT_TRUE(key(60).pressed());
    EXPECT_EQ(keyboard().whiteKeyWidth(), 60.0);
}

// The product engine without document libraries, as an engine whose document kinds could not be
// configured is.
class EngineWithoutDocuments : public Cendrova::AudioEngine {
public:
    using Cendrova::AudioEngine::AudioEngine;
    void dropDocumentLibraries() { setPresetDocFileManagers(nullptr, nullptr); }
};

class CoreWithoutSoundPresets : public Core {
protected:
    std::unique_ptr<iAudioEngine> createAudioEngine() override {
        auto engine =
            std::make_unique<EngineWithoutDocuments>(engineConfiguration(), productName(), PARAMETER_SET_VERSION);
        engine->dropDocumentLibraries();
        return engine;
    }
};

TEST_F(ScreenTest, WithoutASoundPresetLibraryThePresetButtonsStayDisabledAndTheirActionsDoNothing) {
    const std::shared_ptr<CoreWithoutSoundPresets> bare = Drevik_Core::create<CoreWithoutSoundPresets>();
    ASSERT_TRUE(bare);
    ASSERT_EQ(bare->audioEngine()->soundPresetFileManager(), nullptr);
    // Outside a plug-in host the pad application's layout.
    const auto screen = show(std::make_shared<Drevik_SynthFrmwrk_MainVwCntrlr>(bare));
    harness.window().layoutWindowIfNeeded();
    ASSERT_TRUE(screen->edtrFrmVw());
    Drevik_SynthFrmwrk_EdtrFrmVw& header = *screen->edtrFrmVw();
    EXPECT_EQ(screen->nibName(), "SynthFrmwrk_MainFrm_iPad_App");
    const std::vector<UIControl*> presetButtons = {header.btnSoundPresetName(), header.btnSoundPresetPrev(),
                                                   header.btnSoundPresetNext()};
    for (UIControl* button : presetButtons) EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(header.btnArpeggiator()->isEnabled());
    // Learn mode on and off leaves them disabled.
    screen->actionMidiMapping(nullptr);
    screen->actionMidiMapping(nullptr);
    for (UIControl* button : presetButtons) EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(header.btnConfig()->isEnabled());
    // Sent anyway, the commands change nothing.
    screen->actionLoadNextSoundPreset(nullptr);
    screen->actionLoadPrevSoundPreset(nullptr);
    screen->actionOpenSoundPresetBrowser(nullptr);
    screen->updateUI();
    EXPECT_EQ(header.btnSoundPresetName()->titleForState(UIControlStateNormal).value_or(""), "");
    harness.window().setRootViewController(nullptr);
}

}  // namespace
}  // namespace Drevik
