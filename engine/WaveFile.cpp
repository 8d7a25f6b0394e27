/*
 * Opens RIFF/WAVE files and hands out their sample frames in order, as raw bytes without
 * conversion. Opening checks the RIFF header, walks the chunks to collect the format, the place of
 * the samples and optional sampler loops, then moves to the first sample. Each chunk type reads
 * itself and judges its own fields through diag(). A failed open closes everything and leaves an
 * error code; reading gives nothing until an open succeeds.
 */
#include "engine/WaveFile.hpp"

#include <sys/stat.h>

namespace Drevik {
namespace {

constexpr WaveFile::Identifier RIFF_ID{'R', 'I', 'F', 'F'};
constexpr WaveFile::Identifier WAVE_ID{'W', 'A', 'V', 'E'};
constexpr WaveFile::Identifier FORMAT_ID{'f', 'm', 't', ' '};
constexpr WaveFile::Identifier DATA_ID{'d', 'a', 't', 'a'};
constexpr WaveFile::Identifier SAMPLER_ID{'s', 'm', 'p', 'l'};
// Four zero bytes where an identifier is due end the chunk walk, as with zero filling after the
// last chunk.
constexpr WaveFile::Identifier END_ID{0, 0, 0, 0};
constexpr unsigned CHUNK_HEADER_BYTES = 8;
constexpr unsigned FORMAT_BYTES = 16;

std::uint16_t littleEndian16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// The bytes are widened before shifting, because a high byte shifted by 24 as a plain int could
// run into the sign bit.
std::uint32_t littleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Lowest byte first: 44100 (0xAC44) with a count of 2 becomes 0x44, 0xAC. Bits above count bytes
// are dropped.
void putLittleEndian(unsigned char* bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

WaveFile::Identifier identifierAt(const unsigned char* bytes) {
    return {static_cast<char>(bytes[0]), static_cast<char>(bytes[1]), static_cast<char>(bytes[2]),
            static_cast<char>(bytes[3])};
}

// A short read counts as failure, whether from the end of the file or an error.
bool readBytes(std::FILE* file, unsigned char* bytes, std::size_t count) {
    return std::fread(bytes, 1, count, file) == count;
}

// The bytes a sampler chunk of that many loops and sampler data must have; 64 bits cannot overflow.
std::uint64_t samplerBytes(std::uint32_t loops, std::uint32_t samplerData) {
    return WaveFile::SampleChunk::HEADER_BYTES + std::uint64_t{WaveFile::SampleChunk::LOOP_BYTES} * loops + samplerData;
}

}  // namespace

// Takes whatever identifier and size the file holds; judging them is left to diag() and the walk.
bool WaveFile::RiffChunk::readHeader(std::FILE* file) {
    unsigned char bytes[CHUNK_HEADER_BYTES];
    if (!readBytes(file, bytes, sizeof bytes)) {
        return false;
    }
    identifier = identifierAt(bytes);
    size = littleEndian32(bytes + 4);
    return true;
}

bool WaveFile::RiffChunk::writeHeader(std::FILE* file) const {
    unsigned char bytes[CHUNK_HEADER_BYTES];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(identifier[i]);
    }
    putLittleEndian(bytes + 4, size, 4);
    return std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

WaveFile::RiffHeader::RiffHeader() : RiffChunk(RIFF_ID), formType(WAVE_ID) {}

bool WaveFile::RiffHeader::diag() const { return identifier == RIFF_ID && formType == WAVE_ID; }

bool WaveFile::RiffHeader::fread(std::FILE* file) {
    unsigned char form[4];
    if (!readHeader(file) || !readBytes(file, form, sizeof form)) {
        return false;
    }
    formType = identifierAt(form);
    return true;
}

bool WaveFile::RiffHeader::fwrite(std::FILE* file) {
    return writeHeader(file) && std::fwrite(formType.data(), 1, formType.size(), file) == formType.size();
}

WaveFile::FormatChunk::FormatChunk() : RiffChunk(FORMAT_ID, FORMAT_BYTES) {}

// Accepts mono or stereo in 8 or 16 bit PCM or 32 bit float, with derived fields that agree. 16
// bit stereo at 44100 Hz needs a blockAlign of 4 and a byteRate of 176400. The product is taken in
// 64 bits so that a huge rate cannot wrap round to a matching value.
bool WaveFile::FormatChunk::diag() const {
    const bool pcm = formatTag == PCM && (bitsPerSample == 8 || bitsPerSample == 16);
    const bool floating = formatTag == IEEE_FLOAT && bitsPerSample == 32;
    return identifier == FORMAT_ID && (pcm || floating) && channels >= 1 && channels <= 2 &&
           blockAlign == channels * bitsPerSample / 8 && byteRate == std::uint64_t{blockAlign} * sampleRate;
}

// Reads the 16 common bytes. A longer format body is left unread, and the walk steps over the rest
// by the chunk's size.
bool WaveFile::FormatChunk::fread(std::FILE* file) {
    unsigned char bytes[FORMAT_BYTES];
    if (!readHeader(file) || !readBytes(file, bytes, sizeof bytes)) {
        return false;
    }
    formatTag = littleEndian16(bytes);
    channels = littleEndian16(bytes + 2);
    sampleRate = littleEndian32(bytes + 4);
    byteRate = littleEndian32(bytes + 8);
    blockAlign = littleEndian16(bytes + 12);
    bitsPerSample = littleEndian16(bytes + 14);
    return true;
}

bool WaveFile::FormatChunk::fwrite(std::FILE* file) {
    // The derived fields are computed before diag() compares them, so callers set just the tag,
    // channels, rate and bits. Nothing is written when the check fails.
    blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    byteRate = blockAlign * sampleRate;
    if (!diag()) {
        return false;
    }
    unsigned char bytes[FORMAT_BYTES];
    putLittleEndian(bytes, formatTag, 2);
    putLittleEndian(bytes + 2, channels, 2);
    putLittleEndian(bytes + 4, sampleRate, 4);
    putLittleEndian(bytes + 8, byteRate, 4);
    putLittleEndian(bytes + 12, blockAlign, 2);
    putLittleEndian(bytes + 14, bitsPerSample, 2);
    return writeHeader(file) && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
}

WaveFile::DataChunk::DataChunk() : RiffChunk(DATA_ID) {}

bool WaveFile::DataChunk::diag() const { return identifier == DATA_ID; }

bool WaveFile::DataChunk::fread(std::FILE* file) {
    if (!readHeader(file)) {
        return false;
    }
    // The samples stay in the file; their offset is kept so that open() can come back to them
    // after the walk.
    firstSampleByte = ::ftello(file);
    return firstSampleByte >= 0;
}

// Writes the header alone, so size must already be right; the sample bytes are not written here.
bool WaveFile::DataChunk::fwrite(std::FILE* file) { return writeHeader(file); }

WaveFile::SampleChunk::SampleChunk() : RiffChunk(SAMPLER_ID, HEADER_BYTES) {}

bool WaveFile::SampleChunk::diag() const {
    return identifier == SAMPLER_ID && loops.size() == numSampleLoops &&
           size == samplerBytes(numSampleLoops, samplerData);
}

// On failure the loops may be partly filled, so the result must not be used; walkChunks then
// reports an error and open() drops the chunk.
bool WaveFile::SampleChunk::fread(std::FILE* file) {
    unsigned char bytes[HEADER_BYTES];
    if (!readHeader(file) || !readBytes(file, bytes, sizeof bytes)) {
        return false;
    }
    // The order is that of the 32-bit fields in the file and must not change.
    std::uint32_t* const fields[] = {&manufacturer, &product,     &samplePeriod,   &midiUnityNote, &midiPitchFraction,
                                     &smpteFormat,  &smpteOffset, &numSampleLoops, &samplerData};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = littleEndian32(bytes + 4 * i);
    }
    // Checked before the loops are allocated, so a loop count that disagrees with the chunk's size
    // cannot ask for a large block of memory.
    if (size != samplerBytes(numSampleLoops, samplerData)) {
        return false;
    }
    loops.assign(numSampleLoops, SampleLoop{});
    for (std::uint32_t i = 0; i < numSampleLoops; ++i) {
        unsigned char record[LOOP_BYTES];
        if (!readBytes(file, record, sizeof record)) {
            return false;
        }
        // The first field becomes the loop's position in the list; the identifier stored in the
        // file's first four bytes is not used.
        loops[i] = {i,
                    littleEndian32(record + 4),
                    littleEndian32(record + 8),
                    littleEndian32(record + 12),
                    littleEndian32(record + 16),
                    littleEndian32(record + 20)};
    }
    return true;
}

// Sampler chunks can be read but not written.
bool WaveFile::SampleChunk::fwrite(std::FILE*) { return false; }

WaveFile::~WaveFile() { close(); }

// Can be called repeatedly. The error code is left alone, so the reason for a failed open outlasts
// the closing.
bool WaveFile::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    sampler_.reset();
    state_ = State::CLOSED;
    unreadFrames_ = 0;
    return true;
}

