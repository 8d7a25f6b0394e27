/*
 * Supplies the colours and small drawing helpers for controls. The shape helpers set the fill or
 * stroke colour on the current context and do not put the former one back. drawKnob is built from
 * fillRoundedRect and dimmedUnless, and nothing is remembered between calls.
 */
#include "platform/ui/UIControlChrome.hpp"

#include <algorithm>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"

namespace Drevik::UIKit::Chrome {

UIColor idleTrack() { return UIColor::colorWithWhite(0.5, 0.6); }
UIColor knobFill() { return UIColor::colorWithWhite(0.92, 1.0); }
UIColor knobEdge() { return UIColor::colorWithWhite(0.35, 1.0); }
UIColor fieldFill() { return UIColor::colorWithWhite(0.14, 1.0); }
UIColor fieldEdge() { return UIColor::colorWithWhite(0.45, 1.0); }
UIColor fieldText() { return UIColor::colorWithWhite(0.93, 1.0); }
UIColor placeholderText() { return UIColor::colorWithWhite(0.55, 1.0); }

UIColor contrastingText(const UIColor& ground) {
    // Rec. 709 weights, ignoring alpha. Pure green gives 0.7152 and so black text; pure red gives
    // 0.2126 and so white.
    const CGFloat luminance = 0.2126 * ground.red() + 0.7152 * ground.green() + 0.0722 * ground.blue();
    return luminance > 0.6 ? UIColor::blackColor() : UIColor::whiteColor();
}

UIColor dimmedUnless(bool enabled, const UIColor& color) {
    // Scales the colour's own alpha, so translucent colours stay in proportion: idleTrack goes
    // from 0.6 to 0.24.
    return enabled ? color : color.colorWithAlphaComponent(color.alpha() * kDisabledAlpha);
}

void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) {
    color.setFill();
    UIBezierPath::bezierPathWithRoundedRect(rect, radius).fill();
}

void strokeRoundedRect(const CGRect& rect, CGFloat radius, CGFloat lineWidth, const UIColor& color) {
    color.setStroke();
    // A stroke straddles its path, so the path moves in by half the width. With radius 6 and width
    // 2 the path has radius 5, and the outer edge keeps 6.
    const CGFloat half = lineWidth / 2.0;
    UIBezierPath path =
        UIBezierPath::bezierPathWithRoundedRect(CGRectInset(rect, half, half), std::max(radius - half, 0.0));
    path.setLineWidth(lineWidth);
    path.stroke();
}

void drawKnob(CGPoint center, CGFloat radius, bool enabled) {
    // A square whose corner radius is half its side is a circle. Radius 10 gives a 20 point disc
    // in the edge colour, then an 18 point one over it, leaving a 1 point rim.
    const CGRect box{{center.x - radius, center.y - radius}, {2.0 * radius, 2.0 * radius}};
    fillRoundedRect(box, radius, dimmedUnless(enabled, knobEdge()));
    fillRoundedRect(CGRectInset(box, 1.0, 1.0), radius - 1.0, dimmedUnless(enabled, knobFill()));
}

void strokeLine(CGPoint from, CGPoint to, CGFloat lineWidth, const UIColor& color) {
    color.setStroke();
    UIBezierPath path;
    path.moveToPoint(from);
    path.addLineToPoint(to);
    path.setLineWidth(lineWidth);
    path.setLineCapStyle(CGLineCap::Round);
    path.stroke();
}

void drawTextLine(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color,
                  NSTextAlignment alignment) {
    if (text.empty()) return;
    NSStringAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.alignment = alignment;
    attributes.lineBreakMode = NSLineBreakMode::ByTruncatingTail;
    const CGFloat height = font.lineHeight();
    drawInRect(text, {{rect.origin.x, CGRectGetMidY(rect) - height / 2.0}, {rect.size.width, height}}, attributes, 1);
}

}  // namespace Drevik::UIKit::Chrome
