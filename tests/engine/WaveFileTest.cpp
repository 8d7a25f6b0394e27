/*
 * Builds WAV files byte by byte, saves them in a temporary home and checks what WaveFile makes of
 * them. The helpers format, sampler and data each return a Chunk, riff joins chunks behind a RIFF
 * header, and save writes the result and returns its path for open. Since a Chunk can declare a
 * size other than its body's, the same path yields good and broken files. The last test goes the
 * other way and writes a file with WaveFile's own records.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/WaveFile.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::WaveFile;

// Low byte first whatever the host's byte order: 0x1234 becomes 0x34, 0x12.
std::string le16(std::uint32_t value) {
    return {static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff)};
}

std::string le32(std::uint32_t value) { return le16(value & 0xffff) + le16(value >> 16); }

// One chunk as it goes into a file: the size field is the body's size unless given, and an odd
// body gets its pad byte unless told otherwise.
struct Chunk {
    // Written as it stands, so it has to be exactly four characters, with a space filling up "fmt
    // ".
    std::string identifier;
    std::string body;
    // Negative means not given. It is 64 bits wide so that sizes such as 0xffffffff stay positive
    // and cannot be mistaken for that.
    std::int64_t declaredSize = -1;
    bool pad = true;
};

// Derives the two dependent fields: 2 channels of 16 bits give an align of 4 bytes, and at 44100 a
// byte rate of 176400.
Chunk format(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate) {
    const std::uint32_t align = channels * bits / 8u;
    return {"fmt ", le16(tag) + le16(channels) + le32(rate) + le32(align * rate) + le16(align) + le16(bits)};
}

// Takes align and byte rate as given, for headers whose fields contradict each other.
Chunk format(std::uint16_t tag, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate, std::uint16_t align,
             std::uint32_t byteRate) {
    return {"fmt ", le16(tag) + le16(channels) + le32(rate) + le32(byteRate) + le16(align) + le16(bits)};
}

// The end is the last frame played, not one past it: with 4 frames an end of 3 is accepted and 4
// is refused.
struct Loop {
    std::uint32_t type, start, end;
};

// The fixed part is nine 32-bit words, 36 bytes, with the root key at offset 12, the loop count at
// 28 and the size of the trailing data at 32. Each loop adds 24 bytes.
Chunk sampler(std::uint32_t rootKey, const std::vector<Loop>& loops, std::uint32_t samplerData = 0) {
    std::string body = le32(0) + le32(0) + le32(22675) + le32(rootKey) + le32(0) + le32(0) + le32(0) +
                       le32(static_cast<std::uint32_t>(loops.size())) + le32(samplerData);
    // Starts far from 0 so that a cue number cannot pass for the loop's index, which the tests
    // expect to count from 0.
    std::uint32_t cue = 77;
    for (const Loop& loop : loops) {
        body += le32(cue++) + le32(loop.type) + le32(loop.start) + le32(loop.end) + le32(0) + le32(0);
    }
    return {"smpl", body + std::string(samplerData, '\x5a')};
}

Chunk data(std::size_t bytes) {
    std::string body(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i) {
        // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so reading from
        // a wrong offset shows up.
        body[i] = static_cast<char>(i * 7 + 1);
    }
    return {"data", body};
}

std::string riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE") {
    std::string body = form;
    for (const Chunk& chunk : chunks) {
        // Only the size field takes the declared size. The body and its pad byte follow the real
        // length, and the pad byte is not counted in the chunk's size.
        const auto size = chunk.declaredSize >= 0 ? static_cast<std::uint32_t>(chunk.declaredSize)
                                                  : static_cast<std::uint32_t>(chunk.body.size());
        body += chunk.identifier + le32(size) + chunk.body;
        if (chunk.pad && chunk.body.size() % 2 == 1) {
            body += '\0';
        }
    }
    // The outer size covers the form name and all chunks, but not the 8 bytes of RIFF and the size
    // itself.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

class WaveFileTest : public ::testing::Test {
protected:
    Drevik::Test::TemporaryHome home;
    // Gives every save in a test its own file name.
    int files = 0;

    std::string save(const std::string& bytes) {
        return home.write("wav/" + std::to_string(files++) + ".wav", bytes).string();
    }
    std::vector<unsigned char> readAll(WaveFile& wave) {
        std::vector<unsigned char> frames(wave.frames() * wave.channels() * wave.bytesPerSample() + 64);
        // Asks for 8 frames more than there are. The largest frame here is 8 bytes, so the 64
        // spare bytes would hold them if read failed to stop.
        const std::size_t got = wave.read(frames.data(), wave.frames() + 8);
        frames.resize(got * wave.channels() * wave.bytesPerSample());
        return frames;
    }
};

TEST_F(WaveFileTest, OpensEverySupportedFormat) {
    struct Case {
        std::uint16_t tag, channels, bits;
        std::uint32_t rate;
        std::size_t dataBytes;
    };
    const Case cases[] = {
        {1, 1, 8, 22050, 101},  {1, 2, 8, 8000, 40},    {1, 1, 16, 48000, 64},
        {1, 2, 16, 44100, 400}, {3, 1, 32, 96000, 128}, {3, 2, 32, 44100, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << "/" << c.channels << "/" << c.bits);
        const Chunk samples = data(c.dataBytes);
        WaveFile wave;
        ASSERT_TRUE(wave.open(save(riff({format(c.tag, c.channels, c.bits, c.rate), samples}))));
        EXPECT_TRUE(wave.isOpen());
        EXPECT_TRUE(wave.diag());
        EXPECT_EQ(wave.formatTag(), c.tag);
        EXPECT_EQ(wave.channels(), c.channels);
        EXPECT_EQ(wave.bytesPerSample(), c.bits / 8u);
        EXPECT_EQ(wave.sampleRate(), c.rate);
        const std::size_t frameBytes = c.channels * c.bits / 8u;
        EXPECT_EQ(wave.frames(), c.dataBytes / frameBytes);
        EXPECT_EQ(wave.rootKey(), -1);
        EXPECT_EQ(wave.sampleNumOfLoops(), 0u);
        EXPECT_EQ(wave.sampleLoopData(0), nullptr);
        const std::vector<unsigned char> frames = readAll(wave);
        // Rounds down to whole frames, as the frame count does. 400 bytes of 16-bit stereo are 100
        // frames of 4 bytes.
        const std::size_t whole = c.dataBytes / frameBytes * frameBytes;
        EXPECT_EQ(std::string(frames.begin(), frames.end()), samples.body.substr(0, whole));
    }
}

TEST_F(WaveFileTest, ReadsTheLoopsAndRootKeyOfTheSamplerChunk) {
    WaveFile wave;
    // With two loops and 5 extra bytes the sampler body is 36 + 48 + 5 = 89 bytes, so trailing
    // sampler data and an odd size are both covered.
    ASSERT_TRUE(
        wave.open(save(riff({format(1, 1, 16, 44100), data(400), sampler(72, {{0, 10, 199}, {1, 0, 99}}, 5)}))));
    EXPECT_TRUE(wave.diag());
    EXPECT_EQ(wave.rootKey(), 72);
    ASSERT_EQ(wave.sampleNumOfLoops(), 2u);
    const WaveFile::SampleLoop* first = wave.sampleLoopData(0);
    const WaveFile::SampleLoop* second = wave.sampleLoopData(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->index, 0u);
    EXPECT_EQ(second->index, 1u);
    EXPECT_EQ(first->start, 10u);
    EXPECT_EQ(first->end, 199u);
    EXPECT_EQ(second->type, 1u);
    EXPECT_EQ(second->end, 99u);
    EXPECT_EQ(wave.sampleLoopData(2), nullptr);

    // An 8-bit mono body of odd size is followed by its pad byte, then the sampler chunk.
    ASSERT_TRUE(wave.open(save(riff({format(1, 1, 8, 22050), data(101), sampler(60, {{0, 50, 100}})}))));
    EXPECT_EQ(wave.frames(), 101u);
    EXPECT_EQ(wave.rootKey(), 60);
    EXPECT_EQ(wave.sampleLoopData(0)->start, 50u);

    // Reopening a file without a sampler chunk forgets the loops; so does close.
    ASSERT_TRUE(wave.open(save(riff({format(1, 1, 16, 44100), data(8)}))));
    EXPECT_EQ(wave.sampleNumOfLoops(), 0u);
    ASSERT_TRUE(wave.open(save(riff({format(1, 1, 16, 44100), data(8), sampler(60, {{0, 0, 3}})}))));
    EXPECT_TRUE(wave.close());
    EXPECT_FALSE(wave.isOpen());
    EXPECT_EQ(wave.rootKey(), -1);
    EXPECT_EQ(wave.sampleNumOfLoops(), 0u);
    unsigned char buffer[8];
    EXPECT_EQ(wave.read(buffer, 1), 0u);
}

TEST_F(WaveFileTest, AcceptsTheUsualLayoutVariations) {
    const Chunk odd{"LIST", "abc"};
    Chunk extendedFormat = format(1, 1, 16, 44100);
    extendedFormat.body += le16(0);  // the 18-byte form with an empty extension
    Chunk unpaddedLast{"junk", "xyz", -1, false};
    const Chunk brokenLast{"LIST", "abcd", 0xfffffff0};  // claims far more than the file holds
    // Chunks may come in any order, and unknown ones are skipped. A size past the end is tolerated
    // for an unknown chunk once the data has been found. In the last layout the second format
    // counts, and two data chunks are not added up, so it still has 4 frames.
    const std::vector<std::vector<Chunk>> layouts = {
        {data(8), format(1, 1, 16, 44100)},
        {odd, format(1, 1, 16, 44100), odd, data(8), odd},
        {extendedFormat, data(8)},
        {format(1, 1, 16, 44100), data(8), unpaddedLast},
        {format(1, 1, 16, 44100), data(8), brokenLast},
        {format(1, 1, 16, 44100), data(8), sampler(60, {}), brokenLast},
        {format(3, 1, 32, 44100), format(1, 1, 16, 44100), data(8), data(8)},
    };
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        WaveFile wave;
        EXPECT_TRUE(wave.open(save(riff(layouts[i])))) << i;
        EXPECT_EQ(wave.formatTag(), 1) << i;
        EXPECT_EQ(wave.frames(), 4u) << i;
    }
    WaveFile wave;
    // Eleven zero bytes make one 8-byte chunk header of size 0 and three bytes left over.
    EXPECT_TRUE(wave.open(save(riff({format(1, 1, 16, 44100), data(8)}) + std::string(11, '\0'))));
    EXPECT_TRUE(wave.open(save(riff({format(1, 1, 16, 44100), data(8)}) + "ab")));  // too short for a header
}

TEST_F(WaveFileTest, RefusesFormatsItCannotHandOut) {
    Chunk shortFormat = format(1, 1, 16, 44100);
    // Cuts off the last two bytes, which hold the bits per sample.
    shortFormat.body.resize(14);
    // Sample sizes, tag and channel counts come first. Then 16-bit stereo claims an align of 2
    // where it needs 4, and mono claims a byte rate of 44100 where it needs 88200.
    const std::vector<Chunk> formats = {
        format(1, 1, 24, 44100),           format(3, 1, 64, 44100),           format(3, 1, 16, 44100),
        format(2, 1, 16, 44100),           format(1, 3, 16, 44100),           format(1, 0, 16, 44100),
        format(1, 2, 16, 44100, 2, 88200), format(1, 1, 16, 44100, 2, 44100), shortFormat,
    };
    for (std::size_t i = 0; i < formats.size(); ++i) {
        WaveFile wave;
        EXPECT_FALSE(wave.open(save(riff({formats[i], data(8)})))) << i;
        EXPECT_EQ(wave.errorCode(), WaveFile::BAD_FORMAT) << i;
        EXPECT_FALSE(wave.isOpen());
    }
}

TEST_F(WaveFileTest, RefusesBrokenFilesWithTheirCode) {
    const Chunk pcm = format(1, 1, 16, 44100);
    Chunk dataPastEnd = data(8);
    dataPastEnd.declaredSize = 1000;
    Chunk otherPastEnd{"LIST", "abcd", 0xfffffff0};
    Chunk formatPastEnd = pcm;
    // Rounding this size up to even would wrap to 0 in 32 bits, making the chunk look empty.
    formatPastEnd.declaredSize = 0xffffffff;
    Chunk samplerPastEnd = sampler(60, {});
    samplerPastEnd.declaredSize = 1000;
    Chunk samplerWrongSize = sampler(60, {{0, 0, 3}});
    // One loop needs 36 + 24 = 60 bytes, and these four more are not declared as sampler data.
    samplerWrongSize.body += "xxxx";
    // 36 + 24 * 0xaaaaaaab wraps to 44 in 32 bits, the size of this body.
    Chunk samplerWrapping = sampler(60, {});
    samplerWrapping.body = samplerWrapping.body.substr(0, 28) + le32(0xaaaaaaab) + le32(0) + "xxxxxxxx";
    struct Case {
        std::string bytes;
        WaveFile::ErrorCode code;
    };
    // Each file has one defect, so the code tells which check refused it. In the loop rows 8 bytes
    // are 4 frames, numbered 0 to 3: an end of 4 is too far, an end before the start is refused,
    // and without data not even frame 0 exists.
    const Case cases[] = {
        {"", WaveFile::NOT_RIFF_WAVE},
        {"RIFF" + le32(4), WaveFile::NOT_RIFF_WAVE},
        {riff({pcm, data(8)}, "AVI "), WaveFile::NOT_RIFF_WAVE},
        {"RIFX" + riff({pcm, data(8)}).substr(4), WaveFile::NOT_RIFF_WAVE},
        {riff({data(8)}), WaveFile::BAD_FORMAT},
        {riff({formatPastEnd, data(8)}), WaveFile::BAD_FORMAT},
        {riff({pcm}), WaveFile::NO_DATA},
        {riff({pcm, dataPastEnd}), WaveFile::BAD_DATA},
        {riff({pcm, otherPastEnd, data(8)}), WaveFile::NO_DATA},  // the broken chunk hides the data
        {riff({pcm, data(8), sampler(60, {}), sampler(60, {})}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), samplerPastEnd}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), samplerWrongSize}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), samplerWrapping}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), {"smpl", "short"}}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), sampler(60, {{0, 0, 4}})}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(8), sampler(60, {{0, 3, 2}})}), WaveFile::BAD_SAMPLER},
        {riff({pcm, data(0), sampler(60, {{0, 0, 0}})}), WaveFile::BAD_SAMPLER},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        WaveFile wave;
        EXPECT_FALSE(wave.open(save(cases[i].bytes))) << i;
        EXPECT_EQ(wave.errorCode(), cases[i].code) << i;
        EXPECT_FALSE(wave.isOpen()) << i;
        unsigned char buffer[8];
        // A failed open must leave nothing to read.
        EXPECT_EQ(wave.read(buffer, 1), 0u) << i;
    }

    WaveFile wave;
    EXPECT_FALSE(wave.open((home.path() / "missing.wav").string()));
    EXPECT_EQ(wave.errorCode(), WaveFile::CANNOT_OPEN);
    // On Linux fopen can open a directory for reading and only the read fails, yet the result must
    // still be CANNOT_OPEN.
    EXPECT_FALSE(wave.open(home.path().string()));
    EXPECT_EQ(wave.errorCode(), WaveFile::CANNOT_OPEN);
}

TEST_F(WaveFileTest, ReadStopsAtTheEndOfTheData) {
    WaveFile wave;
    // 40 bytes of 16-bit stereo are 10 frames. The chunk behind them must never be handed out as
    // samples.
    ASSERT_TRUE(wave.open(save(riff({format(1, 2, 16, 44100), data(40), {"LIST", "trailing"}}))));
    std::vector<unsigned char> buffer(64);
    EXPECT_EQ(wave.read(buffer.data(), 3), 3u);
    EXPECT_EQ(buffer[0], 1);
    // Asks for more than the buffer holds, relying on read to stop after the 7 frames left, 28
    // bytes.
    EXPECT_EQ(wave.read(buffer.data(), 100), 7u);
    // The second read continues after 3 frames of 4 bytes, so it begins with data byte 12.
    EXPECT_EQ(buffer[0], static_cast<unsigned char>(12 * 7 + 1));
    EXPECT_EQ(wave.read(buffer.data(), 100), 0u);
}

TEST_F(WaveFileTest, RecordsWriteTheLayoutTheyRead) {
    const std::string path = (home.path() / "written.wav").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    WaveFile::RiffHeader header;
    // Form name 4, format chunk 8 + 16, data header 8 and one frame of 8 bytes.
    header.size = 4 + 24 + 8 + 8;
    WaveFile::FormatChunk fmt;
    fmt.formatTag = WaveFile::FormatChunk::IEEE_FLOAT;
    fmt.channels = 2;
    fmt.sampleRate = 48000;
    fmt.bitsPerSample = 32;
    WaveFile::DataChunk samples;
    samples.size = 8;
    const float frame[2] = {0.5f, -0.25f};
    EXPECT_TRUE(header.fwrite(file));
    EXPECT_TRUE(fmt.fwrite(file));
    // The fields were not set above: fwrite works them out, 2 * 32 / 8 = 8 and 8 * 48000 = 384000.
    EXPECT_EQ(fmt.blockAlign, 8);
    EXPECT_EQ(fmt.byteRate, 384000u);
    EXPECT_TRUE(samples.fwrite(file));
    std::fwrite(frame, sizeof frame, 1, file);
    WaveFile::FormatChunk unsupported = fmt;
    unsupported.bitsPerSample = 24;
    // The record applies the same limits as reading, so a 24-bit format cannot be written either.
    EXPECT_FALSE(unsupported.fwrite(file));
    EXPECT_FALSE(WaveFile::SampleChunk().fwrite(file));
    // Closing flushes the buffered bytes, which must happen before open reads the file.
    std::fclose(file);

    WaveFile wave;
    ASSERT_TRUE(wave.open(path));
    EXPECT_EQ(wave.formatTag(), 3);
    EXPECT_EQ(wave.frames(), 1u);
    float read[2] = {};
    EXPECT_EQ(wave.read(read, 1), 1u);
    // Exact comparison works because 0.5 and -0.25 have exact float values and the bytes pass
    // through unchanged.
    EXPECT_EQ(read[0], 0.5f);
    EXPECT_EQ(read[1], -0.25f);
}

}  // namespace
