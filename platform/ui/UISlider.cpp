/*
 * Maps a value to a thumb position and a dragged thumb back to a value. range_ holds the value and
 * its limits; thumbRectForBounds goes from value to position for drawing and hit testing, and
 * valueForThumbCenter goes the other way while tracking. A touch must begin on or near the thumb,
 * which records grabOffset_ for the moves that follow and valueAtTouchDown_ for the comparison
 * made when tracking finishes.
 */
#include "platform/ui/UISlider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

UISlider::UISlider() = default;

UISlider::UISlider(const CGRect& frame) : UIControl(frame) {}

UISlider::UISlider(NSCoder& coder) : UIControl(coder) {
    // The limits come before the value, because setValue holds it to the range of the moment: a
    // value of 50 with a maximum of 100 would be cut to 1 if it were read while the default range
    // of 0 to 1 still stood.
    if (float minimum = 0.0F; coder.decode("minimumValue", minimum)) setMinimumValue(minimum);
    if (float maximum = 1.0F; coder.decode("maximumValue", maximum)) setMaximumValue(maximum);
    if (float value = 0.0F; coder.decode("value", value)) setValue(value);
    coder.decode("continuous", continuous_);
    coder.decode("minimumTrackTintColor", minimumTrackTint_);
    coder.decode("maximumTrackTintColor", maximumTrackTint_);
    coder.decode("thumbTintColor", thumbTint_);
}

UISlider::~UISlider() = default;

void UISlider::registerClass(UIClassRegistry& registry) {
    // The value goes through a lambda because setValue is overloaded and its bare address would be
    // ambiguous.
    registry.add<UISlider>("UISlider", "UIControl")
        .property("minimumValue", &UISlider::setMinimumValue)
        .property("maximumValue", &UISlider::setMaximumValue)
        .property("value", [](UISlider& slider, float value) { slider.setValue(value); })
        .property("continuous", &UISlider::setContinuous);
}

// ---- Value

void UISlider::setValue(float value) {
    if (range_.setValue(value)) setNeedsDisplay();
}

// The thumb moves at once, whatever the flag says.
void UISlider::setValue(float value, bool /*animated*/) { setValue(value); }

void UISlider::setMinimumValue(float minimum) {
    range_.setMinimum(minimum);
    // A new limit moves the thumb even when the value stays: 0.5 sits halfway in 0 to 1 but a
    // quarter of the way in 0 to 2.
    setNeedsDisplay();
}

void UISlider::setMaximumValue(float maximum) {
    range_.setMaximum(maximum);
    setNeedsDisplay();
}

void UISlider::setMinimumTrackTintColor(const std::optional<UIColor>& color) {
    // None is stored as none and resolved in drawRect, so the default follows later changes of the
    // tint colour.
    minimumTrackTint_ = color;
    setNeedsDisplay();
}

void UISlider::setMaximumTrackTintColor(const std::optional<UIColor>& color) {
    maximumTrackTint_ = color;
    setNeedsDisplay();
}

void UISlider::setThumbTintColor(const std::optional<UIColor>& color) {
    thumbTint_ = color;
    setNeedsDisplay();
}

// ---- Geometry

CGRect UISlider::trackRectForBounds(const CGRect& bounds) const {
    return {{CGRectGetMinX(bounds), CGRectGetMidY(bounds) - kTrackThickness / 2.0},
            {bounds.size.width, kTrackThickness}};
}

CGRect UISlider::thumbRectForBounds(const CGRect& bounds, const CGRect& track, float value) const {
    // The thumb stays wholly on the track, so it travels the width less its diameter. On a track
    // 228 wide that is 200, and half the range puts its left edge at 100 and its centre at 114. On
    // a track narrower than the thumb it stays at the left.
    const CGFloat travel = std::max(track.size.width - kThumbDiameter, 0.0);
    const CGFloat range = maximumValue() - minimumValue();
    // Equal limits would divide by zero; the thumb then rests at the start.
    const CGFloat share = range > 0.0 ? (range_.clamped(value) - minimumValue()) / range : 0.0;
    return {{CGRectGetMinX(track) + travel * share, CGRectGetMidY(bounds) - kThumbDiameter / 2.0},
            {kThumbDiameter, kThumbDiameter}};
}