// Returns false so that open() can clean up, record the reason and leave in one statement.
bool WaveFile::fail(ErrorCode code) {
    close();
    error_ = code;
    return false;
}

bool WaveFile::open(const std::string& path) {
    close();
    // Fresh chunks keep the fields of an earlier file from passing for those of this one.
    header_ = RiffHeader();
    format_ = FormatChunk();
    data_ = DataChunk();
    error_ = NO_ERROR;

    file_ = std::fopen(path.c_str(), "rb");
    struct stat status;
    // The walk needs a true length and seeking, hence regular files only; a directory, which fopen
    // may accept, is refused here.
    if (file_ == nullptr || ::fstat(::fileno(file_), &status) != 0 || !S_ISREG(status.st_mode)) {
        return fail(CANNOT_OPEN);
    }
    if (!header_.fread(file_) || !header_.diag()) {
        return fail(NOT_RIFF_WAVE);
    }
    // The walk is bounded by the file's real length, not by the size in the RIFF header.
    const ErrorCode walked = walkChunks(status.st_size);
    if (walked != NO_ERROR) {
        return fail(walked);
    }
    // The walk can stop well past the samples, for instance after a trailing sampler chunk.
    if (::fseeko(file_, data_.firstSampleByte, SEEK_SET) != 0) {
        return fail(CANNOT_REACH_DATA);
    }
    state_ = State::OPEN;
    unreadFrames_ = frames();
    return true;
}

