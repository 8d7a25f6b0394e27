// The document browser's commands over the instrument's real sound library in a fresh home, driven
// by taps, the alerts' buttons and typed names: what lands on disk, what the alerts say, and that a
// refused name or a cancelled question leaves every file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "engine/Zip.hpp"
#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/ShareService.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UITextField.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/DocumentBrowserFixture.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/support/ZipArchives.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::DocumentBrowserTest;
using Test::entryNames;
using Test::fileText;
using Test::topAlert;
using Test::topPresentedController;
namespace fs = std::filesystem;

// The leading dot is part of the constant, so a file name is simply stem + EXTENSION. writeSound
// in the fixture spells the same suffix itself, and the two must agree or these tests look for
// files that were never written.
const std::string EXTENSION = ".cendrova_snd";

class BrowserCommandsTest : public DocumentBrowserTest {
protected:
    // sharedFiles() below depends on this call: it casts whatever service is then installed to a
    // RecordingShareService.
    BrowserCommandsTest() { ShareService::install(nullptr); }
    // The share service and the string table are reached through static calls and outlive the test
    // object. Resetting them here keeps a German table or a recorded file out of the next test,
    // even when an ASSERT has left the test body early.
    ~BrowserCommandsTest() override {
        ShareService::install(nullptr);
        Foundation::setLocalizedStringTable({});
    }

    // Opens the browser in the User root.
    void openUserRoot() {
        openSoundBrowser();
        enter("User");
    }
    // Every entry below the User root, as paths relative to it.
    std::set<std::string> userEntries() const {
        // A set, because directory iteration comes in no fixed order. Folders count as entries
        // too: a sound Warm in Pads gives both "Pads" and "Pads/Warm.cendrova_snd". Only names are
        // compared, so a test that cares about contents must read the file as well.
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(userRoot())) {
            entries.insert(fs::relative(entry.path(), userRoot()).string());
        }
        return entries;
    }
    // The engine's present sound, serialized by the same call as writeSound uses. It follows each
    // later change of volume, so take it while the engine still holds the sound that was saved.
    std::string soundText() const { return engine().serialize(sounds().serializeWhat(), SerializeWhere::FILE); }
    // Alt mode with exactly these rows selected.
    void selectInAltMode(const std::vector<std::string>& titles) {
        // Nothing is deselected here, and setAlt(true) does nothing when alt mode is already on. A
        // test with a selection still standing therefore leaves alt mode first, while one whose
        // selected items have just been deleted can call this again directly.
        setAlt(true);
        for (const std::string& title : titles) tapRow(title);
    }
    // Needs an alert on show, and so does sheetEnabled(). Both walk the actions in the same order,
    // so position n in one list belongs to position n in the other.
    std::vector<std::string> sheetTitles() const {
        std::vector<std::string> titles;
        for (const auto& action : topAlert(harness)->actions()) titles.push_back(action->title());
        return titles;
    }
    std::vector<bool> sheetEnabled() const {
        std::vector<bool> enabled;
        for (const auto& action : topAlert(harness)->actions()) enabled.push_back(action->isEnabled());
        return enabled;
    }
    // A reference to the service's own list, which grows with each send. Copy a path out of it if
    // it is needed after another send. The cast to a reference throws std::bad_cast when a
    // different service is installed.
    const std::vector<fs::path>& sharedFiles() const {
        return dynamic_cast<RecordingShareService&>(ShareService::shared()).sharedFiles();
    }
    // The temporary stream is closed at the end of the statement, so the file is on disk on
    // return. The folder must already exist, since a stream makes none. The contents are no sound
    // document, which is enough where only the name matters.
    static void touch(const fs::path& file) { std::ofstream(file) << "text"; }
};

