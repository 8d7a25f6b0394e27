#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "host/DemoSong.hpp"
#include "host/FactorySounds.hpp"
#include "host/MidiFileReader.hpp"
#include "host/MidiFileWriter.hpp"
#include "host/SongRenderer.hpp"
#include "tests/host/Loudness.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Host;
using namespace Drevik::Test;

constexpr double RATE = 44100.0;
constexpr double TAIL_SECONDS = 0.5;

// What the factory sounds are levelled to, in LUFS, each within WINDOW of it, so that any two
// lie within twice the window of each other. Polyphonic sounds gain more on the demo, where
// more notes overlap, than the mono ones.
constexpr double PHRASE_LOUDNESS = -24.0;
constexpr double DEMO_LOUDNESS = -20.5;
constexpr double WINDOW = 3.0;
// A sound with a stereo picture has at least this much side signal against its mid signal.
constexpr double STEREO_SIDE_DB = -35.0;
// The one sound meant to stay in the middle.
const std::string MONO_SOUND = "Pulse Bass";

// The reference phrase: three notes and a chord, at 120 bpm.
MidiSong referencePhrase() {
    MidiFileWriter writer(0, 480);
    MidiFileWriter::Track& track = writer.addTrack();
    track.addTempo(0, 120.0);
    for (int step = 0; step < 3; ++step) track.addNote(480 * step, 440, 0, 60 + 4 * step - (step == 2), 100);
    for (int key : {60, 64, 67, 72}) track.addNote(3 * 480, 4 * 480, 0, key, 90);
    return parseMidiFile(writer.bytes(), RATE);
}

struct Take {
    std::vector<float> left, right;
    SongRenderer::Result result;
};

// The song through a factory sound, as drevik render plays it with --preset NAME, but for a
// short tail: what rings on after the song neither clips nor passes the loudness gate.
Take play(const std::string& sound, const MidiSong& song) {
    SongRenderer renderer(RATE, 256);
    renderer.instrument().selectFactoryPreset(sound);
    Take take;
    take.result = renderer.render(song, TAIL_SECONDS, [&take](const float* left, const float* right, std::size_t n) {
        take.left.insert(take.left.end(), left, left + n);
        take.right.insert(take.right.end(), right, right + n);
    });
    return take;
}

// The struck-string samples and the factory sounds the build made.
struct FactorySoundLevels : ::testing::TestWithParam<std::string> {
    FactorySoundLevels() { environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR); }

    TemporaryHome home;
    ScopedEnvironment environment;
};

TEST(Loudness, ReadsAFullScaleSineInBothChannelsAtZeroAndIgnoresSilence) {
    std::vector<float> sine(std::size_t(4 * RATE));
    for (std::size_t i = 0; i < sine.size(); ++i) sine[i] = float(std::sin(2.0 * std::numbers::pi * 1000.0 * i / RATE));
    EXPECT_NEAR(integratedLoudness(sine, sine, RATE), 0.0, 0.1);
    std::vector<float> withSilence = sine;
    withSilence.resize(3 * sine.size(), 0.0f);
    EXPECT_NEAR(integratedLoudness(withSilence, withSilence, RATE), 0.0, 0.5);
    std::vector<float> quieter = sine;
    for (float& x : quieter) x *= 0.1f;
    EXPECT_NEAR(integratedLoudness(quieter, sine, RATE), 10.0 * std::log10((0.01 + 1.0) / 2.0), 0.1);
    EXPECT_EQ(sideToMidDecibels(sine, sine), -INFINITY);
}

TEST_P(FactorySoundLevels, AreMatchedDoNotClipAndShowAStereoPicture) {
    const Take phrase = play(GetParam(), referencePhrase());
    const Take demo = play(GetParam(), parseMidiFile(composeDemoSong().bytes(), RATE));
    const double phraseLoudness = integratedLoudness(phrase.left, phrase.right, RATE);
    const double demoLoudness = integratedLoudness(demo.left, demo.right, RATE);
    const double side = sideToMidDecibels(demo.left, demo.right);
    std::printf("%-16s phrase %6.1f LUFS, demo %6.1f LUFS, demo peak %6.1f dBFS, side %6.1f dB\n", GetParam().c_str(),
                phraseLoudness, demoLoudness, 20.0 * std::log10(demo.result.peak), side);
    EXPECT_NEAR(phraseLoudness, PHRASE_LOUDNESS, WINDOW);
    EXPECT_NEAR(demoLoudness, DEMO_LOUDNESS, WINDOW);
    EXPECT_EQ(demo.result.fullScaleSamples, 0) << "the first at frame " << demo.result.firstFullScaleFrame;
    if (GetParam() == MONO_SOUND) {
        EXPECT_EQ(side, -INFINITY);
    } else {
        EXPECT_GT(side, STEREO_SIDE_DB);
    }
}

std::vector<std::string> soundNames() {
    std::vector<std::string> names;
    for (const FactorySound& sound : factorySounds()) names.push_back(sound.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EachFactorySound, FactorySoundLevels, ::testing::ValuesIn(soundNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char c : info.param) name += std::isalnum(c) ? c : '_';
                             return name;
                         });

}  // namespace
