#ifndef DREVIK_PLATFORM_FOUNDATION_NSTIMER_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSTIMER_HPP

#include <functional>
#include <memory>
#include <mutex>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

// A timer of the main run loop. The loop keeps a scheduled timer, and the timer keeps its action
// (and whatever the action holds), until it is invalidated; a timer that does not repeat
// invalidates itself after firing. A repeating timer fires at every multiple of its interval
// after it was scheduled.
class NSTimer {
public:
    using Action = std::function<void(NSTimer&)>;

    // Intervals of 0 or less (or not a number) become 0.1 ms. Any thread.
    static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats,
                                                                   Action action);

    NSTimer(NSTimeInterval interval, bool repeats, Action action);
    NSTimer(const NSTimer&) = delete;
    NSTimer& operator=(const NSTimer&) = delete;

    // Any thread, also from inside the action. The action is released and never called again.
    void invalidate();
    bool isValid() const;
    NSTimeInterval timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }

private:
    friend class NSRunLoop;
    std::shared_ptr<const Action> currentAction() const;

    const NSTimeInterval interval_;
    const bool repeats_;
    mutable std::mutex mutex_;
    std::shared_ptr<const Action> action_;  // null once invalidated
};

}  // namespace Drevik::Foundation

#endif
