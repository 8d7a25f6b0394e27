#ifndef DREVIK_FUZZ_SCRATCHFILE_HPP
#define DREVIK_FUZZ_SCRATCHFILE_HPP

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace Drevik::Fuzz {

inline std::filesystem::path temporaryRoot() {
    const char* directory = std::getenv("TMPDIR");
    return directory ? directory : "/tmp";
}

// One unlinked file per fuzzing process, rewritten for every input and opened through its
// descriptor's name, so nothing is left behind however the process ends.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (temporaryRoot() / "drevik-fuzz-XXXXXX").string();
        descriptor_ = ::mkstemp(pattern.data());
        if (descriptor_ < 0) {
            std::abort();
        }
        ::unlink(pattern.c_str());
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
    }

    const std::string& path() const { return path_; }

    void write(const std::uint8_t* bytes, std::size_t size) const {
        if (::ftruncate(descriptor_, 0) != 0 || ::pwrite(descriptor_, bytes, size, 0) != static_cast<ssize_t>(size)) {
            std::abort();
        }
    }

private:
    int descriptor_ = -1;
    std::string path_;
};

}  // namespace Drevik::Fuzz

#endif
