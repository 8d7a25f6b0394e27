#ifndef DREVIK_DSP_SMOOTHER_HPP
#define DREVIK_DSP_SMOOTHER_HPP

namespace Drevik::DSP {

// One-pole smoother y = (1 - k) x + k y, stepped once per call: takes the steps out of a
// parameter that changes once per block. k near 1 smooths more. The product k y is rounded to
// T and the sum formed in double, as the voice modules expect.
template <typename T>
class Smoother {
public:
    explicit Smoother(T coefficient = T(0)) : k_(coefficient) {}
    virtual ~Smoother() = default;

    void setCoefficient(T k) { k_ = k; }
    T coefficient() const { return k_; }
    void reset() { y_ = T(0); }
    T value() const { return y_; }

    T process(T x) {
        const T held = k_ * y_;
        y_ = static_cast<T>(static_cast<double>(x) * (1.0 - static_cast<double>(k_)) + static_cast<double>(held));
        return y_;
    }

private:
    T k_;
    T y_ = T(0);
};

}  // namespace Drevik::DSP

#endif
