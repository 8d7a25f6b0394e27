#include "dsp/ProcessRandom.hpp"

#include <atomic>
#include <cstdint>

namespace Drevik::DSP {

namespace {

std::atomic<std::uint64_t> counter{0};

// A 64-bit mixing function over a Weyl sequence: every step of the counter gives an
// independent-looking value.
std::uint64_t scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

}  // namespace

int processRandom() {
    const std::uint64_t step = counter.fetch_add(0x9e3779b97f4a7c15ull, std::memory_order_relaxed);
    return int(scramble(step + 0x9e3779b97f4a7c15ull) >> 33);
}

}  // namespace Drevik::DSP
