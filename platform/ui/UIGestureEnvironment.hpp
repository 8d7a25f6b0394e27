#ifndef DREVIK_PLATFORM_UI_UIGESTUREENVIRONMENT_HPP
#define DREVIK_PLATFORM_UI_UIGESTUREENVIRONMENT_HPP

#include <list>
#include <memory>
#include <vector>

#include "platform/ui/UIGestureRecognizer.hpp"
#include "platform/ui/UITouchInterceptor.hpp"

namespace Drevik::UIKit {

class UIWindow;

// A window's gesture recognition: it offers each touch to the recognisers of the touch's view and
// its ancestors before the view, keeps back from the view what a recogniser delays, takes touches
// from their views when one recognises, and fails the recognisers a recognising one excludes (the
// rules are UIGestureRecognizer's). Every window has one. Main thread only.
class UIGestureEnvironment : public NSObject, public UITouchInterceptor {
public:
    // The window's environment, or none.
    static UIGestureEnvironment* of(const UIWindow* window);

    void windowWillDeliverTouches(UIWindow& window, UITouchPhase phase, const UITouchSet& touches, UIEvent& event,
                                  UITouchSet& withheld) override;

    // Whether the touch's view has been sent the touch's beginning (rather than having it withheld
    // by a recogniser, or taken away before it saw it).
    bool viewHasSeenTouch(const UITouch& touch) const;

private:
    friend class UIGestureRecognizer;

    // One touch as the environment follows it, until its view has had all of it.
    struct TouchRecord {
        std::shared_ptr<UITouch> touch;
        // Offered the touch when it began, nearest view first.
        std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers;
        // Those that followed it (and may still delay what the view gets of it).
        std::vector<UIGestureRecognizer*> receivers;
        std::vector<UITouchPhase> withheld;  // changes kept from the view, in order
        bool viewSawBegan = false;
        bool viewDone = false;  // the view has had its end or cancel, or gets nothing more
        bool finished = false;  // the finger is gone
    };

    static bool isAllowedTransition(UIGestureRecognizerState from, UIGestureRecognizerState to);
    static bool sendsActions(UIGestureRecognizerState state);

    // ---- From recognisers
    void recognizerWillChangeState(UIGestureRecognizer& recognizer, UIGestureRecognizerState state);
    void recognizerIgnoresTouch(UIGestureRecognizer& recognizer, UITouch& touch);
    // Disabled or taken from its view: ends what it was doing and forgets its touches.
    void recognizerWithdrawn(UIGestureRecognizer& recognizer);

    TouchRecord* recordOf(const UITouch* touch);
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizersFor(UITouch& touch) const;
    void offer(UIGestureRecognizer& recognizer, TouchRecord& record, UITouchPhase phase, UIEvent& event);
    // Whether a recogniser that followed the touch still holds back a change of the phase.
    bool delays(const TouchRecord& record, UITouchPhase phase) const;
    void withholdOrPass(TouchRecord& record, UITouchPhase phase, UITouchSet& withheld);
    void takeTouchesFromViews(UIGestureRecognizer& recognizer);
    void failExcluded(UIGestureRecognizer& recognizer);
    bool excludedByActiveRecognizer(UIGestureRecognizer& recognizer) const;
    bool recognizeTogether(UIGestureRecognizer& a, UIGestureRecognizer& b) const;
    // Of the recognisers it requires to fail: whether one has begun or been recognised, and
    // whether one that follows its touches is still possible.
    bool requiredHasRecognized(const UIGestureRecognizer& recognizer) const;
    bool requiredIsPossible(const UIGestureRecognizer& recognizer) const;
    // Moves on the recognisers that wait for this one, which has failed or recognised.
    void settleWaiting(const UIGestureRecognizer& decided);
    // The other recognisers that followed a touch this one followed.
    std::vector<UIGestureRecognizer*> sharingTouchesWith(const UIGestureRecognizer& recognizer) const;
    void resetIfDone(UIGestureRecognizer& recognizer);
    void resetRecognizer(UIGestureRecognizer& recognizer);
    // Sends the views what recognisers no longer hold back, in order.
    void deliverReleased();
    void dropFinishedRecords();

    Weak<UIWindow> window_;
    std::list<TouchRecord> records_;
    int busy_ = 0;  // nesting of work that records must outlive
    bool delivering_ = false;
    bool deliverAgain_ = false;
};

}  // namespace Drevik::UIKit

#endif
