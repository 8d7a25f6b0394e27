#ifndef DREVIK_SCREENS_DREVIK_BASIC_VIEWCONTROLLER_HPP
#define DREVIK_SCREENS_DREVIK_BASIC_VIEWCONTROLLER_HPP

#include <memory>
#include <vector>

#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

// The base of every screen. A screen shows its sub-screens in one of two ways: modally over
// itself, the screen below showing through a black backdrop of alpha 0.6, or as a popover at the
// view that opened it. The caller decides which, as a rule from the core's
// subViewControllerStyle: 1 modal, anything else a popover. As the delegate of its popovers the
// screen keeps them popovers in a compact (phone-sized) window, where they would otherwise turn
// into full-screen sheets. Main thread only.
class Drevik_Basic_ViewController : public UIKit::UIViewController,
                                    public UIKit::UIPopoverPresentationControllerDelegate {
public:
    using UIKit::UIViewController::UIViewController;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // modalViewController: over the current context with a cross dissolve, on the backdrop.
    void modalViewController(const std::shared_ptr<UIKit::UIViewController>& controller);
    // popoverViewController:contentSize:InView:passthroughViews:arrowDirection:backgroundColor:
    // The popover has the content size, points at the anchor's bounds (it may overlap them), lets
    // touches through to the passthrough views and has the background colour.
    void popoverViewController(const std::shared_ptr<UIKit::UIViewController>& controller, UIKit::CGSize contentSize,
                               UIKit::UIView* anchor,
                               const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews,
                               UIKit::UIPopoverArrowDirection arrowDirection, const UIKit::UIColor& backgroundColor);

    // Both answer none: the presentation keeps its style in a compact window.
    UIKit::UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIKit::UIPresentationController& controller) override;
    UIKit::UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traitCollection) override;
};

// The safe-area correction of a controller shown as a sheet or popover (on system 13 and later,
// for the styles automatic, page sheet, form sheet and popover): its view is moved by the left and
// top safe-area insets and widened by the left less the right inset and heightened by the top one.
// Any other system or style leaves the view as it is.
void adjustPopoverSize(UIKit::UIViewController& controller);

}  // namespace Drevik

#endif
