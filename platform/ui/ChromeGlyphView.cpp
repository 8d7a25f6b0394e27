/*
 * Strokes one of a few fixed marks around the middle of the view's bounds. The setters store their
 * value and ask for a redraw, and drawRect reads the glyph, colour and tint afresh each time. The
 * offsets are in points, so a larger view gets the same mark with more space around it.
 */
#include "platform/ui/ChromeGlyphView.hpp"

#include "platform/ui/UIBezierPath.hpp"

namespace Drevik::UIKit {

ChromeGlyphView::ChromeGlyphView(Glyph glyph) : glyph_(glyph) {
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void ChromeGlyphView::setGlyph(Glyph glyph) {
    glyph_ = glyph;
    setNeedsDisplay();
}

void ChromeGlyphView::setColor(const std::optional<UIColor>& color) {
    color_ = color;
    setNeedsDisplay();
}

void ChromeGlyphView::drawRect(const CGRect& /*rect*/) {
    const CGRect b = bounds();
    const CGFloat x = CGRectGetMidX(b), y = CGRectGetMidY(b);
    UIBezierPath path;
    switch (glyph_) {
        case Glyph::Checkmark:
            // In a 20 by 20 view the centre is (10, 10), so the stroke runs (4, 10), (8, 14.5),
            // (16, 5).
            path.moveToPoint({x - 6.0, y});
            path.addLineToPoint({x - 2.0, y + 4.5});
            path.addLineToPoint({x + 6.0, y - 5.0});
            break;
        case Glyph::ChevronRight:
            path.moveToPoint({x - 3.0, y - 6.5});
            path.addLineToPoint({x + 3.0, y});
            path.addLineToPoint({x - 3.0, y + 6.5});
            break;
        case Glyph::ChevronLeft:
            path.moveToPoint({x + 4.0, y - 8.0});
            path.addLineToPoint({x - 4.0, y});
            path.addLineToPoint({x + 4.0, y + 8.0});
            break;
    }
    path.setLineWidth(glyph_ == Glyph::ChevronRight ? 2.0 : 2.5);
    path.setLineCapStyle(CGLineCap::Round);
    path.setLineJoinStyle(CGLineJoin::Round);
    color_.value_or(tintColor()).setStroke();
    path.stroke();
}

}  // namespace Drevik::UIKit
