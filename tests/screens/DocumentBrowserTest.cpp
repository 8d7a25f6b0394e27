// The document browser over the instrument's real libraries in a fresh home, worked with fingers:
// what it lists and how, which buttons each place and mode offers, going in and out of folders,
// loading by a tap, New and Recall, and Alt mode's selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/DocumentBrowserFixture.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::DocumentBrowserTest;
using Test::PresentedController;
using Test::presentedControllers;
using Test::swipeDeleteRow;
namespace fs = std::filesystem;

// The tests look for these two ids through notified(): SERIALIZED after the browser has opened,
// DESERIALIZED after a load, New or Recall. Each time play(TICK) runs before the look.
constexpr int SERIALIZED = 1008;
constexpr int DESERIALIZED = 1009;

// What one of the five function buttons shows: its icon, whether it acts, whether it shows.
struct FunctionButton {
    std::string imageName;
    bool enabled;
    // The default lets an expectation name just the icon and whether it acts: {"Send", true}
    // stands for a button that acts and shows. Only Fn1 in normal mode needs the third value.
    bool hidden = false;
};

// Readings of the browser's buttons, selection and notifications. functionButtons() and
// selectedRows() go through the fixture's browser without a null check, so a test has to open it
// first.
class BrowserScreenTest : public DocumentBrowserTest {
protected:
    std::vector<FunctionButton> functionButtons() const {
        std::vector<FunctionButton> shown;
        // The order Fn1 to Fn5 matters: expectFunctionButtons() compares by position and names
        // index i as Fn i + 1.
        for (Drevik_CmndButton* button :
             {browser->btnFn1(), browser->btnFn2(), browser->btnFn3(), browser->btnFn4(), browser->btnFn5()}) {
            shown.push_back({button->imageName(), button->isEnabled(), button->isHidden()});
        }
        return shown;
    }
    void expectFunctionButtons(const std::vector<FunctionButton>& expected) const {
        const std::vector<FunctionButton> shown = functionButtons();
        // The loop below uses one index for both vectors, so a list of another length stops here.
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // EXPECT instead of ASSERT, so that one run reports each button that differs, not just
            // the first.
            EXPECT_EQ(shown[i].imageName, expected[i].imageName) << "Fn" << i + 1;
            EXPECT_EQ(shown[i].enabled, expected[i].enabled) << "Fn" << i + 1 << " " << shown[i].imageName;
            EXPECT_EQ(shown[i].hidden, expected[i].hidden) << "Fn" << i + 1 << " " << shown[i].imageName;
        }
    }
    std::vector<NSInteger> selectedRows() const {
        std::vector<NSInteger> rows;
        // The tests compare with ascending rows, whatever the order of the taps: B, A and C tapped
        // in turn at rows 2, 1 and 3 are expected as {1, 2, 3}.
        for (const NSIndexPath& path : browser->tableView()->indexPathsForSelectedRows()) rows.push_back(path.row);
        return rows;
    }
    bool notified(int id) const {
        for (const auto& [got, value] : notifications) {
            // The id alone is not enough: bit 0x10000 of the value has to be set too. A
            // notification with the right id and the value 1 is passed over.
            if (got == id && (value & 0x10000) != 0) return true;
        }
        return false;
    }
    // The folder has to exist already, since a stream creates the file but no directories. The
    // temporary closes at the end of the statement, so the text is written out before the browser
    // lists the folder.
    static void touch(const fs::path& file) { std::ofstream(file) << "text"; }
};

// What Alt mode shows with nothing it can act on: the five buttons keep their icons and stay
// visible, but none can be tapped.
const std::vector<FunctionButton> ALT_ALL_DISABLED = {
    {"Rename", false}, {"Send", false}, {"Duplicate", false}, {"Move", false}, {"Delete", false}};

