/*
 * Checks the view tree in isolation: geometry under transforms, the order of subviews, the hooks
 * sent on moves, layout passes, inherited appearance and safe areas. Most tests build a small tree
 * by hand, change it and compare the result with numbers or orders worked out beforehand.
 * LoggingView turns the hooks into text in a log shared by several views, so one comparison covers
 * both which hooks ran and in what order. Building a tree sends hooks too, so the logging tests
 * clear the log before the step they measure. Results that pass through a transform or a
 * conversion are compared with a small tolerance.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {
namespace {

// Rotation works with sines and cosines that aren't exact in floating point, so exact equality
// could fail by a rounding error.
void expectNear(CGPoint actual, CGPoint expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

void expectNear(const CGRect& actual, const CGRect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

// A view that writes down the hooks the tree calls on it.
class LoggingView : public UIView {
public:
    LoggingView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void willMoveToSuperview(UIView* superview) override { note("willMoveToSuperview", superview); }
    // This hook and didMoveToWindow get no argument, so they log the view's state at the time of
    // the call. That also proves the tree had already changed when the hook ran.
    void didMoveToSuperview() override { note("didMoveToSuperview", superview()); }
    void willMoveToWindow(UIWindow* window) override { note("willMoveToWindow", window); }
    void didMoveToWindow() override { note("didMoveToWindow", window()); }
    void didAddSubview(UIView* subview) override { note("didAddSubview", subview); }
    void willRemoveSubview(UIView* subview) override { note("willRemoveSubview", subview); }
    void layoutSubviews() override { log_.push_back(name_ + " layoutSubviews"); }

private:
    // Tells a null view from a real one but not which view it was: null adds " none", as in "moved
    // willMoveToWindow none".
    void note(const char* hook, const UIView* other) { log_.push_back(name_ + " " + hook + (other ? "" : " none")); }

    std::string name_;
    std::vector<std::string>& log_;
};

// Follows one view through several transforms, so each step starts from the centre and bounds the
// previous one left.
TEST(ViewGeometry, AScaledViewKeepsItsBoundsAtTheDesignSize) {
    auto view = std::make_shared<UIView>(CGRectMake(10, 20, 300, 200));
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    // The frame grows about the centre; the bounds stay.
    expectNear(view->frame(), CGRectMake(-140, -80, 600, 400));
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 300, 200));
    // Setting the frame of the scaled view sets its centre and keeps the design size.
    view->setFrame(CGRectMake(0, 0, 600, 400));
    EXPECT_EQ(view->bounds().size, CGSizeMake(300, 200));
    expectNear(view->center(), {300, 200});
    // A scale of x and y apart does the same per axis.
    view->setTransform(CGAffineTransformMakeScale(0.5, 4));
    // Here the bounds do change: 100 / 0.5 = 200 wide and 400 / 4 = 100 high, around the centre
    // (50, 200).
    view->setFrame(CGRectMake(0, 0, 100, 400));
    EXPECT_EQ(view->bounds().size, CGSizeMake(200, 100));
    // Back at the identity the frame is the bounds at the centre.
    view->setTransform(CGAffineTransformIdentity);
    // The centre (50, 200) less half of 200 by 100 gives the origin (-50, 150).
    expectNear(view->frame(), CGRectMake(-50, 150, 200, 100));
}

TEST(ViewGeometry, PointsAndRectsConvertThroughBoundsOriginsAndTransforms) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 400, 400));
    auto outer = std::make_shared<UIView>(CGRectMake(100, 50, 200, 200));
    auto inner = std::make_shared<UIView>(CGRectMake(20, 30, 40, 40));
    auto other = std::make_shared<UIView>(CGRectMake(0, 300, 50, 50));
    window->addSubview(outer);
    outer->addSubview(inner);
    window->addSubview(other);

    // The origins add up on the way to the window: (20, 30) + (100, 50) = (120, 80). Going down
    // into the other view takes its origin (0, 300) off again, giving (120, -220).
    expectNear(inner->convertPointToView({0, 0}, nullptr), {120, 80});
    expectNear(inner->convertPointToView({0, 0}, other.get()), {120, -220});
    // The reverse call starts in inner: (5, 5) is (125, 85) in the window, and 85 - 300 = -215.
    expectNear(other->convertPointFromView({5, 5}, inner.get()), {125, -215});
    // A scrolled superview (bounds origin moved) shifts what it holds the other way.
    outer->setBounds(CGRectMake(0, 10, 200, 200));
    // The origin of inner is now at 50 + 30 - 10 = 70 down the window.
    expectNear(inner->convertPointToView({0, 0}, nullptr), {120, 70});
    // A quarter turn of the outer view about its centre (200, 150).
    outer->setBounds(CGRectMake(0, 0, 200, 200));
    outer->setTransform(CGAffineTransformMakeRotation(std::numbers::pi / 2));
    expectNear(outer->convertPointToView({100, 100}, nullptr), {200, 150});
    // With y pointing down, the quarter turn takes an offset (x, y) from the centre to (-y, x).
    // The point (200, 100) is (100, 0) from the centre, which turns into (0, 100) and lands at
    // (200, 250).
    expectNear(outer->convertPointToView({200, 100}, nullptr), {200, 250});
    expectNear(outer->convertPointFromView({200, 250}, nullptr), {200, 100});
    // Opposite corners of inner, (20, 30) and (60, 70), land at (270, 70) and (230, 110). The
    // result is the upright rectangle around them, so its origin isn't the image of the old
    // origin.
    expectNear(inner->convertRectToView(inner->bounds(), nullptr), CGRectMake(230, 70, 40, 40));
    expectNear(inner->convertRectFromView(CGRectMake(230, 70, 40, 40), nullptr), inner->bounds());
}

TEST(ViewTree, SubviewsKeepTheOrderTheyAreGiven) {
    auto parent = std::make_shared<UIView>();
    std::vector<std::shared_ptr<UIView>> views;
    for (int tag = 1; tag <= 4; ++tag) {
        views.push_back(std::make_shared<UIView>());
        views.back()->setTag(tag);
    }
    // Reads the order back as a string of tags from back to front, so "132" means the view tagged
    // 3 lies between the other two. Views are at an index one below their tag.
    auto tags = [&parent] {
        std::string order;
        for (const auto& view : parent->subviews()) order += std::to_string(view->tag());
        return order;
    };
    parent->addSubview(views[0]);
    parent->addSubview(views[1]);
    parent->insertSubviewAtIndex(views[2], 1);
    EXPECT_EQ(tags(), "132");
    parent->insertSubviewBelowSubview(views[3], views[0].get());
    EXPECT_EQ(tags(), "4132");
    // The view is already in the tree, so this moves it: taking 4 out of "4132" leaves "132", and
    // it goes in after 2.
    parent->insertSubviewAboveSubview(views[3], views[1].get());
    EXPECT_EQ(tags(), "1324");
    parent->bringSubviewToFront(views[0].get());
    EXPECT_EQ(tags(), "3241");
    parent->sendSubviewToBack(views[1].get());
    EXPECT_EQ(tags(), "2341");
    parent->exchangeSubviewAtIndex(0, 3);
    EXPECT_EQ(tags(), "1342");
    parent->exchangeSubviewAtIndex(0, 9);  // out of range: nothing
    // An index past the end is held to the end: 3 leaves "1342" and is added last. Unlike the
    // exchange above, it isn't ignored.
    parent->insertSubviewAtIndex(views[2], 99);
    EXPECT_EQ(tags(), "1423");
    parent->addSubview(views[1]);  // already a subview: to the front
    EXPECT_EQ(tags(), "1432");
    views[3]->removeFromSuperview();
    EXPECT_EQ(tags(), "132");
    EXPECT_EQ(views[3]->superview(), nullptr);

    // A view cannot be put below itself.
    views[0]->addSubview(parent);
    EXPECT_EQ(parent->superview(), nullptr);
    parent->addSubview(parent);
    EXPECT_EQ(parent->subviews().size(), 3u);
}

TEST(ViewTree, TagsAndDescendantsAreFoundDepthFirst) {
    auto root = std::make_shared<UIView>();
    auto a = std::make_shared<UIView>();
    auto b = std::make_shared<UIView>();
    auto deep = std::make_shared<UIView>();
    a->setTag(5);
    deep->setTag(7);
    b->setTag(7);
    root->addSubview(a);
    a->addSubview(deep);
    root->addSubview(b);
    // Two views carry the tag 7. The search goes into a and finds deep before it reaches b; a
    // search level by level would return b.
    EXPECT_EQ(root->viewWithTag(7), deep.get());
    // The search starts with the view itself, and an untouched tag is 0, so the root matches at
    // once.
    EXPECT_EQ(root->viewWithTag(0), root.get());
    EXPECT_EQ(root->viewWithTag(9), nullptr);
    EXPECT_TRUE(deep->isDescendantOfView(root.get()));
    // A view counts as its own descendant, while a null view is nobody's ancestor.
    EXPECT_TRUE(deep->isDescendantOfView(deep.get()));
    EXPECT_FALSE(b->isDescendantOfView(a.get()));
    EXPECT_FALSE(root->isDescendantOfView(nullptr));
}

TEST(ViewTree, MovesAreAnnouncedToTheViewItsOldAndNewSuperviewAndTheWholeSubtree) {
    std::vector<std::string> log;
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 100, 100));
    auto first = std::make_shared<LoggingView>("first", log);
    auto second = std::make_shared<LoggingView>("second", log);
    auto moved = std::make_shared<LoggingView>("moved", log);
    auto child = std::make_shared<LoggingView>("child", log);
    // The child goes along inside moved, to show which hooks reach a subtree whose own superview
    // doesn't change.
    moved->addSubview(child);
    first->addSubview(moved);
    window->addSubview(second);
    log.clear();

    // From a superview outside the window to one inside it.
    second->addSubview(moved);
    // The "will" hooks run before the old superview lets go, and the "did" hooks once the window
    // is set. The child hears about the window but not about a superview, since it still has the
    // same one.
    EXPECT_EQ(log,
              (std::vector<std::string>{"moved willMoveToSuperview", "moved willMoveToWindow", "child willMoveToWindow",
                                        "first willRemoveSubview", "moved didMoveToWindow", "child didMoveToWindow",
                                        "moved didMoveToSuperview", "second didAddSubview"}));
    log.clear();
    moved->removeFromSuperview();
    // On a plain removal willRemoveSubview comes first, ahead of willMoveToSuperview; in a move
    // between superviews it comes after. Code that relies on these hooks can't assume one order
    // for both.
    EXPECT_EQ(log, (std::vector<std::string>{"second willRemoveSubview", "moved willMoveToSuperview none",
                                             "moved willMoveToWindow none", "child willMoveToWindow none",
                                             "moved didMoveToWindow none", "child didMoveToWindow none",
                                             "moved didMoveToSuperview none"}));
    // A removed view keeps nothing of its old place.
    EXPECT_EQ(moved->window(), nullptr);
    EXPECT_EQ(child->window(), nullptr);
}

TEST(ViewLayout, PendingLayoutsRunOnceFromTheTopDown) {
    std::vector<std::string> log;
    auto top = std::make_shared<LoggingView>("top", log);
    auto middle = std::make_shared<LoggingView>("middle", log);
    auto leaf = std::make_shared<LoggingView>("leaf", log);
    top->addSubview(middle);
    middle->addSubview(leaf);
    log.clear();
    top->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"top layoutSubviews", "middle layoutSubviews", "leaf layoutSubviews"}));
    log.clear();
    // The first pass cleared the pending marks, so a second one finds no work.
    top->layoutIfNeeded();
    EXPECT_TRUE(log.empty());

    // Asked from below, the pass starts at the highest view that wants one.
    leaf->setNeedsLayout();
    middle->setNeedsLayout();
    // The top view wants no layout, so the pass starts at middle and then goes down to leaf,
    // although leaf was marked first and is the one asked.
    leaf->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"middle layoutSubviews", "leaf layoutSubviews"}));
    log.clear();
    // A change of size lays out the view and its superview; a move alone lays out nothing.
    leaf->setCenter({5, 5});
    top->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    // The new size marks leaf and its direct superview; top isn't marked, so it is missing from
    // the log.
    leaf->setBounds(CGRectMake(0, 0, 10, 10));
    top->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"middle layoutSubviews", "leaf layoutSubviews"}));
}

TEST(ViewLayout, SizeToFitKeepsTheOriginAndTakesTheSizeThatFits) {
    class Sized : public UIView {
    public:
        // Ignores the size offered, so the result can come from nowhere but here.
        CGSize sizeThatFits(CGSize) const override { return {42, 17}; }
    };
    auto view = std::make_shared<Sized>();
    view->setFrame(CGRectMake(5, 6, 100, 100));
    // Keeping the origin at (5, 6) means the centre has to move, from (55, 56) to (26, 14.5).
    view->sizeToFit();
    EXPECT_EQ(view->frame(), CGRectMake(5, 6, 42, 17));
}

TEST(ViewAppearance, AlphaIsHeldToItsRangeAndTheTintComesFromAbove) {
    auto parent = std::make_shared<UIView>();
    auto child = std::make_shared<UIView>();
    parent->addSubview(child);
    child->setAlpha(2);
    EXPECT_EQ(child->alpha(), 1);
    child->setAlpha(-1);
    EXPECT_EQ(child->alpha(), 0);
    // NaN compares false with both limits, so a clamp made of plain comparisons would let it
    // through. The alpha has to remain a number within 0 to 1.
    child->setAlpha(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(child->alpha(), 0);
    // The tint is looked up on each read: the view's own, else the nearest one above, else system
    // blue. That is why setting the parent's tint later still shows in the child.
    EXPECT_EQ(child->tintColor(), UIColor::systemBlueColor());
    parent->setTintColor(UIColor::redColor());
    EXPECT_EQ(child->tintColor(), UIColor::redColor());
    child->setTintColor(UIColor::greenColor());
    EXPECT_EQ(child->tintColor(), UIColor::greenColor());
    // The background isn't inherited or given a default; it stays empty until set.
    EXPECT_FALSE(child->backgroundColor());
}

TEST(ViewSafeArea, TheWindowsInsetsReachIntoTheViewsAtItsEdges) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 800, 400));
    auto full = std::make_shared<UIView>(CGRectMake(0, 0, 800, 400));
    auto middle = std::make_shared<UIView>(CGRectMake(100, 100, 600, 200));
    auto edge = std::make_shared<UIView>(CGRectMake(20, 0, 100, 50));
    window->addSubview(full);
    full->addSubview(middle);
    full->addSubview(edge);
    // The insets are top, left, bottom, right, and are set after the views are in place, so they
    // have to reach views already in the tree.
    window->setSafeAreaInsets(UIEdgeInsetsMake(0, 44, 21, 44));
    EXPECT_EQ(full->safeAreaInsets(), UIEdgeInsetsMake(0, 44, 21, 44));
    // This view starts 100 in from all four sides, farther than the largest inset of 44, so
    // nothing is left of them.
    EXPECT_EQ(middle->safeAreaInsets(), UIEdgeInsetsZero);
    // Its left side is 20 in, so 44 - 20 = 24 of the left inset still covers it. It ends at x 120
    // and y 50, far from the right and bottom insets.
    EXPECT_EQ(edge->safeAreaInsets(), UIEdgeInsetsMake(0, 24, 0, 0));
    EXPECT_EQ(std::make_shared<UIView>()->safeAreaInsets(), UIEdgeInsetsZero);  // outside a window
}

}  // namespace
}  // namespace Drevik::UIKit
