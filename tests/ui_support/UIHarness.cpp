/*
 * Turns gestures into finger events on one window and keeps the main run loop in step with them.
 * Taps, drags and long presses are built from down, move and up, each of which delivers its event
 * and then runs what is due. Simulated time passes only through advance, so a gesture lasts as
 * long as its advances add up to. The run loop is the process's main one, so its clock and pending
 * blocks are not private to one harness.
 */
#include "tests/ui_support/UIHarness.hpp"

#include <algorithm>

#include "platform/foundation/NSRunLoop.hpp"
#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UIViewRenderer.hpp"

namespace Drevik::Test {

namespace {

// Advancing by zero runs what is already due without moving the clock.
void runDue() { Foundation::NSRunLoop::mainRunLoop().advance(0.0); }

}  // namespace

UIHarness::UIHarness(UIKit::CGSize size)
    : window_(std::make_shared<UIKit::UIWindow>(UIKit::CGRect{UIKit::CGPointZero, size})) {
    window_->makeKeyAndVisible();
}

UIHarness::~UIHarness() {
    // Touches still down are ended first, while the controllers and views they may be in are still
    // in place.
    window_->cancelAllTouches();
    window_->setRootViewController(nullptr);
}

void UIHarness::show(const std::shared_ptr<UIKit::UIView>& view) {
    window_->addSubview(view);
    window_->layoutWindowIfNeeded();
}

void UIHarness::setRootViewController(const std::shared_ptr<UIKit::UIViewController>& controller) {
    window_->setRootViewController(controller);
    window_->layoutWindowIfNeeded();
}

void UIHarness::down(UIKit::CGPoint point, int finger) {
    window_->fingerDown(finger, point);
    runDue();
}

void UIHarness::move(UIKit::CGPoint point, int finger) {
    window_->fingerMove(finger, point);
    runDue();
}

void UIHarness::up(int finger) {
    window_->fingerUp(finger);
    runDue();
}

void UIHarness::cancel(int finger) {
    window_->fingerCancel(finger);
    runDue();
}

void UIHarness::tap(UIKit::CGPoint point, int count) {
    for (int index = 0; index < count; ++index) {
        // Waits between taps but not before the first, so three taps take 0.2 s.
        if (index > 0) advance(0.1);
        down(point);
        up();
    }
}

void UIHarness::drag(UIKit::CGPoint from, UIKit::CGPoint to, double seconds, int steps) {
    down(from);
    slide(to, seconds, steps);
    up();
}

void UIHarness::slide(UIKit::CGPoint to, double seconds, int steps, int finger) {
    const std::shared_ptr<UIKit::UITouch> touch = window_->touchOfFinger(finger);
    // With that finger not down, nothing moves and no time passes.
    if (!touch) return;
    const UIKit::CGPoint from = touch->locationInView(nullptr);
    // At least one step, since the step count divides below.
    steps = std::max(steps, 1);
    for (int step = 1; step <= steps; ++step) {
        advance(seconds / steps);
        // Each position is computed from the start point, so rounding does not build up: from 10
        // to 50 in 4 steps gives 20, 30, 40 and 50.
        const double share = static_cast<double>(step) / steps;
        move({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}, finger);
    }
}

void UIHarness::swipe(UIKit::CGPoint from, UIKit::CGPoint to, double seconds) { drag(from, to, seconds, 5); }

void UIHarness::longPress(UIKit::CGPoint point, double seconds) {
    down(point);
    advance(seconds);
    up();
}

void UIHarness::advance(double seconds) { Foundation::NSRunLoop::mainRunLoop().advance(seconds); }

bool UIHarness::type(const std::string& text) {
    const bool taken = UIKit::UIKeyInput::typeIntoFirstResponder(text);
    runDue();
    return taken;
}

UIKit::CGPoint UIHarness::centerOf(const UIKit::UIView& view) const {
    const UIKit::CGRect bounds = view.bounds();
    return view.convertPointToView({UIKit::CGRectGetMidX(bounds), UIKit::CGRectGetMidY(bounds)}, window_.get());
}

std::shared_ptr<UIKit::UIImage> UIHarness::picture(UIKit::CGFloat scale) {
    return UIKit::UIViewRenderer::renderWindow(*window_, scale);
}

std::shared_ptr<UIKit::UIImage> UIHarness::pictureOf(UIKit::UIView& view, UIKit::CGFloat scale) {
    return UIKit::UIViewRenderer::imageOfView(view, scale);
}

}  // namespace Drevik::Test
