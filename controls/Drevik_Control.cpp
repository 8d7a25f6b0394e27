/*
 * Carries a control's state between its bound parameter, the touch system and its listeners.
 * Binding pulls the parameter's default and value in through the virtual setters. A changed value
 * reaches the weak delegate, while a gesture report leaves separately as a value-changed action.
 * The four touch phases share one path: each is first offered to the superview, and only when it
 * was not passed on does it run its hook and then the platform's tracking.
 */
#include "controls/Drevik_Control.hpp"

#include <cmath>
#include <memory>

#include "engine/Parameter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::UIEvent;
using UIKit::UIResponder;
using UIKit::UITouchSet;
using UIKit::UIView;

Drevik_Control::Drevik_Control(const UIKit::CGRect& frame) : UIControl(frame) { init_Drevik_Control(); }

Drevik_Control::Drevik_Control(UIKit::NSCoder& coder) : UIControl(coder) { init_Drevik_Control(); }

Drevik_Control::~Drevik_Control() = default;

void Drevik_Control::init_Drevik_Control() { passthroughTouchEventsToSuperView_ = false; }

void Drevik_Control::registerClass(UIKit::UIClassRegistry& registry) {
    // The setters given here as member pointers still dispatch virtually, so on a subclass object
    // a virtual one such as setNormalizedValue runs the subclass's override.
    registry.add<Drevik_Control>("Drevik_Control", "UIControl")
        .property("variation", &Drevik_Control::setVariation)
        .property("value", &Drevik_Control::setValue)
        .property("defaultValue", &Drevik_Control::setDefaultValue)
        .property("normalizedValue", &Drevik_Control::setNormalizedValue)
        .property("normalizedDefaultValue", &Drevik_Control::setNormalizedDefaultValue)
        .property("disabled", &Drevik_Control::setDisabled)
        .property("passthroughTouchEventsToSuperView", &Drevik_Control::setPassthroughTouchEventsToSuperView);
}

// Null leaves the earlier binding in place, so this call cannot unbind a control. The pointer is
// stored before the two setters run, so an override can already read parameter().
void Drevik_Control::setParameter(Parameter* parameter) {
    if (!parameter) return;
    parameter_ = parameter;
    setNormalizedDefaultValue(parameter->normalizedDefaultValue());
    setNormalizedValue(parameter->normalizedValue());
}

// The new value is stored before the delegate is told, so a delegate that reads the control back
// finds it. Going from 0.5 to 0.5 is silent; from NaN to NaN is reported.
void Drevik_Control::setValue(float value) {
    const float previous = value_;
    value_ = value;
    const bool changed = previous != value || std::isnan(previous) || std::isnan(value);
    if (!changed) return;
    if (Drevik_ControlDelegate* const delegate = delegate_.get()) delegate->Drevik_ControlValueChanged(*this, value);
}

void Drevik_Control::setDisabled(bool disabled) {
    if (disabled_ == disabled) return;
    disabled_ = disabled;
    setNeedsDisplay();
}

void Drevik_Control::sendValueChangedActions(int gestureState) {
    gestureState_ = gestureState;
    sendActionsForControlEvents(UIKit::UIControlEventValueChanged);
}

// Answers true even when there is no superview: the touch is then dropped, not handled here.
bool Drevik_Control::passedToSuperview(TouchPhase phase, const UITouchSet& touches, UIEvent* event) {
    if (!passthroughTouchEventsToSuperView_) return false;
    if (UIView* const superview = this->superview()) {
        // Holds the superview for the length of the call, as its handler may take views out of the
        // hierarchy.
        const std::shared_ptr<UIView> keep = superview->sharedAs<UIView>();
        (superview->*phase)(touches, event);
    }
    return true;
}

// The flag is read again at each phase, so switching it during a touch splits that touch between
// the superview and this control.
void Drevik_Control::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (passedToSuperview(&UIResponder::touchesBegan, touches, event)) return;
    onTouchesBegan(touches, event);
    UIControl::touchesBegan(touches, event);
}

void Drevik_Control::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (passedToSuperview(&UIResponder::touchesMoved, touches, event)) return;
    onTouchesMoved(touches, event);
    UIControl::touchesMoved(touches, event);
}

void Drevik_Control::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (passedToSuperview(&UIResponder::touchesEnded, touches, event)) return;
    onTouchesEnded(touches, event);
    UIControl::touchesEnded(touches, event);
}

void Drevik_Control::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (passedToSuperview(&UIResponder::touchesCancelled, touches, event)) return;
    onTouchesCancelled(touches, event);
    UIControl::touchesCancelled(touches, event);
}

void Drevik_Control::onTouchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}

void Drevik_Control::onTouchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}

void Drevik_Control::onTouchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}

void Drevik_Control::onTouchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}

void Drevik_Control::describe(Foundation::PropertyList& entry) const {
    UIKit::UIControl::describe(entry);
    // Both figures come from the virtual getters, so a subclass that computes them is listed with
    // its own results.
    entry["value"] = value();
    entry["normalizedValue"] = normalizedValue();
    entry["disabled"] = disabled_;
    entry["variation"] = variation_;
    entry["parameter"] = parameter_ != nullptr ? parameter_->id() : 0;
}

}  // namespace Drevik
