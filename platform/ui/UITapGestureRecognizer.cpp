/*
 * Counts taps by following touches from the first finger down to the last finger up. touchesBegan
 * opens a tap and records where its fingers landed, touchesMoved checks them against those points,
 * and touchesEnded closes the tap and either recognises the gesture or starts a timer for the next
 * tap. Misses end in fail, and reset clears the counts for a new attempt.
 */
#include "platform/ui/UITapGestureRecognizer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

CGFloat distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

UITapGestureRecognizer::UITapGestureRecognizer(NSCoder& coder) : UIGestureRecognizer(coder) {
    coder.decode("numberOfTapsRequired", tapsRequired_);
    coder.decode("numberOfTouchesRequired", touchesRequired_);
}

void UITapGestureRecognizer::registerClass(UIClassRegistry& registry) {
    registry.add<UITapGestureRecognizer>("UITapGestureRecognizer", "UIGestureRecognizer")
        .property("numberOfTapsRequired", &UITapGestureRecognizer::setNumberOfTapsRequired)
        .property("numberOfTouchesRequired", &UITapGestureRecognizer::setNumberOfTouchesRequired);
}

// Changes the state only from Possible, so a second miss cannot overturn a gesture already
// recognised or failed.
void UITapGestureRecognizer::fail() {
    stopTimer();
    if (state() == UIGestureRecognizerState::Possible) setState(UIGestureRecognizerState::Failed);
}

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    // A finger came down, so the wait for a further tap ends here and the timer cannot fail the
    // gesture in the middle of that tap.
    stopTimer();
    // True when the fingers now down are exactly the new ones; a finger that joins later adds to
    // the same tap.
    const bool tapStarts = this->touches().count() == touches.count();
    const CGPoint where = centroidInWindow();
    if (tapStarts) {
        // A further tap must come down near where the one before came down.
        if (tapsDone_ > 0 && distance(where, tapStart_) > kAllowableMovement) {
            fail();
            return;
        }
        // Moves with each tap, so three taps at x 0, 15 and 30 pass although the last is 30 from
        // the first.
        tapStart_ = where;
        mostTouchesInTap_ = 0;
        touchStarts_.clear();
    }
    for (const auto& touch : touches) touchStarts_.emplace_back(touch.get(), touch->locationInView(nullptr));
    mostTouchesInTap_ = std::max(mostTouchesInTap_, this->touches().count());
    // Too many fingers fail at once; too few can be judged only when the last one lifts, as
    // another may still land.
    if (mostTouchesInTap_ > touchesRequired_) fail();
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    for (const auto& touch : touches) {
        const auto start = std::find_if(touchStarts_.begin(), touchStarts_.end(),
                                        [&touch](const auto& entry) { return entry.first == touch.get(); });
        if (start != touchStarts_.end() &&
            distance(touch->locationInView(nullptr), start->second) > kAllowableMovement) {
            fail();
            return;
        }
    }
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent* /*event*/) {
    // Two fingers lifting one by one give 2 > 1, then 1 > 1, so the tap closes on the second lift.
    if (this->touches().count() > touches.count()) return;  // fingers of this tap are still down
    if (mostTouchesInTap_ != touchesRequired_) {
        fail();
        return;
    }
    if (++tapsDone_ >= tapsRequired_) {
        setState(UIGestureRecognizerState::Recognized);
        return;
    }
    startTimer(kMultipleTapInterval, [this] { fail(); });
}

void UITapGestureRecognizer::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) { fail(); }

// tapStart_ may keep its old value, since it is compared only when tapsDone_ is above zero.
void UITapGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    tapsDone_ = 0;
    mostTouchesInTap_ = 0;
    touchStarts_.clear();
}

}  // namespace Drevik::UIKit
