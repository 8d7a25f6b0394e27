#ifndef DREVIK_HOST_WAVWRITER_HPP
#define DREVIK_HOST_WAVWRITER_HPP

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/TemporaryOutputFile.hpp"

namespace Drevik::Host {

enum class WavSampleFormat { Pcm16, Pcm24, Float32 };

// "16", "24" or "32f"; nothing for any other name.
std::optional<WavSampleFormat> wavSampleFormatNamed(std::string_view name);

// Writes a stereo WAV file block by block; one that may outgrow the 4 GB a WAV file can hold is
// written as RF64, and becomes a WAV file when it stays smaller after all. The file appears (as
// TemporaryOutputFile puts it in place) only when finish() succeeds; a writer destroyed before
// that, or failing on the way, leaves nothing behind. Samples beyond full scale are clipped in
// the integer formats; non-finite samples become silence. Errors throw FileError.
class WavWriter {
public:
    // framesAtMost: how long the file may grow; negative when that is not known.
    WavWriter(const std::filesystem::path& target, int sampleRate, WavSampleFormat format, std::int64_t framesAtMost);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    void write(const float* left, const float* right, std::size_t frames);
    void finish();

    std::int64_t framesWritten() const { return frames; }

private:
    [[noreturn]] void fail(const std::string& reason) const;

    TemporaryOutputFile output;
    SNDFILE* file = nullptr;
    std::vector<float> interleaved;
    std::int64_t frames = 0;
};

}  // namespace Drevik::Host

#endif
