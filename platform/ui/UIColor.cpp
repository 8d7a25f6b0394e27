/*
 * Makes colours from components, a white level or a hue, reads them back in those forms and hands
 * them to the current drawing context. Whatever the source, a colour is stored as red, green, blue
 * and alpha, plus a flag telling whether it came from a white level. Hue, saturation and
 * brightness are converted at once and not kept, so getHue works them out again from the
 * components.
 */
#include "platform/ui/UIColor.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.hpp"

namespace Drevik::UIKit {

UIColor UIColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return UIColor(red, green, blue, alpha, false);
}

UIColor UIColor::colorWithWhite(CGFloat white, CGFloat alpha) { return UIColor(white, white, white, alpha, true); }

UIColor UIColor::colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
    const CGFloat h = std::clamp(hue, 0.0, 1.0) * 6.0;
    const CGFloat s = std::clamp(saturation, 0.0, 1.0), v = std::clamp(brightness, 0.0, 1.0);
    // Hue 1 gives h = 6, which the remainder wraps to sector 0 with f = 0, the same as hue 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const CGFloat f = h - std::floor(h);
    // Within a sector one component stays at v, one at p, and the third falls (q) or rises (t)
    // with f. Hue 0.25 at full saturation and brightness gives h = 1.5, sector 1, f = 0.5 and q =
    // 0.5, hence (0.5, 1, 0).
    const CGFloat p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return colorWithRed(v, t, p, alpha);
        case 1:
            return colorWithRed(q, v, p, alpha);
        case 2:
            return colorWithRed(p, v, t, alpha);
        case 3:
            return colorWithRed(p, q, v, alpha);
        case 4:
            return colorWithRed(t, p, v, alpha);
        default:
            return colorWithRed(v, p, q, alpha);
    }
}

UIColor UIColor::blackColor() { return colorWithWhite(0.0, 1.0); }
UIColor UIColor::darkGrayColor() { return colorWithWhite(1.0 / 3.0, 1.0); }
UIColor UIColor::lightGrayColor() { return colorWithWhite(2.0 / 3.0, 1.0); }
UIColor UIColor::whiteColor() { return colorWithWhite(1.0, 1.0); }
UIColor UIColor::grayColor() { return colorWithWhite(0.5, 1.0); }
UIColor UIColor::redColor() { return colorWithRed(1, 0, 0, 1); }
UIColor UIColor::greenColor() { return colorWithRed(0, 1, 0, 1); }
UIColor UIColor::blueColor() { return colorWithRed(0, 0, 1, 1); }
UIColor UIColor::cyanColor() { return colorWithRed(0, 1, 1, 1); }
UIColor UIColor::yellowColor() { return colorWithRed(1, 1, 0, 1); }
UIColor UIColor::magentaColor() { return colorWithRed(1, 0, 1, 1); }
UIColor UIColor::orangeColor() { return colorWithRed(1, 0.5, 0, 1); }
UIColor UIColor::purpleColor() { return colorWithRed(0.5, 0, 0.5, 1); }
UIColor UIColor::brownColor() { return colorWithRed(0.6, 0.4, 0.2, 1); }
UIColor UIColor::clearColor() { return colorWithWhite(0.0, 0.0); }
UIColor UIColor::systemBlueColor() { return colorWithRed(0, 122.0 / 255, 1, 1); }
UIColor UIColor::systemRedColor() { return colorWithRed(1, 59.0 / 255, 48.0 / 255, 1); }
UIColor UIColor::systemGreenColor() { return colorWithRed(52.0 / 255, 199.0 / 255, 89.0 / 255, 1); }
UIColor UIColor::systemOrangeColor() { return colorWithRed(1, 149.0 / 255, 0, 1); }
UIColor UIColor::systemYellowColor() { return colorWithRed(1, 204.0 / 255, 0, 1); }
// Built from components, so getWhite returns false for it, while it answers for grayColor.
UIColor UIColor::systemGrayColor() { return colorWithRed(142.0 / 255, 142.0 / 255, 147.0 / 255, 1); }

UIColor UIColor::colorWithAlphaComponent(CGFloat alpha) const {
    // Passing the flag on lets getWhite still answer for a white-level colour after its alpha
    // changes.
    return UIColor(red_, green_, blue_, alpha, fromWhite_);
}

bool UIColor::getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
    if (red) *red = red_;
    if (green) *green = green_;
    if (blue) *blue = blue_;
    if (alpha) *alpha = alpha_;
    return true;
}

bool UIColor::getWhite(CGFloat* white, CGFloat* alpha) const {
    if (!fromWhite_) return false;
    // Any of the three components would do, since colorWithWhite stores the level in each.
    if (white) *white = red_;
    if (alpha) *alpha = alpha_;
    return true;
}

bool UIColor::getHue(CGFloat* hue, CGFloat* saturation, CGFloat* brightness, CGFloat* alpha) const {
    // Clamps copies only: a red of 1.5 counts as 1 here, while getRed still returns 1.5.
    const CGFloat r = std::clamp(red_, 0.0, 1.0), g = std::clamp(green_, 0.0, 1.0), b = std::clamp(blue_, 0.0, 1.0);
    const CGFloat maximum = std::max({r, g, b}), minimum = std::min({r, g, b});
    const CGFloat range = maximum - minimum;
    CGFloat h = 0.0;
    // Greys have no range, so their hue stays 0 and the divisions by range are skipped.
    if (range > 0) {
        if (maximum == r)
            h = (g - b) / range;
        else if (maximum == g)
            h = 2.0 + (b - r) / range;
        else
            h = 4.0 + (r - g) / range;
        h /= 6.0;
        // Reds leaning to blue come out negative and are moved up a full turn: (1, 0, 0.5) gives
        // -0.5 / 6, about -0.083, and so about 0.917.
        if (h < 0) h += 1.0;
    }
    if (hue) *hue = h;
    // Black has a maximum of 0, so its saturation is set to 0 instead of dividing by it.
    if (saturation) *saturation = maximum > 0 ? range / maximum : 0.0;
    if (brightness) *brightness = maximum;
    if (alpha) *alpha = alpha_;
    return true;
}

void UIColor::setFill() const {
    if (CGContextRef context = UIGraphicsGetCurrentContext()) CGContextSetFillColorWithColor(context, *this);
}

void UIColor::setStroke() const {
    if (CGContextRef context = UIGraphicsGetCurrentContext()) CGContextSetStrokeColorWithColor(context, *this);
}

void UIColor::set() const {
    setFill();
    setStroke();
}

}  // namespace Drevik::UIKit
