// A real LV2 host: jalv plays the plug-in headless under a dummy JACK server for a few seconds
// (tests/lv2/run_jalv.sh), and what it recorded is the instrument's sound.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/host/WavReadBack.hpp"
#include "tests/lv2/Lv2Test.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik::Test {
namespace {

class JalvTest : public Lv2Test {};

TEST_F(JalvTest, PlaysThePluginUnderADummyJackServerWithoutAnError) {
    const auto recording = folder() / "jalv.wav";
    ASSERT_EQ(runProgram({"/bin/bash", DREVIK_SOURCE_DIR "/tests/lv2/run_jalv.sh", DREVIK_LV2_BUNDLES,
                          recording.string(), DREVIK_SANITIZER_RUNTIME}),
              0);
    const StereoSound sound = readBack(recording);
    ASSERT_GT(sound.left.size(), 48000u);
    EXPECT_TRUE(allFinite(sound.left) && allFinite(sound.right));
    EXPECT_GT(rms(sound.left), 1e-3f);
    EXPECT_LT(peak(sound.left), 1.0f);
    std::cout << "jalv: " << double(sound.left.size()) / sound.sampleRate << " s recorded, "
              << toDecibels(rms(sound.left)) << " dBFS RMS, peak " << toDecibels(peak(sound.left)) << " dBFS\n";
}

}  // namespace
}  // namespace Drevik::Test