TEST_F(BrowserCommandsTest, SaveWritesTheEnginesSoundUnderTheTypedNameAndSelectsIt) {
    sounds().setPresetName("Init Sound");
    openUserRoot();
    setVolume(0.33f);
    tap(browser->btnFn3());
    EXPECT_EQ(alertTitle(), "Save");
    EXPECT_EQ(alertMessage(), "Enter a name for the sound presets data.");
    EXPECT_EQ(topAlert(harness)->textFields().front()->text(), "Init Sound");
    // The blanks around the name must not reach the file name or the preset name: both are checked
    // as plain "My Lead".
    typeName("  My Lead\t");
    press("OK");

    const fs::path saved = userRoot() / ("My Lead" + EXTENSION);
    ASSERT_TRUE(fs::exists(saved));
    // The file must hold what the engine serializes to now, after the save.
    EXPECT_EQ(fileText(saved), soundText());
    EXPECT_EQ(sounds().presetName(), "My Lead");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"My Lead"});
    EXPECT_EQ(browser->tableView()->indexPathsForSelectedRows().size(), 1u);

    // It loads back into another sound.
    setVolume(0.8f);
    // The engine stands at 0.8 by now, so a volume of 0.33 can only have come out of the document.
    tapRow("My Lead");
    EXPECT_FLOAT_EQ(volume(), 0.33f);
}

TEST_F(BrowserCommandsTest, SavingOntoAnExistingNameAsksFirstAndOverwritesOnlyAfterOK) {
    // The old document holds volume 0.1 and the engine is set to 0.9 below, so the two texts
    // differ and an overwrite can be told from a save that wrote nothing.
    const std::string old = fileText(writeSound(userRoot(), "Bass", 0.1f));
    openUserRoot();
    setVolume(0.9f);
    // Cancel comes first. That the question appears again on the second pass shows that the name
    // was still taken after the first. The file's text is compared only after the loop; the next
    // test does that for Cancel alone.
    for (const std::string answer : {"Cancel", "OK"}) {
        tap(browser->btnFn3());
        typeName("Bass");
        press("OK");
        EXPECT_EQ(alertTitle(), "Confirmation");
        EXPECT_EQ(alertMessage(), "'Bass' already exists. Are you sure you want to overwrite it?");
        press(answer);
        EXPECT_FALSE(alertShown());
    }
    EXPECT_NE(fileText(userRoot() / ("Bass" + EXTENSION)), old);
    EXPECT_EQ(fileText(userRoot() / ("Bass" + EXTENSION)), soundText());
    // Still a single entry: the overwrite made no second document and left no helper file beside
    // it.
    EXPECT_EQ(userEntries(), std::set<std::string>{"Bass" + EXTENSION});
}

TEST_F(BrowserCommandsTest, ACancelledOverwriteLeavesTheOldDocument) {
    const std::string old = fileText(writeSound(userRoot(), "Bass", 0.1f));
    openUserRoot();
    setVolume(0.9f);
    tap(browser->btnFn3());
    typeName("Bass");
    press("OK");
    press("Cancel");
    // With the engine at 0.9 and the document at 0.1, even a save that went ahead unasked would
    // show up in this comparison.
    EXPECT_EQ(fileText(userRoot() / ("Bass" + EXTENSION)), old);
}

TEST_F(BrowserCommandsTest, ASaveThatFailsOnDiskShowsTheLibrarysMessage) {
    // A directory bearing the document's full name counts as existing, so the overwrite question
    // comes up, but it cannot be written as a file. The failure thus needs no permission bits,
    // which would not stop a test run as root.
    fs::create_directories(userRoot() / ("Taken" + EXTENSION));
    openUserRoot();
    tap(browser->btnFn3());
    typeName("Taken");
    press("OK");
    press("OK");  // the overwrite question
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "Failed to save.");
    press("OK");
    EXPECT_TRUE(fs::is_directory(userRoot() / ("Taken" + EXTENSION)));
}

