/*
 * Collects output in a temporary file and delivers it in one step at the end. The constructor
 * works out what the target is and opens the temporary where it can later be put in place; writes
 * go to its descriptor; commit() then either copies the bytes into a stream or gives the file its
 * final name. Commit closes the descriptor, so it has to be the last step after all writing. The
 * destructor clears away whatever was not committed.
 */
#include "host/TemporaryOutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "host/FileError.hpp"
#include "host/Interruption.hpp"

namespace Drevik::Host {
namespace {

namespace fs = std::filesystem;

constexpr int CREATION_ATTEMPTS = 100;
constexpr int MAXIMUM_LINKS = 40;
constexpr std::size_t COPY_BYTES = 1 << 16;

std::string randomSuffix() {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        // The size less one leaves out the terminating null character.
        suffix += LETTERS[source() % (sizeof LETTERS - 1)];
    }
    return suffix;
}

// A name of its own beside file, hidden, for the moment before a rename.
fs::path hiddenSibling(const fs::path& file) {
    // Built in steps: GCC 12 warns falsely about "." + string + ".".
    std::string name = ".";
    // For "song.wav" the result looks like ".song.wav.k3x9q0ab.part". Staying in the same folder
    // keeps the later rename within one file system.
    name += file.filename().string();
    name += '.';
    name += randomSuffix();
    name += ".part";
    return file.parent_path() / name;
}

// Where a chain of symlinks that leads nowhere ends: the file to make.
fs::path endOfLinks(fs::path path) {
    for (int hop = 0; hop < MAXIMUM_LINKS; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) throw FileError(path.string() + ": cannot read the link (" + error.message() + ")");
        // A relative link counts from the folder that holds it: out/a.wav pointing to ../b.wav
        // leads to out/../b.wav.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw FileError(path.string() + ": too many levels of symbolic links");
}

// Loops because write() may take only part of the bytes. The failure callback must throw: after an
// error the count is no valid offset for subspan.
void writeAll(int descriptor, std::span<const std::uint8_t> bytes, const std::function<void(int)>& failure) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) {
            stopIfInterrupted();
            continue;
        }
        // A count of zero sets no errno, so EIO stands in for it.
        if (count <= 0) failure(count < 0 ? errno : EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
}

}  // namespace

TemporaryOutputFile::TemporaryOutputFile(fs::path target) : targetPath(std::move(target)) {
    if (targetPath == STANDARD_OUTPUT) {
        // The destination stays empty here, which copyIntoStream() takes to mean standard output.
        // Only the exact path "-" matches; "./-" is an ordinary file.
        kind = Kind::Stream;
        createTemporary(fs::temp_directory_path());
        return;
    }
    if (targetPath.filename().empty()) throw FileError(targetPath.string() + ": not a file name");
    struct stat status {};
    // stat() follows symlinks, so the kind is that of the file at the end of the link.
    if (::stat(targetPath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) throw FileError(targetPath.string() + ": is a folder");
        if (S_ISREG(status.st_mode)) {
            // A file made read-only is kept from being replaced.
            if (::access(targetPath.c_str(), W_OK) != 0) fail("cannot write", errno);
            std::error_code error;
            // Resolved so that the rename replaces the file itself and not a link to it.
            destination = fs::canonical(targetPath, error);
            if (error) fail("cannot find", error.value());
            kind = Kind::ReplacedFile;
            mode = status.st_mode & 07777;
            owner = status.st_uid;
            group = status.st_gid;
        } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
            kind = Kind::Stream;
            destination = targetPath;
            if (::access(targetPath.c_str(), W_OK) != 0) fail("cannot write", errno);
        } else {
            throw FileError(targetPath.string() + ": neither a file, a FIFO nor a character device");
        }
    } else if (errno == ENOENT) {
        // ENOENT also covers a symlink whose target is missing, so the links are followed by hand
        // to the file to make.
        destination = endOfLinks(targetPath);
    } else {
        fail("cannot write", errno);
    }
    // Hard links and renames cannot cross file systems, so a regular file's temporary must lie in
    // the destination's folder. A stream's bytes are copied, so any folder will do.
    createTemporary(kind == Kind::Stream ? fs::temp_directory_path() : destination.parent_path());
}

TemporaryOutputFile::~TemporaryOutputFile() {
    if (fd >= 0) ::close(fd);
    // An unnamed temporary vanishes when its descriptor closes; a named one has to be unlinked.
    if (!committed && !temporaryName.empty()) ::unlink(temporaryName.c_str());
}

