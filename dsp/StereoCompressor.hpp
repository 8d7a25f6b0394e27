#ifndef DREVIK_DSP_STEREOCOMPRESSOR_HPP
#define DREVIK_DSP_STEREOCOMPRESSOR_HPP

namespace Drevik::DSP {

// Feed-forward compressor with one gain for both channels: the mid signal's level in dB, above
// the threshold reduced by the ratio, the gain change smoothed by one-pole attack and release
// envelopes in dB, no knee and no look-ahead. For taming the summed output; it is not a limiter.
class StereoCompressor {
public:
    virtual ~StereoCompressor() = default;

    void setThreshold(float decibels) { threshold_ = decibels; }
    // A ratio below 1 is raised to 1 (no compression): below it the law would expand, at 0 divide by 0.
    void setRatio(float ratio) { ratio_ = ratio >= 1.0f ? ratio : 1.0f; }
    // Seconds; 0 or less reacts at once.
    void setAttack(float seconds) { attack_ = seconds; }
    void setRelease(float seconds) { release_ = seconds; }
    void setOutputGain(float decibels) { outputGain_ = decibels; }

    float threshold() const { return threshold_; }
    float ratio() const { return ratio_; }
    float attack() const { return attack_; }
    float release() const { return release_; }
    float outputGain() const { return outputGain_; }
    // Current gain change in dB (0 or below).
    float envelope() const { return envelope_; }
    // Mean gain change of the last block in dB.
    float meanGainChange() const { return mean_; }

    // Outputs may be the same buffers as the inputs. A sample that is not finite counts as 0, so
    // it cannot poison the envelope. Returns the block's mean gain change in dB; an empty block
    // returns 0 and changes nothing.
    float process(float* out1, float* out2, const float* in1, const float* in2, unsigned n, float sampleRate);

private:
    float envelope_ = 0.0f;
    float mean_ = 0.0f;
    float threshold_ = -10.0f;
    float ratio_ = 2.0f;
    float attack_ = 0.002f;
    float release_ = 0.05f;
    float outputGain_ = 0.0f;
};

}  // namespace Drevik::DSP

#endif
