// Opens arbitrary bytes as a WAV file and reads every frame it claims to have.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/WaveFile.hpp"

namespace {

// One unlinked scratch file per fuzzing process, rewritten for every input and opened by its
// descriptor's name, so nothing is left behind however the process ends.
struct ScratchFile {
    int descriptor = -1;
    std::string path;

    ScratchFile() {
        const char* directory = std::getenv("TMPDIR");
        std::string pattern = std::string(directory ? directory : "/tmp") + "/drevik-fuzz-wave-XXXXXX";
        descriptor = ::mkstemp(pattern.data());
        if (descriptor < 0) {
            std::abort();
        }
        ::unlink(pattern.c_str());
        path = "/proc/self/fd/" + std::to_string(descriptor);
    }

    void write(const std::uint8_t* bytes, std::size_t size) const {
        if (::ftruncate(descriptor, 0) != 0 || ::pwrite(descriptor, bytes, size, 0) != static_cast<ssize_t>(size)) {
            std::abort();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const ScratchFile scratch;
    scratch.write(bytes, size);
    Drevik::WaveFile wave;
    if (!wave.open(scratch.path)) {
        return 0;
    }
    if (!wave.diag()) {
        std::abort();
    }
    const std::uint32_t loops = wave.sampleNumOfLoops();
    for (std::uint32_t index = 0; index < loops; ++index) {
        const Drevik::WaveFile::SampleLoop* loop = wave.sampleLoopData(index);
        if (loop == nullptr || loop->start > loop->end || loop->end >= wave.frames()) {
            std::abort();
        }
    }
    std::vector<unsigned char> buffer(std::size_t{wave.channels()} * wave.bytesPerSample() * 256);
    std::uint64_t total = 0;
    while (const std::size_t got = wave.read(buffer.data(), 256)) {
        total += got;
    }
    if (total != wave.frames()) {
        std::abort();
    }
    return 0;
}
