/*
 * Turns finger input into touches for views, and also hosts the root controller's view, the safe
 * area and the dirty region. An entry in fingers_ lives from fingerDown to finishTouch. Each
 * change updates the touch, then beginChange settles the phases and the shared event_, then
 * dispatch offers the touch to the interceptor before deliverTouchesToViews. lastTap_ carries over
 * from one touch to the next for tap counts.
 */
#include "platform/ui/UIWindow.hpp"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NSRunLoop.hpp"
#include "platform/ui/UIGestureEnvironment.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

namespace {

// A weak reference, so being the key window does not keep a window alive.
Weak<UIWindow>& keyWindowReference() {
    static Weak<UIWindow> window;
    return window;
}

CGFloat distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

NSTimeInterval now() { return Foundation::NSRunLoop::mainRunLoop().currentTime(); }

void sendToView(UIView& view, UITouchPhase phase, const UITouchSet& touches, UIEvent* event) {
    switch (phase) {
        case UITouchPhase::Began:
            view.touchesBegan(touches, event);
            break;
        case UITouchPhase::Moved:
        case UITouchPhase::Stationary:
            view.touchesMoved(touches, event);
            break;
        case UITouchPhase::Ended:
            view.touchesEnded(touches, event);
            break;
        case UITouchPhase::Cancelled:
            view.touchesCancelled(touches, event);
            break;
    }
}

// The view in a shared pointer: owning when a shared pointer owns it, else only borrowed.
std::shared_ptr<UIView> holdView(UIView* view) {
    if (std::shared_ptr<UIView> owned = view->sharedAs<UIView>()) return owned;
    // The aliasing constructor with an empty owner gives a pointer that is not null yet owns
    // nothing; it is good only while the view is kept alive elsewhere.
    return std::shared_ptr<UIView>(std::shared_ptr<UIView>(), view);
}

// The touches grouped by view, views in the order their first touch comes.
std::vector<std::pair<std::shared_ptr<UIView>, UITouchSet>> byView(const UITouchSet& touches) {
    std::vector<std::pair<std::shared_ptr<UIView>, UITouchSet>> groups;
    for (const auto& touch : touches) {
        UIView* view = touch->view();
        if (!view) continue;
        auto group =
            std::find_if(groups.begin(), groups.end(), [view](const auto& g) { return g.first.get() == view; });
        if (group == groups.end()) {
            groups.push_back({holdView(view), {}});
            // push_back may move the storage, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        group->second.addObject(touch);
    }
    return groups;
}

}  // namespace

UIWindow::UIWindow(const CGRect& frame) : UIView(frame), interceptor_(std::make_shared<UIGestureEnvironment>()) {
    noteDirtyRegion(bounds());
}

UIWindow::~UIWindow() = default;

void UIWindow::layoutSubviews() {
    UIView::layoutSubviews();
    if (!rootViewController_) return;
    if (const std::shared_ptr<UIView>& view = rootViewController_->viewIfLoaded(); view && view->superview() == this) {
        view->setFrame(bounds());
    }
    for (std::shared_ptr<UIViewController> presented = rootViewController_->presentedViewController(); presented;
         presented = presented->presentedViewController()) {
        UIView* const container = presented->presentationController()->containerView();
        if (container && container->superview() == this) container->setFrame(bounds());
    }
}

// ---- Controllers

void UIWindow::setRootViewController(const std::shared_ptr<UIViewController>& controller) {
    if (controller == rootViewController_) return;
    // Keeps the old controller alive until its view has been taken out below.
    const std::shared_ptr<UIViewController> old = rootViewController_;
    rootViewController_ = controller;
    if (old) {
        if (const std::shared_ptr<UIView>& view = old->viewIfLoaded(); view && view->superview() == this) {
            view->removeFromSuperview();
        }
    }
    if (controller) {
        const std::shared_ptr<UIView> view = controller->view();
        view->setFrame(bounds());
        // Index 0 puts the root view beneath any presentation containers already in the window.
        insertSubviewAtIndex(view, 0);
    }
    setNeedsLayout();
}

// ---- Key window

UIWindow* UIWindow::keyWindow() { return keyWindowReference().get(); }

void UIWindow::makeKeyWindow() { keyWindowReference() = this; }

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    setHidden(false);
}