// Visits the chunks in file order and skips unknown ones. Fills format_, data_ and sampler_, and
// returns the first error found.
WaveFile::ErrorCode WaveFile::walkChunks(long long fileSize) {
    bool formatRead = false;
    bool dataRead = false;
    long long position = ::ftello(file_);
    // A failed ftello gives -1 and ends the loop. So do fewer than 8 remaining bytes, which cannot
    // hold another chunk header.
    while (position >= 0 && fileSize - position >= CHUNK_HEADER_BYTES) {
        unsigned char bytes[CHUNK_HEADER_BYTES];
        if (::fseeko(file_, position, SEEK_SET) != 0 || !readBytes(file_, bytes, sizeof bytes)) {
            return BAD_CHUNK;
        }
        const Identifier identifier = identifierAt(bytes);
        const std::uint32_t size = littleEndian32(bytes + 4);
        if (identifier == END_ID) {
            break;
        }
        // A body must lie inside the file; only the pad byte of the last body may be missing.
        const long long bodyEnd = position + CHUNK_HEADER_BYTES + size;
        const bool fits = bodyEnd <= fileSize;
        // Chunks start at even distances, so an odd body is followed by a pad byte. A chunk at 36
        // with size 5 ends at 49 and the next starts at 50, or at 49 if the file ends there.
        const long long next = std::min(bodyEnd + (size & 1), fileSize);
        // Back to the chunk's start, because the fread of each chunk type reads the header again.
        if (::fseeko(file_, position, SEEK_SET) != 0) {
            return BAD_CHUNK;
        }
        if (identifier == FORMAT_ID) {
            if (!fits || size < FORMAT_BYTES || !format_.fread(file_) || !format_.diag()) {
                return BAD_FORMAT;
            }
            formatRead = true;
        } else if (identifier == DATA_ID) {
            if (!fits || !data_.fread(file_) || !data_.diag()) {
                return BAD_DATA;
            }
            dataRead = true;
        } else if (identifier == SAMPLER_ID) {
            // A second sampler chunk is an error, whereas a later format or data chunk replaces
            // the earlier one.
            if (sampler_ || !fits || size < SampleChunk::HEADER_BYTES) {
                return BAD_SAMPLER;
            }
            sampler_ = std::make_unique<SampleChunk>();
            if (!sampler_->fread(file_) || !sampler_->diag()) {
                return BAD_SAMPLER;
            }
        } else if (!fits) {
            // A chunk that claims more than the file holds ends the walk: what came before it
            // (format and data whole) still opens, and what it would hide is not there.
            break;
        }
        position = next;
    }
    // A missing format chunk is reported like a malformed one; missing data has its own code.
    if (!formatRead) {
        return BAD_FORMAT;
    }
    if (!dataRead) {
        return NO_DATA;
    }
    // Loops are checked after the walk because frames() needs both format and data, and the
    // sampler chunk may come before either.
    if (sampler_) {
        for (const SampleLoop& loop : sampler_->loops) {
            // The end is the last frame played, so with 1000 frames it may be at most 999. A loop
            // of one frame, with start equal to end, passes.
            if (loop.start > loop.end || loop.end >= frames()) {
                return BAD_SAMPLER;
            }
        }
    }
    return NO_ERROR;
}

