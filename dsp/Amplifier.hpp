#ifndef DREVIK_DSP_AMPLIFIER_HPP
#define DREVIK_DSP_AMPLIFIER_HPP

namespace Drevik::DSP {

// Block gain: out = in * g, with g ramped linearly from the previous block's gain (the ramp
// stops one step short of the new gain, which the next block starts at). A gain that changes
// once per block never steps. A steady gain of 0 clears the block. The first block after
// construction or reset starts at its gain.
class Amplifier {
public:
    // out and in may be the same buffer.
    void process(float* out, const float* in, unsigned n, float gain);
    void reset() { firstBlock_ = true; }

    // True after a block that was cleared, and before the first block.
    bool isSilent() const { return silent_; }
    // True when the next block at this gain will be cleared.
    bool clearsAt(float gain) const { return gain == 0.0f && (firstBlock_ || previousGain_ == 0.0f); }

private:
    bool firstBlock_ = true;
    float previousGain_ = 0.0f;
    bool silent_ = true;
};

}  // namespace Drevik::DSP

#endif
