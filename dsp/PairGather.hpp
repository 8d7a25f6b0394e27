#ifndef DREVIK_DSP_PAIRGATHER_HPP
#define DREVIK_DSP_PAIRGATHER_HPP

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Drevik::DSP {

#if defined(__SSE2__)

// Four lanes of reads of two neighbouring floats: lane j reads base[at[j]] into first and
// base[at[j] + 1] into second, one 64-bit load per lane. The compiler gathers such reads a float
// at a time; a pair per load halves the loads and the shuffles.
inline void gatherPairs(const float* base, __m128i offsets, __m128& first, __m128& second) {
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), offsets);
    // Through memcpy, as floats are only four-byte aligned: the same one movsd, without a misaligned
    // double read.
    auto load = [base](int i) {
        double pair;
        std::memcpy(&pair, base + i, sizeof pair);
        return _mm_castpd_ps(_mm_set_sd(pair));
    };
    const __m128 low = _mm_movelh_ps(load(at[0]), load(at[1]));
    const __m128 high = _mm_movelh_ps(load(at[2]), load(at[3]));
    first = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    second = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

#endif

}  // namespace Drevik::DSP

#endif
