#ifndef DREVIK_PLATFORM_UI_BOUNDEDVALUE_HPP
#define DREVIK_PLATFORM_UI_BOUNDEDVALUE_HPP

#include <algorithm>
#include <cmath>

namespace Drevik::UIKit {

// A value held between a minimum and a maximum, as sliders and steppers keep theirs: a minimum
// set above the maximum raises the maximum to it (and the other way round), the value follows
// the range, and a value that is not a number is the minimum. A bound that is not a number is
// refused.
template <class T>
class BoundedValue {
public:
    BoundedValue(T value, T minimum, T maximum) : value_(value), minimum_(minimum), maximum_(maximum) {}

    T value() const { return value_; }
    T minimum() const { return minimum_; }
    T maximum() const { return maximum_; }

    T clamped(T value) const { return std::isnan(value) ? minimum_ : std::clamp(value, minimum_, maximum_); }
    // Whether the value changed.
    bool setValue(T value) {
        const T held = clamped(value);
        if (held == value_) return false;
        value_ = held;
        return true;
    }
    void setMinimum(T minimum) {
        if (std::isnan(minimum)) return;
        minimum_ = minimum;
        maximum_ = std::max(maximum_, minimum);
        value_ = clamped(value_);
    }
    void setMaximum(T maximum) {
        if (std::isnan(maximum)) return;
        maximum_ = maximum;
        minimum_ = std::min(minimum_, maximum);
        value_ = clamped(value_);
    }

private:
    T value_;
    T minimum_;
    T maximum_;
};

}  // namespace Drevik::UIKit

#endif
