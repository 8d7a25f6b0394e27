/*
 * Presents a view controller from this one, either over the current context on a dimmed ground or
 * as a popover, and answers UIKit's adaptivity questions for those popovers. Both presenting
 * methods ignore a null controller and finish every presentation setting before they call
 * presentViewController. adjustPopoverSize stands apart: it reads the style a controller already
 * has and changes only its view's frame.
 */
#include "screens/Drevik_Basic_ViewController.hpp"

#include "platform/foundation/NSProcessInfo.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The platform's dimming: the single-precision 0.6.
constexpr float BACKDROP_ALPHA = 0.6f;

}  // namespace

void Drevik_Basic_ViewController::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Basic_ViewController>("Drevik_Basic_ViewController", "UIViewController");
}

void Drevik_Basic_ViewController::modalViewController(const std::shared_ptr<UIViewController>& controller) {
    if (!controller) return;
    controller->view()->setBackgroundColor(UIColor::colorWithWhite(0.0, BACKDROP_ALPHA));
    // This style leaves the presenter's view in place underneath; with a full-screen style UIKit
    // would remove it and the translucent ground would have nothing to show.
    controller->setModalPresentationStyle(UIModalPresentationStyle::OverCurrentContext);
    controller->setModalTransitionStyle(UIModalTransitionStyle::CrossDissolve);
    presentViewController(controller, true, nullptr);
}

void Drevik_Basic_ViewController::popoverViewController(const std::shared_ptr<UIViewController>& controller,
                                                        CGSize contentSize, UIView* anchor,
                                                        const std::vector<std::shared_ptr<UIView>>& passthroughViews,
                                                        UIPopoverArrowDirection arrowDirection,
                                                        const UIColor& backgroundColor) {
    if (!controller) return;
    // The style comes first because UIKit hands out a popover presentation controller only for the
    // popover style, and the pointer is used unchecked below.
    controller->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    controller->setPreferredContentSize(contentSize);
    UIPopoverPresentationController* popover = controller->popoverPresentationController();
    popover->setDelegate(this);
    popover->setPassthroughViews(passthroughViews);
    popover->setPermittedArrowDirections(arrowDirection);
    popover->setSourceView(anchor);
    // The rectangle is read in the source view's own coordinates, hence bounds and not frame.
    popover->setSourceRect(anchor != nullptr ? anchor->bounds() : CGRectZero);
    popover->setCanOverlapSourceViewRect(true);
    popover->setBackgroundColor(backgroundColor);
    presentViewController(controller, true, nullptr);
}

UIModalPresentationStyle Drevik_Basic_ViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController& /*controller*/) {
    return UIModalPresentationStyle::None;
}

// UIKit asks this overload in preference to the shorter one where it knows it, so both must give
// the same answer.
UIModalPresentationStyle Drevik_Basic_ViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController& /*controller*/, const UITraitCollection& /*traitCollection*/) {
    return UIModalPresentationStyle::None;
}

void adjustPopoverSize(UIViewController& controller) {
    if (!Foundation::NSProcessInfo::processInfo().isOperatingSystemAtLeastVersion({13, 0, 0})) return;
    switch (controller.modalPresentationStyle()) {
        case UIModalPresentationStyle::Automatic:
        case UIModalPresentationStyle::PageSheet:
        case UIModalPresentationStyle::FormSheet:
        case UIModalPresentationStyle::Popover:
            break;
        default:
            return;
    }
    UIView& view = *controller.view();
    const UIEdgeInsets insets = view.safeAreaInsets();
    const CGRect frame = view.frame();
    // The origin is set outright but the size builds on the current frame, so a second call with
    // the same insets grows the view again. With insets left 10, top 20, right 0 a 300 x 400 view
    // becomes 310 x 420 at (10, 20).
    view.setFrame(CGRectMake(insets.left, insets.top, frame.size.width + insets.left - insets.right,
                             frame.size.height + insets.top));
}

}  // namespace Drevik