void TemporaryOutputFile::createTemporary(const fs::path& folder) {
    // A bare file name has an empty parent path, meaning the current folder.
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    // Permissions left to the umask, as for any new file.
    fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0) return;
    // These three errors can mean that O_TMPFILE is not supported here; others, such as a denied
    // permission, are final.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) fail("cannot create", errno);
    // A file system without unnamed files: a hidden name, exclusively ours.
    const fs::path model = kind == Kind::Stream ? where / "drevik-output" : destination;
    for (int attempt = 0; attempt < CREATION_ATTEMPTS; ++attempt) {
        const fs::path name = hiddenSibling(model);
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A stream's copy reads the descriptor, so its temporary needs no name at all.
            if (kind == Kind::Stream) {
                ::unlink(name.c_str());
            } else {
                temporaryName = name;
            }
            return;
        }
        // O_EXCL reports a name already taken as EEXIST, the one error another random name can
        // cure.
        if (errno != EEXIST) break;
    }
    fail("cannot create", errno);
}

void TemporaryOutputFile::write(std::span<const std::uint8_t> bytes) {
    writeAll(fd, bytes, [this](int error) { fail("cannot write", error); });
}

void TemporaryOutputFile::commit() {
    if (kind == Kind::Stream) {
        copyIntoStream();
    } else {
        placeFile();
    }
    // Closed only after placing, because link() and the copy need the descriptor. It is set to -1
    // before the result is checked, so the destructor does not close it again.
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0) fail("cannot write", errno);
    committed = true;
}

void TemporaryOutputFile::placeFile() {
    // The data must reach the disk before the name does, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(fd) != 0) fail("cannot write", errno);
    if (kind == Kind::ReplacedFile) {
        // Giving the file back its owner takes the right to; without it the file is ours.
        if ((owner != ::geteuid() || group != ::getegid()) && ::fchown(fd, owner, group) != 0 && errno != EPERM) {
            fail("cannot write", errno);
        }
        // Comes after fchown, which may clear the set-user-ID and set-group-ID bits held in mode.
        if (::fchmod(fd, mode) != 0) fail("cannot write", errno);
    }
    if (!temporaryName.empty()) {
        if (::rename(temporaryName.c_str(), destination.c_str()) != 0) fail("cannot write", errno);
        return;
    }
    if (kind == Kind::NewFile) {
        try {
            link(destination);
            return;
        } catch (const FileError&) {
            // Made by someone else meanwhile: replaced like any existing file.
            if (!fs::exists(fs::symlink_status(destination))) throw;
        }
    }
    // A hard link cannot replace an existing name, so the file is linked under a hidden name first
    // and then renamed over the destination in one atomic step.
    for (int attempt = 0;; ++attempt) {
        const fs::path name = hiddenSibling(destination);
        try {
            link(name);
        } catch (const FileError&) {
            // The exception carries no error number, so a clash is recognised by the name
            // existing; the last attempt rethrows regardless.
            if (attempt + 1 < CREATION_ATTEMPTS && fs::exists(fs::symlink_status(name))) continue;
            throw;
        }
        if (::rename(name.c_str(), destination.c_str()) != 0) {
            // Saved because unlink may overwrite errno.
            const int error = errno;
            ::unlink(name.c_str());
            fail("cannot write", error);
        }
        return;
    }
}

void TemporaryOutputFile::link(const fs::path& name) const {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is a symlink to the open file; following it gives the unnamed file a name.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    const int error = errno;
    // Without /proc, the descriptor itself, where the process may do that.
    if (error == ENOENT && ::access("/proc/self/fd", F_OK) != 0 &&
        ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return;
    }
    fail("cannot write", error);
}

void TemporaryOutputFile::copyIntoStream() {
    int stream = STDOUT_FILENO;
    if (!destination.empty()) {
        // A FIFO opens when its reader does.
        while ((stream = ::open(destination.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC)) < 0) {
            if (errno != EINTR) fail("cannot write", errno);
            stopIfInterrupted();
        }
    }
    // Closes only a stream opened here, never standard output. The error arrives by value, so the
    // close cannot change it.
    const auto failure = [this, stream](int error) {
        if (stream != STDOUT_FILENO) ::close(stream);
        fail("cannot write", error);
    };
    // Writing left the offset at the end, so the copy has to rewind first.
    if (::lseek(fd, 0, SEEK_SET) != 0) failure(errno);
    std::uint8_t buffer[COPY_BYTES];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) failure(errno);
        if (count == 0) break;
        writeAll(stream, {buffer, static_cast<std::size_t>(count)}, failure);
    }
    if (stream != STDOUT_FILENO && ::close(stream) != 0) fail("cannot write", errno);
}

void TemporaryOutputFile::fail(const char* action, int error) const {
    // Names the target as the caller gave it, not the resolved destination.
    throw FileError(targetPath.string() + ": " + action + " (" + std::strerror(error) + ")");
}

bool isSameFile(const fs::path& output, const fs::path& other) {
    struct stat a {
    }, b{};
    // Standard output has no path to look up, so its descriptor is queried. This also detects
    // output redirected by the shell into the other file.
    const int found =
        output == TemporaryOutputFile::STANDARD_OUTPUT ? ::fstat(STDOUT_FILENO, &a) : ::stat(output.c_str(), &a);
    return found == 0 && ::stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace Drevik::Host
