/*
 * Puts a presented controller's view over a window in a container view of its own and takes it
 * away again. The show step settles the style first, adapting a popover to a compact window
 * through the delegate, and the background, the frames and the removal of the presenter's view all
 * follow from that stored style. The container passes its layout and the touches that miss the
 * presented view back to its controller through virtual methods, which a subclass overrides to
 * behave differently. The hide step undoes the show step and reads the presenter through the
 * presented controller, so that link has to last until hiding is done.
 */
#include "platform/ui/UIPresentationController.hpp"

#include <algorithm>

#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

// The view a presentation puts over the window: it lays the presented view out, takes the touches
// that miss it and tells its presentation controller of them.
class PresentationContainerView : public UIView {
public:
    explicit PresentationContainerView(UIPresentationController& controller) : controller_(&controller) {}

    void layoutSubviews() override {
        if (UIPresentationController* controller = controller_.get()) controller->layoutContainer();
    }

    // A hit on the container itself means that no subview took the point. Answering null then lets
    // the search go on to the views beneath; the point is converted to window coordinates first,
    // as takesTouchOutside expects.
    UIView* hitTest(CGPoint point, UIEvent* event) override {
        UIView* const hit = UIView::hitTest(point, event);
        if (hit != this) return hit;
        UIPresentationController* const controller = controller_.get();
        if (!controller) return this;
        return controller->takesTouchOutside(convertPointToView(point, nullptr), event) ? this : nullptr;
    }

    // The touch is the container's own: nothing below sees it.
    void touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {
        // touchBeganOutside may end the presentation and drop the last other reference to the
        // controller, so this one keeps it alive until the call returns.
        const std::shared_ptr<UIPresentationController> keep =
            controller_ ? controller_->sharedAs<UIPresentationController>() : nullptr;
        if (UIPresentationController* controller = controller_.get()) controller->touchBeganOutside();
    }
    void touchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}

    // Adds what is presented: "presented" (its controller's class), "presentationStyle" (as shown)
    // and, for a popover, "arrowDirection" (-1 for none).
    void describe(Foundation::PropertyList& entry) const override {
        UIView::describe(entry);
        UIPresentationController* const controller = controller_.get();
        if (!controller) return;
        if (const UIViewController* presented = controller->presentedViewController()) {
            entry["presented"] = UIClassRegistry::shared().classNameOf(*presented);
        }
        const UIModalPresentationStyle style = controller->shownPresentationStyle();
        entry["presentationStyle"] = static_cast<std::int64_t>(style);
        // Both conditions are needed: a popover controller adapted to full screen still passes the
        // cast but shows no arrow, so its entry gets no direction.
        if (const auto* popover = dynamic_cast<const UIPopoverPresentationController*>(controller);
            popover && style == UIModalPresentationStyle::Popover) {
            const UIPopoverArrowDirection direction = popover->arrowDirection();
            entry["arrowDirection"] =
                direction == UIPopoverArrowDirectionUnknown ? std::int64_t{-1} : static_cast<std::int64_t>(direction);
        }
    }

private:
    // Weak, because the controller owns the container through a shared pointer and a strong
    // reference back would keep both alive for good.
    Weak<UIPresentationController> controller_;
};

bool isSheet(UIModalPresentationStyle style) {
    return style == UIModalPresentationStyle::PageSheet || style == UIModalPresentationStyle::FormSheet;
}

// Replaces the two values that name no concrete layout, so the stored shown style is never
// automatic or none.
UIModalPresentationStyle resolved(UIModalPresentationStyle style) {
    switch (style) {
        case UIModalPresentationStyle::Automatic:
            return UIModalPresentationStyle::PageSheet;
        case UIModalPresentationStyle::None:
            return UIModalPresentationStyle::FullScreen;
        default:
            return style;
    }
}

}  // namespace

// ---- Traits

UITraitCollection UITraitCollection::ofWindow(const UIWindow& window) {
    const CGSize size = window.bounds().size;
    const bool phone =
        Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Phone;
    UITraitCollection traits;
    // A phone is compact across at any width, while the height class looks at the size alone. On
    // another device a window of 600 x 399 is regular across and compact in height.
    if (phone || size.width < kRegularWidth) traits.horizontalSizeClass = UIUserInterfaceSizeClass::Compact;
    if (size.height < kRegularHeight) traits.verticalSizeClass = UIUserInterfaceSizeClass::Compact;
    return traits;
}

UIModalPresentationStyle UIAdaptivePresentationControllerDelegate::adaptivePresentationStyleForPresentationController(
    UIPresentationController& /*controller*/) {
    return UIModalPresentationStyle::FullScreen;
}

