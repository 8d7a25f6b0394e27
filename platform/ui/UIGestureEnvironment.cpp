/*
 * Stands between a window and its views, offering touches to gesture recognisers and deciding
 * when, or whether, the touched view hears of them. windowWillDeliverTouches keeps a TouchRecord
 * per touch, offers the phase to the recognisers, then passes it or queues it in the record.
 * Recognisers report to recognizerWillChangeState, which settles conflicts and may take the touch
 * from the views. deliverReleased replays queued phases in order. Callbacks can re-enter, so busy_
 * counts the nested work, and records are dropped only when it is back at zero.
 */
#include "platform/ui/UIGestureEnvironment.hpp"

#include <algorithm>

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "platform/ui/UITapGestureRecognizer.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

using State = UIGestureRecognizerState;

bool isActive(State state) { return state == State::Began || state == State::Changed; }

bool isFinished(State state) { return state == State::Ended || state == State::Cancelled || state == State::Failed; }

// The platform's own tapping controls keep a single tap from the tap recognisers of the views
// around them, so a button in a tappable view still works.
bool controlKeepsTapFrom(const UIView& touched, const UIGestureRecognizer& recognizer) {
    // Only a one-finger single tap is kept back. A double tap or another kind of recogniser still
    // gets the touch.
    const auto* tap = dynamic_cast<const UITapGestureRecognizer*>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 1 || tap->numberOfTouchesRequired() != 1) return false;
    // A recogniser attached to the control itself is not held back.
    if (recognizer.view() == &touched) return false;
    return dynamic_cast<const UIButton*>(&touched) || dynamic_cast<const UISwitch*>(&touched) ||
           dynamic_cast<const UIStepper*>(&touched) || dynamic_cast<const UISegmentedControl*>(&touched);
}

}  // namespace

// The table of legal moves. A recogniser that has not begun cannot be cancelled, only fail, and no
// move leads out of a finished state; resetIfDone deals with those.
bool UIGestureEnvironment::isAllowedTransition(State from, State to) {
    switch (from) {
        case State::Possible:
            return to == State::Began || to == State::Recognized || to == State::Failed;
        case State::Began:
        case State::Changed:
            return to == State::Changed || to == State::Ended || to == State::Cancelled;
        case State::Ended:
        case State::Cancelled:
        case State::Failed:
            break;
    }
    return false;
}

// Cancelled does send, so a target that was told of Began also hears that the gesture was broken
// off.
bool UIGestureEnvironment::sendsActions(State state) { return state != State::Possible && state != State::Failed; }

UIGestureEnvironment* UIGestureEnvironment::of(const UIWindow* window) {
    // Null as well when the window's interceptor is of some other type.
    return window ? dynamic_cast<UIGestureEnvironment*>(window->touchInterceptor().get()) : nullptr;
}

bool UIGestureEnvironment::viewHasSeenTouch(const UITouch& touch) const {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [&touch](const TouchRecord& record) { return record.touch.get() == &touch; });
    // A touch with no record was never held back here, so it counts as seen.
    return found == records_.end() || found->viewSawBegan;
}

UIGestureEnvironment::TouchRecord* UIGestureEnvironment::recordOf(const UITouch* touch) {
    const auto found = std::find_if(records_.begin(), records_.end(),
                                    [touch](const TouchRecord& record) { return record.touch.get() == touch; });
    // The records are in a list, so this pointer stays valid while others are added or removed,
    // until its own record is dropped.
    return found == records_.end() ? nullptr : &*found;
}

// ---- Touches from the window

