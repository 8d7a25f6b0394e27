/*
 * Shares a file through the one service installed for the process. The recording kind just stores
 * the path; the other runs a program on the folder that holds the file, after checking in order
 * that the file exists, that the program is on the PATH and that the folder's absolute path is
 * known. It answers as soon as the program is spawned.
 */
#include "platform/ui/ShareService.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace Drevik::UIKit {

namespace {

// Built on the first call, so it is ready even when another file's static initialiser asks for it.
std::shared_ptr<ShareService>& installed() {
    static std::shared_ptr<ShareService> service = std::make_shared<RecordingShareService>();
    return service;
}

}  // namespace

ShareService& ShareService::shared() { return *installed(); }

// A reference obtained from shared() before this call dangles if nothing else owns the replaced
// service.
void ShareService::install(std::shared_ptr<ShareService> service) {
    installed() = service ? std::move(service) : std::make_shared<RecordingShareService>();
}

bool RecordingShareService::shareFile(const std::filesystem::path& file) {
    files_.push_back(file);
    return true;
}

FolderOpeningShareService::FolderOpeningShareService(std::string program) : program_(std::move(program)) {}

std::filesystem::path FolderOpeningShareService::findProgram() const {
    const char* const path = std::getenv("PATH");
    // A name with a slash is refused: joining an absolute path to a folder would replace the
    // folder.
    if (!path || program_.empty() || program_.find('/') != std::string::npos) return {};
    std::string_view folders(path);
    while (true) {
        const std::size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        // In "/bin::/usr/bin" the empty middle entry is skipped, not read as the current folder.
        if (!folder.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / program_;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (end == std::string_view::npos) return {};
        folders.remove_prefix(end + 1);
    }
}

bool FolderOpeningShareService::shareFile(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error)) return false;
    const std::filesystem::path program = findProgram();
    if (program.empty()) return false;
    // Absolute, so that the argument never reads as an option.
    const std::string folder = std::filesystem::absolute(file, error).parent_path().string();
    if (error || folder.empty()) return false;
    std::string name = program_;
    std::string argument = folder;
    char* const argv[] = {name.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value, so errno is not consulted.
    if (const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ)) {
        std::cerr << "share: " << program.string() << ": " << std::generic_category().message(failed) << '\n';
        return false;
    }
    // Reaped in the background so that the main thread never waits on the opener.
    std::thread([child] {
        // Without this wait the ended child would stay a zombie; a signal only restarts the wait.
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace Drevik::UIKit
