/*
 * Detects a long press in two ways that share longPressed_: updatePoint compares times as points
 * arrive, and a one-shot timer covers a finger that sends none. Each point that does not complete
 * a press restarts the timer. Nobody is called back when it fires; the owner asks longPressed() or
 * feeds another point.
 */
#include "controls/LongTapObserver.hpp"

#include <cmath>

#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

NSTimeInterval now() { return Foundation::NSRunLoop::mainRunLoop().currentTime(); }

}  // namespace

LongTapObserver::LongTapObserver() {
    setActive(false);
    reset();
}

// The timer's action refers to the observer weakly, so a timer still pending cannot outlive it.
LongTapObserver::~LongTapObserver() { dropTimer(); }

void LongTapObserver::setActive(bool active) {
    active_ = active;
    if (!active) reset();
}

void LongTapObserver::reset() {
    dropTimer();
    lastTime_ = now();
    lastPoint_ = {0, 0};
    longPressed_ = false;
}

bool LongTapObserver::updatePoint(CGPoint point) {
    if (!active_) {
        longPressed_ = false;
        return false;
    }
    if (!longPressed_) {
        const double distance = std::hypot(point.x - lastPoint_.x, point.y - lastPoint_.y);
        lastPoint_ = point;
        // Only a larger step restarts the clock. At the default settings, steps of 0.5 points
        // still complete a press once more than 0.25 seconds have passed.
        if (distance > allowableMovement_) {
            lastTime_ = now();
        } else {
            longPressed_ = now() - lastTime_ > minimumPressDuration_;
        }
    }
    if (!longPressed_) {
        dropTimer();
        const Weak<LongTapObserver> observer(this);
        timer_ = Foundation::NSTimer::scheduledTimerWithTimeInterval(minimumPressDuration_, false,
                                                                     [observer](Foundation::NSTimer&) {
                                                                         if (observer) observer->onTimer();
                                                                     });
    }
    return longPressed_;
}

void LongTapObserver::onTimer() {
    longPressed_ = true;
    if (timer_) timer_->invalidate();
}

void LongTapObserver::dropTimer() {
    // Invalidated before release, since the run loop can keep a scheduled timer alive by itself.
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace Drevik
