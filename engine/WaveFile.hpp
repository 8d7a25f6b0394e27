#ifndef DREVIK_ENGINE_WAVEFILE_HPP
#define DREVIK_ENGINE_WAVEFILE_HPP

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Drevik {

// Reader of RIFF/WAVE files: 8- or 16-bit integer PCM or 32-bit float, one or two channels,
// with the loops and root key of an optional "smpl" chunk. It hands out the frames as stored;
// converting them is the caller's work. A file whose chunks do not fit inside it, or whose loops
// lie outside its frames, does not open.
class WaveFile {
public:
    using Identifier = std::array<char, 4>;

    // Why the last open failed.
    enum ErrorCode : int {
        NO_ERROR = 0,
        CANNOT_OPEN = 2,
        NOT_RIFF_WAVE = 3,
        BAD_FORMAT = 4,
        BAD_SAMPLER = 5,
        BAD_DATA = 6,
        BAD_CHUNK = 7,
        NO_DATA = 9,
        CANNOT_REACH_DATA = 10,
    };

    // One record of the file; fread reads it from the file's current position.
    class RiffChunk {
    public:
        explicit RiffChunk(Identifier identifier, std::uint32_t size = 0) : identifier(identifier), size(size) {}
        virtual ~RiffChunk() = default;
        virtual void dump() const {}
        virtual bool diag() const = 0;
        virtual bool fread(std::FILE* file) = 0;
        virtual bool fwrite(std::FILE* file) = 0;

        Identifier identifier;
        std::uint32_t size;

    protected:
        bool readHeader(std::FILE* file);
        bool writeHeader(std::FILE* file) const;
    };

    class RiffHeader : public RiffChunk {
    public:
        RiffHeader();
        bool diag() const override;
        bool fread(std::FILE* file) override;
        bool fwrite(std::FILE* file) override;

        Identifier formType;
    };

    class FormatChunk : public RiffChunk {
    public:
        static constexpr std::uint16_t PCM = 1;
        static constexpr std::uint16_t IEEE_FLOAT = 3;

        FormatChunk();
        bool diag() const override;
        // Reads the header and the first 16 bytes of the body.
        bool fread(std::FILE* file) override;
        // Derives block align and byte rate, then writes when the format is valid.
        bool fwrite(std::FILE* file) override;

        std::uint16_t formatTag = 0;
        std::uint16_t channels = 0;
        std::uint32_t sampleRate = 0;
        std::uint32_t byteRate = 0;
        std::uint16_t blockAlign = 0;
        std::uint16_t bitsPerSample = 0;
    };

    class DataChunk : public RiffChunk {
    public:
        DataChunk();
        bool diag() const override;
        // Reads the header and remembers where the first sample byte is.
        bool fread(std::FILE* file) override;
        bool fwrite(std::FILE* file) override;

        long long firstSampleByte = 0;
    };

    struct SampleLoop {
        std::uint32_t index = 0;  // the file's cue point identifier is replaced by the record's index
        std::uint32_t type = 0;
        std::uint32_t start = 0;  // frames
        std::uint32_t end = 0;    // frames, inclusive
        std::uint32_t fraction = 0;
        std::uint32_t playCount = 0;
    };

    class SampleChunk : public RiffChunk {
    public:
        static constexpr std::uint32_t HEADER_BYTES = 36;
        static constexpr std::uint32_t LOOP_BYTES = 24;

        SampleChunk();
        bool diag() const override;
        // Reads the header, the 36 header bytes and the loops; the caller checks the size first.
        bool fread(std::FILE* file) override;
        // Sampler chunks are never written.
        bool fwrite(std::FILE* file) override;

        std::uint32_t manufacturer = 0;
        std::uint32_t product = 0;
        std::uint32_t samplePeriod = 0;
        std::uint32_t midiUnityNote = 0;
        std::uint32_t midiPitchFraction = 0;
        std::uint32_t smpteFormat = 0;
        std::uint32_t smpteOffset = 0;
        std::uint32_t numSampleLoops = 0;
        std::uint32_t samplerData = 0;
        std::vector<SampleLoop> loops;
    };

    WaveFile() = default;
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;
    virtual ~WaveFile();

    bool open(const std::string& path);
    bool close();

    // Reads up to frames whole frames (block align bytes each, as stored); answers how many.
    std::size_t read(void* buffer, std::size_t frames);

    std::uint16_t formatTag() const { return format_.formatTag; }
    std::uint32_t sampleRate() const { return format_.sampleRate; }
    std::uint16_t channels() const { return format_.channels; }
    unsigned bytesPerSample() const { return format_.bitsPerSample / 8u; }
    std::uint64_t frames() const;
    // The sampler chunk's MIDI unity note, -1 without one.
    int rootKey() const;
    std::uint32_t sampleNumOfLoops() const;
    // The loop of that index, null without a sampler chunk or past the last loop.
    const SampleLoop* sampleLoopData(std::uint32_t index) const;
    bool diag() const;
    ErrorCode errorCode() const { return error_; }
    bool isOpen() const { return state_ == State::OPEN; }

private:
    enum class State { CLOSED = 0, OPEN = 1 };

    ErrorCode walkChunks(long long fileSize);
    bool fail(ErrorCode code);

    State state_ = State::CLOSED;
    std::FILE* file_ = nullptr;
    std::uint64_t unreadFrames_ = 0;
    ErrorCode error_ = NO_ERROR;
    RiffHeader header_;
    FormatChunk format_;
    DataChunk data_;
    std::unique_ptr<SampleChunk> sampler_;
};

}  // namespace Drevik

#endif
