#ifndef DREVIK_DSP_FILTER_ONEPOLERECURSION_HPP
#define DREVIK_DSP_FILTER_ONEPOLERECURSION_HPP

namespace Drevik::DSP::Filter {

// The first-order recursion out[t] = in[t] + pole * out[t-1] over n samples, from and back
// into state (the last output). Four outputs at a time come from the one before them, so the
// samples do not wait for each other; the result differs from the sample-by-sample order only
// by float rounding. out may be in.
void onePoleRecursion(const float* in, float pole, float& state, float* out, unsigned n);

// Samples a block filter prepares at a time on the stack before its recursion.
inline constexpr unsigned ONE_POLE_PIECE = 64;

}  // namespace Drevik::DSP::Filter

#endif
