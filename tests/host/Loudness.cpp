/*
 * Gauges the loudness and the stereo width of a signal for the sound tests. For loudness, each
 * channel runs through a shelf and a high pass and is squared sample by sample; overlapping blocks
 * of both channels are then averaged and gated twice. The filters start from rest on every call,
 * so no state passes between signals or channels. The width measure works on the unfiltered
 * samples.
 */
#include "tests/host/Loudness.hpp"

#include <cmath>
#include <numbers>
#include <vector>

namespace Drevik::Test {
namespace {

constexpr double ABSOLUTE_GATE = -70.0;
constexpr double RELATIVE_GATE = -10.0;
constexpr double BLOCK_SECONDS = 0.4;
constexpr int STEPS_PER_BLOCK = 4;
// The weighting's response at 1 kHz, taken off so that figures read as LUFS.
constexpr double OFFSET = -0.691;

// A second-order section in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The filter functions fill in just the five coefficients, so the history starts at zero.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting for any sample rate, from their analogue prototypes.
Biquad highShelf(double sampleRate) {
    constexpr double F0 = 1681.974450955533, GAIN_DB = 3.999843853973347, Q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * F0 / sampleRate);
    const double vh = std::pow(10.0, GAIN_DB / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / Q + k * k;
    // Unity gain at 0 Hz, where both coefficient sums are 4k²/a0, rising to vh, about 1.58, at the
    // top.
    return {(vh + vb * k / Q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / Q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / Q + k * k) / a0};
}

Biquad highPass(double sampleRate) {
    constexpr double F0 = 38.13547087602444, Q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * F0 / sampleRate);
    const double a0 = 1.0 + k / Q + k * k;
    // The numerator sums to zero, which removes any constant offset.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / Q + k * k) / a0};
}

std::vector<double> weightedSquares(std::span<const float> signal, double sampleRate) {
    Biquad shelf = highShelf(sampleRate), pass = highPass(sampleRate);
    std::vector<double> squares(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double y = pass(shelf(signal[i]));
        squares[i] = y * y;
    }
    return squares;
}

// Zero power maps to minus infinity, which fails every gate.
double toLoudness(double power) { return power > 0.0 ? OFFSET + 10.0 * std::log10(power) : -INFINITY; }

}  // namespace

double integratedLoudness(std::span<const float> left, std::span<const float> right, double sampleRate) {
    const std::vector<double> l = weightedSquares(left, sampleRate), r = weightedSquares(right, sampleRate);
    const auto block = static_cast<std::size_t>(BLOCK_SECONDS * sampleRate);
    const std::size_t step = block / STEPS_PER_BLOCK;
    std::vector<double> powers;
    // At 48 kHz a block is 19200 samples and starts every 4800. A trailing partial block is
    // dropped.
    for (std::size_t start = 0; start + block <= l.size(); start += step) {
        double sum = 0.0;
        // Channels are summed, not averaged, so equal sound in both reads 3 dB above one alone.
        for (std::size_t i = start; i < start + block; ++i) sum += l[i] + r[i];
        powers.push_back(sum / double(block));
    }
    const auto gatedMean = [&powers](double gate) {
        double sum = 0.0;
        int count = 0;
        for (const double power : powers) {
            if (toLoudness(power) > gate) {
                sum += power;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double aboveSilence = gatedMean(ABSOLUTE_GATE);
    // Also the way out for a signal shorter than one block.
    if (aboveSilence <= 0.0) return ABSOLUTE_GATE;
    // With a first mean of -20 the second gate is -30.
    return toLoudness(gatedMean(toLoudness(aboveSilence) + RELATIVE_GATE));
}

double sideToMidDecibels(std::span<const float> left, std::span<const float> right) {
    double side = 0.0, mid = 0.0;
    for (std::size_t i = 0; i < left.size() && i < right.size(); ++i) {
        side += (double(left[i]) - right[i]) * (double(left[i]) - right[i]);
        mid += (double(left[i]) + right[i]) * (double(left[i]) + right[i]);
    }
    // Sound in one channel alone gives equal sums, thus 0 dB.
    return 10.0 * std::log10(side / mid);
}

}  // namespace Drevik::Test