// Each refused name gets its alert, and nothing is written, renamed or made.
TEST_F(BrowserCommandsTest, NamesThatCannotNameAnEntryAreRefusedBeforeTheDiskIsTouched) {
    // Bass is there for the Rename command to select, and Pads for the folder rename to enter. The
    // snapshot is taken after both are made.
    writeSound(userRoot(), "Bass", 0.1f);
    fs::create_directories(userRoot() / "Pads");
    const std::set<std::string> before = userEntries();
    openUserRoot();
    const std::string allTen = "These characters cannot be used in a folder name.\n\n\\/:*?\"'<>|";
    // Every row is tried with each command below, apart from the 250-byte name. The first name is
    // two spaces and counts as no name at all.
    const struct {
        std::string name;
        bool pasted;  // keys cannot type it: put in the field whole
        std::string message;
    } refused[] = {
        {"  ", false, "Enter a name."},
        {"a:b", false, allTen},
        {"a/b", false, allTen},
        {"x|y", false, allTen},
        {".", false, "'.' and '..' cannot be used as names."},
        {"..", false, "'.' and '..' cannot be used as names."},
        {".hidden", false, "A name cannot begin with a dot."},
        // The field keeps no C0 control (a pasted line feed or tab is dropped); these it keeps.
        {"two\u2028lines", true, "A name cannot hold line breaks, tabs or other control characters."},
        {"next\u0085line", true, "A name cannot hold line breaks, tabs or other control characters."},
        {std::string(250, 'n'), false, "The name is too long."},  // with the extension, over 255 bytes
    };
    // open must start from the User root in normal mode and end with the name alert on show. The
    // end of the inner loop restores that starting point.
    struct Command {
        std::string name;
        std::function<void()> open;
    };
    const std::vector<Command> commands = {
        {"Save", [&] { tap(browser->btnFn3()); }},
        {"New Folder", [&] { tap(browser->btnFn2()); }},
        {"Rename",
         [&] {
             setAlt(true);
             tapRow("Bass");
             tap(browser->btnFn1());
         }},
        {"Folder rename",
         [&] {
             enter("Pads");
             tap(browser->btnDirectoryName());
         }},
    };
    for (const Command& command : commands) {
        for (const auto& example : refused) {
            // Save appends 13 bytes of extension, so 250 becomes 263 and breaks the limit of 255.
            // A folder name of 250 bytes fits and would be accepted, changing the disk for the
            // examples after it. The renaming of Bass is skipped along with the folder commands.
            if (command.name != "Save" && example.name.size() == 250) continue;  // a folder takes 255
            command.open();
            if (example.pasted) {
                // setText puts the whole string in without any key events, so the field's old text
                // needs no erasing.
                topAlert(harness)->textFields().front()->setText(example.name);
            } else {
                typeName(example.name);
            }
            press("OK");
            EXPECT_EQ(alertTitle(), "ERROR") << command.name << " " << example.name;
            EXPECT_EQ(alertMessage(), example.message) << command.name << " " << example.name;
            press("OK");
            // One OK must end the whole exchange: neither the error nor the name alert may remain,
            // or the next command's tap would not reach its button.
            EXPECT_FALSE(alertShown());
            // Compared after each name rather than once at the end, so a failure points at the
            // command and name that changed the disk.
            EXPECT_EQ(userEntries(), before) << command.name << " " << example.name;
            // Back to the User root in normal mode for the next one.
            if (command.name == "Folder rename") tap(browser->btnGoBack());
            setAlt(false);
        }
    }
    // A folder name of 256 bytes is too long too.
    tap(browser->btnFn2());
    // One byte over the limit of 255, as a folder name gets no extension added.
    typeName(std::string(256, 'f'));
    press("OK");
    EXPECT_EQ(alertMessage(), "The name is too long.");
}

