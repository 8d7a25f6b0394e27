/*
 * Shapes samples through a table of value and step pairs. setCurve writes the values and then
 * calls setSlopes, since the steps derive from them and would be stale otherwise. Every shaping
 * call ends in lookUp, which scales, limits and interpolates; a silent block needs just one lookup
 * through shape.
 */
#include "dsp/WaveShaper.hpp"

#include <cmath>
#include <stdexcept>

#include "dsp/PairGather.hpp"
#include "dsp/Silence.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP {

WaveShaper::WaveShaper(unsigned tableSize) {
    if (tableSize == 0) throw std::invalid_argument("a waveshaper needs a table");
    entries_.resize(2 * std::size_t(tableSize));
    setCurve([](float input, unsigned) { return input; });
}

float WaveShaper::entryInput(unsigned i) const { return -1.0f + 2.0f * float(i) / float(tableSize()); }

void WaveShaper::setSlopes() {
    const unsigned last = tableSize() - 1;
    // Four identity entries hold -1, -0.5, 0 and 0.5 and get steps of 0.5, 0.5, 0.5 and 0. A table
    // of one entry skips the loop.
    for (unsigned i = 0; i < last; ++i) entries_[2 * i + 1] = entries_[2 * i + 2] - entries_[2 * i];
    entries_[2 * last + 1] = 0.0f;
}

void WaveShaper::process(float* out, const float* in, unsigned n) { processScaled(out, in, n, 1.0f); }

void WaveShaper::processScaled(float* out, const float* in, unsigned n, float gain) {
    // The gain can be left out here: zero times a finite gain is zero, and the NaN from an
    // infinite one reads as the middle too.
    if (n > 1 && isSilent(in, n)) {
        // Silence shapes to the curve's value at 0, looked up once.
        VDSP::fill(shape(0.0f), out, n);
        return;
    }
    lookUp(out, in, n, gain);
}

float WaveShaper::shape(float x) const {
    float shaped;
    lookUp(&shaped, &x, 1, 1.0f);
    return shaped;
}

// Position x g N/2 + N/2 (NaN reads as the middle), limited to the table before the conversion
// so the index is always in range; then value + fraction * step. The vector lanes compute the
// same, with selects for the limits.
void WaveShaper::lookUp(float* out, const float* in, unsigned n, float gain) const {
    const float* entries = entries_.data();
    const int last = int(tableSize()) - 1;
    const float lastIndex = float(last);
    // With 4 entries half is 2, so an input of 0.25 at gain 1 lands on 2.5: entry 2 plus half its
    // step, 0.25 for the identity. An input of 1 gives 4, is limited to 3 and returns 0.5.
    const float half = float(tableSize()) / 2.0f;
    unsigned i = 0;
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps(gain), h = _mm_set1_ps(half), top = _mm_set1_ps(lastIndex);
    const __m128 zero = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_mul_ps(_mm_loadu_ps(in + i), g);
        __m128 position = _mm_add_ps(_mm_mul_ps(x, h), h);
        // NaN must be replaced before the limits: the minimum below returns its second operand for
        // NaN, which would select the last entry.
        const __m128 ordered = _mm_cmpord_ps(position, position);
        position = _mm_or_ps(_mm_and_ps(ordered, position), _mm_andnot_ps(ordered, h));
        position = _mm_andnot_ps(_mm_cmplt_ps(position, zero), position);
        position = _mm_min_ps(position, top);
        const __m128i index = _mm_cvttps_epi32(position);
        const __m128 fraction = _mm_sub_ps(position, _mm_cvtepi32_ps(index));
        __m128 value, step;
        gatherPairs(entries, _mm_add_epi32(index, index), value, step);
        _mm_storeu_ps(out + i, _mm_add_ps(value, _mm_mul_ps(fraction, step)));
    }
#endif
    // Takes the last n % 4 samples after the vector loop, or the whole block without SSE2.
    for (; i < n; ++i) {
        float position = (in[i] * gain) * half + half;
        position = std::isnan(position) ? half : position;
        position = position < 0.0f ? 0.0f : position;
        position = position > lastIndex ? lastIndex : position;
        const int index = int(position);
        const float fraction = position - float(index);
        out[i] = entries[2 * index] + fraction * entries[2 * index + 1];
    }
}

}  // namespace Drevik::DSP
