/*
 * Gives the two registered slider classes their set-up: the detented one adds its properties to
 * the base slider's, and the screens' slider runs initializeForParameters() at construction and
 * shapeAfterAndBind() whenever a parameter is set.
 */
#include "controls/Drevik_Ctrl_Slider.hpp"

namespace Drevik {

Drevik_Ctrl_Slider_Switched::~Drevik_Ctrl_Slider_Switched() = default;

void Drevik_Ctrl_Slider_Switched::registerClass(UIKit::UIClassRegistry& registry) {
    // The direction property stays with the parent entry named here; this one adds the detent
    // properties.
    auto builder = registry.add<Drevik_Ctrl_Slider_Switched>("Drevik_Ctrl_Slider_Switched", "Drevik_Ctrl_Slider_Base");
    addSwitchedProperties(builder);
}

Drevik_Ctrl_Slider::Drevik_Ctrl_Slider(const UIKit::CGRect& frame) : Drevik_Ctrl_Slider_Switched(frame) {
    initialize_Slider();
}

Drevik_Ctrl_Slider::Drevik_Ctrl_Slider(UIKit::NSCoder& coder) : Drevik_Ctrl_Slider_Switched(coder) {
    initialize_Slider();
}

Drevik_Ctrl_Slider::~Drevik_Ctrl_Slider() = default;

void Drevik_Ctrl_Slider::initialize_Slider() { initializeForParameters(); }

void Drevik_Ctrl_Slider::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_Slider>("Drevik_Ctrl_Slider", "Drevik_Ctrl_Slider_Switched");
}

void Drevik_Ctrl_Slider::setParameter(Parameter* parameter) { shapeAfterAndBind(parameter); }

}  // namespace Drevik
