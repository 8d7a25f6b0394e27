/*
 * Keeps computed wavetables on disk as raw floats, so later runs can read them instead of summing
 * harmonics again. loadOrBuildWaveTables tries the file first, builds the tables when the read is
 * refused for whatever reason, and then writes a new copy. Failed system calls come back as false
 * or an empty optional, so an unusable cache costs only time.
 */
#include "dsp/osc/WaveTableCache.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "engine/Filesystem.hpp"

namespace Drevik::DSP::OSC {

namespace {

constexpr float LARGEST_TABLE_VALUE = 2.0f;

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

bool readAll(int fd, char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::read(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for example because it was shortened after its size was
        // checked; that fails just as an error does.
        if (done <= 0) return false;
        bytes += done;
        size -= std::size_t(done);
    }
    return true;
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= std::size_t(done);
    }
    return true;
}

}  // namespace

std::optional<std::string> waveTableCacheDirectory() {
    const std::string directory = filesystem::temporaryPath() + "/drevik-" + std::to_string(::getuid());
    // EEXIST covers a folder from an earlier run as well as anything else of that name, so the
    // entry is examined below either way.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    struct stat status {};
    // lstat describes a link itself where stat would follow it, so a link fails the directory
    // test.
    if (::lstat(directory.c_str(), &status) != 0) return std::nullopt;
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return std::nullopt;
    if ((status.st_mode & 0777) != 0700 && ::chmod(directory.c_str(), 0700) != 0) return std::nullopt;
    return directory;
}

std::string waveTableFileName(const std::string& directory, const std::string& name, unsigned length, unsigned count) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "_%04u_%04u.wavtbl", length, count);
    return directory + "/" + name + numbers;
}

bool readWaveTableFile(const std::string& file, std::span<float> tables) {
    const Descriptor input(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (input.fd < 0) return false;
    struct stat status {};
    if (::fstat(input.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        std::uintmax_t(status.st_size) != tables.size_bytes())
        return false;
    if (!readAll(input.fd, reinterpret_cast<char*>(tables.data()), tables.size_bytes())) return false;
    // NaN compares false with every number, so this one test rejects NaN and infinities along with
    // values that are too large.
    return std::all_of(tables.begin(), tables.end(),
                       [](float value) { return std::fabs(value) <= LARGEST_TABLE_VALUE; });
}

bool writeWaveTableFile(const std::string& file, std::span<const float> tables) {
    // The temporary file sits in the target's directory because rename cannot move a file to
    // another file system.
    std::string temporary = file + ".XXXXXX";
    const Descriptor output(::mkstemp(temporary.data()));
    if (output.fd < 0) return false;
    // fsync comes before rename, so the final name is not given to data that has yet to be
    // flushed; the first failing step skips the rest.
    const bool written = writeAll(output.fd, reinterpret_cast<const char*>(tables.data()), tables.size_bytes()) &&
                         ::fsync(output.fd) == 0 && ::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written) ::unlink(temporary.c_str());
    return written;
}

std::vector<float> loadOrBuildWaveTables(WaveTableKind kind, const std::optional<std::string>& directory) {
    const unsigned count = waveTableCount(kind);
    if (directory) {
        const std::string file = waveTableFileName(*directory, waveTableCacheName(kind), WAVE_TABLE_LENGTH, count);
        std::vector<float> tables(std::size_t(count) * WAVE_TABLE_LENGTH);
        if (readWaveTableFile(file, tables)) return tables;
        tables = buildWaveTables(kind);
        // The result is ignored: the tables in memory are complete whether or not the file could
        // be written.
        writeWaveTableFile(file, tables);
        return tables;
    }
    return buildWaveTables(kind);
}

}  // namespace Drevik::DSP::OSC