TEST_F(BrowserScreenTest, OpensFromTheMainScreenAtTheVirtualHomeWithTheRootsAndTakesABackup) {
    openSoundBrowser();
    // The streamed description is evaluated only when the assertion fails, so the error is not
    // dereferenced when there is none.
    ASSERT_FALSE(browser->nibLoadError()) << browser->nibLoadError()->description();
    EXPECT_EQ(browser->title(), "Sound Presets");
    const std::vector<PresentedController> shown = presentedControllers(harness);
    // Exactly one controller, checked with ASSERT because shown[0] is read next.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].controller, browser.get());
    EXPECT_TRUE(shown[0].isPopover);
    EXPECT_EQ(shown[0].frame.size, browser->view()->frame().size);
    EXPECT_FALSE(browser->btnClose()->isHidden());

    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Factory", "User", "Program"}));
    for (const std::string& root : {"Factory", "User", "Program"}) {
        const UITableViewCell& cell = *browser->tableView()->cellForRowAtIndexPath(rowTitled(root));
        EXPECT_EQ(cell.textLabel()->textColor(), UIColor_Drevik::drevikDarkBlueColor()) << root;
        EXPECT_EQ(cell.accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator) << root;
    }
    EXPECT_FALSE(browser->btnGoBack()->isEnabled());
    EXPECT_FALSE(browser->btnDirectoryName()->isEnabled());
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "Sound Presets");
    // The home holds only the roots, so there is no folder to create in or save to. New works on
    // the sound and is offered even here; Recall waits until something has replaced the sound.
    expectFunctionButtons(
        {{"", false, true}, {"NewFolder", false}, {"SaveFile", false}, {"NewFile", true}, {"Recall", false}});
    setAlt(true);
    EXPECT_TRUE(browser->tableView()->allowsMultipleSelection());
    // The tapped row is a root, so the buttons stay disabled even though a row has been tapped.
    tapRow("User");
    expectFunctionButtons(ALT_ALL_DISABLED);

    // The notification of the backup is looked for after a stretch of playing, not straight after
    // the opening.
    play(TICK);
    EXPECT_TRUE(notified(SERIALIZED));
}

TEST_F(BrowserScreenTest, ShowsModallyWhenTheCoreShowsSubScreensSo) {
    // Set before the opening, because the test reads the style with which the browser was
    // presented.
    core()->settings()->setPopupInPluginMode(false);
    openSoundBrowser();
    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].isPopover);
    EXPECT_EQ(shown[0].style, UIModalPresentationStyle::OverCurrentContext);
}

TEST_F(BrowserScreenTest, ListsFoldersThenDocumentsThenOtherFilesEachByItsCellRule) {
    // A folder with a dot in its name: it has to appear whole as "Pads.v2", while the document
    // Bass.cendrova_snd appears without its extension as "Bass".
    fs::create_directories(userRoot() / "Pads.v2");
    fs::create_directories(userRoot() / "Leads");
    // Bass is written before Arp, so the expected order Arp, Bass cannot come from the order of
    // writing.
    writeSound(userRoot(), "Bass", 0.2f);
    writeSound(userRoot(), "Arp", 0.3f);
    touch(userRoot() / "notes.txt");
    touch(userRoot() / "README");
    openSoundBrowser();
    enter("User");

    // Within each group capitals sort before small letters: README stands before notes.txt, which
    // would come first if case were ignored.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Leads", "Pads.v2", "Arp", "Bass", "README", "notes.txt"}));
    // One row from each group: a folder, a document and a file of another kind.
    const struct {
        std::string title;
        UIColor colour;
        UITableViewCellAccessoryType accessory;
    } rules[] = {
        {"Pads.v2", UIColor_Drevik::drevikDarkBlueColor(), UITableViewCellAccessoryType::DisclosureIndicator},
        {"Bass", UIColor::blackColor(), UITableViewCellAccessoryType::None},
        {"notes.txt", UIColor_Drevik::drevikLightGrayColor(), UITableViewCellAccessoryType::None},
    };
    for (const auto& rule : rules) {
        const UITableViewCell& cell = *browser->tableView()->cellForRowAtIndexPath(rowTitled(rule.title));
        EXPECT_EQ(cell.reuseIdentifier(), "FileManagerCell");
        EXPECT_EQ(cell.textLabel()->textColor(), rule.colour) << rule.title;
        EXPECT_EQ(cell.accessoryType(), rule.accessory) << rule.title;
        EXPECT_EQ(cell.textLabel()->font().pointSize(), UIFont::systemFontSize());
    }
    // At the root's top: the root's name, which cannot be renamed; the way up leads home.
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "User");
    EXPECT_FALSE(browser->btnDirectoryName()->isEnabled());
    EXPECT_TRUE(browser->btnGoBack()->isEnabled());
    expectFunctionButtons(
        {{"", false, true}, {"NewFolder", true}, {"SaveFile", true}, {"NewFile", true}, {"Recall", false}});

    enter("Pads.v2");
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "Pads.v2");
    EXPECT_TRUE(browser->btnDirectoryName()->isEnabled());
    // The folder was created empty, and it lists no rows at all, not even one for the way up.
    EXPECT_TRUE(rowTitles().empty());
    // Two steps up: the first leads from Pads.v2 to User, the second from User to the list of
    // roots.
    tap(browser->btnGoBack());
    tap(browser->btnGoBack());
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Factory", "User", "Program"}));
    EXPECT_FALSE(browser->btnGoBack()->isEnabled());
}

