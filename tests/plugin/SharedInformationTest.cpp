/*
 * Checks where the plugin finds its data, resource and configuration folders and which of them it
 * creates. The fixture supplies a temporary home, and single tests then change environment
 * variables to reach the fallbacks. The path functions are static and give new answers after such
 * a change within one test. User folders are created on request, whereas resource folders are only
 * reported if present. The last tests cover the defaults file and the one store shared by its
 * callers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "plugin/Shared_Information.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so environment goes first, while home still exists. Keep
// this order, because the tests lay their overrides on top of the home's setup.
class SharedInformationTest : public ::testing::Test {
protected:
    Drevik::Test::TemporaryHome home;
    Drevik::Test::ScopedEnvironment environment;
};

TEST_F(SharedInformationTest, UserRootsLieBelowTheDataRootOneFolderPerKindAndAreMadeWhenAskedFor) {
    const fs::path data = home.dataRoot();
    EXPECT_EQ(Shared_Information::dataRootPath(), data);
    // Asking for the data root alone creates none of the folders for the different kinds.
    EXPECT_FALSE(fs::exists(data / "Sound Presets"));

    const struct {
        std::string (*path)();
        fs::path expected;
    } roots[] = {
        {&Shared_Information::soundUserDataDirectoryPath, data / "Sound Presets" / "User"},
        {&Shared_Information::soundProgramDataDirectoryPath, data / "Sound Presets" / "Program"},
        {&Shared_Information::midimappingUserDataDirectoryPath, data / "MIDI Mapping" / "User"},
        {&Shared_Information::arpeggiatorUserDataDirectoryPath, data / "Arpeggiator" / "User"},
        {&Shared_Information::microtuningUserDataDirectoryPath, data / "Microtuning" / "User"},
    };
    for (const auto& root : roots) {
        SCOPED_TRACE(root.expected);
        // Checked just before each call, this also shows that a call creates only its own folder:
        // asking for the User sound folder has not created Program beside it.
        EXPECT_FALSE(fs::exists(root.expected));
        EXPECT_EQ(root.path(), root.expected.string());
        EXPECT_TRUE(fs::is_directory(root.expected));
    }
}

// One call creates all five folders, without any of the path functions being asked first.
TEST_F(SharedInformationTest, InitialSetupMakesEveryUserRoot) {
    Shared_Information::initialSetup();
    const fs::path data = home.dataRoot();
    for (const fs::path kind :
         {"Sound Presets/User", "Sound Presets/Program", "MIDI Mapping/User", "Arpeggiator/User", "Microtuning/User"}) {
        EXPECT_TRUE(fs::is_directory(data / kind)) << kind;
    }
}

TEST_F(SharedInformationTest, ARootThatCannotBeMadeAnswersEmpty) {
    // A plain file now occupies the name the folder needs, so creating "MIDI Mapping/User" fails.
    // The answer is an empty string, and the other kinds are not affected.
    home.write("data/MIDI Mapping", "a file in the way");
    EXPECT_EQ(Shared_Information::midimappingUserDataDirectoryPath(), "");
    EXPECT_NE(Shared_Information::arpeggiatorUserDataDirectoryPath(), "");
}

TEST_F(SharedInformationTest, DataRootFallsBackToXdgDataHomeThenHome) {
    // DREVIK_HOME takes precedence, so it has to go before the fallbacks can be seen. Next comes
    // XDG_DATA_HOME with "drevik" appended, then ".local/share/drevik" below HOME.
    environment.unset("DREVIK_HOME");
    environment.set("XDG_DATA_HOME", (home.path() / "xdg").string());
    environment.set("HOME", (home.path() / "user").string());
    EXPECT_EQ(Shared_Information::dataRootPath(), home.path() / "xdg" / "drevik");
    EXPECT_EQ(Shared_Information::soundUserDataDirectoryPath(),
              (home.path() / "xdg" / "drevik" / "Sound Presets" / "User").string());

    // A relative XDG folder does not count.
    environment.set("XDG_DATA_HOME", "relative/data");
    // A relative value gives the same result as the unset variable checked next; it is not
    // resolved against the working directory.
    EXPECT_EQ(Shared_Information::dataRootPath(), home.path() / "user" / ".local" / "share" / "drevik");
    environment.unset("XDG_DATA_HOME");
    EXPECT_EQ(Shared_Information::dataRootPath(), home.path() / "user" / ".local" / "share" / "drevik");
}

TEST_F(SharedInformationTest, ResourcesComeFromTheConfiguredFolderElseTheBuildsOwn) {
    EXPECT_EQ(Shared_Information::frameworkResourcePath(), home.resourceRoot().string());
    // Without the variable the lookup falls through to the folder compiled in as
    // DREVIK_BUILD_RESOURCES_DIR.
    environment.unset("DREVIK_RESOURCES");
    // The test program is not installed, so the resources its build made serve.
    EXPECT_EQ(Shared_Information::frameworkResourcePath(), DREVIK_BUILD_RESOURCES_DIR);
}

TEST_F(SharedInformationTest, TheFrameworkBundleIsTheResourceFolder) {
    const auto bundle = Shared_Information::frameworkBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->resourcePath(), home.resourceRoot().string());
    // The picture is written after the bundle was obtained and is still found. The lookup joins
    // subfolder, name and extension into "Images/headerTitle.png".
    const fs::path picture = home.write("resources/Images/headerTitle.png", "png");
    EXPECT_EQ(bundle->pathForResource("headerTitle", "png", "Images"), picture.string());
    // A configured folder that does not exist gives a null bundle, so callers have to check the
    // pointer before using it.
    environment.set("DREVIK_RESOURCES", (home.path() / "missing").string());
    EXPECT_EQ(Shared_Information::frameworkBundle(), nullptr);
}

// Absence is expressed in two ways: the factory folder answers with an empty string, the start-up
// sound with an empty optional.
TEST_F(SharedInformationTest, FactoryRootAndStartUpSoundExistOnlyWhenTheResourcesHoldThem) {
    EXPECT_EQ(Shared_Information::soundFactoryDataDirectoryPath(), "");
    EXPECT_EQ(Shared_Information::defaultSoundPresetPath(), std::nullopt);
    // Asking does not make them: the resources are read-only.
    EXPECT_FALSE(fs::exists(home.resourceRoot() / "Sound Presets"));

    const fs::path sound = home.write("resources/Sound Presets/Default.cendrova_snd", "text");
    // The test has to create the Factory folder itself, because asking for its path never does so,
    // unlike with the user folders.
    fs::create_directories(home.resourceRoot() / "Sound Presets" / "Factory");
    EXPECT_EQ(Shared_Information::soundFactoryDataDirectoryPath(),
              (home.resourceRoot() / "Sound Presets" / "Factory").string());
    EXPECT_EQ(Shared_Information::defaultSoundPresetPath(), sound.string());
}

TEST_F(SharedInformationTest, SharedDefaultsAreOneStoreOfTheConfigFileThatKeepsItsRegisteredDefaults) {
    EXPECT_EQ(Shared_Information::userDefaultsFilePath(), home.configRoot() / "drevik" / "defaults.json");
    auto store = Shared_Information::sharedAppUserDefaults();
    ASSERT_NE(store, nullptr);
    // Registered defaults belong to the store object, so the 7 can be read later only if that same
    // object stays alive.
    store->registerDefaults({{"registered", 7}});
    const Foundation::NSUserDefaults* address = store.get();
    store.reset();
    // Nobody else holds it, yet the next caller gets the same store with its defaults.
    auto again = Shared_Information::sharedAppUserDefaults();
    // An equal address alone could belong to a new object placed in the freed memory. The
    // registered 7 on the next line rules that out.
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->integerForKey("registered"), 7);
    // Synchronizing puts the file on disk even though no value has been set explicitly, only a
    // default registered.
    EXPECT_TRUE(again->synchronize());
    EXPECT_TRUE(fs::is_regular_file(home.configRoot() / "drevik" / "defaults.json"));
}

TEST_F(SharedInformationTest, DefaultsFileFallsBackToTheHomeConfigFolder) {
    // With XDG_CONFIG_HOME gone, the path is built from HOME and ".config". This variable is
    // separate from the one that decides the data root.
    environment.unset("XDG_CONFIG_HOME");
    environment.set("HOME", (home.path() / "user").string());
    EXPECT_EQ(Shared_Information::userDefaultsFilePath(),
              home.path() / "user" / ".config" / "drevik" / "defaults.json");
}

}  // namespace
}  // namespace Drevik
