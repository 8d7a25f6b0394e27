/*
 * Keeps the four state flags of a key and draws its plain look. The setters share changeFlag(),
 * which asks for a redraw, and drawRect() reads the flags later, when the view is next drawn.
 * disabled and lighted ask for a redraw too, although this drawing ignores them, so a subclass's
 * drawing can follow them.
 */
#include "controls/keyboard/Drevik_KeyView.hpp"

#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::CGRect;
using UIKit::UIBezierPath;
using UIKit::UIColor;

Drevik_KeyView::Drevik_KeyView() { initialization(); }

Drevik_KeyView::Drevik_KeyView(const CGRect& frame) : UIView(frame) { initialization(); }

Drevik_KeyView::Drevik_KeyView(UIKit::NSCoder& coder) : UIView(coder) { initialization(); }

void Drevik_KeyView::initialization() {
    // A chord played on neighbouring keys, or two fingers on one key, must all arrive.
    setMultipleTouchEnabled(true);
}

void Drevik_KeyView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_KeyView>("Drevik_KeyView", "UIView")
        .property("disabled", &Drevik_KeyView::setDisabled)
        .property("on", &Drevik_KeyView::setOn)
        .property("lighted", &Drevik_KeyView::setLighted);
}

void Drevik_KeyView::changeFlag(bool& flag, bool value) {
    // An equal value asks for no redraw, so setting a flag on a whole row costs little when few
    // keys change.
    if (flag == value) return;
    flag = value;
    setNeedsDisplay();
}

void Drevik_KeyView::setPressed(bool pressed) { changeFlag(pressed_, pressed); }
void Drevik_KeyView::setDisabled(bool disabled) { changeFlag(disabled_, disabled); }
void Drevik_KeyView::setOn(bool on) { changeFlag(on_, on); }
void Drevik_KeyView::setLighted(bool lighted) { changeFlag(lighted_, lighted); }

void Drevik_KeyView::drawRect(const CGRect& rect) {
    (pressed_ ? UIColor::colorWithRed(0.5, 0.5, 0.5, 1.0) : UIColor::whiteColor()).setFill();
    UIBezierPath::bezierPathWithRect(rect).fill();
    if (!on_) return;
    UIColor::colorWithRed(1.0, 0.0, 0.0, 1.0).setStroke();
    // The line is centred on the edge of rect, so 5 of its width of 10 fall inside.
    UIBezierPath frame = UIBezierPath::bezierPathWithRect(rect);
    frame.setLineWidth(10.0);
    frame.stroke();
}

}  // namespace Drevik
