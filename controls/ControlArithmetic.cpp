/*
 * Converts between whole parameter values and the 0 to 1 positions that controls work with. Input
 * is clamped before the arithmetic, so the casts to int never meet a NaN or an out-of-range
 * number, which would be undefined behaviour. The integer range of a parameter is found by sending
 * its normalised bounds through the same conversions.
 */
#include "controls/ControlArithmetic.hpp"

#include <cmath>

#include "engine/Parameter.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::ControlArithmetic {

float normalizedFromSignedInteger(double value) {
    return static_cast<float>((clampOrLow(value, -64.0, 63.0) + 64.0) / 127.0);
}

float normalizedFromUnsignedInteger(double value) { return static_cast<float>(clampOrLow(value, 0.0, 127.0) / 127.0); }

// std::round rounds halves away from zero.
int signedIntegerFromNormalized(double normalized) {
    // The offset is subtracted before rounding, which decides the halves: 0.5 gives 63.5 - 64 =
    // -0.5 and so -1, while the unsigned version rounds 63.5 up to 64.
    return static_cast<int>(std::round(clampedToUnit(normalized) * 127.0 - 64.0));
}

int unsignedIntegerFromNormalized(double normalized) {
    return static_cast<int>(std::round(clampedToUnit(normalized) * 127.0));
}

double clampedToUnit(double value) { return clampOrLow(value, 0.0, 1.0); }

std::optional<double> quotientBySize(double amount, double size) {
    if (size == 0.0 || !std::isfinite(size)) return std::nullopt;
    const double quotient = amount / size;
    // Catches an amount that is itself NaN or infinite, and a size so small that the division
    // overflows.
    if (!std::isfinite(quotient)) return std::nullopt;
    return quotient;
}

std::optional<IntegerRange> integerRangeOf(const Parameter& parameter) {
    switch (parameter.type()) {
        case Parameter::Type::SINT:
            return IntegerRange{signedIntegerFromNormalized(parameter.normalizedMinValue()),
                                signedIntegerFromNormalized(parameter.normalizedMaxValue())};
        case Parameter::Type::UINT:
            return IntegerRange{unsignedIntegerFromNormalized(parameter.normalizedMinValue()),
                                unsignedIntegerFromNormalized(parameter.normalizedMaxValue())};
        default:
            return std::nullopt;
    }
}

}  // namespace Drevik::ControlArithmetic