TEST_F(BrowserScreenTest, TheFactoryRootOffersNoChangeButLetsADocumentBeSent) {
    openSoundBrowser();
    enter("Factory");
    // The test takes whichever factory document is listed first instead of relying on a name.
    // front() needs at least one row in the list.
    const std::string first = rowTitles().front();
    expectFunctionButtons(
        {{"", false, true}, {"NewFolder", false}, {"SaveFile", false}, {"NewFile", true}, {"Recall", false}});
    // The rows refuse editing as well, so a swipe is no way round the disabled Delete button.
    EXPECT_FALSE(browser->canEditRowAtIndexPath(*browser->tableView(), rowTitled(first)));

    setAlt(true);
    tapRow(first);
    // Send leaves the library as it is. Rename, Duplicate, Move and Delete would change the root,
    // and so they stay disabled with a document selected.
    expectFunctionButtons(
        {{"Rename", false}, {"Send", true}, {"Duplicate", false}, {"Move", false}, {"Delete", false}});
}

TEST_F(BrowserScreenTest, TheProgramRootRefusesFoldersAndShowsTheSameListForOne) {
    // Made directly on disk, since New Folder is disabled in this root.
    fs::create_directories(programRoot() / "Sub");
    writeSound(programRoot(), "Prog", 0.5f);
    openSoundBrowser();
    enter("Program");
    EXPECT_FALSE(browser->btnFn2()->isEnabled());  // New Folder
    EXPECT_TRUE(browser->btnFn3()->isEnabled());   // Save
    // A tap on the folder leads nowhere new: the rows are still Sub and Prog, and the name is
    // still the root's.
    enter("Sub");
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Sub", "Prog"}));
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "Program");
}

TEST_F(BrowserScreenTest, ASingleRootLibraryOpensAtItsTopWithNoWayUp) {
    // The engine hands out a less specific type than the browser's opener takes, so the cast is
    // checked before use.
    auto* mappings = dynamic_cast<PresetDocFileManager*>(engine().midiMappingFileManager());
    ASSERT_NE(mappings, nullptr);
    fs::create_directories(fs::path(Shared_Information::midimappingUserDataDirectoryPath()) / "Live");
    browser = mainScreen->showPresetFileBrowser(mappings, headerButton.get(), {}, UIColor::whiteColor());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "MIDI Mapping");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Live"});
    // With a single root there is no list of roots above it: the browser starts in the root's own
    // folder, and the way up works only from a folder inside it.
    EXPECT_FALSE(browser->btnGoBack()->isEnabled());
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "MIDI Mapping");
    enter("Live");
    EXPECT_TRUE(browser->btnGoBack()->isEnabled());
    tap(browser->btnGoBack());
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Live"});
    EXPECT_FALSE(browser->btnGoBack()->isEnabled());
}

TEST_F(BrowserScreenTest, ATapLoadsTheDocumentAndRecallBringsBackTheStateOfTheOpening) {
    writeSound(userRoot(), "Soft", 0.2f);
    writeSound(userRoot(), "Loud", 0.9f);
    // Volume and name are set before the opening, as that is when the backup is taken. 0.5 differs
    // from both documents' volumes, 0.2 and 0.9, so Recall cannot be mistaken for a load.
    setVolume(0.5f);
    sounds().setPresetName("Before");
    openSoundBrowser();
    enter("User");
    // Playing first delivers what the opening caused, and clearing then drops it, so that a
    // DESERIALIZED found below belongs to the tap.
    play(TICK);
    notifications.clear();

    tapRow("Soft");
    EXPECT_FLOAT_EQ(volume(), 0.2f);
    EXPECT_EQ(sounds().presetName(), "Soft");
    EXPECT_TRUE(browser->canRestore());
    EXPECT_TRUE(browser->btnFn5()->isEnabled());
    play(TICK);
    EXPECT_TRUE(notified(DESERIALIZED));
    // A second load before Recall shows that the backup is not renewed by loading: Recall leads to
    // 0.5, not to Soft's 0.2.
    tapRow("Loud");
    EXPECT_FLOAT_EQ(volume(), 0.9f);

    // Without this the notification from Soft would still be in the list and satisfy the check
    // after Recall.
    notifications.clear();
    tap(browser->btnFn5());  // Recall
    EXPECT_FLOAT_EQ(volume(), 0.5f);
    EXPECT_EQ(sounds().presetName(), "Before");
    // Recall uses itself up: it is disabled again until something else replaces the sound.
    EXPECT_FALSE(browser->canRestore());
    EXPECT_FALSE(browser->btnFn5()->isEnabled());
    play(TICK);
    EXPECT_TRUE(notified(DESERIALIZED));
}

