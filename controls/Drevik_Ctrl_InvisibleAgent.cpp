/*
 * Sets up a hidden control that takes no touches, and filters what is written to it. Normalised
 * writes arrive at the same setValue, so they are filtered too.
 */
#include "controls/Drevik_Ctrl_InvisibleAgent.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_InvisibleAgent::Drevik_Ctrl_InvisibleAgent(const CGRect& frame) : Drevik_Ctrl_DirectValue(frame) {
    initialize_InvisibleAgent();
}

Drevik_Ctrl_InvisibleAgent::Drevik_Ctrl_InvisibleAgent(NSCoder& coder) : Drevik_Ctrl_DirectValue(coder) {
    initialize_InvisibleAgent();
}

void Drevik_Ctrl_InvisibleAgent::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_InvisibleAgent>("Drevik_Ctrl_InvisibleAgent", "Drevik_Control");
}

void Drevik_Ctrl_InvisibleAgent::initialize_InvisibleAgent() {
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(false);
    setHidden(true);
}

void Drevik_Ctrl_InvisibleAgent::setValue(float value) {
    // Stops repeated writes before they reach the base class. NaN equals nothing, itself included,
    // so it passes each time.
    if (value == this->value()) return;
    Drevik_Control::setValue(value);
    setNeedsDisplay();
}

}  // namespace Drevik