void UIGestureEnvironment::windowWillDeliverTouches(UIWindow& window, UITouchPhase phase, const UITouchSet& touches,
                                                    UIEvent& event, UITouchSet& withheld) {
    const std::shared_ptr<NSObject> keep = sharedAs<NSObject>();
    window_ = &window;
    // Recogniser callbacks can come back through recognizerWillChangeState, which ends by dropping
    // finished records. The count keeps the record used below alive.
    ++busy_;
    for (const auto& touch : touches) {
        if (phase == UITouchPhase::Began && !recordOf(touch.get())) {
            records_.push_back({touch, recognizersFor(*touch), {}, {}});
        }
        TouchRecord* const record = recordOf(touch.get());
        // A touch that did not begin under this environment has no record and is left alone.
        if (!record) continue;
        const std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers = record->recognizers;
        // The order matters. Recognisers see the phase first, because the states they reach decide
        // whether withholdOrPass holds it back. Resets come last, as they remove a recogniser from
        // the record's receivers.
        for (const auto& recognizer : recognizers) offer(*recognizer, *record, phase, event);
        if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) record->finished = true;
        withholdOrPass(*record, phase, withheld);
        for (const auto& recognizer : recognizers) resetIfDone(*recognizer);
    }
    --busy_;
    deliverReleased();
    dropFinishedRecords();
}

std::vector<std::shared_ptr<UIGestureRecognizer>> UIGestureEnvironment::recognizersFor(UITouch& touch) const {
    std::vector<std::shared_ptr<UIGestureRecognizer>> found;
    // Walks outward from the touched view, so recognisers on inner views are offered the touch
    // before those on their ancestors.
    for (UIView* view = touch.view(); view; view = view->superview()) {
        const std::vector<std::shared_ptr<UIGestureRecognizer>> attached = view->gestureRecognizers();
        for (const auto& recognizer : attached) {
            // The list is built once, when the touch begins. A recogniser that is disabled, still
            // finished or refused by its delegate at that moment gets nothing of this touch later
            // on.
            if (!recognizer->isEnabled() || isFinished(recognizer->state())) continue;
            if (controlKeepsTapFrom(*touch.view(), *recognizer)) continue;
            UIGestureRecognizerDelegate* const delegate = recognizer->delegate();
            if (delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, touch)) continue;
            found.push_back(recognizer);
        }
    }
    return found;
}

void UIGestureEnvironment::offer(UIGestureRecognizer& recognizer, TouchRecord& record, UITouchPhase phase,
                                 UIEvent& event) {
    const bool ends = phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled;
    UITouch* const touch = record.touch.get();
    if (phase == UITouchPhase::Began) {
        const UIView* view = recognizer.view();
        // Tested again although recognizersFor has checked, since callbacks of a recogniser
        // earlier in the same round may have disabled, detached or finished this one.
        if (!recognizer.isEnabled() || !view || view->window() != window_.get() || isFinished(recognizer.state())) {
            return;
        }
        recognizer.environment_ = this;
        recognizer.touches_.addObject(record.touch);
        record.receivers.push_back(&recognizer);
    } else if (!recognizer.touches_.containsObject(touch)) {
        return;
    }
    // A finished recogniser gets no more callbacks, but its touch is still removed at the end, so
    // that resetIfDone can find its set empty.
    if (!isFinished(recognizer.state())) {
        const UITouchSet set{record.touch};
        switch (phase) {
            case UITouchPhase::Began:
                recognizer.touchesBegan(set, &event);
                break;
            case UITouchPhase::Moved:
            case UITouchPhase::Stationary:
                recognizer.touchesMoved(set, &event);
                break;
            case UITouchPhase::Ended:
                recognizer.touchesEnded(set, &event);
                break;
            case UITouchPhase::Cancelled:
                recognizer.touchesCancelled(set, &event);
                break;
        }
        recognizer.rememberLocation();
    }
    if (ends) recognizer.touches_.removeObject(touch);
}

bool UIGestureEnvironment::delays(const TouchRecord& record, UITouchPhase phase) const {
    for (const UIGestureRecognizer* recognizer : record.receivers) {
        // Only an undecided recogniser holds a touch up; once it has recognised or failed, its
        // delay no longer counts.
        if (!recognizer->isEnabled() || recognizer->state() != State::Possible) continue;
        // The end of a touch has its own setting. A recogniser that delays only ends lets Began
        // and Moved through at once and holds back Ended.
        if (phase == UITouchPhase::Ended ? recognizer->delaysTouchesEnded() : recognizer->delaysTouchesBegan()) {
            return true;
        }
    }
    return false;
}

