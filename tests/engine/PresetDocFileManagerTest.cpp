/*
 * Checks a document library against real directories, with a serializer that records what it is
 * handed and an observer that collects the reported places. A place is a string such as User:Bass,
 * a root and a directory below it, while the empty string is the virtual home that lists the
 * roots. The usual path is changeDirectory(), then select() on an item from itemList(), then
 * load(), rename() or remove() on that selection; save() writes into the current directory
 * instead. observer.take() returns the places gathered so far and empties the record, so an
 * expectation covers just what happened since the previous take().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DocumentLibraryFixtures.hpp"

namespace {

using Drevik::makeVirtualItem;
using Drevik::PresetDocFileManager;
using Drevik::SerializeWhat;
using Drevik::SerializeWhere;
using Drevik::Test::fileText;
using Item = PresetDocFileManager::Item;
using Type = Item::Type;
namespace stdfs = std::filesystem;

// The fixture supplies the directories, serializer and observer used below. The flags of make()
// stand for Factory, User and Program, so make(false, true, false) has the User root alone, while
// makeSound() has all three. Factory starts with Init, Keys and Bass/Sub, User with Mine,
// notes.txt and Bass/Deep, Program with 00 Piano and 01 Organ. Item positions and program numbers
// in the tests depend on these files.
class PresetDocFileManagerTest : public Drevik::Test::DocumentLibraryTest {};

// The two ways to build a library answer a bad config differently: create() returns null, the
// constructor throws.
TEST_F(PresetDocFileManagerTest, ConfigWithoutSerializerMakesNoLibrary) {
    PresetDocFileManager::Config config;
    config.pathConfig.userPath = user.string();
    EXPECT_FALSE(config);
    EXPECT_EQ(PresetDocFileManager::create(config, nullptr), nullptr);
    EXPECT_THROW({ PresetDocFileManager library(config, nullptr); }, std::invalid_argument);
}

TEST_F(PresetDocFileManagerTest, OnlyRootIsCurrentFromTheStart) {
    // With one root there is nothing to choose between, so the library opens in User:. instead of
    // at the virtual home.
    auto midi = make(false, true, false);
    EXPECT_EQ(midi->currentDirectory(), "User:.");
    EXPECT_EQ(midi->directoryName(), "Sound Presets");
    EXPECT_FALSE(midi->canChangeDirectoryToParentDirectory());
    EXPECT_TRUE(midi->canSave());
    // Passing true keeps the documents only, so the Bass folder and notes.txt drop out.
    EXPECT_EQ(namesOf(midi->itemList(true)), (std::vector<std::string>{"Mine.cendrova_snd"}));

    ASSERT_TRUE(midi->changeDirectoryToSubDirectory("Bass"));
    EXPECT_EQ(midi->currentDirectory(), "User:Bass");
    EXPECT_EQ(midi->directoryName(), "Bass");
    EXPECT_TRUE(midi->canChangeDirectoryToParentDirectory());
    ASSERT_TRUE(midi->changeDirectoryToParentDirectory());
    // Two entries for two moves: the place the library opened in was not reported.
    EXPECT_EQ(observer.take(), (std::vector<std::string>{"User:Bass", "User:."}));

    // One root has no home of its own: home keeps the place (and still tells the observer).
    ASSERT_TRUE(midi->changeDirectory("User:Bass"));
    ASSERT_TRUE(midi->select(midi->itemList(false).front()));
    // Drops the report of the move to Bass, so that the next take() shows only what going home
    // sends.
    observer.take();
    midi->changeDirectoryToHomeDirectory();
    EXPECT_EQ(midi->currentDirectory(), "User:Bass");
    // Going home clears the selection even though the place stays the same.
    EXPECT_FALSE(midi->selectedItem());
    EXPECT_EQ(observer.take(), (std::vector<std::string>{"User:Bass"}));
}

TEST_F(PresetDocFileManagerTest, ThreeRootsStartAtTheVirtualHome) {
    auto sound = makeSound();
    const std::vector<Item> roots = sound->itemList(false);
    EXPECT_EQ(namesOf(roots), (std::vector<std::string>{"Factory", "User", "Program"}));
    for (const Item& root : roots) {
        EXPECT_EQ(root.type(), Type::VIRTUAL_DIRECTORY);
        EXPECT_TRUE(root.isDirectory());
        // A root shown at the home has no path of its own; it is recognised by its name and type.
        EXPECT_TRUE(root.path().empty());
        EXPECT_FALSE(root.canLoad() || root.canCopy() || root.canRename());
    }
    EXPECT_EQ(sound->currentDirectory(), "");
    EXPECT_EQ(sound->directoryName(), "Sound Presets");
    EXPECT_FALSE(sound->canSave());
    EXPECT_FALSE(sound->canChangeDirectoryToParentDirectory());
    EXPECT_FALSE(sound->load());
    // The home is no real directory, so there is nowhere to write and nothing loadable to select.
    EXPECT_FALSE(sound->save("Anything"));

    ASSERT_TRUE(sound->select(roots[1]));
    EXPECT_EQ(sound->selectedItem(), makeVirtualItem("User"));
    // A refused select() does not keep the earlier choice: User was selected, and afterwards
    // nothing is.
    EXPECT_FALSE(sound->select(makeVirtualItem("Elsewhere")));
    EXPECT_FALSE(sound->selectedItem());

    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Factory"));
    EXPECT_EQ(sound->currentDirectory(), "Factory:.");
    EXPECT_EQ(sound->directoryName(), "Factory");
    EXPECT_TRUE(sound->canChangeDirectoryToParentDirectory());
    ASSERT_TRUE(selectNamed(*sound, "Init.cendrova_snd"));
    ASSERT_TRUE(sound->changeDirectoryToParentDirectory());
    EXPECT_EQ(sound->currentDirectory(), "");
    EXPECT_FALSE(sound->changeDirectoryToSubDirectory("Nowhere"));
    // The failed change to Nowhere adds no entry, so only the step into Factory and the step back
    // are reported.
    EXPECT_EQ(observer.take(), (std::vector<std::string>{"Factory:.", ""}));
    EXPECT_EQ(observer.managers.size(), 2u);
    EXPECT_EQ(observer.managers[0], sound.get());

    // Each root keeps its own place while the home is shown.
    ASSERT_TRUE(sound->changeDirectory("User:Bass"));
    ASSERT_TRUE(sound->changeDirectory(""));
    // Entering User by name returns to User:Bass, where that root was left, and not to its top.
    // Naming the place as User:. is the way to reach the top for certain.
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("User"));
    EXPECT_EQ(sound->currentDirectory(), "User:Bass");
    EXPECT_FALSE(sound->selectedItem());
}

TEST_F(PresetDocFileManagerTest, PlaceStringsStayInsideTheirRoot) {
    auto sound = makeSound();
    // The link's own path lies inside User while its target lies in Factory. A check on the text
    // of the path alone would let it through, so the link has to be resolved first.
    stdfs::create_directory_symlink(factory, user / "Bass" / "ToFactory");

    ASSERT_TRUE(sound->changeDirectory("User:."));
    EXPECT_EQ(sound->currentDirectory(), "User:.");
    EXPECT_EQ(observer.take(), (std::vector<std::string>{"User:."}));

    // The root is taken at once, the directory only when it is inside it.
    const std::vector<std::string> outside{"User:Missing", "User:..", "User:../Factory", "User:Bass/ToFactory",
                                           "User:/etc"};
    // User is already the current root here, so a refused directory changes nothing that can be
    // seen.
    for (const std::string& place : outside) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(sound->changeDirectory(place));
        EXPECT_EQ(sound->currentDirectory(), "User:.");
    }
    ASSERT_TRUE(sound->changeDirectory(""));
    // The call returns false and yet the place moves from the home to Factory:., because the root
    // is valid and only the directory is not. No notification goes out for this, as the take()
    // below shows, so a caller has to read currentDirectory() after a failure.
    EXPECT_FALSE(sound->changeDirectory("Factory:Missing"));
    EXPECT_EQ(sound->currentDirectory(), "Factory:.");
    EXPECT_TRUE(observer.take() == std::vector<std::string>{""});

    // An unknown root, no colon, two colons and a root in the wrong case. Unlike Factory:Missing,
    // these do not name a root, so the place stays entirely as it was.
    const std::vector<std::string> malformed{"Nope:.", "User", "User:Bass:Deep", "user:."};
    for (const std::string& place : malformed) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(sound->changeDirectory(place));
        EXPECT_EQ(sound->currentDirectory(), "Factory:.");
    }
    EXPECT_TRUE(observer.take().empty());

    // Dots are fine as long as the result stays inside the root, and the place is then reported in
    // its short form. An empty directory after the colon means the top of the root.
    ASSERT_TRUE(sound->changeDirectory("User:Bass/../Bass"));
    EXPECT_EQ(sound->currentDirectory(), "User:Bass");
    ASSERT_TRUE(sound->changeDirectory("User:"));
    EXPECT_EQ(sound->currentDirectory(), "User:.");
}

TEST_F(PresetDocFileManagerTest, ItemsOfARoot) {
    auto sound = makeSound();
    ASSERT_TRUE(sound->changeDirectory("User:."));
    // Written after the directory was entered, and still listed: itemList() looks at the disk when
    // it is called.
    home.write("Sound/User/Pad.CENDROVA_SND", "upper case");
    const std::vector<Item> items = sound->itemList(false);
    // Names are ordered with their case, so Pad comes before notes.txt, since capital letters sort
    // ahead of small ones.
    ASSERT_EQ(namesOf(items), (std::vector<std::string>{"Bass", "Mine.cendrova_snd", "Pad.CENDROVA_SND", "notes.txt"}));

    const Item& folder = items[0];
    EXPECT_EQ(folder.type(), Type::DIRECTORY);
    EXPECT_EQ(folder.stem(), "Bass");
    EXPECT_EQ(folder.extension(), "");
    // These flags depend on the root as well as the type: a folder in Factory can still be packed,
    // but not renamed or moved.
    EXPECT_TRUE(folder.canCopy() && folder.canPack() && folder.canRename() && folder.canMove());
    EXPECT_FALSE(folder.canLoad());

    const Item& preset = items[1];
    EXPECT_EQ(preset.type(), Type::PRESET);
    EXPECT_EQ(preset.path(), PresetDocFileManager::path((user / "Mine.cendrova_snd").string()));
    EXPECT_EQ(preset.stem(), "Mine");
    EXPECT_EQ(preset.extension(), "cendrova_snd");
    EXPECT_TRUE(preset.canLoad() && preset.canCopy() && preset.canPack() && preset.canRemove() &&
                preset.canDuplicate());

    // The extension is compared exactly.
    for (const Item* other : {&items[2], &items[3]}) {
        EXPECT_EQ(other->type(), Type::OTHER_FILE);
        EXPECT_FALSE(other->canLoad() || other->canCopy() || other->canPack());
        EXPECT_TRUE(other->canRename() && other->canRemove());
    }

    EXPECT_EQ(namesOf(sound->itemList(true)), (std::vector<std::string>{"Mine.cendrova_snd"}));

    Item copy = preset;
    // Items compare equal although their paths differ, so equality does not prove that two items
    // are the same file.
    EXPECT_TRUE(copy == Item("/elsewhere/Mine.cendrova_snd", Type::PRESET, "Mine", "cendrova_snd", {}));
    // clear() empties the name and takes away the permissions but leaves the path. Test an item
    // with its bool conversion, not by looking for an empty path.
    copy.clear();
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.name(), "");
    EXPECT_FALSE(copy.canLoad());
    EXPECT_EQ(copy.path(), preset.path());
}

TEST_F(PresetDocFileManagerTest, StemAndExtensionAreTrimmed) {
    auto midi = make(false, true, false);
    home.write("Sound/User/\tTabbed\n.cendrova_snd", "x");
    home.write("Sound/User/Spaced. cendrova_snd", "x");
    std::vector<Item> items = midi->itemList(false);
    // Folders come first and files follow by their raw names: Bass, the name starting with a tab,
    // Mine, Spaced, notes.txt. That puts the two odd names at 1 and 3. Sorted by trimmed names,
    // Tabbed would come after Spaced.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[1].stem(), "Tabbed");
    EXPECT_EQ(items[1].type(), Type::PRESET);
    EXPECT_EQ(items[3].stem(), "Spaced");
    // The space after the dot is trimmed before the extension is compared, so the file still
    // counts as a preset.
    EXPECT_EQ(items[3].type(), Type::PRESET);
    // The real file name selects the entry the trimmed name stands for.
    ASSERT_TRUE(midi->select(items[3]));
    ASSERT_TRUE(midi->load());
    EXPECT_EQ(midi->presetName(), "Spaced");
}

TEST_F(PresetDocFileManagerTest, FactoryIsReadOnly) {
    auto sound = makeSound();
    ASSERT_TRUE(sound->changeDirectory("Factory:."));
    EXPECT_FALSE(sound->canSave());
    EXPECT_FALSE(sound->canMakeDirectory());
    for (const Item& item : sound->itemList(false)) {
        SCOPED_TRACE(item.name());
        EXPECT_FALSE(item.canRename() || item.canRemove() || item.canMove() || item.canDuplicate());
        // The library's own answers for a name have to agree with the flags stored in the item,
        // since callers may ask either.
        EXPECT_FALSE(sound->canRename(item.name()) || sound->canRemove(item.name()) || sound->canMove(item.name()) ||
                     sound->canDuplicate(item.name()));
        // Packing only reads, so it stays possible in a read-only root for folders and presets
        // alike.
        EXPECT_EQ(item.canPack(), item.type() != Type::OTHER_FILE);
        EXPECT_EQ(sound->canPack(item.name()), item.type() != Type::OTHER_FILE);
        EXPECT_EQ(item.canLoad(), item.isPreset());
    }

    EXPECT_FALSE(sound->save("New"));
    // errorMessage() describes the latest refusal, so it is read directly after the call that
    // failed.
    EXPECT_EQ(sound->errorMessage(), "It can not be saved here.");
    EXPECT_FALSE(sound->makeDirectory("New"));
    EXPECT_EQ(sound->errorMessage(), "No directory can be created in this directory.");
    ASSERT_TRUE(selectNamed(*sound, "Init.cendrova_snd"));
    EXPECT_FALSE(sound->rename("Renamed"));
    EXPECT_EQ(sound->errorMessage(), "The selected file (or directory) can not be renamed.");
    EXPECT_FALSE(sound->remove());
    EXPECT_EQ(sound->errorMessage(), "The selected file (or directory) can not be deleted.");
    // The return values alone would not show a partial change, so the disk is checked too.
    EXPECT_EQ(fileText(factory / "Init.cendrova_snd"), "factory init");
    EXPECT_FALSE(stdfs::exists(factory / "New.cendrova_snd"));

    // Browsing and loading stay allowed.
    ASSERT_TRUE(sound->load());
    EXPECT_EQ(serializer.document, "factory init");
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Bass"));
    EXPECT_EQ(sound->directoryName(), "Bass");
}

TEST_F(PresetDocFileManagerTest, LoadAndSaveGoThroughTheSerializer) {
    auto sound = makeSound();
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Mine.cendrova_snd"));
    ASSERT_TRUE(sound->load());
    EXPECT_EQ(serializer.loaded, (std::vector<std::string>{"user mine"}));
    // The library passes on its configured mask, together with FILE as the destination;
    // setSerializeWhat() replaces that mask for the later calls.
    EXPECT_EQ(serializer.lastWhat, MASK);
    EXPECT_EQ(serializer.lastWhere, SerializeWhere::FILE);
    EXPECT_EQ(sound->presetName(), "Mine");

    // A document the serializer refuses leaves the name.
    serializer.accepts = false;
    // Any listed file can be selected, notes.txt included; it is load() that turns it down.
    ASSERT_TRUE(selectNamed(*sound, "notes.txt"));
    EXPECT_FALSE(sound->load());
    ASSERT_TRUE(sound->changeDirectoryToSubDirectory("Bass"));
    ASSERT_TRUE(selectNamed(*sound, "Deep.cendrova_snd"));
    EXPECT_FALSE(sound->load());
    EXPECT_EQ(sound->presetName(), "Mine");
    serializer.accepts = true;

    sound->setSerializeWhat(SerializeWhat::SOUND);
    serializer.document = "saved sound";
    // The slash becomes a dash, giving Warm-Pad in the current directory instead of a file Pad in
    // a folder Warm. The preset name and the selection take the changed name as well.
    ASSERT_TRUE(sound->save("Warm/Pad"));
    EXPECT_EQ(serializer.lastWhat, SerializeWhat::SOUND);
    EXPECT_EQ(fileText(user / "Bass" / "Warm-Pad.cendrova_snd"), "saved sound");
    EXPECT_EQ(sound->presetName(), "Warm-Pad");
    EXPECT_EQ(sound->selectedItem().name(), "Warm-Pad.cendrova_snd");
    // The check asks about the name that save writes.
    EXPECT_TRUE(sound->fileExistCheckForSaving("Warm/Pad"));
    EXPECT_TRUE(sound->fileExistCheckForSaving("Warm-Pad"));
    EXPECT_FALSE(sound->fileExistCheckForSaving("Cold"));

    serializer.document = "saved again";
    // save() replaces an existing file without asking. A caller that wants to warn first has to
    // use fileExistCheckForSaving().
    ASSERT_TRUE(sound->save("Warm-Pad"));
    EXPECT_EQ(fileText(user / "Bass" / "Warm-Pad.cendrova_snd"), "saved again");

    // Initializing goes through the serializer with the current mask and gives the sound the fixed
    // name initialized.
    sound->initialize();
    EXPECT_EQ(serializer.initializations, 1);
    EXPECT_EQ(serializer.lastWhat, SerializeWhat::SOUND);
    EXPECT_EQ(sound->presetName(), "initialized");
}

TEST_F(PresetDocFileManagerTest, LoadNextAndPreviousWalkTheDocuments) {
    auto sound = makeSound();
    // From the virtual home the first step enters Factory, reports that move and loads its first
    // document.
    ASSERT_TRUE(sound->loadNext());
    EXPECT_EQ(observer.take(), (std::vector<std::string>{"Factory:."}));
    EXPECT_EQ(sound->presetName(), "Init");
    ASSERT_TRUE(sound->loadNext());
    EXPECT_EQ(sound->presetName(), "Keys");
    // Stepping past the last document wraps to the first: Init, Keys, Init. The step back below
    // wraps the other way, from Init to Keys. The Bass folder is not part of the walk.
    ASSERT_TRUE(sound->loadNext());
    EXPECT_EQ(sound->presetName(), "Init");
    ASSERT_TRUE(sound->loadPrevious());
    EXPECT_EQ(sound->presetName(), "Keys");

    auto midi = make(false, true, false);
    // Leads to the virtual home even from a library's single root. There loadNext() has no Factory
    // to enter, as it did for the sound library, and fails.
    ASSERT_TRUE(midi->changeDirectoryToParentDirectory());
    EXPECT_EQ(midi->currentDirectory(), "");
    EXPECT_FALSE(midi->loadNext());
}

TEST_F(PresetDocFileManagerTest, BackupAndRestore) {
    auto sound = makeSound();
    EXPECT_FALSE(sound->canRestore());
    // Without an earlier backup() there is nothing to go back to, and restore() returns false.
    EXPECT_FALSE(sound->restore());
    sound->setPresetName("Before");
    // Keeps the preset name together with the serialized sound. Loading Keys replaces both, and
    // restore() brings both back.
    sound->backup();
    EXPECT_TRUE(sound->canRestore());
    ASSERT_TRUE(sound->loadFactoryPriset(1));
    EXPECT_EQ(sound->presetName(), "Keys");
    ASSERT_TRUE(sound->restore());
    EXPECT_EQ(sound->presetName(), "Before");
    EXPECT_EQ(serializer.document, "current sound");
}

TEST_F(PresetDocFileManagerTest, ProgramNumbersFollowTheListingOrder) {
    auto sound = makeSound();
    document("Program/Bright", "bright");
    document("Program/after", "after");
    // A folder in the Program root must not take up a number, or the programs listed after it
    // would shift.
    stdfs::create_directories(program / "Folder");
    EXPECT_EQ(namesOf(sound->programList()), (std::vector<std::string>{"00 Piano.cendrova_snd", "01 Organ.cendrova_snd",
                                                                       "Bright.cendrova_snd", "after.cendrova_snd"}));
    // A program number is a position in the listing, not the digits in the file name: Bright is 2
    // because two names sort ahead of it. Adding or removing a file therefore renumbers the ones
    // that follow.
    const std::vector<std::pair<int, std::string>> programs{{0, "piano"}, {1, "organ"}, {2, "bright"}, {3, "after"}};
    for (const auto& [number, text] : programs) {
        ASSERT_TRUE(sound->loadProgram(number));
        EXPECT_EQ(serializer.document, text);
    }
    EXPECT_EQ(sound->presetName(), "after");
    // Four programs take the numbers 0 to 3. A number outside that range fails and leaves the name
    // of the last loaded one.
    EXPECT_FALSE(sound->loadProgram(4));
    EXPECT_FALSE(sound->loadProgram(-1));
    EXPECT_EQ(sound->presetName(), "after");

    auto noPrograms = make(true, true, false);
    EXPECT_FALSE(noPrograms->loadProgram(0));
    // An empty Program root fails in the same way as a library that has none, even for number 0.
    stdfs::remove_all(program);
    stdfs::create_directories(program);
    EXPECT_FALSE(sound->loadProgram(0));
    EXPECT_EQ(sound->presetName(), "after");
}

TEST_F(PresetDocFileManagerTest, ProgramRootIsAFlatList) {
    auto sound = makeSound();
    stdfs::create_directories(program / "Hidden");
    ASSERT_TRUE(sound->changeDirectory("Program:."));
    // Hidden exists on disk, so the refusal comes from the root being flat and not from a missing
    // directory.
    EXPECT_FALSE(sound->changeDirectoryToSubDirectory("Hidden"));
    EXPECT_FALSE(sound->canMakeDirectory());
    EXPECT_FALSE(sound->makeDirectory("New"));
    EXPECT_EQ(sound->errorMessage(), "No directory can be created in this directory.");
    // Flat does not mean read-only: documents can still be saved here.
    EXPECT_TRUE(sound->canSave());
}

TEST_F(PresetDocFileManagerTest, HostListsTheTopDirectoryDocuments) {
    auto sound = makeSound();
    EXPECT_EQ(namesOf(sound->factoryPrisetList()),
              (std::vector<std::string>{"Init.cendrova_snd", "Keys.cendrova_snd"}));
    EXPECT_EQ(sound->factoryPrisetListForAUHost(), sound->factoryPrisetList());

    // From a subdirectory of Factory the host still gets the top directory's documents, and the
    // shown selection goes.
    ASSERT_TRUE(sound->changeDirectory("Factory:Bass"));
    ASSERT_TRUE(selectNamed(*sound, "Sub.cendrova_snd"));
    // Index 1 counts through Init and Keys at the top of Factory, whatever directory is shown. The
    // selected Sub belongs to the same root, so the selection is dropped.
    ASSERT_TRUE(sound->loadFactoryPrisetForAUHost(1));
    EXPECT_EQ(serializer.document, "factory keys");
    EXPECT_EQ(sound->presetName(), "Keys");
    EXPECT_FALSE(sound->selectedItem());
    EXPECT_FALSE(sound->loadFactoryPriset(2));

    // Another root's selection stays.
    ASSERT_TRUE(sound->changeDirectory("User:."));
    ASSERT_TRUE(selectNamed(*sound, "Mine.cendrova_snd"));
    // The shown place is in User this time, so loading from Factory leaves its selection alone.
    ASSERT_TRUE(sound->loadFactoryPriset(0));
    EXPECT_EQ(sound->selectedItem().name(), "Mine.cendrova_snd");

    // Changes what the host's index means: 1 stood for Keys before and stands for 01 Organ from
    // here on.
    sound->setUseProgListAsFactoryPrisetForAUv3Host(true);
    EXPECT_EQ(namesOf(sound->factoryPrisetListForAUHost()),
              (std::vector<std::string>{"00 Piano.cendrova_snd", "01 Organ.cendrova_snd"}));
    ASSERT_TRUE(sound->loadFactoryPrisetForAUHost(1));
    EXPECT_EQ(serializer.document, "organ");
    EXPECT_EQ(sound->presetName(), "01 Organ");

    auto userOnly = make(false, true, false);
    EXPECT_TRUE(userOnly->factoryPrisetList().empty());
    EXPECT_FALSE(userOnly->loadFactoryPriset(0));
}

// The host loads presets on its own thread while the screens browse and load on the main
// thread; the library lets one of them in at a time.
TEST_F(PresetDocFileManagerTest, HostAndMainThreadCallsDoNotOverlap) {
    auto sound = makeSound();
    constexpr int ROUNDS = 200;
    std::thread host([&] {
        for (int round = 0; round < ROUNDS; ++round) {
            // Alternates between the two Factory documents, so each round has one load that can
            // succeed.
            sound->loadFactoryPrisetForAUHost(round % 2);
            sound->currentDirectory();
        }
    });
    for (int round = 0; round < ROUNDS; ++round) {
        // The main thread moves between two directories holding one document each, Mine and Deep,
        // so loadNext() has exactly one to load in either.
        sound->changeDirectory(round % 2 == 0 ? "User:." : "User:Bass");
        sound->loadNext();
        sound->itemList(false);
    }
    // Joined before the serializer's record is read, so the checks below do not race with the host
    // thread.
    host.join();
    EXPECT_FALSE(serializer.overlapped);
    // One load per round from each thread makes 400 for 200 rounds. The loops ignore the return
    // values, so a load that failed because of the other thread would show up here as a lower
    // count.
    EXPECT_EQ(serializer.loaded.size(), 2u * ROUNDS);
}

}  // namespace
