/*
 * Keeps value and selected state in step whichever is written, since selecting goes through
 * setValue. Drawing passes on the value itself, so 0.3 counts as selected but reaches the painter
 * as 0.3.
 */
#include "controls/Drevik_Ctrl_Lamp.hpp"

#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_Lamp::Drevik_Ctrl_Lamp(const CGRect& frame) : Drevik_Ctrl_DirectValue(frame) { initialize_Lamp(); }

Drevik_Ctrl_Lamp::Drevik_Ctrl_Lamp(NSCoder& coder) : Drevik_Ctrl_DirectValue(coder) { initialize_Lamp(); }

void Drevik_Ctrl_Lamp::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_Lamp>("Drevik_Ctrl_Lamp", "Drevik_Control");
}

void Drevik_Ctrl_Lamp::initialize_Lamp() { setBackgroundColor(UIColor::clearColor()); }

void Drevik_Ctrl_Lamp::setValue(float value) {
    Drevik_Control::setValue(value);
    // Calls the platform's version by name: this class's setSelected calls setValue, so using it
    // here would recurse without end.
    UIControl::setSelected(value != 0);
    setNeedsDisplay();
}

void Drevik_Ctrl_Lamp::setSelected(bool selected) { setValue(selected ? 1.0f : 0.0f); }

void Drevik_Ctrl_Lamp::drawRect(const CGRect& rect) {
    Drevik_Painter::sharedInstance().drawLampWithFrame(rect, value(), variation());
}

}  // namespace Drevik
