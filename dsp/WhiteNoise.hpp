#ifndef DREVIK_DSP_WHITENOISE_HPP
#define DREVIK_DSP_WHITENOISE_HPP

#include <atomic>
#include <cstdint>

namespace Drevik::DSP {

// Two-word xor/add white-noise generator: value = w1 / 2^31 in [-1, 1), then w0 ^= w1 and
// w1 += w0 (32-bit wrap-around). One xor and one add per value: the source of every random
// signal of the sound. The words start at 1732584193 and -271733879 and are never reseeded.
//
// The words are relaxed atomics: engines that render on different threads at once interleave
// their draws uncoordinated, as they always have, but never race. Within one thread the
// sequence is exactly that of the two plain words.
class WhiteNoise {
public:
    constexpr WhiteNoise() = default;
    WhiteNoise(const WhiteNoise&) = delete;
    WhiteNoise& operator=(const WhiteNoise&) = delete;

    // The next value, in [-1, 1).
    float next();
    // n successive values; the words are read once and written back once.
    void fill(float* out, unsigned n);

private:
    std::atomic<std::int32_t> w0_{1732584193};
    std::atomic<std::int32_t> w1_{-271733879};
};

// The one generator the whole process shares.
inline WhiteNoise sharedWhiteNoise;

}  // namespace Drevik::DSP

#endif
