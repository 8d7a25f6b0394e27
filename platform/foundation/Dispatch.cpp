/*
 * Routes the dispatch calls to the main NSRunLoop: blocks for the main queue go to performBlock or
 * performBlockAfterDelay, and blocks for another queue pointer are dropped. Times are absolute
 * nanoseconds on the loop's clock, so dispatch_time scales seconds up and dispatch_after turns the
 * result back into a delay in seconds.
 */
#include "platform/foundation/Dispatch.hpp"

#include <cmath>
#include <limits>

#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik::Foundation {

struct dispatch_queue_s {};

namespace {

dispatch_time_t nowInNanoseconds() {
    const double nanoseconds = std::floor(NSRunLoop::mainRunLoop().currentTime() * double(NSEC_PER_SEC));
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(nanoseconds > 0.0)) return 0;
    // Converting a double outside the integer's range is undefined, so the limit is tested before
    // the cast.
    if (nanoseconds >= double(std::numeric_limits<dispatch_time_t>::max())) {
        return std::numeric_limits<dispatch_time_t>::max();
    }
    return static_cast<dispatch_time_t>(nanoseconds);
}

}  // namespace

dispatch_queue_t dispatch_get_main_queue() {
    static dispatch_queue_s mainQueue;
    return &mainQueue;
}

void dispatch_async(dispatch_queue_t queue, dispatch_block_t block) {
    if (queue != dispatch_get_main_queue()) return;
    NSRunLoop::mainRunLoop().performBlock(std::move(block));
}

dispatch_time_t dispatch_time(dispatch_time_t when, std::int64_t deltaNanoseconds) {
    const dispatch_time_t base = when == DISPATCH_TIME_NOW ? nowInNanoseconds() : when;
    if (deltaNanoseconds < 0) {
        // Negating the smallest int64 would overflow, hence the shift by one: for -5 this is -(-4)
        // + 1 = 5.
        const auto back = static_cast<dispatch_time_t>(-(deltaNanoseconds + 1)) + 1;
        return back >= base ? 0 : base - back;
    }
    const auto forward = static_cast<dispatch_time_t>(deltaNanoseconds);
    return forward > std::numeric_limits<dispatch_time_t>::max() - base ? std::numeric_limits<dispatch_time_t>::max()
                                                                        : base + forward;
}

void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, dispatch_block_t block) {
    if (queue != dispatch_get_main_queue()) return;
    auto& loop = NSRunLoop::mainRunLoop();
    // A time already passed gives a negative delay, which performBlockAfterDelay treats as 0.
    const double delay = when == DISPATCH_TIME_NOW ? 0.0 : double(when) / double(NSEC_PER_SEC) - loop.currentTime();
    loop.performBlockAfterDelay(delay, std::move(block));
}

}  // namespace Drevik::Foundation
