/*
 * Checks that wave tables are kept as bare float files in a folder private to the user, and that
 * they are rebuilt whenever the folder or a file will not do. The fixture makes a fresh temporary
 * directory before each of its tests, so a test starts with no cache and creates the folder, link
 * or file it needs. buildWaveTables() gives the values that loaded tables and files are compared
 * with. The last test stands outside the fixture, because the shared tables belong to the whole
 * process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "dsp/osc/WaveTableCache.hpp"
#include "dsp/osc/WaveTableOsc.hpp"
#include "dsp/osc/WaveTables.hpp"
#include "tests/support/FreshTemporaryDirectory.hpp"

namespace {

using namespace Drevik::DSP::OSC;
namespace fs = std::filesystem;

constexpr std::array KINDS{WaveTableKind::sine, WaveTableKind::saw, WaveTableKind::square, WaveTableKind::triangle};

// Every test gets a temporary directory of its own.
class WaveTableCache : public ::testing::Test {
protected:
    void SetUp() override { temporary.SetUp(); }
    void TearDown() override { temporary.TearDown(); }

    // Spelt out here instead of asking waveTableCacheDirectory(), so a change of the folder's name
    // makes the tests fail.
    fs::path cacheFolder() const { return temporary.path() / ("drevik-" + std::to_string(::getuid())); }

    static fs::path fileOf(const fs::path& folder, WaveTableKind kind) {
        return waveTableFileName(folder.string(), waveTableCacheName(kind), WAVE_TABLE_LENGTH, waveTableCount(kind));
    }

    // The files have no header: 4096 bytes are exactly 1024 floats.
    static std::vector<float> contents(const fs::path& file) {
        std::vector<float> values(fs::file_size(file) / sizeof(float));
        std::ifstream(file, std::ios::binary)
            .read(reinterpret_cast<char*>(values.data()), std::streamsize(fs::file_size(file)));
        return values;
    }

    // Opening truncates an existing file, so an empty vector leaves a file of length zero. The
    // stream is a temporary and closes at the end of the statement, so the data is there for the
    // next read.
    static void writeFloats(const fs::path& file, const std::vector<float>& values) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(float)));
    }

    Drevik::Test::FreshTemporaryDirectory temporary;
};

TEST_F(WaveTableCache, FolderIsPrivateToTheUser) {
    const auto folder = waveTableCacheDirectory();
    ASSERT_TRUE(folder);
    EXPECT_EQ(fs::path(*folder), cacheFolder());
    EXPECT_EQ(fs::status(*folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(WaveTableCache, OscillatorsNameTheCacheFileInThatFolder) {
    // The table count is padded to four digits, so 256 becomes 0256 and 1 becomes 0001.
    EXPECT_EQ(WaveTableOsc::wavetablePath("saw", 1024, 256), (cacheFolder() / "saw_1024_0256.wavtbl").string());
    EXPECT_EQ(WaveTableOsc::wavetablePath("sine", 1024, 1), (cacheFolder() / "sine_1024_0001.wavtbl").string());
    // A file where the folder belongs: no place to name.
    fs::remove_all(cacheFolder());
    std::ofstream(cacheFolder()) << "not a folder";
    EXPECT_EQ(WaveTableOsc::wavetablePath("saw", 1024, 256), "");
}

TEST_F(WaveTableCache, OpenFolderOfTheUserIsClosedAgain) {
    fs::create_directory(cacheFolder());
    // Set explicitly because the mode given by create_directory depends on the umask. The call
    // below must narrow these rights to the owner's alone, not refuse the folder.
    fs::permissions(cacheFolder(), fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read);
    ASSERT_TRUE(waveTableCacheDirectory());
    EXPECT_EQ(fs::status(cacheFolder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(WaveTableCache, RefusesALinkOrAFileInPlaceOfTheFolder) {
    const fs::path elsewhere = temporary.path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::create_directory_symlink(elsewhere, cacheFolder());
    EXPECT_FALSE(waveTableCacheDirectory());
    // This removes only the link; its target stays and is checked for stray files at the end.
    fs::remove(cacheFolder());
    std::ofstream(cacheFolder()) << "not a folder";
    EXPECT_FALSE(waveTableCacheDirectory());
    // Without a folder the tables are still built, and nothing is written anywhere.
    EXPECT_EQ(loadOrBuildWaveTables(WaveTableKind::square, waveTableCacheDirectory()),
              buildWaveTables(WaveTableKind::square));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(WaveTableCache, WritesOneFileOfExactSizePerKind) {
    const auto folder = waveTableCacheDirectory();
    ASSERT_TRUE(folder);
    // Tables times 1024 entries times 4 bytes, in the order of KINDS: 1 table gives 4096 bytes,
    // 256 give 1048576 and 128 give 524288.
    const std::array<std::uintmax_t, 4> sizes{4096, 1048576, 524288, 524288};
    const std::array<const char*, 4> names{"sine_1024_0001.wavtbl", "saw_1024_0256.wavtbl", "square_1024_0128.wavtbl",
                                           "triangle_1024_0128.wavtbl"};
    for (unsigned k = 0; k < KINDS.size(); ++k) {
        const auto tables = loadOrBuildWaveTables(KINDS[k], folder);
        EXPECT_EQ(tables, buildWaveTables(KINDS[k]));
        const fs::path file = cacheFolder() / names[k];
        ASSERT_TRUE(fs::is_regular_file(file)) << names[k];
        EXPECT_EQ(fs::file_size(file), sizes[k]) << names[k];
        EXPECT_EQ(contents(file), tables) << names[k];
    }
    // Nothing but the four files: no temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(cacheFolder()), fs::directory_iterator()), 4);
}

TEST_F(WaveTableCache, ReadsAGoodFileInsteadOfBuilding) {
    const auto folder = waveTableCacheDirectory();
    ASSERT_TRUE(folder);
    // The right size and finite, but constant, which no built triangle is: getting it back proves
    // that the file was read.
    const std::vector<float> cached(128 * WAVE_TABLE_LENGTH, 0.5f);
    writeFloats(fileOf(cacheFolder(), WaveTableKind::triangle), cached);
    EXPECT_EQ(loadOrBuildWaveTables(WaveTableKind::triangle, folder), cached);
}

TEST_F(WaveTableCache, RebuildsAndRewritesAWrongFile) {
    const auto folder = waveTableCacheDirectory();
    ASSERT_TRUE(folder);
    const auto built = buildWaveTables(WaveTableKind::saw);
    const fs::path file = fileOf(cacheFolder(), WaveTableKind::saw);
    // The damaged values sit in files of the right size, so a check of the size alone would accept
    // them. Entry 12345 lies in table 12, so looking at the first table is not enough either.
    auto withNaN = built;
    withNaN[12345] = std::nanf("");
    auto withHuge = built;
    withHuge[777] = 1e20f;
    for (const auto& wrong : {std::vector<float>(built.begin(), built.end() - 1),
                              std::vector<float>(built.size() + 1, 0.0f), std::vector<float>{}, withNaN, withHuge}) {
        writeFloats(file, wrong);
        EXPECT_EQ(loadOrBuildWaveTables(WaveTableKind::saw, folder), built) << wrong.size();
        EXPECT_EQ(contents(file), built) << wrong.size();
    }
}

TEST_F(WaveTableCache, AFolderThatCannotBeWrittenStillGivesTheTables) {
    // The parent folder is missing too, so the write fails, and the caller must still get the full
    // tables.
    EXPECT_EQ(loadOrBuildWaveTables(WaveTableKind::sine, (temporary.path() / "missing" / "folder").string()),
              buildWaveTables(WaveTableKind::sine));
    EXPECT_FALSE(writeWaveTableFile((temporary.path() / "missing" / "x.wavtbl").string(), std::vector<float>(4)));
}

TEST(SharedWaveTables, BuiltOnceWhateverThreadAsksFirstAndCached) {
    // Eight threads ask for every kind at once, as an engine and its voices might.
    std::vector<std::thread> threads;
    // Each thread writes only its own row and the rows are read after the joins, so no lock is
    // needed.
    std::array<std::array<const float*, 4>, 8> seen{};
    for (unsigned t = 0; t < seen.size(); ++t)
        threads.emplace_back([&seen, t] {
            for (unsigned j = 0; j < KINDS.size(); ++j) {
                // Thread 0 asks in the order 0, 1, 2, 3 and thread 5 in the order 1, 2, 3, 0, so
                // different kinds are first requested at the same time.
                const unsigned k = (j + t) % 4;  // each thread in its own order
                seen[t][k] = sharedWaveTables(KINDS[k]);
            }
        });
    for (auto& thread : threads) thread.join();
    // Initializing after the tables exist must not replace them: the pointers fetched below have
    // to equal those the threads saw.
    initializeWaveTables();
    for (unsigned k = 0; k < KINDS.size(); ++k) {
        std::set<const float*> pointers;
        for (unsigned t = 0; t < seen.size(); ++t) pointers.insert(seen[t][k]);
        pointers.insert(sharedWaveTables(KINDS[k]));
        EXPECT_EQ(pointers.size(), 1u) << waveTableCacheName(KINDS[k]);
    }
    const auto folder = waveTableCacheDirectory();
    ASSERT_TRUE(folder);
    for (WaveTableKind kind : KINDS)
        EXPECT_TRUE(fs::is_regular_file(
            waveTableFileName(*folder, waveTableCacheName(kind), WAVE_TABLE_LENGTH, waveTableCount(kind))))
            << waveTableCacheName(kind);
}

}  // namespace