TEST_F(BrowserCommandsTest, RenameKeepsADocumentsExtensionAndRefusesANameInUse) {
    writeSound(userRoot(), "Bass", 0.1f);
    writeSound(userRoot(), "Lead", 0.2f);
    touch(userRoot() / "notes.txt");
    openUserRoot();
    selectInAltMode({"Bass"});
    tap(browser->btnFn1());
    EXPECT_EQ(alertTitle(), "Rename 'Bass'");
    EXPECT_EQ(alertMessage(), "Enter a new name for the 'Bass'.");
    EXPECT_EQ(topAlert(harness)->textFields().front()->text(), "Bass");
    // Typed without an extension, yet the file on disk becomes "Sub Bass.cendrova_snd".
    typeName("Sub Bass");
    press("OK");
    EXPECT_EQ(userEntries(), (std::set<std::string>{"Sub Bass" + EXTENSION, "Lead" + EXTENSION, "notes.txt"}));
    // The selection follows the document to its new name. The second rename below relies on this,
    // as it selects nothing itself.
    EXPECT_EQ(sounds().selectedItem().stem(), "Sub Bass");

    tap(browser->btnFn1());
    // With its extension kept, "Lead" would become "Lead.cendrova_snd", which is taken. Both
    // documents must survive the refusal.
    typeName("Lead");
    press("OK");
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "Failed to rename file (or directory).");
    press("OK");
    EXPECT_EQ(fileText(userRoot() / ("Lead" + EXTENSION)).empty(), false);
    EXPECT_TRUE(fs::exists(userRoot() / ("Sub Bass" + EXTENSION)));

    // Any other file takes the name as typed.
    setAlt(false);
    // The row shows this file with its extension, unlike a sound document's row, while the rename
    // alert below shows only the stem.
    selectInAltMode({"notes.txt"});
    tap(browser->btnFn1());
    EXPECT_EQ(alertTitle(), "Rename 'notes'");
    typeName("todo");
    press("OK");
    EXPECT_TRUE(fs::exists(userRoot() / "todo"));
}

TEST_F(BrowserCommandsTest, NewFolderMakesAndSelectsTheFolderAndRefusesANameInUse) {
    openUserRoot();
    tap(browser->btnFn2());
    EXPECT_EQ(alertTitle(), "New Folder");
    EXPECT_EQ(alertMessage(), "Enter a name for the folder.");
    EXPECT_EQ(topAlert(harness)->textFields().front()->text(), "");
    typeName("Pads");
    press("OK");
    EXPECT_TRUE(fs::is_directory(userRoot() / "Pads"));
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Pads"});
    // The new folder is selected but not entered, so the second New Folder below is still aimed at
    // the User root and meets the same name there.
    EXPECT_EQ(sounds().selectedItem().stem(), "Pads");

    tap(browser->btnFn2());
    typeName("Pads");
    press("OK");
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "There is a directory with the same name.");
}

// The rename is made from inside the folder, so the path the browser is showing disappears. Title
// and rows are checked afterwards because both must come from the new path. Leads is a sibling
// whose name is then refused.
TEST_F(BrowserCommandsTest, TheFolderNameButtonRenamesTheFolderAndStaysInIt) {
    writeSound(userRoot() / "Pads", "Warm", 0.5f);
    fs::create_directories(userRoot() / "Leads");
    openUserRoot();
    enter("Pads");
    tap(browser->btnDirectoryName());
    EXPECT_EQ(alertTitle(), "Rename 'Pads'");
    EXPECT_EQ(alertMessage(), "Enter a new name for the 'Pads'.");
    typeName("Warm Pads");
    press("OK");
    EXPECT_TRUE(fs::exists(userRoot() / "Warm Pads" / ("Warm" + EXTENSION)));
    EXPECT_FALSE(fs::exists(userRoot() / "Pads"));
    EXPECT_EQ(browser->btnDirectoryName()->currentTitle(), "Warm Pads");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Warm"});

    tap(browser->btnDirectoryName());
    typeName("Leads");
    press("OK");
    EXPECT_EQ(alertMessage(), "There is a directory with the same name.");
}

