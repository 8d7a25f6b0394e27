/*
 * Runs the ui command inside the test process and judges it by its status, its error text and the
 * files it leaves in a temporary home. Scripts written to that home drive the window, and options
 * name the picture, WAV, views and state outputs. Refused runs must give status 2, a single line
 * of error and no output file. Files from successful runs are read back through cairo, a JSON
 * parser and the WAV reader.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "host/UiCommand.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;
namespace fs = std::filesystem;

// The rate expected of the WAV file when no option asks for one; the frame counts below follow
// from it.
constexpr int RATE = 44100;

struct Command {
    int status = 0;
    std::string out, err;
};

// String streams stand in for the terminal, so both texts can be examined once the command has
// returned.
Command run(const std::vector<std::string>& words) {
    std::ostringstream out, err;
    Command command;
    command.status = Host::runUiCommand(words, out, err);
    command.out = out.str();
    command.err = err.str();
    return command;
}

struct Picture {
    int width = 0, height = 0;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
};

// Cairo hands back a surface even when the file cannot be read and keeps the error in its status,
// so the status decides whether the size means anything, and the surface is destroyed either way.
// A failed read gives 0 by 0 and an invalid format, which no expectation on a shot accepts.
Picture readPicture(const fs::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    Picture picture;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        picture = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                   cairo_image_surface_get_format(surface)};
    }
    cairo_surface_destroy(surface);
    return picture;
}

struct UiCommandTest : ::testing::Test {
    // The .txt ending matters: outputs() skips it, so a script is not taken for something the
    // command left behind.
    fs::path script(const std::string& text) const { return home.write("script.txt", text); }
    // Files the command left in the folder, temporaries included, but the scripts.
    std::vector<fs::path> outputs() const {
        std::vector<fs::path> found;
        // Looks at the top level only; the home's own folders are not regular files and do not
        // count.
        for (const auto& entry : fs::directory_iterator(home.path())) {
            if (entry.is_regular_file() && entry.path().extension() != ".txt") found.push_back(entry.path());
        }
        return found;
    }

    TemporaryHome home;
};

// Every output is named on each run, so a file left behind by any of them shows.
TEST_F(UiCommandTest, ABadScriptLineGetsItsNumberAndStatusTwoAndNoFileIsWritten) {
    const fs::path shot = home.path() / "shot.png";
    const struct {
        std::string script;
        int line;
        std::string says;
    } cases[] = {
        {"tap 10\n", 1, "tap wants X Y"},
        {"# a comment\n\ntap 10 20\nwait -1\n", 4, "the time wants a number from 0"},
        {"down 10 10 1\ndown 20 20 1\n", 2, "finger 1 is down already"},
        {"move 10 10\n", 1, "finger 0 is not down"},
        {"up 3\n", 1, "finger 3 is not down"},
        {"tap 1 2\r\nmidi 90 3C\n", 2, "has 3 bytes"},
        {"midi 90 3C 80\n", 1, "data bytes are 00 to 7F"},
        {"midi F8\n", 1, "channel message"},
        {"midi 9G 3C 64\n", 1, "hexadecimal"},
        {"shot picture.jpg\n", 1, "ending in .png"},
        {"views\n", 1, "views wants FILE.json"},
        {"tapview colour=red\n", 1, "class=, tag=, title=, image= or action="},
        {"tapview tag=two\n", 1, "tag= wants a whole number"},
        {"tapview title=\"Save\n", 1, "a quote is not closed"},
        {"dragview class=UIView 10\n", 1, "dragview wants QUERY DX DY"},
        {"drag 0 0 10 10 nan\n", 1, "the time wants a number"},
        {"type\n", 1, "type wants a text"},
        {"jump 1 2\n", 1, "unknown command \"jump\""},
        // Found only when the line runs: the shot before it is not written either.
        {"shot early.png\nwait 0.1\ntapview class=NoSuchView\n", 3, "no view on the screen matches class=NoSuchView"},
        {"type hello\n", 1, "nothing on the screen takes typing"},
    };
    for (const auto& example : cases) {
        // The four named outputs go straight into the home, where outputs() would find them, or a
        // temporary beside them.
        const Command command = run({"--script", script(example.script).string(), "--shot", shot.string(), "--wav",
                                     (home.path() / "out.wav").string(), "--views", (home.path() / "v.json").string(),
                                     "--save-state", (home.path() / "state.json").string(), "--size", "120x80"});
        EXPECT_EQ(command.status, 2) << example.script;
        const std::string start = "drevik ui: script line " + std::to_string(example.line) + ": ";
        EXPECT_TRUE(command.err.starts_with(start)) << command.err;
        EXPECT_NE(command.err.find(example.says), std::string::npos) << command.err;
        // Exactly one newline means that one message was printed, with no second complaint after
        // it.
        EXPECT_EQ(std::count(command.err.begin(), command.err.end(), '\n'), 1) << command.err;
        EXPECT_TRUE(outputs().empty()) << example.script;
    }
}

TEST_F(UiCommandTest, BadOptionsGetOneLineAndStatusTwo) {
    // Besides values that are wrong by themselves, the list has an option without its value, a
    // stray word, and a size and scale judged together: 8000 points at scale 2 would be 16000
    // pixels wide. The last case names a shot in a folder that does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "100"},
        {"--size", "0x10"},
        {"--size", "10x99999"},
        {"--scale", "0"},
        {"--scale", "two"},
        {"--script"},
        {"--script", "missing.txt"},
        {"--loud"},
        {"picture.png"},
        {"--param", "99999=0.5"},
        {"--preset", "No Such"},
        {"--size", "8000x10", "--scale", "2"},
        {"--shot", (home.path() / "no/folder/a.png").string()},
    };
    for (const auto& words : cases) {
        const Command command = run(words);
        EXPECT_EQ(command.status, 2) << words.front();
        EXPECT_TRUE(command.err.starts_with("drevik ui: ")) << command.err;
        EXPECT_EQ(std::count(command.err.begin(), command.err.end(), '\n'), 1) << command.err;
    }
    EXPECT_TRUE(outputs().empty());
}

TEST_F(UiCommandTest, TheViewsFileListsTheWindowsTreeWithFramesInWindowPoints) {
    // One file is asked for by an option and the other by a script line while the script runs; the
    // loop holds both to the same contents.
    const fs::path views = home.path() / "views.json", during = home.path() / "during.json";
    const Command command = run({"--script", script("wait 0.05\nviews " + during.string() + "\n").string(), "--views",
                                 views.string(), "--size", "300x200"});
    ASSERT_EQ(command.status, 0) << command.err;
    for (const fs::path& file : {views, during}) {
        const nlohmann::json window = nlohmann::json::parse(fileText(file));
        EXPECT_EQ(window["class"], "UIWindow");
        // A frame is x, y, width and height, so a 300x200 window sits at the origin.
        EXPECT_EQ(window["frame"], nlohmann::json({0.0, 0.0, 300.0, 200.0}));
        EXPECT_EQ(window["hidden"], false);
        EXPECT_EQ(window["alpha"], 1.0);
        EXPECT_EQ(window["tag"], 0);
        // The extension's view fills the window.
        ASSERT_FALSE(window["children"].empty());
        // Reached only when there is a child, since the assertion before it ends the test on an
        // empty list.
        const nlohmann::json& root = window["children"][0];
        EXPECT_EQ(root["frame"], nlohmann::json({0.0, 0.0, 300.0, 200.0}));
        for (const char* key : {"class", "tag", "frame", "hidden", "alpha", "children"}) {
            EXPECT_TRUE(root.contains(key)) << key;
        }
    }
}

// The bytes are hexadecimal: 90 45 64 is a note-on for key 69, the A at 440 Hz, with velocity 100,
// and 80 45 00 releases it. The waits put the note-on at 0.1 s, the release at 0.9 s and the end
// at 1.2 s, which makes 52920 frames.
TEST_F(UiCommandTest, TheWavFileHoldsTheNoteAMidiLineSent) {
    const fs::path wav = home.path() / "note.wav";
    const Command command =
        run({"--script", script("wait 0.1\nmidi 90 45 64\nwait 0.8\nmidi 80 45 00\nwait 0.3\n").string(), "--wav",
             wav.string(), "--size", "100x100"});
    ASSERT_EQ(command.status, 0) << command.err;
    const StereoSound sound = readBack(wav);
    EXPECT_EQ(sound.sampleRate, RATE);
    ASSERT_EQ(sound.left.size(), static_cast<std::size_t>(1.2 * RATE));
    // The first 0.1 s comes before the note and must be silent. The held part runs from 0.3 s to
    // 0.8 s, clear of the note's start and of its release, so level and pitch are measured on a
    // steady sound.
    const std::span<const float> before(sound.left.data(), static_cast<std::size_t>(0.1 * RATE));
    const std::span<const float> held(sound.left.data() + static_cast<std::size_t>(0.3 * RATE),
                                      static_cast<std::size_t>(0.5 * RATE));
    EXPECT_LT(peak(before), 1e-4f);
    EXPECT_GT(rms(held), 1e-3f);
    EXPECT_NEAR(peakFrequency(held, RATE), 440.0, 2.0);
}

TEST_F(UiCommandTest, ShotsHaveTheWindowsSizeTimesTheScale) {
    // The size is in points and the scale multiplies it into pixels: at scale 2, 150x90 gives a
    // picture of 300 by 180.
    for (const int scale : {1, 2}) {
        const fs::path shot = home.path() / ("shot" + std::to_string(scale) + ".png");
        const Command command = run({"--shot", shot.string(), "--size", "150x90", "--scale", std::to_string(scale)});
        ASSERT_EQ(command.status, 0) << command.err;
        const Picture picture = readPicture(shot);
        EXPECT_EQ(picture.width, 150 * scale);
        EXPECT_EQ(picture.height, 90 * scale);
        // Opaque, as a screen shows it.
        EXPECT_EQ(picture.format, CAIRO_FORMAT_RGB24);
    }
}

}  // namespace
