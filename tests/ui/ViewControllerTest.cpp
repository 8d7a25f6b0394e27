/*
 * Checks the life of a view controller by comparing a written log of its callbacks with the exact
 * order expected. Screen appends its own name and the callback's name to a vector owned by the
 * test, so two controllers can share one log and show how their calls interleave. The tests go
 * from loading the view on demand, through a root controller and a child, to modal presentation;
 * some clear the log first so that a later phase is compared alone. UIHarness supplies the window,
 * the touches and the passing of time, and the last test checks its long press against a timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NSTimer.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::UIHarness;

// A controller that writes down its callbacks.
class Screen : public UIViewController {
public:
    // The log is kept by reference, so the vector has to outlive the screen; the tests declare it
    // first for that reason.
    Screen(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // Must end in setView, which is what gives the controller its view. The tag 77 lets a test
    // tell this view from a plain one.
    void loadView() override {
        note("loadView");
        auto view = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
        view->setTag(77);
        setView(view);
    }
    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool) override { note("viewWillAppear"); }
    void viewDidAppear(bool) override { note("viewDidAppear"); }
    void viewWillDisappear(bool) override { note("viewWillDisappear"); }
    void viewDidDisappear(bool) override { note("viewDidDisappear"); }
    void viewWillLayoutSubviews() override { note("viewWillLayoutSubviews"); }
    void viewDidLayoutSubviews() override { note("viewDidLayoutSubviews"); }
    // A null parent means the controller is leaving its parent, which the log marks with "none".
    void willMoveToParentViewController(UIViewController* parent) override {
        note(parent ? "willMoveToParent" : "willMoveToParent none");
    }
    void didMoveToParentViewController(UIViewController* parent) override {
        note(parent ? "didMoveToParent" : "didMoveToParent none");
    }

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(ViewController, LoadsItsViewOnceOnTheFirstRequest) {
    std::vector<std::string> log;
    auto screen = std::make_shared<Screen>("screen", log);
    // These two have to come before the first view() call, since they ask about the view without
    // loading it and view() would load it.
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_EQ(screen->viewIfLoaded(), nullptr);
    EXPECT_EQ(screen->view()->tag(), 77);
    // Neither of these may add to the log: the view exists by now, so loadView and viewDidLoad
    // stay at one entry apiece.
    screen->view();
    screen->loadViewIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"screen loadView", "screen viewDidLoad"}));
    // A controller with neither a file nor a loadView of its own gets a plain view.
    auto plain = std::make_shared<UIViewController>();
    EXPECT_NE(plain->view(), nullptr);
    EXPECT_EQ(plain->view()->nextResponder(), plain.get());
    EXPECT_EQ(plain->nextResponder(), nullptr);
}

TEST(ViewController, AppearsWithItsViewInTheWindowAndLaysOutAroundItsViewsLayout) {
    std::vector<std::string> log;
    UIHarness harness({300, 200});
    auto screen = std::make_shared<Screen>("screen", log);
    harness.setRootViewController(screen);
    // Both appearance callbacks come before the layout pair, so viewDidAppear can't count on a
    // finished layout here.
    EXPECT_EQ(log, (std::vector<std::string>{"screen loadView", "screen viewDidLoad", "screen viewWillAppear",
                                             "screen viewDidAppear", "screen viewWillLayoutSubviews",
                                             "screen viewDidLayoutSubviews"}));
    // The root controller's view fills the window, and the controller answers after its view.
    EXPECT_EQ(screen->view()->frame(), CGRectMake(0, 0, 300, 200));
    EXPECT_EQ(screen->view()->nextResponder(), screen.get());
    EXPECT_EQ(screen->nextResponder(), &harness.window());
    EXPECT_EQ(harness.window().nextResponder(), nullptr);
    // Drops the entries of the appearance, leaving those of the removal to compare.
    log.clear();
    harness.setRootViewController(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"screen viewWillDisappear", "screen viewDidDisappear"}));
}

TEST(ViewController, ChildrenMoveToTheirParentAsOnThePlatform) {
    std::vector<std::string> log;
    auto parent = std::make_shared<Screen>("parent", log);
    auto child = std::make_shared<Screen>("child", log);
    // Adding a child sends willMoveToParent by itself but not didMoveToParent, which the caller
    // sends once the view is in place. The log would hold the entry twice if both did it.
    parent->addChildViewController(child);
    // The object before the arrow is evaluated before the argument, so the parent's view loads
    // ahead of the child's, as the log expects.
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
    EXPECT_EQ(parent->childViewControllers().size(), 1u);
    EXPECT_EQ(child->parentViewController(), parent.get());
    // The child's controller is the next responder of its view; the parent's view is the one after.
    EXPECT_EQ(child->view()->nextResponder(), child.get());
    EXPECT_EQ(child->nextResponder(), parent->view().get());
    // Removal mirrors the adding: the caller announces the move to no parent, and
    // removeFromParentViewController sends the closing didMoveToParent with null. No appearance
    // callbacks are logged, as neither view is in a window.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"child willMoveToParent", "parent loadView", "parent viewDidLoad",
                                             "child loadView", "child viewDidLoad", "child didMoveToParent",
                                             "child willMoveToParent none", "child didMoveToParent none"}));
}

TEST(ViewController, APresentedControllerCoversTheWindowUntilItIsDismissed) {
    std::vector<std::string> log;
    UIHarness harness({300, 200});
    auto screen = std::make_shared<Screen>("screen", log);
    auto sheet = std::make_shared<Screen>("sheet", log);
    harness.setRootViewController(screen);
    // Forgets the root's own loading and appearance. With this style the presenter stays in place
    // under the sheet, so no "screen" entry may turn up in the final log.
    log.clear();
    bool completed = false;
    sheet->setModalPresentationStyle(UIModalPresentationStyle::OverFullScreen);
    // Although animated is true, the completion has run by the time the call returns, so the flag
    // can be checked at once.
    screen->presentViewController(sheet, true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(screen->presentedViewController(), sheet);
    EXPECT_EQ(sheet->presentingViewController(), screen);
    // Over everything in the window, in the presentation's container.
    EXPECT_EQ(sheet->view()->superview(), sheet->presentationController()->containerView());
    // The last subview is the frontmost, so the container has to be at the back of the vector.
    EXPECT_EQ(harness.window().subviews().back().get(), sheet->presentationController()->containerView());
    // The sheet's rectangle is read after pending layout has run; a null target view below means
    // window coordinates.
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(sheet->view()->convertRectToView(sheet->view()->bounds(), nullptr), harness.window().bounds());
    // A second presentation from the same presenter is refused.
    auto other = std::make_shared<Screen>("other", log);
    // The refused controller never loads its view: the log compared at the end has no "other"
    // entry.
    screen->presentViewController(other, false, nullptr);
    EXPECT_EQ(screen->presentedViewController(), sheet);

    // Dismissed from the presented controller itself, it goes to its presenter.
    completed = false;
    sheet->dismissViewControllerAnimated(true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(sheet->presentingViewController(), nullptr);
    EXPECT_EQ(sheet->view()->window(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"sheet loadView", "sheet viewDidLoad", "sheet viewWillAppear",
                                             "sheet viewDidAppear", "sheet viewWillLayoutSubviews",
                                             "sheet viewDidLayoutSubviews", "sheet viewWillDisappear",
                                             "sheet viewDidDisappear"}));
}

TEST(Harness, ALongPressHoldsTheFingerWhileTheRunLoopsTimersFire) {
    UIHarness harness({100, 100});
    // Starts a timer of 0.5 s on touch down and counts a press as long if the finger is still down
    // when it fires.
    class Pad : public UIView {
    public:
        using UIView::UIView;
        void touchesBegan(const UITouchSet&, UIEvent*) override {
            // The callback reads touching when the timer fires, not when it is scheduled. It
            // captures a bare pointer to the pad, so the pad has to live as long as the timer can
            // fire.
            timer = Foundation::NSTimer::scheduledTimerWithTimeInterval(
                0.5, false, [this](Foundation::NSTimer&) { pressedLong = touching; });
            touching = true;
        }
        // Needs an earlier touchesBegan, because timer is empty until then.
        void touchesEnded(const UITouchSet&, UIEvent*) override {
            touching = false;
            timer->invalidate();
        }
        std::shared_ptr<Foundation::NSTimer> timer;
        bool touching = false;
        bool pressedLong = false;
    };
    auto pad = std::make_shared<Pad>(CGRectMake(0, 0, 100, 100));
    harness.show(pad);
    harness.tap({50, 50});
    // One second is well past the 0.5 s of the timer, so a tap wrongly taken for a long press
    // would show here.
    harness.advance(1);
    EXPECT_FALSE(pad->pressedLong);
    // The timer has to fire between began and ended: after touchesEnded, touching is false and the
    // timer is invalidated.
    harness.longPress({50, 50});
    EXPECT_TRUE(pad->pressedLong);
}

}  // namespace
}  // namespace Drevik::UIKit