void UIGestureEnvironment::withholdOrPass(TouchRecord& record, UITouchPhase phase, UITouchSet& withheld) {
    // The view has had its last phase, or the touch was taken from it, so whatever follows is
    // withheld.
    if (record.viewDone) {
        withheld.addObject(record.touch);
        return;
    }
    if (phase == UITouchPhase::Cancelled) {
        // A view that never saw the touch begin hears nothing of it.
        record.viewDone = true;
        if (!record.viewSawBegan) withheld.addObject(record.touch);
        record.withheld.clear();
        return;
    }
    // Once something is queued, later phases queue behind it even if nothing delays them any more.
    // With Began and Moved waiting, an Ended joins them and cannot overtake Began.
    if (!record.withheld.empty() || delays(record, phase)) {
        record.withheld.push_back(phase);
        withheld.addObject(record.touch);
        return;
    }
    if (phase == UITouchPhase::Began) record.viewSawBegan = true;
    if (phase == UITouchPhase::Ended) record.viewDone = true;
}

void UIGestureEnvironment::deliverReleased() {
    // Delivering to views can change recogniser states and lead back here. The inner call only
    // asks for another pass, so phases are not delivered from inside one another and keep their
    // order.
    if (delivering_) {
        deliverAgain_ = true;
        return;
    }
    UIWindow* const window = window_.get();
    if (!window) return;
    // View code run by the delivery may release the window.
    const std::shared_ptr<UIView> keepWindow = window->sharedAs<UIView>();
    delivering_ = true;
    // Keeps dropFinishedRecords from removing a record while the loop stands on it.
    ++busy_;
    do {
        deliverAgain_ = false;
        for (TouchRecord& record : records_) {
            while (!record.viewDone && !record.withheld.empty()) {
                const UITouchPhase phase = record.withheld.front();
                // Stops this record at its first phase still delayed; the other records go on.
                // Began and Moved may go out while Ended waits.
                if (delays(record, phase)) break;
                // The queue and flags are updated before the delivery, because view code may lead
                // to takeTouchesFromViews, which reads viewSawBegan and clears the queue.
                record.withheld.erase(record.withheld.begin());
                if (phase == UITouchPhase::Began) record.viewSawBegan = true;
                if (phase == UITouchPhase::Ended) record.viewDone = true;
                window->deliverTouchesToViews(phase, UITouchSet{record.touch});
            }
        }
    } while (deliverAgain_);
    --busy_;
    delivering_ = false;
}

void UIGestureEnvironment::dropFinishedRecords() {
    if (busy_ > 0) return;
    // Both are needed: a lifted touch whose Ended is still queued has finished, but its view is
    // not done, so the record stays.
    records_.remove_if([](const TouchRecord& record) { return record.finished && record.viewDone; });
}

// ---- State changes

std::vector<UIGestureRecognizer*> UIGestureEnvironment::sharingTouchesWith(
    const UIGestureRecognizer& recognizer) const {
    std::vector<UIGestureRecognizer*> others;
    for (const TouchRecord& record : records_) {
        const auto& receivers = record.receivers;
        if (std::find(receivers.begin(), receivers.end(), &recognizer) == receivers.end()) continue;
        for (UIGestureRecognizer* other : receivers) {
            // Two recognisers may share several touches; each is listed once.
            if (other != &recognizer && std::find(others.begin(), others.end(), other) == others.end()) {
                others.push_back(other);
            }
        }
    }
    return others;
}

bool UIGestureEnvironment::recognizeTogether(UIGestureRecognizer& a, UIGestureRecognizer& b) const {
    UIGestureRecognizerDelegate* const first = a.delegate();
    UIGestureRecognizerDelegate* const second = b.delegate();
    // One delegate's yes is enough. The second is asked only if the first is absent or says no.
    return (first && first->gestureRecognizerShouldRecognizeSimultaneously(a, b)) ||
           (second && second->gestureRecognizerShouldRecognizeSimultaneously(b, a));
}

