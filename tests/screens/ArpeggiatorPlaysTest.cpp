// A pattern edited with fingers on the arpeggiator screen is what the engine plays, measured in
// its audio, while a render thread of its own reads the settings the screen goes on writing and
// the screen lights the steps the render thread counts. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>
#include <thread>
#include <vector>

#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "engine/MidiMessage.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ArpeggiatorScreenFixture.hpp"
#include "tests/support/Sound.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;

constexpr double RATE = 44100.0;
// Eighth notes at 120 beats a minute.
constexpr double STEP_SECONDS = 0.25;
constexpr int C4 = 60;
constexpr int G4 = 67;

double hertzOf(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Onset {
    double seconds;
    double hertz;
};

// Where notes start in the signal (its level in 5 ms windows rising past a quarter of its loudest
// after lying below a tenth of it), each with the pitch of its first 80 ms.
std::vector<Onset> onsetsOf(const std::vector<float>& signal) {
    constexpr std::size_t WINDOW = 220;
    std::vector<float> levels;
    for (std::size_t start = 0; start + WINDOW <= signal.size(); start += WINDOW) {
        levels.push_back(Test::rms(std::span<const float>(signal).subspan(start, WINDOW)));
    }
    const float loudest = levels.empty() ? 0.0f : *std::max_element(levels.begin(), levels.end());
    std::vector<Onset> onsets;
    bool quiet = true;
    std::size_t quietSince = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] < 0.1f * loudest) {
            quiet = true;
            quietSince = i;
        } else if (quiet && levels[i] > 0.25f * loudest) {
            quiet = false;
            // The first sample of the rise that stands out of the quiet.
            std::size_t first = quietSince * WINDOW;
            const float floor = 0.05f * std::sqrt(2.0f) * loudest;
            while (first < (i + 1) * WINDOW && std::fabs(signal[first]) < floor) ++first;
            const std::size_t from = first + static_cast<std::size_t>(0.01 * RATE);
            const std::size_t length = static_cast<std::size_t>(0.08 * RATE);
            if (from + length > signal.size()) break;
            const std::span<const float> note = std::span<const float>(signal).subspan(from, length);
            onsets.push_back({first / RATE, Test::peakFrequency(note, RATE, 100.0, 4000.0)});
        }
    }
    return onsets;
}

// Its own suite, which the ThreadSanitizer run picks out.
class ArpeggiatorThreads : public Test::ArpeggiatorScreenTest {};

TEST_F(ArpeggiatorThreads, APatternEditedOnTheScreenIsWhatTheEnginePlaysWhileTheRenderThreadReadsIt) {
    Screen* const screen = &open();

    // Eighth notes (from 1/16 round to 1/4, then 1/8), one octave of range, four steps, the
    // programmed style; step 1 lowest note, step 2 off, step 3 the highest an octave up, step 4
    // the second lowest.
    tap(*screen->selectorRate(), 2);
    tap(*screen->selectorOctave());
    turn(*screen->knobStepLength(), -300);
    turn(*screen->knobStepLength(), 2 * KNOB_RANGE_POINTS / 14);
    tap(*screen->selectorStyle(), 5);
    tapStep(*screen->stepActive(), 1);
    tapStep(*screen->stepOctaveup(), 2);
    raise(slider(*screen->stepProgram(), 2), TO_TOP);
    raise(slider(*screen->stepProgram(), 3), 130.0 / 6);
    tap(*screen->selectorActive());
    const ArpeggiatorData pattern = engine().arpeggiatorData();
    ASSERT_EQ(pattern.rate, 1u);
    ASSERT_EQ(pattern.octaveRange, 1u);
    ASSERT_EQ(pattern.stepLength, 4u);
    ASSERT_EQ(pattern.style, 5u);
    ASSERT_FALSE(pattern.steps[1].active);
    ASSERT_EQ(pattern.steps[2].transpose, 12);
    ASSERT_EQ(pattern.steps[2].program, -1);
    ASSERT_EQ(pattern.steps[3].program, 1);

    // A chord held from the screens' side, then the host plays from the song's start on a render
    // thread of its own.
    engine().sendMidi(MidiMessage(0x90, 0, C4, 100));
    engine().sendMidi(MidiMessage(0x90, 0, G4, 100));

    AudioUnit::HostRenderer host(std::shared_ptr<AudioUnit::AUAudioUnit>(&unit(), [](AudioUnit::AUAudioUnit*) {}));
    host.setTempo(120.0);
    host.setPlaying(true);
    ASSERT_TRUE(host.prepare(RATE, BLOCK_FRAMES));
    std::vector<float> heard;
    std::atomic<bool> done{false};
    std::thread render([&] {
        const auto frames = static_cast<std::size_t>(3.2 * RATE);
        while (heard.size() < frames) {
            if (host.render(BLOCK_FRAMES) != AudioUnit::noErr) break;
            const std::span<const float> left = host.output().channel(0);
            heard.insert(heard.end(), left.begin(), left.end());
        }
        done = true;
    });

    // Meanwhile the screen goes on writing settings this pattern does not use (the pattern length,
    // the staccato of steps that have none) and lights the steps that play.
    int edits = 0;
    int lampsLit = 0;
    for (bool up = true; !done; up = !up, ++edits) {
        turn(*screen->knobPatternLength(), up ? 60 : -60);
        turn(*screen->knobStaccato(), up ? 40 : -40);
        for (int step = 0; step < 16; ++step) lampsLit += screen->stepActive()->isLighted(step) ? 1 : 0;
    }
    render.join();
    EXPECT_GT(edits, 0);
    EXPECT_GT(lampsLit, 0);
    const ArpeggiatorData last = engine().arpeggiatorData();
    EXPECT_EQ(last.steps, pattern.steps);
    EXPECT_EQ(last.rate, pattern.rate);

    ASSERT_TRUE(Drevik::Test::allFinite(heard));
    const std::vector<Onset> onsets = onsetsOf(heard);
    ASSERT_GE(onsets.size(), 6u);
    // Step by step: the lowest held note, nothing, the highest of the range an octave up, the
    // second lowest, on the eighth-note grid of the song.
    const double expected[] = {hertzOf(C4), 0.0, hertzOf(G4 + 12 + 12), hertzOf(G4)};
    std::vector<long> steps;
    for (const Onset& onset : onsets) {
        const long line = std::lround(onset.seconds / STEP_SECONDS);
        // The arpeggiator starts its notes with the first render call at or after the grid line.
        const double late = onset.seconds - line * STEP_SECONDS;
        EXPECT_GE(late, -0.001) << "an onset before its grid line at " << onset.seconds << " s";
        EXPECT_LE(late, BLOCK_FRAMES / RATE + 0.001) << "an onset after its grid line at " << onset.seconds << " s";
        const long step = line % 4;
        steps.push_back(step);
        ASSERT_NE(step, 1) << "the step switched off sounded at " << onset.seconds << " s";
        EXPECT_LT(std::fabs(Drevik::Test::centsBetween(onset.hertz, expected[step])), 25.0)
            << "step " << step + 1 << " at " << onset.seconds << " s: " << onset.hertz << " Hz";
    }
    // No step that should sound was left out between the first and the last.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i], steps[i - 1] == 0 ? 2 : (steps[i - 1] + 1) % 4) << i;
    }
}

}  // namespace
}  // namespace Drevik
