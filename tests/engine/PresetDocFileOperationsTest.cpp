/*
 * Runs PresetDocFileManager's file operations on a real folder tree in a temporary home and checks
 * return value, error message and the files left on disk. A test enters a root with
 * changeDirectory, selects an entry, then acts. The order matters, because copy, rename, remove
 * and pack work on the selected entry, while paste and makeDirectory work on the current
 * directory. Copied entries wait in a clipboard that outlives navigation, and unpack writes into
 * User wherever the browser stands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DocumentLibraryFixtures.hpp"
#include "tests/support/ZipArchives.hpp"

namespace {

using Drevik::PresetDocFileManager;
using Drevik::Test::entryNames;
using Drevik::Test::fileText;
using Drevik::Test::makeArchive;
namespace stdfs = std::filesystem;

// Lists folders as well as files, so even a stray empty folder changes the result. The set makes
// two snapshots comparable although the directory iterator promises no order.
std::set<std::string> tree(const stdfs::path& folder) {
    std::set<std::string> paths;
    for (const auto& item : stdfs::recursive_directory_iterator(folder)) {
        paths.insert(stdfs::relative(item.path(), folder).string());
    }
    return paths;
}

// Goes through the string form to reach the manager's own path type, so expected directories and
// arguments are built the same way.
PresetDocFileManager::path B(const stdfs::path& path) { return path.string(); }

class PresetDocFileOperationsTest : public Drevik::Test::DocumentLibraryTest {
protected:
    // Must stay above archive: members are initialized in declaration order, and archive's
    // initializer already calls this manager.
    std::unique_ptr<PresetDocFileManager> sound = makeSound();
    // Lies directly in the home folder, outside User, so packing never adds an entry to the
    // folders under test.
    const stdfs::path archive = home.path() / ("pack." + sound->pack_file_extension());
};

// No changeDirectory comes first, so the manager is still where it starts, above the roots, with
// no current directory to act on.
TEST_F(PresetDocFileOperationsTest, EverythingFailsQuietlyAtTheVirtualHome) {
    EXPECT_FALSE(sound->canRename("User"));
    EXPECT_FALSE(sound->canRemove("User"));
    EXPECT_FALSE(sound->canPack("User"));
    EXPECT_FALSE(sound->canMakeDirectory());
    EXPECT_FALSE(sound->canRenameCurrentDirectory());
    EXPECT_FALSE(sound->fileExistCheckForSaving("Mine"));
    EXPECT_FALSE(sound->copy());
    EXPECT_FALSE(sound->paste());
    EXPECT_FALSE(sound->remove());
    EXPECT_FALSE(sound->rename("x"));
    EXPECT_FALSE(sound->makeDirectory("x"));
    EXPECT_FALSE(sound->renameCurrentDirectory("x"));
    EXPECT_FALSE(sound->pack(B(archive)));
    // Checked after all the refusals: an operation that does not apply here must leave no message,
    // unlike one that was tried and failed.
    EXPECT_EQ(sound->errorMessage(), "");
    // The move targets are there wherever the browser is.
    const auto folders = sound->directoryListUnderUserDirectory();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].directory, B(user));
    EXPECT_EQ(folders[0].depth, 0u);
    EXPECT_EQ(folders[1].directory, B(user / "Bass"));
    EXPECT_EQ(folders[1].depth, 1u);
}

TEST_F(PresetDocFileOperationsTest, PermissionQueriesTakeOnlyEntryNames) {
    ASSERT_TRUE(sound->changeDirectory("User:Bass"));
    EXPECT_TRUE(sound->canRename("Deep.cendrova_snd"));
    EXPECT_TRUE(sound->canPack("Deep.cendrova_snd"));
    // From User:Bass the last two names lead to files that do exist one level up, so they must be
    // refused for their form and not because nothing is found.
    for (const char* name : {"", ".", "..", "../Mine.cendrova_snd", "../notes.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sound->canRename(name) || sound->canRemove(name) || sound->canPack(name) || sound->canMove(name) ||
                     sound->canDuplicate(name));
    }
    ASSERT_TRUE(sound->changeDirectory("User:."));
    // Packing asks for a document, while renaming accepts a plain text file too.
    EXPECT_FALSE(sound->canPack("notes.txt"));
    EXPECT_TRUE(sound->canRename("notes.txt"));
}

TEST_F(PresetDocFileOperationsTest, RenameKeepsTheDocumentExtension) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Mine.cendrova_snd"));
    // The new name comes without an extension and the file still ends up as Yours.cendrova_snd,
    // with the selection following it.
    ASSERT_TRUE(sound->rename("Yours"));
    EXPECT_EQ(fileText(user / "Yours.cendrova_snd"), "user mine");
    EXPECT_EQ(sound->selectedItem().name(), "Yours.cendrova_snd");

    ASSERT_TRUE(selectNamed(*sound, "Bass"));
    // A folder takes the name exactly as given, with no extension added.
    ASSERT_TRUE(sound->rename("Low End"));
    EXPECT_TRUE(stdfs::is_directory(user / "Low End"));

    // Onto a taken name nothing moves.
    ASSERT_TRUE(selectNamed(*sound, "notes.txt"));
    EXPECT_FALSE(sound->rename("Yours.cendrova_snd"));
    EXPECT_EQ(sound->errorMessage(), "Failed to rename file (or directory).");
    // Both files are read back because a plain filesystem rename may silently replace an existing
    // target.
    EXPECT_EQ(fileText(user / "Yours.cendrova_snd"), "user mine");
    EXPECT_EQ(fileText(user / "notes.txt"), "notes");
}

TEST_F(PresetDocFileOperationsTest, CopyInFactoryPasteInUser) {
    const std::string refused = "Copied file can not be pasted into this directory.\n";
    ASSERT_TRUE(sound->changeDirectory("Factory:."));
    ASSERT_TRUE(selectNamed(*sound, "readme.txt"));
    // Only documents can be copied from here, so the text file is refused before anything reaches
    // the clipboard.
    EXPECT_FALSE(sound->copy());
    ASSERT_TRUE(selectNamed(*sound, "Init.cendrova_snd"));
    ASSERT_TRUE(sound->copy());
    // Factory can be copied from but not pasted into. The clipboard must keep its entry after this
    // refusal, since the next paste uses it.
    EXPECT_FALSE(sound->paste());

    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(sound->paste());
    EXPECT_EQ(fileText(user / "Init.cendrova_snd"), "factory init");
    EXPECT_EQ(sound->errorMessage(), "");
    // Init.cendrova_snd is there now, and paste never overwrites. The message is the fixed text, a
    // line break and the target directory.
    EXPECT_FALSE(sound->paste());
    EXPECT_EQ(sound->errorMessage(), refused + user.string());
    // The clipboard survives navigation and pastes.
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Bass"));
    ASSERT_TRUE(sound->paste());
    EXPECT_EQ(fileText(user / "Bass" / "Init.cendrova_snd"), "factory init");
}

TEST_F(PresetDocFileOperationsTest, FoldersPasteWithEverythingInThemButNeverIntoThemselves) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Bass"));
    ASSERT_TRUE(sound->copy());
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Bass"));
    // The target is the copied folder itself. The tree check below proves that no half-made
    // Bass/Bass is left behind.
    EXPECT_FALSE(sound->paste());
    EXPECT_EQ(sound->errorMessage(), "Copied file can not be pasted into this directory.\n" + (user / "Bass").string());
    EXPECT_EQ(tree(user / "Bass"), (std::set<std::string>{"Deep.cendrova_snd", "Low.cendrova_snd"}));

    ASSERT_TRUE(sound->changeDirectory("Factory:Bass"));
    EXPECT_FALSE(sound->paste());
    // Program accepts single documents, as the next test shows, but not a folder.
    ASSERT_TRUE(sound->changeDirectory("Program:."));
    EXPECT_FALSE(sound->paste());
    EXPECT_FALSE(stdfs::exists(program / "Bass"));
}

TEST_F(PresetDocFileOperationsTest, ProgramTakesDocumentsThatAreNotThereYet) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Mine.cendrova_snd"));
    ASSERT_TRUE(sound->copy());
    ASSERT_TRUE(sound->changeDirectory("Program:."));
    ASSERT_TRUE(sound->paste());
    EXPECT_EQ(namesOf(sound->programList()).back(), "Mine.cendrova_snd");

    // Changes the source after the first paste, so an overwrite would show up as "changed mine" in
    // Program instead of the earlier "user mine".
    document("User/Mine", "changed mine");
    EXPECT_FALSE(sound->paste());
    EXPECT_EQ(sound->errorMessage(), "Copied file can not be pasted into this directory.\n" + program.string());
    EXPECT_EQ(fileText(program / "Mine.cendrova_snd"), "user mine");
}

TEST_F(PresetDocFileOperationsTest, RemovingTheCopiedEntryEmptiesTheClipboard) {
    ASSERT_TRUE(sound->changeDirectory("User:Bass"));
    ASSERT_TRUE(selectNamed(*sound, "Deep.cendrova_snd"));
    ASSERT_TRUE(sound->copy());
    ASSERT_TRUE(sound->remove());
    EXPECT_FALSE(sound->selectedItem());
    EXPECT_FALSE(stdfs::exists(user / "Bass" / "Deep.cendrova_snd"));
    // Puts a new file at the removed path. A clipboard that merely remembered the path would find
    // it and paste it, so the refusal below proves that remove emptied the clipboard.
    document("User/Bass/Deep", "a new deep");
    ASSERT_TRUE(sound->changeDirectory("User:."));
    EXPECT_FALSE(sound->paste());
    EXPECT_FALSE(stdfs::exists(user / "Deep.cendrova_snd"));

    // Renaming the copied entry empties it too.
    ASSERT_TRUE(selectNamed(*sound, "Mine.cendrova_snd"));
    ASSERT_TRUE(sound->copy());
    ASSERT_TRUE(sound->rename("Moved"));
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Bass"));
    EXPECT_FALSE(sound->paste());
}

TEST_F(PresetDocFileOperationsTest, FoldersAreMadeAndRenamedInPlace) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    EXPECT_TRUE(sound->canMakeDirectory());
    // The root folder of User itself cannot be renamed, only folders below it.
    EXPECT_FALSE(sound->canRenameCurrentDirectory());
    ASSERT_TRUE(sound->makeDirectory("Pads"));
    // The new folder becomes the selection, which the empty-pack test relies on.
    EXPECT_EQ(sound->selectedItem().name(), "Pads");
    EXPECT_FALSE(sound->makeDirectory("Bass"));
    EXPECT_EQ(sound->errorMessage(), "There is a directory with the same name.");

    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Pads"));
    EXPECT_TRUE(sound->canRenameCurrentDirectory());
    EXPECT_FALSE(sound->renameCurrentDirectory("Bass"));
    EXPECT_EQ(sound->errorMessage(), "There is a directory with the same name.");
    ASSERT_TRUE(sound->renameCurrentDirectory("Warm Pads"));
    // The current path must follow the rename, or the browser would point at a folder that is
    // gone.
    EXPECT_EQ(sound->currentDirectory(), "User:Warm Pads");
    EXPECT_EQ(sound->directoryName(), "Warm Pads");
}

TEST_F(PresetDocFileOperationsTest, PackOfOneDocumentHoldsThatFile) {
    EXPECT_EQ(sound->pack_file_extension(), "cendrova_snd_pack");
    ASSERT_TRUE(sound->changeDirectory("Factory:."));
    // Nothing is selected after entering a directory, so there is nothing to pack.
    EXPECT_FALSE(sound->pack(B(archive)));
    ASSERT_TRUE(selectNamed(*sound, "readme.txt"));
    EXPECT_FALSE(sound->pack(B(archive)));
    EXPECT_EQ(sound->errorMessage(), "");
    EXPECT_FALSE(stdfs::exists(archive));

    ASSERT_TRUE(selectNamed(*sound, "Keys.cendrova_snd"));
    ASSERT_TRUE(sound->pack(B(archive)));
    // The entry is the bare file name without any Factory folder, which is why unpacking puts it
    // at the top of User.
    EXPECT_EQ(entryNames(archive), (std::vector<std::string>{"Keys.cendrova_snd"}));
    ASSERT_TRUE(sound->unpack(B(archive)));
    EXPECT_EQ(fileText(user / "Keys.cendrova_snd"), "factory keys");
    // Unpacking leaves the browser where it was.
    EXPECT_EQ(sound->currentDirectory(), "Factory:.");
    EXPECT_EQ(sound->selectedItem().name(), "Keys.cendrova_snd");
}

TEST_F(PresetDocFileOperationsTest, PackOfAFolderRecreatesItInUser) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Bass"));
    ASSERT_TRUE(sound->pack(B(archive)));
    // Compared as a set because the order of entries is not fixed. Names start with the packed
    // folder, and the folder has no entry of its own.
    const std::vector<std::string> entries = entryNames(archive);
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()),
              (std::set<std::string>{"Bass/Deep.cendrova_snd", "Bass/Low.cendrova_snd"}));

    // Documents of the same names are replaced; others stay.
    document("User/Bass/Deep", "edited deep");
    document("User/Bass/Extra", "extra");
    // Returns to the place above the roots, showing that unpack needs no current directory.
    ASSERT_TRUE(sound->changeDirectory(""));
    ASSERT_TRUE(sound->unpack(B(archive)));
    EXPECT_EQ(fileText(user / "Bass" / "Deep.cendrova_snd"), "user deep");
    EXPECT_EQ(fileText(user / "Bass" / "Extra.cendrova_snd"), "extra");

    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(sound->makeDirectory("Empty"));
    const stdfs::path emptyPack = home.path() / "empty.cendrova_snd_pack";
    // makeDirectory left Empty selected. The refusal has to come before an archive file is
    // created.
    EXPECT_FALSE(sound->pack(B(emptyPack)));
    EXPECT_EQ(sound->errorMessage(), "The directory is empty.");
    EXPECT_FALSE(stdfs::exists(emptyPack));
}

TEST_F(PresetDocFileOperationsTest, UnpackRefusesWhatIsNoArchiveAndNeedsAUserRoot) {
    ASSERT_TRUE(sound->changeDirectory("User:."));
    // The extension is right and only the content is wrong, so the refusal must come from reading
    // the file.
    const stdfs::path text = home.write("plain.cendrova_snd_pack", "not a zip");
    EXPECT_FALSE(sound->unpack(B(text)));
    EXPECT_EQ(sound->errorMessage(), "Failed to unpack the file.");

    auto factoryOnly = make(true, false, false);
    ASSERT_TRUE(selectNamed(*factoryOnly, "Keys.cendrova_snd"));
    ASSERT_TRUE(factoryOnly->pack(B(archive)));
    // The archive is good, but this manager has no User root to unpack into.
    EXPECT_FALSE(factoryOnly->unpack(B(archive)));
}

TEST_F(PresetDocFileOperationsTest, UnpackWritesNothingOutsideUser) {
    const stdfs::path absolute = home.path() / "Absolute";
    // The first two entries climb out of User, the second behind a harmless-looking folder:
    // Bass/../../ comes down to ../ and would land in Sound. The third is an absolute path, the
    // fourth macOS metadata, and only the last may be written.
    makeArchive(archive, {{"../Escaped.cendrova_snd", "climbed"},
                          {"Bass/../../Escaped2.cendrova_snd", "climbed"},
                          {(absolute / "Abs.cendrova_snd").string(), "absolute"},
                          {"__MACOSX/._Good.cendrova_snd", "resource fork"},
                          {"Good.cendrova_snd", "good"}});
    // Taken after the archive is written, so the archive appears in both snapshots.
    const std::set<std::string> before = tree(home.path());
    // Unwanted entries are skipped and do not make the whole unpack fail.
    ASSERT_TRUE(sound->unpack(B(archive)));
    EXPECT_EQ(fileText(user / "Good.cendrova_snd"), "good");
    std::set<std::string> after = tree(home.path());
    after.erase("Sound/User/Good.cendrova_snd");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(stdfs::exists(absolute));
}

}  // namespace
