/*
 * Checks the two piano sample files made by the build, and the writer that stores looped samples.
 * Files are read back through the engine's WaveFile into a LoadedSample, which keeps the stored
 * integers for exact comparison and scaled floats for measuring. The parameterised tests run on
 * both files and cover format, loop seam, steady tone and level; the plain tests compare the two
 * sounds, regenerate the files to prove they come out identical, and feed the writer samples it
 * must refuse. The build has to have put the samples in its resources folder before these tests
 * run.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "engine/MidiNote.hpp"
#include "engine/WaveFile.hpp"
#include "host/FileError.hpp"
#include "host/LoopedSample.hpp"
#include "host/StruckStringSamples.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

namespace fs = std::filesystem;
using Drevik::WaveFile;
using Drevik::Host::LoopedSample;
namespace Sound = Drevik::Test;

// Turns frame counts into seconds and spectra into Hz. It has to equal the rate that
// loadWithWaveFile expects of the files, or the times and pitches measured below would be wrong.
constexpr double RATE = 44100.0;

// A sample file as the instrument's loader takes it in: 16-bit frames over 32767.
struct LoadedSample {
    std::vector<std::int16_t> raw;
    std::vector<float> frames;
    // Stays -1 when the file could not be opened, which is no valid key.
    int rootKey = -1;
    std::uint32_t loopType = 0, loopStart = 0, loopEnd = 0;

    // Both ends belong to the loop, hence the + 1: start 10 and end 99 give 90 frames. The loop
    // must lie within the frames for the span to be valid.
    std::span<const float> loop() const { return std::span(frames).subspan(loopStart, loopEnd - loopStart + 1); }
    // The loop played round the given number of times.
    std::vector<float> looped(int times) const {
        // Appending whole rounds puts the jump from the loop's end to its start into the signal,
        // so a spectrum of the result includes the effect of the seam.
        std::vector<float> played;
        for (int i = 0; i < times; ++i) played.insert(played.end(), loop().begin(), loop().end());
        return played;
    }
};

fs::path builtSample(const std::string& name) {
    return fs::path(DREVIK_BUILD_RESOURCES_DIR) / "Data" / "Sample" / name;
}

// Reads a mono 16-bit file at 44100 Hz with one loop, noting any deviation as a test failure
// without stopping. A file that does not open gives an empty sample, so callers that need frames
// assert that there are some.
LoadedSample loadWithWaveFile(const fs::path& path) {
    LoadedSample sample;
    WaveFile file;
    if (!file.open(path.string())) {
        ADD_FAILURE() << path << " does not open, error " << file.errorCode();
        return sample;
    }
    EXPECT_EQ(file.formatTag(), WaveFile::FormatChunk::PCM);
    EXPECT_EQ(file.channels(), 1);
    EXPECT_EQ(file.sampleRate(), 44100u);
    EXPECT_EQ(file.bytesPerSample(), 2u);
    EXPECT_EQ(file.sampleNumOfLoops(), 1u);
    sample.raw.resize(file.frames());
    EXPECT_EQ(file.read(sample.raw.data(), sample.raw.size()), sample.raw.size());
    // 32767 becomes exactly 1.0; the lowest integer, -32768, would land just below -1.0.
    for (std::int16_t x : sample.raw) sample.frames.push_back(float(x) / 32767.0f);
    sample.rootKey = file.rootKey();
    // Without loop data the three loop fields keep their zeros.
    if (const WaveFile::SampleLoop* loop = file.sampleLoopData(0)) {
        sample.loopType = loop->type;
        sample.loopStart = loop->start;
        sample.loopEnd = loop->end;
    }
    return sample;
}

// Time of the first frame whose magnitude reaches the level: index 441 gives 0.01 s. If none does,
// the result is the length of the whole sample.
double secondsUntil(std::span<const float> frames, float level) {
    std::size_t i = 0;
    while (i < frames.size() && std::abs(frames[i]) < level) ++i;
    return double(i) / RATE;
}

// Uses the second difference, which is zero along a straight ramp and grows at a kink: 0, 0, 1
// gives 1. It finds corners that a check of step sizes alone would let through. Fewer than three
// frames give 0.
float largestSlopeChange(std::span<const float> frames) {
    float largest = 0.0f;
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        largest = std::max(largest, std::abs(frames[i + 1] - 2.0f * frames[i] + frames[i - 1]));
    return largest;
}

// googletest builds a new fixture for each test, so each one loads its file afresh.
class BuiltStruckStringSample : public ::testing::TestWithParam<const char*> {
protected:
    // Has to be declared before sample: members are initialised in declaration order, and sample
    // is loaded from this path.
    const fs::path path = builtSample(GetParam());
    const LoadedSample sample = loadWithWaveFile(path);
};

TEST_P(BuiltStruckStringSample, IsMonoAtTheRootOfItsNameWithOneForwardLoopInsideItsFrames) {
    ASSERT_FALSE(sample.frames.empty());
    // "c3" in the name and the sampler chunk agree on the root.
    EXPECT_EQ(sample.rootKey, Drevik::noteStrToNumber("c3"));
    // Pins the octave numbering as well. If noteStrToNumber changed its convention together with
    // the files, the comparison above would still pass.
    EXPECT_EQ(sample.rootKey, 60);
    EXPECT_EQ(sample.loopType, 0u);
    EXPECT_LT(sample.loopStart, sample.loopEnd);
    EXPECT_LT(sample.loopEnd, sample.frames.size());
    // Long enough for any playback step, and it starts after the attack.
    EXPECT_GT(sample.loop().size(), std::size_t(0.25 * RATE));
    EXPECT_GT(sample.loopStart, std::size_t(0.25 * RATE));

    // libsndfile reads the same frames and loop; it counts the loop's end one past the last frame.
    SF_INFO info{};
    // libsndfile expects a zeroed format field when opening an ordinary file for reading, which
    // the empty braces above provide.
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SF_INSTRUMENT instrument{};
    EXPECT_EQ(sf_command(file, SFC_GET_INSTRUMENT, &instrument, sizeof instrument), SF_TRUE);
    std::vector<std::int16_t> raw(std::size_t(info.frames));
    EXPECT_EQ(sf_read_short(file, raw.data(), info.frames), info.frames);
    sf_close(file);
    // Compares integers, so both readers must agree on every frame without any rounding allowance.
    EXPECT_EQ(raw, sample.raw);
    EXPECT_EQ(instrument.basenote, 60);
    ASSERT_EQ(instrument.loop_count, 1);
    EXPECT_EQ(instrument.loops[0].mode, SF_LOOP_FORWARD);
    EXPECT_EQ(instrument.loops[0].start, sample.loopStart);
    EXPECT_EQ(instrument.loops[0].end, sample.loopEnd + 1);
}

TEST_P(BuiltStruckStringSample, LoopsWithoutASeam) {
    const std::span<const float> loop = sample.loop();
    ASSERT_GT(loop.size(), 4u);
    // Round the seam, from the loop's last frames on into its first ones.
    std::vector<float> seam(loop.end() - 3, loop.end());
    seam.insert(seam.end(), loop.begin(), loop.begin() + 3);
    // The limit is the loop's own largest step, so the seam may be as steep as the waveform is
    // elsewhere but no steeper. The same holds for the slope change.
    EXPECT_LE(Sound::largestStep(seam), Sound::largestStep(loop));
    EXPECT_LE(largestSlopeChange(seam), largestSlopeChange(loop));
    // The last loop frame leads into the first as the frame before the loop does.
    EXPECT_NEAR(loop.back(), sample.frames[sample.loopStart - 1], 2.0f / 32767.0f);
}

TEST_P(BuiltStruckStringSample, DecaysIntoASteadyQuietToneAtTheRootPitch) {
    const std::span<const float> loop = sample.loop();
    ASSERT_GT(loop.size(), 4u);
    const std::size_t half = loop.size() / 2;
    const double firstHalf = Sound::rms(loop.first(half)), secondHalf = Sound::rms(loop.last(half));
    // A loop that were still decaying would be quieter in its second half and would pulse on each
    // repeat. With an odd length the middle frame belongs to neither half.
    EXPECT_NEAR(Sound::toDecibels(secondHalf / firstHalf), 0.0, 0.1);
    // Already settled before the loop starts.
    const auto before = std::span(sample.frames).subspan(sample.loopStart - 2205, 2205);
    // 2205 frames are 50 ms at this rate.
    EXPECT_NEAR(Sound::toDecibels(Sound::rms(before) / Sound::rms(loop)), 0.0, 0.5);
    // Well below the strike, yet sounding.
    const double strike = Sound::rms(std::span(sample.frames).first(2205));
    const double sustain = Sound::toDecibels(Sound::rms(loop) / strike);
    EXPECT_LT(sustain, -20.0);
    EXPECT_GT(sustain, -40.0);
    EXPECT_NEAR(Sound::mean(loop), 0.0, 1e-4);

    // Four rounds give a longer signal to measure than one, and a loop that did not fit the pitch
    // would show here as a shifted peak.
    const double pitch = Sound::peakFrequency(sample.looped(4), RATE);
    EXPECT_NEAR(Sound::centsBetween(pitch, Drevik::NoteNumberToHz(60)), 0.0, 1.0) << pitch << " Hz";
}

TEST_P(BuiltStruckStringSample, StartsFromSilenceAndStaysFiniteBelowFullScale) {
    ASSERT_FALSE(sample.frames.empty());
    EXPECT_TRUE(Sound::allFinite(sample.frames));
    // Allows peaks from 0.881 to 0.901; the middle of that is about 29195 as a 16-bit value.
    EXPECT_NEAR(Sound::peak(sample.frames), 0.891f, 0.01f);
    const auto [lowest, highest] = std::minmax_element(sample.raw.begin(), sample.raw.end());
    // Keeps the lowest frame at -32766 or above and the highest at 32766 or below, so no frame
    // sits where clipping would have put it.
    EXPECT_GT(*lowest, std::numeric_limits<std::int16_t>::min() + 1);
    EXPECT_LT(*highest, std::numeric_limits<std::int16_t>::max());
    // The strike rises from nothing rather than jumping in.
    EXPECT_LT(std::abs(sample.frames.front()), 1e-4f);
    // Covers the first three steps; none may be as large as a twentieth of full scale.
    EXPECT_LT(Sound::largestStep(std::span(sample.frames).first(4)), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(BothSamples, BuiltStruckStringSample,
                         ::testing::Values(Drevik::Host::ACOUSTIC_PIANO_SAMPLE, Drevik::Host::ELECTRIC_PIANO_SAMPLE));

TEST(StruckStringSamples, HammerStrikesHarderThanTine) {
    const LoadedSample hammer = loadWithWaveFile(builtSample(Drevik::Host::ACOUSTIC_PIANO_SAMPLE));
    const LoadedSample tine = loadWithWaveFile(builtSample(Drevik::Host::ELECTRIC_PIANO_SAMPLE));
    // The level is taken from each sample's own peak, so a difference in loudness does not affect
    // the comparison of onsets.
    const double hammerOnset = secondsUntil(hammer.frames, 0.9f * Sound::peak(hammer.frames));
    const double tineOnset = secondsUntil(tine.frames, 0.9f * Sound::peak(tine.frames));
    EXPECT_LT(hammerOnset, 0.005);
    // Relative to the hammer: if that took 4 ms, the tine would have to take more than 6 ms.
    EXPECT_GT(tineOnset, 1.5 * hammerOnset);
}

TEST(StruckStringSamples, HammeredStringIsStretchedWhereTheTineIsHarmonic) {
    const double root = Drevik::NoteNumberToHz(60);
    const auto partialCents = [root](const LoadedSample& sample, int k) {
        // Searches only 20 Hz either side of the k-th multiple of the root. The neighbouring
        // multiples lie a whole root away, so a louder partial cannot be picked instead.
        const double hz = Sound::peakFrequency(sample.looped(4), RATE, k * root - 20.0, k * root + 20.0);
        return Sound::centsBetween(hz, k * root);
    };
    const LoadedSample hammer = loadWithWaveFile(builtSample(Drevik::Host::ACOUSTIC_PIANO_SAMPLE));
    const LoadedSample tine = loadWithWaveFile(builtSample(Drevik::Host::ELECTRIC_PIANO_SAMPLE));
    // Stiffness in a real string raises its upper partials above whole multiples, so the result
    // must be positive, yet under 12 cents. The tine's partials may stray by no more than 1 cent
    // either way.
    EXPECT_GT(partialCents(hammer, 4), 3.0);
    EXPECT_LT(partialCents(hammer, 4), 12.0);
    EXPECT_NEAR(partialCents(tine, 2), 0.0, 1.0);
    EXPECT_NEAR(partialCents(tine, 3), 0.0, 1.0);
}

TEST(StruckStringSamples, EveryBuildWritesTheSameSamples) {
    Drevik::Test::TemporaryHome home;
    const fs::path folder = home.path() / "made" / "Sample";
    Drevik::Host::writeStruckStringSamples(folder);
    for (const char* name : {Drevik::Host::ACOUSTIC_PIANO_SAMPLE, Drevik::Host::ELECTRIC_PIANO_SAMPLE}) {
        SCOPED_TRACE(name);
        const LoadedSample made = loadWithWaveFile(folder / name), built = loadWithWaveFile(builtSample(name));
        // Exact equality, so generation must be deterministic: any variation from run to run that
        // changes a stored integer fails here.
        EXPECT_EQ(made.raw, built.raw);
        EXPECT_EQ(made.loopStart, built.loopStart);
        EXPECT_EQ(made.loopEnd, built.loopEnd);
    }
}

TEST(LoopedSampleWriter, RefusesASampleItCannotStoreAndLeavesNoFile) {
    // A valid sample that each case copies and then breaks in one respect. With 100 frames, 99 is
    // the last index a loop may end on, which makes 100 the first one to refuse.
    LoopedSample good;
    good.frames.assign(100, 0.25f);
    good.loopStart = 10;
    good.loopEnd = 99;
    struct Case {
        const char* what;
        // A plain function pointer suffices, as the lambdas in the table capture nothing.
        void (*spoil)(LoopedSample&);
    };
    const Case cases[] = {
        {"loop past the frames", [](LoopedSample& s) { s.loopEnd = 100; }},
        {"loop backwards", [](LoopedSample& s) { s.loopStart = 50, s.loopEnd = 40; }},
        {"no frames", [](LoopedSample& s) { s.frames.clear(); }},
        {"not finite", [](LoopedSample& s) { s.frames[30] = std::numeric_limits<float>::quiet_NaN(); }},
        {"root off the keyboard", [](LoopedSample& s) { s.rootKey = 128; }},
        {"no rate", [](LoopedSample& s) { s.sampleRate = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so a file left by one cannot be counted against the next.
        Drevik::Test::TemporaryHome home;
        LoopedSample bad = good;
        c.spoil(bad);
        EXPECT_THROW(Drevik::Host::writeLoopedSample(home.path() / "bad.wav", bad), Drevik::Host::FileError);
        // Nothing beside the home's own three folders, not even a temporary file.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 3);
    }
    // The good one stores its loop as the reader expects it.
    Drevik::Test::TemporaryHome home;
    Drevik::Host::writeLoopedSample(home.path() / "good.wav", good);
    // The loader checks the format too, so the rate that good leaves at its default has to be
    // 44100.
    const LoadedSample stored = loadWithWaveFile(home.path() / "good.wav");
    EXPECT_EQ(stored.loopStart, 10u);
    EXPECT_EQ(stored.loopEnd, 99u);
    EXPECT_EQ(stored.frames.size(), 100u);
}

}  // namespace
