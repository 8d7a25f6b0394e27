#ifndef DREVIK_DSP_SILENCE_HPP
#define DREVIK_DSP_SILENCE_HPP

#include <cstdint>
#include <cstring>

namespace Drevik::DSP {

namespace SilenceDetail {

// True when no sample has any of the bits of mask set. Sound rarely starts a block with an
// exact zero, so that case ends at once; a silent block is checked with one vectorised pass
// over the bit patterns.
inline bool noneHasBits(const float* x, unsigned n, std::uint32_t mask) {
    if (n == 0) return true;
    if (x[0] != 0.0f) return false;
    std::uint32_t seen = 0;
    for (unsigned i = 0; i < n; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, x + i, sizeof bits);
        seen |= bits & mask;
    }
    return seen == 0;
}

}  // namespace SilenceDetail

// True when every sample is zero (of either sign): lets a block skip work whose result on
// silence is known exactly.
inline bool isSilent(const float* x, unsigned n) { return SilenceDetail::noneHasBits(x, n, 0x7FFFFFFFu); }

// True when every sample is +0, the zero that sums of zeros keep.
inline bool isPositiveSilence(const float* x, unsigned n) { return SilenceDetail::noneHasBits(x, n, 0xFFFFFFFFu); }

}  // namespace Drevik::DSP

#endif
