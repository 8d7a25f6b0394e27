#ifndef DREVIK_TESTS_HOST_LOUDNESS_HPP
#define DREVIK_TESTS_HOST_LOUDNESS_HPP

#include <span>

namespace Drevik::Test {

// The loudness of a stereo signal as broadcast meters gauge a programme, in LUFS: each channel
// K-weighted (a shelf of +4 dB above about 1.7 kHz, a high pass near 38 Hz), the mean power of
// 400 ms blocks that overlap by three quarters, over the blocks above -70 LUFS and then above 10
// LU under the mean of those. Silence reads as -70.
double integratedLoudness(std::span<const float> left, std::span<const float> right, double sampleRate);

// How far from mono a stereo signal is: the power of its side signal (L - R) against its mid
// signal's (L + R), in dB; minus infinity for an exactly mono signal.
double sideToMidDecibels(std::span<const float> left, std::span<const float> right);

}  // namespace Drevik::Test

#endif