// ---- Safe area

void UIWindow::setSafeAreaInsets(const UIEdgeInsets& insets) {
    if (insets == safeAreaInsets_) return;
    safeAreaInsets_ = insets;
    struct Walk {
        static void run(UIView& view) {
            view.safeAreaInsetsDidChange();
            view.setNeedsLayout();
            // Copied after the callback, so views it added are visited and later changes do not
            // disturb the loop.
            const std::vector<std::shared_ptr<UIView>> subviews = view.subviews();
            for (const auto& subview : subviews) run(*subview);
        }
    };
    Walk::run(*this);
}

// ---- Fingers

const UIWindow::Finger* UIWindow::findFinger(int finger) const {
    // The pointer goes into fingers_ and is good only until that list changes, so callers copy the
    // touch before running view code.
    const auto found =
        std::find_if(fingers_.begin(), fingers_.end(), [finger](const Finger& f) { return f.number == finger; });
    return found == fingers_.end() ? nullptr : &*found;
}

std::shared_ptr<UITouch> UIWindow::touchOfFinger(int finger) const {
    const Finger* found = findFinger(finger);
    return found ? found->touch : nullptr;
}

bool UIWindow::viewAcceptsNewTouch(const UIView& view) const {
    for (const Finger& finger : fingers_) {
        const UITouch& other = *finger.touch;
        // fingerDown asks before listing the new finger, so only earlier touches are compared, and
        // those not delivered to a view do not count. With one finger on a view without multiple
        // touch, a second one there is refused; an exclusive view on either side refuses a touch
        // on another view.
        if (!other.deliveredToView_ || !other.view()) continue;
        if (other.view() == &view && !view.isMultipleTouchEnabled()) return false;
        if (other.view() != &view && (other.view()->isExclusiveTouch() || view.isExclusiveTouch())) return false;
    }
    return true;
}

NSUInteger UIWindow::tapCountAt(CGPoint location, NSTimeInterval time) const {
    // Time runs from the end of the last tap to the start of this touch, and distance from where
    // the last tap began. A tap stored with count 1 makes the next one 2, and that one makes the
    // next 3.
    if (lastTap_.valid && time - lastTap_.endTime <= kMultipleTapInterval &&
        distance(location, lastTap_.location) <= kMultipleTapDistance) {
        return lastTap_.count + 1;
    }
    return 1;
}

void UIWindow::refreshEvent(NSTimeInterval time) {
    event_.touches_ = UITouchSet();
    for (const Finger& finger : fingers_) event_.touches_.addObject(finger.touch);
    event_.timestamp_ = time;
}

void UIWindow::beginChange(UITouch& changed, UITouchPhase phase, NSTimeInterval time) {
    // The other fingers become stationary, so handlers can tell from the phases which touch
    // changed.
    for (const Finger& finger : fingers_) {
        if (finger.touch.get() != &changed) finger.touch->phase_ = UITouchPhase::Stationary;
    }
    changed.phase_ = phase;
    changed.timestamp_ = time;
    refreshEvent(time);
}

void UIWindow::fingerDown(int finger, CGPoint location) {
    if (findFinger(finger)) return;
    const NSTimeInterval time = now();
    auto touch = std::make_shared<UITouch>();
    touch->window_ = this;
    touch->location_ = touch->previousLocation_ = touch->firstLocation_ = location;
    touch->tapCount_ = tapCountAt(location, time);
    // With no view hit, the touch is still tracked and offered to the interceptor, but byView
    // leaves it out.
    if (UIView* hit = hitTest(location, &event_)) {
        // A touch keeps its view alive, but not its own window, which holds the touch.
        touch->view_ = hit == this ? std::shared_ptr<UIView>(std::shared_ptr<UIView>(), hit) : holdView(hit);
        touch->deliveredToView_ = viewAcceptsNewTouch(*hit);
    }
    fingers_.push_back({finger, touch});
    beginChange(*touch, UITouchPhase::Began, time);
    dispatch(UITouchPhase::Began, touch);
}