// Since this form falls back on the plain one, a delegate that overrides only the plain form is
// still asked.
UIModalPresentationStyle UIAdaptivePresentationControllerDelegate::adaptivePresentationStyleForPresentationController(
    UIPresentationController& controller, const UITraitCollection& /*traitCollection*/) {
    return adaptivePresentationStyleForPresentationController(controller);
}

// ---- The presentation controller

UIPresentationController::UIPresentationController(UIViewController& presented) : presented_(&presented) {}

UIPresentationController::~UIPresentationController() {
    // The window also holds the container as a subview, so releasing the pointer alone would leave
    // it on screen, covering the window without a controller.
    if (container_) container_->removeFromSuperview();
}

// Read from the presented controller each time instead of being stored here, so it turns null as
// soon as that controller's link is cleared.
UIViewController* UIPresentationController::presentingViewController() const {
    UIViewController* const presented = presented_.get();
    return presented ? presented->presenting_.get() : nullptr;
}

UIModalPresentationStyle UIPresentationController::presentationStyle() const {
    UIViewController* const presented = presented_.get();
    return presented ? presented->modalPresentationStyle() : UIModalPresentationStyle::FullScreen;
}

UITraitCollection UIPresentationController::traitCollection() const {
    // Outside a window both classes are regular, the defaults. That is why the show step measures
    // the window directly: its container does not exist yet when the style is chosen.
    if (container_ && container_->window()) return UITraitCollection::ofWindow(*container_->window());
    return {};
}

UIModalPresentationStyle UIPresentationController::adaptedStyle(UIModalPresentationStyle style,
                                                                const UITraitCollection& traits) {
    // Only a popover in a compact width reaches the delegate; a page sheet on a phone, for
    // example, stays a page sheet.
    if (traits.horizontalSizeClass != UIUserInterfaceSizeClass::Compact || style != UIModalPresentationStyle::Popover) {
        return resolved(style);
    }
    const std::shared_ptr<UIPresentationController> keep = sharedAs<UIPresentationController>();
    // Without a delegate an alert shows its own sheet over the presenter.
    UIModalPresentationStyle adapted = dynamic_cast<UIAlertController*>(presented_.get())
                                           ? UIModalPresentationStyle::OverFullScreen
                                           : UIModalPresentationStyle::FullScreen;
    if (UIAdaptivePresentationControllerDelegate* delegate = delegate_.get()) {
        adapted = delegate->adaptivePresentationStyleForPresentationController(*this, traits);
    }
    // Must come before the answer is resolved, because resolving none gives full screen. The style
    // is a popover at this point, so it stays one.
    if (adapted == UIModalPresentationStyle::None) return resolved(style);
    return resolved(adapted);
}

// Depends on the shown style, so the answer counts only once the show step has set it.
bool UIPresentationController::shouldRemovePresentersView() const {
    return shownStyle_ == UIModalPresentationStyle::FullScreen ||
           shownStyle_ == UIModalPresentationStyle::CurrentContext;
}

CGRect UIPresentationController::frameOfPresentedViewInContainerView() const {
    if (!container_) return CGRectNull();
    const CGRect bounds = container_->bounds();
    if (!isSheet(shownStyle_)) return bounds;
    const CGRect area = UIEdgeInsetsInsetRect(bounds, container_->safeAreaInsets());
    if (shownStyle_ == UIModalPresentationStyle::PageSheet) {
        const CGFloat width = std::min(area.size.width, kPageSheetWidth);
        // The sheet starts one margin below the top of the area and reaches its bottom edge. An
        // area of 1024 x 748 at (0, 20) gives a width of 704, x = 512 - 352 = 160, y = 40 and a
        // height of 728, ending at 768 like the area.
        return CGRectMake(CGRectGetMidX(area) - width / 2.0, area.origin.y + kSheetMargin, width,
                          std::max(area.size.height - kSheetMargin, 0.0));
    }
    CGSize size = presented_ ? presented_->preferredContentSize() : CGSize{};
    // One side that is not positive discards the whole preferred size, not just that side. Written
    // as a negated comparison, the test also catches NaN.
    if (!(size.width > 0.0) || !(size.height > 0.0)) size = {kFormSheetWidth, kFormSheetHeight};
    // Keeps a margin on all four sides. In an area of 500 x 700 at the origin the room is 460 x
    // 660, so the default 540 x 620 becomes 460 x 620 at (20, 40).
    const CGRect room = CGRectInset(area, kSheetMargin, kSheetMargin);
    size.width = std::min(size.width, std::max(room.size.width, 0.0));
    size.height = std::min(size.height, std::max(room.size.height, 0.0));
    return CGRectMake(CGRectGetMidX(area) - size.width / 2.0, CGRectGetMidY(area) - size.height / 2.0, size.width,
                      size.height);
}

