/*
 * Checks that the WAV writer stores stereo blocks within each format's tolerance, chooses the file
 * type from the most frames it is told to expect, and keeps an unfinished file out of sight. A
 * writer is opened on a target path, fed through write() and closed by finish(), which is what
 * puts the file under its name, so reading back comes after it. A writer destroyed without
 * finish(), or one that fails with FileError, must leave nothing behind.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <vector>

#include "host/FileError.hpp"
#include "host/WavWriter.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using Drevik::Host::FileError;
using Drevik::Host::WavSampleFormat;
using Drevik::Host::WavWriter;
namespace fs = std::filesystem;
using Drevik::Test::readBack;

// Gives bare names, folders included, in whatever order the file system lists them, so callers
// compare a single name or just the count.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    return files;
}

// Starts at phase zero; a negative amplitude turns the wave upside down.
std::vector<float> sine(double hz, double amplitude, int frames, int sampleRate) {
    std::vector<float> wave(frames);
    for (int i = 0; i < frames; ++i) {
        wave[i] = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * i / sampleRate));
    }
    return wave;
}

TEST(WavWriter, NamesItsThreeSampleFormats) {
    EXPECT_EQ(Drevik::Host::wavSampleFormatNamed("16"), WavSampleFormat::Pcm16);
    EXPECT_EQ(Drevik::Host::wavSampleFormatNamed("24"), WavSampleFormat::Pcm24);
    EXPECT_EQ(Drevik::Host::wavSampleFormatNamed("32f"), WavSampleFormat::Float32);
    // A name must match whole: "32" without its f and "24 " with a space after it name no format.
    for (const char* name : {"", "32", "8", "24 ", "float"}) {
        EXPECT_FALSE(Drevik::Host::wavSampleFormatNamed(name).has_value()) << name;
    }
}

TEST(WavWriter, WritesStereoThatReadsBackInEachFormat) {
    struct Case {
        WavSampleFormat format;
        int subtype;
        // Writing scales by 2^(bits-1) - 1 and reading by 2^(bits-1): rounding plus that skew.
        float tolerance;
    };
    const Case cases[] = {
        {WavSampleFormat::Pcm16, SF_FORMAT_PCM_16, 1.5f / 32767.0f},
        {WavSampleFormat::Pcm24, SF_FORMAT_PCM_24, 1.5f / 8388607.0f},
        {WavSampleFormat::Float32, SF_FORMAT_FLOAT, 0.0f},
    };
    constexpr int RATE = 48000;
    constexpr int FRAMES = 4000;
    // The channels differ in pitch, level and sign, so swapping or mixing them would show in the
    // sample comparison.
    const auto left = sine(440.0, 0.5, FRAMES, RATE);
    const auto right = sine(660.0, -0.8, FRAMES, RATE);
    for (const Case& c : cases) {
        Drevik::Test::TemporaryHome home;
        const fs::path path = home.path() / "out.wav";
        WavWriter writer(path, RATE, c.format, FRAMES);
        // Blocks as a render loop hands them over, the last one short.
        for (int start = 0; start < FRAMES; start += 256) {
            // 4000 frames are fifteen blocks of 256 and a last one of 160.
            const int count = std::min(256, FRAMES - start);
            writer.write(left.data() + start, right.data() + start, count);
        }
        EXPECT_EQ(writer.framesWritten(), FRAMES);
        writer.finish();

        const auto sound = readBack(path);
        EXPECT_EQ(sound.sampleRate, RATE);
        EXPECT_EQ(sound.subtype, c.subtype);
        ASSERT_EQ(sound.left.size(), static_cast<std::size_t>(FRAMES));
        // In 16 bits, a sample of 0.8 becomes 26213.6, is stored as 26214 and reads back as 26214
        // / 32768 = 0.799988, about 0.000012 off where 0.000046 is allowed. Floats must come back
        // exactly.
        for (int i = 0; i < FRAMES; ++i) {
            ASSERT_NEAR(sound.left[i], left[i], c.tolerance) << i;
            ASSERT_NEAR(sound.right[i], right[i], c.tolerance) << i;
        }
    }
}

// A file that may pass 4 GB is begun as RF64; one that stays under it is a WAV file, in the
// extensible form when it might have grown (a file of more than 4 GB takes too long to write
// here).
TEST(WavWriter, AFileThatMayOutgrowAWavFileIsBegunAsRf64AndEndsAsWavWhenItStaysSmall) {
    const auto block = sine(1000.0, 0.3, 512, 44100);
    struct Case {
        // The bound given to the writer, not the number of frames written. At six bytes a frame,
        // 2^28 frames are about 1.6 GB and fit a plain WAV file, while 2^30 are about 6.4 GB and
        // do not. A bound of -1 is handled like one that may pass the limit.
        std::int64_t framesAtMost;
        int type;
    };
    // 24-bit stereo: six bytes a frame.
    for (const Case& c : {Case{512, SF_FORMAT_WAV}, Case{std::int64_t(1) << 28, SF_FORMAT_WAV},
                          Case{std::int64_t(1) << 30, SF_FORMAT_WAVEX}, Case{-1, SF_FORMAT_WAVEX}}) {
        Drevik::Test::TemporaryHome home;
        const fs::path path = home.path() / "take.wav";
        WavWriter writer(path, 44100, WavSampleFormat::Pcm24, c.framesAtMost);
        // Every case writes the same 512 frames, so a difference in type can come only from the
        // bound.
        writer.write(block.data(), block.data(), block.size());
        writer.finish();
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr) << c.framesAtMost;
        sf_close(file);
        EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, c.type) << c.framesAtMost;
        EXPECT_EQ(info.frames, 512) << c.framesAtMost;
    }
}

TEST(WavWriter, ClipsIntegerFormatsAndSilencesNonFiniteSamples) {
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities become silence, not full scale, in both formats. Finite samples beyond 1 are
    // clipped in 16 bits, where 1.5 turns into 1.0, but kept as they are in floats.
    const std::vector<float> left = {1.5f, -2.0f, std::nanf(""), 0.25f};
    const std::vector<float> right = {inf, -inf, 0.5f, -1.0f};
    struct Case {
        WavSampleFormat format;
        std::vector<float> left, right;
    };
    const Case cases[] = {
        {WavSampleFormat::Pcm16, {1.0f, -1.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.5f, -1.0f}},
        {WavSampleFormat::Float32, {1.5f, -2.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 0.5f, -1.0f}},
    };
    for (const Case& c : cases) {
        Drevik::Test::TemporaryHome home;
        const fs::path path = home.path() / "loud.wav";
        WavWriter writer(path, 44100, c.format, 4);
        writer.write(left.data(), right.data(), left.size());
        writer.finish();
        const auto sound = readBack(path);
        ASSERT_EQ(sound.left.size(), left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The tolerance leaves room for 16-bit steps of about 0.00003; full scale itself reads
            // back as 32767 / 32768.
            EXPECT_NEAR(sound.left[i], c.left[i], 1e-4f) << i;
            EXPECT_NEAR(sound.right[i], c.right[i], 1e-4f) << i;
        }
    }
}

TEST(WavWriter, ShowsTheFileOnlyWhenFinishedAndReplacesAnOldOneWhole) {
    Drevik::Test::TemporaryHome home;
    const fs::path folder = home.path() / "renders";
    fs::create_directories(folder);
    const fs::path path = folder / "take.wav";
    // The stream is a temporary that closes at the end of this statement, so the 13 bytes of text
    // are on disk before the writer opens the same path.
    std::ofstream(path) << "an older take";
    const auto block = sine(1000.0, 0.3, 512, 44100);

    WavWriter writer(path, 44100, WavSampleFormat::Pcm24, 512);
    writer.write(block.data(), block.data(), block.size());
    EXPECT_EQ(fs::file_size(path), 13u);  // the old file is untouched while rendering
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"take.wav"}) << "the file being written has no name";
    // Only now does the new take replace the old one: the folder still lists one name, but it
    // holds 512 frames.
    writer.finish();
    EXPECT_EQ(filesIn(folder), std::vector<fs::path>{"take.wav"});
    EXPECT_EQ(readBack(path).left.size(), block.size());
}

TEST(WavWriter, AnAbandonedWriteLeavesNothingBehind) {
    Drevik::Test::TemporaryHome home;
    const auto block = sine(1000.0, 0.3, 512, 44100);
    {
        // The scope ends without finish(), so the destructor has to discard the file before the
        // checks below look for it.
        WavWriter writer(home.path() / "cut.wav", 44100, WavSampleFormat::Float32, 512);
        writer.write(block.data(), block.data(), block.size());
    }
    EXPECT_TRUE(filesIn(home.path()).size() == 3u) << "only the home's own three folders";
    EXPECT_FALSE(fs::exists(home.path() / "cut.wav"));
}

// A full disk, played by a file-size limit: the write fails and takes its temporary with it.
TEST(WavWriter, AFailedWriteReportsAndLeavesNothingBehind) {
    Drevik::Test::TemporaryHome home;
    const fs::path folder = home.path() / "renders";
    fs::create_directories(folder);
    const auto block = sine(1000.0, 0.3, 4096, 44100);

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the writer can report, so this has to come before the limit is
    // lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops, so it can be raised again afterwards. A block of 4096 stereo
    // float frames is 32768 bytes, already twice the 16384 allowed.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    // Buffering may delay the failure, so write() and finish() both sit inside the try.
    try {
        WavWriter writer(folder / "big.wav", 44100, WavSampleFormat::Float32, 40960);
        for (int i = 0; i < 10; ++i) {
            writer.write(block.data(), block.data(), block.size());
        }
        writer.finish();
    } catch (const FileError& error) {
        failed = true;
        EXPECT_NE(std::string(error.what()).find("big.wav"), std::string::npos) << error.what();
    }
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    // It goes back before the signal handler, because the old handler under the small limit could
    // end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(filesIn(folder).empty());
}

TEST(WavWriter, RefusesTargetsItCannotWriteBeforeAnyRendering) {
    Drevik::Test::TemporaryHome home;
    // A folder that bears the target's name, for the second case.
    fs::create_directories(home.path() / "taken.wav");
    struct Case {
        fs::path target;
        int sampleRate;
        const char* reason;
    };
    const Case cases[] = {
        {home.path() / "no" / "such" / "folder.wav", 44100, "cannot create (No such file or directory)"},
        {home.path() / "taken.wav", 44100, "taken.wav: is a folder"},
        {home.path() / "silent.wav", 0, "cannot write a WAV file at 0 Hz"},
    };
    for (const Case& c : cases) {
        try {
            // The constructor alone must throw, before a single frame is written; the next line
            // runs only if it did not.
            WavWriter writer(c.target, c.sampleRate, WavSampleFormat::Pcm16, 0);
            ADD_FAILURE() << c.target << ": opened";
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // An impossible sample rate is refused without leaving an empty file at the target.
    EXPECT_FALSE(fs::exists(home.path() / "silent.wav"));
    EXPECT_EQ(filesIn(home.path()).size(), 4u);  // the home's three folders and taken.wav
}

}  // namespace
