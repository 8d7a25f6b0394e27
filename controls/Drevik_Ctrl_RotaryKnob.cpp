/*
 * Registers the detented knob and the screens' knob and hands the latter's set-up and binding to
 * the detent layer they share: both constructors end in initializeForParameters(), and a later
 * setParameter() goes through shapeAfterAndBind().
 */
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"

namespace Drevik {

Drevik_Ctrl_RotaryKnob_Switched::~Drevik_Ctrl_RotaryKnob_Switched() = default;

void Drevik_Ctrl_RotaryKnob_Switched::registerClass(UIKit::UIClassRegistry& registry) {
    // The drag settings are registered under the parent name given here, so only the detent
    // properties are added.
    auto builder =
        registry.add<Drevik_Ctrl_RotaryKnob_Switched>("Drevik_Ctrl_RotaryKnob_Switched", "Drevik_Ctrl_RotaryKnob_Base");
    addSwitchedProperties(builder);
}

Drevik_Ctrl_RotaryKnob::Drevik_Ctrl_RotaryKnob(const UIKit::CGRect& frame) : Drevik_Ctrl_RotaryKnob_Switched(frame) {
    initialize_Knob();
}

Drevik_Ctrl_RotaryKnob::Drevik_Ctrl_RotaryKnob(UIKit::NSCoder& coder) : Drevik_Ctrl_RotaryKnob_Switched(coder) {
    initialize_Knob();
}

Drevik_Ctrl_RotaryKnob::~Drevik_Ctrl_RotaryKnob() = default;

void Drevik_Ctrl_RotaryKnob::initialize_Knob() { initializeForParameters(); }

void Drevik_Ctrl_RotaryKnob::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_RotaryKnob>("Drevik_Ctrl_RotaryKnob", "Drevik_Ctrl_RotaryKnob_Switched");
}

void Drevik_Ctrl_RotaryKnob::setParameter(Parameter* parameter) { shapeAfterAndBind(parameter); }

}  // namespace Drevik
