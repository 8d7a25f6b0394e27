#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <vector>

#include "dsp/osc/pcm/PcmOsc.hpp"
#include "dsp/osc/pcm/SampleBufferManager.hpp"
#include "engine/MidiNote.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC::PCM;
namespace Sound = Drevik::Test;

// The struck-string exciters the build made, in the catalog the instrument keeps of them.
SampleBufferManager builtExciters() {
    const auto folder = std::filesystem::path(DREVIK_BUILD_RESOURCES_DIR) / "Data" / "Sample";
    return SampleBufferManager({SampleItem(0, "strkstr-ap_c3", ""), SampleItem(1, "strkstr-ep_c3", "")},
                               folder.string(), "wav");
}

struct Roughness {
    float step = 0.0f;         // largest difference of neighbouring samples
    float slopeChange = 0.0f;  // largest second difference
};

// Of the frames in [from, to) of out, those inside (inside true) or outside the windows.
Roughness roughness(std::span<const float> out, std::size_t from, std::size_t to, const std::vector<bool>& window,
                    bool inside) {
    Roughness r;
    for (std::size_t i = std::max<std::size_t>(from, 1); i + 1 < to; ++i) {
        if (window[i] != inside) continue;
        r.step = std::max(r.step, std::abs(out[i + 1] - out[i]));
        r.slopeChange = std::max(r.slopeChange, std::abs(out[i + 1] - 2.0f * out[i] + out[i - 1]));
    }
    return r;
}

TEST(StruckStringSamplePlayback, HeldNotesLoopAtTheirPitchWithoutAClick) {
    SampleBufferManager exciters = builtExciters();
    constexpr float RATE = 48000.0f;
    for (unsigned id : {0u, 1u}) {
        const auto buffer = exciters.sampleBuffer(id);
        ASSERT_TRUE(buffer) << id;
        EXPECT_FLOAT_EQ(buffer->rootFrequency(), Drevik::NoteNumberToHz(60));
        EXPECT_EQ(buffer->loopType(), 0);
        for (int note : {52, 64, 84}) {
            SCOPED_TRACE(testing::Message() << "sample " << id << ", note " << note);
            PcmOsc player;
            player.setSampleBuffer(buffer);
            player.noteOn(note, 100, true);
            const auto out = Sound::render(player, unsigned(2.5 * RATE), RATE);
            ASSERT_TRUE(Sound::allFinite(out));

            // From a little after the player reaches the loop: several rounds of it.
            const double step = Drevik::NoteNumberToHz(note) / buffer->rootFrequency() * buffer->sampleRate() / RATE;
            const auto looping = std::size_t(buffer->loopStart() / step + 0.05 * RATE);
            ASSERT_LT(looping + std::size_t(RATE), out.size());
            const std::span<const float> held = std::span(out).subspan(looping);
            EXPECT_NEAR(Sound::centsBetween(Sound::peakFrequency(held, RATE), Drevik::NoteNumberToHz(note)), 0.0, 1.0);

            // Where the player passes from the loop's last frame to its first, the output is as
            // smooth as anywhere else in the held tone.
            const double length = buffer->loopEnd() - buffer->loopStart() + 1;
            std::vector<bool> seam(out.size(), false);
            for (double passing = buffer->loopEnd(); passing / step < double(out.size()); passing += length) {
                const auto at = std::size_t(passing / step);
                for (std::size_t i = at >= 4 ? at - 4 : 0; i <= at + 4 && i < out.size(); ++i) seam[i] = true;
            }
            const Roughness atSeams = roughness(out, looping, out.size(), seam, true);
            const Roughness elsewhere = roughness(out, looping, out.size(), seam, false);
            EXPECT_GT(atSeams.step, 0.0f);  // the windows do lie in the held tone
            EXPECT_LE(atSeams.step, elsewhere.step);
            EXPECT_LE(atSeams.slopeChange, elsewhere.slopeChange);
        }
    }
}

}  // namespace
