/*
 * Switches between 0 and 1 by touch. The touch hooks decide by type when to call switchTo(), which
 * sets the value through setSelected() and setValue() and then sends the actions, so receivers can
 * read the new state. pressed_ follows the finger separately and serves drawing and cancellation.
 */
#include "controls/Drevik_Ctrl_Switch.hpp"

#include <cmath>

#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::UIEvent;
using UIKit::UITouchSet;

Drevik_Ctrl_Switch::Drevik_Ctrl_Switch(const UIKit::CGRect& frame) : Drevik_Control(frame) { initialize_Switch(); }

Drevik_Ctrl_Switch::Drevik_Ctrl_Switch(UIKit::NSCoder& coder) : Drevik_Control(coder) { initialize_Switch(); }

Drevik_Ctrl_Switch::~Drevik_Ctrl_Switch() = default;

void Drevik_Ctrl_Switch::initialize_Switch() {
    setBackgroundColor(UIKit::UIColor::clearColor());
    type_ = 0;
    UIControl::setSelected(false);  // the value decides, whatever a file archived
}

void Drevik_Ctrl_Switch::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_Switch>("Drevik_Ctrl_Switch", "Drevik_Control")
        .property("type", &Drevik_Ctrl_Switch::setType)
        .property("toggled", &Drevik_Ctrl_Switch::setToggled);
}

void Drevik_Ctrl_Switch::setValue(float value) {
    // NaN compares unequal to 0 and would otherwise turn the switch on.
    if (std::isnan(value)) return;
    const bool on = value != 0.0f;
    Drevik_Control::setValue(on ? 1.0f : 0.0f);
    // Qualified, because the class's own setSelected() calls setValue() and would recurse without
    // end.
    UIControl::setSelected(on);
    setNeedsDisplay();
}

void Drevik_Ctrl_Switch::switchTo(bool on) {
    setSelected(on);
    sendActions_SetValue();
}

void Drevik_Ctrl_Switch::onTouchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    if (type_ == 1) {
        switchTo(!isSelected());
    } else if (isMomentary()) {
        switchTo(true);
    }
    pressed_ = true;
    setNeedsDisplay();
}

void Drevik_Ctrl_Switch::onTouchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    // Type 1 has already switched when the finger went down, so lifting only ends its pressed
    // look.
    if (type_ == 0) {
        switchTo(!isSelected());
    } else if (isMomentary()) {
        switchTo(false);
    }
    pressed_ = false;
    setNeedsDisplay();
}

void Drevik_Ctrl_Switch::onTouchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    // The pressed_ test keeps a cancel with no press before it from sending an off action.
    if (isMomentary() && pressed_) switchTo(false);
    pressed_ = false;
    setNeedsDisplay();
}

void Drevik_Ctrl_Switch::drawRect(const UIKit::CGRect& rect) {
    Drevik_Painter::sharedInstance().drawSwitchWithFrame(rect, isSelected(), pressed_, disabled(), variation());
}

}  // namespace Drevik
