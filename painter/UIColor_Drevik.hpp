#ifndef DREVIK_PAINTER_UICOLOR_DREVIK_HPP
#define DREVIK_PAINTER_UICOLOR_DREVIK_HPP

#include "platform/ui/UIColor.hpp"

namespace Drevik {

// The system's named colours, the palette the looks build their answers from and a few screens
// use directly. Every colour is opaque, its components single-precision constants, and made anew
// on each call (two calls give equal colours). The two blue-tinted greys, dark and light, carry a
// little more blue than red and green.
class UIColor_Drevik {
public:
    UIColor_Drevik() = delete;

    static UIKit::UIColor drevikRedColor();
    static UIKit::UIColor drevikOrangeColor();
    static UIKit::UIColor drevikYellowColor();
    static UIKit::UIColor drevikGreenColor();
    static UIKit::UIColor drevikLightBlueColor();
    static UIKit::UIColor drevikBlueColor();
    static UIKit::UIColor drevikDarkBlueColor();
    static UIKit::UIColor drevikPurpleColor();
    static UIKit::UIColor drevikPinkColor();
    static UIKit::UIColor drevikLightBlackColor();
    static UIKit::UIColor drevikUltraDarkGrayColor();
    static UIKit::UIColor drevikDarkGrayColor();
    static UIKit::UIColor drevikLightGrayColor();
    static UIKit::UIColor drevikUltraLightGrayColor();
    static UIKit::UIColor drevikDarkWhiteColor();
    static UIKit::UIColor drevikUltraLightBrownColor();
    static UIKit::UIColor drevikLightBrownColor();
    static UIKit::UIColor drevikBrownColor();
    static UIKit::UIColor drevikDarkBrownColor();
};

}  // namespace Drevik

#endif
