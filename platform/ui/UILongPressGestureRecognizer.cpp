/*
 * Recognises a press held still by a set number of fingers. The last finger needed records the
 * centroid and starts a timer; if the state is still Possible when the timer fires, the gesture
 * begins. Moves before that are measured against the recorded point, while moves after it only
 * report a change. Lifting or cancelling stops the timer, and the state at that moment decides the
 * outcome.
 */
#include "platform/ui/UILongPressGestureRecognizer.hpp"

#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

UILongPressGestureRecognizer::UILongPressGestureRecognizer(NSCoder& coder) : UIGestureRecognizer(coder) {
    coder.decode("minimumPressDuration", minimumPressDuration_);
    coder.decode("allowableMovement", allowableMovement_);
    coder.decode("numberOfTouchesRequired", touchesRequired_);
}

void UILongPressGestureRecognizer::registerClass(UIClassRegistry& registry) {
    registry.add<UILongPressGestureRecognizer>("UILongPressGestureRecognizer", "UIGestureRecognizer")
        .property("minimumPressDuration", &UILongPressGestureRecognizer::setMinimumPressDuration)
        .property("allowableMovement", &UILongPressGestureRecognizer::setAllowableMovement)
        .property("numberOfTouchesRequired", &UILongPressGestureRecognizer::setNumberOfTouchesRequired);
}

bool UILongPressGestureRecognizer::isActive() const {
    return state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
}

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    if (state() != UIGestureRecognizerState::Possible) return;
    const NSUInteger count = this->touches().count();
    // One finger too many fails the gesture, and too few just waits for more touches.
    if (count > touchesRequired_) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    if (count < touchesRequired_) return;
    start_ = centroidInWindow();
    startTimer(minimumPressDuration_, [this] {
        // The state is checked again because the gesture may have failed after the timer was
        // started, for instance through an extra finger.
        if (state() == UIGestureRecognizerState::Possible) setState(UIGestureRecognizerState::Began);
    });
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    if (isActive()) {
        setState(UIGestureRecognizerState::Changed);
        return;
    }
    const CGPoint now = centroidInWindow();
    // start_ is set only once enough fingers are down, hence the count test. With 10 points
    // allowed, a move of (6, 8) is exactly 10 and passes, while (6, 9) is about 10.8 and fails.
    if (touches().count() >= touchesRequired_ && std::hypot(now.x - start_.x, now.y - start_.y) > allowableMovement_) {
        stopTimer();
        setState(UIGestureRecognizerState::Failed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    stopTimer();
    setState(isActive() ? UIGestureRecognizerState::Ended : UIGestureRecognizerState::Failed);
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    stopTimer();
    setState(isActive() ? UIGestureRecognizerState::Cancelled : UIGestureRecognizerState::Failed);
}

}  // namespace Drevik::UIKit
