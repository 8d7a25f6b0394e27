// What a host moves while the plug-in plays: a control port changed where the host splits its
// block reaches the sound at that frame, and the host's tempo drives the arpeggiator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "tests/lv2/Lv2Test.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik::Test {
namespace {

constexpr double RATE = 48000.0;

class AutomationTest : public Lv2Test {};

// A held note, then a host block of 512 frames that its automation splits at `at`.
std::vector<float> automatedBlock(Lv2World& world, std::uint32_t at, float volume) {
    Lv2Instance instance(world, RATE);
    instance.addMidi(0, 0x90, 69, 100);
    instance.runFor(4096, 512);
    instance.run(at);
    instance.setControl("MASTER_VOLUME", volume);
    instance.run(512 - at);
    instance.runFor(1024, 512);
    return {instance.left.end() - 1536, instance.left.end()};
}

TEST_F(AutomationTest, AControlPortChangeReachesTheSoundAtTheFrameTheHostSplitsAt) {
    for (const std::uint32_t at : {1u, 200u, 333u}) {
        const std::vector<float> unchanged = automatedBlock(world(), at, 0.75f);
        const std::vector<float> quieter = automatedBlock(world(), at, 0.2f);
        // Not a sample earlier, and at most one later (the volume glides from its old value).
        const std::size_t changed = firstDifference(unchanged, quieter);
        EXPECT_GE(changed, at);
        EXPECT_LE(changed, at + 1);
        // Settled, the level follows the volume.
        const std::span<const float> unchangedEnd(unchanged.data() + 1024, 512), quieterEnd(quieter.data() + 1024, 512);
        EXPECT_LT(rms(quieterEnd), 0.6f * rms(unchangedEnd)) << at;
    }
}

// The arpeggiator's step, in frames: from the rises of the output's envelope.
double stepFrames(const std::vector<float>& signal) {
    constexpr std::size_t window = 96;  // 2 ms
    std::vector<float> envelope;
    for (std::size_t start = 0; start + window <= signal.size(); start += window) {
        envelope.push_back(rms(std::span<const float>(signal.data() + start, window)));
    }
    // The first note's first milliseconds are louder than the rest; they set no threshold.
    constexpr std::size_t settled = 50;
    const float loudest = *std::max_element(envelope.begin() + settled, envelope.end());
    std::vector<std::size_t> onsets;
    bool quiet = true;
    for (std::size_t k = settled; k < envelope.size(); ++k) {
        if (quiet && envelope[k] > 0.5f * loudest) {
            onsets.push_back(k * window);
            quiet = false;
        } else if (envelope[k] < 0.3f * loudest) {
            quiet = true;
        }
    }
    // Swing makes every other gap longer: a pair of gaps is two steps. The median keeps out a
    // stray rise inside a note.
    std::vector<std::size_t> pairs;
    for (std::size_t k = 2; k < onsets.size(); ++k) pairs.push_back(onsets[k] - onsets[k - 2]);
    if (pairs.size() < 5) return 0.0;
    std::nth_element(pairs.begin(), pairs.begin() + std::ptrdiff_t(pairs.size() / 2), pairs.end());
    return double(pairs[pairs.size() / 2]) / 2.0;
}

TEST_F(AutomationTest, TheHostsTempoDrivesTheArpeggiator) {
    std::vector<double> steps;
    for (const double tempo : {120.0, 80.0}) {
        Lv2Instance instance(world(), RATE);
        instance.loadPreset(world().presets().at("Arp Pluck"));
        instance.setControl("DELAY_SEND", 0.0f);  // only the notes themselves
        instance.addPosition(0, tempo, 1.0);
        for (std::uint8_t key : {57, 60, 64}) instance.addMidi(0, 0x90, key, 100);
        instance.runFor(std::uint64_t(RATE * 4.0), 256);
        steps.push_back(stepFrames(instance.left));
        ASSERT_GT(steps.back(), 0.0) << tempo;
        std::cout << tempo << " BPM: a step of " << steps.back() / RATE * 1000.0 << " ms\n";
    }
    EXPECT_NEAR(steps[1] / steps[0], 120.0 / 80.0, 0.05);
}

}  // namespace
}  // namespace Drevik::Test