TEST_F(BrowserCommandsTest, DuplicateCopiesBesideTheOriginalUnderTheNextFreeName) {
    const std::string bass = fileText(writeSound(userRoot(), "Bass", 0.1f));
    // The dot is deliberate test data: std::filesystem would take ".v2" for an extension, and a
    // copy named by that rule would be "Pads (COPY).v2" instead of "Pads.v2 (COPY)".
    writeSound(userRoot() / "Pads.v2", "Warm", 0.5f);
    writeSound(userRoot() / "Pads.v2" / "Deep", "Dark", 0.6f);
    openUserRoot();
    selectInAltMode({"Bass"});
    // Three taps on one selection. Each must copy Bass itself; duplicating the latest copy would
    // give "Bass (COPY) (COPY)".
    for (int i = 0; i < 3; ++i) tap(browser->btnFn3());
    for (const std::string copy : {"Bass (COPY)", "Bass (COPY 0)", "Bass (COPY 1)"}) {
        EXPECT_EQ(fileText(userRoot() / (copy + EXTENSION)), bass) << copy;
    }
    // The folder comes first. The documents stand in the byte order of their full file names:
    // after "Bass" a space (0x20) sorts before the extension's dot (0x2E), so the original is
    // last, and after "COPY" a space sorts before the closing bracket (0x29), so the numbered
    // copies precede the plain one.
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"Pads.v2", "Bass (COPY 0)", "Bass (COPY 1)", "Bass (COPY)", "Bass"}));

    // A folder is copied whole, and its name has no extension to keep.
    setAlt(false);
    selectInAltMode({"Pads.v2"});
    tap(browser->btnFn3());
    EXPECT_TRUE(fs::exists(userRoot() / "Pads.v2 (COPY)" / ("Warm" + EXTENSION)));
    EXPECT_TRUE(fs::exists(userRoot() / "Pads.v2 (COPY)" / "Deep" / ("Dark" + EXTENSION)));
}

TEST_F(BrowserCommandsTest, AFailedDuplicateShowsWhy) {
    writeSound(userRoot(), "Bass", 0.1f);
    touch(userRoot() / ("Bass (COPY)" + EXTENSION));
    // With the plain "(COPY)" above, this takes 101 names, up to "(COPY 99)", and duplicating then
    // gives up rather than trying 100.
    for (int number = 0; number <= 99; ++number) {
        touch(userRoot() / ("Bass (COPY " + std::to_string(number) + ")" + EXTENSION));
    }
    const std::set<std::string> before = userEntries();
    openUserRoot();
    selectInAltMode({"Bass"});
    tap(browser->btnFn3());
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "Failed to duplicate file (or directory).");
    EXPECT_EQ(userEntries(), before);
}

TEST_F(BrowserCommandsTest, MoveOffersTheUserFoldersWithTheParentTheSelectedAndWhatLiesInsideGreyed) {
    fs::create_directories(userRoot() / "Pads" / "Warm");
    fs::create_directories(userRoot() / "Leads");
    writeSound(userRoot(), "Bass", 0.1f);
    openUserRoot();
    selectInAltMode({"Pads", "Bass"});
    tap(browser->btnFn4());

    // A plain pointer to the alert on show. It is used only before the press below, which ends
    // that alert.
    const UIAlertController* sheet = topAlert(harness);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    EXPECT_EQ(sheet->modalPresentationStyle(), UIModalPresentationStyle::Popover);
    EXPECT_EQ(alertTitle(), "Move");
    EXPECT_EQ(alertMessage(), "Please select the destination folder.");
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"User", "\tLeads", "\tPads", "\t\tWarm"}));
    // User is greyed because both items already lie in it, Pads because it is selected itself, and
    // Warm because it lies inside Pads. Only Leads is left.
    EXPECT_EQ(sheetEnabled(), (std::vector<bool>{false, true, false, false}));
    for (const auto& action : sheet->actions()) EXPECT_EQ(action->titleTextAlignment(), NSTextAlignment::Left);

    // The tabs showing a folder's depth are part of the action's title, so the press has to
    // include them.
    press("\tLeads");
    EXPECT_TRUE(fs::exists(userRoot() / "Leads" / "Pads" / "Warm"));
    EXPECT_TRUE(fs::exists(userRoot() / "Leads" / ("Bass" + EXTENSION)));
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Leads"});
    // Both selected items have left the folder on show, so no selection may remain that points at
    // their old paths.
    EXPECT_FALSE(sounds().selectedItem());
}