bool UIGestureEnvironment::excludedByActiveRecognizer(UIGestureRecognizer& recognizer) const {
    for (UIGestureRecognizer* other : sharingTouchesWith(recognizer)) {
        if (isActive(other->state()) && !recognizeTogether(recognizer, *other)) return true;
    }
    return false;
}

void UIGestureEnvironment::recognizerWillChangeState(UIGestureRecognizer& recognizer, State state) {
    const State previous = recognizer.state_;
    // A move the table does not allow is ignored without any notice.
    if (!isAllowedTransition(previous, state)) return;
    const std::shared_ptr<NSObject> keep = sharedAs<NSObject>();
    const std::shared_ptr<NSObject> keepRecognizer = recognizer.sharedAs<NSObject>();
    const bool starts = previous == State::Possible && (state == State::Began || state == State::Recognized);
    // Starting is the step that needs permission. The view is asked first, then the delegate if
    // the view agrees, then the other recognisers on the same touches and those required to fail.
    // A refusal turns the request into Failed.
    if (starts) {
        bool allowed = true;
        if (UIView* view = recognizer.view()) allowed = view->gestureRecognizerShouldBegin(recognizer);
        if (UIGestureRecognizerDelegate* delegate = recognizer.delegate(); allowed && delegate) {
            allowed = delegate->gestureRecognizerShouldBegin(recognizer);
        }
        if (allowed && (excludedByActiveRecognizer(recognizer) || requiredHasRecognized(recognizer))) allowed = false;
        if (!allowed) {
            state = State::Failed;
        } else if (requiredIsPossible(recognizer)) {
            // The recogniser stays Possible and sends nothing yet. The wish is stored, and
            // settleWaiting repeats it later, which puts the same questions to the view and
            // delegate again.
            recognizer.waitingState_ = state;
            return;
        }
    }
    recognizer.waitingState_.reset();
    recognizer.state_ = state;
    ++busy_;
    if (starts && state != State::Failed) {
        // Touches are taken and rivals failed before the actions run, so the actions find the
        // conflict already settled.
        if (recognizer.cancelsTouchesInView()) takeTouchesFromViews(recognizer);
        failExcluded(recognizer);
    }
    if (sendsActions(state)) recognizer.sendActions();
    // A start or a failure is what waiting recognisers depend on; a change from Began to Changed
    // decides nothing new.
    if (starts || state == State::Failed) settleWaiting(recognizer);
    --busy_;
    resetIfDone(recognizer);
    deliverReleased();
    dropFinishedRecords();
}

bool UIGestureEnvironment::requiredHasRecognized(const UIGestureRecognizer& recognizer) const {
    for (const Weak<UIGestureRecognizer>& required : recognizer.requiredToFail_) {
        const UIGestureRecognizer* other = required.get();
        // Judged by state alone, whether or not the two share a touch. A required recogniser that
        // no longer exists is passed over.
        if (other && (isActive(other->state()) || other->state() == State::Ended)) return true;
    }
    return false;
}

bool UIGestureEnvironment::requiredIsPossible(const UIGestureRecognizer& recognizer) const {
    const std::vector<UIGestureRecognizer*> sharing = sharingTouchesWith(recognizer);
    for (const Weak<UIGestureRecognizer>& required : recognizer.requiredToFail_) {
        UIGestureRecognizer* const other = required.get();
        // Waits only for recognisers holding one of the same touches. One that received none of
        // them has nothing to decide, and waiting for it might never end.
        if (other && other->isEnabled() && other->state() == State::Possible &&
            std::find(sharing.begin(), sharing.end(), other) != sharing.end()) {
            return true;
        }
    }
    return false;
}

