#ifndef DREVIK_CONTROLS_CONTROLARITHMETIC_HPP
#define DREVIK_CONTROLS_CONTROLARITHMETIC_HPP

#include <optional>

namespace Drevik {

class Parameter;

// The arithmetic every control and screen shares, written once so they all agree with the
// engine's integer parameters and none lets a NaN through.
namespace ControlArithmetic {

// The engine's integer normalisation: signed values -64..63 as (v + 64) / 127, unsigned values
// 0..127 as v / 127. The value is held to its range first (NaN counts as the range's low end).
float normalizedFromSignedInteger(double value);
float normalizedFromUnsignedInteger(double value);
// And back: n x 127 - 64 or n x 127 rounded to the nearest whole number, halves away from zero,
// with n held to 0..1 first (NaN counts as 0).
int signedIntegerFromNormalized(double normalized);
int unsignedIntegerFromNormalized(double normalized);

// The value held to 0..1, with NaN going to 0.
double clampedToUnit(double value);

// The amount divided by a size (a length, a design size): none when the size is zero or not
// finite, or the quotient is not finite, so the caller leaves its value as it was.
std::optional<double> quotientBySize(double amount, double size);

// The whole-number range of a signed or unsigned integer parameter, from its normalised bounds;
// none for the other types.
struct IntegerRange {
    int minimum = 0;
    int maximum = 0;
    // How many whole numbers the range holds (at least 1).
    int count() const { return maximum >= minimum ? maximum - minimum + 1 : 1; }
};
std::optional<IntegerRange> integerRangeOf(const Parameter& parameter);

}  // namespace ControlArithmetic

}  // namespace Drevik

#endif
