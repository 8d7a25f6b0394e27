/*
 * Checks each colour function in a table against the components it must return. The loop calls a
 * row's function, compares its red, green and blue exactly with the row's floats widened to
 * double, requires full alpha, and calls the function again to see an equal colour. A last check
 * outside the loop shows that the widened float differs from the same decimal written as a double.
 */
#include <gtest/gtest.h>

#include "painter/UIColor_Drevik.hpp"

namespace Drevik {
namespace {

using UIKit::UIColor;

TEST(Palette, EveryColourIsOpaqueWithItsSinglePrecisionComponents) {
    struct Case {
        const char* name;
        UIColor (*color)();
        // Kept as float so that the literals round to single precision here; a double field would
        // also let an unsuffixed 0.22 in unrounded.
        float red, green, blue;
    };
    const Case cases[] = {
        {"red", UIColor_Drevik::drevikRedColor, 1, 0.22f, 0.22f},
        {"orange", UIColor_Drevik::drevikOrangeColor, 1, 0.58f, 0.21f},
        {"yellow", UIColor_Drevik::drevikYellowColor, 1, 0.79f, 0.28f},
        {"green", UIColor_Drevik::drevikGreenColor, 0.27f, 0.85f, 0.46f},
        {"light blue", UIColor_Drevik::drevikLightBlueColor, 0.28f, 0.77f, 1},
        {"blue", UIColor_Drevik::drevikBlueColor, 0, 0.55f, 1},
        {"dark blue", UIColor_Drevik::drevikDarkBlueColor, 0, 0.49f, 0.96f},
        {"purple", UIColor_Drevik::drevikPurpleColor, 0.35f, 0.35f, 0.81f},
        {"pink", UIColor_Drevik::drevikPinkColor, 1, 0.17f, 0.34f},
        {"light black", UIColor_Drevik::drevikLightBlackColor, 0.1f, 0.1f, 0.1f},
        {"ultra-dark grey", UIColor_Drevik::drevikUltraDarkGrayColor, 0.23f, 0.23f, 0.23f},
        {"dark grey", UIColor_Drevik::drevikDarkGrayColor, 0.56f, 0.56f, 0.58f},
        {"light grey", UIColor_Drevik::drevikLightGrayColor, 0.78f, 0.78f, 0.80f},
        {"ultra-light grey", UIColor_Drevik::drevikUltraLightGrayColor, 0.95f, 0.95f, 0.95f},
        {"dark white", UIColor_Drevik::drevikDarkWhiteColor, 0.98f, 0.98f, 0.98f},
        {"ultra-light brown", UIColor_Drevik::drevikUltraLightBrownColor, 1, 0.95f, 0.90f},
        {"light brown", UIColor_Drevik::drevikLightBrownColor, 0.98f, 0.80f, 0.70f},
        {"brown", UIColor_Drevik::drevikBrownColor, 0.90f, 0.70f, 0.55f},
        {"dark brown", UIColor_Drevik::drevikDarkBrownColor, 0.80f, 0.60f, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UIColor color = c.color();
        // Exactly the single-precision constant, not the nearest double to the decimal.
        EXPECT_EQ(color.red(), static_cast<double>(c.red));
        EXPECT_EQ(color.green(), static_cast<double>(c.green));
        EXPECT_EQ(color.blue(), static_cast<double>(c.blue));
        EXPECT_EQ(color.alpha(), 1.0);
        EXPECT_EQ(c.color(), color);
    }
    // 0.22f widens to about 0.2199999988, so a colour built from the double 0.22 would fail here.
    EXPECT_NE(UIColor_Drevik::drevikRedColor().green(), 0.22);
}

}  // namespace
}  // namespace Drevik
