// The click finder the automation checks rely on: it finds a jump in a tone, and takes neither a
// smooth tone, nor a saw's resets, nor the steps of noise for one.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "tests/validation/SoundChecks.hpp"

namespace Drevik::Validation {
namespace {

std::vector<float> sine(double hz, float level, std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        samples[n] = level * float(std::sin(2.0 * std::numbers::pi * hz * double(n) / 48000.0));
    }
    return samples;
}

TEST(ClickFinder, FindsAJumpOfAFewPercentInATone) {
    std::vector<float> tone = sine(330.0, 0.3f, 9600);
    for (std::size_t n = 5000; n < tone.size(); ++n) tone[n] *= 0.9f;
    EXPECT_EQ(firstClick(tone).value_or(0), 5000u);
}

TEST(ClickFinder, TakesNoOrdinarySoundForAClick) {
    EXPECT_FALSE(firstClick(sine(330.0, 0.3f, 9600)).has_value());

    std::vector<float> saw(9600);
    for (std::size_t n = 0; n < saw.size(); ++n) saw[n] = 0.5f - float(std::fmod(double(n) * 220.0 / 48000.0, 1.0));
    EXPECT_FALSE(firstClick(saw).has_value());

    std::mt19937 random(7);
    std::vector<float> noise(9600);
    for (float& sample : noise) sample = std::uniform_real_distribution<float>(-0.2f, 0.2f)(random);
    EXPECT_FALSE(firstClick(noise).has_value());

    std::vector<float> fading = sine(330.0, 0.3f, 9600);
    for (std::size_t n = 0; n < fading.size(); ++n) fading[n] *= float(n) / float(fading.size());
    EXPECT_FALSE(firstClick(fading).has_value());
}

}  // namespace
}  // namespace Drevik::Validation