TEST_F(BrowserCommandsTest, AnItemWhoseNameIsTakenAtTheDestinationStaysAndIsNamed) {
    writeSound(userRoot(), "Bass", 0.1f);
    writeSound(userRoot(), "Lead", 0.2f);
    // A different volume from the Lead being moved, 0.9 against 0.2, so that replacing this file
    // would change its text.
    const std::string other = fileText(writeSound(userRoot() / "Leads", "Lead", 0.9f));
    openUserRoot();
    selectInAltMode({"Bass", "Lead"});
    tap(browser->btnFn4());
    press("\tLeads");
    // Items are moved one by one: the clash over Lead does not hold Bass back, nor is Bass
    // returned afterwards.
    EXPECT_TRUE(fs::exists(userRoot() / "Leads" / ("Bass" + EXTENSION)));
    EXPECT_TRUE(fs::exists(userRoot() / ("Lead" + EXTENSION)));
    EXPECT_EQ(fileText(userRoot() / "Leads" / ("Lead" + EXTENSION)), other);
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "Failed to move file (or directory).\n\n'Lead.cendrova_snd'");
}

TEST_F(BrowserCommandsTest, MoveWithNowhereToGoSaysSoAndProgramsMoveIntoUserFolders) {
    fs::create_directories(userRoot() / "Leads");
    writeSound(programRoot(), "Prog", 0.5f);
    openUserRoot();
    // The only destinations are User, where Leads already lies, and Leads itself. With both ruled
    // out, a plain alert takes the place of the sheet.
    selectInAltMode({"Leads"});
    tap(browser->btnFn4());
    EXPECT_EQ(alertTitle(), "Move");
    EXPECT_EQ(alertMessage(), "A destination folder is required.\n");
    EXPECT_EQ(topAlert(harness)->preferredStyle(), UIAlertControllerStyle::Alert);
    press("OK");

    setAlt(false);
    tap(browser->btnGoBack());
    enter("Program");
    selectInAltMode({"Prog"});
    tap(browser->btnFn4());
    // The same two folders as before, but Prog lies below the Program root, so neither is its
    // parent and both can be chosen.
    EXPECT_EQ(sheetEnabled(), (std::vector<bool>{true, true}));
    press("User");
    EXPECT_TRUE(fs::exists(userRoot() / ("Prog" + EXTENSION)));
    EXPECT_FALSE(fs::exists(programRoot() / ("Prog" + EXTENSION)));
}

TEST_F(BrowserCommandsTest, DeleteAsksAndDeletesExactlyWhatItNames) {
    writeSound(userRoot(), "Bass", 0.1f);
    // B is never selected. It stands between A and C in the list, so a deletion by range instead
    // of by selection would take it too.
    for (const char* stem : {"A", "B", "C", "D"}) writeSound(userRoot(), stem, 0.5f);
    writeSound(userRoot() / "Pads", "Warm", 0.5f);
    fs::create_directories(userRoot() / "Empty");
    openUserRoot();

    selectInAltMode({"Bass"});
    tap(browser->btnFn5());
    EXPECT_EQ(alertTitle(), "Delete");
    EXPECT_EQ(alertMessage(), "This item will be deleted immediately.\nAre you sure?\n\n'Bass'");
    press("Cancel");
    EXPECT_TRUE(fs::exists(userRoot() / ("Bass" + EXTENSION)));
    // Bass is not selected again: Cancel has to leave the selection as it was.
    tap(browser->btnFn5());
    press("OK");
    EXPECT_FALSE(fs::exists(userRoot() / ("Bass" + EXTENSION)));

    // The warning about contents is the same for a filled folder and an empty one.
    for (const std::string folder : {"Pads", "Empty"}) {
        selectInAltMode({folder});
        tap(browser->btnFn5());
        EXPECT_EQ(alertMessage(),
                  "This folder will be deleted immediately. Items in the folder are also deleted.\n"
                  "Are you sure?\n\n'" +
                      folder + "'");
        press("OK");
        EXPECT_FALSE(fs::exists(userRoot() / folder)) << folder;
    }

    selectInAltMode({"A", "C", "D"});
    tap(browser->btnFn5());
    // For several items the message gives their number; for a single one it gives the name.
    EXPECT_EQ(alertMessage(), "These selected items will be deleted immediately.\nAre you sure?\n\n3 items");
    press("OK");
    EXPECT_EQ(userEntries(), std::set<std::string>{"B" + EXTENSION});
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"B"});
}

