#include "controls/Drevik_Control_Container_View.hpp"

#include <algorithm>

#include "platform/ui/UIBezierPath.hpp"

namespace Drevik {

using namespace UIKit;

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
            if (knownControls.insert(control).second) newControls.insert(control);
        } else {
            listupDescendantUiControls(*subview, knownControls, newControls);
        }
    }
}

void drawDebugBackgroundInRect(const UIView& view, const CGRect&) {
    const CGRect bounds = view.bounds();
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