TEST_F(BrowserScreenTest, NewResetsTheSoundAndCanBeRecalled) {
    const float standard = parameter(VOLUME).normalizedDefaultValue();
    // Keeps the starting volume at least 0.4 from the default, so that New makes a visible
    // difference: a default of 0.7 gives 0.1, one of 0.5 gives 0.9.
    setVolume(standard > 0.5f ? 0.1f : 0.9f);
    // Read back instead of repeating the constant, so that Recall is compared with what the
    // parameter really held.
    const float before = volume();
    openSoundBrowser();
    play(TICK);
    notifications.clear();

    tap(browser->btnFn4());  // New
    EXPECT_FLOAT_EQ(volume(), standard);
    EXPECT_EQ(sounds().presetName(), "initialized");
    EXPECT_TRUE(browser->btnFn5()->isEnabled());
    play(TICK);
    EXPECT_TRUE(notified(DESERIALIZED));
    tap(browser->btnFn5());
    EXPECT_FLOAT_EQ(volume(), before);
}

TEST_F(BrowserScreenTest, ADocumentThatDoesNotLoadShowsAnErrorAndLeavesRecallAsItWas) {
    // The extension makes it a document, listed as "Broken" and loaded by a tap; only its content
    // is unusable.
    std::ofstream(userRoot() / "Broken.cendrova_snd") << "this is no sound";
    setVolume(0.4f);
    openSoundBrowser();
    enter("User");
    tapRow("Broken");
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "'Broken' could not be loaded.");
    press("OK");
    EXPECT_FALSE(alertShown());
    EXPECT_FLOAT_EQ(volume(), 0.4f);
    // A failed load replaced nothing, so there is nothing to recall.
    EXPECT_FALSE(browser->canRestore());
    EXPECT_FALSE(browser->btnFn5()->isEnabled());
}

TEST_F(BrowserScreenTest, AltModeSelectsSeveralRowsAndTheButtonsFollowTheLatestSelection) {
    // The rows below follow from this content: Folder is 0, A is 1, B is 2, C is 3 and notes.txt
    // is 4.
    fs::create_directories(userRoot() / "Folder");
    for (const char* stem : {"A", "B", "C"}) writeSound(userRoot(), stem, 0.5f);
    touch(userRoot() / "notes.txt");
    openSoundBrowser();
    enter("User");
    tapRow("B");  // loaded in normal mode, kept selected into Alt mode
    setAlt(true);
    EXPECT_EQ(selectedRows(), std::vector<NSInteger>{2});
    expectFunctionButtons({{"Rename", true}, {"Send", true}, {"Duplicate", true}, {"Move", true}, {"Delete", true}});

    tapRow("A");
    tapRow("C");
    EXPECT_EQ(selectedRows(), (std::vector<NSInteger>{1, 2, 3}));
    EXPECT_EQ(sounds().selectedItem().stem(), "C");
    // Rename, Send and Duplicate want exactly one item; Move and Delete take several.
    expectFunctionButtons({{"Rename", false}, {"Send", false}, {"Duplicate", false}, {"Move", true}, {"Delete", true}});
    // Deselected with two rows left, the latest selection stays the library's.
    tapRow("C");
    EXPECT_EQ(selectedRows(), (std::vector<NSInteger>{1, 2}));
    EXPECT_EQ(sounds().selectedItem().stem(), "C");
    // With a single row left, the library's item becomes that row's: A goes, B remains, and the
    // buttons for one item act again.
    tapRow("A");
    EXPECT_EQ(sounds().selectedItem().stem(), "B");
    expectFunctionButtons({{"Rename", true}, {"Send", true}, {"Duplicate", true}, {"Move", true}, {"Delete", true}});
    tapRow("B");
    EXPECT_FALSE(sounds().selectedItem());
    expectFunctionButtons(ALT_ALL_DISABLED);

    // Another file can be renamed, but not sent.
    tapRow("notes.txt");
    expectFunctionButtons({{"Rename", true}, {"Send", false}, {"Duplicate", true}, {"Move", true}, {"Delete", true}});
    // Several rows of different kinds are selected, so that leaving Alt mode has something to
    // clear.
    tapRow("Folder");
    tapRow("A");
    setAlt(false);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_FALSE(sounds().selectedItem());
    EXPECT_FALSE(browser->tableView()->allowsMultipleSelection());
    // A tap in Alt mode only selects: the folder was not entered.
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "User");
}

