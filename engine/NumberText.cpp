/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * locale. The readers share parse, which first strips the start of the text with numberStart; the
 * floating-point writers share format.
 */
#include "engine/NumberText.hpp"

#include <system_error>

#include "engine/TextSplit.hpp"

namespace Drevik::NumberText {
namespace {

// Skips blanks and a leading '+', which std::from_chars does not take itself.
std::string_view numberStart(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && TextSplit::isBlank(text[start])) {
        ++start;
    }
    text.remove_prefix(start);
    // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse instead of reading as -5.
    if (text.size() >= 2 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <typename Number>
std::optional<Number> parse(std::string_view text) {
    text = numberStart(text);
    Number value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Covers both a missing number and one out of range. Trailing characters are no error: "12abc"
    // gives 12.
    if (result.ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

template <typename... Format>
std::string format(double value, Format... format) {
    // Wide enough for the largest double in fixed notation.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    if (result.ec != std::errc()) {
        return std::string();
    }
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string fixed(double value, int decimals) {
    if (decimals < 0) {
        decimals = 0;
    }
    // The cap keeps the text inside format's buffer: a sign, 309 digits, a point and 30 decimals
    // make 341 characters.
    if (decimals > 30) {
        decimals = 30;
    }
    return format(value, std::chars_format::fixed, decimals);
}

std::string general(double value) { return format(value, std::chars_format::general, 6); }

std::optional<int> parseInt(std::string_view text) { return parse<int>(text); }

std::optional<float> parseFloat(std::string_view text) { return parse<float>(text); }

std::optional<double> parseDouble(std::string_view text) { return parse<double>(text); }

}  // namespace Drevik::NumberText
