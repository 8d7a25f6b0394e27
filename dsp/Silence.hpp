#ifndef DREVIK_DSP_SILENCE_HPP
#define DREVIK_DSP_SILENCE_HPP

#include <cstdint>
#include <cstring>

namespace Drevik::DSP {

// True when every sample is zero (of either sign): lets a block skip work whose result on
// silence is known exactly. Sound rarely starts a block with an exact zero, so that case ends
// at once; a silent block is checked with one vectorised pass over the bit patterns.
inline bool isSilent(const float* x, unsigned n) {
    if (n == 0) return true;
    if (x[0] != 0.0f) return false;
    std::uint32_t magnitudes = 0;
    for (unsigned i = 0; i < n; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, x + i, sizeof bits);
        magnitudes |= bits & 0x7FFFFFFFu;
    }
    return magnitudes == 0;
}

}  // namespace Drevik::DSP

#endif
