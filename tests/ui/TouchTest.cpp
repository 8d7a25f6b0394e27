/*
 * Checks which view a point hits and which responders then hear of a touch, in what order and with
 * what coordinates. The hit tests query bare view trees directly, without a window. Most delivery
 * tests send fingers through a harness to TouchView objects, which append to a log shared by
 * reference and, unless told to handle the touch, pass it up the responder chain, so the log's
 * order is the climbing order. The log is declared before the harness and the views, because they
 * write to it and must not outlive it. An interceptor test adds a hook that runs ahead of the
 * views.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIEvent.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::UIHarness;

// What reached a responder: the phase, how many touches and where the first one was.
struct Received {
    std::string who;
    std::string phase;
    std::size_t touches = 0;
    // In the receiver's own coordinates; the controller has no such space and leaves it at zero.
    CGPoint location;
    NSUInteger tapCount = 0;
};

// A view that handles the touches it is told to and passes the rest on.
class TouchView : public UIView {
public:
    // The log is kept by reference, so it has to outlive the view. With handles false the view
    // records a touch and still lets it climb.
    TouchView(std::string name, std::vector<Received>& log, bool handles, const CGRect& frame)
        : UIView(frame), name_(std::move(name)), log_(log), handles_(handles) {}

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override { got("began", touches, event); }
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override { got("moved", touches, event); }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override { got("ended", touches, event); }
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override { got("cancelled", touches, event); }

private:
    // Records first and forwards afterwards, so a child's entry comes before its parent's. The set
    // must not be empty, since the touch taken from it is used at once.
    void got(const char* phase, const UITouchSet& touches, UIEvent* event) {
        UITouch* touch = touches.anyObject();
        log_.push_back({name_, phase, touches.count(), touch->locationInView(this), touch->tapCount()});
        if (handles_) return;
        const std::string name(phase);
        // The qualified call runs the base class's version, which passes the touch to the next
        // responder; an unqualified one would come back to this override and recurse without end.
        if (name == "began") UIView::touchesBegan(touches, event);
        if (name == "moved") UIView::touchesMoved(touches, event);
        if (name == "ended") UIView::touchesEnded(touches, event);
        if (name == "cancelled") UIView::touchesCancelled(touches, event);
    }

    std::string name_;
    std::vector<Received>& log_;
    bool handles_;
};

// Overrides the began phase alone. Moves and ends still climb through it to the next responder but
// leave no entry, which is why the expected lists below name the controller once.
class LoggingController : public UIViewController {
public:
    explicit LoggingController(std::vector<Received>& log) : log_(log) {}
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override {
        log_.push_back({"controller", "began", touches.count(), {}, 0});
        UIViewController::touchesBegan(touches, event);
    }

private:
    std::vector<Received>& log_;
};

// Flattens the log to strings such as "leaf began", so one comparison checks receivers, phases and
// order together.
std::vector<std::string> whoGot(const std::vector<Received>& log) {
    std::vector<std::string> names;
    for (const Received& received : log) names.push_back(received.who + " " + received.phase);
    return names;
}

// The tag identifies the view in a failure message, where a pointer would say little.
std::shared_ptr<UIView> viewAt(const CGRect& frame, NSInteger tag) {
    auto view = std::make_shared<UIView>(frame);
    view->setTag(tag);
    return view;
}

TEST(HitTesting, LaterSiblingsWinAndTransformsMoveWhereAViewIs) {
    auto root = viewAt(CGRectMake(0, 0, 400, 400), 1);
    auto below = viewAt(CGRectMake(0, 0, 200, 200), 2);
    auto above = viewAt(CGRectMake(100, 100, 200, 200), 3);
    auto nested = viewAt(CGRectMake(10, 10, 20, 20), 4);
    root->addSubview(below);
    root->addSubview(above);
    above->addSubview(nested);
    // A view scaled down to half about its centre (300, 300): it covers 250..350.
    auto scaled = viewAt(CGRectMake(200, 200, 200, 200), 5);
    scaled->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
    root->addSubview(scaled);
    // A thin bar turned a quarter turn about its centre (350, 50): it stands upright.
    auto turned = viewAt(CGRectMake(300, 45, 100, 10), 6);
    turned->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    root->addSubview(turned);

    // Points are in the root's coordinates. The nested view covers 110..130, being 10 inside a
    // parent at 100. The point (260, 260) also lies in view 3, which covers 100..300, but the
    // scaled view was added later and wins. The turned bar covers x 345..355 and y 0..100, so
    // (350, 10) hits it while (320, 50) falls through to the root.
    const struct {
        CGPoint point;
        NSInteger tag;
    } cases[] = {
        {{50, 50}, 2},    // only the lower sibling
        {{150, 150}, 3},  // both: the later one wins
        {{115, 115}, 4},  // a subview of the later one
        {{260, 260}, 5},  // inside the scaled view's frame
        {{380, 380}, 1},  // inside its untransformed frame, outside its frame
        {{350, 10}, 6},   // the turned bar's top
        {{320, 50}, 1},   // where the bar lay before it turned
    };
    for (const auto& c : cases) {
        const UIView* hit = root->hitTest(c.point, nullptr);
        ASSERT_NE(hit, nullptr) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(hit->tag(), c.tag) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(root->hitTest({400, 10}, nullptr), nullptr);  // the far edge is outside
}

TEST(HitTesting, HiddenTransparentAndDeafViewsAndDisabledControlsAreLookedThrough) {
    auto root = viewAt(CGRectMake(0, 0, 100, 100), 1);
    auto cover = viewAt(CGRectMake(0, 0, 100, 100), 2);
    root->addSubview(cover);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), cover.get());
    cover->setHidden(true);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), root.get());
    // Each obstacle is undone before the next is tried, so that every check has a single cause.
    cover->setHidden(false);
    // The cutoff for transparency lies between these two values: 0.009 is looked through and 0.01
    // still takes the touch.
    cover->setAlpha(0.009);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), root.get());
    cover->setAlpha(0.01);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), cover.get());
    cover->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), root.get());

    auto control = std::make_shared<UIControl>(CGRectMake(0, 0, 50, 50));
    root->addSubview(control);
    EXPECT_EQ(root->hitTest({10, 10}, nullptr), control.get());
    // The cover under the control is still deaf from the step above, so the hit falls through both
    // to the root.
    control->setEnabled(false);
    EXPECT_EQ(root->hitTest({10, 10}, nullptr), root.get());

    // A subview reaching outside its superview cannot be hit there.
    auto small = viewAt(CGRectMake(90, 90, 10, 10), 3);
    // In the root's coordinates this covers 95..145, while its superview ends at 100. The point
    // (97, 97) is inside both; (120, 120) is inside this view but outside its superview and the
    // root, so nothing is hit.
    auto sticking = viewAt(CGRectMake(5, 5, 50, 50), 4);
    root->addSubview(small);
    small->addSubview(sticking);
    EXPECT_EQ(root->hitTest({97, 97}, nullptr), sticking.get());
    EXPECT_EQ(root->hitTest({120, 120}, nullptr), nullptr);
}

TEST(TouchDelivery, UnhandledTouchesClimbToTheControllerAndOnToItsViewsSuperview) {
    std::vector<Received> log;
    UIHarness harness({300, 300});
    // This one handles its touches, which ends the climb here.
    auto container = std::make_shared<TouchView>("container", log, true, CGRectMake(0, 0, 300, 300));
    harness.show(container);
    auto controller = std::make_shared<LoggingController>(log);
    auto root = std::make_shared<TouchView>("root", log, false, CGRectMake(50, 50, 200, 200));
    // Ties the view to its controller, which puts the controller in the chain between root and
    // container.
    controller->setView(root);
    container->addSubview(root);
    auto leaf = std::make_shared<TouchView>("leaf", log, false, CGRectMake(10, 10, 50, 50));
    root->addSubview(leaf);

    // The leaf's origin is at 50 + 10 = 60 in the window, so (70, 80) becomes (10, 20) there and
    // stays (70, 80) in the container. The later move to (280, 280) becomes (220, 220) in the
    // leaf, far outside its 50-point bounds.
    harness.down({70, 80});
    EXPECT_EQ(whoGot(log),
              (std::vector<std::string>{"leaf began", "root began", "controller began", "container began"}));
    // Each responder sees the location in its own coordinates.
    EXPECT_EQ(log[0].location, CGPointMake(10, 20));
    EXPECT_EQ(log[3].location, CGPointMake(70, 80));
    log.clear();
    // The touch stays with the view it began on, wherever the finger goes.
    harness.move({280, 280});
    harness.up();
    EXPECT_EQ(whoGot(log), (std::vector<std::string>{"leaf moved", "root moved", "container moved", "leaf ended",
                                                     "root ended", "container ended"}));
    EXPECT_EQ(log[0].location, CGPointMake(220, 220));
}

TEST(TouchDelivery, TwoFingersOnOneViewAreEachDelivered) {
    std::vector<Received> log;
    UIHarness harness({200, 200});
    auto view = std::make_shared<TouchView>("pad", log, true, CGRectMake(0, 0, 200, 200));
    view->setMultipleTouchEnabled(true);
    harness.show(view);

    harness.down({10, 10}, 1);
    harness.down({150, 150}, 2);
    // Read while both fingers are down: the event holds both touches even though each call to the
    // view carried one.
    EXPECT_EQ(harness.window().currentEvent().allTouches().count(), 2u);
    EXPECT_EQ(harness.window().currentEvent().touchesForView(view.get()).count(), 2u);
    harness.move({20, 10}, 1);
    harness.move({160, 150}, 2);
    harness.up(1);
    harness.up(2);
    ASSERT_EQ(log.size(), 6u);
    // Lifting a finger gives no new point, so the two ended entries repeat the last position each
    // finger moved to.
    const CGPoint expected[] = {{10, 10}, {150, 150}, {20, 10}, {160, 150}, {20, 10}, {160, 150}};
    const char* phases[] = {"began", "began", "moved", "moved", "ended", "ended"};
    for (std::size_t index = 0; index < log.size(); ++index) {
        EXPECT_EQ(log[index].phase, phases[index]);
        EXPECT_EQ(log[index].touches, 1u);  // each change carries only the finger that changed
        EXPECT_EQ(log[index].location, expected[index]);
    }
    EXPECT_EQ(harness.window().currentEvent().allTouches().count(), 0u);

    // Without multiple touch the second finger is not delivered at all.
    log.clear();
    view->setMultipleTouchEnabled(false);
    harness.down({10, 10}, 1);
    harness.down({150, 150}, 2);
    // The ignored finger lifts first, which shows that its end is dropped as well as its
    // beginning.
    harness.up(2);
    harness.up(1);
    EXPECT_EQ(whoGot(log), (std::vector<std::string>{"pad began", "pad ended"}));
    EXPECT_EQ(log[0].location, CGPointMake(10, 10));
}

TEST(TouchDelivery, ASecondTapSoonAndNearCountsTwo) {
    std::vector<Received> log;
    UIHarness harness({200, 200});
    auto view = std::make_shared<TouchView>("view", log, true, CGRectMake(0, 0, 200, 200));
    harness.show(view);
    // Waits, taps once and returns the count recorded with the ended phase, the last entry in the
    // log. The calls build on each other: each tap is judged against the one before it.
    auto tapCountAfter = [&](double pause, CGPoint point) {
        harness.advance(pause);
        harness.down(point);
        harness.up();
        return log.back().tapCount;
    };
    EXPECT_EQ(tapCountAfter(0, {50, 50}), 1u);
    // About 11 points from the last tap and 0.3 s later, this still belongs to the series, as does
    // the next at 0.34 s. A pause of 0.4 s or a distance of 25 points starts again at 1.
    EXPECT_EQ(tapCountAfter(0.3, {60, 55}), 2u);
    EXPECT_EQ(tapCountAfter(0.34, {50, 50}), 3u);
    EXPECT_EQ(tapCountAfter(0.4, {50, 50}), 1u);  // too late
    EXPECT_EQ(tapCountAfter(0.1, {75, 50}), 1u);  // too far
    // A finger that moved away is no tap, so what follows starts counting again.
    harness.advance(1);
    harness.drag({50, 50}, {150, 50}, 0.1, 2);
    // Soon enough, and on the very spot where the drag began, so the movement alone is what resets
    // the count.
    EXPECT_EQ(tapCountAfter(0.1, {50, 50}), 1u);
    // The harness's double tap.
    harness.advance(1);
    harness.tap({100, 100}, 2);
    EXPECT_EQ(log.back().tapCount, 2u);
}

TEST(TouchDelivery, AnExclusiveTouchViewKeepsOtherViewsFromNewTouches) {
    std::vector<Received> log;
    UIHarness harness({200, 100});
    auto left = std::make_shared<TouchView>("left", log, true, CGRectMake(0, 0, 100, 100));
    left->setExclusiveTouch(true);
    auto right = std::make_shared<TouchView>("right", log, true, CGRectMake(100, 0, 100, 100));
    harness.show(left);
    harness.show(right);
    harness.down({50, 50}, 1);
    harness.down({150, 50}, 2);
    harness.up(2);
    harness.up(1);
    // The other way round: right holds a finger first, and the exclusive view gets nothing while
    // that finger is down.
    harness.down({150, 50}, 2);
    harness.down({50, 50}, 1);
    harness.up(1);
    harness.up(2);
    EXPECT_EQ(whoGot(log), (std::vector<std::string>{"left began", "left ended", "right began", "right ended"}));
}

// An interceptor that withholds began from the views and can take a touch away from them.
class Interceptor : public UITouchInterceptor {
public:
    // Notes the phase of every call, withheld or not. Touches added to the withheld set are not
    // delivered to the views for this change.
    void windowWillDeliverTouches(UIWindow&, UITouchPhase phase, const UITouchSet& touches, UIEvent&,
                                  UITouchSet& withheld) override {
        phases.push_back(phase);
        if (phase == UITouchPhase::Began && withholdBegan) {
            for (const auto& touch : touches) withheld.addObject(touch);
        }
    }
    std::vector<UITouchPhase> phases;
    // Off by default, so an interceptor merely watches until a test sets this.
    bool withholdBegan = false;
};

TEST(TouchDelivery, TheInterceptorSeesEachChangeFirstAndCanKeepTouchesFromTheViews) {
    std::vector<Received> log;
    UIHarness harness({100, 100});
    auto view = std::make_shared<TouchView>("view", log, true, CGRectMake(0, 0, 100, 100));
    harness.show(view);
    auto interceptor = std::make_shared<Interceptor>();
    harness.window().setTouchInterceptor(interceptor);

    interceptor->withholdBegan = true;
    harness.down({10, 10});
    EXPECT_TRUE(log.empty());
    // Delivered late, as a recogniser that delays touches does.
    harness.window().deliverTouchesToViews(UITouchPhase::Began, harness.window().currentEvent().allTouches());
    // The late delivery went straight to the views without passing the interceptor, which is why
    // its list has a single Began. Having had its began, the view now receives moves in the normal
    // way.
    harness.move({20, 20});
    // Taken away: the view hears a cancel and nothing more of this touch.
    harness.window().cancelTouchesInViews(harness.window().currentEvent().allTouches());
    harness.move({30, 30});
    harness.up();
    EXPECT_EQ(whoGot(log), (std::vector<std::string>{"view began", "view moved", "view cancelled"}));
    // Four changes against the view's three entries: the interceptor goes on hearing of the touch
    // after the views have lost it.
    EXPECT_EQ(interceptor->phases, (std::vector<UITouchPhase>{UITouchPhase::Began, UITouchPhase::Moved,
                                                              UITouchPhase::Moved, UITouchPhase::Ended}));
}

TEST(TouchDelivery, AFingerCancelledReachesTheViewAsACancel) {
    std::vector<Received> log;
    UIHarness harness({100, 100});
    auto view = std::make_shared<TouchView>("view", log, true, CGRectMake(0, 0, 100, 100));
    harness.show(view);
    harness.down({10, 10});
    // Shows that the harness's default finger is number 0, so the null check at the end looks up
    // the same finger.
    EXPECT_NE(harness.window().touchOfFinger(0), nullptr);
    harness.cancel();
    harness.up();  // no longer down: nothing
    EXPECT_EQ(whoGot(log), (std::vector<std::string>{"view began", "view cancelled"}));
    EXPECT_EQ(harness.window().touchOfFinger(0), nullptr);
}

TEST(TouchDelivery, AFingerOnTheBareWindowDoesNotKeepTheWindowAlive) {
    std::weak_ptr<UIWindow> watched;
    {
        auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 50, 50));
        window->fingerDown(0, {5, 5});
        // With no subviews the window itself is hit. Without this check the test could pass
        // although the touch never referred to the window.
        ASSERT_EQ(window->touchOfFinger(0)->view(), window.get());
        watched = window;
    }
    // The block held the sole shared owner. Had the window's touch owned its view strongly, the
    // two would form a cycle and the window would survive.
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace Drevik::UIKit