TEST_F(BrowserCommandsTest, SendHandsAZipOfTheDocumentInAPrivateFolderToTheShareService) {
    const std::string bass = fileText(writeSound(userRoot(), "Bass", 0.1f));
    writeSound(userRoot() / "Pads", "Warm", 0.5f);
    fs::create_directories(userRoot() / "Empty");
    openUserRoot();
    selectInAltMode({"Bass"});
    tap(browser->btnFn2());

    ASSERT_EQ(sharedFiles().size(), 1u);
    // A copy, since the list may move its elements when the second pack is added.
    const fs::path pack = sharedFiles().front();
    EXPECT_EQ(pack.filename(), "Bass.cendrova_snd_pack");
    EXPECT_EQ(browser->interactionController()->URL(), pack);
    const fs::path folder = pack.parent_path();
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits, leaving the permissions: all for the owner, none for
    // group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, getuid());
    EXPECT_EQ(entryNames(pack), std::vector<std::string>{"Bass" + EXTENSION});
    const fs::path unpacked = home.path() / "unpacked";
    fs::create_directories(unpacked);
    ASSERT_TRUE(unzip(pack.string(), unpacked.string()));
    EXPECT_EQ(fileText(unpacked / ("Bass" + EXTENSION)), bass);

    // A folder goes whole, into a fresh folder; the last pack's folder goes.
    setAlt(false);
    selectInAltMode({"Pads"});
    tap(browser->btnFn2());
    ASSERT_EQ(sharedFiles().size(), 2u);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NE(sharedFiles().back().parent_path(), folder);
    // The entry's path starts with the folder's name, so unpacking brings the folder back, and the
    // folder has no entry of its own.
    EXPECT_EQ(entryNames(sharedFiles().back()), std::vector<std::string>{"Pads/Warm" + EXTENSION});

    // An empty folder is refused.
    setAlt(false);
    selectInAltMode({"Empty"});
    tap(browser->btnFn2());
    EXPECT_EQ(alertTitle(), "Error");
    EXPECT_EQ(alertMessage(), "The directory is empty.\n");
    press("OK");
    // Still two: the refusal came before anything reached the share service.
    EXPECT_EQ(sharedFiles().size(), 2u);

    // Closing the browser takes the pack away.
    const fs::path last = sharedFiles().back().parent_path();
    tap(browser->btnClose());
    EXPECT_FALSE(topPresentedController(harness));
    // The fixture's shared pointer still holds the browser here, so it is the closing that removes
    // the folder and not the controller's destructor.
    EXPECT_FALSE(fs::exists(last));
}

TEST_F(BrowserCommandsTest, APackThatFailsSaysWhyAndLeavesNoFolderBehind) {
    // The document's name fits, but with the pack's longer extension it is too long for a file.
    const std::string stem(240, 'n');
    // The document's name has 240 + 13 = 253 bytes and fits in 255. The pack's extension has 18,
    // which makes 258.
    writeSound(userRoot(), stem, 0.1f);
    openUserRoot();
    selectInAltMode({stem});
    tap(browser->btnFn2());
    EXPECT_EQ(alertTitle(), "ERROR");
    EXPECT_EQ(alertMessage(), "Failed to pack the file.");
    press("OK");
    EXPECT_TRUE(sharedFiles().empty());
    EXPECT_TRUE(browser->packFolder().empty());
}

TEST_F(BrowserCommandsTest, TitlesAndMessagesComeFromTheStringTableWithTheEnglishTextAsKey) {
    // The key holds the placeholder, not the finished sentence: the translation is looked up first
    // and "sound presets" is put in afterwards. Those words have no entry of their own, so they
    // stay English.
    Foundation::setLocalizedStringTable({{"Save", "Sichern"}, {"Enter a name for the %@ data.", "Name der %@:"}});
    openUserRoot();
    tap(browser->btnFn3());
    EXPECT_EQ(alertTitle(), "Sichern");
    EXPECT_EQ(alertMessage(), "Name der sound presets:");
    press("Cancel");
    Foundation::setLocalizedStringTable({});
    // The same browser, still open, shows English again, so the table is consulted each time the
    // alert opens, and a text without an entry falls back to its key.
    tap(browser->btnFn3());
    EXPECT_EQ(alertTitle(), "Save");
}

}  // namespace
}  // namespace Drevik
