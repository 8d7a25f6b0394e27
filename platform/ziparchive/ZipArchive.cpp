#include "platform/ziparchive/ZipArchive.hpp"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>

namespace Drevik::ZipArchive {
namespace {

namespace fs = std::filesystem;

// "Version made by": Unix host (3), so readers take the high half of the external attributes
// as the entry's mode.
constexpr uLong UNIX_HOST = 3;
constexpr uLong MADE_BY = UNIX_HOST << 8 | 30;
constexpr uLong DOS_DIRECTORY = 0x10;
constexpr uLong DOS_READ_ONLY = 0x01;
constexpr uLong ENCRYPTED = 0x01;
constexpr std::size_t BUFFER_BYTES = 64 * 1024;

// One entry to be written: a file's bytes, or a folder when source is empty.
struct SourceEntry {
    fs::path source;
    std::string name;
    bool folder = false;
};

class Descriptor {
public:
    explicit Descriptor(int value) : value_(value) {}
    ~Descriptor() {
        if (value_ >= 0) {
            ::close(value_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return value_; }
    // Closes now and tells whether everything written reached the file.
    bool close() {
        const int value = value_;
        value_ = -1;
        return ::close(value) == 0;
    }

private:
    int value_;
};

bool writeAll(int descriptor, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

tm_zip zipDate(std::time_t modified) {
    std::tm local{};
    ::localtime_r(&modified, &local);
    // The format holds the years 1980 to 2107.
    const int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    return {static_cast<uInt>(local.tm_sec),  static_cast<uInt>(local.tm_min), static_cast<uInt>(local.tm_hour),
            static_cast<uInt>(local.tm_mday), static_cast<uInt>(local.tm_mon), static_cast<uInt>(year)};
}

bool addEntry(zipFile archive, const SourceEntry& entry) {
    struct stat status;
    if (::stat(entry.source.c_str(), &status) != 0) {
        return false;
    }
    zip_fileinfo info{};
    info.tmz_date = zipDate(status.st_mtime);
    info.external_fa = (static_cast<uLong>(status.st_mode) & 0xffff) << 16 | (entry.folder ? DOS_DIRECTORY : 0);

    std::FILE* file = nullptr;
    if (!entry.folder && (!S_ISREG(status.st_mode) || (file = std::fopen(entry.source.c_str(), "rb")) == nullptr)) {
        return false;
    }
    const int method = entry.folder ? 0 : Z_DEFLATED;
    const int level = entry.folder ? 0 : Z_DEFAULT_COMPRESSION;
    const int zip64 = status.st_size >= 0xffffffffLL ? 1 : 0;
    bool ok =
        zipOpenNewFileInZip4_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, MADE_BY, 0, zip64) == ZIP_OK;
    if (file != nullptr) {
        std::vector<char> buffer(BUFFER_BYTES);
        std::size_t count;
        while (ok && (count = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) {
            ok = zipWriteInFileInZip(archive, buffer.data(), static_cast<unsigned>(count)) == ZIP_OK;
        }
        ok = ok && std::ferror(file) == 0;
        std::fclose(file);
    }
    return zipCloseFileInZip(archive) == ZIP_OK && ok;
}

// Writes the entries to a temporary file beside the archive, flushes it to disk, then renames it
// into place, so that after a crash the archive is the old one or the whole new one.
bool writeArchive(const std::vector<SourceEntry>& entries, const std::string& archive) {
    const fs::path target(archive);
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // Kept open for the flush: fsync reaches the data written through minizip's own stream.
    Descriptor created(::mkstemp(temporary.data()));
    if (created.get() < 0) {
        return false;
    }
    zipFile zip = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    for (const SourceEntry& entry : entries) {
        ok = ok && addEntry(zip, entry);
    }
    if (zip != nullptr) {
        ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    }
    ok = ok && ::fsync(created.get()) == 0;
    ok = created.close() && ok;
    ok = ok && std::rename(temporary.c_str(), archive.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

// Every file below directory, and every folder with nothing in it, in name order.
bool collect(const fs::path& directory, const std::string& prefix, std::vector<SourceEntry>& entries) {
    std::error_code ec;
    std::vector<fs::path> children;
    for (fs::directory_iterator child(directory, ec), end; !ec && child != end; child.increment(ec)) {
        children.push_back(child->path());
    }
    if (ec) {
        return false;
    }
    std::sort(children.begin(), children.end());
    if (children.empty() && !prefix.empty()) {
        entries.push_back({directory, prefix, true});
    }
    for (const fs::path& child : children) {
        const std::string name = prefix + child.filename().string();
        const fs::file_status own = fs::symlink_status(child, ec);
        if (fs::is_directory(own)) {
            if (!collect(child, name + "/", entries)) {
                return false;
            }
        } else if (fs::is_regular_file(fs::status(child, ec))) {
            entries.push_back({child, name, false});
        }
    }
    return true;
}

// The path an entry name leads to inside the destination, or nothing for names that leave it
// (absolute, with ".." elements, or holding a NUL, where the system would cut the name short),
// that name nothing ("./") or that hold resource forks.
std::optional<fs::path> safeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    fs::path relative;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string element = name.substr(start, end - start);
        if (element == "..") {
            return std::nullopt;
        }
        if (!element.empty() && element != ".") {
            relative /= element;
        }
        start = end + 1;
    }
    if (relative.empty() || *relative.begin() == "__MACOSX") {
        return std::nullopt;
    }
    return relative;
}

// True when any existing part of root / relative is a symbolic link.
bool passesThroughLink(const fs::path& root, const fs::path& relative) {
    fs::path current = root;
    for (const fs::path& element : relative) {
        current /= element;
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0) {
            return false;
        }
        if (S_ISLNK(status.st_mode)) {
            return true;
        }
    }
    return false;
}

// One entry to be unpacked.
struct PlannedEntry {
    unz64_file_pos position{};
    fs::path relative;
    bool folder = false;
    mode_t permissions = 0;
    std::uint64_t bytes = 0;
};

enum class EntryKind { FILE, FOLDER, NOT_CREATED };

EntryKind entryKind(const unz_file_info64& info, const std::string& name, mode_t& permissions) {
    const bool unix = (info.version >> 8) == UNIX_HOST && (info.external_fa >> 16) != 0;
    const auto mode = static_cast<mode_t>(info.external_fa >> 16);
    bool folder = name.ends_with('/') || (info.external_fa & DOS_DIRECTORY) != 0;
    if (unix) {
        const mode_t type = mode & S_IFMT;
        if (type != 0 && type != S_IFREG && type != S_IFDIR) {
            return EntryKind::NOT_CREATED;  // links, devices, pipes, sockets
        }
        folder = folder || type == S_IFDIR;
        permissions = mode & 0777;
    } else {
        permissions = folder ? 0777 : 0666;
        if ((info.external_fa & DOS_READ_ONLY) != 0) {
            permissions &= ~mode_t{0222};
        }
    }
    return folder ? EntryKind::FOLDER : EntryKind::FILE;
}

class Reader {
public:
    explicit Reader(const std::string& archive) : handle_(unzOpen64(archive.c_str())) {}
    ~Reader() {
        if (handle_ != nullptr) {
            unzClose(handle_);
        }
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    unzFile get() const { return handle_; }

private:
    unzFile handle_;
};

// The staging folder is made inside the destination under this prefix, so an entry of that name at
// the top would meet it (or be taken for a leftover); such entries are left out like unsafe names.
constexpr const char* STAGING_PREFIX = ".unzip-";

bool inStagingNamespace(const fs::path& relative) { return relative.begin()->string().starts_with(STAGING_PREFIX); }

// Reads the central directory into the list of entries to unpack; false for an archive that is
// damaged, encrypted or beyond the limits.
bool plan(unzFile archive, const fs::path& root, const Limits& limits, std::vector<PlannedEntry>& entries) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK || global.number_entry > limits.entries) {
        return false;
    }
    std::map<fs::path, std::size_t> fileIndex;
    std::uint64_t total = 0;
    std::size_t count = 0;
    std::vector<char> name(65536);
    int status = unzGoToFirstFile(archive);
    for (; status == UNZ_OK; status = unzGoToNextFile(archive)) {
        unz_file_info64 info;
        if (++count > limits.entries ||
            unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
            (info.flag & ENCRYPTED) != 0) {
            return false;
        }
        const std::string entryName(name.data(), std::min<std::size_t>(info.size_filename, name.size()));
        PlannedEntry entry;
        const EntryKind kind = entryKind(info, entryName, entry.permissions);
        const std::optional<fs::path> relative = safeRelativePath(entryName);
        if (kind == EntryKind::NOT_CREATED || !relative || passesThroughLink(root, *relative) ||
            inStagingNamespace(*relative)) {
            continue;
        }
        entry.relative = *relative;
        entry.folder = kind == EntryKind::FOLDER;
        entry.bytes = entry.folder ? 0 : info.uncompressed_size;
        total += entry.bytes;
        if (total > limits.bytes || unzGetFilePos64(archive, &entry.position) != UNZ_OK) {
            return false;
        }
        if (!entry.folder) {
            // A name given twice keeps its last entry.
            const auto [known, added] = fileIndex.emplace(entry.relative, entries.size());
            if (!added) {
                total -= entries[known->second].bytes;
                entries[known->second] = entry;
                continue;
            }
        }
        entries.push_back(entry);
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

// Applies stored permissions, within what a newly created item gets, keeping the owner's access.
bool applyPermissions(const fs::path& item, mode_t stored, mode_t ownerNeeds) {
    struct stat status;
    return ::stat(item.c_str(), &status) == 0 &&
           ::chmod(item.c_str(), (stored & status.st_mode & 0777) | ownerNeeds) == 0;
}

bool extractFile(unzFile archive, const PlannedEntry& entry, const fs::path& target) {
    if (unzGoToFilePos64(archive, &entry.position) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK) {
        return false;
    }
    // Created as a new file would be, so the permissions below stay within the creation mask.
    Descriptor output(::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0777));
    bool ok = output.get() >= 0;
    std::vector<char> buffer(BUFFER_BYTES);
    std::uint64_t written = 0;
    while (ok) {
        const int count = unzReadCurrentFile(archive, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        written += static_cast<std::uint64_t>(count);
        ok = written <= entry.bytes && writeAll(output.get(), buffer.data(), static_cast<std::size_t>(count));
    }
    // A short stream passes minizip's own check; the CRC is checked on close.
    ok = unzCloseCurrentFile(archive) == UNZ_OK && ok && written == entry.bytes;
    ok = output.close() && ok;
    return ok && applyPermissions(target, entry.permissions, 0600);
}

// True when no entry would land on an item of the other kind already in the destination.
bool fitsDestination(const fs::path& root, const std::vector<PlannedEntry>& entries) {
    std::error_code ec;
    for (const PlannedEntry& entry : entries) {
        fs::path current = root;
        for (auto element = entry.relative.begin(); element != entry.relative.end(); ++element) {
            current /= *element;
            const bool last = std::next(element) == entry.relative.end();
            const fs::file_status status = fs::symlink_status(current, ec);
            if (!fs::exists(status)) {
                break;
            }
            const bool wantsFolder = !last || entry.folder;
            if (fs::is_directory(status) != wantsFolder) {
                return false;
            }
        }
    }
    return true;
}

// Removes the staging folder however unpacking ends.
class StagingFolder {
public:
    explicit StagingFolder(const fs::path& root) {
        std::string pattern = (root / (std::string(STAGING_PREFIX) + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~StagingFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove_all(path_, ignored);
        }
    }
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

bool zipDirectory(const std::string& directory, const std::string& archive, bool keepParentDirectory) {
    fs::path source = fs::path(directory).lexically_normal();
    if (!source.has_filename()) {
        source = source.parent_path();
    }
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        return false;
    }
    std::vector<SourceEntry> entries;
    const std::string prefix = keepParentDirectory ? source.filename().string() + "/" : std::string();
    return collect(source, prefix, entries) && writeArchive(entries, archive);
}

bool zipFiles(const std::vector<std::string>& files, const std::string& archive) {
    std::vector<SourceEntry> entries;
    for (const std::string& file : files) {
        entries.push_back({file, fs::path(file).filename().string(), false});
    }
    return writeArchive(entries, archive);
}

bool unzip(const std::string& archive, const std::string& destination, const Limits& limits) {
    const fs::path root(destination);
    std::error_code ec;
    Reader reader(archive);
    std::vector<PlannedEntry> entries;
    if (!fs::is_directory(root, ec) || reader.get() == nullptr || !plan(reader.get(), root, limits, entries)) {
        return false;
    }
    const StagingFolder staging(root);
    if (staging.path().empty()) {
        return false;
    }
    for (const PlannedEntry& entry : entries) {
        const fs::path staged = staging.path() / entry.relative;
        const fs::path folder = entry.folder ? staged : staged.parent_path();
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder) || (!entry.folder && !extractFile(reader.get(), entry, staged))) {
            return false;
        }
    }
    if (!fitsDestination(root, entries)) {
        return false;
    }
    for (const PlannedEntry& entry : entries) {
        const fs::path target = root / entry.relative;
        fs::create_directories(entry.folder ? target : target.parent_path(), ec);
        if (ec) {
            return false;
        }
        if (entry.folder) {
            if (!applyPermissions(target, entry.permissions, 0700)) {
                return false;
            }
        } else if (std::rename((staging.path() / entry.relative).c_str(), target.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace Drevik::ZipArchive
