#include "tests/validation/SoundChecks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Drevik::Validation {

void expectSane(const Stereo& output, const std::string& asked) {
    for (int index = 0; index < 2; ++index) {
        const std::vector<float>& channel = output.channel(index);
        for (std::size_t frame = 0; frame < channel.size(); ++frame) {
            const float sample = channel[frame];
            if (!std::isfinite(sample) || std::fpclassify(sample) == FP_SUBNORMAL || std::fabs(sample) > OUTPUT_BOUND) {
                ADD_FAILURE() << asked << ": " << (index == 0 ? "left" : "right") << " sample " << sample
                              << " at frame " << frame;
                return;
            }
        }
    }
}

std::optional<std::size_t> firstClick(std::span<const float> signal) {
    constexpr std::size_t WINDOW = 960;  // 20 ms at 48 kHz
    constexpr std::size_t NEIGHBOURS = 2;
    constexpr float FACTOR = 3.0f;
    constexpr float INAUDIBLE = 1e-4f;
    if (signal.size() < 3) return std::nullopt;
    // The change of slope at each frame: a jump shows in it at once, a smooth sound hardly at all.
    std::vector<float> steps(signal.size(), 0.0f);
    for (std::size_t n = 2; n < signal.size(); ++n)
        steps[n] = std::fabs(signal[n] - 2.0f * signal[n - 1] + signal[n - 2]);
    // Outward from the frame, so that a sound's ordinary steps end the search within a period.
    for (std::size_t n = 2; n < steps.size(); ++n) {
        if (steps[n] <= INAUDIBLE) continue;
        const float enough = steps[n] / FACTOR;
        bool explained = false;
        for (std::size_t distance = NEIGHBOURS + 1; distance <= WINDOW && !explained; ++distance) {
            explained = (n >= distance + 2 && steps[n - distance] >= enough) ||
                        (n + distance < steps.size() && steps[n + distance] >= enough);
        }
        if (!explained) return n;
    }
    return std::nullopt;
}

}  // namespace Drevik::Validation
