#ifndef DREVIK_PLATFORM_UI_INTERFACEVALUES_HPP
#define DREVIK_PLATFORM_UI_INTERFACEVALUES_HPP

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIFont.hpp"

namespace Drevik::UIKit {

class UIImage;

// How interface files write values, read by the decoding constructors and by runtime attributes.
// Numbers are decimal; lists of numbers are separated by spaces:
//   boolean  "true" or "false"
//   point    "x y"              size  "width height"
//   rect     "x y width height" insets "top left bottom right"
//   color    "#RRGGBB", "#RRGGBBAA", "red green blue alpha" (0..1), "white alpha", or the name of
//            a standard colour ("black", "white", "clear", "systemBlue", ...); optional colours
//            also take "none"
//   font     "NAME SIZE" with a name the font configuration knows, "system SIZE" or
//            "boldSystem SIZE"
// Each parser writes its result only when the whole text is valid and answers whether it was.
bool parseInterfaceValue(std::string_view text, bool& value);
bool parseInterfaceValue(std::string_view text, double& value);
bool parseInterfaceValue(std::string_view text, float& value);
bool parseInterfaceValue(std::string_view text, long long& value);
bool parseInterfaceValue(std::string_view text, std::string& value);
bool parseInterfaceValue(std::string_view text, CGPoint& value);
bool parseInterfaceValue(std::string_view text, CGSize& value);
bool parseInterfaceValue(std::string_view text, CGRect& value);
bool parseInterfaceValue(std::string_view text, UIEdgeInsets& value);
bool parseInterfaceValue(std::string_view text, UIColor& value);
bool parseInterfaceValue(std::string_view text, std::optional<UIColor>& value);
bool parseInterfaceValue(std::string_view text, std::optional<UIFont>& value);

// Other integers go through long long, checked against the type's range.
template <class Integer>
requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool> &&
         !std::is_same_v<Integer, long long>) bool parseInterfaceValue(std::string_view text, Integer& value) {
    long long wide = 0;
    if (!parseInterfaceValue(text, wide)) return false;
    if (wide < static_cast<long long>(std::numeric_limits<Integer>::min()) ||
        (wide > 0 && static_cast<unsigned long long>(wide) > std::numeric_limits<Integer>::max())) {
        return false;
    }
    value = static_cast<Integer>(wide);
    return true;
}

// What a value of the type is written as, for error messages ("a number", "a rectangle ...").
template <class T>
const char* interfaceValueDescription() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_integral_v<T>) {
        return "a whole number";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a text";
    } else if constexpr (std::is_same_v<T, CGPoint>) {
        return "a point 'x y'";
    } else if constexpr (std::is_same_v<T, CGSize>) {
        return "a size 'width height'";
    } else if constexpr (std::is_same_v<T, CGRect>) {
        return "a rectangle 'x y width height'";
    } else if constexpr (std::is_same_v<T, UIEdgeInsets>) {
        return "insets 'top left bottom right'";
    } else if constexpr (std::is_same_v<T, UIColor> || std::is_same_v<T, std::optional<UIColor>>) {
        return "a colour";
    } else if constexpr (std::is_same_v<T, std::optional<UIFont>> || std::is_same_v<T, UIFont>) {
        return "a font 'NAME SIZE'";
    } else if constexpr (std::is_same_v<T, std::shared_ptr<UIImage>>) {
        return "the name of a picture";
    } else {
        return "a value";
    }
}

}  // namespace Drevik::UIKit

#endif
