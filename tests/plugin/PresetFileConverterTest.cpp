/*
 * Converts small preset trees in a temporary home and compares the results with what the engine
 * itself writes. The old tree lies in folder "a" and the target in "n", with the output in a named
 * folder below it. Expected text comes from a separate engine, so the tests follow the document
 * format without spelling it out. The cases cover the shape of the tree, old text without a part
 * heading, refused targets, broken documents and symbolic links.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Filesystem.hpp"
#include "plugin/PresetFileConverter.hpp"
#include "tests/plugin/SineTestEngine.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using Drevik::Test::SineTestEngine;
using Drevik::Test::TemporaryHome;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

std::string readFile(const fs::path& file) {
    // Binary mode keeps line endings as they are, so the comparisons see the exact bytes of the
    // file.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the folder, relative to it.
std::vector<std::string> filesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    // By default this iterator does not descend into symbolic links to folders, so a linked folder
    // would be listed as one entry without its contents. The order is unspecified, which is why
    // the tests compare without regard to order.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    return files;
}

// What the engine writes for a document whose parameter lines are these.
std::string currentSoundDocument(const std::string& parameterLines) {
    SineTestEngine engine;
    // EXPECT is used because ASSERT macros return without a value, which does not compile in a
    // function that returns a string.
    EXPECT_TRUE(
        engine.deserialize(SerializeWhat::SOUND_PRESET, "[[Parameters]]\n" + parameterLines, SerializeWhere::FILE));
    return engine.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
}

class PresetFileConverterTest : public ::testing::Test {
protected:
    fs::path oldTree() const { return home.path() / "a"; }
    fs::path newTree() const { return home.path() / "n"; }

    bool convert(PresetFileConverter& converter, const fs::path& newVersion, const std::string& name = "out") {
        // The defaults look for documents ending in "old" and write them ending in "new", below a
        // folder called out in the target. The fixture's engine reads and rewrites each one.
        return converter.convert_oldVersionDirectoryPath(oldTree().string(), newVersion.string(), name, "old", "new",
                                                         &engine, SerializeWhat::SOUND_PRESET);
    }

    TemporaryHome home;
    SineTestEngine engine;
};

TEST_F(PresetFileConverterTest, ConvertsEveryDocumentOfTheTreeIntoTheSameShape) {
    const std::string quiet = "COMMON_VOLUME\t0.250000\n";
    const std::string loud = "COMMON_VOLUME\t0.900000\nTEST_STEPS\t0.500000\n";
    home.write("a/x.old", "[[Parameters]]\n" + quiet);
    home.write("a/b/y.old", "[[Parameters]]\n" + loud);
    // Holds a valid document under another extension, so its absence from the output shows that
    // files are chosen by extension and not by content.
    home.write("a/b/z.txt", "[[Parameters]]\n" + loud);
    fs::create_directories(newTree());
    PresetFileConverter converter;
    ASSERT_TRUE(convert(converter, newTree()));
    EXPECT_THAT(filesBelow(newTree() / "out"), UnorderedElementsAre("x.new", "b/y.new"));
    EXPECT_EQ(readFile(newTree() / "out" / "x.new"), currentSoundDocument(quiet));
    EXPECT_EQ(readFile(newTree() / "out" / "b" / "y.new"), currentSoundDocument(loud));

    // A second run replaces what the first one wrote.
    home.write("n/out/x.new", "stale");
    ASSERT_TRUE(convert(converter, newTree()));
    EXPECT_EQ(readFile(newTree() / "out" / "x.new"), currentSoundDocument(quiet));
}

TEST_F(PresetFileConverterTest, OldSoundTextIsReadAsTheParametersPart) {
    const std::string lines = "COMMON_VOLUME\t0.125000\nTEST_SWITCH\t1.000000\n";
    // The text has no [[Parameters]] line, unlike the other trees here. The sound converter must
    // read it as if it had one, and the result equals a document made with the heading.
    home.write("a/bare.old", lines);
    fs::create_directories(newTree());
    SoundPresetFileConverter converter;
    ASSERT_TRUE(convert(converter, newTree()));
    EXPECT_EQ(readFile(newTree() / "out" / "bare.new"), currentSoundDocument(lines));
    // The conversion runs through the engine the caller passed in, so that engine is left holding
    // the last document's values.
    EXPECT_FLOAT_EQ(engine.level.normalizedValue(), 0.125f);
}

TEST_F(PresetFileConverterTest, MissingDirectoriesAndATargetInsideTheOldTreeAreRefused) {
    home.write("a/x.old", "[[Parameters]]\nCOMMON_VOLUME\t0.5\n");
    PresetFileConverter converter;
    // The target folder does not exist yet. The call must refuse it and not create it; the second
    // refusal has a missing source instead and leaves no output folder behind.
    EXPECT_FALSE(convert(converter, newTree()));
    EXPECT_FALSE(fs::exists(newTree()));
    EXPECT_FALSE(converter.convert_oldVersionDirectoryPath((home.path() / "none").string(), home.path().string(), "out",
                                                           "old", "new", &engine, SerializeWhat::SOUND_PRESET));
    EXPECT_FALSE(fs::exists(home.path() / "out"));

    // Into the old tree itself, or one of its folders.
    EXPECT_FALSE(convert(converter, oldTree()));
    // The target is the home folder, but with the name "a" the output folder would be the old tree
    // itself. The check has to consider the joined path and not the target alone.
    EXPECT_FALSE(convert(converter, home.path(), "a"));
    EXPECT_THAT(filesBelow(oldTree()), UnorderedElementsAre("x.old"));
}

TEST_F(PresetFileConverterTest, SymbolicLinksAreSkippedAndBrokenDocumentsReportedNotWritten) {
    home.write("a/good.old", "[[Parameters]]\nCOMMON_VOLUME\t0.5\n");
    home.write("a/broken.old", "not a document\n");
    const fs::path elsewhere = home.path() / "elsewhere";
    home.write("elsewhere/outside.old", "[[Parameters]]\nCOMMON_VOLUME\t0.5\n");
    fs::create_directory_symlink(elsewhere, oldTree() / "linkedFolder");
    fs::create_symlink(elsewhere / "outside.old", oldTree() / "linked.old");
    fs::create_directories(newTree());

    PresetFileConverter converter;
    ::testing::internal::CaptureStderr();
    // One unreadable document does not fail the whole run: the call still answers true, the good
    // file is written, and the broken one is named on stderr.
    ASSERT_TRUE(convert(converter, newTree()));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(filesBelow(newTree() / "out"), UnorderedElementsAre("good.new"));
    EXPECT_THAT(log, HasSubstr("broken.old"));
    // The links are passed over in silence. Their targets hold valid documents, so following one
    // would have added a file to the output.
    EXPECT_THAT(log, Not(HasSubstr("outside")));
}

TEST_F(PresetFileConverterTest, AConvertedFileDoesNotWriteThroughASymbolicLink) {
    home.write("a/x.old", "[[Parameters]]\nCOMMON_VOLUME\t0.5\n");
    const fs::path victim = home.write("victim.txt", "keep me");
    fs::create_directories(newTree() / "out");
    // The output name is already taken by a link to a file outside the tree. Writing through it
    // would overwrite that file, so the write must fail; it is logged while the run still answers
    // true.
    fs::create_symlink(victim, newTree() / "out" / "x.new");
    PresetFileConverter converter;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(convert(converter, newTree()));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("writeToFile"));
    EXPECT_EQ(readFile(victim), "keep me");
}

}  // namespace
}  // namespace Drevik
