/*
 * Colours a signal like a vowel by running each sample through a recursion over its own last ten
 * outputs and mixing the result with the input. setParam and setVowel blend the coefficients from
 * a fixed table, and process reads them together with the stored outputs. A new vowel leaves those
 * outputs in place; reset clears them.
 */
#include "dsp/filter/FormantFilter.hpp"

#include "engine/SafeConversion.hpp"

namespace Drevik::DSP::Filter {

namespace {

constexpr double VOWELS[5][11] = {
    {2.661301402384043e-07, 8.997322763, -37.20218544, 93.11385476, -156.2530937, 183.7080141, -153.2631681,
     89.59539726, -35.12454591, 8.338655623, -0.910251753},
    {5.905743783378601e-07, 8.994734087, -37.2084849, 93.22900521, -156.6929844, 184.596544, -154.3755513, 90.49663749,
     -35.58964535, 8.478996281, -0.929252233},
    {2.1698234204113482e-06, 8.893102966, -36.49532826, 90.96543286, -152.4545478, 179.4835618, -150.315433,
     88.43409371, -34.98612086, 8.407803364, -0.932568035},
    {2.551857656398416e-06, 8.90438318, -36.55179099, 91.05750846, -152.422234, 179.1170248, -149.6496211, 87.78352223,
     -34.60687431, 8.282228154, -0.914150747},
    {1.8451250323212147e-06, 8.943665402, -36.83889529, 92.01697887, -154.337906, 181.6233289, -151.8651235,
     89.09614114, -35.10298511, 8.388101016, -0.923313471},
};

}  // namespace

FormantFilter::FormantFilter() { setVowel(0.0f); }

void FormantFilter::setParam(float vowel, float mix) {
    setVowel(clampOrLow(vowel, 0.0f, 1.0f));
    mix_ = clampOrLow(mix, 0.0f, 1.0f);
}

void FormantFilter::setVowel(float vowel) {
    const float x = clampOrLow(vowel, 0.0f, 1.0f) * 4.0f;
    const int i = int(x);
    // Only vowel 1, the top of the range, lands here; blending would read a row past the table's
    // end.
    if (i >= 4) {
        for (int c = 0; c < 11; ++c) coefficients_[c] = VOWELS[4][c];
        return;
    }
    // Vowel 0.3 gives x = 1.2, so i = 1 and d = 0.2: 80 % of row 1 plus 20 % of row 2.
    const double d = double(x - float(i));
    for (int c = 0; c < 11; ++c) coefficients_[c] = VOWELS[i][c] * (1.0 - d) + VOWELS[i + 1][c] * d;
}

void FormantFilter::reset() { history_.fill(0.0); }

void FormantFilter::process(float* out, const float* in, unsigned n) {
    const double e = 0.6 + 0.4 * double(mix_);
    for (unsigned t = 0; t < n; ++t) {
        const double x = in[t];
        double y = coefficients_[0] * x;
        for (int k = 0; k < 10; ++k) y += coefficients_[k + 1] * history_[k];
        // Shifts from the oldest end, so each value is copied before it is overwritten.
        for (int k = 9; k > 0; --k) history_[k] = history_[k - 1];
        history_[0] = y;
        out[t] = float(2.0 * y * e + (1.0 - e) * x);
    }
}

}  // namespace Drevik::DSP::Filter
