#include "dsp/filter/OnePoleRecursion.hpp"

namespace Drevik::DSP::Filter {

// Each group of four is a prefix sum with the pole's powers, in two doubling steps, plus the
// previous output carried in at pole^1..pole^4; only that last multiply and add wait for the
// group before. Written lane by lane so g++ vectorises the group.
void onePoleRecursion(const float* in, float pole, float& state, float* out, unsigned n) {
    const float pole2 = pole * pole;
    const float once[4] = {0.0f, pole, pole, pole};
    const float twice[4] = {0.0f, 0.0f, pole2, pole2};
    const float carry[4] = {pole, pole2, pole2 * pole, pole2 * pole2};
    float y = state;
    unsigned t = 0;
    for (; t + 4 <= n; t += 4) {
        float a[4], b[4];
        for (int j = 0; j < 4; ++j) a[j] = in[t + j];
        for (int j = 0; j < 4; ++j) b[j] = a[j] + once[j] * (j >= 1 ? a[j - 1] : 0.0f);
        for (int j = 0; j < 4; ++j) a[j] = b[j] + twice[j] * (j >= 2 ? b[j - 2] : 0.0f);
        for (int j = 0; j < 4; ++j) out[t + j] = a[j] + carry[j] * y;
        y = out[t + 3];
    }
    for (; t < n; ++t) {
        y = in[t] + pole * y;
        out[t] = y;
    }
    state = y;
}

}  // namespace Drevik::DSP::Filter
