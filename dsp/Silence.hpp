#ifndef DREVIK_DSP_SILENCE_HPP
#define DREVIK_DSP_SILENCE_HPP

namespace Drevik::DSP {

// True when every sample is zero (of either sign): lets a block skip work whose result on
// silence is known exactly.
inline bool isSilent(const float* x, unsigned n) {
    bool silent = true;
    for (unsigned i = 0; i < n; ++i) silent &= x[i] == 0.0f;
    return silent;
}

}  // namespace Drevik::DSP

#endif
