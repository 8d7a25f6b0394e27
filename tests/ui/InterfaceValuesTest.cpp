/*
 * Feeds short texts to parseInterfaceValue and checks which values each target type accepts and
 * what comes out. A helper turns its success flag and output parameter into an optional, so a
 * refused text compares as empty. The type asked for decides how a text is read, which is why the
 * same text can succeed for one type and fail for another.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/InterfaceValues.hpp"

namespace Drevik::UIKit {
namespace {

// The type appears only in the result, so callers have to name it. It must be default
// constructible, as the parser fills an existing value.
template <class T>
std::optional<T> parsed(std::string_view text) {
    T value{};
    if (!parseInterfaceValue(text, value)) return std::nullopt;
    return value;
}

TEST(InterfaceValues, ColoursAreWrittenInHexByComponentsOrByName) {
    EXPECT_EQ(parsed<UIColor>("#FF8000"), UIColor::colorWithRed(1, 128 / 255.0, 0, 1));
    // Eight digits put alpha last, and lower case is accepted: 80 is 128, so the alpha is 128 /
    // 255.
    EXPECT_EQ(parsed<UIColor>("#ff800080"), UIColor::colorWithRed(1, 128 / 255.0, 0, 128 / 255.0));
    EXPECT_EQ(parsed<UIColor>("0.1 0.2 0.3 0.4"), UIColor::colorWithRed(0.1, 0.2, 0.3, 0.4));
    // Two numbers are a white level and alpha, four are red, green, blue and alpha; three are
    // refused below.
    EXPECT_EQ(parsed<UIColor>("0.5 1"), UIColor::colorWithWhite(0.5, 1));
    EXPECT_EQ(parsed<UIColor>("systemBlue"), UIColor::systemBlueColor());
    EXPECT_EQ(parsed<UIColor>("clear"), UIColor::clearColor());
    for (const char* bad : {"#FF80", "#GG8000", "0.1 0.2 0.3", "pink", "", "none"}) {
        EXPECT_FALSE(parsed<UIColor>(bad)) << bad;
    }
    // Starts with a colour so that the reset can be seen. Only an optional colour takes "none"; a
    // plain one refuses it above.
    std::optional<UIColor> optional = UIColor::redColor();
    EXPECT_TRUE(parseInterfaceValue("none", optional));
    EXPECT_FALSE(optional);
}

TEST(InterfaceValues, NumbersGeometryAndFlagsTakeOnlyWhatTheyCanHold) {
    EXPECT_EQ(parsed<double>("-1.5"), -1.5);
    EXPECT_EQ(parsed<CGRect>("1 2 3.5 4"), CGRectMake(1, 2, 3.5, 4));
    EXPECT_EQ(parsed<CGPoint>(" 1   2 "), CGPointMake(1, 2));
    EXPECT_EQ(parsed<UIEdgeInsets>("1 2 3 4"), UIEdgeInsetsMake(1, 2, 3, 4));
    EXPECT_EQ(parsed<int>("-7"), -7);
    EXPECT_EQ(parsed<bool>("true"), true);
    // Each text is tried as all four types. 1e400 exceeds the largest double, about 1.8e308, and
    // 300 exceeds the 127 of a signed 8-bit integer.
    const struct {
        const char* text;
        bool asDouble, asRect, asInt8, asBool;
    } cases[] = {
        {"1e400", false, false, false, false},   // not finite
        {"nan", false, false, false, false},     //
        {"1 2 3", false, false, false, false},   // a rectangle needs four
        {"300", true, false, false, false},      // beyond an 8-bit integer
        {"1.5", true, false, false, false},      // no whole number
        {"yes", false, false, false, false},     // booleans are true or false
        {"0 0 1 1", false, true, false, false},  //
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsed<double>(c.text).has_value(), c.asDouble) << c.text;
        EXPECT_EQ(parsed<CGRect>(c.text).has_value(), c.asRect) << c.text;
        EXPECT_EQ(parsed<std::int8_t>(c.text).has_value(), c.asInt8) << c.text;
        EXPECT_EQ(parsed<bool>(c.text).has_value(), c.asBool) << c.text;
    }
}

TEST(InterfaceValues, FontsAreANameTheConfigurationKnowsAndASize) {
    const auto font = [](std::string_view text) {
        std::optional<UIFont> value;
        return parseInterfaceValue(text, value) ? value : std::nullopt;
    };
    EXPECT_EQ(font("Helvetica-Bold 12"), UIFont::fontWithName("Helvetica-Bold", 12));
    EXPECT_EQ(font("system 14"), UIFont::systemFontOfSize(14));
    EXPECT_EQ(font("boldSystem 10.5"), UIFont::boldSystemFontOfSize(10.5));
    // In turn: no size, an unknown font, a size of zero, a negative size, and a size without a
    // name.
    for (const char* bad : {"Helvetica", "Nowhere Sans 12", "Helvetica 0", "Helvetica -3", "12"}) {
        EXPECT_FALSE(font(bad)) << bad;
    }
}

}  // namespace
}  // namespace Drevik::UIKit