// The buffer must have room for frames * blockAlign bytes. With 100 frames unread, a request for
// 256 returns 100 and the next returns 0, so chunks behind the samples are never read as sound.
std::size_t WaveFile::read(void* buffer, std::size_t frames) {
    if (state_ != State::OPEN) {
        return 0;
    }
    const std::size_t wanted = frames < unreadFrames_ ? frames : static_cast<std::size_t>(unreadFrames_);
    const std::size_t got = std::fread(buffer, format_.blockAlign, wanted, file_);
    // Counts what really arrived, which after a read error can be less than wanted.
    unreadFrames_ -= got;
    return got;
}

// A partial last frame is dropped: 10 data bytes at 4 bytes a frame give 2. A frame size of zero
// gives 0 instead of a division by zero.
std::uint64_t WaveFile::frames() const {
    const std::uint64_t frameBytes = std::uint64_t{bytesPerSample()} * format_.channels;
    return frameBytes == 0 ? 0 : data_.size / frameBytes;
}

// -1 means no sampler chunk; otherwise the note is passed on as stored, without a range check.
int WaveFile::rootKey() const { return sampler_ ? static_cast<int>(sampler_->midiUnityNote) : -1; }

std::uint32_t WaveFile::sampleNumOfLoops() const { return sampler_ ? sampler_->numSampleLoops : 0; }

// The pointer refers into the sampler chunk and dies with close() or the next open(). An index
// past the last loop, or a file without a sampler chunk, gives null.
const WaveFile::SampleLoop* WaveFile::sampleLoopData(std::uint32_t index) const {
    if (!sampler_ || index >= sampler_->loops.size()) {
        return nullptr;
    }
    return &sampler_->loops[index];
}

// The sampler chunk is optional, so its absence does not count against the file.
bool WaveFile::diag() const {
    return header_.diag() && format_.diag() && (!sampler_ || sampler_->diag()) && data_.diag();
}

}  // namespace Drevik