void UIPresentationController::show(UIWindow& window, bool animated) {
    UIViewController* const presented = presented_.get();
    UIViewController* const presenting = presentingViewController();
    // The presented controller's link to its presenter must be set before this call, or nothing is
    // shown. A second call while shown does nothing.
    if (!presented || !presenting || container_) return;
    const std::shared_ptr<UIPresentationController> keep = sharedAs<UIPresentationController>();
    const std::shared_ptr<UIView> presentedView = presented->view();
    // Has to precede everything below: the removal test, the dimming and the frame all read the
    // stored style.
    shownStyle_ = adaptedStyle(presentationStyle(), UITraitCollection::ofWindow(window));

    const std::shared_ptr<UIView> presenterView = presenting->viewIfLoaded();
    // A presenter whose view is not loaded or not in this window is left alone and gets no
    // appearance calls. The flag records the outcome for the end of this method and for hiding.
    removedPresenterView_ = shouldRemovePresentersView() && presenterView && presenterView->window() == &window;
    if (removedPresenterView_) presenting->beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);

    container_ = std::make_shared<PresentationContainerView>(*this);
    container_->setFrame(window.bounds());
    container_->setBackgroundColor(isSheet(shownStyle_) ? std::optional(UIColor::colorWithWhite(0.0, 0.4))
                                                        : std::nullopt);
    container_->setOpaque(false);
    // Done before the container joins the window, so the presented view enters the window together
    // with it, between the begin and end of its appearance transition.
    placePresentedView(*container_, presentedView);
    window.addSubview(container_);
    // Forces the layout now, so the presented view has its frame before its appearance transition
    // ends.
    container_->setNeedsLayout();
    container_->layoutIfNeeded();
    presented->endAppearanceTransition();

    if (removedPresenterView_) {
        // The place is noted before the removal, which would shift the siblings. With the siblings
        // A, presenter, B the index is 1, and inserting at 1 later restores that order. The
        // container is already up by now, so the window is not left empty in between.
        UIView* const superview = presenterView->superview();
        presenterViewSuperview_ = superview;
        const auto& siblings = superview->subviews();
        presenterViewIndex_ =
            static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), presenterView) - siblings.begin());
        presenterView->removeFromSuperview();
        presenting->endAppearanceTransition();
    }
}

void UIPresentationController::hide(bool animated, bool restorePresenter) {
    if (!container_) return;
    const std::shared_ptr<UIPresentationController> keep = sharedAs<UIPresentationController>();
    UIViewController* const presented = presented_.get();
    UIViewController* const presenting = presentingViewController();
    if (presented) presented->beginAppearanceTransition(false, animated);
    // The presenter's view goes back while the container still covers the window, and only if its
    // old superview still exists and is in a window. Otherwise the presenter gets no appearance
    // calls either.
    if (removedPresenterView_ && restorePresenter && presenting) {
        const std::shared_ptr<UIView> presenterView = presenting->viewIfLoaded();
        UIView* const superview = presenterViewSuperview_.get();
        if (presenterView && superview && superview->window()) {
            presenting->beginAppearanceTransition(true, animated);
            superview->insertSubviewAtIndex(presenterView, static_cast<NSInteger>(presenterViewIndex_));
            presenting->endAppearanceTransition();
        }
    }
    // Cleared even when the view was not put back, so the saved place is not used by a later hide.
    removedPresenterView_ = false;
    // The member is emptied before the view is removed, so code that runs during the removal finds
    // the controller not shown, and a nested hide returns at once.
    const std::shared_ptr<UIView> container = std::move(container_);
    container_ = nullptr;
    container->removeFromSuperview();
    if (presented) {
        // Also takes the view out of the container, or out of whatever an override wrapped it in,
        // so it keeps no superview from this presentation.
        if (const std::shared_ptr<UIView>& view = presented->viewIfLoaded()) view->removeFromSuperview();
        presented->endAppearanceTransition();
    }
}

void UIPresentationController::placePresentedView(UIView& container, const std::shared_ptr<UIView>& presentedView) {
    container.addSubview(presentedView);
}

void UIPresentationController::layoutContainer() {
    UIViewController* const presented = presented_.get();
    if (!presented || !container_) return;
    // Sets the frame only of a view that sits directly in the container. One that an override of
    // placePresentedView put deeper, or that has moved elsewhere, is left for others to lay out.
    if (const std::shared_ptr<UIView>& view = presented->viewIfLoaded();
        view && view->superview() == container_.get()) {
        view->setFrame(frameOfPresentedViewInContainerView());
    }
}

bool UIPresentationController::takesTouchOutside(CGPoint /*point*/, UIEvent* /*event*/) const { return true; }

// Together with the answer above, a touch beside a sheet is taken and dropped, and the sheet
// stays.
void UIPresentationController::touchBeganOutside() {}

}  // namespace Drevik::UIKit