// Repeats the requests held up by the decided recogniser. If a single tap requires a double tap to
// fail, the single tap's request waits; when the double tap fails, it is asked again here and can
// go through.
void UIGestureEnvironment::settleWaiting(const UIGestureRecognizer& decided) {
    // Collected before acting, with strong references, because each repeated request can re-enter
    // and change records and recognisers.
    std::vector<std::shared_ptr<UIGestureRecognizer>> waiting;
    for (const TouchRecord& record : records_) {
        for (const auto& candidate : record.recognizers) {
            const auto& required = candidate->requiredToFail_;
            const bool waitsForIt = std::any_of(required.begin(), required.end(),
                                                [&decided](const auto& other) { return other.get() == &decided; });
            if (candidate->waitingState_ && waitsForIt &&
                std::find(waiting.begin(), waiting.end(), candidate) == waiting.end()) {
                waiting.push_back(candidate);
            }
        }
    }
    for (const auto& candidate : waiting) {
        const std::optional<State> wanted = std::exchange(candidate->waitingState_, std::nullopt);
        // Asked again, it fails if the decided one recognised, waits on if another is undecided.
        if (wanted && candidate->state_ == State::Possible) recognizerWillChangeState(*candidate, *wanted);
    }
}

void UIGestureEnvironment::takeTouchesFromViews(UIGestureRecognizer& recognizer) {
    UIWindow* const window = window_.get();
    for (TouchRecord& record : records_) {
        if (record.viewDone) continue;
        const auto& receivers = record.receivers;
        if (std::find(receivers.begin(), receivers.end(), &recognizer) == receivers.end()) continue;
        // Queued phases are discarded, not delivered. A cancel goes only to a view that saw the
        // touch begin, and viewDone is set first because that cancel runs view code.
        record.withheld.clear();
        record.viewDone = true;
        if (record.viewSawBegan && window) window->cancelTouchesInViews(UITouchSet{record.touch});
    }
}

void UIGestureEnvironment::failExcluded(UIGestureRecognizer& recognizer) {
    // Works on a separate vector, as each failure re-enters recognizerWillChangeState and may
    // change the receivers. A failure does not call this method again, so the recursion stays
    // bounded.
    for (UIGestureRecognizer* other : sharingTouchesWith(recognizer)) {
        if (other->state() == State::Possible && !recognizeTogether(recognizer, *other)) {
            recognizerWillChangeState(*other, State::Failed);
        }
    }
}

void UIGestureEnvironment::recognizerIgnoresTouch(UIGestureRecognizer& recognizer, UITouch& touch) {
    recognizer.touches_.removeObject(&touch);
    // No longer a receiver, it cannot delay this touch any more, so phases queued on its account
    // may now go out.
    if (TouchRecord* record = recordOf(&touch)) std::erase(record->receivers, &recognizer);
    deliverReleased();
}

void UIGestureEnvironment::recognizerWithdrawn(UIGestureRecognizer& recognizer) {
    const std::shared_ptr<NSObject> keep = sharedAs<NSObject>();
    const std::shared_ptr<NSObject> keepRecognizer = recognizer.sharedAs<NSObject>();
    // Sets the state directly, asking no delegate. Only a gesture under way sends Cancelled; one
    // still undecided goes without any action.
    if (isActive(recognizer.state_)) {
        recognizer.state_ = State::Cancelled;
        ++busy_;
        recognizer.sendActions();
        --busy_;
    }
    resetRecognizer(recognizer);
    // Must follow the reset: the recogniser is then in no record's receivers, so those waiting for
    // it no longer find it possible.
    settleWaiting(recognizer);
    deliverReleased();
    dropFinishedRecords();
}

void UIGestureEnvironment::resetIfDone(UIGestureRecognizer& recognizer) {
    // A finished recogniser keeps its state until its last touch is gone. If a two-finger gesture
    // fails with one finger still down, a new finger cannot start it again.
    if (isFinished(recognizer.state_) && recognizer.touches_.empty()) resetRecognizer(recognizer);
}

void UIGestureEnvironment::resetRecognizer(UIGestureRecognizer& recognizer) {
    for (TouchRecord& record : records_) std::erase(record.receivers, &recognizer);
    recognizer.resetNow();
}

}  // namespace Drevik::UIKit
