/*
 * Turns a mono WAV file into float samples plus the rate, loop and root frequency a player needs.
 * The work is done by read, which throws on each failure; load turns that into a false result and
 * an emptied buffer. Reading starts from the purged state, so whatever the file does not supply
 * keeps its empty value.
 */
#include "dsp/osc/pcm/SampleBuffer.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "dsp/osc/pcm/SampleFileNameInfo.hpp"
#include "engine/MidiNote.hpp"
#include "engine/WaveFile.hpp"

namespace Drevik::DSP::OSC::PCM {

namespace {

constexpr std::uint16_t PCM_FORMAT = 1;
constexpr std::uint16_t FLOAT_FORMAT = 3;

// Reads exactly frames frames of bytesPerFrame bytes each.
std::vector<unsigned char> readFrames(WaveFile& file, unsigned frames, unsigned bytesPerFrame) {
    std::vector<unsigned char> bytes(std::size_t(frames) * bytesPerFrame);
    // A short read counts as failure, so a truncated file never yields a partly filled sample.
    if (file.read(bytes.data(), frames) != frames) throw std::runtime_error("Failed to Read");
    return bytes;
}

}  // namespace

bool SampleBuffer::load(const char* path) {
    try {
        read(path);
        return true;
    } catch (const std::exception&) {
        purgeSample();
        return false;
    }
}

void SampleBuffer::read(const char* path) {
    purgeSample();
    WaveFile file;
    if (!path || !file.open(path)) throw std::runtime_error("File Open Faild");
    if (file.channels() != 1) throw std::runtime_error("Invalid Channeles.");
    // Loop positions are ints and LoopImpl casts the last frame index to int, so the frame count
    // has to fit one.
    if (file.frames() > std::numeric_limits<int>::max()) throw std::runtime_error("Too Many Frames");
    const unsigned frames = unsigned(file.frames());
    auto samples = std::make_unique<float[]>(frames);
    switch (file.bytesPerSample()) {
        case 1: {
            if (file.formatTag() != PCM_FORMAT) throw std::runtime_error("no PCM/8bit");
            const auto bytes = readFrames(file, frames, 1);
            // 8-bit WAV samples are unsigned with silence at 128: byte 255 gives 1.0, byte 0 gives
            // about -1.008.
            for (unsigned i = 0; i < frames; ++i) samples[i] = float(int(bytes[i]) - 128) / 127.0f;
            break;
        }
        case 2: {
            if (file.formatTag() != PCM_FORMAT) throw std::runtime_error("no PCM/16bit");
            const auto bytes = readFrames(file, frames, 2);
            for (unsigned i = 0; i < frames; ++i) {
                // Joins the low byte and the high byte, then reinterprets the 16 bits as signed:
                // bytes 0x00 0x80 form 0x8000, which is -32768 and gives about -1.00003.
                const auto value = std::int16_t(std::uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
                samples[i] = float(value) / 32767.0f;
            }
            break;
        }
        case 4: {
            if (file.formatTag() != FLOAT_FORMAT) throw std::runtime_error("no FLOAT/32bit");
            if (file.read(samples.get(), frames) != frames) throw std::runtime_error("Failed to Read");
            // A sample that is not a number would reach the output.
            for (unsigned i = 0; i < frames; ++i)
                if (!std::isfinite(samples[i])) samples[i] = 0.0f;
            break;
        }
        default:
            throw std::runtime_error("Unsupported Sample Size");
    }
    sampleRate_ = float(file.sampleRate());
    frames_ = frames;
    samples_ = std::move(samples);
    if (file.sampleNumOfLoops() > 0) {
        const WaveFile::SampleLoop* loop = file.sampleLoopData(0);
        loopType_ = int(loop->type);
        // Limited before the conversion, since a larger value would turn negative as an int.
        loopStart_ = int(std::min<std::uint32_t>(loop->start, std::numeric_limits<int>::max()));
        loopEnd_ = int(std::min<std::uint32_t>(loop->end, std::numeric_limits<int>::max()));
        if (file.rootKey() >= 1 && file.rootKey() <= 127) rootFrequency_ = NoteNumberToHz(file.rootKey());
    }
    const SampleFileNameInfo info = extractSampleWaveFileNameInfo(path);
    // Runs after the sampler's root key so that the file name wins. Note 0 is valid in a name but
    // sets no root here.
    if (info.valid && info.note >= 1 && info.note <= 127) rootFrequency_ = NoteNumberToHz(info.note);
}

void SampleBuffer::purgeSample() {
    sampleRate_ = 0.0f;
    frames_ = 0;
    samples_.reset();
    rootFrequency_ = 0.0f;
    // -1 makes PcmOsc choose the one-shot player; read replaces it only when the file has a
    // sampler loop.
    loopType_ = -1;
    loopStart_ = 0;
    loopEnd_ = 0;
}

}  // namespace Drevik::DSP::OSC::PCM
