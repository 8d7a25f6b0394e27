/*
 * Packs and unpacks real zip archives in a temporary home folder and compares what ends up on
 * disk. The fixture gives a test an empty source and target folder and a fixed umask. Archives
 * come either from the packing functions under test or from makeArchive, which can also build ones
 * with hostile names, odd modes or false sizes. After unzip has returned, the tests look at the
 * whole tree below target, so an item too many fails them just like a missing one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/ziparchive/ZipArchive.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/support/ZipArchives.hpp"

namespace {

namespace fs = std::filesystem;
namespace zip = Drevik::ZipArchive;
using Drevik::Test::Entry;
using Drevik::Test::entryNames;
using Drevik::Test::fileText;
using Drevik::Test::makeArchive;

// Every path below folder, relative to it.
std::set<std::string> tree(const fs::path& folder) {
    // A set, because the iterator's order is unspecified. The iterator does not descend into
    // linked folders, so a link counts as one path.
    std::set<std::string> paths;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        paths.insert(fs::relative(item.path(), folder).string());
    }
    return paths;
}

// Uses lstat, so a link answers for itself and not for what it points to. The mask keeps the
// setuid, setgid and sticky bits, so an expected 0755 also says that none of them is set.
unsigned permissionsOf(const fs::path& item) {
    struct stat status;
    ::lstat(item.c_str(), &status);
    return status.st_mode & 07777;
}

class ZipArchiveTest : public ::testing::Test {
protected:
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    Drevik::Test::TemporaryHome home;
    const fs::path source = home.path() / "source";
    const fs::path target = home.path() / "target";
    const fs::path archive = home.path() / "pack.cendrova_snd_pack";
    mode_t savedMask = 0;

    void SetUp() override {
        // The umask belongs to the whole process, so the former one is kept for TearDown. With 022
        // a new folder gets 0755 and a new file 0644, whatever the shell that runs the tests had
        // set.
        savedMask = ::umask(022);
        fs::create_directories(source);
        fs::create_directories(target);
    }
    void TearDown() override { ::umask(savedMask); }
};

TEST_F(ZipArchiveTest, PacksAndUnpacksAFolder) {
    home.write("source/Bass/one.cendrova_snd", "one");
    home.write("source/Bass/two.cendrova_snd", std::string(100000, 'w'));
    home.write("source/Bass/Deep/three.cendrova_snd", "three");
    // No file's path implies this folder, so it survives only if it gets an entry of its own,
    // "Bass/Empty/". Folders that hold something get none.
    fs::create_directories(source / "Bass" / "Empty");
    ::chmod((source / "Bass" / "one.cendrova_snd").c_str(), 0640);
    // The slash at the end must not cost the entries their "Bass/" prefix, which the last argument
    // asks for.
    ASSERT_TRUE(zip::zipDirectory((source / "Bass/").string(), archive.string(), true));
    EXPECT_EQ(entryNames(archive), (std::vector<std::string>{"Bass/Deep/three.cendrova_snd", "Bass/Empty/",
                                                             "Bass/one.cendrova_snd", "Bass/two.cendrova_snd"}));

    // One file that the archive also has and one that it lacks: unpacking replaces the first and
    // leaves the second, so folders are merged and not swapped.
    home.write("target/Bass/one.cendrova_snd", "old one");
    home.write("target/Bass/mine.cendrova_snd", "mine");
    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    EXPECT_EQ(tree(target),
              (std::set<std::string>{"Bass", "Bass/Deep", "Bass/Deep/three.cendrova_snd", "Bass/Empty",
                                     "Bass/mine.cendrova_snd", "Bass/one.cendrova_snd", "Bass/two.cendrova_snd"}));
    EXPECT_EQ(fileText(target / "Bass/one.cendrova_snd"), "one");
    EXPECT_EQ(fileText(target / "Bass/two.cendrova_snd"), std::string(100000, 'w'));
    EXPECT_EQ(fileText(target / "Bass/Deep/three.cendrova_snd"), "three");
    EXPECT_EQ(fileText(target / "Bass/mine.cendrova_snd"), "mine");
    // A file merely created under this umask would have 0644, so 0640 can only come from the
    // archive.
    EXPECT_EQ(permissionsOf(target / "Bass/one.cendrova_snd"), 0640u);

    // Without the folder's own name the entries start below it. The pack goes over the earlier
    // archive, whose first name still began with "Bass/".
    ASSERT_TRUE(zip::zipDirectory((source / "Bass").string(), archive.string(), false));
    EXPECT_EQ(entryNames(archive).front(), "Deep/three.cendrova_snd");
}

TEST_F(ZipArchiveTest, PacksAListOfFilesUnderTheirOwnNames) {
    const fs::path file = home.write("source/Deep/Lead.cendrova_snd", "lead");
    ASSERT_TRUE(zip::zipFiles({file.string()}, archive.string()));
    EXPECT_EQ(entryNames(archive), std::vector<std::string>{"Lead.cendrova_snd"});
    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    EXPECT_EQ(fileText(target / "Lead.cendrova_snd"), "lead");

    // A failed pack leaves the archive that was there, and no temporary file.
    const std::string before = fileText(archive);
    // The list starts with a good file, so the missing one is met when there is already something
    // to pack.
    EXPECT_FALSE(zip::zipFiles({file.string(), (source / "missing").string()}, archive.string()));
    EXPECT_FALSE(zip::zipFiles({source.string()}, archive.string()));
    EXPECT_FALSE(zip::zipDirectory((source / "missing").string(), archive.string(), true));
    EXPECT_EQ(fileText(archive), before);
    EXPECT_EQ(tree(home.path()).count("pack.cendrova_snd_pack"), 1u);
    // Looks at the top level only, as the archive lies there and a temporary file beside it would
    // show.
    for (const auto& item : fs::directory_iterator(home.path())) {
        EXPECT_FALSE(item.path().filename().string().starts_with(".pack")) << item.path();
    }
}

TEST_F(ZipArchiveTest, UnpacksNothingOutsideTheDestination) {
    // Nothing creates this folder, so its absence at the end covers both the absolute name and the
    // link's target.
    const fs::path outside = home.path() / "outside";
    // The type bits in 0120777, 010644 and 020644 mean a symbolic link, a FIFO and a character
    // device.
    makeArchive(archive, {
                             {"../escape.txt", "bad"},
                             {"Bass/../../climb.txt", "bad"},
                             {(outside / "absolute.txt").string(), "bad"},
                             {"/absolute-at-root.txt", "bad"},
                             {"__MACOSX/._ok.txt", "fork"},
                             {"link", (outside / "linked.txt").string(), 0120777},
                             {"pipe", "", 010644},
                             {"device", "", 020644},
                             {"ok.txt", "fine"},
                             {"./Bass/./deep.txt", "fine too"},
                             {"Bass/..hidden", "dots inside a name"},
                             {".unzip-AbCdEf/taken.txt", "in the staging folder's name space"},
                             {"Bass/.unzip-kept.txt", "an ordinary name below the top"},
                         });
    // Entries that may not be written are passed over, and the rest is still unpacked with
    // success.
    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    // Only a whole ".." component is refused, so "..hidden" stays, and "./Bass/./deep.txt" loses
    // its single dots. The ".unzip-" prefix is reserved at the top level alone.
    EXPECT_EQ(tree(target),
              (std::set<std::string>{"Bass", "Bass/..hidden", "Bass/.unzip-kept.txt", "Bass/deep.txt", "ok.txt"}));
    EXPECT_EQ(fileText(target / "Bass/deep.txt"), "fine too");
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(home.path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(home.path() / "climb.txt"));
    EXPECT_FALSE(fs::exists("/absolute-at-root.txt"));
}

// The system cuts a name at a NUL byte: "..<NUL>" would name the destination's parent, "a<NUL>b"
// another entry than the archive shows.
TEST_F(ZipArchiveTest, NamesHoldingANulAreNeverWritten) {
    ::chmod(home.path().c_str(), 0755);
    // The '#' stands in for the NUL and is exchanged in the finished bytes. The length stays the
    // same, so the sizes and offsets in the archive still hold.
    makeArchive(archive, {{"..#/", "", 040700}, {"Bass/..#/", "", 040700}, {"a#b.txt", "cut"}, {"ok.txt", "fine"}});
    std::string bytes = fileText(archive);
    // A zip stores a name twice, in the entry's local header and in the central directory, so all
    // occurrences are changed.
    for (std::size_t at = bytes.find('#'); at != std::string::npos; at = bytes.find('#', at + 1)) {
        bytes[at] = '\0';
    }
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    // The altered archive still lists four entries, so what is absent later was refused by unzip
    // and not lost here.
    ASSERT_EQ(entryNames(archive).size(), 4u);

    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    EXPECT_EQ(tree(target), (std::set<std::string>{"ok.txt"}));
    // Cut at the NUL, "..#/" would mean home and "Bass/..#/" would mean target, and either would
    // have been given the entry's 0700.
    EXPECT_EQ(permissionsOf(home.path()), 0755u);
    EXPECT_EQ(permissionsOf(target), 0755u);
}

TEST_F(ZipArchiveTest, NeverFollowsALinkInTheDestination) {
    const fs::path outside = home.path() / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, target / "Shared");
    // The link's target does not exist, so a write through it would create a file in outside,
    // which must stay empty.
    fs::create_symlink(outside / "precious.txt", target / "precious.txt");
    makeArchive(archive, {{"Shared/evil.txt", "bad"}, {"precious.txt", "bad"}, {"ok.txt", "fine"}});
    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_TRUE(fs::is_symlink(target / "precious.txt"));
    EXPECT_EQ(fileText(target / "ok.txt"), "fine");
}

TEST_F(ZipArchiveTest, AppliesPermissionsWithoutSpecialBits) {
    // The four entries with a mode come out as (mode & 0755) | 0600: 06777 gives 0755, 0400 gives
    // 0600 and 0500 gives 0700. The entry marked false gets the default 0644, not its mode of 0.
    makeArchive(archive, {
                             {"tool", "x", 0106777},
                             {"locked", "x", 0100400},
                             {"Shared/", "", 040777},
                             {"Private/", "", 040500},
                             {"dos.txt", "x", 0, false},
                         });
    ASSERT_TRUE(zip::unzip(archive.string(), target.string()));
    EXPECT_EQ(permissionsOf(target / "tool"), 0755u);
    EXPECT_EQ(permissionsOf(target / "locked"), 0600u);
    EXPECT_EQ(permissionsOf(target / "Shared"), 0755u);
    EXPECT_EQ(permissionsOf(target / "Private"), 0700u);
    EXPECT_EQ(permissionsOf(target / "dos.txt"), 0644u);
}

TEST_F(ZipArchiveTest, AFailureLeavesNothingHalfWritten) {
    home.write("target/a.txt", "old a");
    // A good a.txt comes first in each archive, so the failure follows an entry that could already
    // have been written. The old text must survive all the same.
    const std::vector<std::vector<Entry>> broken = {
        {{"a.txt", "new a"}, {"b.txt", "crc does not match", 0100644, true, -1, true}},
        {{"a.txt", "new a"}, {"b.txt", "shorter than declared", 0100644, true, 1000}},
        {{"a.txt", "new a"}, {"b.txt", "longer than declared", 0100644, true, 4}},
        {{"a.txt", "new a"}, {"b.txt", "secret", 0100644, true, -1, false, "password"}},
        {{"a.txt", "new a"}, {"c/", "", 040755}, {"c", "a file where a folder is"}},
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        makeArchive(archive, broken[i]);
        EXPECT_FALSE(zip::unzip(archive.string(), target.string())) << i;
        EXPECT_EQ(tree(target), std::set<std::string>{"a.txt"}) << i;
        EXPECT_EQ(fileText(target / "a.txt"), "old a") << i;
    }

    // An item of the other kind already in the destination stops everything before anything moves.
    fs::create_directories(target / "b.txt");
    makeArchive(archive, {{"a.txt", "new a"}, {"b.txt", "b"}});
    EXPECT_FALSE(zip::unzip(archive.string(), target.string()));
    EXPECT_EQ(fileText(target / "a.txt"), "old a");
    EXPECT_EQ(tree(target), (std::set<std::string>{"a.txt", "b.txt"}));
}

TEST_F(ZipArchiveTest, RefusesArchivesBeyondTheLimits) {
    // Declares 300 * 1048576 = 314572800 bytes for four bytes of text. The small file before it
    // must not be left behind either.
    makeArchive(archive, {{"small.txt", "x"}, {"huge.txt", "tiny", 0100644, true, 300LL << 20}});
    EXPECT_FALSE(zip::unzip(archive.string(), target.string()));
    EXPECT_TRUE(fs::is_empty(target));

    std::vector<Entry> many;
    // These files are empty, so it is their number that the default limits refuse.
    for (int i = 0; i < 10001; ++i) {
        many.push_back({"e/" + std::to_string(i), ""});
    }
    makeArchive(archive, many);
    EXPECT_FALSE(zip::unzip(archive.string(), target.string()));
    EXPECT_TRUE(fs::is_empty(target));

    makeArchive(archive, {{"a", "12"}, {"b", "34"}, {"c", "56"}});
    // The archive holds 6 bytes in 3 entries. One less of either is refused and exactly 6 and 3
    // pass, so both limits are inclusive.
    EXPECT_FALSE(zip::unzip(archive.string(), target.string(), {.bytes = 5, .entries = 3}));
    EXPECT_FALSE(zip::unzip(archive.string(), target.string(), {.bytes = 6, .entries = 2}));
    EXPECT_TRUE(fs::is_empty(target));
    EXPECT_TRUE(zip::unzip(archive.string(), target.string(), {.bytes = 6, .entries = 3}));
    EXPECT_EQ(tree(target).size(), 3u);
}

TEST_F(ZipArchiveTest, RefusesWhatIsNoArchive) {
    const fs::path text = home.write("not-a-zip.cendrova_snd_pack", "just text");
    EXPECT_FALSE(zip::unzip(text.string(), target.string()));
    EXPECT_FALSE(zip::unzip((home.path() / "missing").string(), target.string()));

    makeArchive(archive, {{"a.txt", std::string(5000, 'a')}});
    EXPECT_FALSE(zip::unzip(archive.string(), (home.path() / "no-such-folder").string()));
    const std::string whole = fileText(archive);
    // Cuts off the end-of-central-directory record, which closes a zip and takes 22 bytes when
    // there is no archive comment.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() - 30);
    EXPECT_FALSE(zip::unzip(archive.string(), target.string()));
    EXPECT_TRUE(fs::is_empty(target));
}

}  // namespace
