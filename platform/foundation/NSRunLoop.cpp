/*
 * Runs posted blocks, delayed blocks and timers in the order of a clock that only advance() moves.
 * Other threads add work under the mutex, while advance() takes it out under the mutex and runs it
 * unlocked, so running work can post or schedule more. Scheduled entries are ordered by fire time,
 * then by sequence number.
 */
#include "platform/foundation/NSRunLoop.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/foundation/NSThread.hpp"
#include "platform/foundation/NSTimer.hpp"

namespace Drevik::Foundation {

NSRunLoop& NSRunLoop::mainRunLoop() {
    static NSRunLoop loop;
    return loop;
}

void NSRunLoop::performBlock(Block block) {
    if (!block) return;
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(block));
}

void NSRunLoop::performBlockAfterDelay(NSTimeInterval delay, Block block) {
    if (!block) return;
    std::lock_guard lock(mutex_);
    const NSTimeInterval wait = delay > 0.0 ? delay : 0.0;  // negative and NaN delays mean now
    schedule(now_ + wait, std::move(block), nullptr);
}

void NSRunLoop::addTimer(const std::shared_ptr<NSTimer>& timer) {
    if (!timer) return;
    std::lock_guard lock(mutex_);
    schedule(now_ + timer->timeInterval(), nullptr, timer);
}

NSTimeInterval NSRunLoop::currentTime() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void NSRunLoop::schedule(NSTimeInterval fireTime, Block block, std::shared_ptr<NSTimer> timer) {
    // The rising sequence number makes entries with equal fire times run in the order they were
    // scheduled. The caller must hold mutex_.
    scheduled_.push(Scheduled{fireTime, nextSequence_++, std::move(block), std::move(timer)});
}

void NSRunLoop::advance(NSTimeInterval seconds) {
    if (!NSThread::isMainThread()) throw std::logic_error("the main run loop runs on the main thread only");
    if (running_) throw std::logic_error("the main run loop is already running");
    running_ = true;
    // Clears running_ on every way out, including an exception thrown by a block; otherwise later
    // calls to advance() would be refused.
    struct Stop {
        bool& running;
        ~Stop() { running = false; }
    } stop{running_};

    NSTimeInterval target;
    {
        std::lock_guard lock(mutex_);
        // The target is fixed before any work runs. From 0, advance(1) fires a 0.25 s repeating
        // timer at 0.25, 0.5, 0.75 and 1.0, leaving 1.25 queued.
        target = now_ + (std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0);
    }
    drainPostedBlocks();
    for (;;) {
        Scheduled due;
        {
            std::lock_guard lock(mutex_);
            if (scheduled_.empty() || scheduled_.top().fireTime > target) break;
            due = scheduled_.top();
            scheduled_.pop();
            // An entry added by another thread just before the final clock update can lie before
            // now_; the clock must not go back for it.
            if (due.fireTime > now_) now_ = due.fireTime;
        }
        if (due.timer) {
            fireTimer(due.timer, due.fireTime);
        } else {
            due.block();
        }
        drainPostedBlocks();
    }
    {
        std::lock_guard lock(mutex_);
        now_ = target;
    }
    drainPostedBlocks();
}

void NSRunLoop::drainPostedBlocks() {
    for (;;) {
        std::deque<Block> batch;
        {
            std::lock_guard lock(mutex_);
            // Swapping lets blocks run without the lock. Blocks they post land in the next batch,
            // and the loop ends only when a batch is empty.
            batch.swap(posted_);
        }
        if (batch.empty()) return;
        for (auto& block : batch) block();
    }
}

void NSRunLoop::fireTimer(const std::shared_ptr<NSTimer>& timer, NSTimeInterval fireTime) {
    const auto action = timer->currentAction();
    if (!action) return;  // invalidated: the loop lets go of it here
    // Done before the call, so the action already sees its one-shot timer as invalid; the local
    // reference keeps the action alive.
    if (!timer->repeats()) timer->invalidate();
    (*action)(*timer);
    // The action itself may have invalidated a repeating timer.
    if (!timer->repeats() || !timer->isValid()) return;

    std::lock_guard lock(mutex_);
    // Counted from the planned fire time.
    schedule(fireTime + timer->timeInterval(), nullptr, timer);
}

}  // namespace Drevik::Foundation
