/*
 * Keeps an on/off value with two optional tints and draws it by hand. The setters store and ask
 * for a redraw, and drawRect reads the fields afresh; a finger lifted inside arrives at
 * endTrackingWithTouch, which flips the value by way of setOn and then tells the control's
 * targets.
 */
#include "platform/ui/UISwitch.hpp"

#include <algorithm>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kKnobInset = 2.0;

}  // namespace

UISwitch::UISwitch() = default;

UISwitch::UISwitch(const CGRect& frame) : UIControl(frame) {}

UISwitch::UISwitch(NSCoder& coder) : UIControl(coder) {
    coder.decode("on", on_);
    coder.decode("onTintColor", onTint_);
    coder.decode("thumbTintColor", thumbTint_);
}

UISwitch::~UISwitch() = default;

void UISwitch::registerClass(UIClassRegistry& registry) {
    registry.add<UISwitch>("UISwitch", "UIControl")
        .property("on", [](UISwitch& control, bool on) { control.setOn(on); })
        .property("onTintColor", &UISwitch::setOnTintColor);
}

void UISwitch::setOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::setOn(bool on, bool /*animated*/) { setOn(on); }

// An empty tint stays empty in the field; the green is chosen at each read, so setting none brings
// it back.
UIColor UISwitch::onTintColor() const { return onTint_.value_or(UIColor::systemGreenColor()); }

void UISwitch::setOnTintColor(const std::optional<UIColor>& color) {
    onTint_ = color;
    setNeedsDisplay();
}

void UISwitch::setThumbTintColor(const std::optional<UIColor>& color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

void UISwitch::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    // A missing touch, or one lifted outside, leaves the value as it was.
    if (!touch || !isTouchInside()) return;
    // Flipped before the action goes out, so that a handler reading isOn() sees the new value.
    setOn(!on_);
    sendActionsForControlEvents(UIControlEventValueChanged);
}

CGSize UISwitch::sizeThatFits(CGSize /*size*/) const { return kSize; }

void UISwitch::drawRect(const CGRect& /*rect*/) {
    const bool enabled = isEnabled();
    const CGRect box = bounds();
    const CGFloat width = std::min(kSize.width, box.size.width);
    const CGFloat height = std::min(kSize.height, box.size.height);
    // Bounds of 100 by 40 at the origin put the track at (24.5, 4.5) with radius 15.5; the knob's
    // radius is then 13.5 and its centre x is 60 when on, 40 when off.
    const CGRect track{{CGRectGetMidX(box) - width / 2.0, CGRectGetMidY(box) - height / 2.0}, {width, height}};
    const CGFloat radius = height / 2.0;
    if (on_) {
        Chrome::fillRoundedRect(track, radius, Chrome::dimmedUnless(enabled, onTintColor()));
    } else {
        Chrome::fillRoundedRect(track, radius, Chrome::dimmedUnless(enabled, Chrome::idleTrack()));
        Chrome::strokeRoundedRect(track, radius, 1.0, Chrome::dimmedUnless(enabled, Chrome::knobEdge()));
    }
    const CGFloat knob = radius - kKnobInset;
    const CGPoint center{on_ ? CGRectGetMaxX(track) - radius : CGRectGetMinX(track) + radius, CGRectGetMidY(track)};
    if (thumbTint_) {
        Chrome::fillRoundedRect({{center.x - knob, center.y - knob}, {2.0 * knob, 2.0 * knob}}, knob,
                                Chrome::dimmedUnless(enabled, *thumbTint_));
    } else {
        Chrome::drawKnob(center, knob, enabled);
    }
    // Drawn last, so the translucent black darkens the knob as well as the track.
    if (isHighlighted()) Chrome::fillRoundedRect(track, radius, UIColor::colorWithWhite(0.0, 0.12));
}

void UISwitch::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    entry["value"] = on_ ? 1 : 0;
}

}  // namespace Drevik::UIKit
