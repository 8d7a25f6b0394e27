#ifndef DREVIK_HOST_TEMPORARYOUTPUTFILE_HPP
#define DREVIK_HOST_TEMPORARYOUTPUTFILE_HPP

#include <cstdint>
#include <filesystem>
#include <span>

namespace Drevik::Host {

// An output file written under a hidden temporary name in its target's folder and renamed onto
// the target only by commit(), so a failed or abandoned write never leaves a partial file: the
// temporary is removed when the object goes without a commit. Errors throw FileError.
class TemporaryOutputFile {
public:
    explicit TemporaryOutputFile(std::filesystem::path target);
    ~TemporaryOutputFile();
    TemporaryOutputFile(const TemporaryOutputFile&) = delete;
    TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

    const std::filesystem::path& target() const { return targetPath; }
    // Open read-write until commit; for writers that take a descriptor. Do not close it.
    int descriptor() const { return fd; }

    void write(std::span<const std::uint8_t> bytes);
    // Flushes to disk, closes and renames onto the target, replacing any file there.
    void commit();

private:
    [[noreturn]] void fail(const char* action, int error) const;

    std::filesystem::path targetPath;
    std::filesystem::path temporary;
    int fd = -1;
    bool committed = false;
};

}  // namespace Drevik::Host

#endif