void UIWindow::fingerMove(int finger, CGPoint location) {
    const Finger* const found = findFinger(finger);
    if (!found) return;
    // Dispatch runs outside code that may change fingers_ and leave found invalid; the copy keeps
    // the touch.
    const std::shared_ptr<UITouch> touch = found->touch;
    touch->previousLocation_ = touch->location_;
    touch->location_ = location;
    beginChange(*touch, UITouchPhase::Moved, now());
    dispatch(UITouchPhase::Moved, touch);
}

void UIWindow::fingerUp(int finger) { finishTouch(finger, UITouchPhase::Ended); }

void UIWindow::fingerCancel(int finger) { finishTouch(finger, UITouchPhase::Cancelled); }

void UIWindow::cancelAllTouches() {
    // fingerCancel erases from fingers_, so the numbers are collected first.
    std::vector<int> numbers;
    for (const Finger& finger : fingers_) numbers.push_back(finger.number);
    for (const int number : numbers) fingerCancel(number);
}

void UIWindow::finishTouch(int finger, UITouchPhase phase) {
    const Finger* const found = findFinger(finger);
    if (!found) return;
    const std::shared_ptr<UITouch> touch = found->touch;
    const NSTimeInterval time = now();
    touch->previousLocation_ = touch->location_;
    beginChange(*touch, phase, time);
    // Only the start and end points are compared, so a path that wanders and returns still counts
    // as a tap. A cancelled touch or one that ends too far away clears lastTap_, and the next
    // touch counts from 1.
    if (phase == UITouchPhase::Ended && distance(touch->location_, touch->firstLocation_) <= kMultipleTapDistance) {
        lastTap_ = {true, touch->firstLocation_, time, touch->tapCount_};
    } else {
        lastTap_.valid = false;
    }
    // Dispatched before the erase, so event_ still lists the ending touch while handlers run; the
    // refresh afterwards drops it.
    dispatch(phase, touch);
    std::erase_if(fingers_, [&touch](const Finger& f) { return f.touch == touch; });
    refreshEvent(time);
}

void UIWindow::dispatch(UITouchPhase phase, const std::shared_ptr<UITouch>& touch) {
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    UITouchSet touches{touch};
    if (const std::shared_ptr<UITouchInterceptor> interceptor = interceptor_) {
        UITouchSet withheld;
        interceptor->windowWillDeliverTouches(*this, phase, touches, event_, withheld);
        // Withheld touches miss this delivery only; deliveredToView_ is not changed here.
        for (const auto& held : withheld) touches.removeObject(held.get());
    }
    deliverTouchesToViews(phase, touches);
}

void UIWindow::deliverTouchesToViews(UITouchPhase phase, const UITouchSet& touches) {
    UITouchSet deliverable;
    for (const auto& touch : touches) {
        if (touch->deliveredToView_) deliverable.addObject(touch);
    }
    for (const auto& [view, group] : byView(deliverable)) sendToView(*view, phase, group, &event_);
}

void UIWindow::cancelTouchesInViews(const UITouchSet& touches) {
    UITouchSet cancelled;
    for (const auto& touch : touches) {
        if (touch->deliveredToView_) cancelled.addObject(touch);
        // Cleared before the views are told, so later phases skip these touches and a second
        // cancel sends nothing. The touches stay in fingers_, and the interceptor still sees them.
        touch->deliveredToView_ = false;
    }
    for (const auto& [view, group] : byView(cancelled)) view->touchesCancelled(group, &event_);
}

// ---- What needs drawing

void UIWindow::noteDirtyRegion(const CGRect& rect) {
    const CGRect visible = CGRectIntersection(rect, bounds());
    if (CGRectIsNull(visible) || CGRectIsEmpty(visible)) return;
    // One rectangle holds it all, so it also covers any gap between separate areas. In a window of
    // 320 by 480, a 50 by 50 area at (300, 470) is first cut to 20 by 10.
    dirtyRegion_ = CGRectUnion(dirtyRegion_, visible);
}

void UIWindow::layoutWindowIfNeeded() {
    // Cleared first, so a request made during the layout is not wiped by it.
    pendingLayout_ = false;
    layoutIfNeeded();
}

}  // namespace Drevik::UIKit
