// The settings screen over the real core and engine: which panels it stacks for the plug-in and
// for a standalone application, a caller's list and creation block, its header, its layout, its
// navigation stack and its panels' registration with the core.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Parameter.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UITextView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "screens/settings/About_ViewController.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "screens/settings/SettingsKeySettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/SettingsFixture.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Names = std::vector<std::string>;
using Drevik::Test::SettingsTest;

// Opens the settings by the header's button or with a caller's list, then reads back the panels,
// their places and the controllers on show. The screen builds a panel of every class (panelViews)
// but stacks only the chosen ones (addedPanelViews), and the tests compare both sets. These 21
// names are the default order expected in the plug-in, and they also serve as a caller's list,
// where their count fixes the first index the creation block gets. Settings that shape the screen
// are made before it opens. The last test takes the screen down and then changes values its panels
// listened to.
const Names kPluginPanels{
    "AllNoteOff_SettingPanelView",
    "MasterVolume_SettingPanelView",
    "MasterTranspose_SettingPanelView",
    "MasterTune_SettingPanelView",
    "MicroTuning_SettingPanelView",
    "MaxPolyphony_SettingPanelView",
    "TimingShift_SettingPanelView",
    "AudioEngineVersion_SettingPanelView",
    "MidiMapping_SettingPanelView",
    "MidiMappingTakeoverMode_SettingPanelView",
    "UsePgListAsFctryForAUv3Host_SettingPanelView",
    "IncludeArpSettingsInSoundFile_SettingPanelView",
    "IncludeMidiMappingInSoundFile_SettingPanelView",
    "IncludeMicroTuningInSoundFile_SettingPanelView",
    "LinearKnobMode_SettingPanelView",
    "KeyboardSize_SettingPanelView",
    "KeyboardPianoStyle_SettingPanelView",
    "KeyboardScrollPosition_SettingPanelView",
    "MasterKbHoldMode_SettingPanelView",
    "PopupInPluginMode_SettingPanelView",
    "About_SettingPanelView",
};

TEST_F(SettingsTest, TheHeadersSettingsButtonOpensTheScreenBesideItWithThePluginsPanelsInOrder) {
    openSettings();
    const std::vector<Drevik::Test::PresentedController> shown = Drevik::Test::presentedControllers(harness);
    // Over the main screen, which the extension's view controller presents.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().controller, navigation.get());
    EXPECT_TRUE(shown.back().isPopover);
    // The arrow points right, towards the button, which puts the popover on the button's left.
    EXPECT_EQ(shown.back().arrowDirection, UIPopoverArrowDirectionRight);
    EXPECT_EQ(settings->title(), "Settings");
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // The vectors are compared element by element, so a panel in the wrong place fails as well as
    // a missing one.
    EXPECT_EQ(shownClassNames(), kPluginPanels);
    // The file holds one panel of each of the thirty classes.
    std::set<std::string> classes;
    // The set drops repeated names, so 30 names from 30 panels means that no class occurs twice.
    for (const auto& panel : settings->panelViews()) classes.insert(UIClassRegistry::shared().classNameOf(*panel));
    EXPECT_EQ(settings->panelViews().size(), 30u);
    EXPECT_EQ(classes.size(), 30u);
}

TEST_F(SettingsTest, WithPopUpsOffInThePluginTheScreenOpensModally) {
    // Has to come before openSettings, because the way of presenting is chosen when the screen
    // opens.
    store().setPopupInPluginMode(false);
    openSettings();
    const std::vector<Drevik::Test::PresentedController> shown = Drevik::Test::presentedControllers(harness);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().controller, navigation.get());
    EXPECT_FALSE(shown.back().isPopover);
    EXPECT_EQ(shown.back().style, UIModalPresentationStyle::OverCurrentContext);
}

TEST_F(SettingsTest, OutsideAPluginTheStandaloneApplicationsPanelsJoinTheList) {
    // The core stops counting as a plug-in once this object exists, so it is made before the
    // settings open and choose their panels. It has no MIDI ports, yet the port panel is still
    // listed.
    Drevik::Test::FakeAppAudioIO application(&engine(), {});
    ASSERT_FALSE(core()->isPlugin());
    openSettings();
    // Against the plug-in's 21 panels, seven join (sync method, tempo, buffer size, background
    // audio, unused ports, MIDI channel and Bluetooth) and two go (the program list for the host
    // and pop-ups in plug-in mode), which makes 26.
    const Names expected{
        "AllNoteOff_SettingPanelView",
        "MasterVolume_SettingPanelView",
        "MasterTranspose_SettingPanelView",
        "MasterTune_SettingPanelView",
        "MicroTuning_SettingPanelView",
        "MaxPolyphony_SettingPanelView",
        "SyncMethod_SettingPanelView",
        "Tempo_SettingPanelView",
        "TimingShift_SettingPanelView",
        "AudioEngineVersion_SettingPanelView",
        "AudioBufferSize_SettingPanelView",
        "BackgroundAudio_SettingPanelView",
        "UnusedMidiInPorts_SettingPanelView",
        "MidiChannel_SettingPanelView",
        "BluetoothMidiDevices_SettingPanelView",
        "MidiMapping_SettingPanelView",
        "MidiMappingTakeoverMode_SettingPanelView",
        "IncludeArpSettingsInSoundFile_SettingPanelView",
        "IncludeMidiMappingInSoundFile_SettingPanelView",
        "IncludeMicroTuningInSoundFile_SettingPanelView",
        "LinearKnobMode_SettingPanelView",
        "KeyboardSize_SettingPanelView",
        "KeyboardPianoStyle_SettingPanelView",
        "KeyboardScrollPosition_SettingPanelView",
        "MasterKbHoldMode_SettingPanelView",
        "About_SettingPanelView",
    };
    EXPECT_EQ(shownClassNames(), expected);
}

