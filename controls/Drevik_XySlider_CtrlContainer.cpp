/*
 * Turns one finger's movement over a pad into changes of two values. A clear touch view on top
 * receives the touches and hands each phase to the container, which compares the finger with
 * lastTouchPoint_ and sets the values on two agents found among its subviews. The agents send the
 * gesture actions, and their value changes come back through the control delegate to request a
 * redraw. Layout has to run before a touch can have an effect, since that is where the agents are
 * bound and the touch view gets its size.
 */
#include "controls/Drevik_XySlider_CtrlContainer.hpp"

#include <algorithm>
#include <cmath>

#include "controls/ControlArithmetic.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIEvent.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

using namespace UIKit;

// ---- The touch view

Drevik_XySlider_TouchEvHandlerView::Drevik_XySlider_TouchEvHandlerView(const CGRect& frame) : UIControl(frame) {
    setBackgroundColor(UIColor::clearColor());
}

void Drevik_XySlider_TouchEvHandlerView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_XySlider_TouchEvHandlerView>("Drevik_XySlider_TouchEvHandlerView", "UIControl");
}

// Without a delegate the answer is true, so the view still tracks touches as a plain control. With
// an event, the touches come from the event's own list for this view; the set passed in serves
// only when the event is null.
bool Drevik_XySlider_TouchEvHandlerView::handOver(DelegatePhase phase, const UITouchSet& touches, UIEvent* event) {
    Drevik_XySlider_TouchEvHandlerView_Delegate* const delegate = delegate_.get();
    if (!delegate) return true;
    const UITouchSet mine = event ? event->touchesForView(this) : touches;
    UITouch* const touch = mine.anyObject();
    if (!touch) return false;
    (delegate->*phase)(*touch);
    return true;
}

void Drevik_XySlider_TouchEvHandlerView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // The delegate runs before the control's own tracking, and a false answer skips that tracking
    // too.
    if (handOver(&Drevik_XySlider_TouchEvHandlerView_Delegate::onTouchesBegan, touches, event)) {
        UIControl::touchesBegan(touches, event);
    }
}

void Drevik_XySlider_TouchEvHandlerView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (handOver(&Drevik_XySlider_TouchEvHandlerView_Delegate::onTouchesMoved, touches, event)) {
        UIControl::touchesMoved(touches, event);
    }
}

void Drevik_XySlider_TouchEvHandlerView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (handOver(&Drevik_XySlider_TouchEvHandlerView_Delegate::onTouchesEnded, touches, event)) {
        UIControl::touchesEnded(touches, event);
    }
}

void Drevik_XySlider_TouchEvHandlerView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (handOver(&Drevik_XySlider_TouchEvHandlerView_Delegate::onTouchesCancelled, touches, event)) {
        UIControl::touchesCancelled(touches, event);
    }
}

// ---- The pad

Drevik_XySlider_CtrlContainer::Drevik_XySlider_CtrlContainer(const CGRect& frame) : UIView(frame) {
    initialize_XySlider();
}

Drevik_XySlider_CtrlContainer::Drevik_XySlider_CtrlContainer(NSCoder& coder) : UIView(coder) { initialize_XySlider(); }

void Drevik_XySlider_CtrlContainer::registerClass(UIClassRegistry& registry) {
    using Pad = Drevik_XySlider_CtrlContainer;
    registry.add<Pad>("Drevik_XySlider_CtrlContainer", "UIView")
        .property("paramID_x", &Pad::setParamID_x)
        .property("paramID_y", &Pad::setParamID_y)
        .property("sensitivity", &Pad::setSensitivity);
}

void Drevik_XySlider_CtrlContainer::initialize_XySlider() {
    // The field starts at 0, so a new pad has a gain of 1 unless its sensitivity is set
    // afterwards.
    if (sensitivity_ == 0) sensitivity_ = 1;
    setBackgroundColor(UIColor::clearColor());
    // Last, so it lies above the agents an interface file put in.
    touchEvView_ = std::make_shared<Drevik_XySlider_TouchEvHandlerView>();
    addSubview(touchEvView_);
    touchEvView_->setDelegate(this);
}

void Drevik_XySlider_CtrlContainer::layoutSubviews() {
    UIView::layoutSubviews();
    // Binding is tried at each layout, so agents added after construction are picked up, and an
    // axis whose agent has gone can find another.
    bindAgents();
    touchEvView_->setFrame(bounds());
}

// The first subview with the matching tag wins, and an axis that already has an agent keeps it, so
// the ids must be set before the layout that binds. The cast passes over the touch view and any
// decoration.
void Drevik_XySlider_CtrlContainer::bindAgents() {
    for (const std::shared_ptr<UIView>& subview : subviews()) {
        auto* const agent = dynamic_cast<Drevik_Ctrl_InvisibleAgent*>(subview.get());
        if (!agent) continue;
        if (!cntrl_x_ && agent->tag() == paramID_x_) {
            cntrl_x_ = agent;
            agent->setDelegate(this);
        }
        // A separate test rather than an else, so that one agent can take both axes when the ids
        // are equal.
        if (!cntrl_y_ && agent->tag() == paramID_y_) {
            cntrl_y_ = agent;
            agent->setDelegate(this);
        }
    }
}

