/*
 * Helpers that let a container treat a tree of mixed controls alike. One group walks the
 * hierarchy: up the responder chain to a controller, or down the subviews to tint them or collect
 * controls. The other reads and writes a control's value and gesture state by testing its concrete
 * type, with a neutral result for types it does not know.
 */
#include "controls/Drevik_Control_Container_View.hpp"

#include <algorithm>
#include <cmath>

#include "controls/Drevik_Control.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UISwitch.hpp"

namespace Drevik {

using namespace UIKit;

// The search starts at the view's next responder and climbs through views only. The first
// responder that is neither a view nor a controller ends it with null.
UIViewController* traverseResponderChainForUIViewController(const UIView& view) {
    for (UIResponder* next = view.nextResponder(); next; next = next->nextResponder()) {
        if (auto* controller = dynamic_cast<UIViewController*>(next)) return controller;
        if (!dynamic_cast<UIView*>(next)) return nullptr;
    }
    return nullptr;
}

UIViewController* firstAvailableUIViewController(const UIView& view) {
    return traverseResponderChainForUIViewController(view);
}

void setTintColorToDecendants(UIView& view, const std::optional<UIColor>& color) {
    view.setTintColor(color);
    for (const auto& subview : view.subviews()) setTintColorToDecendants(*subview, color);
}

void listupDescendantUiControls(const UIView& view, UIControlSet& knownControls, UIControlSet& newControls) {
    for (const auto& subview : view.subviews()) {
        if (auto control = std::dynamic_pointer_cast<UIControl>(subview)) {
            // A control goes to newControls only if knownControls did not hold it yet: with A
            // known and A and B in the tree, only B is added. A repeated call with the same known
            // set therefore yields just what has appeared since. Controls are not searched for
            // nested ones.
            if (knownControls.insert(control).second) newControls.insert(control);
        } else {
            listupDescendantUiControls(*subview, knownControls, newControls);
        }
    }
}

float uiControl_normalizedValue(const UIControl& control) {
    if (const auto* own = dynamic_cast<const Drevik_Control*>(&control)) return own->normalizedValue();
    // The slider's value is passed on unscaled, so it is normalised only if the slider itself runs
    // from 0 to 1.
    if (const auto* slider = dynamic_cast<const UISlider*>(&control)) return slider->value();
    if (const auto* segments = dynamic_cast<const UISegmentedControl*>(&control)) {
        // Segment indexes sit on a 127-step scale whatever the number of segments: index 3 reads
        // as 3/127, about 0.024.
        return static_cast<float>(segments->selectedSegmentIndex()) / 127.0f;
    }
    if (const auto* onOff = dynamic_cast<const UISwitch*>(&control)) return onOff->isOn() ? 1.0f : 0.0f;
    return 0.0f;
}

void setUiControl_normalizedValue(UIControl& control, float value) {
    // NaN must stop here: it compares unequal to zero, so it would turn a switch on.
    if (std::isnan(value)) return;
    if (auto* own = dynamic_cast<Drevik_Control*>(&control)) {
        own->setNormalizedValue(value);
    } else if (auto* slider = dynamic_cast<UISlider*>(&control)) {
        slider->setValue(value);
    } else if (auto* segments = dynamic_cast<UISegmentedControl*>(&control)) {
        segments->setSelectedSegmentIndex(saturatingTruncate<NSInteger>(static_cast<double>(value) * 127.0));
    } else if (auto* onOff = dynamic_cast<UISwitch*>(&control)) {
        // Any value but zero means on, so writing 0.2 to a switch reads back as 1.
        onOff->setOn(value != 0.0f);
    }
}

int uiControl_gestureState(const UIControl& control) {
    const auto* own = dynamic_cast<const Drevik_Control*>(&control);
    // Zero is also what a Drevik_Control holds before its first report, so it does not tell the
    // two cases apart.
    return own ? own->gestureState() : 0;
}

void drawDebugBackgroundInRect(const UIView& view, const CGRect&) {
    const CGRect bounds = view.bounds();
    // The shorter side sizes both circles, set in opposite corners: bounds of 100 by 60 at the
    // origin give circles of 60, at (0, 0) and (40, 0), which overlap.
    const CGFloat diameter = std::min(bounds.size.width, bounds.size.height);
    UIColor::colorWithWhite(0.9, 1).setStroke();
    const auto stroke = [](UIBezierPath path) {
        path.setLineWidth(1);
        path.stroke();
    };
    stroke(UIBezierPath::bezierPathWithRect(bounds));
    stroke(UIBezierPath::bezierPathWithRect(CGRectInset(bounds, 5, 5)));
    UIBezierPath diagonals;
    diagonals.moveToPoint({CGRectGetMinX(bounds), CGRectGetMinY(bounds)});
    diagonals.addLineToPoint({CGRectGetMaxX(bounds), CGRectGetMaxY(bounds)});
    diagonals.moveToPoint({CGRectGetMaxX(bounds), CGRectGetMinY(bounds)});
    diagonals.addLineToPoint({CGRectGetMinX(bounds), CGRectGetMaxY(bounds)});
    stroke(diagonals);
    stroke(UIBezierPath::bezierPathWithOvalInRect(
        CGRectMake(CGRectGetMinX(bounds), CGRectGetMinY(bounds), diameter, diameter)));
    stroke(UIBezierPath::bezierPathWithOvalInRect(
        CGRectMake(CGRectGetMaxX(bounds) - diameter, CGRectGetMaxY(bounds) - diameter, diameter, diameter)));
}

}  // namespace Drevik
