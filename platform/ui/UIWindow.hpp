#ifndef DREVIK_PLATFORM_UI_UIWINDOW_HPP
#define DREVIK_PLATFORM_UI_UIWINDOW_HPP

#include <memory>
#include <vector>

#include "platform/ui/UIEvent.hpp"
#include "platform/ui/UITouchInterceptor.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class UIViewController;

// The top of a view tree: where touches come in and what is drawn. A window has no superview and
// is the end of the responder chain. Its root view controller's view fills it.
//
// Touches: whoever drives the window (a real window, the headless harness) reports fingers by
// number; the window makes a touch for each, hit-tests its first point, offers every change to the
// touch interceptor (gesture recognition) and then sends it to the touch's view, grouped by view.
// The run loop's clock stamps touches and decides tap counts: a touch that begins within 0.35 s
// after a tap ended and within 20 points of where that tap began counts one more.
//
// Drawing: the window remembers the region that views asked to be drawn again and whether a
// layout pass is pending; whoever shows it lays it out, draws it (UIViewRenderer) and clears the
// region. Main thread only.
class UIWindow : public UIView {
public:
    static constexpr NSTimeInterval kMultipleTapInterval = 0.35;
    static constexpr CGFloat kMultipleTapDistance = 20.0;

    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    UIWindow* window() const override { return const_cast<UIWindow*>(this); }
    UIResponder* nextResponder() const override { return nullptr; }
    // The root view controller's view and the containers of the controllers it presents (and they
    // present) fill the window.
    void layoutSubviews() override;

    // ---- Controllers
    const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
    // Replaces the root controller's view with the new one's (loading it), which then appears.
    void setRootViewController(const std::shared_ptr<UIViewController>& controller);

    // ---- Key window: the one typing and alerts go to.
    static UIWindow* keyWindow();
    bool isKeyWindow() const { return keyWindow() == this; }
    void makeKeyWindow();
    void makeKeyAndVisible();

    // ---- Safe area: the insets of the screen's edges that views keep clear (zero at first).
    const UIEdgeInsets& windowSafeAreaInsets() const { return safeAreaInsets_; }
    // Tells every view of the window when they change.
    void setSafeAreaInsets(const UIEdgeInsets& insets);

    // ---- Fingers. A finger already down is not put down again; a finger that is not down is
    // neither moved nor lifted. Locations are in window coordinates.
    void fingerDown(int finger, CGPoint location);
    void fingerMove(int finger, CGPoint location);
    void fingerUp(int finger);
    void fingerCancel(int finger);
    // Cancels every touch on the window.
    void cancelAllTouches();
    // The touch of the finger while it is down; none otherwise.
    std::shared_ptr<UITouch> touchOfFinger(int finger) const;

    // ---- For gesture recognition (see UITouchInterceptor); a window starts with a
    // UIGestureEnvironment of its own.
    void setTouchInterceptor(const std::shared_ptr<UITouchInterceptor>& interceptor) { interceptor_ = interceptor; }
    const std::shared_ptr<UITouchInterceptor>& touchInterceptor() const { return interceptor_; }
    // Sends touches of the phase to their views now, each view once with its touches; touches
    // taken from their views are skipped.
    void deliverTouchesToViews(UITouchPhase phase, const UITouchSet& touches);
    // Sends touchesCancelled to the touches' views and sends them none of these touches again.
    void cancelTouchesInViews(const UITouchSet& touches);
    // The window's touch event.
    UIEvent& currentEvent() { return event_; }

    // ---- What needs drawing
    // The part of the window, in window coordinates, that changed since it was last drawn; null
    // when nothing did.
    const CGRect& dirtyRegion() const { return dirtyRegion_; }
    bool hasDirtyRegion() const { return !CGRectIsNull(dirtyRegion_); }
    void noteDirtyRegion(const CGRect& rect);
    void clearDirtyRegion() { dirtyRegion_ = CGRectNull(); }
    // Whether a view of the window asked to be laid out; layoutIfNeeded clears it.
    bool hasPendingLayout() const { return pendingLayout_; }
    void noteNeedsLayout() { pendingLayout_ = true; }
    // Runs every pending layout of the window's tree.
    void layoutWindowIfNeeded();

private:
    struct Finger {
        int number;
        std::shared_ptr<UITouch> touch;
    };
    struct LastTap {
        bool valid = false;
        CGPoint location;
        NSTimeInterval endTime = 0.0;
        NSUInteger count = 0;
    };

    const Finger* findFinger(int finger) const;
    bool viewAcceptsNewTouch(const UIView& view) const;
    NSUInteger tapCountAt(CGPoint location, NSTimeInterval now) const;
    void beginChange(UITouch& changed, UITouchPhase phase, NSTimeInterval now);
    void dispatch(UITouchPhase phase, const std::shared_ptr<UITouch>& touch);
    void finishTouch(int finger, UITouchPhase phase);
    void refreshEvent(NSTimeInterval now);

    std::shared_ptr<UIViewController> rootViewController_;
    UIEdgeInsets safeAreaInsets_;
    std::vector<Finger> fingers_;
    UIEvent event_;
    LastTap lastTap_;
    std::shared_ptr<UITouchInterceptor> interceptor_;
    CGRect dirtyRegion_ = CGRectNull();
    bool pendingLayout_ = true;
};

}  // namespace Drevik::UIKit

#endif
