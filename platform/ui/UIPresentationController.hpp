#ifndef DREVIK_PLATFORM_UI_UIPRESENTATIONCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIPRESENTATIONCONTROLLER_HPP

#include <cstdint>
#include <memory>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class UIPresentationController;
class UIViewController;
class UIWindow;

// How a presented controller's view comes on screen. Animations complete at once here, so the
// style is only stored.
enum class UIModalTransitionStyle : std::int64_t {
    CoverVertical = 0,
    FlipHorizontal = 1,
    CrossDissolve = 2,
    PartialCurl = 3,
};

enum class UIUserInterfaceSizeClass : NSInteger { Unspecified = 0, Compact = 1, Regular = 2 };

// The size classes of a window: compact across on a phone or in a window narrower than 600 points,
// regular otherwise; compact in height below 400 points.
struct UITraitCollection {
    static constexpr CGFloat kRegularWidth = 600.0;
    static constexpr CGFloat kRegularHeight = 400.0;

    UIUserInterfaceSizeClass horizontalSizeClass = UIUserInterfaceSizeClass::Regular;
    UIUserInterfaceSizeClass verticalSizeClass = UIUserInterfaceSizeClass::Regular;

    static UITraitCollection ofWindow(const UIWindow& window);
};

// Told how a presentation adapts to a compact window (a popover, above all, which would otherwise
// become a full-screen presentation there). The form with the traits asks the plain form unless
// it is overridden; the plain form answers full screen. Answering none keeps the style.
class UIAdaptivePresentationControllerDelegate {
public:
    virtual ~UIAdaptivePresentationControllerDelegate() = default;

    virtual UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController& controller);
    virtual UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController& controller, const UITraitCollection& traitCollection);
};

// Shows one presented controller's view in a window, over what is there, while it is presented.
//
// Each presentation puts a container view over the whole window, as its last subview, and the
// presented view in it at the frame the style gives: the whole window for full screen, over full
// screen, current context, over current context and custom; a centred sheet over a dimmed window
// for page and form sheets (automatic is a page sheet); a panel with an arrow at its source for a
// popover (UIPopoverPresentationController). Full screen and current context take the presenting
// controller's view out of the window while they last, so the presenter disappears. The container
// takes every touch that misses the presented view, so nothing below is touched; a popover lets
// touches on its passthrough views through and is dismissed by any other touch outside it.
//
// A controller makes its presentation controller when it is first asked for it or presented (see
// UIViewController::presentationController); the presentation controller refers to both
// controllers weakly. Main thread only.
class UIPresentationController : public NSObject {
public:
    static constexpr CGFloat kFormSheetWidth = 540.0;
    static constexpr CGFloat kFormSheetHeight = 620.0;
    static constexpr CGFloat kPageSheetWidth = 704.0;
    static constexpr CGFloat kSheetMargin = 20.0;

    explicit UIPresentationController(UIViewController& presented);
    ~UIPresentationController() override;

    UIViewController* presentedViewController() const { return presented_.get(); }
    // The controller that presents, or none while nothing does.
    UIViewController* presentingViewController() const;
    // The presented controller's style.
    UIModalPresentationStyle presentationStyle() const;
    // The style the presentation shows with: its own, adapted to a compact window by the
    // delegate (automatic counts as a page sheet). Meaningful while it is shown.
    UIModalPresentationStyle shownPresentationStyle() const { return shownStyle_; }
    UIAdaptivePresentationControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIAdaptivePresentationControllerDelegate* delegate) { delegate_ = delegate; }

    // The view over the window that holds the presented view, or none while it is not shown.
    UIView* containerView() const { return container_.get(); }
    UITraitCollection traitCollection() const;
    // Where the presented view goes in the container, for the shown style.
    virtual CGRect frameOfPresentedViewInContainerView() const;
    // Whether the presenting controller's view leaves the window while this presentation lasts.
    bool shouldRemovePresentersView() const;

    // ---- For UIViewController
    // Puts the presented view on the window over everything, with the appearance callbacks of both
    // controllers as the platform makes them.
    void show(UIWindow& window, bool animated);
    // Takes it away again, giving the presenter its view back unless told not to (when the
    // presenter is being dismissed as well).
    void hide(bool animated, bool restorePresenter);
    bool isShown() const { return container_ != nullptr; }

    // ---- For the container view
    // Lays the container's content out in its bounds.
    virtual void layoutContainer();
    // Whether a touch at the point (window coordinates) that missed the presented view is taken
    // by the container; a popover lets touches on its passthrough views through.
    virtual bool takesTouchOutside(CGPoint point, UIEvent* event) const;
    // A touch began on the container outside the presented view; a popover is dismissed.
    virtual void touchBeganOutside();

protected:
    // The style for a compact window: the delegate's answer (full screen without one), the style
    // itself when it answers none.
    UIModalPresentationStyle adaptedStyle(UIModalPresentationStyle style, const UITraitCollection& traits);
    // Puts the presented view into the container; a popover wraps it in its chrome.
    virtual void placePresentedView(UIView& container, const std::shared_ptr<UIView>& presentedView);
    const std::shared_ptr<UIView>& container() const { return container_; }

private:
    Weak<UIViewController> presented_;
    Weak<UIAdaptivePresentationControllerDelegate> delegate_;
    UIModalPresentationStyle shownStyle_ = UIModalPresentationStyle::FullScreen;
    std::shared_ptr<UIView> container_;
    // Where the presenter's view was taken from, to put it back.
    Weak<UIView> presenterViewSuperview_;
    std::size_t presenterViewIndex_ = 0;
    bool removedPresenterView_ = false;
};

}  // namespace Drevik::UIKit

#endif
