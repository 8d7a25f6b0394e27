#ifndef DREVIK_ENGINE_SAFECONVERSION_HPP
#define DREVIK_ENGINE_SAFECONVERSION_HPP

#include <cmath>
#include <concepts>
#include <limits>

namespace Drevik {

// Truncates toward zero into an integer type without undefined behaviour: NaN gives 0,
// values beyond the type's range (infinities included) give its nearest bound.
template <std::integral Integer>
constexpr Integer saturatingTruncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double LOWEST = static_cast<double>(std::numeric_limits<Integer>::lowest());
    constexpr double HIGHEST = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= LOWEST) {
        return std::numeric_limits<Integer>::lowest();
    }
    // HIGHEST may round up to a power of two that the type cannot hold.
    if (value >= HIGHEST) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(value);
}

// Clamps to [low, high] with NaN going to low, so the result is always usable.
template <std::floating_point Real>
constexpr Real clampOrLow(Real value, Real low, Real high) {
    if (!(value > low)) {
        return low;
    }
    return value < high ? value : high;
}

}  // namespace Drevik

#endif
