/*
 * Turns the touches of one gesture into a single verdict, Recognized or Failed. touchesBegan notes
 * when the first finger landed and where the centroid was once enough were down; touchesMoved
 * measures time and distance against those two; a lift or a cancel goes through fail(). Movement
 * counts for nothing until the required number of fingers is down.
 */
#include "platform/ui/UISwipeGestureRecognizer.hpp"

#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, std::uint32_t>> kDirections = {
    {"right", UISwipeGestureRecognizerDirectionRight},
    {"left", UISwipeGestureRecognizerDirectionLeft},
    {"up", UISwipeGestureRecognizerDirectionUp},
    {"down", UISwipeGestureRecognizerDirectionDown},
};

}  // namespace

UISwipeGestureRecognizer::UISwipeGestureRecognizer(NSCoder& coder) : UIGestureRecognizer(coder) {
    coder.decodeFlags("direction", direction_, kDirections);
    coder.decode("numberOfTouchesRequired", touchesRequired_);
}

void UISwipeGestureRecognizer::registerClass(UIClassRegistry& registry) {
    registry.add<UISwipeGestureRecognizer>("UISwipeGestureRecognizer", "UIGestureRecognizer")
        .property("numberOfTouchesRequired", &UISwipeGestureRecognizer::setNumberOfTouchesRequired);
}

void UISwipeGestureRecognizer::fail() {
    // Only a pending gesture can fail, so the lift that follows a recognised swipe leaves it
    // Recognized.
    if (state() == UIGestureRecognizerState::Possible) setState(UIGestureRecognizerState::Failed);
}

void UISwipeGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    const NSUInteger count = this->touches().count();
    if (count > touchesRequired_) {
        fail();
        return;
    }
    // The time runs from the first finger, the distance from where all of them are down.
    if (count == touches.count()) startTime_ = touches.anyObject()->timestamp();
    if (count == touchesRequired_) start_ = centroidInWindow();
}

void UISwipeGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    if (this->touches().count() < touchesRequired_) return;
    // Time is checked before distance, so a move that reaches 50 points after 0.6 seconds fails
    // instead of being recognised.
    if (touches.anyObject()->timestamp() - startTime_ > kMaximumDuration) {
        fail();
        return;
    }
    const CGPoint now = centroidInWindow();
    const CGFloat dx = now.x - start_.x;
    const CGFloat dy = now.y - start_.y;
    if (std::max(std::abs(dx), std::abs(dy)) < kMinimumDistance) return;
    UISwipeGestureRecognizerDirection way = 0;
    // The longer axis decides, and a tie goes to the horizontal: dx = -60 with dy = 20 gives left,
    // dx = 50 with dy = 50 gives right. A positive dy counts as down.
    if (std::abs(dx) >= std::abs(dy)) {
        way = dx > 0.0 ? UISwipeGestureRecognizerDirectionRight : UISwipeGestureRecognizerDirectionLeft;
    } else {
        way = dy > 0.0 ? UISwipeGestureRecognizerDirectionDown : UISwipeGestureRecognizerDirectionUp;
    }
    if (direction_ & way) {
        setState(UIGestureRecognizerState::Recognized);
    } else {
        fail();
    }
}

void UISwipeGestureRecognizer::touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) { fail(); }

void UISwipeGestureRecognizer::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) { fail(); }

}  // namespace Drevik::UIKit
