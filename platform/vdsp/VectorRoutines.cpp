#include "platform/vdsp/VectorRoutines.hpp"

#include <cmath>
#include <cstring>

namespace Drevik::VDSP {

// The ramps count samples in int, which converts to float in vector registers; blocks are far
// shorter than 2^31 samples.

void clear(float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = 0.0f;
}

void fill(float value, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = value;
}

void ramp(float start, float step, float* out, Length n) {
    const int count = int(n);
    for (int i = 0; i < count; ++i) out[i] = start + float(i) * step;
}

void line(float first, float last, float* out, Length n) {
    if (n == 0) return;
    if (n == 1) {
        out[0] = last;
        return;
    }
    const float step = (last - first) / float(n - 1);
    const int count = int(n - 1);
    for (int i = 0; i < count; ++i) out[i] = first + float(i) * step;
    out[n - 1] = last;
}

void add(const float* a, const float* b, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = a[i] + b[i];
}

void multiply(const float* a, const float* b, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = a[i] * b[i];
}

void scalarMultiply(const float* in, float scalar, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = in[i] * scalar;
}

void scalarMultiplyAdd(const float* in, float scalar, const float* addend, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = in[i] * scalar + addend[i];
}

void rampMultiply(const float* in, float& start, float step, float* out, Length n) {
    const float first = start;
    const int count = int(n);
    for (int i = 0; i < count; ++i) out[i] = in[i] * (first + float(i) * step);
    start = first + float(n) * step;
}

void square(const float* in, float* out, Length n) {
    for (Length i = 0; i < n; ++i) out[i] = in[i] * in[i];
}

void clip(const float* in, float low, float high, float* out, Length n) {
    for (Length i = 0; i < n; ++i) {
        const float x = in[i];
        out[i] = x < low ? low : (x > high ? high : x);
    }
}

// Indexes in int and selects in place of branches, so g++ vectorises the loop on SSE2 (the
// table reads as scalar loads). The table is never the output.
void tableLookup(const float* in, float scale, float offset, const float* __restrict table, Length tableSize,
                 float* out, Length n) {
    if (tableSize == 0) return;
    const int last = int(tableSize - 1);
    const float lastIndex = float(last);
    const float zeroPosition = std::isnan(offset) ? 0.0f : offset;
    const int count = int(n);
    for (int i = 0; i < count; ++i) {
        float position = in[i] * scale + offset;
        position = std::isnan(position) ? zeroPosition : position;
        // Limits before the conversion, so the index is always in range.
        position = position < 0.0f ? 0.0f : position;
        position = position > lastIndex ? lastIndex : position;
        const int index = int(position);
        const float fraction = position - float(index);
        const int next = index < last ? index + 1 : index;
        out[i] = table[index] + fraction * (table[next] - table[index]);
    }
}

// The recursion is bound by its latency: out[t-1] enters last, so each sample waits for one
// multiply and one subtraction after the previous one, not for the whole sum.
void twoPoleTwoZero(const float* in, const float* coefficients, float* out, Length n) {
    const float b0 = coefficients[0], b1 = coefficients[1], b2 = coefficients[2];
    const float a1 = coefficients[3], a2 = coefficients[4];
    float y1 = out[1], y2 = out[0];
    for (Length t = 2; t < n + 2; ++t) {
        const float y = ((b0 * in[t] + b1 * in[t - 1] + b2 * in[t - 2]) - a2 * y2) - a1 * y1;
        out[t] = y;
        y2 = y1;
        y1 = y;
    }
}

void copy(const float* in, float* out, Length n) {
    if (n != 0 && in != out) std::memmove(out, in, n * sizeof(float));
}

}  // namespace Drevik::VDSP
