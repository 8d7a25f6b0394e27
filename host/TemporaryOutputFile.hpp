#ifndef DREVIK_HOST_TEMPORARYOUTPUTFILE_HPP
#define DREVIK_HOST_TEMPORARYOUTPUTFILE_HPP

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>

namespace Drevik::Host {

// An output written to a temporary file and put in place only by commit(), so that nothing is
// lost or replaced by surprise and no partial file is ever seen. The temporary has no name
// where the file system allows it; otherwise it has a hidden one beside the target, which goes
// when the object goes without a commit. What commit() does depends on the target:
// - a regular file, new or existing, appears whole under its name (a replaced file keeps its
//   permissions); through a symlink that is the file the link points to, and the link stays;
// - a FIFO or a character device (such as /dev/stdout), or "-" for standard output, is
//   written straight to, only then.
// A folder or any other kind of file is refused at once. Errors throw FileError; a copy into
// a stream stops with Interrupted once an interruption is noted.
class TemporaryOutputFile {
public:
    static constexpr const char* STANDARD_OUTPUT = "-";

    explicit TemporaryOutputFile(std::filesystem::path target);
    ~TemporaryOutputFile();
    TemporaryOutputFile(const TemporaryOutputFile&) = delete;
    TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

    // As given.
    const std::filesystem::path& target() const { return targetPath; }
    // Standard output, a FIFO or a device: written straight to, not replaced.
    bool isStream() const { return kind == Kind::Stream; }
    // Of the temporary, open read-write until commit; for writers that take a descriptor. Do
    // not close it.
    int descriptor() const { return fd; }

    void write(std::span<const std::uint8_t> bytes);
    void commit();

private:
    enum class Kind { NewFile, ReplacedFile, Stream };

    void createTemporary(const std::filesystem::path& folder);
    void placeFile();
    void copyIntoStream();
    // The unnamed temporary under a new name.
    void link(const std::filesystem::path& name) const;
    [[noreturn]] void fail(const char* action, int error) const;

    std::filesystem::path targetPath;
    Kind kind = Kind::NewFile;
    // Where the bytes go: the regular file, links followed, or the stream (empty for "-").
    std::filesystem::path destination;
    // A replaced file's permissions and owner.
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    // Empty for an unnamed temporary.
    std::filesystem::path temporaryName;
    int fd = -1;
    bool committed = false;
};

// Whether a path names the same file as another, by device and inode, links followed; "-" is
// standard output. False when either does not exist.
bool isSameFile(const std::filesystem::path& output, const std::filesystem::path& other);

}  // namespace Drevik::Host

#endif
