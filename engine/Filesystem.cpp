/*
 * Does the engine's file work on Linux through Boost.Filesystem, with direct system calls where a
 * move must refuse to replace, a file must be locked or data must reach the disk. Moves between
 * file systems and both public copy functions run through copyTree, which checks the destination,
 * leaves the recursion to copyItem and clears up after a failure. Saving locks the old file, fills
 * a temporary file beside it and renames that into place. Errors travel inward-out as an
 * error_code or errno, and the public functions turn them into a boolean or an empty result. The
 * random generator for temporary names is the only state kept between calls, one per thread.
 */
#include "engine/Filesystem.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <boost/filesystem/directory.hpp>
#include <boost/filesystem/operations.hpp>
#include <cerrno>
#include <cstdio>
#include <random>

namespace Drevik::filesystem {
namespace bfs = boost::filesystem;
using boost::system::error_code;

namespace {

error_code errnoCode(int value) { return error_code(value, boost::system::generic_category()); }

void report(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Looks at the name itself without following a link, so a link whose target is gone still counts
// as occupying its path.
bool existsOrIsLink(const path& target) {
    error_code ignored;
    return bfs::exists(bfs::symlink_status(target, ignored));
}

// Copies one item, a directory with everything below it; symbolic links are copied as links.
// Nothing may exist at to.
bool copyItem(const path& from, const path& to, error_code& ec) {
    const bfs::file_status status = bfs::symlink_status(from, ec);
    if (ec) {
        return false;
    }
    if (bfs::is_symlink(status)) {
        bfs::copy_symlink(from, to, ec);
        return !ec;
    }
    if (bfs::is_regular_file(status)) {
        bfs::copy_file(from, to, bfs::copy_options::none, ec);
        return !ec;
    }
    if (!bfs::is_directory(status)) {
        // Sockets, pipes and devices end up here, and one of them inside a tree makes the whole
        // copy fail.
        ec = errnoCode(ENOTSUP);
        return false;
    }
    // The new directory starts out writable by its owner, because a source without write
    // permission, say 0555, could not be filled if its mode were applied at once. The real
    // permissions follow after the last entry.
    if (::mkdir(to.c_str(), 0700) != 0) {
        ec = errnoCode(errno);
        return false;
    }
    for (bfs::directory_iterator entry(from, ec), end; !ec && entry != end; entry.increment(ec)) {
        if (!copyItem(entry->path(), to / entry->path().filename(), ec)) {
            return false;
        }
    }
    if (!ec) {
        bfs::permissions(to, status.permissions(), ec);
    }
    return !ec;
}

// A copy that either completes or leaves nothing at to.
bool copyTree(const path& from, const path& to, error_code& ec) {
    // This check must come before the copy: the clean-up below removes whatever is at the
    // destination, which would otherwise destroy an item that was there already.
    if (existsOrIsLink(to)) {
        ec = errnoCode(EEXIST);
        return false;
    }
    // Copying /a to /a/b would make the walk meet its own output and descend into it again and
    // again.
    if (bfs::is_directory(from) && isDescendant(to, from)) {
        ec = errnoCode(EINVAL);
        return false;
    }
    if (copyItem(from, to, ec)) {
        return true;
    }
    error_code ignored;
    bfs::remove_all(to, ignored);
    return false;
}

// Blocks until the lock is granted; a signal that interrupts the wait only starts it again.
int lockExclusive(int descriptor) {
    int result;
    do {
        result = ::flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A single write may take fewer bytes than offered, so the pointer and the remaining length move
// on by what was accepted until nothing is left.
bool writeAll(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// Creates a new hidden file beside target, readable as a file made by fopen would be.
int createTemporaryBeside(const path& target, std::string& temporaryName) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // The bounds are inclusive. The array holds 62 characters and a closing NUL, so sizeof is 63
    // and the highest index drawn is 61, the "9".
    std::uniform_int_distribution<std::size_t> pick(0, sizeof LETTERS - 2);
    std::string stem(1, '.');
    // Cutting the name to 200 bytes leaves room for the two dots and eight random letters, 210
    // bytes at most, within the usual limit of 255 for one name.
    stem += target.filename().string().substr(0, 200);
    stem += '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(8, ' ');
        for (char& letter : suffix) {
            letter = LETTERS[pick(random)];
        }
        temporaryName = (target.parent_path() / (stem + suffix)).string();
        // O_EXCL makes the call fail when the name is taken, so an existing file is not opened by
        // accident; only that failure leads to another try with new letters.
        const int descriptor = ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

}  // namespace

// Only one slash goes: "/tmp/" becomes "/tmp", "a//" becomes "a/", and "/" becomes empty.
std::string trimLastSlash(const std::string& text) {
    if (!text.empty() && text.back() == '/') {
        return text.substr(0, text.size() - 1);
    }
    return text;
}

std::string trimHeadDot(const std::string& text) {
    if (!text.empty() && text.front() == '.') {
        return text.substr(1);
    }
    return text;
}

std::string temporaryPath() {
    error_code ec;
    const path directory = bfs::temp_directory_path(ec);
    return trimLastSlash(ec ? std::string("/tmp") : directory.string());
}

bool exists(const path& target) {
    error_code ignored;
    return bfs::exists(target, ignored);
}

// Devices, pipes and sockets count too, as does a link to any of these; a status that cannot be
// read gives false.
bool is_regular_file(const path& target) {
    error_code ignored;
    const bfs::file_status status = bfs::status(target, ignored);
    return bfs::exists(status) && !bfs::is_directory(status);
}

bool is_directory(const path& target) {
    error_code ignored;
    return bfs::is_directory(target, ignored);
}

bool rename(const path& from, const path& to) {
    error_code ec;
    // RENAME_NOREPLACE lets the kernel check the destination and move in one step, so no other
    // process can create the name in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    const int failure = errno;
    if (failure == EXDEV) {
        // Another file system: copy, then remove the original.
        if (copyTree(from, to, ec)) {
            bfs::remove_all(from, ec);
        }
    } else if (failure == EINVAL && existsOrIsLink(from) && !existsOrIsLink(to)) {
        // The file system cannot refuse to replace by itself.
        if (::rename(from.c_str(), to.c_str()) != 0) {
            ec = errnoCode(errno);
        }
    } else {
        ec = errnoCode(failure);
    }
    if (ec) {
        report("moveItemAtPath:" + from.string() + " -> " + to.string() + " : " + ec.message());
        return false;
    }
    return true;
}

bool createDirectory(const path& directory, bool intermediate) {
    error_code ec;
    if (!intermediate) {
        if (::mkdir(directory.c_str(), 0777) != 0) {
            ec = errnoCode(errno);
        }
    } else if (!bfs::create_directories(directory, ec) && !ec && !bfs::is_directory(directory)) {
        // Reached when nothing was created, no error was reported and the path still is not a
        // directory, for example because a file has that name.
        ec = errnoCode(EEXIST);
    }
    if (ec) {
        report("createDirectory:" + directory.string() + " : " + ec.message());
        return false;
    }
    return true;
}

bool removeDirectory(const path& target) {
    error_code ec;
    // remove_all treats a missing path as success, so absence is turned into an error here. A
    // dangling link passes the check and is removed.
    if (!existsOrIsLink(target)) {
        ec = errnoCode(ENOENT);
    } else {
        bfs::remove_all(target, ec);
    }
    if (ec) {
        report("removeDirectory: " + target.string() + " " + ec.message());
        return false;
    }
    return true;
}

bool copyFile(const path& from, const path& to) {
    error_code ec;
    if (!copyTree(from, to, ec)) {
        report("copyFile: " + from.string() + " -> " + to.string() + " " + ec.message());
        return false;
    }
    return true;
}

// copyItem finds out the type by itself, so one path serves both; failures are reported under the
// name copyFile here as well.
bool copyDirectory(const path& from, const path& to) { return copyFile(from, to); }

std::vector<std::string> fileList(const path& directory, const std::string& extension) {
    error_code ec;
    std::vector<std::string> names;
    for (bfs::directory_iterator entry(directory, ec), end; !ec && entry != end; entry.increment(ec)) {
        names.push_back(entry->path().filename().string());
    }
    // An error part way through discards the names gathered so far, so callers get no partial
    // listing.
    if (ec) {
        report("fileList: " + directory.string() + " " + ec.message());
        return {};
    }
    // Sorting before the split keeps both groups in order: "b.txt", "a.txt" and a folder "z" come
    // out as z, a.txt, b.txt.
    std::sort(names.begin(), names.end());

    const bool filtered = !extension.empty() && extension != ".";
    const std::string suffix = extension.starts_with('.') ? extension : "." + extension;
    std::vector<std::string> directories;
    std::vector<std::string> files;
    for (const std::string& name : names) {
        if (filtered && !name.ends_with(suffix)) {
            continue;
        }
        const path full = directory / name;
        // The status follows links, so a link to a folder is listed among the folders, while
        // dangling links and special files are left out.
        const bfs::file_status status = bfs::status(full, ec);
        if (bfs::is_directory(status)) {
            directories.push_back(full.string());
        } else if (bfs::is_regular_file(status)) {
            files.push_back(full.string());
        }
    }
    directories.insert(directories.end(), files.begin(), files.end());
    return directories;
}

// False also covers a directory that cannot be opened, so it does not prove that there are
// entries.
bool isEmptyDirectory(const path& directory) {
    error_code ec;
    const bfs::directory_iterator entry(directory, ec);
    if (ec) {
        report("isEmptyDirectory: " + directory.string() + " " + ec.message());
        return false;
    }
    return entry == bfs::directory_iterator();
}

bool isDescendant(const path& target, const path& base) {
    error_code ec;
    // For base /a/b, the target /a/b/c gives "c", /a/b itself gives "." and /a/x gives "../x";
    // only the last starts with the component "..". An empty result means no relative path exists.
    const path relative = bfs::relative(target, base, ec);
    // A name that merely begins with two dots ("..hidden") is still inside.
    return !ec && !relative.empty() && *relative.begin() != "..";
}

bool isParent(const path& parent, const path& child) {
    error_code ec;
    const path relative = bfs::relative(parent, child, ec);
    // From /a/b up to /a the path is exactly ".."; a grandparent gives "../.." and does not match.
    return !ec && relative == "..";
}

std::pair<bool, std::string> readTextFromFile(const std::string& file, bool lock) {
    std::FILE* stream = std::fopen(file.c_str(), "r");
    if (stream == nullptr) {
        std::fprintf(stderr, "ERROR! : readTextFromFile(%s) fopen faild.", file.c_str());
        return {false, std::string()};
    }
    if (lock && lockExclusive(::fileno(stream)) != 0) {
        std::fclose(stream);
        return {false, std::string()};
    }
    std::string text;
    char buffer[16384];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
        // Appending by count keeps NUL bytes, which the writing function would stop at.
        text.append(buffer, count);
    }
    // A read error (a directory, a device fault) is a failure, not a short text.
    const bool complete = std::ferror(stream) == 0;
    std::fclose(stream);  // releases the lock
    if (!complete) {
        return {false, std::string()};
    }
    return {true, std::move(text)};
}

bool writeTextToFile(const std::string& file, const std::string& text, bool lock) {
    path target = file;
    error_code ec;
    // Renaming over a link would replace the link itself, so the target is switched to the real
    // file first; the temporary file is then created in that file's folder too.
    if (bfs::is_symlink(bfs::symlink_status(target, ec))) {
        const path resolved = bfs::canonical(target, ec);
        if (!ec) {
            target = resolved;
        }
    }

    int lockedFile = -1;
    if (lock) {
        // flock needs no write access, so read-only is enough. A file that does not exist yet
        // leaves the descriptor at -1 and the save goes on without a lock.
        lockedFile = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
        if (lockedFile < 0 && errno != ENOENT) {
            return false;
        }
        if (lockedFile >= 0 && lockExclusive(lockedFile) != 0) {
            ::close(lockedFile);
            return false;
        }
    }

    std::string temporaryName;
    const int descriptor = createTemporaryBeside(target, temporaryName);
    bool written = descriptor >= 0;
    if (written) {
        struct stat old;
        // Without a NUL, find gives npos, the largest value, and min picks the full size: "abcd"
        // writes 4 bytes, while "ab", NUL, "cd" writes 2.
        const std::size_t length = std::min(text.find('\0'), text.size());
        written = writeAll(descriptor, text.data(), length);
        if (written && ::stat(target.c_str(), &old) == 0) {
            // The temporary file has fresh default permissions, so the old file's mode is carried
            // over before it takes the name.
            written = ::fchmod(descriptor, old.st_mode & 07777) == 0;
        }
        // Flushing before the rename keeps a crash from leaving the name on a file whose contents
        // had not reached the disk.
        written = written && ::fsync(descriptor) == 0;
        // close stands first in the expression so that the descriptor is released even when an
        // earlier step failed; its own error counts as a failed write.
        written = ::close(descriptor) == 0 && written;
        written = written && ::rename(temporaryName.c_str(), target.c_str()) == 0;
        if (!written) {
            ::unlink(temporaryName.c_str());
        }
    }
    if (lockedFile >= 0) {
        ::close(lockedFile);  // releases the lock
    }
    return written;
}

}  // namespace Drevik::filesystem
