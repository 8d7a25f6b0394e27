/*
 * Creates timers, puts them on the main run loop and guards their action with a mutex. A null
 * action means the timer is invalid.
 */
#include "platform/foundation/NSTimer.hpp"

#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik::Foundation {

namespace {
// In seconds. A repeating timer with interval 0 would stay due at the same instant and advance()
// would never finish.
constexpr NSTimeInterval SHORTEST_INTERVAL = 0.0001;
}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats, Action action) {
    auto timer = std::make_shared<NSTimer>(interval, repeats, std::move(action));
    NSRunLoop::mainRunLoop().addTimer(timer);
    return timer;
}

// NaN fails the comparison and so gets the shortest interval. An empty action leaves the timer
// invalid from the start.
NSTimer::NSTimer(NSTimeInterval interval, bool repeats, Action action)
    : interval_(interval > SHORTEST_INTERVAL ? interval : SHORTEST_INTERVAL),
      repeats_(repeats),
      action_(action ? std::make_shared<const Action>(std::move(action)) : nullptr) {}

void NSTimer::invalidate() {
    // Declared before the lock so it is destroyed after the unlock; destroying what the action
    // captured may call back into this timer.
    std::shared_ptr<const Action> released;
    std::lock_guard lock(mutex_);
    released.swap(action_);  // a running action keeps its own reference until it returns
}

bool NSTimer::isValid() const {
    std::lock_guard lock(mutex_);
    return action_ != nullptr;
}

std::shared_ptr<const NSTimer::Action> NSTimer::currentAction() const {
    std::lock_guard lock(mutex_);
    return action_;
}

}  // namespace Drevik::Foundation
