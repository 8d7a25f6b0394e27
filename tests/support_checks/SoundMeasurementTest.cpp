/*
 * Checks the sound measurements against sines, whose pitch, level and spectrum are known in closed
 * form, so that other tests can rely on the figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/support/Sound.hpp"

namespace {

std::vector<float> sine(double hz, double sampleRate, std::size_t frames, float amplitude = 1.0f) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = amplitude * float(std::sin(2.0 * std::numbers::pi * hz * double(i) / sampleRate));
    return out;
}

TEST(SoundMeasurement, PitchOfSineByZeroCrossingsAndSpectrum) {
    // At 65536 frames a bin is 0.67 Hz wide, about 42 cents at 27.5 Hz, so the 2 cent limit holds
    // only if the peak is interpolated between bins.
    for (double hz : {27.5, 440.0, 4186.0}) {
        const auto signal = sine(hz, 44100.0, 1 << 16);
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(signal, 44100.0), hz), 0.0, 0.1)
            << hz;
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(signal, 44100.0), hz), 0.0, 2.0) << hz;
    }
}

TEST(SoundMeasurement, LevelsOfSine) {
    const auto signal = sine(1000.0, 48000.0, 48000, 0.5f);
    EXPECT_NEAR(Drevik::Test::peak(signal), 0.5f, 1e-3f);
    EXPECT_NEAR(Drevik::Test::rms(signal), 0.5f / std::sqrt(2.0f), 1e-3f);
    const auto spectrum = Drevik::Test::magnitudeSpectrum(signal);
    // Of the 48000 samples the first 32768 are transformed. 1000 Hz then falls at bin 682.67,
    // where the Hann window reads about 0.465 instead of 0.5, hence the wide tolerance.
    EXPECT_NEAR(Drevik::Test::magnitudeAt(spectrum, 1000.0, 48000.0, 32768), 0.5, 0.05);
    EXPECT_LT(Drevik::Test::magnitudeAt(spectrum, 3000.0, 48000.0, 32768), 1e-4);
}

// The difference level of a sine is its RMS times 2 sin(pi f / fs): 6 dB per octave.
TEST(SoundMeasurement, DifferenceLevelRisesWithFrequency) {
    for (double hz : {30.0, 1000.0, 8000.0}) {
        const auto signal = sine(hz, 48000.0, 48000, 0.5f);
        EXPECT_NEAR(Drevik::Test::differenceRms(signal) / Drevik::Test::rms(signal),
                    2.0 * std::sin(std::numbers::pi * hz / 48000.0), 1e-3)
            << hz;
    }
    // One sample has no neighbour, and the result must be 0, not a division by zero.
    EXPECT_EQ(Drevik::Test::differenceRms(std::vector<float>{1.0f}), 0.0f);
}

}  // namespace
