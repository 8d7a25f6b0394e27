#ifndef DREVIK_PLATFORM_UI_UIPOPOVERPRESENTATIONCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIPOPOVERPRESENTATIONCONTROLLER_HPP

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UIPresentationController.hpp"

namespace Drevik::UIKit {

// The sides a popover's arrow may point to: a set of these bits. The arrow points up when the
// popover lies below its source.
using UIPopoverArrowDirection = std::uint64_t;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionUp = 1 << 0;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionDown = 1 << 1;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionLeft = 1 << 2;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionRight = 1 << 3;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionAny = 0xF;
inline constexpr UIPopoverArrowDirection UIPopoverArrowDirectionUnknown =
    std::numeric_limits<UIPopoverArrowDirection>::max();

class UIPopoverPresentationControllerDelegate : public UIAdaptivePresentationControllerDelegate {};

// A presentation as a popover: the presented view in a rounded panel with an arrow at its source
// rectangle in its source view, on the window over everything else.
//
// Placement: the panel is the presented controller's preferred content size (320 x 480 when it
// gives none), held within the window less its safe area and a margin of 10 points. The arrow
// directions permitted are tried in the order up (the panel below the source), down (above it),
// left (to its right), right (to its left); the first whose side has room for the panel is taken.
// When none has, the permitted side with the most room is taken: a popover that may overlap its
// source keeps its size and is moved into the window (over the source, without an arrow), one that
// may not is made as small as that side's room. Across the arrow the panel is centred on the
// source, within the window, and the arrow points at the source's middle as far as the panel's
// rounded edge allows. Without a source view the panel is centred in the window, without an arrow.
//
// Touches: one on a view that is one of the passthrough views or inside one goes to that view; any
// other touch outside the panel dismisses the popover and goes nowhere else.
//
// In a compact window the presentation adapts to the style the delegate answers (full screen
// without a delegate; an alert shows its own sheet); answering none keeps the popover. Main thread
// only.
class UIPopoverPresentationController : public UIPresentationController {
public:
    static constexpr CGFloat kWindowMargin = 10.0;
    static constexpr CGFloat kArrowHeight = 12.0;
    static constexpr CGFloat kArrowWidth = 24.0;
    static constexpr CGFloat kCornerRadius = 10.0;
    static constexpr CGSize kDefaultContentSize{320.0, 480.0};

    explicit UIPopoverPresentationController(UIViewController& presented);
    ~UIPopoverPresentationController() override;

    // The popover's views are held weakly; those gone are left out.
    std::vector<std::shared_ptr<UIView>> passthroughViews() const;
    void setPassthroughViews(const std::vector<std::shared_ptr<UIView>>& views);
    UIPopoverArrowDirection permittedArrowDirections() const { return permittedArrowDirections_; }
    // No direction at all counts as any.
    void setPermittedArrowDirections(UIPopoverArrowDirection directions);
    // A change of the source or of the permitted directions places a popover that shows again.
    UIView* sourceView() const { return sourceView_.get(); }
    void setSourceView(UIView* view);
    // In the source view's coordinates.
    const CGRect& sourceRect() const { return sourceRect_; }
    void setSourceRect(const CGRect& rect);
    bool canOverlapSourceViewRect() const { return canOverlapSourceViewRect_; }
    void setCanOverlapSourceViewRect(bool can);
    // The panel's and the arrow's colour; none is white.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::optional<UIColor>& color);

    // Where the arrow points since the popover was last placed; unknown before that, without an
    // arrow and when the presentation adapted to another style.
    UIPopoverArrowDirection arrowDirection() const { return arrowDirection_; }
    // The panel that holds the presented view and the arrow, in window coordinates; null while not
    // shown as a popover.
    CGRect panelFrame() const;
    CGRect arrowFrame() const;

    CGRect frameOfPresentedViewInContainerView() const override;
    void layoutContainer() override;
    bool takesTouchOutside(CGPoint point, UIEvent* event) const override;
    void touchBeganOutside() override;

    // Where a panel of the size goes for a source rectangle (window coordinates) within the area,
    // and where its arrow points; what layoutContainer uses, open for tests of the rules.
    struct Placement {
        CGRect panel;
        UIPopoverArrowDirection direction = UIPopoverArrowDirectionUnknown;
        CGFloat arrowPosition = 0.0;  // the arrow's middle along the panel's edge, from its start
    };
    static Placement place(CGSize contentSize, const std::optional<CGRect>& source, const CGRect& area,
                           UIPopoverArrowDirection permitted, bool canOverlap);

protected:
    void placePresentedView(UIView& container, const std::shared_ptr<UIView>& presentedView) override;

private:
    void placeAgain();
    bool isPopover() const { return isShown() && shownPresentationStyle() == UIModalPresentationStyle::Popover; }

    std::vector<Weak<UIView>> passthroughViews_;
    UIPopoverArrowDirection permittedArrowDirections_ = UIPopoverArrowDirectionAny;
    Weak<UIView> sourceView_;
    CGRect sourceRect_;
    bool canOverlapSourceViewRect_ = false;
    std::optional<UIColor> backgroundColor_;
    UIPopoverArrowDirection arrowDirection_ = UIPopoverArrowDirectionUnknown;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UIView> arrow_;
};

}  // namespace Drevik::UIKit

#endif