TEST_F(BrowserScreenTest, ASwipeDeletesTheSwipedRowAloneWhateverElseIsSelected) {
    // Listed as rows 0, 1 and 2. A and B get selected, while C is the one swiped.
    for (const char* stem : {"A", "B", "C"}) writeSound(userRoot(), stem, 0.5f);
    openSoundBrowser();
    enter("User");
    setAlt(true);
    tapRow("A");
    tapRow("B");

    ASSERT_TRUE(swipeDeleteRow(harness, *browser->tableView(), rowTitled("C")));
    EXPECT_EQ(alertTitle(), "Delete");
    // The question names C alone, though two other rows are selected at that moment.
    EXPECT_EQ(alertMessage(), "This item will be deleted immediately.\nAre you sure?\n\n'C'");
    press("Cancel");
    EXPECT_TRUE(fs::exists(userRoot() / "C.cendrova_snd"));
    // Cancel keeps both the file and the selection that was there before the swipe.
    EXPECT_EQ(selectedRows(), (std::vector<NSInteger>{0, 1}));

    // The same swipe once more, now confirmed. A and B must survive although they are the selected
    // rows.
    ASSERT_TRUE(swipeDeleteRow(harness, *browser->tableView(), rowTitled("C")));
    press("OK");
    EXPECT_FALSE(fs::exists(userRoot() / "C.cendrova_snd"));
    EXPECT_TRUE(fs::exists(userRoot() / "A.cendrova_snd"));
    EXPECT_TRUE(fs::exists(userRoot() / "B.cendrova_snd"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A", "B"}));
}

// The other kinds' openers, which their screens call.
TEST_F(BrowserScreenTest, TheArpeggiatorBrowserShowsFromItsScreenOnWhite) {
    // A plain controller takes the place of the arpeggiator's screen. It has to be presented
    // itself first, because the browser is then presented from it and not from the main screen.
    const auto arpeggiatorScreen = std::make_shared<Drevik_Basic_ViewController>();
    arpeggiatorScreen->setModalPresentationStyle(UIModalPresentationStyle::OverCurrentContext);
    mainScreen->presentViewController(arpeggiatorScreen, false, {});
    const auto fileButton = std::make_shared<UIView>(CGRectMake(900, 100, 44, 44));
    arpeggiatorScreen->view()->addSubview(fileButton);

    browser = mainScreen->showArpeggiatorPresetFileBrowser(*arpeggiatorScreen, fileButton.get());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "Arpeggiator");
    EXPECT_EQ(arpeggiatorScreen->presentedViewController(), browser);
    ASSERT_NE(browser->popoverPresentationController(), nullptr);
    EXPECT_EQ(browser->popoverPresentationController()->backgroundColor(), UIColor::whiteColor());
    // With no views to pass touches through, a touch outside the popover does not reach the
    // controls beneath it.
    EXPECT_TRUE(browser->popoverPresentationController()->passthroughViews().empty());
    EXPECT_FALSE(browser->btnClose()->isHidden());
}

TEST_F(BrowserScreenTest, TheMicroTuningAndMidiMappingBrowsersArePushedWithoutClose) {
    const auto settings = std::make_shared<UIViewController>();
    const auto navigation = std::make_shared<UINavigationController>(settings);
    mainScreen->presentViewController(navigation, false, {});

    browser = mainScreen->pushMicroTuningPresetFileBrowser(*navigation);
    ASSERT_TRUE(browser);
    EXPECT_EQ(navigation->topViewController(), browser.get());
    EXPECT_EQ(browser->title(), "Microtuning");
    // Keeps the pushed view from extending under the navigation bar.
    EXPECT_EQ(browser->edgesForExtendedLayout(), UIRectEdgeNone);
    EXPECT_TRUE(browser->btnClose()->isHidden());
    // Go back and the folder's name take the room Close leaves.
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(browser->closeBtnLayout()->constant(), 0.0);
    EXPECT_EQ(browser->btnGoBack()->frame().origin.x, browser->btnClose()->frame().origin.x + 2.0);
    // The first browser goes before the second is pushed, so both start from the same settings
    // screen.
    navigation->popViewControllerAnimated(false);

    browser = mainScreen->pushMidiMappingPresetFileBrowser(*navigation);
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->title(), "MIDI Mapping");
    EXPECT_TRUE(browser->btnClose()->isHidden());
    EXPECT_EQ(navigation->navigationBar().barTintColor(), Drevik_Painter::sharedInstance().popoverHeaderColor());
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
}

}  // namespace
}  // namespace Drevik