float Drevik_XySlider_CtrlContainer::value_x() const { return cntrl_x_ ? cntrl_x_->value() : 0.0f; }

void Drevik_XySlider_CtrlContainer::setValue_x(float value) {
    if (Drevik_Ctrl_InvisibleAgent* agent = cntrl_x_.get()) agent->setValue(value);
}

float Drevik_XySlider_CtrlContainer::value_y() const { return cntrl_y_ ? cntrl_y_->value() : 0.0f; }

void Drevik_XySlider_CtrlContainer::setValue_y(float value) {
    if (Drevik_Ctrl_InvisibleAgent* agent = cntrl_y_.get()) agent->setValue(value);
}

float Drevik_XySlider_CtrlContainer::default_x() const { return cntrl_x_ ? cntrl_x_->defaultValue() : 0.0f; }

float Drevik_XySlider_CtrlContainer::default_y() const { return cntrl_y_ ? cntrl_y_->defaultValue() : 0.0f; }

void Drevik_XySlider_CtrlContainer::Drevik_ControlValueChanged(Drevik_Control& control, float /*value*/) {
    if (control.tag() == paramID_x_ || control.tag() == paramID_y_) setNeedsDisplay();
}

void Drevik_XySlider_CtrlContainer::sendToBothAgents(void (Drevik_Control::*send)()) {
    // An action may let an agent go; hold both across the calls.
    const std::shared_ptr<Drevik_Ctrl_InvisibleAgent> x = cntrl_x_.lock(), y = cntrl_y_.lock();
    if (x) (x.get()->*send)();
    if (y) (y.get()->*send)();
}

// Works as value + distance x gain / length. From 0.5, a move of 30 points over a width of 200 at
// gain 2 adds 60 / 200 = 0.3 and gives 0.8; a move of 90 points would give 1.4 and stops at 1.
std::optional<double> Drevik_XySlider_CtrlContainer::movedValue(float value, double distance, double length,
                                                                double gain) {
    const std::optional<double> change = ControlArithmetic::quotientBySize(distance * gain, length);
    if (!change) return std::nullopt;
    return ControlArithmetic::clampedToUnit(static_cast<double>(value) + *change);
}

void Drevik_XySlider_CtrlContainer::onTouchesBegan(UITouch& touch) {
    // Stored before the actions go out, so the first move is measured from where the finger came
    // down and putting it down changes no value.
    lastTouchPoint_ = touch.locationInView(this);
    sendToBothAgents(&Drevik_Control::sendActions_BeginGesture);
}

// A sensitivity that is not finite counts as 1, because std::clamp would let NaN through. Each
// axis is worked out by itself, so a pad without height still moves x.
void Drevik_XySlider_CtrlContainer::onTouchesMoved(UITouch& touch) {
    const CGPoint point = touch.locationInView(this);
    // A position or a last position that is not a number moves nothing (the quotient is none).
    const double gain =
        std::isfinite(sensitivity_) ? std::clamp(sensitivity_, kMinimumSensitivity, kMaximumSensitivity) : 1.0;
    const CGSize size = bounds().size;
    if (const auto x = movedValue(value_x(), point.x - lastTouchPoint_.x, size.width, gain)) {
        setValue_x(static_cast<float>(*x));
    }
    // Upwards raises the value.
    if (const auto y = movedValue(value_y(), lastTouchPoint_.y - point.y, size.height, gain)) {
        setValue_y(static_cast<float>(*y));
    }
    // Updated even when a value is stuck at 0 or 1, so turning back after overshooting the edge
    // acts at once. After a position that is not a number, the next move also changes nothing, and
    // the one after it works again.
    lastTouchPoint_ = point;
    sendToBothAgents(&Drevik_Control::sendActions_UpdateGesture);
}

void Drevik_XySlider_CtrlContainer::onTouchesEnded(UITouch& touch) {
    // The defaults go in before the end actions, so the reset still belongs to the gesture that is
    // closing. The finger's final position is not read here; the last move has already set the
    // values.
    if (touch.tapCount() == 2) {
        setValue_x(default_x());
        setValue_y(default_y());
    }
    sendToBothAgents(&Drevik_Control::sendActions_EndGesture);
}

// Closes the gesture that began, keeping the values reached so far; a cancelled touch never counts
// as a double tap.
void Drevik_XySlider_CtrlContainer::onTouchesCancelled(UITouch& /*touch*/) {
    sendToBothAgents(&Drevik_Control::sendActions_EndGesture);
}

}  // namespace Drevik
