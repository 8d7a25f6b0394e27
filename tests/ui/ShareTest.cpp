/*
 * Checks how a file gets from the options menu to a share service, and how the folder-opening
 * service starts the desktop's opener. The first test swaps in a recording service and looks at
 * the paths it was handed. The second puts a small script in the opener's place as the only
 * program on the PATH and reads back the arguments it received.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/ui/ShareService.hpp"
#include "platform/ui/UIDocumentInteractionController.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::UIKit {
namespace {

namespace fs = std::filesystem;

// Puts a recording service in place for the test and the default back afterwards.
struct Recorder {
    // The service member is created before this body runs, so install gets a finished object.
    Recorder() { ShareService::install(service); }
    ~Recorder() { ShareService::install(nullptr); }
    std::shared_ptr<RecordingShareService> service = std::make_shared<RecordingShareService>();
};

TEST(Share, TheOptionsMenuHandsTheFileToTheShareService) {
    Recorder recorder;
    const fs::path pack = fs::temp_directory_path() / "Bass.cendrova_snd_pack";
    auto controller = UIDocumentInteractionController::interactionControllerWithURL(pack);
    auto anchor = std::make_shared<UIView>(CGRectMake(0, 0, 40, 40));
    EXPECT_TRUE(controller->presentOptionsMenuFromRect(CGRectMake(0, 0, 0, 0), anchor.get(), true));
    EXPECT_EQ(recorder.service->sharedFiles(), std::vector<fs::path>{pack});
    // Without a file nothing is offered.
    controller->setURL({});
    EXPECT_FALSE(controller->presentOptionsMenuFromRect(CGRectMake(0, 0, 0, 0), anchor.get(), true));
    EXPECT_EQ(recorder.service->sharedFiles().size(), 1u);
}

// A stand-in for the desktop's opener that writes down its arguments, one a line.
fs::path fakeOpener(const fs::path& folder, const fs::path& record) {
    fs::create_directories(folder);
    const fs::path program = folder / "xdg-open";
    // The script writes to a .part file and renames it at the end, so the record only appears once
    // it is complete. It calls mv by its full path because the test replaces the PATH.
    std::ofstream(program) << "#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
                           << record.string() << ".part'\n/bin/mv '" << record.string() << ".part' '" << record.string()
                           << "'\n";
    // Without the execute permission the script could not be started as a program.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

std::string waitForText(const fs::path& file) {
    // The opener is a separate process and may still be running, so this polls for up to 500 * 10
    // ms, or five seconds.
    for (int attempt = 0; attempt < 500 && !fs::exists(file); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Drevik::Test::fileText(file);
}

TEST(Share, InARealWindowTheOpenerGetsTheFilesFolderAsItsOneArgument) {
    Drevik::Test::TemporaryHome home;
    const fs::path record = home.path() / "arguments.txt";
    fakeOpener(home.path() / "bin", record);
    Drevik::Test::ScopedEnvironment environment;
    environment.set("PATH", (home.path() / "bin").string());
    // A folder name a shell would take apart.
    const fs::path pack = home.write("my packs; rm -rf x $(touch y)/Bass's.cendrova_snd_pack", "zip");
    FolderOpeningShareService opener;
    EXPECT_EQ(opener.findProgram(), home.path() / "bin" / "xdg-open");
    EXPECT_TRUE(opener.shareFile(pack));
    // One argument makes one line. A path split at its spaces would give several.
    EXPECT_EQ(waitForText(record), pack.parent_path().string() + "\n");
    EXPECT_FALSE(fs::exists(home.path() / "y"));

    // A missing file, or no opener on the PATH, shows nothing.
    EXPECT_FALSE(opener.shareFile(home.path() / "gone.zip"));
    // The same opener object has to notice the change, so the PATH is looked up again on each
    // search.
    environment.set("PATH", (home.path() / "empty").string());
    EXPECT_EQ(opener.findProgram(), fs::path());
    EXPECT_FALSE(opener.shareFile(pack));
}

}  // namespace
}  // namespace Drevik::UIKit
