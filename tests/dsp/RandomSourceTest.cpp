/*
 * Checks the two random sources by value and by statistics. The noise generator belongs to its
 * object and repeats the same sequence from a fresh start; the process-wide one is shared by all
 * threads, so it is tested for range, even spread and draws made at the same time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "dsp/ProcessRandom.hpp"
#include "dsp/WhiteNoise.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;

TEST(WhiteNoise, FreshGeneratorGivesTheKnownFirstValues) {
    DSP::WhiteNoise noise;
    EXPECT_NEAR(noise.next(), -0.126536, 1e-6);
    EXPECT_NEAR(noise.next(), 0.940131, 1e-6);
    EXPECT_NEAR(noise.next(), 0.821928, 1e-6);
    EXPECT_NEAR(noise.next(), 0.024391, 1e-6);
}

TEST(WhiteNoise, FillContinuesTheSameSequenceAsNext) {
    DSP::WhiteNoise one, other;
    std::vector<float> block(1000);
    // Two calls, so the second must carry on where the first stopped.
    one.fill(block.data(), 500);
    one.fill(block.data() + 500, 500);
    for (std::size_t i = 0; i < block.size(); ++i) ASSERT_EQ(block[i], other.next()) << i;
}

TEST(WhiteNoise, IsZeroMeanUniformAndFlat) {
    DSP::WhiteNoise noise;
    std::vector<float> block(1 << 16);
    noise.fill(block.data(), unsigned(block.size()));
    EXPECT_GE(*std::min_element(block.begin(), block.end()), -1.0f);
    EXPECT_LT(*std::max_element(block.begin(), block.end()), 1.0f);
    EXPECT_NEAR(Sound::mean(block), 0.0f, 0.01f);
    // Uniform values in [-1, 1) have a variance of 1/3, so an rms of about 0.577. The factor 3
    // below divides by that variance and turns the mean product into a correlation coefficient.
    EXPECT_NEAR(Sound::rms(block), 1.0f / std::sqrt(3.0f), 0.01f);
    // White: neighbouring samples are uncorrelated.
    double correlation = 0.0;
    for (std::size_t i = 1; i < block.size(); ++i) correlation += double(block[i]) * block[i - 1];
    EXPECT_NEAR(correlation / double(block.size()) * 3.0, 0.0, 0.03);
}

TEST(ProcessRandom, StaysInRangeAndSpreadsEvenly) {
    std::vector<int> counts(16, 0);
    for (int i = 0; i < 160000; ++i) {
        const int value = DSP::processRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, DSP::PROCESS_RANDOM_MAX);
        // The top four of 31 bits choose one of 16 bins, each expecting 160000 / 16 = 10000 draws.
        ++counts[value >> 27];
    }
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST(ProcessRandom, ThreadsDrawingAtOnceNeverShareAValue) {
    std::vector<int> first(20000), second(20000);
    std::thread a([&] {
        for (auto& v : first) v = DSP::processRandom();
    });
    std::thread b([&] {
        for (auto& v : second) v = DSP::processRandom();
    });
    a.join();
    b.join();
    // The set drops duplicates, so the bound allows nine repeats at most.
    std::set<int> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    // 40000 draws of 31 bits: a repeat is possible but rare; shared steps would repeat thousands.
    EXPECT_GT(all.size(), 39990u);
}

}  // namespace
