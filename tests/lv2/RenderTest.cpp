// The plug-in against the render command: the same MIDI file and factory sound, played by a host
// on lilv through the plug-in's preset and by `drevik render`, gives the same sound.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <span>

#include "host/MidiFileWriter.hpp"
#include "tests/host/WavReadBack.hpp"
#include "tests/lv2/Lv2Test.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik::Test {
namespace {

constexpr double RATE = 48000.0;
constexpr std::uint32_t BLOCK = 256;
constexpr double TAIL = 1.0;
constexpr int TICKS = 480;  // per quarter note; at 120 BPM a second is 960 ticks

// A4 held for a second, then a C major triad.
void writeSong(const std::filesystem::path& path) {
    Host::MidiFileWriter writer(1, TICKS);
    writer.addTrack().addTempo(0, 120.0);
    Host::MidiFileWriter::Track& notes = writer.addTrack();
    notes.addNote(0, 960, 0, 69, 100);
    for (int key : {60, 64, 67}) notes.addNote(1200, 960, 0, key, 90);
    writer.write(path);
}

std::span<const float> between(const std::vector<float>& signal, double from, double to) {
    return {signal.data() + std::size_t(from * RATE), std::size_t((to - from) * RATE)};
}

class RenderTest : public Lv2Test, public ::testing::WithParamInterface<const char*> {};

TEST_P(RenderTest, APresetPlaysAsTheRenderCommandPlaysThatFactorySound) {
    const std::string sound = GetParam();
    const auto song = folder() / "song.mid";
    const auto rendered = folder() / "rendered.wav";
    writeSong(song);
    ASSERT_EQ(runProgram({DREVIK_RENDER_PROGRAM, "render", song.string(), "-o", rendered.string(), "--preset", sound,
                          "--sample-rate", "48000", "--block", std::to_string(BLOCK), "--tail", "1", "--bits", "32f"}),
              0);
    const StereoSound reference = readBack(rendered);

    Lv2Instance plugin(world(), RATE);
    plugin.loadPreset(world().presets().at(sound));
    playSong(plugin, Host::readMidiFile(song, RATE), TAIL, BLOCK);
    ASSERT_EQ(plugin.left.size(), reference.left.size());
    EXPECT_TRUE(allFinite(plugin.left) && allFinite(plugin.right));

    // The held A4, and the whole song's level on each side.
    const double pluginPitch = peakFrequency(between(plugin.left, 0.2, 0.9), RATE, 100.0, 2000.0);
    const double referencePitch = peakFrequency(between(reference.left, 0.2, 0.9), RATE, 100.0, 2000.0);
    EXPECT_NEAR(centsBetween(pluginPitch, referencePitch), 0.0, 1.0);
    const double leftDifference = toDecibels(rms(plugin.left)) - toDecibels(rms(reference.left));
    const double rightDifference = toDecibels(rms(plugin.right)) - toDecibels(rms(reference.right));
    EXPECT_NEAR(leftDifference, 0.0, 0.1);
    EXPECT_NEAR(rightDifference, 0.0, 0.1);
    float largest = 0.0f;
    for (std::size_t k = 0; k < plugin.left.size(); ++k) {
        largest = std::max(
            {largest, std::fabs(plugin.left[k] - reference.left[k]), std::fabs(plugin.right[k] - reference.right[k])});
    }
    std::cout << sound << ": A4 at " << pluginPitch << " Hz (render " << referencePitch << " Hz), level "
              << leftDifference << " / " << rightDifference << " dB from the render, largest sample difference "
              << largest << "\n";
    EXPECT_TRUE(world().errors().empty());
}

INSTANTIATE_TEST_SUITE_P(FactorySounds, RenderTest, ::testing::Values("Soft Saw Keys", "Arp Pluck"));

}  // namespace
}  // namespace Drevik::Test
