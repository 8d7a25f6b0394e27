#ifndef DREVIK_PLATFORM_VDSP_VECTORROUTINES_HPP
#define DREVIK_PLATFORM_VDSP_VECTORROUTINES_HPP

// The platform's vector routines over blocks of floats, as plain loops the compiler
// vectorises. Unit stride everywhere. Unless a routine says otherwise, out may be the same
// buffer as an input (in-place use), n = 0 does nothing, and blocks are shorter than 2^31.
namespace Drevik::VDSP {

using Length = unsigned long;

// out[i] = 0.
void clear(float* out, Length n);

// out[i] = value.
void fill(float value, float* out, Length n);

// out[i] = start + i * step. With step = (end - start) / n the ramp stops one step short of
// end, so consecutive blocks join without repeating a sample.
void ramp(float start, float step, float* out, Length n);

// Straight line with both ends included: out[0] = first, out[n - 1] = last exactly;
// a line of one sample is just last.
void line(float first, float last, float* out, Length n);

// out[i] = a[i] + b[i].
void add(const float* a, const float* b, float* out, Length n);

// out[i] = a[i] * b[i].
void multiply(const float* a, const float* b, float* out, Length n);

// out[i] = in[i] * scalar.
void scalarMultiply(const float* in, float scalar, float* out, Length n);

// out[i] = in[i] * scalar + addend[i].
void scalarMultiplyAdd(const float* in, float scalar, const float* addend, float* out, Length n);

// out[i] = in[i] * (start + i * step), then start += n * step: a gain ramp that stops one
// step short of its end, continued by the next call.
void rampMultiply(const float* in, float& start, float step, float* out, Length n);

// out[i] = in[i] * in[i].
void square(const float* in, float* out, Length n);

// out[i] = in[i] limited to low..high.
void clip(const float* in, float low, float high, float* out, Length n);

// Interpolating table lookup: position p = in[i] * scale + offset, limited to
// 0..tableSize - 1, out[i] = table[floor(p)] blended linearly with the next entry.
// A position that is not a number (a NaN input, or inf * 0) reads as the position of
// input 0, so no NaN ever becomes an index. tableSize must be at least 1 and below 2^31; the
// table must not overlap out.
void tableLookup(const float* in, float scale, float offset, const float* table, Length tableSize, float* out,
                 Length n);

// Two-pole two-zero recursion over n samples:
//   out[t] = b0 in[t] + b1 in[t-1] + b2 in[t-2] - a1 out[t-1] - a2 out[t-2],  t = 2..n+1,
// with coefficients {b0, b1, b2, a1, a2}. in and out hold n + 2 samples each; their first two
// are the history (out[0], out[1] are read, not written). in and out must be distinct.
void twoPoleTwoZero(const float* in, const float* coefficients, float* out, Length n);

// out[i] = in[i]; the two buffers may overlap.
void copy(const float* in, float* out, Length n);

}  // namespace Drevik::VDSP

#endif
