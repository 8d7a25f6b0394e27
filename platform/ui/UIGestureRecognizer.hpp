#ifndef DREVIK_PLATFORM_UI_UIGESTURERECOGNIZER_HPP
#define DREVIK_PLATFORM_UI_UIGESTURERECOGNIZER_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UITouch.hpp"

namespace Drevik::Foundation {
class NSTimer;
}

namespace Drevik::UIKit {

class NSCoder;
class UIClassRegistry;
class UIEvent;
class UIGestureEnvironment;
class UIView;

enum class UIGestureRecognizerState : int {
    Possible = 0,
    Began = 1,
    Changed = 2,
    Ended = 3,
    Cancelled = 4,
    Failed = 5,
    Recognized = Ended,  // a discrete gesture ends as it is recognised
};

class UIGestureRecognizer;

// What a recogniser asks its delegate; every answer is yes but the one about recognising together
// with another recogniser.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer);
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& recognizer,
                                                                UIGestureRecognizer& other);
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch);
};

// Turns the touches of a view (and of its subviews) into one gesture and sends its actions.
//
// A recogniser is held by its view. The window offers every touch to the recognisers of the
// touch's view and its ancestors (the nearest view's first) before the view sees it; they follow
// the touch until it ends. A recogniser starts Possible and either fails or, once its gesture
// shows, begins (a continuous gesture: Began, Changed..., Ended or Cancelled) or is recognised at
// once (a discrete one); actions go to every target on each of those steps. When all the touches
// it followed are gone it is reset to Possible.
//
// When a recogniser begins (or is recognised) the window takes its touches from their views when
// cancelsTouchesInView is on (a view that had a touch gets touchesCancelled and nothing more of
// it; one that had not seen it yet never does), and the other recognisers following those touches
// fail unless a delegate lets the two recognise together; one cannot begin while another that
// shares its touches is in a gesture. delaysTouchesBegan keeps new touches from the view while the
// recogniser is Possible (they arrive, in order, when it fails); delaysTouchesEnded, on at first,
// keeps a touch's end from the view while the recogniser is still Possible after it (a double tap
// waiting for the second tap). Before it begins, its view and then its delegate are asked, and it
// waits for the recognisers it requires to fail. As on the platform, a single tap on a button,
// switch, stepper or segmented control is not offered to the one-finger single-tap recognisers of
// the views around it.
// Main thread only.
class UIGestureRecognizer : public NSObject {
public:
    UIGestureRecognizer();
    UIGestureRecognizer(NSObject* target, const std::string& action);
    // From an interface file: enabled, cancelsTouchesInView, delaysTouchesBegan,
    // delaysTouchesEnded. Its view and actions are the file's to connect.
    explicit UIGestureRecognizer(NSCoder& coder);
    ~UIGestureRecognizer() override;

    static void registerClass(UIClassRegistry& registry);

    UIGestureRecognizerState state() const { return state_; }
    // The view it is attached to, or none.
    UIView* view() const { return view_.get(); }

    bool isEnabled() const { return enabled_; }
    // Switching off ends what it is doing: a gesture in progress is cancelled (its actions are
    // sent), a possible one fails, and it forgets its touches.
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }

    UIGestureRecognizerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIGestureRecognizerDelegate* delegate) { delegate_ = delegate; }

    // Waits, when its gesture shows, until the other recogniser (following the same touches) has
    // failed, and fails when the other recognises: a pan that lets a swipe on the same view go
    // first, a single tap that waits out a double tap. Each call adds one.
    void requireGestureRecognizerToFail(UIGestureRecognizer* other);

    // ---- Target-action: the action (a selector its target's class registered) is called with the
    // recogniser as sender. Targets are held weakly; the same pair is added once.
    void addTarget(NSObject* target, const std::string& action);
    // A null target stands for every target, an empty action for every action.
    void removeTarget(NSObject* target, const std::string& action);

    // ---- Where: the middle of the touches it follows, in the view's coordinates (the window's for
    // none); once they are gone or the gesture is over, where they last were.
    CGPoint locationInView(const UIView* view) const;
    NSUInteger numberOfTouches() const { return touches_.count(); }
    // The touch's location; the recogniser's location for an index beyond its touches.
    CGPoint locationOfTouch(NSUInteger index, const UIView* view) const;
    // The touches it follows now.
    const UITouchSet& touches() const { return touches_; }

protected:
    // ---- For subclasses: the touches it is offered (only those it follows), as a view gets them.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    // Back to Possible, with no touches; subclasses forget their gesture here.
    virtual void reset();
    // Moves the state on. A change to Began or Recognized may turn into Failed (see above);
    // changes the platform does not allow (from a finished state, or back to Possible) are ignored.
    void setState(UIGestureRecognizerState state);
    // Stops following the touch.
    void ignoreTouch(UITouch& touch);
    // Runs the step once after the interval on the main run loop, unless the timer is stopped (or
    // started again) or the recogniser reset first.
    void startTimer(NSTimeInterval interval, std::function<void()> step);
    void stopTimer();
    // locationInView in window coordinates.
    CGPoint centroidInWindow() const;

private:
    friend class UIGestureEnvironment;
    friend class UIView;

    struct TargetAction {
        Weak<NSObject> target;
        std::string action;
    };

    void sendActions();
    void rememberLocation();
    // Forgets the touches and the gesture without asking anyone: back to Possible.
    void resetNow();
    // Switched off or taken from its view: ends what it was doing.
    void withdraw();

    UIGestureRecognizerState state_ = UIGestureRecognizerState::Possible;
    Weak<UIView> view_;
    Weak<UIGestureEnvironment> environment_;
    Weak<UIGestureRecognizerDelegate> delegate_;
    std::vector<TargetAction> targets_;
    std::vector<Weak<UIGestureRecognizer>> requiredToFail_;
    // The state it moves to once the recognisers it requires to fail have failed.
    std::optional<UIGestureRecognizerState> waitingState_;
    UITouchSet touches_;
    std::shared_ptr<Foundation::NSTimer> timer_;
    CGPoint lastLocation_;  // window coordinates
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
};

}  // namespace Drevik::UIKit

#endif
