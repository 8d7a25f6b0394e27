#ifndef DREVIK_TESTS_SUPPORT_WAVEFILEWRITER_HPP
#define DREVIK_TESTS_SUPPORT_WAVEFILEWRITER_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// Small RIFF/WAVE files for tests and benchmarks of the sample loaders (header-only, so
// benchmarks can use it too); the system itself never writes one.
namespace Drevik::Test {

struct WaveLoop {
    std::uint32_t type = 0;
    std::uint32_t start = 0;  // frames
    std::uint32_t end = 0;    // frames, inclusive
};

struct WaveFileLayout {
    std::uint16_t formatTag = 1;  // 1 integer PCM, 3 IEEE float
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    // A "smpl" chunk with this root key and these loops, when sampler is true.
    bool sampler = false;
    std::uint32_t rootKey = 60;
    std::vector<WaveLoop> loops;
};

namespace WaveFileBytes {

inline void put16(std::string& bytes, std::uint32_t value) {
    bytes += char(value & 0xff);
    bytes += char((value >> 8) & 0xff);
}

inline void put32(std::string& bytes, std::uint32_t value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

inline void putChunk(std::string& bytes, const char* identifier, const std::string& body) {
    bytes.append(identifier, 4);
    put32(bytes, std::uint32_t(body.size()));
    bytes += body;
    if (body.size() % 2) bytes += '\0';
}

}  // namespace WaveFileBytes

// Interleaved samples in -1..1 as the layout stores them: 8-bit as 128 + 127 x, 16-bit as
// 32767 x, 32-bit float unchanged.
inline std::string encodeSamples(const WaveFileLayout& layout, std::span<const float> samples) {
    using namespace WaveFileBytes;
    std::string bytes;
    for (float x : samples) {
        if (layout.formatTag == 3) {
            std::uint32_t bits;
            std::memcpy(&bits, &x, 4);
            put32(bytes, bits);
        } else if (layout.bitsPerSample == 8) {
            bytes += char(std::lround(128.0f + 127.0f * x));
        } else {
            put16(bytes, std::uint16_t(std::int16_t(std::lround(32767.0f * x))));
        }
    }
    return bytes;
}

// Writes a file of a "fmt " chunk, the data bytes as given and, when asked, a "smpl" chunk.
inline void writeWaveFile(const std::filesystem::path& file, const WaveFileLayout& layout, const std::string& data) {
    using namespace WaveFileBytes;
    std::string format;
    const std::uint16_t blockAlign = std::uint16_t(layout.channels * layout.bitsPerSample / 8);
    put16(format, layout.formatTag);
    put16(format, layout.channels);
    put32(format, layout.sampleRate);
    put32(format, layout.sampleRate * blockAlign);
    put16(format, blockAlign);
    put16(format, layout.bitsPerSample);

    std::string body = "WAVE";
    putChunk(body, "fmt ", format);
    putChunk(body, "data", data);
    if (layout.sampler) {
        std::string sampler;
        for (std::uint32_t value : {0u, 0u, 1000000000u / layout.sampleRate, layout.rootKey, 0u, 0u, 0u,
                                    std::uint32_t(layout.loops.size()), 0u})
            put32(sampler, value);
        std::uint32_t cue = 0;
        for (const WaveLoop& loop : layout.loops)
            for (std::uint32_t value : {cue++, loop.type, loop.start, loop.end, 0u, 0u}) put32(sampler, value);
        putChunk(body, "smpl", sampler);
    }
    std::string riff;
    putChunk(riff, "RIFF", body);
    std::ofstream out(file, std::ios::binary);
    out << riff;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline void writeWaveFile(const std::filesystem::path& file, const WaveFileLayout& layout,
                          std::span<const float> samples) {
    writeWaveFile(file, layout, encodeSamples(layout, samples));
}

}  // namespace Drevik::Test

#endif
