/*
 * Converts a touch's stored window points to a view's coordinates on request, and keeps sets of
 * touches as vectors searched by pointer identity, so the order of adding is preserved.
 */
#include "platform/ui/UITouch.hpp"

#include <algorithm>

#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

CGPoint fromWindow(CGPoint point, const UITouch& touch, const UIView* view) {
    if (!view) return point;
    // When the touch has no window left, null is passed, which convertPointFromView reads as root
    // coordinates.
    return view->convertPointFromView(point, touch.window());
}

}  // namespace

CGPoint UITouch::locationInView(const UIView* view) const { return fromWindow(location_, *this, view); }

CGPoint UITouch::previousLocationInView(const UIView* view) const { return fromWindow(previousLocation_, *this, view); }

UITouchSet::UITouchSet(std::initializer_list<std::shared_ptr<UITouch>> touches) {
    for (const auto& touch : touches) addObject(touch);
}

bool UITouchSet::containsObject(const UITouch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(), [touch](const auto& held) { return held.get() == touch; });
}

void UITouchSet::addObject(const std::shared_ptr<UITouch>& touch) {
    // Null is dropped as well, so loops over a set can dereference its elements.
    if (touch && !containsObject(touch.get())) touches_.push_back(touch);
}

void UITouchSet::removeObject(const UITouch* touch) {
    std::erase_if(touches_, [touch](const auto& held) { return held.get() == touch; });
}

}  // namespace Drevik::UIKit
