#ifndef DREVIK_PLATFORM_UI_SHARESERVICE_HPP
#define DREVIK_PLATFORM_UI_SHARESERVICE_HPP

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Drevik::UIKit {

// Where the toolkit hands a file the user wants to share (UIDocumentInteractionController). One
// service is installed for the process: headless, a recording one (the default); in a real
// window, the one that opens the file's folder. Main thread only.
class ShareService {
public:
    virtual ~ShareService() = default;

    // Offers the file; whether anything was shown for it.
    virtual bool shareFile(const std::filesystem::path& file) = 0;

    static ShareService& shared();
    // None puts a fresh recording service in its place.
    static void install(std::shared_ptr<ShareService> service);
};

// Keeps every file it is given, in order, and answers that it was shown.
class RecordingShareService : public ShareService {
public:
    bool shareFile(const std::filesystem::path& file) override;
    const std::vector<std::filesystem::path>& sharedFiles() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
};

// Opens the folder that holds the file with the desktop's opener, found on the PATH: the program
// is run directly (no shell) with the folder's absolute path as its one argument, and is not waited
// for. Nothing is shown, and false answered, for a file that does not exist or when the program
// is not on the PATH or cannot be started.
class FolderOpeningShareService : public ShareService {
public:
    explicit FolderOpeningShareService(std::string program = "xdg-open");

    bool shareFile(const std::filesystem::path& file) override;
    // The program's path on the PATH, or empty when it is on none of its folders.
    std::filesystem::path findProgram() const;

private:
    std::string program_;
};

}  // namespace Drevik::UIKit

#endif
