/*
 * Keeps what one recogniser knows: its targets, the touches it follows, the last place they were,
 * a state it waits to enter and its timer. State changes, ignored touches and withdrawal go to the
 * window's environment when one is set, since other recognisers and the view may be concerned;
 * without one they are settled here. A change of state made here sends the actions, and resetNow
 * then clears the gesture while targets, settings and last location stay.
 */
#include "platform/ui/UIGestureRecognizer.hpp"

#include <algorithm>

#include "platform/foundation/NSTimer.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIGestureEnvironment.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

bool UIGestureRecognizerDelegate::gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }

bool UIGestureRecognizerDelegate::gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& /*recognizer*/,
                                                                                 UIGestureRecognizer& /*other*/) {
    return false;
}

bool UIGestureRecognizerDelegate::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& /*recognizer*/,
                                                                      UITouch& /*touch*/) {
    return true;
}

UIGestureRecognizer::UIGestureRecognizer() = default;

UIGestureRecognizer::UIGestureRecognizer(NSObject* target, const std::string& action) { addTarget(target, action); }

UIGestureRecognizer::UIGestureRecognizer(NSCoder& coder) {
    coder.decode("enabled", enabled_);
    coder.decode("cancelsTouchesInView", cancelsTouchesInView_);
    coder.decode("delaysTouchesBegan", delaysTouchesBegan_);
    coder.decode("delaysTouchesEnded", delaysTouchesEnded_);
}

UIGestureRecognizer::~UIGestureRecognizer() { stopTimer(); }

void UIGestureRecognizer::registerClass(UIClassRegistry& registry) {
    registry.add<UIGestureRecognizer>("UIGestureRecognizer", "NSObject")
        .property("enabled", &UIGestureRecognizer::setEnabled)
        .property("cancelsTouchesInView", &UIGestureRecognizer::setCancelsTouchesInView)
        .property("delaysTouchesBegan", &UIGestureRecognizer::setDelaysTouchesBegan)
        .property("delaysTouchesEnded", &UIGestureRecognizer::setDelaysTouchesEnded)
        .outlet("requireGestureRecognizerToFail", &UIGestureRecognizer::requireGestureRecognizerToFail);
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before withdrawing, so that actions sent while the gesture is being ended already find
    // the recogniser disabled.
    enabled_ = enabled;
    if (!enabled) withdraw();
}

void UIGestureRecognizer::withdraw() {
    if (UIGestureEnvironment* environment = environment_.get()) {
        environment->recognizerWithdrawn(*this);
    } else {
        resetNow();
    }
}

void UIGestureRecognizer::requireGestureRecognizerToFail(UIGestureRecognizer* other) {
    // Requiring itself is dropped: it would be waiting for its own failure before it could begin.
    if (other && other != this) requiredToFail_.emplace_back(other);
}

// ---- Target-action

void UIGestureRecognizer::addTarget(NSObject* target, const std::string& action) {
    if (!target || action.empty()) return;
    for (const TargetAction& entry : targets_) {
        if (entry.target.get() == target && entry.action == action) return;
    }
    targets_.push_back({target, action});
}

void UIGestureRecognizer::removeTarget(NSObject* target, const std::string& action) {
    // Entries whose target has gone are swept out on every call, whatever the arguments. With a
    // null target and the action "tap", "tap" goes from each target, while a live target's other
    // actions stay.
    std::erase_if(targets_, [&](const TargetAction& entry) {
        return !entry.target ||
               ((!target || entry.target.get() == target) && (action.empty() || entry.action == action));
    });
}

void UIGestureRecognizer::sendActions() {
    // An action may release the view holding this recogniser, or change the targets.
    const std::shared_ptr<NSObject> keep = sharedAs<NSObject>();
    // The loop runs over a copy, so an action may add or remove targets without upsetting it. A
    // target added meanwhile waits for the next sending; one removed meanwhile still gets this one
    // if it is alive.
    const std::vector<TargetAction> entries = targets_;
    const UIClassRegistry& registry = UIClassRegistry::shared();
    for (const TargetAction& entry : entries) {
        NSObject* const target = entry.target.get();
        if (!target) continue;
        // An earlier action may have released this target, hence the check above; the lock keeps
        // it alive through its own action.
        const std::shared_ptr<NSObject> keepTarget = entry.target.lock();
        registry.performAction(*target, entry.action, this, nullptr);
    }
}

