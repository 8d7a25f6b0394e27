// The sound browser through drevik ui, as a user meets it: opened from the main screen's header, a
// sound saved under a typed name into the User root, and loaded again by a tap in a later run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/Program.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik::Test;
namespace fs = std::filesystem;

// The parameter lines ("NAME<TAB>VALUE") of a document's or a state's parameter section.
std::vector<std::string> parameterLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inParameters = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("[[")) {
            inParameters = line == "[[Parameters]]";
        } else if (inParameters && line.find('\t') != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

struct UiBrowser : ::testing::Test {
    UiBrowser() { environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR); }

    ProgramRun ui(const std::string& script, std::vector<std::string> options) const {
        const fs::path file = home.write("script.txt", script);
        options.insert(options.begin(), {"ui", "--script", file.string()});
        return runProgram(DREVIK_PROGRAM, options);
    }

    TemporaryHome home;
    ScopedEnvironment environment;
    fs::path userRoot = home.dataRoot() / "Sound Presets" / "User";
};

TEST_F(UiBrowser, ASoundSavedFromTheHeadersBrowserIsInTheUserRootAndLoadsInALaterRun) {
    // The fresh instrument's sound is "initialized": eleven deletes empty the name's field.
    const std::string save =
        "wait 0.1\n"
        "tapview action=actionOpenSoundPresetBrowser:\n"
        "tapview title=User\n"
        "tapview action=actionFn3:\n"
        "type \\b\\b\\b\\b\\b\\b\\b\\b\\b\\b\\bMy Lead\n"
        "tapview title=OK\n"
        "wait 0.1\n";
    const fs::path savedState = home.path() / "saved.json";
    const ProgramRun saving = ui(save, {"--param", "FLT_1_FREQ=0.123", "--save-state", savedState.string()});
    ASSERT_EQ(saving.status, 0) << saving.err;

    const fs::path document = userRoot / "My Lead.cendrova_snd";
    ASSERT_TRUE(fs::exists(document));
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(userRoot), {}), std::vector<fs::path>{document});
    // The document holds the sound as the instrument had it: each parameter as in its state.
    const std::vector<std::string> soundLines = parameterLines(fileText(document));
    ASSERT_FALSE(soundLines.empty());
    EXPECT_NE(std::find(soundLines.begin(), soundLines.end(), "FLT_1_FREQ\t0.123000"), soundLines.end());
    const std::string stateText = nlohmann::json::parse(fileText(savedState)).at("DrevikData");
    const std::vector<std::string> stateLines = parameterLines(stateText);
    for (const std::string& line : soundLines) {
        EXPECT_NE(std::find(stateLines.begin(), stateLines.end(), line), stateLines.end()) << line;
    }

    // A new run opens the browser where the last one left it, and a tap loads the document.
    const std::string load =
        "wait 0.1\n"
        "tapview action=actionOpenSoundPresetBrowser:\n"
        "tapview title=\"My Lead\"\n"
        "wait 0.1\n";
    const fs::path loadedState = home.path() / "loaded.json";
    const fs::path views = home.path() / "views.json";
    const ProgramRun loading = ui(load, {"--save-state", loadedState.string(), "--views", views.string()});
    ASSERT_EQ(loading.status, 0) << loading.err;
    const std::vector<std::string> loadedLines =
        parameterLines(nlohmann::json::parse(fileText(loadedState)).at("DrevikData"));
    EXPECT_NE(std::find(loadedLines.begin(), loadedLines.end(), "FLT_1_FREQ\t0.123000"), loadedLines.end());
    // The header names the loaded sound.
    EXPECT_NE(fileText(views).find("\"title\": \"My Lead\""), std::string::npos);
}

}  // namespace
