/*
 * Produces noise from two 32-bit words, one value or one block at a time. Both ways load the words
 * into locals, advance them with draw and store them back, so fill continues the sequence just as
 * repeated calls of next would.
 */
#include "dsp/WhiteNoise.hpp"

namespace Drevik::DSP {

namespace {

constexpr float SCALE = 1.0f / 2147483648.0f;

// One draw on local copies of the words; unsigned arithmetic gives the 32-bit wrap-around.
inline float draw(std::uint32_t& w0, std::uint32_t& w1) {
    // Taken before the words advance, so the first value comes from the initial w1: -271733879 /
    // 2^31, about -0.1265.
    const float value = float(std::int32_t(w1)) * SCALE;
    w0 ^= w1;
    w1 += w0;
    return value;
}

}  // namespace

float WhiteNoise::next() {
    std::uint32_t w0 = std::uint32_t(w0_.load(std::memory_order_relaxed));
    std::uint32_t w1 = std::uint32_t(w1_.load(std::memory_order_relaxed));
    const float value = draw(w0, w1);
    w0_.store(std::int32_t(w0), std::memory_order_relaxed);
    w1_.store(std::int32_t(w1), std::memory_order_relaxed);
    return value;
}

void WhiteNoise::fill(float* out, unsigned n) {
    std::uint32_t w0 = std::uint32_t(w0_.load(std::memory_order_relaxed));
    std::uint32_t w1 = std::uint32_t(w1_.load(std::memory_order_relaxed));
    for (unsigned i = 0; i < n; ++i) out[i] = draw(w0, w1);
    w0_.store(std::int32_t(w0), std::memory_order_relaxed);
    w1_.store(std::int32_t(w1), std::memory_order_relaxed);
}

}  // namespace Drevik::DSP