// ---- Where

CGPoint UIGestureRecognizer::centroidInWindow() const {
    // Once the gesture is over, the remembered place answers even if fingers are still followed,
    // so lifting them one by one doesn't shift it. Before that it is the plain average: touches at
    // (10, 20) and (30, 40) give (20, 30).
    const bool over = state_ == UIGestureRecognizerState::Ended || state_ == UIGestureRecognizerState::Cancelled ||
                      state_ == UIGestureRecognizerState::Failed;
    if (touches_.empty() || over) return lastLocation_;
    CGPoint sum;
    for (const auto& touch : touches_) {
        const CGPoint location = touch->locationInView(nullptr);
        sum.x += location.x;
        sum.y += location.y;
    }
    const auto count = static_cast<CGFloat>(touches_.count());
    return {sum.x / count, sum.y / count};
}

void UIGestureRecognizer::rememberLocation() {
    // Has an effect only while touches are still followed and the state isn't a finished one;
    // afterwards centroidInWindow returns lastLocation_ itself. It therefore has to run before the
    // touches are dropped or the gesture ends.
    if (!touches_.empty()) lastLocation_ = centroidInWindow();
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
    const CGPoint inWindow = centroidInWindow();
    return view ? view->convertPointFromView(inWindow, nullptr) : inWindow;
}

CGPoint UIGestureRecognizer::locationOfTouch(NSUInteger index, const UIView* view) const {
    if (index >= touches_.count()) return locationInView(view);
    return (touches_.begin() + static_cast<std::ptrdiff_t>(index))->get()->locationInView(view);
}

// ---- For subclasses

void UIGestureRecognizer::touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}
void UIGestureRecognizer::touchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}
void UIGestureRecognizer::touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}
void UIGestureRecognizer::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {}
void UIGestureRecognizer::reset() {}

// With an environment, state_ is not written here, and the change may be held back or become
// Failed. A subclass should read state() afterwards rather than assume it got what it asked for.
void UIGestureRecognizer::setState(UIGestureRecognizerState state) {
    if (UIGestureEnvironment* environment = environment_.get()) {
        environment->recognizerWillChangeState(*this, state);
        return;
    }
    // Not following any window's touches: nobody else to ask.
    if (!UIGestureEnvironment::isAllowedTransition(state_, state)) return;
    // Written before the actions go out, so that a target asking the sender for its state sees the
    // new one.
    state_ = state;
    if (UIGestureEnvironment::sendsActions(state)) sendActions();
}

void UIGestureRecognizer::ignoreTouch(UITouch& touch) {
    if (UIGestureEnvironment* environment = environment_.get()) {
        environment->recognizerIgnoresTouch(*this, touch);
    } else {
        touches_.removeObject(&touch);
    }
}

void UIGestureRecognizer::startTimer(NSTimeInterval interval, std::function<void()> step) {
    // There is one timer at most: starting again replaces the step still pending.
    stopTimer();
    // The weak reference is checked when the timer fires, so a step that captures the recogniser
    // by plain pointer doesn't run after it has gone.
    Weak<UIGestureRecognizer> self(this);
    timer_ = Foundation::NSTimer::scheduledTimerWithTimeInterval(interval, false,
                                                                 [self, step = std::move(step)](Foundation::NSTimer&) {
                                                                     if (self) step();
                                                                 });
}

void UIGestureRecognizer::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

// Writes state_ directly, because setState ignores a move back to Possible, and so sends no
// actions. The waiting state is cleared too, or it would carry over into the next gesture. The
// subclass's reset runs last and finds the recogniser Possible, without touches or timer.
void UIGestureRecognizer::resetNow() {
    stopTimer();
    state_ = UIGestureRecognizerState::Possible;
    waitingState_.reset();
    touches_ = UITouchSet();
    reset();
}

}  // namespace Drevik::UIKit
