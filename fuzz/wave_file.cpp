// Opens arbitrary bytes as a WAV file and reads every frame it claims to have.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/WaveFile.hpp"
#include "fuzz/ScratchFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const Drevik::Fuzz::ScratchFile scratch;
    scratch.write(bytes, size);
    Drevik::WaveFile wave;
    if (!wave.open(scratch.path())) {
        return 0;
    }
    if (!wave.diag()) {
        std::abort();
    }
    const std::uint32_t loops = wave.sampleNumOfLoops();
    for (std::uint32_t index = 0; index < loops; ++index) {
        const Drevik::WaveFile::SampleLoop* loop = wave.sampleLoopData(index);
        // The loop end is an inclusive frame index: with 100 frames the highest end is 99. A loop
        // with start equal to end passes.
        if (loop == nullptr || loop->start > loop->end || loop->end >= wave.frames()) {
            std::abort();
        }
    }
    // Holds the 256 frames asked for in each read below, so both numbers must change together. Two
    // channels of two bytes need 1024 bytes.
    std::vector<unsigned char> buffer(std::size_t{wave.channels()} * wave.bytesPerSample() * 256);
    std::uint64_t total = 0;
    while (const std::size_t got = wave.read(buffer.data(), 256)) {
        total += got;
    }
    // The reads count frames, not bytes, and must add up to exactly what the header led frames()
    // to report.
    if (total != wave.frames()) {
        std::abort();
    }
    return 0;
}
