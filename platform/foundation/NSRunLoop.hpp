#ifndef DREVIK_PLATFORM_FOUNDATION_NSRUNLOOP_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSRUNLOOP_HPP

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

class NSTimer;

// The main run loop: the main queue, delayed blocks and timers, all run on the main thread.
// Time is the loop's own clock in seconds. It moves only through advance(), so a test or the
// render program decides exactly when timers fire; a window can advance it by the real time
// that passed.
class NSRunLoop {
public:
    using Block = std::function<void()>;

    static NSRunLoop& mainRunLoop();

    NSRunLoop(const NSRunLoop&) = delete;
    NSRunLoop& operator=(const NSRunLoop&) = delete;

    // Any thread. The block runs at the loop's next turn, after the blocks posted before it.
    void performBlock(Block block);
    // Any thread. The block runs once the loop's clock has moved `delay` seconds on.
    void performBlockAfterDelay(NSTimeInterval delay, Block block);
    // Any thread. Schedules a timer made by NSTimer; scheduledTimerWithTimeInterval calls this.
    void addTimer(const std::shared_ptr<NSTimer>& timer);

    // Any thread.
    NSTimeInterval currentTime() const;

    // Main thread only. Runs posted blocks, then every delayed block and timer that falls due while
    // the clock moves `seconds` on (in time order, posted blocks drained after each), and leaves the
    // clock at the new time. advance(0) just runs what is due now. Not reentrant.
    void advance(NSTimeInterval seconds);

private:
    NSRunLoop() = default;

    struct Scheduled {
        NSTimeInterval fireTime;
        std::uint64_t sequence;
        Block block;                     // a delayed block, or
        std::shared_ptr<NSTimer> timer;  // a timer
    };
    struct Later {
        bool operator()(const Scheduled& a, const Scheduled& b) const {
            return a.fireTime != b.fireTime ? a.fireTime > b.fireTime : a.sequence > b.sequence;
        }
    };

    void schedule(NSTimeInterval fireTime, Block block, std::shared_ptr<NSTimer> timer);
    void drainPostedBlocks();
    void fireTimer(const std::shared_ptr<NSTimer>& timer, NSTimeInterval fireTime);

    mutable std::mutex mutex_;
    std::deque<Block> posted_;
    std::priority_queue<Scheduled, std::vector<Scheduled>, Later> scheduled_;
    std::uint64_t nextSequence_ = 0;
    NSTimeInterval now_ = 0.0;
    bool running_ = false;  // main thread only
};

}  // namespace Drevik::Foundation

#endif
