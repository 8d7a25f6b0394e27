/*
 * Defines the named palette as literal red, green and blue triples, which pass through one helper
 * that fixes alpha at 1. The functions share no state, so editing a triple affects the colours
 * requested afterwards and nothing else in this palette.
 */
#include "painter/UIColor_Drevik.hpp"

namespace Drevik {

namespace {

using UIKit::UIColor;

// The components are single-precision constants, widened as they are.
UIColor opaque(float red, float green, float blue) { return UIColor::colorWithRed(red, green, blue, 1.0); }

}  // namespace

// Widened to double, 0.22f is about 0.2199999988, so an exact comparison with the double literal
// 0.22 fails.
UIColor UIColor_Drevik::drevikRedColor() { return opaque(1.0f, 0.22f, 0.22f); }
// Painter uses this for a selected command button while it is highlighted, and the yellow below
// once the highlight ends.
UIColor UIColor_Drevik::drevikOrangeColor() { return opaque(1.0f, 0.58f, 0.21f); }
UIColor UIColor_Drevik::drevikYellowColor() { return opaque(1.0f, 0.79f, 0.28f); }
UIColor UIColor_Drevik::drevikGreenColor() { return opaque(0.27f, 0.85f, 0.46f); }
UIColor UIColor_Drevik::drevikLightBlueColor() { return opaque(0.28f, 0.77f, 1.0f); }
UIColor UIColor_Drevik::drevikBlueColor() { return opaque(0.0f, 0.55f, 1.0f); }
UIColor UIColor_Drevik::drevikDarkBlueColor() { return opaque(0.0f, 0.49f, 0.96f); }
UIColor UIColor_Drevik::drevikPurpleColor() { return opaque(0.35f, 0.35f, 0.81f); }
UIColor UIColor_Drevik::drevikPinkColor() { return opaque(1.0f, 0.17f, 0.34f); }
UIColor UIColor_Drevik::drevikLightBlackColor() { return opaque(0.1f, 0.1f, 0.1f); }
UIColor UIColor_Drevik::drevikUltraDarkGrayColor() { return opaque(0.23f, 0.23f, 0.23f); }
UIColor UIColor_Drevik::drevikDarkGrayColor() { return opaque(0.56f, 0.56f, 0.58f); }
UIColor UIColor_Drevik::drevikLightGrayColor() { return opaque(0.78f, 0.78f, 0.80f); }
UIColor UIColor_Drevik::drevikUltraLightGrayColor() { return opaque(0.95f, 0.95f, 0.95f); }
UIColor UIColor_Drevik::drevikDarkWhiteColor() { return opaque(0.98f, 0.98f, 0.98f); }
UIColor UIColor_Drevik::drevikUltraLightBrownColor() { return opaque(1.0f, 0.95f, 0.90f); }
UIColor UIColor_Drevik::drevikLightBrownColor() { return opaque(0.98f, 0.80f, 0.70f); }
UIColor UIColor_Drevik::drevikBrownColor() { return opaque(0.90f, 0.70f, 0.55f); }
UIColor UIColor_Drevik::drevikDarkBrownColor() { return opaque(0.80f, 0.60f, 0.35f); }

}  // namespace Drevik
