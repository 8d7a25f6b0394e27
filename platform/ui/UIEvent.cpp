/*
 * Filters the event's touches by view or window into a new set. Matching is by pointer, so null
 * finds touches that have none.
 */
#include "platform/ui/UIEvent.hpp"

namespace Drevik::UIKit {

UITouchSet UIEvent::touchesForView(const UIView* view) const {
    UITouchSet found;
    for (const auto& touch : touches_) {
        if (touch->view() == view) found.addObject(touch);
    }
    return found;
}

UITouchSet UIEvent::touchesForWindow(const UIWindow* window) const {
    UITouchSet found;
    for (const auto& touch : touches_) {
        if (touch->window() == window) found.addObject(touch);
    }
    return found;
}

}  // namespace Drevik::UIKit
