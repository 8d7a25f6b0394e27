#ifndef DREVIK_DSP_PERSAMPLE_ONEPOLELPF_HPP
#define DREVIK_DSP_PERSAMPLE_ONEPOLELPF_HPP

#include "engine/SafeConversion.hpp"

namespace Drevik::PerSampleDSP {

// One-pole low pass stepped one sample at a time, y = (1 - k) x + k y, for feedback loops where
// a block filter cannot sit. setFrequency uses the damping law k = 1 - f |f|: f = 1 passes the
// signal, smaller f darkens it, f = 0 holds the state.
class OnePoleLpf {
public:
    explicit OnePoleLpf(float frequency = 0.9f) { setFrequency(frequency); }
    virtual ~OnePoleLpf() = default;

    // f is clamped to 0..1, which keeps k in 0..1 and the loop stable.
    void setFrequency(float frequency) {
        f_ = Drevik::clampOrLow(frequency, 0.0f, 1.0f);
        k_ = 1.0f - f_ * f_;
    }
    void setCoefficient(float k) { k_ = Drevik::clampOrLow(k, 0.0f, 1.0f); }
    float frequency() const { return f_; }
    float coefficient() const { return k_; }
    float state() const { return y_; }
    void reset() { y_ = 0.0f; }

    float process(float x) {
        y_ = (1.0f - k_) * x + k_ * y_;
        return y_;
    }

private:
    float f_ = 0.9f;
    float k_ = 0.19f;
    float y_ = 0.0f;
};

}  // namespace Drevik::PerSampleDSP

#endif