float UISlider::valueForThumbCenter(CGFloat x) const {
    const CGRect track = trackRectForBounds(bounds());
    const CGFloat travel = track.size.width - kThumbDiameter;
    // With no room to travel a position says nothing about the value, so the current one is
    // returned and no change follows.
    if (!(travel > 0.0)) return value();
    // Undoes thumbRectForBounds: on a track 228 wide starting at 0, a centre at 114 gives (114 -
    // 14) / 200 = 0.5. Positions beyond either end are held to that end.
    const CGFloat share = std::clamp((x - CGRectGetMinX(track) - kThumbDiameter / 2.0) / travel, 0.0, 1.0);
    // Clamped once more, since narrowing to float can round past a limit.
    return range_.clamped(static_cast<float>(minimumValue() + share * (maximumValue() - minimumValue())));
}

CGSize UISlider::sizeThatFits(CGSize size) const { return {size.width, kThumbDiameter + 3.0}; }

// ---- Tracking

bool UISlider::beginTrackingWithTouch(UITouch& touch, UIEvent* /*event*/) {
    const CGRect thumb = thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value());
    // A thumb of 28 grows by 8 on each side to reach 44. The growth is never negative, so a larger
    // thumb would not lose touch area.
    const CGFloat growX = std::max((kThumbTouchSize - thumb.size.width) / 2.0, 0.0);
    const CGFloat growY = std::max((kThumbTouchSize - thumb.size.height) / 2.0, 0.0);
    const CGPoint point = touch.locationInView(this);
    // Negative insets enlarge the rectangle. Refusing the touch here leaves the value alone for a
    // finger elsewhere on the track.
    if (!CGRectContainsPoint(CGRectInset(thumb, -growX, -growY), point)) return false;
    // Keeps the thumb from jumping to the finger: taken at 120 with its centre at 114, the offset
    // is 6, and each move subtracts it again.
    grabOffset_ = point.x - CGRectGetMidX(thumb);
    valueAtTouchDown_ = value();
    setNeedsDisplay();
    return true;
}

bool UISlider::continueTrackingWithTouch(UITouch& touch, UIEvent* /*event*/) {
    // Only the horizontal position counts, so the finger may drift above or below the slider while
    // dragging.
    const float value = valueForThumbCenter(touch.locationInView(this).x - grabOffset_);
    if (range_.setValue(value)) {
        setNeedsDisplay();
        if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
    }
    return true;
}

void UISlider::endTrackingWithTouch(UITouch* /*touch*/, UIEvent* /*event*/) { finishTracking(); }

void UISlider::cancelTrackingWithEvent(UIEvent* /*event*/) { finishTracking(); }

void UISlider::finishTracking() {
    // Redrawn even when the value did not change, because the pressed shade has to go.
    setNeedsDisplay();
    // Compares with the value at touch-down, so a drag that returns to its start sends nothing. A
    // cancelled touch ends here too: the value is not rolled back, and a change is still
    // announced.
    if (!continuous_ && value() != valueAtTouchDown_) sendActionsForControlEvents(UIControlEventValueChanged);
}

// ---- Drawing

void UISlider::tintColorDidChange() {
    UIControl::tintColorDidChange();
    setNeedsDisplay();
}

void UISlider::drawRect(const CGRect& /*rect*/) {
    const bool enabled = isEnabled();
    const CGRect track = trackRectForBounds(bounds());
    const CGRect thumb = thumbRectForBounds(bounds(), track, value());
    const CGFloat radius = kTrackThickness / 2.0;
    Chrome::fillRoundedRect(track, radius,
                            Chrome::dimmedUnless(enabled, maximumTrackTint_.value_or(Chrome::idleTrack())));
    CGRect lit = track;
    // The lit part ends under the middle of the thumb, which is painted later and hides the end.
    // The order is track, lit part, thumb, pressed shade.
    lit.size.width = CGRectGetMidX(thumb) - CGRectGetMinX(track);
    Chrome::fillRoundedRect(lit, radius, Chrome::dimmedUnless(enabled, minimumTrackTint_.value_or(tintColor())));
    const CGPoint center{CGRectGetMidX(thumb), CGRectGetMidY(thumb)};
    if (thumbTint_) {
        Chrome::fillRoundedRect(thumb, kThumbDiameter / 2.0, Chrome::dimmedUnless(enabled, *thumbTint_));
    } else {
        Chrome::drawKnob(center, kThumbDiameter / 2.0, enabled);
    }
    if (isTracking()) {
        // A pressed thumb darkens a little.
        Chrome::fillRoundedRect(thumb, kThumbDiameter / 2.0, UIColor::colorWithWhite(0.0, 0.15));
    }
}

void UISlider::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    entry["value"] = value();
}

}  // namespace Drevik::UIKit
