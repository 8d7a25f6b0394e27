#include <gtest/gtest.h>

#include <cmath>

#include "controls/LongTapObserver.hpp"
#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik {
namespace {

using Foundation::NSRunLoop;

class LongTaps : public ::testing::Test {
protected:
    void SetUp() override {
        // Times that add up exactly: the clock on a whole second.
        NSRunLoop& loop = NSRunLoop::mainRunLoop();
        loop.advance(1);
        loop.advance(std::ceil(loop.currentTime()) - loop.currentTime());
        observer.setActive(true);
        observer.reset();
    }
    static void wait(double seconds) { NSRunLoop::mainRunLoop().advance(seconds); }

    LongTapObserver observer;
};

TEST_F(LongTaps, RestingPointsCountFromTheLastLargeStepAndExactlyTheDurationIsNotYetLong) {
    EXPECT_FALSE(observer.updatePoint({10, 10}));  // a large step from the origin starts the time
    wait(0.125);
    EXPECT_FALSE(observer.updatePoint({11, 10}));  // exactly 1 point still rests
    wait(0.125);
    EXPECT_FALSE(observer.updatePoint({11, 11}));  // exactly 0.25 s
    wait(0.0625);
    EXPECT_TRUE(observer.updatePoint({11.5, 11}));
}

TEST_F(LongTaps, ALargerStepRestartsTheTime) {
    observer.updatePoint({10, 10});
    wait(0.125);
    observer.updatePoint({10, 12});  // 2 points
    wait(0.1875);
    EXPECT_FALSE(observer.updatePoint({10, 12.5}));
    wait(0.125);
    EXPECT_TRUE(observer.updatePoint({10, 13}));
}

TEST_F(LongTaps, EachPointRestartsTheTimerThatFiresWhenTheFingerStopsSendingPoints) {
    observer.updatePoint({10, 10});
    wait(0.2);
    EXPECT_FALSE(observer.updatePoint({10.5, 10}));
    wait(0.2);  // past the first point's timer, which the second one replaced
    EXPECT_FALSE(observer.longPressed());
    wait(0.05);
    EXPECT_TRUE(observer.longPressed());
    EXPECT_FALSE(observer.timer()->isValid());
    // Once long-pressed, any point answers yes.
    EXPECT_TRUE(observer.updatePoint({300, 300}));
    observer.reset();
    EXPECT_FALSE(observer.longPressed());
    EXPECT_EQ(observer.timer(), nullptr);
    EXPECT_EQ(observer.lastPoint(), (UIKit::CGPoint{0, 0}));
}

TEST_F(LongTaps, AfterAResetAPointNearTheOriginRests) {
    wait(0.3);
    EXPECT_TRUE(observer.updatePoint({0.5, 0.5}));
}

TEST_F(LongTaps, AnInactiveObserverNeverAnswersYesNorStartsATimer) {
    observer.updatePoint({10, 10});
    wait(0.3);
    ASSERT_TRUE(observer.longPressed());
    observer.setActive(false);
    EXPECT_FALSE(observer.longPressed());
    EXPECT_EQ(observer.timer(), nullptr);
    wait(0.3);
    EXPECT_FALSE(observer.updatePoint({0, 0}));
    EXPECT_EQ(observer.timer(), nullptr);
}

TEST_F(LongTaps, APendingTimerDoesNotOutliveItsObserver) {
    {
        LongTapObserver shortLived;
        shortLived.setActive(true);
        shortLived.updatePoint({5, 5});
    }
    wait(0.5);  // nothing fires into the freed observer (AddressSanitizer would tell)
}

}  // namespace
}  // namespace Drevik
