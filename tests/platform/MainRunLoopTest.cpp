/*
 * Checks the main run loop together with the dispatch queue, timers and main-thread scopes that
 * feed it. The loop's clock moves only by the seconds handed to advance(), so each test posts
 * blocks or schedules timers, steps the clock and compares exact counts and times without waiting
 * for real time. Posted blocks, delayed blocks and timer actions all run inside advance(), on the
 * thread that calls it. Tests share the one main loop, so the fixture drains it before and after
 * each of them and invalidates the timers handed to keep().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/foundation/Dispatch.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/foundation/NSThread.hpp"
#include "platform/foundation/NSTimer.hpp"

namespace Drevik::Foundation {
namespace {

class MainRunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { loop.advance(0.0); }  // nothing left over from another test
    void TearDown() override {
        // Timers go first: their actions refer to locals of the test body, which no longer exist
        // here, so the drain below must not fire one.
        for (auto& timer : timers) timer->invalidate();
        loop.advance(0.0);
    }
    // Registers a timer for TearDown and hands it back, so a test that stops early at a failed
    // ASSERT still leaves no timer running.
    std::shared_ptr<NSTimer> keep(std::shared_ptr<NSTimer> timer) {
        timers.push_back(timer);
        return timer;
    }

    NSRunLoop& loop = NSRunLoop::mainRunLoop();
    std::vector<std::shared_ptr<NSTimer>> timers;
};

TEST_F(MainRunLoopTest, PostedBlocksRunInOrderOnlyWhenTheLoopRuns) {
    std::vector<int> order;
    dispatch_async(dispatch_get_main_queue(), [&] {
        order.push_back(1);
        // Posted from within a running block, this lands behind block 2 but still runs in the same
        // advance() call.
        dispatch_async(dispatch_get_main_queue(), [&] { order.push_back(3); });
    });
    dispatch_async(dispatch_get_main_queue(), [&] { order.push_back(2); });
    // Posting from the main thread itself must not run the block on the spot.
    EXPECT_TRUE(order.empty());
    loop.advance(0.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainRunLoopTest, BlocksPostedFromOtherThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 500;
    // The outer vector is sized up front and only the blocks append to the inner ones. As they all
    // run on the main thread, no lock is needed.
    std::vector<std::vector<int>> seen(THREADS);
    std::atomic<int> offMain{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < THREADS; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i) {
                dispatch_async(dispatch_get_main_queue(), [&, t, i] {
                    if (!NSThread::isMainThread()) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Drain while the posters are still at work, as a host's main thread does.
    for (int turn = 0; turn < 50; ++turn) loop.advance(0.001);
    for (auto& poster : posters) poster.join();
    // After the joins all 2000 blocks have been posted, so one last turn picks up whatever the 50
    // turns left.
    loop.advance(0.0);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), std::size_t(PER_THREAD)) << "thread " << t;
        for (int i = 0; i < PER_THREAD; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainRunLoopTest, DelayedBlocksRunInTimeOrderAtTheirTime) {
    const double start = loop.currentTime();
    std::vector<std::pair<int, double>> ran;
    loop.performBlockAfterDelay(0.5, [&] { ran.emplace_back(2, loop.currentTime() - start); });
    // A fifth of a second, so this block is due at 0.2 although it was posted after the one due at
    // 0.5.
    dispatch_after(dispatch_time(DISPATCH_TIME_NOW, NSEC_PER_SEC / 5), dispatch_get_main_queue(),
                   [&] { ran.emplace_back(1, loop.currentTime() - start); });
    loop.performBlockAfterDelay(0.5, [&] { ran.emplace_back(3, loop.currentTime() - start); });

    loop.advance(0.1);
    EXPECT_TRUE(ran.empty());
    // The clock reaches 0.4: past the block at 0.2, short of the two at 0.5.
    loop.advance(0.3);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0].first, 1);
    // The block sees its own due time, not the 0.4 at which the step ends, so the clock must halt
    // at each due time on the way.
    EXPECT_NEAR(ran[0].second, 0.2, 1e-9);
    loop.advance(1.0);
    ASSERT_EQ(ran.size(), 3u);
    EXPECT_EQ(ran[1].first, 2);
    EXPECT_EQ(ran[2].first, 3);  // same time: posting order
    EXPECT_NEAR(ran[2].second, 0.5, 1e-9);
    // The steps add up, 0.1 + 0.3 + 1.0, whatever ran in between.
    EXPECT_NEAR(loop.currentTime() - start, 1.4, 1e-9);
}

TEST_F(MainRunLoopTest, RepeatingTimerFiresOncePerIntervalAndStopsWhenInvalidated) {
    int fired = 0;
    auto timer = keep(NSTimer::scheduledTimerWithTimeInterval(1.0 / 30.0, true, [&](NSTimer&) { ++fired; }));
    // The 30th fire is due at 1.0. Stopping a microsecond short gives 29, and the next two
    // microseconds cross it; the margin also absorbs rounding in the sum of thirtieths.
    loop.advance(1.0 - 1e-6);
    EXPECT_EQ(fired, 29);
    loop.advance(2e-6);
    EXPECT_EQ(fired, 30);
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    loop.advance(1.0);
    EXPECT_EQ(fired, 30);
}

TEST_F(MainRunLoopTest, TimerCanInvalidateItselfAndThenReleasesWhatItsActionHolds) {
    int fired = 0;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    keep(NSTimer::scheduledTimerWithTimeInterval(0.1, true, [&fired, held](NSTimer& timer) {
        if (++fired == 3) timer.invalidate();
    }));
    // From here the timer's action owns the only reference, so the weak pointer tells when that
    // action is destroyed.
    held.reset();
    EXPECT_FALSE(watch.expired());  // a scheduled timer keeps its action alive
    // Time for many more intervals, but the third fire, at 0.3, ends the series. The fixture still
    // holds the timer itself, so invalidation alone must have released the action.
    loop.advance(1.0);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(watch.expired());
}

TEST_F(MainRunLoopTest, OneShotTimerFiresOnce) {
    int once = 0;
    auto single = keep(NSTimer::scheduledTimerWithTimeInterval(0.25, false, [&](NSTimer&) { ++once; }));
    loop.advance(0.2);
    EXPECT_EQ(once, 0);
    EXPECT_TRUE(single->isValid());
    loop.advance(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single->isValid());
}

TEST_F(MainRunLoopTest, PostedBlocksRunBetweenTimerFires) {
    std::vector<std::string> order;
    keep(NSTimer::scheduledTimerWithTimeInterval(0.1, true, [&](NSTimer&) {
        order.push_back("tick");
        dispatch_async(dispatch_get_main_queue(), [&] { order.push_back("posted"); });
    }));
    // One step covers the fires at 0.1 and 0.2. The block posted by the first must still run
    // before the second, not after the whole step.
    loop.advance(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"tick", "posted", "tick", "posted"}));
}

TEST_F(MainRunLoopTest, NonPositiveIntervalsAndDelaysAreSafe) {
    int fired = 0;
    // Taken literally, a zero interval would be due again at the same instant and the step would
    // never end.
    keep(NSTimer::scheduledTimerWithTimeInterval(0.0, true, [&](NSTimer&) { ++fired; }));
    bool ran = false;
    loop.performBlockAfterDelay(-1.0, [&] { ran = true; });
    // Ten and a half of the shortest intervals, so rounding cannot tip the count to 9 or 11.
    loop.advance(0.00105);
    EXPECT_TRUE(ran);
    EXPECT_EQ(fired, 10);  // 0.1 ms is the shortest interval
}

TEST_F(MainRunLoopTest, RunsOnlyOnTheMainThreadAndNeverNested) {
    std::atomic<bool> refused{false};
    std::thread other([&] {
        try {
            // The exception is caught inside the thread, because one that leaves a thread function
            // ends the process.
            loop.advance(0.0);
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused.load());

    bool nestedRefused = false;
    dispatch_async(dispatch_get_main_queue(), [&] {
        try {
            // This block is itself run by the advance() below. Catching the refusal here lets that
            // outer call finish normally.
            loop.advance(0.0);
        } catch (const std::logic_error&) {
            nestedRefused = true;
        }
    });
    loop.advance(0.0);
    EXPECT_TRUE(nestedRefused);
}

// A host that keeps its own main thread lends the part to one of its threads at a time: that
// thread runs the loop and answers as the main thread, the initial thread no longer does, and a
// second thread's scope waits until the first one ends.
TEST_F(MainRunLoopTest, AScopeLendsTheMainThreadToOneHostThreadAtATime) {
    int ran = 0;
    dispatch_async(dispatch_get_main_queue(), [&] { ++ran; });
    std::atomic<bool> firstHolds{false}, releaseFirst{false}, secondEntered{false};
    std::atomic<int> mainThreadAnswers{0};
    std::thread first([&] {
        const MainThreadScope scope;
        // A second scope on the thread that already holds the part must not wait for itself.
        const MainThreadScope nested;
        firstHolds = true;
        if (NSThread::isMainThread()) ++mainThreadAnswers;
        // Runs the block that the initial thread posted. The plain counter is read only after the
        // join.
        loop.advance(0.0);
        while (!releaseFirst) std::this_thread::yield();
    });
    while (!firstHolds) std::this_thread::yield();
    EXPECT_FALSE(NSThread::isMainThread());
    std::thread second([&] {
        const MainThreadScope scope;
        secondEntered = true;
        if (NSThread::isMainThread()) ++mainThreadAnswers;
    });
    // Gives the second thread time to get in wrongly. A slow machine cannot fail the check, since
    // the first scope is held until releaseFirst is set.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(secondEntered.load());
    releaseFirst = true;
    first.join();
    second.join();
    EXPECT_EQ(ran, 1);
    // One answer from each thread while it held the part.
    EXPECT_EQ(mainThreadAnswers.load(), 2);
    EXPECT_TRUE(NSThread::isMainThread());
}

}  // namespace
}  // namespace Drevik::Foundation
