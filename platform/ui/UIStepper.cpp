/*
 * Steps a bounded value once for each touch, at the moment the finger comes down.
 * beginTrackingWithTouch picks the half, refuses it if no step is possible, and otherwise records
 * it in pressed_ and calls step. changedWhilePressed_ carries the outcome from step to
 * finishTracking, which sends the delayed ValueChanged when the stepper is not continuous. Drawing
 * uses the same canStepUp and canStepDown tests as tracking, so a faded sign matches a half that
 * refuses touches.
 */
#include "platform/ui/UIStepper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kCornerRadius = 5.0;
constexpr CGFloat kSignLength = 12.0;

}  // namespace

UIStepper::UIStepper() = default;

UIStepper::UIStepper(const CGRect& frame) : UIControl(frame) {}

UIStepper::UIStepper(NSCoder& coder) : UIControl(coder) {
    // The limits come before the value, which setValue holds to the range of the moment: 150 with
    // a maximum of 200 would be cut to 100 if it were read while the default range still stood.
    if (double minimum = 0.0; coder.decode("minimumValue", minimum)) setMinimumValue(minimum);
    if (double maximum = 100.0; coder.decode("maximumValue", maximum)) setMaximumValue(maximum);
    if (double step = 1.0; coder.decode("stepValue", step)) setStepValue(step);
    if (double value = 0.0; coder.decode("value", value)) setValue(value);
    coder.decode("wraps", wraps_);
    coder.decode("continuous", continuous_);
    coder.decode("autorepeat", autorepeat_);
}

UIStepper::~UIStepper() = default;

void UIStepper::registerClass(UIClassRegistry& registry) {
    registry.add<UIStepper>("UIStepper", "UIControl")
        .property("minimumValue", &UIStepper::setMinimumValue)
        .property("maximumValue", &UIStepper::setMaximumValue)
        .property("stepValue", &UIStepper::setStepValue)
        .property("value", &UIStepper::setValue)
        .property("wraps", &UIStepper::setWraps);
}

// ---- Value

void UIStepper::setValue(double value) {
    if (range_.setValue(value)) setNeedsDisplay();
}

void UIStepper::setMinimumValue(double minimum) {
    range_.setMinimum(minimum);
    // Redrawn even when the value stays, because the limits decide which sign is faded.
    setNeedsDisplay();
}

void UIStepper::setMaximumValue(double maximum) {
    range_.setMaximum(maximum);
    setNeedsDisplay();
}

void UIStepper::setStepValue(double step) {
    // Zero, negative, infinite and NaN steps leave the previous step in place. The step is not
    // drawn, so no redraw is needed.
    if (step > 0.0 && std::isfinite(step)) stepValue_ = step;
}

void UIStepper::setWraps(bool wraps) {
    wraps_ = wraps;
    // Wrapping makes both halves usable at the ends, which changes how the signs are drawn.
    setNeedsDisplay();
}

bool UIStepper::canStepUp() const { return wraps_ || value() < maximumValue(); }

bool UIStepper::canStepDown() const { return wraps_ || value() > minimumValue(); }

void UIStepper::step(bool up) {
    // Steps that miss an end only by rounding land on it.
    const double slack = stepValue_ * 1e-9;
    double next = up ? value() + stepValue_ : value() - stepValue_;
    // With a maximum of 0.3 and a step of 0.1, going up from 0.2 gives 0.30000000000000004. The
    // slack keeps that from counting as beyond the end, where a wrapping stepper would jump to the
    // minimum; range_ then holds it to 0.3.
    if (next > maximumValue() + slack) {
        // The overshoot is not carried over: in 0 to 100, a step of 30 from 90 gives 120, which
        // becomes 0 when wrapping and 100 otherwise.
        next = wraps_ ? minimumValue() : maximumValue();
    } else if (next < minimumValue() - slack) {
        next = wraps_ ? maximumValue() : minimumValue();
    }
    // Nothing is sent when the value ends where it was, as with wrapping on and equal limits.
    if (!range_.setValue(next)) return;
    setNeedsDisplay();
    changedWhilePressed_ = true;
    if (continuous_) sendActionsForControlEvents(UIControlEventValueChanged);
}

// ---- Tracking

CGRect UIStepper::drawnRect() const {
    const CGRect box = bounds();
    // Drawn at its fixed size in the middle of the bounds and shrunk only if they are smaller.
    // Bounds of 100 by 40 put the drawing at 3, 5.5.
    const CGFloat width = std::min(kSize.width, box.size.width);
    const CGFloat height = std::min(kSize.height, box.size.height);
    return {{CGRectGetMidX(box) - width / 2.0, CGRectGetMidY(box) - height / 2.0}, {width, height}};
}

