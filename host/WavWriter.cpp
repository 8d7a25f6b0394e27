#include "host/WavWriter.hpp"

#include <cmath>
#include <stdexcept>

#include "host/FileError.hpp"

namespace Drevik::Host {
namespace {

int subtypeOf(WavSampleFormat format) {
    switch (format) {
        case WavSampleFormat::Pcm16:
            return SF_FORMAT_PCM_16;
        case WavSampleFormat::Pcm24:
            return SF_FORMAT_PCM_24;
        case WavSampleFormat::Float32:
            return SF_FORMAT_FLOAT;
    }
    throw std::invalid_argument("unknown WAV sample format");
}

std::int64_t bytesPerSample(WavSampleFormat format) {
    return format == WavSampleFormat::Pcm16 ? 2 : format == WavSampleFormat::Pcm24 ? 3 : 4;
}

// A WAV file's sizes are 32-bit; this leaves room for the header and the chunks after the data.
constexpr std::int64_t LARGEST_WAV_DATA_BYTES = 0xFFFFFFFFLL - (1 << 20);

float finiteOrSilence(float sample) { return std::isfinite(sample) ? sample : 0.0f; }

}  // namespace

std::optional<WavSampleFormat> wavSampleFormatNamed(std::string_view name) {
    if (name == "16") return WavSampleFormat::Pcm16;
    if (name == "24") return WavSampleFormat::Pcm24;
    if (name == "32f") return WavSampleFormat::Float32;
    return std::nullopt;
}

WavWriter::WavWriter(const std::filesystem::path& target, int sampleRate, WavSampleFormat format,
                     std::int64_t framesAtMost)
    : output(target) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    const bool large = framesAtMost < 0 || framesAtMost > LARGEST_WAV_DATA_BYTES / (2 * bytesPerSample(format));
    info.format = (large ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | subtypeOf(format);
    if (sampleRate < 1) {
        fail("cannot write a WAV file at " + std::to_string(sampleRate) + " Hz");
    }
    // The descriptor stays with the temporary file, which flushes and renames it.
    file = sf_open_fd(output.descriptor(), SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr) {
        fail(sf_strerror(nullptr));
    }
    // An RF64 file that stays small after all becomes a WAV file (in its extensible form).
    if (large && sf_command(file, SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE) != SF_TRUE) {
        sf_close(file);
        file = nullptr;
        fail("cannot write a file that may outgrow 4 GB");
    }
    // Without clipping, samples beyond full scale would wrap around in the integer formats.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

WavWriter::~WavWriter() {
    if (file != nullptr) {
        sf_close(file);
    }
}

void WavWriter::write(const float* left, const float* right, std::size_t count) {
    if (file == nullptr) {
        throw std::logic_error("WAV writer already finished");
    }
    interleaved.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        interleaved[2 * i] = finiteOrSilence(left[i]);
        interleaved[2 * i + 1] = finiteOrSilence(right[i]);
    }
    const auto wanted = static_cast<sf_count_t>(count);
    if (sf_writef_float(file, interleaved.data(), wanted) != wanted) {
        fail(sf_strerror(file));
    }
    frames += wanted;
}

void WavWriter::finish() {
    if (file == nullptr) {
        throw std::logic_error("WAV writer already finished");
    }
    // Closing writes the header's final sizes; an error there is a damaged file.
    const int closing = sf_close(file);
    file = nullptr;
    if (closing != 0) {
        fail(sf_error_number(closing));
    }
    output.commit();
}

void WavWriter::fail(const std::string& reason) const { throw FileError(output.target().string() + ": " + reason); }

}  // namespace Drevik::Host
