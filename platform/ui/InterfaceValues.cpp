/*
 * Turns the texts of interface files into typed values, with the overload picked by the type of
 * the caller's variable. Floating-point numbers, geometry and numeric colours go through
 * numbers(), which splits and checks the text, and the overload then checks how many values came
 * out. Colours try a hex form, then a number list, then a name; fonts split off a trailing size
 * first. Bad text is answered with false, not with an exception.
 */
#include "platform/ui/InterfaceValues.hpp"

#include <charconv>
#include <cmath>
#include <vector>

namespace Drevik::UIKit {

namespace {

// The text's numbers, split at spaces; none when any part is no finite number.
std::optional<std::vector<double>> numbers(std::string_view text) {
    // Blank text gives an empty list rather than none, so callers have to check the count as well.
    std::vector<double> values;
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] == ' ' || text[position] == '\t' || text[position] == '\n') {
            ++position;
            continue;
        }
        std::size_t end = position;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        double value = 0.0;
        const char* first = text.data() + position;
        const char* last = text.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // The stop check refuses trailing characters, as in "12px". The finite check is needed
        // because from_chars also reads "inf" and "nan".
        if (error != std::errc() || stop != last || !std::isfinite(value)) return std::nullopt;
        values.push_back(value);
        position = end;
    }
    return values;
}

std::optional<std::vector<double>> numbers(std::string_view text, std::size_t count) {
    std::optional<std::vector<double>> values = numbers(text);
    if (!values || values->size() != count) return std::nullopt;
    return values;
}

std::optional<UIColor> namedColor(std::string_view name) {
    // Holds functions rather than colours, so a colour is made only when its name is asked for.
    // Names match exactly, including case.
    static const std::vector<std::pair<std::string_view, UIColor (*)()>> kColors = {
        {"black", &UIColor::blackColor},
        {"darkGray", &UIColor::darkGrayColor},
        {"lightGray", &UIColor::lightGrayColor},
        {"white", &UIColor::whiteColor},
        {"gray", &UIColor::grayColor},
        {"red", &UIColor::redColor},
        {"green", &UIColor::greenColor},
        {"blue", &UIColor::blueColor},
        {"cyan", &UIColor::cyanColor},
        {"yellow", &UIColor::yellowColor},
        {"magenta", &UIColor::magentaColor},
        {"orange", &UIColor::orangeColor},
        {"purple", &UIColor::purpleColor},
        {"brown", &UIColor::brownColor},
        {"clear", &UIColor::clearColor},
        {"systemBlue", &UIColor::systemBlueColor},
        {"systemRed", &UIColor::systemRedColor},
        {"systemGreen", &UIColor::systemGreenColor},
        {"systemOrange", &UIColor::systemOrangeColor},
        {"systemYellow", &UIColor::systemYellowColor},
        {"systemGray", &UIColor::systemGrayColor},
    };
    for (const auto& [known, make] : kColors) {
        if (known == name) return make();
    }
    return std::nullopt;
}

std::optional<UIColor> hexColor(std::string_view text) {
    // The length includes the leading '#', which the caller has already checked: 7 for RRGGBB, 9
    // for RRGGBBAA.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    unsigned value = 0;
    const auto [stop, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    // Without an alpha pair the colour is opaque. "#FF8000" becomes 0xFF8000FF, which gives red
    // 1.0, green 128/255, blue 0 and alpha 1.0.
    if (text.size() == 7) value = (value << 8) | 0xFF;
    auto component = [value](int shift) { return static_cast<CGFloat>((value >> shift) & 0xFF) / 255.0; };
    return UIColor::colorWithRed(component(24), component(16), component(8), component(0));
}

}  // namespace

bool parseInterfaceValue(std::string_view text, bool& value) {
    if (text == "true") {
        value = true;
    } else if (text == "false") {
        value = false;
    } else {
        return false;
    }
    return true;
}

