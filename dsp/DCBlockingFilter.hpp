#ifndef DREVIK_DSP_DCBLOCKINGFILTER_HPP
#define DREVIK_DSP_DCBLOCKINGFILTER_HPP

namespace Drevik::DSP {

// DC blocker y = x - x[n-1] + R y[n-1] with R = 1 - 2 pi fc / fs, held to 0..1: a zero at DC
// and a pole just inside it, flat above a few times fc. After every click or impulse source and
// on the output; for shaping low frequencies use a high pass instead.
class DCBlockingFilter {
public:
    virtual ~DCBlockingFilter() = default;

    // out and in may be the same buffer. A sample rate that is not positive passes the block
    // through unchanged and keeps the state.
    void process(float* out, const float* in, unsigned n, float sampleRate, float cutoffHz);
    void reset();

private:
    float x1_ = 0.0f;
    float y1_ = 0.0f;
};

}  // namespace Drevik::DSP

#endif
