/*
 * Connects two button classes to the shared painter: the buttons hold state and the painter does
 * the drawing. Control events mark a button for redrawing, and drawRect then translates its
 * current state into the painter's flags. Set-up runs in the frame constructor or, for a button
 * from an interface file, in awakeFromNib.
 */
#include "controls/Drevik_Button.hpp"

#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

void initPainterDrawnButton(UIButton& button) {
    button.setBackgroundColor(UIColor::clearColor());
    // The button is its own target, and the action goes by name: the spelling has to match the one
    // each class lists in registerClass.
    button.addTarget(&button, "setNeedsDisplay", UIControlEventAllEvents);
}

// ---- Drevik_Button

Drevik_Button::Drevik_Button(const CGRect& frame) : UIButton(frame) { initPainterDrawnButton(*this); }

// Set-up is left to awakeFromNib, so it is not done twice on this path.
Drevik_Button::Drevik_Button(NSCoder& coder) : UIButton(coder) {}

void Drevik_Button::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Button>("Drevik_Button", "UIButton")
        .property("variation", &Drevik_Button::setVariation)
        .action("setNeedsDisplay", &UIView::setNeedsDisplay);
}

void Drevik_Button::awakeFromNib() {
    UIButton::awakeFromNib();
    initPainterDrawnButton(*this);
}

void Drevik_Button::drawRect(const CGRect& rect) {
    const UIControlState current = state();
    // State is a set of bits, so several flags can be true together, as for a selected button
    // being pressed; the painter settles which look wins.
    Drevik_Painter::sharedInstance().drawButtonWithFrame(rect, (current & UIControlStateSelected) != 0,
                                                         (current & UIControlStateHighlighted) != 0,
                                                         (current & UIControlStateDisabled) != 0, variation_);
}

// ---- Drevik_SideEdgeButton

Drevik_SideEdgeButton::Drevik_SideEdgeButton(const CGRect& frame) : UIButton(frame) { initPainterDrawnButton(*this); }

Drevik_SideEdgeButton::Drevik_SideEdgeButton(NSCoder& coder) : UIButton(coder) {}

void Drevik_SideEdgeButton::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SideEdgeButton>("Drevik_SideEdgeButton", "UIButton")
        .action("setNeedsDisplay", &UIView::setNeedsDisplay);
}

void Drevik_SideEdgeButton::awakeFromNib() {
    UIButton::awakeFromNib();
    initPainterDrawnButton(*this);
}

void Drevik_SideEdgeButton::drawRect(const CGRect& rect) {
    // Highlighting is the one state passed on, so a selected or disabled button is drawn like a
    // normal one.
    Drevik_Painter::sharedInstance().drawSideEdgeButtonWithFrame(rect, (state() & UIControlStateHighlighted) != 0);
}

}  // namespace Drevik