bool UIStepper::beginTrackingWithTouch(UITouch& touch, UIEvent* /*event*/) {
    // The whole bounds take touches, not just the drawn part. Both share the same middle line, and
    // a touch exactly on it counts as plus.
    const bool up = touch.locationInView(this).x >= CGRectGetMidX(bounds());
    if (up ? !canStepUp() : !canStepDown()) return false;
    pressed_ = up ? Half::Plus : Half::Minus;
    // Cleared before step, which may set it; the other way round would lose the change.
    changedWhilePressed_ = false;
    setNeedsDisplay();
    // The only step of this touch. The pressed half stays as chosen here until the touch ends.
    step(up);
    return true;
}

void UIStepper::endTrackingWithTouch(UITouch* /*touch*/, UIEvent* /*event*/) { finishTracking(); }

void UIStepper::cancelTrackingWithEvent(UIEvent* /*event*/) { finishTracking(); }

void UIStepper::finishTracking() {
    pressed_ = Half::None;
    setNeedsDisplay();
    // Serves lifting and cancelling alike: a cancelled touch keeps its step, so the change still
    // has to be announced.
    if (!continuous_ && changedWhilePressed_) sendActionsForControlEvents(UIControlEventValueChanged);
    changedWhilePressed_ = false;
}

// The size offered is ignored, as the drawing does not stretch.
CGSize UIStepper::sizeThatFits(CGSize /*size*/) const { return kSize; }

// ---- Drawing

void UIStepper::tintColorDidChange() {
    UIControl::tintColorDidChange();
    setNeedsDisplay();
}

void UIStepper::drawRect(const CGRect& /*rect*/) {
    const bool enabled = isEnabled();
    const UIColor tint = tintColor();
    const CGRect box = drawnRect();
    const CGFloat half = box.size.width / 2.0;
    const CGRect minus{box.origin, {half, box.size.height}};
    const CGRect plus{{box.origin.x + half, box.origin.y}, {half, box.size.height}};
    // Filled before the outline and the divider, so that both stay visible over the lit half.
    if (pressed_ != Half::None) {
        // The pressed half is lit, its outer corners rounded with the outline.
        const bool right = pressed_ == Half::Plus;
        tint.colorWithAlphaComponent(tint.alpha() * 0.3).setFill();
        UIBezierPath::bezierPathWithRoundedRect(right ? plus : minus,
                                                right ? UIRectCorner::TopRight | UIRectCorner::BottomRight
                                                      : UIRectCorner::TopLeft | UIRectCorner::BottomLeft,
                                                {kCornerRadius, kCornerRadius})
            .fill();
    }
    Chrome::strokeRoundedRect(box, kCornerRadius, 1.0, Chrome::dimmedUnless(enabled, tint));
    Chrome::strokeLine({CGRectGetMidX(box), CGRectGetMinY(box) + 1.0}, {CGRectGetMidX(box), CGRectGetMaxY(box) - 1.0},
                       1.0, Chrome::dimmedUnless(enabled, tint));
    // Each sign fades on its own: at 0 in a range of 0 to 100 without wrapping, the minus is faded
    // and the plus is not.
    const UIColor minusInk = Chrome::dimmedUnless(enabled && canStepDown(), tint);
    const UIColor plusInk = Chrome::dimmedUnless(enabled && canStepUp(), tint);
    const CGFloat arm = kSignLength / 2.0;
    Chrome::strokeLine({CGRectGetMidX(minus) - arm, CGRectGetMidY(minus)},
                       {CGRectGetMidX(minus) + arm, CGRectGetMidY(minus)}, 2.0, minusInk);
    Chrome::strokeLine({CGRectGetMidX(plus) - arm, CGRectGetMidY(plus)},
                       {CGRectGetMidX(plus) + arm, CGRectGetMidY(plus)}, 2.0, plusInk);
    // Crosses the stroke above at its middle to make the plus. Each stroke reaches 6 either way
    // from the centre of its half.
    Chrome::strokeLine({CGRectGetMidX(plus), CGRectGetMidY(plus) - arm},
                       {CGRectGetMidX(plus), CGRectGetMidY(plus) + arm}, 2.0, plusInk);
}

void UIStepper::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    entry["value"] = value();
}

}  // namespace Drevik::UIKit
