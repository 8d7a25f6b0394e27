#ifndef DREVIK_DSP_PAIRGATHER_HPP
#define DREVIK_DSP_PAIRGATHER_HPP

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Drevik::DSP {

#if defined(__SSE2__)

// Four lanes of table reads from a table of float pairs: lane j reads pairs[2 index[j]] into
// first and pairs[2 index[j] + 1] into second, one 64-bit load per lane. The compiler gathers
// such reads a float at a time; a pair per load halves the loads and the shuffles.
inline void gatherPairs(const float* pairs, __m128i index, __m128& first, __m128& second) {
    alignas(16) int at[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
    auto load = [pairs](int i) { return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(pairs + 2 * i))); };
    const __m128 low = _mm_movelh_ps(load(at[0]), load(at[1]));
    const __m128 high = _mm_movelh_ps(load(at[2]), load(at[3]));
    first = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    second = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

#endif

}  // namespace Drevik::DSP

#endif