TEST_F(SettingsTest, ACallersListReplacesTheDefaultOneAndABaseClassShowsTheFirstPanelOfItsKind) {
    // Five names give four panels, in the caller's order. The sample rate panel is in neither
    // default list, so a caller can show panels that the screen would not choose itself.
    openSettingsWith(Names{"About_SettingPanelView", "No_Such_SettingPanelView", "SampleRate_SettingPanelView",
                           "Drevik_SettingPanelView_forSettings", "Drevik_SettingPanelView_forParam"});
    // The file's first settings-key panel is the sync method's, its first parameter panel the
    // master volume's; an unknown class is skipped.
    EXPECT_EQ(shownClassNames(), (Names{"About_SettingPanelView", "SampleRate_SettingPanelView",
                                        "SyncMethod_SettingPanelView", "MasterVolume_SettingPanelView"}));
}

TEST_F(SettingsTest, AnEmptyListShowsNothingAndTheBlocksFirstCallGetsIndexZero) {
    std::vector<int> indexes;
    // The block is asked even when the list is empty. Its null adds no panel and ends the asking,
    // so there is just the one call.
    openSettingsWith(Names{}, [&indexes](int index) -> std::shared_ptr<Drevik_SettingPanelView> {
        indexes.push_back(index);
        return nullptr;
    });
    EXPECT_TRUE(settings->addedPanelViews().empty());
    EXPECT_EQ(indexes, std::vector<int>{0});
    EXPECT_EQ(settings->pannelContainerView()->contentSize().height, 0.0);
}

TEST_F(SettingsTest, TheBlockGetsTheIndexesItsPanelsTakeAfterTheClassPanels) {
    std::vector<int> indexes;
    // The 21 class panels take indexes 0 to 20, so the block is first called with 21. It gives
    // panels for 21 and 22, and its null for 23 ends the calls.
    openSettingsWith(kPluginPanels, [&indexes](int index) -> std::shared_ptr<Drevik_SettingPanelView> {
        indexes.push_back(index);
        // The index is already recorded at this point, so the size is 3 on the third call, the
        // first to return null.
        if (indexes.size() > 2) return nullptr;
        return std::make_shared<SampleRate_SettingPanelView>(CGRectMake(0, 0, 500, 40));
    });
    EXPECT_EQ(indexes, (std::vector<int>{21, 22, 23}));
    // Asserted, because the next lines index the vector up to 22 without a bounds check.
    ASSERT_EQ(settings->addedPanelViews().size(), 23u);
    // The block made its panels from a frame alone, so the core and the owner must have been set
    // by the screen when it took them in.
    EXPECT_EQ(settings->addedPanelViews()[21]->core(), core());
    EXPECT_EQ(settings->addedPanelViews()[22]->ownerSettingVwCtrlr(), settings.get());
}

TEST_F(SettingsTest, PanelsStackAtTheContainersWidthAndTheContentIsAsTallAsAllOfThem) {
    openSettings();
    UIScrollView& container = *settings->pannelContainerView();
    // The container fills the screen below its header, so the last panel can be scrolled to.
    const CGRect screen = settings->view()->bounds();
    EXPECT_EQ(container.frame(), CGRectMake(0, CGRectGetMaxY(settings->titleBarView()->frame()), screen.size.width,
                                            screen.size.height - CGRectGetMaxY(settings->titleBarView()->frame())));
    const CGFloat width = container.bounds().size.width;
    // Running top edge: each panel must start where the one above it ends. With heights of 40 and
    // 60, the third panel would start at 100.
    CGFloat y = 0;
    for (const auto& panel : settings->addedPanelViews()) {
        EXPECT_EQ(panel->frame().origin.y, y);
        EXPECT_EQ(panel->frame().size.width, width);
        // Nothing a panel shows lies outside it.
        for (const auto& subview : panel->subviews()) {
            // A subview's frame is in its panel's own coordinates, so it is compared with the
            // panel's bounds and not with its frame.
            EXPECT_TRUE(CGRectContainsRect(panel->bounds(), subview->frame()))
                << UIClassRegistry::shared().classNameOf(*panel) << " shows something outside itself";
        }
        y += panel->frame().size.height;
    }
    // After the loop y is the sum of all the heights, so there is no gap and no margin below the
    // last panel.
    EXPECT_EQ(container.contentSize().height, y);
    EXPECT_GT(y, container.bounds().size.height);
}

