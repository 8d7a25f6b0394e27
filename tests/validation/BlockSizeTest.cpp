// The instrument in calls of any size a host may choose, against the same notes in 256-frame
// calls: the same pitch, the same level within 0.1 dB, no step at the edges of the calls larger
// than the sound has anywhere, a release that decays, and finite output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/Sound.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace Drevik::Test;
using AudioUnit::AUAudioFrameCount;

constexpr double RATE = 48000.0;
// The notes start in 256-frame calls, as in the reference, so both renderings reach the region
// under test from the same state; the calls under test then hold the notes and release them.
constexpr std::size_t LEAD_IN = 4096;

// A block pattern: the sizes of the calls, repeated, and how many frames they render (fewer for
// the smallest calls, which cost the most per frame).
struct BlockPattern {
    std::string name;
    std::vector<AUAudioFrameCount> sizes;
    std::size_t frames = 19200;
};

struct Rendering {
    Stereo output;                        // the region under test
    std::vector<std::size_t> callStarts;  // frames of it at which a call began
};

// Two notes a fifth apart, released halfway through the region under test.
Rendering renderInCalls(const std::vector<AUAudioFrameCount>& sizes, std::size_t frames) {
    const auto instrument = Instrument::load();
    useSteadyTone(*instrument);
    HostSession host(instrument->sharedUnit(), RATE, 1024);
    host.noteOn(57);
    host.noteOn(64, 90, 3);
    host.noteOff(57, AUAudioFrameCount(LEAD_IN + frames / 2));
    host.noteOff(64, AUAudioFrameCount(LEAD_IN + frames / 2));
    host.render(LEAD_IN, 256);
    host.clearOutput();
    Rendering rendering;
    std::size_t done = 0;
    for (std::size_t call = 0; done < frames; ++call) {
        const auto length = AUAudioFrameCount(std::min<std::size_t>(sizes[call % sizes.size()], frames - done));
        rendering.callStarts.push_back(done);
        host.renderCall(length);
        done += length;
    }
    rendering.output = host.output();
    return rendering;
}

class BlockSizes : public ValidationTest, public ::testing::WithParamInterface<BlockPattern> {};

TEST_P(BlockSizes, SoundLikeTheSameNotesIn256FrameCalls) {
    const BlockPattern& pattern = GetParam();
    SCOPED_TRACE("calls of " + pattern.name + " frames");
    const Rendering expected = renderInCalls({256}, pattern.frames);
    const Rendering rendering = renderInCalls(pattern.sizes, pattern.frames);
    ASSERT_EQ(rendering.output.frames(), pattern.frames);

    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        const std::vector<float>& samples = rendering.output.channel(channel);
        ASSERT_TRUE(allFinite(samples));

        const std::vector<float> held = rendering.output.slice(channel, 0, pattern.frames / 2);
        const std::vector<float> expectedHeld = expected.output.slice(channel, 0, pattern.frames / 2);
        EXPECT_NEAR(centsBetween(zeroCrossingFrequency(held, RATE), zeroCrossingFrequency(expectedHeld, RATE)), 0.0,
                    1.0);
        EXPECT_NEAR(toDecibels(rms(held)) - toDecibels(rms(expectedHeld)), 0.0, 0.1);

        // While the notes are held, a step at the start of a call may be as large as the largest
        // step of the same frames rendered in 256-frame calls, and no larger. (After the release
        // the envelopes' curves are evaluated once per call, as they are made, so the release
        // depends on the host's calls; it is only held to decay.)
        const float largestExpected = largestStep(expectedHeld);
        for (const std::size_t start : rendering.callStarts) {
            if (start == 0 || start >= held.size()) continue;
            const float step = std::fabs(samples[start] - samples[start - 1]);
            EXPECT_LE(step, largestExpected * 1.05f) << "at the call starting at frame " << LEAD_IN + start;
        }
        const std::vector<float> end = rendering.output.slice(channel, pattern.frames * 7 / 8, pattern.frames / 8);
        EXPECT_LT(toDecibels(rms(end)), toDecibels(rms(held)) - 20.0) << "the release does not decay";
    }
}

std::vector<BlockPattern> patterns() {
    std::vector<BlockPattern> found;
    for (const AUAudioFrameCount size :
         {1u, 2u, 3u, 7u, 16u, 31u, 64u, 100u, 128u, 255u, 257u, 333u, 512u, 777u, 1000u, 1023u, 1024u}) {
        found.push_back({std::to_string(size), {size}, size < 16 ? 4000u : 19200u});
    }
    found.push_back({"changing", {1, 1024, 17, 256, 3, 511, 1000, 64, 2, 700, 128, 5}});
    std::vector<AUAudioFrameCount> random;
    unsigned seed = 12345;
    for (int call = 0; call < 200; ++call) {
        seed = seed * 1103515245u + 12345u;
        random.push_back(1 + (seed >> 16) % 1024);
    }
    found.push_back({"random", random});
    return found;
}

INSTANTIATE_TEST_SUITE_P(HostCalls, BlockSizes, ::testing::ValuesIn(patterns()),
                         [](const auto& info) { return "Frames_" + info.param.name; });

}  // namespace
}  // namespace Drevik::Validation
