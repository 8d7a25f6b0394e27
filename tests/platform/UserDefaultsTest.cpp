/*
 * Checks the defaults store, which keeps values in a JSON file under a temporary home. A read
 * looks at the stored value first, then at the registered default, then falls back to zero or
 * empty; synchronize() writes the stored values alone to the file. The tests compare what the
 * getters return with the file's raw text and the folder's contents, including damaged files and
 * paths that cannot be written. The rest cover change notifications and the sharing of one store
 * per file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/foundation/NSUserDefaults.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Foundation {
namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // The same file that tests prepare through home.write() as "config/drevik/defaults.json".
    std::filesystem::path file() const { return home.configRoot() / "drevik" / "defaults.json"; }
    std::string fileText() const { return Drevik::Test::fileText(file()); }

    // GoogleTest builds a new fixture for each test, so no test sees the home object of another.
    Drevik::Test::TemporaryHome home;
};

TEST_F(UserDefaultsTest, TypedValuesFallBackToRegisteredDefaultsThenZero) {
    NSUserDefaults defaults(file());
    defaults.registerDefaults({{"Tempo", 120.0f},
                               {"midiOmni", true},
                               {"midiChannel", 3},
                               {"dir", "home"},
                               {"ports", PropertyList::array({1, 2})}});
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("Tempo"), 120.0);
    EXPECT_TRUE(defaults.boolForKey("midiOmni"));
    EXPECT_EQ(defaults.integerForKey("midiChannel"), 3);
    EXPECT_EQ(defaults.stringForKey("dir"), "home");
    EXPECT_EQ(defaults.arrayForKey("ports"), PropertyList::array({1, 2}));
    // A key neither stored nor registered reads as the zero of the type asked for, and as null
    // when no type is asked.
    EXPECT_EQ(defaults.integerForKey("unknown"), 0);
    EXPECT_FALSE(defaults.boolForKey("unknown"));
    EXPECT_EQ(defaults.stringForKey("unknown"), "");
    EXPECT_TRUE(defaults.arrayForKey("unknown").empty());
    EXPECT_TRUE(defaults.objectForKey("unknown").is_null());

    defaults.setDouble(98.5, "Tempo");
    defaults.setBool(false, "midiOmni");
    defaults.setInteger(-7, "midiChannel");
    defaults.setObject("elsewhere", "dir");
    defaults.setFloat(0.25f, "TimingShift");
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("Tempo"), 98.5);
    EXPECT_FALSE(defaults.boolForKey("midiOmni"));
    EXPECT_EQ(defaults.integerForKey("midiChannel"), -7);
    EXPECT_EQ(defaults.stringForKey("dir"), "elsewhere");
    EXPECT_FLOAT_EQ(defaults.floatForKey("TimingShift"), 0.25f);

    // Removal takes away only the stored 98.5, and the registered 120 shows through again.
    defaults.removeObjectForKey("Tempo");
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("Tempo"), 120.0);
}

TEST_F(UserDefaultsTest, ValuesOfTheWrongTypeInTheFileReadAsTheDefault) {
    // Each value just misses its type: 1 is no boolean, 2.5 no integer, 18446744073709551615
    // exceeds a signed 64-bit integer, and 1e300 is far beyond the largest float.
    home.write("config/drevik/defaults.json", R"({
        "asBool": 1, "asInteger": 2.5, "asBigInteger": 18446744073709551615, "asFloat": 1e300,
        "asDouble": "fast", "asString": 7, "asArray": {"a": 1}, "fine": 42
    })");
    NSUserDefaults defaults(file());
    defaults.registerDefaults({{"asBool", true},
                               {"asInteger", 5},
                               {"asBigInteger", 6},
                               {"asFloat", 0.5},
                               {"asDouble", 120.0},
                               {"asString", "x"},
                               {"asArray", PropertyList::array({9})}});
    // The stored 1 is not converted. As the default is also true, this line alone would not show
    // the difference; the ones below would.
    EXPECT_TRUE(defaults.boolForKey("asBool"));
    EXPECT_EQ(defaults.integerForKey("asInteger"), 5);
    EXPECT_EQ(defaults.integerForKey("asBigInteger"), 6);
    EXPECT_FLOAT_EQ(defaults.floatForKey("asFloat"), 0.5f);
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("asDouble"), 120.0);
    EXPECT_EQ(defaults.stringForKey("asString"), "x");
    EXPECT_EQ(defaults.arrayForKey("asArray"), PropertyList::array({9}));
    // An integer is a fine floating-point value, not the other way round.
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("fine"), 42.0);
    EXPECT_EQ(defaults.integerForKey("fine"), 42);
}

TEST_F(UserDefaultsTest, SynchronizeWritesStoredValuesOnlyAndANewStoreReadsThem) {
    {
        NSUserDefaults defaults(file());
        defaults.registerDefaults({{"registered", 1}});
        defaults.setInteger(4, "bootCounter");
        defaults.setObject(PropertyList::array({3, 5}), "unusedMidiInPorts");
        defaults.setFloat(0.1f, "TimingShift");
        ASSERT_TRUE(defaults.synchronize());  // also makes the missing folder
    }
    // Parses the raw file, because it has to show what was written and not what a store would make
    // of it.
    const auto written = PropertyList::parse(fileText());
    EXPECT_FALSE(written.contains("registered"));

    NSUserDefaults reread(file());
    EXPECT_EQ(reread.integerForKey("bootCounter"), 4);
    EXPECT_EQ(reread.arrayForKey("unusedMidiInPorts"), PropertyList::array({3, 5}));
    // Compared exactly: the float must survive the way through text without losing a bit.
    EXPECT_EQ(reread.floatForKey("TimingShift"), 0.1f);
    // The new store never registered this key, so a 1 here could only have come from the file.
    EXPECT_EQ(reread.integerForKey("registered"), 0);
}

TEST_F(UserDefaultsTest, SynchronizeReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    NSUserDefaults defaults(file());
    defaults.setObject(std::string(100000, 'x'), "big");
    ASSERT_TRUE(defaults.synchronize());
    // The second content is far shorter than the first. If it merely overwrote the start of the
    // file, old text would remain after it and parsing would fail.
    defaults.setObject("small", "big");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(PropertyList::parse(fileText())["big"], "small");
    int entries = 0;
    // A leftover temporary file would show up here as a second entry or under another name.
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "defaults.json");
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(UserDefaultsTest, FailedSynchronizeReportsFalseAndLeavesNothingBehind) {
    // A folder where the file should be: the rename over it fails.
    home.write("config/drevik/defaults.json/occupied", "x");
    NSUserDefaults blocked(file());
    // Gives the store something to write, so the attempt gets as far as replacing the target.
    blocked.setInteger(2, "lost");
    EXPECT_FALSE(blocked.synchronize());
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
        ++entries;
        EXPECT_EQ(entry.path().filename(), "defaults.json");
    }
    // The one entry is the blocking folder itself; the temporary file must be gone after the
    // failure too.
    EXPECT_EQ(entries, 1);

    // A file where the folder should be.
    home.write("config/plain", "x");
    // The parent "plain" is a regular file, so the folder can neither be found nor created.
    NSUserDefaults noFolder(home.configRoot() / "plain" / "defaults.json");
    EXPECT_FALSE(noFolder.synchronize());
}

// The damaged file is kept beside the new one, not lost.
TEST_F(UserDefaultsTest, UnreadableFileStartsEmptyAndIsKeptAside) {
    home.write("config/drevik/defaults.json", "{ not json");
    NSUserDefaults defaults(file());
    // Text that does not parse must leave an empty store, not throw out of the constructor or the
    // getter.
    EXPECT_TRUE(defaults.objectForKey("anything").is_null());
    defaults.setBool(true, "fresh");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(PropertyList::parse(fileText())["fresh"].get<bool>());
    // The suffix is added to the full file name, and the old bytes must be unchanged although the
    // store has since written a new file.
    EXPECT_EQ(Drevik::Test::fileText(file().string() + ".damaged"), "{ not json");
}

TEST_F(UserDefaultsTest, NonFiniteNumbersAreNotStored) {
    NSUserDefaults defaults(file());
    defaults.setDouble(2.0, "Tempo");
    // JSON has no form for NaN or infinity. All three attempts, including the array with infinity
    // inside, must leave the earlier 2.0 in place.
    defaults.setDouble(std::numeric_limits<double>::quiet_NaN(), "Tempo");
    defaults.setFloat(std::numeric_limits<float>::infinity(), "Tempo");
    defaults.setObject(PropertyList::array({1.0, std::numeric_limits<double>::infinity()}), "Tempo");
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("Tempo"), 2.0);
}

TEST_F(UserDefaultsTest, EveryWritePostsTheChangedNotificationWithTheStore) {
    NSUserDefaults defaults(file());
    int posts = 0;
    // Filtering by sender keeps writes to other stores out of the count.
    const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
        NSUserDefaultsDidChangeNotification, &defaults, [&](const NSNotification& notification) {
            EXPECT_EQ(notification.object, &defaults);
            ++posts;
        });
    defaults.setInteger(1, "a");
    // Writing the same value again still counts as a write.
    defaults.setInteger(1, "a");
    defaults.removeObjectForKey("a");
    defaults.registerDefaults({{"b", 2}});  // not a write
    defaults.synchronize();                 // nor is persisting
    // Removed while the store and the counter still exist, since the observer refers to both.
    NSNotificationCenter::defaultCenter().removeObserver(token);
    // Two sets and one removal.
    EXPECT_EQ(posts, 3);
}

TEST_F(UserDefaultsTest, OneStorePerFile) {
    const auto first = NSUserDefaults::defaultsWithFile(file());
    // The same file spelled differently; the extra "." must not lead to a second store, whose
    // writes could overwrite those of the first.
    const auto second = NSUserDefaults::defaultsWithFile(file().parent_path() / "." / "defaults.json");
    EXPECT_EQ(first, second);
    first->setInteger(9, "shared");
    // Seen without synchronize(), so the value comes from the shared object and not through the
    // file.
    EXPECT_EQ(second->integerForKey("shared"), 9);
    EXPECT_NE(NSUserDefaults::defaultsWithFile(home.configRoot() / "other.json"), first);
}

}  // namespace
}  // namespace Drevik::Foundation
