#ifndef DREVIK_ENGINE_NUMBERTEXT_HPP
#define DREVIK_ENGINE_NUMBERTEXT_HPP

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

// Numbers in document text. Always the "C" notation (a point for decimals, no grouping),
// whatever the process locale is.
namespace Drevik::NumberText {

// printf's "%.*f": fixed-point with the given number of decimals (six for document values).
std::string fixed(double value, int decimals = 6);

// The default stream form of a number: printf's "%g", six significant digits
// (0 is "0", 0.25 is "0.25", 0.00001 is "1e-05").
std::string general(double value);

// Decimal text of an integer.
template <std::integral Integer>
std::string integer(Integer value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Readers: leading blanks (space, tab, newline, vertical tab, form feed, carriage return) are
// skipped, one sign is allowed, and whatever follows the number is ignored. They give nothing
// when the text does not begin with a decimal number or the number lies outside the type's
// range. The floating readers accept "inf" and "nan" like strtod; callers guard them.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace Drevik::NumberText

#endif
