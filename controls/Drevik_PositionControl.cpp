/*
 * Keeps one position in 0..1 and derives the outward value from it, so switching isBipole_ changes
 * the value but not the position. Setting either one leads to setInternalValue, which clamps,
 * passes the converted value to the base control and asks for a redraw. During a drag the handlers
 * let beginDragAt and the subclass's updateInternalValue do the work and report the gesture after
 * it, so listeners find the new state in place.
 */
#include "controls/Drevik_PositionControl.hpp"

#include <cmath>
#include <numbers>

#include "controls/ControlArithmetic.hpp"
#include "platform/ui/UIEvent.hpp"

namespace Drevik {

using UIKit::CGPoint;
using UIKit::UIEvent;
using UIKit::UITouch;
using UIKit::UITouchSet;

namespace {

// The touch of the event on this control (the touches given, when there is no event).
UITouch* touchOnView(const UIKit::UIView& view, const UITouchSet& touches, UIEvent* event) {
    // With several fingers down, one of them is taken. The set may be empty, so callers check the
    // result for null.
    return event ? event->touchesForView(&view).anyObject() : touches.anyObject();
}

}  // namespace

Drevik_PositionControl::Drevik_PositionControl(const UIKit::CGRect& frame) : Drevik_Control(frame) {
    initialize_PositionControl();
}

Drevik_PositionControl::Drevik_PositionControl(UIKit::NSCoder& coder) : Drevik_Control(coder) {
    initialize_PositionControl();
}

Drevik_PositionControl::~Drevik_PositionControl() = default;

void Drevik_PositionControl::initialize_PositionControl() { setBackgroundColor(UIKit::UIColor::clearColor()); }

float Drevik_PositionControl::convertTo_external_from(float internal) const {
    // Bipolar, position 0.25 gives -0.5, and convertTo_internal_from turns -0.5 back into 0.25.
    return isBipole_ ? 2.0f * internal - 1.0f : internal;
}

float Drevik_PositionControl::convertTo_internal_from(float value) const {
    return isBipole_ ? (value + 1.0f) / 2.0f : value;
}

float Drevik_PositionControl::value() const { return convertTo_external_from(internalValue()); }

void Drevik_PositionControl::setValue(float value) {
    if (std::isnan(value)) return;
    setInternalValue(convertTo_internal_from(value));
    // The value is read back instead of passing the argument on, so the base control gets the
    // clamped one: a bipolar 3 becomes position 2, is held at 1 and reads back as 1.
    Drevik_Control::setValue(this->value());
}

float Drevik_PositionControl::defaultValue() const { return convertTo_external_from(internalDefaultValue()); }

// NaN stays NaN through the conversion and is dropped by setInternalDefaultValue.
void Drevik_PositionControl::setDefaultValue(float value) { setInternalDefaultValue(convertTo_internal_from(value)); }

void Drevik_PositionControl::setInternalValue(float position) {
    if (std::isnan(position)) return;
    internalValue_ = static_cast<float>(ControlArithmetic::clampedToUnit(position));
    // The call must name the base class: a plain setValue would run this class's override, which
    // calls setInternalValue again without end.
    Drevik_Control::setValue(value());
    setNeedsDisplay();
}

void Drevik_PositionControl::setInternalDefaultValue(float position) {
    if (std::isnan(position)) return;
    internalDefaultValue_ = static_cast<float>(ControlArithmetic::clampedToUnit(position));
}

void Drevik_PositionControl::onFinishChangeValue() {}

float Drevik_PositionControl::touchAngle(CGPoint point, CGPoint last) {
    double angle = std::atan2(point.y - last.y, point.x - last.x);
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    // Turns the angle back a quarter so that down becomes 0, adding three quarters instead below
    // pi/2 to keep the result from going negative. Screen y grows downwards, so down is pi/2 from
    // atan2 and gives 0, while right is 0 and gives 3pi/2. Two equal points also give 3pi/2.
    angle += angle < std::numbers::pi / 2.0 ? 3.0 * std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
    return static_cast<float>(angle);
}

bool Drevik_PositionControl::isHorizontalMovement(float direction) {
    // The limits are pi/4, 3pi/4, 5pi/4 and 7pi/4, with exact diagonals counted as sideways.
    return (direction >= 0.7853982f && direction <= 2.3561945f) || (direction >= 3.926991f && direction <= 5.4977875f);
}

void Drevik_PositionControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = touchOnView(*this, touches, event);
    if (!touch) return;
    beginDragAt(touch->locationInView(this));
    sendActions_BeginGesture();
    Drevik_Control::touchesBegan(touches, event);
}

void Drevik_PositionControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = touchOnView(*this, touches, event);
    if (!touch) return;
    updateInternalValue(touch->locationInView(this));
    sendActions_UpdateGesture();
    Drevik_Control::touchesMoved(touches, event);
}

void Drevik_PositionControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (const UITouch* touch = touches.anyObject(); touch && touch->tapCount() == 2) {
        // The default is restored before the finish hook and the end action, so both see the
        // restored position.
        setInternalValue(internalDefaultValue_);
    }
    onFinishChangeValue();
    sendActions_EndGesture();
    Drevik_Control::touchesEnded(touches, event);
}

void Drevik_PositionControl::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    // A cancel neither restores the default nor calls onFinishChangeValue.
    sendActions_EndGesture();
    Drevik_Control::touchesCancelled(touches, event);
}

}  // namespace Drevik
