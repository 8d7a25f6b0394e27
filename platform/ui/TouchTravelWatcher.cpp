/*
 * Notes where each touch began and marks it once its straight-line distance from that point
 * reaches the pan's minimum. A reset forgets the starting points but not the marks, so the answer
 * still holds when asked after the gesture.
 */
#include "platform/ui/TouchTravelWatcher.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIPanGestureRecognizer.hpp"

namespace Drevik::UIKit {

TouchTravelWatcher::TouchTravelWatcher() {
    setCancelsTouchesInView(false);
    setDelaysTouchesEnded(false);
}

bool TouchTravelWatcher::hasTravelledFar(const UITouch& touch) {
    // Marks of touches that no longer exist are dropped at each question, which keeps the list
    // short.
    std::erase_if(far_, [](const Weak<UITouch>& far) { return !far; });
    return std::any_of(far_.begin(), far_.end(), [&touch](const Weak<UITouch>& far) { return far.get() == &touch; });
}

void TouchTravelWatcher::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    for (const auto& touch : touches) starts_.push_back({Weak<UITouch>(touch), touch->locationInView(nullptr)});
}

void TouchTravelWatcher::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    for (const auto& touch : touches) {
        const auto start = std::find_if(starts_.begin(), starts_.end(),
                                        [&touch](const Start& s) { return s.touch.get() == touch.get(); });
        if (start == starts_.end()) continue;
        const CGPoint now = touch->locationInView(nullptr);
        // A mark is final: a touch that moves out and returns to its start still counts as far.
        if (std::hypot(now.x - start->location.x, now.y - start->location.y) >=
                UIPanGestureRecognizer::kMinimumDistance &&
            !hasTravelledFar(*touch)) {
            far_.push_back(Weak<UITouch>(touch));
        }
    }
}

void TouchTravelWatcher::reset() {
    UIGestureRecognizer::reset();
    starts_.clear();
}

}  // namespace Drevik::UIKit
