#ifndef DREVIK_DSP_WAVESHAPER_HPP
#define DREVIK_DSP_WAVESHAPER_HPP

#include <vector>

namespace Drevik::DSP {

// Table waveshaper: out = table(x) with linear interpolation, the table spanning inputs -1 up
// to 1 - 2/N and holding its end values beyond. Any static curve at one lookup per sample;
// this base holds the identity, AsymSaturator a soft clip.
class WaveShaper {
public:
    // Refuses (std::invalid_argument) an empty table.
    explicit WaveShaper(unsigned tableSize);
    virtual ~WaveShaper() = default;

    // out and in may be the same buffer. A NaN input reads as 0.
    virtual void process(float* out, const float* in, unsigned n);
    // The curve's value at one input, as process gives it.
    float shape(float x) const;

    unsigned tableSize() const { return unsigned(table_.size()); }

protected:
    // Input value of entry i: -1 + 2 i / N.
    float entryInput(unsigned i) const;

    std::vector<float> table_;
};

}  // namespace Drevik::DSP

#endif