bool parseInterfaceValue(std::string_view text, double& value) {
    const auto parsed = numbers(text, 1);
    if (!parsed) return false;
    value = (*parsed)[0];
    return true;
}

bool parseInterfaceValue(std::string_view text, float& value) {
    double wide = 0.0;
    // A number may be finite as a double and still too large for a float, such as 1e300; it is
    // refused instead of becoming infinity.
    if (!parseInterfaceValue(text, wide) || !std::isfinite(static_cast<float>(wide))) return false;
    value = static_cast<float>(wide);
    return true;
}

bool parseInterfaceValue(std::string_view text, long long& value) {
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() && !text.empty();
}

bool parseInterfaceValue(std::string_view text, std::string& value) {
    value = std::string(text);
    return true;
}

bool parseInterfaceValue(std::string_view text, CGPoint& value) {
    const auto parsed = numbers(text, 2);
    if (!parsed) return false;
    value = {(*parsed)[0], (*parsed)[1]};
    return true;
}

bool parseInterfaceValue(std::string_view text, CGSize& value) {
    const auto parsed = numbers(text, 2);
    if (!parsed) return false;
    value = {(*parsed)[0], (*parsed)[1]};
    return true;
}

bool parseInterfaceValue(std::string_view text, CGRect& value) {
    const auto parsed = numbers(text, 4);
    if (!parsed) return false;
    // The numbers are stored as written; a negative width or height is accepted and not
    // standardised here.
    value = CGRectMake((*parsed)[0], (*parsed)[1], (*parsed)[2], (*parsed)[3]);
    return true;
}

bool parseInterfaceValue(std::string_view text, UIEdgeInsets& value) {
    const auto parsed = numbers(text, 4);
    if (!parsed) return false;
    value = UIEdgeInsetsMake((*parsed)[0], (*parsed)[1], (*parsed)[2], (*parsed)[3]);
    return true;
}

bool parseInterfaceValue(std::string_view text, UIColor& value) {
    std::optional<UIColor> color;
    if (!text.empty() && text[0] == '#') {
        color = hexColor(text);
    } else if (const auto parsed = numbers(text); parsed && (parsed->size() == 2 || parsed->size() == 4)) {
        // Two numbers are white and alpha, four are red, green, blue and alpha: "0.5 1" is an
        // opaque mid grey. Any other count falls through to the name lookup and fails there.
        const std::vector<double>& c = *parsed;
        color = c.size() == 2 ? UIColor::colorWithWhite(c[0], c[1]) : UIColor::colorWithRed(c[0], c[1], c[2], c[3]);
    } else {
        color = namedColor(text);
    }
    if (!color) return false;
    value = *color;
    return true;
}

bool parseInterfaceValue(std::string_view text, std::optional<UIColor>& value) {
    if (text == "none") {
        value.reset();
        return true;
    }
    // Parsed into a local first, so the caller's optional keeps its old content when the text is
    // no colour.
    UIColor color;
    if (!parseInterfaceValue(text, color)) return false;
    value = color;
    return true;
}

bool parseInterfaceValue(std::string_view text, std::optional<UIFont>& value) {
    // The size follows the last space, because font names may contain spaces themselves: "Open
    // Sans 12" splits into "Open Sans" and 12. A trailing space leaves an empty size, which is
    // refused.
    const std::size_t space = text.find_last_of(' ');
    if (space == std::string_view::npos) return false;
    double size = 0.0;
    if (!parseInterfaceValue(text.substr(space + 1), size) || !(size > 0.0)) return false;
    std::string_view name = text.substr(0, space);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name == "system") {
        value = UIFont::systemFontOfSize(size);
    } else if (name == "boldSystem") {
        // The two system names are tested before the lookup, so they take precedence over a
        // configured font of the same name.
        value = UIFont::boldSystemFontOfSize(size);
    } else if (std::optional<UIFont> font = UIFont::fontWithName(std::string(name), size)) {
        value = font;
    } else {
        return false;
    }
    return true;
}

}  // namespace Drevik::UIKit