TEST_F(SettingsTest, TheHeaderNamesTheProductWithItsVersionItsMakerAndItsAddresses) {
    // The version is set before the screen opens, as the header's text is built from it. The main
    // bundle is shared by the whole process, so the test empties the dictionary again at its end.
    Foundation::NSBundle::mainBundle().setInfoDictionary({{"CFBundleShortVersionString", "1.2"}});
    openSettings();
    EXPECT_EQ(settings->labelProductName()->text(), core()->productName() + " v1.2");
    EXPECT_EQ(settings->labelProductManufacture()->text(), core()->productManufacture());
    const UITextView& info = *settings->infoTextView();
    EXPECT_EQ(info.text(), core()->productURL() + "\n" + core()->productMailAddress());
    EXPECT_FALSE(info.isEditable());
    EXPECT_EQ(info.textAlignment(), NSTextAlignment::Right);
    EXPECT_EQ(settings->titleBarView()->backgroundColor(), Drevik_Painter::sharedInstance().popoverHeaderColor());
    // The checks above are EXPECTs, which do not leave the test, so a failed one still reaches
    // this clean-up.
    Foundation::NSBundle::mainBundle().setInfoDictionary(Foundation::PropertyList::object());
}

TEST_F(SettingsTest, ASubScreenGetsTheNavigationBarAndClosingDismissesTheWholeStack) {
    openSettings();
    // The panel's action is called directly and pushes the about screen on the settings' own
    // navigation stack.
    panel<About_SettingPanelView>().actionShowAbout(nullptr);
    harness.window().layoutWindowIfNeeded();
    ASSERT_NE(topOfStack(), settings.get());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
    EXPECT_EQ(navigation->navigationBar().barTintColor(), Drevik_Painter::sharedInstance().popoverHeaderColor());
    // Popped without animation, so that the bar's state can be read on the next line.
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // Closing is called on the settings, but the main screen must end up presenting nothing, so
    // the navigation controller goes with them.
    settings->didPressCloseButton(nullptr);
    EXPECT_EQ(mainScreen->presentedViewController(), nullptr);
}

TEST_F(SettingsTest, PanelsHearTheCoreOnlyWhileShownAndNoneIsLeftRegisteredWhenTheScreenGoes) {
    openSettings();
    // Held weakly, so that the test does not itself keep alive the screen it expects to be freed.
    std::weak_ptr<Drevik_SettingsVwCtrlr> screen = settings;
    // A panel the screen does not show never hears of its parameter.
    auto* tuneShown =
        dynamic_cast<MasterTune_SettingPanelView*>(settings->panelForClass("MasterTune_SettingPanelView"));
    // This panel is built with the others but is not in the plug-in's list, so it has no
    // superview. Both raw pointers belong to the screen and must not be used after it is released.
    auto* quality =
        dynamic_cast<AudioQuality_SettingPanelView*>(settings->panelForClass("AudioQuality_SettingPanelView"));
    ASSERT_NE(tuneShown, nullptr);
    ASSERT_NE(quality, nullptr);
    ASSERT_EQ(quality->superview(), nullptr);
    // Set with the host's token, as a change from outside the panel. The stepper counts
    // hundredths, so 0.3 shows as 30 once a block has been rendered.
    parameter(2111).setConcreteValue(0.3f, ParameterObserver::TOKEN_HOST);
    play(TICK);
    EXPECT_EQ(tuneShown->stepper()->value(), 30.0);

    // Torn down with every panel attached, while its view still lies in the window's tree.
    const std::shared_ptr<UIView> keptView = settings->view();
    // Index 1 is the master volume, second in the plug-in's list. It is watched through a weak
    // pointer to see whether the panels go with the screen.
    const std::weak_ptr<Drevik_SettingPanelView> volume = settings->addedPanelViews().at(1);
    settings->dismissViewControllerAnimated(false, {});
    // The fixture's own references are dropped after the dismissal. If the screen still lived
    // after that, something else would be owning it, such as a cycle with its panels.
    settings.reset();
    navigation.reset();
    ASSERT_TRUE(screen.expired());
    // The screen's view is still held by keptView, so the panel can only be gone if it was taken
    // out of that view's tree.
    EXPECT_TRUE(volume.expired());
    // Parameters and a settings key are both changed, as panels listen to either kind. The render
    // then lets any waiting notices go out.
    parameter(2111).setConcreteValue(-0.3f, ParameterObserver::TOKEN_HOST);
    parameter(1100).setConcreteValue(0.2f, ParameterObserver::TOKEN_HOST);
    store().setKeyboardSize(60);
    play(TICK);  // under the address sanitizer a registered panel freed would be caught here
}

}  // namespace
}  // namespace Drevik
