#ifndef DREVIK_PLATFORM_UI_UICOLOR_HPP
#define DREVIK_PLATFORM_UI_UICOLOR_HPP

#include "platform/ui/CGGeometry.hpp"

namespace Drevik::UIKit {

// A colour: red, green, blue and alpha, kept as given (outside 0..1 too) and clamped only when
// drawn. A value; the default colour is clear. Colours made from a white level remember it, so
// getWhite answers for them and not for colours made from components, as on the platform.
// Equality compares the four components.
class UIColor {
public:
    UIColor() = default;

    static UIColor colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
    static UIColor colorWithWhite(CGFloat white, CGFloat alpha);
    // Hue, saturation and brightness 0..1 (hue 1 is hue 0 again).
    static UIColor colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha);

    // The platform's standard colours, with its values.
    static UIColor blackColor();
    static UIColor darkGrayColor();
    static UIColor lightGrayColor();
    static UIColor whiteColor();
    static UIColor grayColor();
    static UIColor redColor();
    static UIColor greenColor();
    static UIColor blueColor();
    static UIColor cyanColor();
    static UIColor yellowColor();
    static UIColor magentaColor();
    static UIColor orangeColor();
    static UIColor purpleColor();
    static UIColor brownColor();
    static UIColor clearColor();
    static UIColor systemBlueColor();
    static UIColor systemRedColor();
    static UIColor systemGreenColor();
    static UIColor systemOrangeColor();
    static UIColor systemYellowColor();
    static UIColor systemGrayColor();

    // The same colour with another alpha.
    UIColor colorWithAlphaComponent(CGFloat alpha) const;

    CGFloat red() const { return red_; }
    CGFloat green() const { return green_; }
    CGFloat blue() const { return blue_; }
    CGFloat alpha() const { return alpha_; }
    // Each writes only where its pointer is not null and answers whether the colour could be
    // given that way (getWhite only for colours made from a white level).
    bool getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const;
    bool getWhite(CGFloat* white, CGFloat* alpha) const;
    bool getHue(CGFloat* hue, CGFloat* saturation, CGFloat* brightness, CGFloat* alpha) const;

    // Make this the current context's fill colour, stroke colour, or both. No context, no effect.
    void setFill() const;
    void setStroke() const;
    void set() const;

    bool operator==(const UIColor& other) const {
        return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_ && alpha_ == other.alpha_;
    }

private:
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha, bool fromWhite)
        : red_(red), green_(green), blue_(blue), alpha_(alpha), fromWhite_(fromWhite) {}

    CGFloat red_ = 0.0, green_ = 0.0, blue_ = 0.0, alpha_ = 0.0;
    bool fromWhite_ = true;
};

}  // namespace Drevik::UIKit

#endif
