#include "host/TemporaryOutputFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "host/FileError.hpp"

namespace Drevik::Host {
namespace {

constexpr int CREATION_ATTEMPTS = 100;

std::string randomSuffix() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += LETTERS[source() % (sizeof LETTERS - 1)];
    }
    return suffix;
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(std::filesystem::path target) : targetPath(std::move(target)) {
    if (targetPath.filename().empty()) {
        throw FileError(targetPath.string() + ": not a file name");
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(targetPath, ignored)) {
        throw FileError(targetPath.string() + ": is a folder");
    }
    // Built in steps: GCC 12 warns falsely about "." + string + ".".
    std::string hiddenName = ".";
    hiddenName += targetPath.filename().string();
    hiddenName += '.';
    for (int attempt = 0; attempt < CREATION_ATTEMPTS; ++attempt) {
        temporary = targetPath.parent_path() / (hiddenName + randomSuffix() + ".part");
        // Exclusive creation: the name is ours alone; the mode leaves permissions to the umask.
        fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    fail("cannot create", errno);
}

TemporaryOutputFile::~TemporaryOutputFile() {
    if (fd >= 0) {
        ::close(fd);
    }
    if (!committed) {
        ::unlink(temporary.c_str());
    }
}

void TemporaryOutputFile::write(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            fail("cannot write", count < 0 ? errno : EIO);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

void TemporaryOutputFile::commit() {
    if (::fsync(fd) != 0) {
        fail("cannot write", errno);
    }
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) {
        fail("cannot write", errno);
    }
    if (::rename(temporary.c_str(), targetPath.c_str()) != 0) {
        fail("cannot write", errno);
    }
    committed = true;
}

void TemporaryOutputFile::fail(const char* action, int error) const {
    throw FileError(targetPath.string() + ": " + action + " (" + std::strerror(error) + ")");
}

}  // namespace Drevik::Host
