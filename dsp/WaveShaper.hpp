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
    // out = curve(in * gain), the product rounded as on its own: one pass for a gain stage and
    // the curve after it.
    void processScaled(float* out, const float* in, unsigned n, float gain);
    // The curve's value at one input, as process gives it.
    float shape(float x) const;

    unsigned tableSize() const { return unsigned(entries_.size() / 2); }

protected:
    // Input value of entry i: -1 + 2 i / N.
    float entryInput(unsigned i) const;
    // Sets every entry i to curve(entryInput(i), i).
    template <typename Curve>
    void setCurve(Curve curve) {
        for (unsigned i = 0; i < tableSize(); ++i) entries_[2 * i] = curve(entryInput(i), i);
        setSlopes();
    }

private:
    void setSlopes();
    void lookUp(float* out, const float* in, unsigned n, float gain) const;

    // Each entry's value, then the step to the next entry (0 after the last), side by side.
    std::vector<float> entries_;
};

}  // namespace Drevik::DSP

#endif
