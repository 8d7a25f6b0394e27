/*
 * Runs FileManager on a real directory tree that is built anew for each fixture test. The manager
 * holds a current directory and a selected path; tests move these with the changeDirectory and
 * select calls, run an operation, then compare its result, errorMessage() and what is on disk.
 * Steps inside a test build on the state left by earlier ones, so their order matters. Subclasses
 * that override the permission checks show how a refusal differs from a failed operation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileManager.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::FileManager;
using Drevik::Test::fileText;
namespace stdfs = std::filesystem;

// Brings a std path into the type the manager returns, so that expectations compare like with
// like.
FileManager::path B(const stdfs::path& path) { return path.string(); }

// A tree whose writing operations are all refused, as a read-only root narrows them.
class ReadOnlyTree : public FileManager {
public:
    using FileManager::FileManager;
    // These checks are virtual, and the inherited save, makeDirectory and unpack are expected to
    // consult them before touching the disk.
    bool canSave() const override { return false; }
    bool canMakeDirectory() const override { return false; }
    bool canUnpackIntoTopDirectory() const override { return false; }
};

// Docs/            a.snd  B.snd  notes.txt
//   Bass/          b1.snd
//     Deep/
//   Lead/
class FileManagerTest : public ::testing::Test {
protected:
    // Must stay first: top, outside and docs are initialised from it in declaration order.
    Drevik::Test::TemporaryHome home;
    const stdfs::path top = home.path() / "Docs";
    const stdfs::path outside = home.path() / "Outside";

    // Runs after docs has been constructed, so the manager is given its top directory before these
    // files are written.
    void SetUp() override {
        home.write("Docs/a.snd", "A");
        home.write("Docs/B.snd", "B");
        home.write("Docs/notes.txt", "notes");
        home.write("Docs/Bass/b1.snd", "b1");
        stdfs::create_directories(top / "Bass" / "Deep");
        stdfs::create_directories(top / "Lead");
        // Lies beside Docs, as the target for links and paths that lead out of the top directory.
        home.write("Outside/secret.snd", "secret");
    }

    std::string at(const std::string& relative) const { return (top / relative).string(); }
    static std::vector<std::string> names(const std::vector<std::string>& paths) {
        std::vector<std::string> result;
        for (const std::string& full : paths) {
            result.push_back(stdfs::path(full).filename().string());
        }
        return result;
    }

    FileManager docs{"Docs", top.string()};
};

TEST(FileManagerNames, InvalidCharactersAreReplacedByDash) {
    // With the escapes resolved the literal holds ten characters: backslash, slash, colon, star,
    // question mark, both quotes, both angle brackets and the bar.
    EXPECT_EQ(FileManager::invalidCharactersForPath(), std::string("\\/:*?\"'<>|"));
    EXPECT_TRUE(FileManager::isContainingInvalidCharactersForPath("a\\b"));
    EXPECT_TRUE(FileManager::isContainingInvalidCharactersForPath("it's"));
    EXPECT_FALSE(FileManager::isContainingInvalidCharactersForPath("Warm Pad (2).snd"));
    // One dash per character: the ten forbidden ones stand between the eleven letters a to k, so
    // ten dashes come out.
    EXPECT_EQ(FileManager::convertValidPath("a/b\\c:d*e?f\"g'h<i>j|k"), "a-b-c-d-e-f-g-h-i-j-k");
    EXPECT_EQ(FileManager::convertValidPath("plain name"), "plain name");
}

TEST(FileManagerNull, EmptyTopDirectoryTouchesNoFile) {
    Drevik::Test::TemporaryHome home;
    // A null tree must not fall back on the working directory.
    const stdfs::path previous = stdfs::current_path();
    home.write("here.snd", "x");
    // Moves the process into a folder that does hold here.snd. A manager that took the empty top
    // as a relative path would find the file and break the expectations below.
    stdfs::current_path(home.path());
    FileManager null("Factory", "");
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.fileList("").empty());
    EXPECT_TRUE(null.directoryListUnderTopDirectory().empty());
    EXPECT_FALSE(null.select("here.snd"));
    EXPECT_FALSE(null.canLoad("here.snd"));
    EXPECT_FALSE(null.save("new.snd", "text"));
    EXPECT_FALSE(null.changeDirectory(""));
    EXPECT_FALSE(null.canRenameCurrentDirectory());
    EXPECT_FALSE(stdfs::exists(home.path() / "new.snd"));
    // The working directory belongs to the whole process, so it is put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failing one still lets this line run.
    stdfs::current_path(previous);
}

TEST_F(FileManagerTest, DirectoryListIsDepthFirstAndOmitsFiles) {
    const FileManager::DirectoryTree tree = docs.directoryListUnderTopDirectory();
    std::vector<std::pair<std::string, unsigned>> lines;
    for (const auto& item : tree) {
        EXPECT_TRUE(item.isDirectory);
        // Relative to itself the top becomes ".", which is the first expected line, at depth 0.
        lines.emplace_back(stdfs::path(item.directory.string()).lexically_relative(top).string(), item.depth);
    }
    // A folder's children follow it directly, so Bass/Deep at depth 2 comes before Lead, which is
    // back at depth 1.
    const std::vector<std::pair<std::string, unsigned>> expected{{".", 0}, {"Bass", 1}, {"Bass/Deep", 2}, {"Lead", 1}};
    EXPECT_EQ(lines, expected);
}

TEST_F(FileManagerTest, DirectoryListEndsOnLinksThatLoopBack) {
    // Up points at its own ancestor. Followed blindly it would give Bass/Deep/Up/Bass/Deep/Up and
    // so on without end.
    stdfs::create_directory_symlink(top, top / "Bass" / "Deep" / "Up");
    stdfs::create_directory_symlink(top / "Lead", top / "Bass" / "ToLead");
    const FileManager::DirectoryTree tree = docs.directoryListUnderTopDirectory();
    std::vector<std::string> lines;
    for (const auto& item : tree) {
        lines.push_back(stdfs::path(item.directory.string()).lexically_relative(top).string());
    }
    // The link back to the top is listed but not entered.
    const std::vector<std::string> expected{".", "Bass", "Bass/Deep", "Bass/Deep/Up", "Bass/ToLead", "Lead"};
    // Lead shows up twice, once through the link ToLead and once as itself, so reaching a folder
    // by a link does not hide its real entry.
    EXPECT_EQ(lines, expected);

    FileManager::DirectoryTree withFiles;
    // Called directly with a start depth of 1. The final false lets files into the result, and
    // b1.snd comes last because the directories go first.
    Drevik::traverseDirectory(withFiles, B(top / "Bass"), 1, false);
    ASSERT_FALSE(withFiles.empty());
    EXPECT_EQ(withFiles.back().directory, B(top / "Bass" / "b1.snd"));
    EXPECT_FALSE(withFiles.back().isDirectory);
}

TEST_F(FileManagerTest, SelectsByNameIndexAndNeighbours) {
    // Names are ordered by byte value, so "B" (0x42) comes before "a" (0x61).
    EXPECT_EQ(names(docs.fileList("snd")), (std::vector<std::string>{"B.snd", "a.snd"}));
    // An empty extension filters nothing, so folders appear too, ahead of the files.
    EXPECT_EQ(names(docs.fileList("")), (std::vector<std::string>{"Bass", "Lead", "B.snd", "a.snd", "notes.txt"}));

    EXPECT_TRUE(docs.select("notes.txt"));
    EXPECT_EQ(docs.selectedPath(), B(top / "notes.txt"));
    EXPECT_TRUE(docs.isSelectedFileExist());
    // A failed select also drops the earlier selection; notes.txt does not stay selected.
    EXPECT_FALSE(docs.select("missing.snd"));
    EXPECT_TRUE(docs.selectedPath().empty());

    // The index counts from zero within the filtered list {B.snd, a.snd}: 1 gives a.snd, while 2
    // is past the end, fails and clears the selection.
    EXPECT_TRUE(docs.select(1, "snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "a.snd"));
    EXPECT_FALSE(docs.select(2, "snd"));
    EXPECT_TRUE(docs.selectedPath().empty());

    // No selection: both directions start at the first entry.
    EXPECT_TRUE(docs.next("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "B.snd"));
    EXPECT_TRUE(docs.next("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "a.snd"));
    // Stepping wraps around: a.snd is the last entry, so next returns to B.snd. Further down,
    // previous goes from B.snd, the first, to a.snd.
    EXPECT_TRUE(docs.next("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "B.snd"));
    docs.unselect();
    EXPECT_TRUE(docs.previous("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "B.snd"));
    EXPECT_TRUE(docs.previous("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "a.snd"));
    // A selection outside the filtered list starts again at the first entry.
    docs.select("notes.txt");
    EXPECT_TRUE(docs.previous("snd"));
    EXPECT_EQ(docs.selectedPath(), B(top / "B.snd"));

    ASSERT_TRUE(docs.changeDirectoryToSubDirectory("Lead"));
    // Lead has no entries, so index 0 selects nothing and next finds no first entry to start from.
    docs.select(0, "");
    EXPECT_FALSE(docs.next("snd"));
    EXPECT_TRUE(docs.selectedPath().empty());
}

TEST_F(FileManagerTest, NamesThatLeaveTheirFolderAreRefused) {
    ASSERT_TRUE(docs.changeDirectoryToSubDirectory("Bass"));
    // Names must be a single plain component. "Deep/../b1.snd" is refused although it leads to a
    // file that exists in Bass. The last string has an explicit length of 4 to keep its zero byte;
    // a C function would read it as "..".
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../a.snd"),
                                    std::string("Deep/../b1.snd"), std::string("..\0x", 4)}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(docs.select(name));
        EXPECT_TRUE(docs.selectedPath().empty());
        EXPECT_FALSE(docs.isExistInCurrentDirectory(name));
        EXPECT_FALSE(docs.canLoad(name));
        EXPECT_FALSE(docs.canRename(name));
        EXPECT_FALSE(docs.canRemove(name));
        EXPECT_FALSE(docs.changeDirectoryToSubDirectory(name));
        EXPECT_EQ(docs.currentDirectory(), B(top / "Bass"));
    }
    // The removal that a selected ".." would have made.
    EXPECT_FALSE(docs.remove());
    EXPECT_TRUE(stdfs::exists(top / "a.snd"));
}

TEST_F(FileManagerTest, NavigationStaysInsideTheTopDirectory) {
    EXPECT_TRUE(docs.isInTopDirectory());
    EXPECT_FALSE(docs.canChangeDirectoryToParentDirectory());
    EXPECT_FALSE(docs.changeDirectoryToParentDirectory());
    // An existing file is not a directory to enter.
    EXPECT_FALSE(docs.changeDirectoryToSubDirectory("a.snd"));

    // Selected so that the next step can show that entering a folder drops the selection.
    docs.select("a.snd");
    ASSERT_TRUE(docs.changeDirectoryToSubDirectory("Bass"));
    EXPECT_TRUE(docs.selectedPath().empty());
    EXPECT_EQ(docs.currentDirectory(), B(top / "Bass"));
    EXPECT_TRUE(docs.canChangeDirectoryToParentDirectory());
    ASSERT_TRUE(docs.changeDirectoryToParentDirectory());
    EXPECT_TRUE(docs.isInTopDirectory());

    ASSERT_TRUE(docs.changeDirectory("Bass/Deep"));
    EXPECT_EQ(docs.currentDirectory(), B(top / "Bass" / "Deep"));
    // Climbing is kept only while it stays inside, and is not kept in the path.
    ASSERT_TRUE(docs.changeDirectory("Bass/Deep/../../Lead"));
    EXPECT_EQ(docs.currentDirectory(), B(top / "Lead"));
    // An empty path means the top directory itself.
    ASSERT_TRUE(docs.changeDirectory(""));
    EXPECT_TRUE(docs.isInTopDirectory());
}

TEST_F(FileManagerTest, ChangeDirectoryRefusesTargetsOutsideTheRealTop) {
    // By name both links lie inside Bass, but Escape resolves to a folder outside the top and
    // Inside to one within it. The decision has to rest on the resolved target.
    stdfs::create_directory_symlink(outside, top / "Bass" / "Escape");
    stdfs::create_directory_symlink(top / "Lead", top / "Bass" / "Inside");
    ASSERT_TRUE(docs.changeDirectory("Bass"));
    // Covers climbing out, a link leading out, a missing folder, a file and an absolute path. The
    // last string has 11 bytes including a zero byte; cut off there it would read "Lead", an
    // existing folder.
    const std::vector<std::string> refused{"..",           "../Outside", "Bass/../..", "Bass/Escape",
                                           "Bass/Missing", "a.snd",      "/tmp",       std::string("Lead\0/../..", 11)};
    for (const std::string& relative : refused) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(docs.changeDirectory(relative));
        // A refused change leaves the current directory where it was.
        EXPECT_EQ(docs.currentDirectory(), B(top / "Bass"));
    }
    // A link that stays inside leads to the directory it names.
    ASSERT_TRUE(docs.changeDirectory("Bass/Inside"));
    EXPECT_EQ(docs.currentDirectory(), B(top / "Lead"));
}

TEST_F(FileManagerTest, LoadReadsTheSelectedFileOrSaysWhyNot) {
    EXPECT_FALSE(docs.load().first);
    EXPECT_EQ(docs.errorMessage(), "No file selected.");
    // A folder may be selected, but loading it is refused with its own message and an empty text.
    docs.select("Bass");
    const auto refused = docs.load();
    EXPECT_FALSE(refused.first);
    EXPECT_TRUE(refused.second.empty());
    EXPECT_EQ(docs.errorMessage(), "The selected file can not be load.");
    docs.select("a.snd");
    EXPECT_EQ(docs.load(), (std::pair<bool, std::string>{true, "A"}));
    // A successful call clears the message left by the failed one before it.
    EXPECT_EQ(docs.errorMessage(), "");
}

TEST_F(FileManagerTest, SaveCleansTheNameReplacesAFileAndSelectsIt) {
    // The slash turns into a dash instead of naming a subfolder, and the selection carries the
    // cleaned name.
    ASSERT_TRUE(docs.save("Warm/Pad.snd", "pad"));
    EXPECT_EQ(fileText(top / "Warm-Pad.snd"), "pad");
    EXPECT_EQ(docs.selectedPath(), B(top / "Warm-Pad.snd"));

    ASSERT_TRUE(docs.save("a.snd", "new A"));
    EXPECT_EQ(fileText(top / "a.snd"), "new A");

    // A folder of that name is never written over.
    EXPECT_FALSE(docs.save("Bass", "text"));
    EXPECT_EQ(docs.errorMessage(), "Failed to save.");
    EXPECT_TRUE(stdfs::is_directory(top / "Bass"));
    // ".." contains none of the replaced characters, so cleaning leaves it as it is and it has to
    // be refused separately.
    EXPECT_FALSE(docs.save("..", "text"));
    EXPECT_EQ(docs.errorMessage(), "Failed to save.");

    ReadOnlyTree readOnly("Factory", top.string());
    EXPECT_FALSE(readOnly.save("c.snd", "c"));
    // A denied permission gives a different message from a write that was tried and failed.
    EXPECT_EQ(readOnly.errorMessage(), "It can not be saved here.");
    EXPECT_FALSE(stdfs::exists(top / "c.snd"));
}

TEST_F(FileManagerTest, RenameNeverReplacesAnExistingEntry) {
    EXPECT_FALSE(docs.rename("x"));
    EXPECT_EQ(docs.errorMessage(), "No file (or directory) selected.");

    docs.select("a.snd");
    // The refused move prints a diagnostic to stderr. It is captured here to keep the test output
    // tidy and to check its start; the system's reason after the last colon is left open.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(docs.rename("B.snd"));
    const std::string diagnostic = testing::internal::GetCapturedStderr();
    EXPECT_EQ(docs.errorMessage(), "Failed to rename file (or directory).");
    EXPECT_TRUE(diagnostic.starts_with("moveItemAtPath:" + at("a.snd") + " -> " + at("B.snd") + " : "));
    EXPECT_EQ(fileText(top / "a.snd"), "A");
    EXPECT_EQ(fileText(top / "B.snd"), "B");

    // The failed rename left a.snd selected, so these attempts, and the successful rename after
    // them, need no new select.
    for (const char* name : {"", ".", ".."}) {
        EXPECT_FALSE(docs.rename(name));
        EXPECT_EQ(docs.errorMessage(), "Failed to rename file (or directory).");
    }
    EXPECT_EQ(fileText(top / "a.snd"), "A");

    ASSERT_TRUE(docs.rename("c/d.snd"));
    EXPECT_EQ(docs.errorMessage(), "");
    // The selection follows the entry to its new, cleaned name.
    EXPECT_EQ(docs.selectedPath(), B(top / "c-d.snd"));
    EXPECT_EQ(fileText(top / "c-d.snd"), "A");
    EXPECT_FALSE(stdfs::exists(top / "a.snd"));

    // Overrides just the rename permission, so the refusal below can come from that check while
    // B.snd is properly selected.
    struct NoRename : FileManager {
        using FileManager::FileManager;
        bool canRename(const std::string&) const override { return false; }
    } locked("Factory", top.string());
    locked.select("B.snd");
    EXPECT_FALSE(locked.rename("C.snd"));
    EXPECT_EQ(locked.errorMessage(), "The selected file (or directory) can not be renamed.");
}

TEST_F(FileManagerTest, RemoveDeletesTheSelectedTree) {
    // Without a selection remove answers with its "can not be deleted" message, whereas rename and
    // pack say that nothing is selected.
    EXPECT_FALSE(docs.remove());
    EXPECT_EQ(docs.errorMessage(), "The selected file (or directory) can not be deleted.");
    // Bass holds a file and a subfolder, so this needs a recursive delete.
    docs.select("Bass");
    ASSERT_TRUE(docs.remove());
    EXPECT_EQ(docs.errorMessage(), "");
    EXPECT_TRUE(docs.selectedPath().empty());
    EXPECT_FALSE(stdfs::exists(top / "Bass"));
    EXPECT_TRUE(stdfs::exists(top / "a.snd"));
}

TEST_F(FileManagerTest, MakeDirectoryRefusesTakenNames) {
    // An existing file blocks the name as well, with the same message as for a directory.
    EXPECT_FALSE(docs.makeDirectory("a.snd"));
    EXPECT_EQ(docs.errorMessage(), "There is a directory with the same name.");
    EXPECT_FALSE(docs.makeDirectory(".."));
    EXPECT_EQ(docs.errorMessage(), "Failed to create the directory.");
    // The colon becomes a dash, and the new folder ends up selected under the cleaned name.
    ASSERT_TRUE(docs.makeDirectory("Pads:Warm"));
    EXPECT_TRUE(stdfs::is_directory(top / "Pads-Warm"));
    EXPECT_EQ(docs.selectedPath(), B(top / "Pads-Warm"));

    ReadOnlyTree readOnly("Factory", top.string());
    EXPECT_FALSE(readOnly.makeDirectory("New"));
    EXPECT_EQ(readOnly.errorMessage(), "No directory can be created in this directory.");
}

TEST_F(FileManagerTest, PasteCopiesUnderItsOwnNameButNeverOverAnEntry) {
    // The message ends in a line break because the manager appends the current directory on a
    // second line.
    const std::string refused = "Copied file can not be pasted into this directory.\n";
    ASSERT_TRUE(docs.changeDirectoryToSubDirectory("Lead"));
    ASSERT_TRUE(docs.copyFilesToCurrentDirectory(B(top / "a.snd")));
    EXPECT_EQ(fileText(top / "Lead" / "a.snd"), "A");
    ASSERT_TRUE(docs.copyFilesToCurrentDirectory(B(top / "Bass")));
    EXPECT_EQ(fileText(top / "Lead" / "Bass" / "b1.snd"), "b1");
    EXPECT_TRUE(stdfs::is_directory(top / "Lead" / "Bass" / "Deep"));

    // Changes the source after the first paste, so that an overwrite would show: the copy in Lead
    // must still read "A".
    home.write("Docs/a.snd", "changed");
    EXPECT_FALSE(docs.copyFilesToCurrentDirectory(B(top / "a.snd")));
    EXPECT_EQ(docs.errorMessage(), refused + (top / "Lead").string());
    EXPECT_EQ(fileText(top / "Lead" / "a.snd"), "A");
    EXPECT_FALSE(docs.copyFilesToCurrentDirectory(B(top / "missing.snd")));

    // A folder into its own subtree.
    ASSERT_TRUE(docs.changeDirectory("Bass/Deep"));
    // The copy would land inside its own source, so the tree being read would grow while it is
    // copied. canPaste already says no, and the paste leaves Deep empty.
    EXPECT_FALSE(docs.canPaste(B(top / "Bass")));
    EXPECT_FALSE(docs.copyFilesToCurrentDirectory(B(top / "Bass")));
    EXPECT_EQ(docs.errorMessage(), refused + (top / "Bass" / "Deep").string());
    EXPECT_TRUE(stdfs::is_empty(top / "Bass" / "Deep"));
    // The closest case: the current directory is the very folder being pasted.
    ASSERT_TRUE(docs.changeDirectory("Bass"));
    EXPECT_FALSE(docs.copyFilesToCurrentDirectory(B(top / "Bass")));
}

TEST_F(FileManagerTest, PackAndUnpackAFolder) {
    const stdfs::path archive = home.path() / "bass.zip";
    EXPECT_FALSE(docs.pack(B(archive)));
    EXPECT_EQ(docs.errorMessage(), "No file (or directory) selected.");
    // Lead has no entries. Packing it is refused and leaves no archive file behind.
    docs.select("Lead");
    EXPECT_FALSE(docs.pack(B(archive)));
    EXPECT_EQ(docs.errorMessage(), "The directory is empty.");
    EXPECT_FALSE(stdfs::exists(archive));

    docs.select("Bass");
    ASSERT_TRUE(docs.pack(B(archive)));
    EXPECT_EQ(docs.errorMessage(), "");

    // Unpacks under a different top, so the result shows what the archive itself carries: the
    // folder name Bass, its file, and the empty folder Deep.
    stdfs::create_directories(home.path() / "Other");
    FileManager other("Other", (home.path() / "Other").string());
    ASSERT_TRUE(other.unpack(B(archive)));
    EXPECT_EQ(fileText(home.path() / "Other" / "Bass" / "b1.snd"), "b1");
    EXPECT_TRUE(stdfs::is_directory(home.path() / "Other" / "Bass" / "Deep"));

    // The name ends in .zip but the content is plain text, so the failure comes from reading the
    // content.
    const stdfs::path notAnArchive = home.write("not.zip", "plain text");
    EXPECT_FALSE(other.unpack(B(notAnArchive)));
    EXPECT_EQ(other.errorMessage(), "Failed to unpack the file.");

    ReadOnlyTree readOnly("Factory", top.string());
    EXPECT_FALSE(readOnly.unpack(B(archive)));
    // The manager never left its top, so the second line of the message is the top directory.
    EXPECT_EQ(readOnly.errorMessage(), "The file can not be unpacked into this directory.\n" + top.string());
}

TEST_F(FileManagerTest, RenameCurrentDirectory) {
    // At the top directory itself renaming is refused, since the manager's tree hangs on that
    // path.
    EXPECT_FALSE(docs.canRenameCurrentDirectory());
    EXPECT_FALSE(docs.renameCurrentDirectory("Top"));
    EXPECT_EQ(docs.errorMessage(), "The directory names can not be changed.");

    ASSERT_TRUE(docs.changeDirectoryToSubDirectory("Bass"));
    // Lead is a sibling of Bass, so the taken name is looked up in the parent, not inside the
    // current directory.
    EXPECT_FALSE(docs.renameCurrentDirectory("Lead"));
    EXPECT_EQ(docs.errorMessage(), "There is a directory with the same name.");
    EXPECT_FALSE(docs.renameCurrentDirectory(".."));
    EXPECT_EQ(docs.errorMessage(), "Failed to rename the directory.");
    EXPECT_TRUE(stdfs::exists(top / "Lead"));

    // The selected path runs through the old folder name and would point nowhere after the rename.
    // The selection is therefore cleared, while the current directory moves on to the new name.
    docs.select("b1.snd");
    ASSERT_TRUE(docs.renameCurrentDirectory("Sub/Bass"));
    EXPECT_EQ(docs.errorMessage(), "");
    EXPECT_EQ(docs.currentDirectory(), B(top / "Sub-Bass"));
    EXPECT_TRUE(docs.selectedPath().empty());
    EXPECT_EQ(fileText(top / "Sub-Bass" / "b1.snd"), "b1");
}

}  // namespace
