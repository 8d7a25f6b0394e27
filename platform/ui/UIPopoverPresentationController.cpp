/*
 * Shows a presented view in a bordered panel with an arrow pointing at a source rectangle, or
 * defers to the base presentation when it is not acting as a popover. placePresentedView builds
 * the panel and the arrow without frames; layoutContainer then works out the usable area and the
 * source, has place() compute the geometry from those values, and applies the result to both
 * views. Setters that affect the geometry store their value and request another layout. Touches
 * outside the panel are either left to passthrough views underneath or dismiss the popover.
 */
#include "platform/ui/UIPopoverPresentationController.hpp"

#include <algorithm>
#include <array>

#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

const UIColor kPanelBorderColor = UIColor::colorWithWhite(0.0, 0.25);

// The popover's arrow: a triangle in the popover's colour, its base on the panel's edge (reaching
// a point into the panel, over its border) and its tip at the source.
class PopoverArrowView : public UIView {
public:
    void setDirection(UIPopoverArrowDirection direction) {
        direction_ = direction;
        setNeedsDisplay();
    }
    void setColor(const UIColor& color) {
        color_ = color;
        setNeedsDisplay();
    }

    void drawRect(const CGRect& /*rect*/) override {
        const CGRect b = bounds();
        const CGFloat minX = CGRectGetMinX(b), midX = CGRectGetMidX(b), maxX = CGRectGetMaxX(b);
        const CGFloat minY = CGRectGetMinY(b), midY = CGRectGetMidY(b), maxY = CGRectGetMaxY(b);
        // The first corner is the tip and the other two are the ends of the base, so the drawing
        // below works the same for every direction.
        std::array<CGPoint, 3> corners;
        switch (direction_) {
            case UIPopoverArrowDirectionUp:
                corners = {{{midX, minY}, {maxX, maxY}, {minX, maxY}}};
                break;
            case UIPopoverArrowDirectionDown:
                corners = {{{midX, maxY}, {minX, minY}, {maxX, minY}}};
                break;
            case UIPopoverArrowDirectionLeft:
                corners = {{{minX, midY}, {maxX, minY}, {maxX, maxY}}};
                break;
            default:
                corners = {{{maxX, midY}, {minX, maxY}, {minX, minY}}};
                break;
        }
        UIBezierPath outline;
        outline.moveToPoint(corners[1]);
        outline.addLineToPoint(corners[0]);
        outline.addLineToPoint(corners[2]);
        // The fill uses a closed copy while the stroke uses the open outline, so no border line is
        // drawn along the base, where the arrow meets the panel.
        UIBezierPath triangle = outline;
        triangle.closePath();
        color_.setFill();
        triangle.fill();
        kPanelBorderColor.setStroke();
        outline.setLineWidth(1.0);
        outline.stroke();
    }

private:
    UIPopoverArrowDirection direction_ = UIPopoverArrowDirectionUp;
    UIColor color_ = UIColor::whiteColor();
};

// The order of preference: place() takes the first direction that fits, and earlier ones win ties
// for the most room.
constexpr std::array<UIPopoverArrowDirection, 4> kDirectionOrder = {
    UIPopoverArrowDirectionUp, UIPopoverArrowDirectionDown, UIPopoverArrowDirectionLeft, UIPopoverArrowDirectionRight};

bool isVertical(UIPopoverArrowDirection direction) {
    return direction == UIPopoverArrowDirectionUp || direction == UIPopoverArrowDirectionDown;
}

// How much of the area is left beside the source on the side the direction puts the panel.
CGFloat roomFor(UIPopoverArrowDirection direction, const CGRect& source, const CGRect& area) {
    // A direction names the way the arrow points, so the panel lies on the opposite side: an arrow
    // pointing up means a panel below the source. The result is negative when not even the arrow
    // fits.
    constexpr CGFloat arrow = UIPopoverPresentationController::kArrowHeight;
    switch (direction) {
        case UIPopoverArrowDirectionUp:
            return CGRectGetMaxY(area) - (CGRectGetMaxY(source) + arrow);
        case UIPopoverArrowDirectionDown:
            return CGRectGetMinY(source) - arrow - CGRectGetMinY(area);
        case UIPopoverArrowDirectionLeft:
            return CGRectGetMaxX(area) - (CGRectGetMaxX(source) + arrow);
        default:
            return CGRectGetMinX(source) - arrow - CGRectGetMinX(area);
    }
}

// The lower bound wins when the range is empty: clampTo(5, 10, 3) gives 10. std::clamp does not
// allow such a range.
CGFloat clampTo(CGFloat value, CGFloat low, CGFloat high) { return std::max(low, std::min(value, high)); }

}  // namespace

UIPopoverPresentationController::UIPopoverPresentationController(UIViewController& presented)
    : UIPresentationController(presented) {}

UIPopoverPresentationController::~UIPopoverPresentationController() = default;

std::vector<std::shared_ptr<UIView>> UIPopoverPresentationController::passthroughViews() const {
    std::vector<std::shared_ptr<UIView>> views;
    for (const Weak<UIView>& view : passthroughViews_) {
        // The views are held weakly, so those that have since been destroyed are left out of the
        // answer.
        if (std::shared_ptr<UIView> held = view.lock()) views.push_back(std::move(held));
    }
    return views;
}

void UIPopoverPresentationController::setPassthroughViews(const std::vector<std::shared_ptr<UIView>>& views) {
    passthroughViews_.assign(views.begin(), views.end());
}

void UIPopoverPresentationController::setPermittedArrowDirections(UIPopoverArrowDirection directions) {
    // Unknown bits are dropped, and a mask with nothing left means any direction, so the stored
    // mask is not empty.
    directions &= UIPopoverArrowDirectionAny;
    permittedArrowDirections_ = directions ? directions : UIPopoverArrowDirectionAny;
    placeAgain();
}

void UIPopoverPresentationController::setSourceView(UIView* view) {
    sourceView_ = view;
    placeAgain();
}

void UIPopoverPresentationController::setSourceRect(const CGRect& rect) {
    sourceRect_ = rect;
    placeAgain();
}

void UIPopoverPresentationController::setCanOverlapSourceViewRect(bool can) {
    canOverlapSourceViewRect_ = can;
    placeAgain();
}

void UIPopoverPresentationController::placeAgain() {
    // Without a container there is nothing to move yet; the stored values are read when
    // layoutContainer runs.
    if (container()) container()->setNeedsLayout();
}

void UIPopoverPresentationController::setBackgroundColor(const std::optional<UIColor>& color) {
    backgroundColor_ = color;
    const UIColor shown = color.value_or(UIColor::whiteColor());
    if (panel_) panel_->setBackgroundColor(shown);
    // The cast holds because placePresentedView is where arrow_ is made, as a PopoverArrowView. A
    // colour moves nothing, so no new layout is requested.
    if (arrow_) static_cast<PopoverArrowView&>(*arrow_).setColor(shown);
}

CGRect UIPopoverPresentationController::panelFrame() const { return isPopover() ? panel_->frame() : CGRectNull(); }

CGRect UIPopoverPresentationController::arrowFrame() const {
    // The arrow is hidden when the placement has no direction, that is, with no usable source or
    // with the panel allowed over it.
    return isPopover() && !arrow_->isHidden() ? arrow_->frame() : CGRectNull();
}

// Works from its arguments alone. It fits the size to the area, picks a side, shrinks or overlaps
// if no side has room, and then positions the panel and the arrow along its edge.
UIPopoverPresentationController::Placement UIPopoverPresentationController::place(CGSize contentSize,
                                                                                  const std::optional<CGRect>& source,
                                                                                  const CGRect& area,
                                                                                  UIPopoverArrowDirection permitted,
                                                                                  bool canOverlap) {
    permitted &= UIPopoverArrowDirectionAny;
    if (!permitted) permitted = UIPopoverArrowDirectionAny;
    // Content larger than the area is cut down to it, so a width of 400 in an area 300 wide
    // becomes 300. The inner maximum keeps an area of negative size from giving a negative panel.
    CGSize size{clampTo(contentSize.width, 0.0, std::max(area.size.width, 0.0)),
                clampTo(contentSize.height, 0.0, std::max(area.size.height, 0.0))};
    Placement placement;
    // With nothing to point at, the panel is centred and the placement keeps its default
    // direction.
    if (!source) {
        placement.panel = CGRectMake(CGRectGetMidX(area) - size.width / 2.0, CGRectGetMidY(area) - size.height / 2.0,
                                     size.width, size.height);
        return placement;
    }
    const CGRect s = *source;
    const auto needed = [&size](UIPopoverArrowDirection direction) {
        // Only the dimension along the arrow competes with the source for room; the other one was
        // already fitted to the area.
        return isVertical(direction) ? size.height : size.width;
    };
    UIPopoverArrowDirection chosen = 0;
    for (const UIPopoverArrowDirection direction : kDirectionOrder) {
        // The first permitted direction with enough room is taken, even if a later one has more.
        if ((permitted & direction) && roomFor(direction, s, area) >= needed(direction)) {
            chosen = direction;
            break;
        }
    }
    bool overlaps = false;
    // No permitted side fits, so the roomiest is used. The comparison is strict, which leaves a
    // tie with the earlier direction.
    if (!chosen) {
        for (const UIPopoverArrowDirection direction : kDirectionOrder) {
            if (!(permitted & direction)) continue;
            if (!chosen || roomFor(direction, s, area) > roomFor(chosen, s, area)) chosen = direction;
        }
        if (canOverlap) {
            // The panel keeps its full size here and is pushed back inside the area further down,
            // covering part of the source if need be.
            overlaps = true;
        } else {
            // Otherwise the panel shrinks along the arrow's axis: a height of 300 with room for
            // 180 becomes 180. Room can be negative, hence the floor of 0.
            const CGFloat room = std::max(roomFor(chosen, s, area), 0.0);
            (isVertical(chosen) ? size.height : size.width) = room;
        }
    }

    constexpr CGFloat arrow = kArrowHeight;
    CGRect panel{CGPointZero, size};
    // Sets the coordinate along the arrow's axis. It must come after any shrinking, because the
    // down and right cases subtract the final size to keep the panel's near edge one arrow height
    // from the source.
    switch (chosen) {
        case UIPopoverArrowDirectionUp:
            panel.origin.y = CGRectGetMaxY(s) + arrow;
            break;
        case UIPopoverArrowDirectionDown:
            panel.origin.y = CGRectGetMinY(s) - arrow - size.height;
            break;
        case UIPopoverArrowDirectionLeft:
            panel.origin.x = CGRectGetMaxX(s) + arrow;
            break;
        default:
            panel.origin.x = CGRectGetMinX(s) - arrow - size.width;
            break;
    }
    if (isVertical(chosen)) {
        // Across the arrow, the panel is centred on the source and then kept inside the area. With
        // the source's middle at 20, a width of 200 and an area from 10 to 310, the centred -80
        // becomes 10.
        panel.origin.x =
            clampTo(CGRectGetMidX(s) - size.width / 2.0, CGRectGetMinX(area), CGRectGetMaxX(area) - size.width);
        if (overlaps) {
            panel.origin.y = clampTo(panel.origin.y, CGRectGetMinY(area), CGRectGetMaxY(area) - size.height);
        }
    } else {
        panel.origin.y =
            clampTo(CGRectGetMidY(s) - size.height / 2.0, CGRectGetMinY(area), CGRectGetMaxY(area) - size.height);
        if (overlaps) {
            panel.origin.x = clampTo(panel.origin.x, CGRectGetMinX(area), CGRectGetMaxX(area) - size.width);
        }
    }
    placement.panel = panel;
    // A panel that may cover its source has no edge to point from, so it leaves without a
    // direction and layoutContainer hides the arrow.
    if (overlaps) return placement;
    placement.direction = chosen;
    const bool vertical = isVertical(chosen);
    const CGFloat edge = vertical ? size.width : size.height;
    // The source's middle measured from the panel's left or top edge, so the arrow still aims at
    // the source after the panel was shifted to stay inside the area.
    const CGFloat target = vertical ? CGRectGetMidX(s) - panel.origin.x : CGRectGetMidY(s) - panel.origin.y;
    // The closest the arrow's middle may come to a corner while its base stays clear of the
    // rounding.
    const CGFloat inset = kCornerRadius + kArrowWidth / 2.0;
    // An edge too short for both insets puts the arrow at its middle. If the inset were 20, an
    // edge of 30 would give 15, and a target of 10 on an edge of 200 would become 20.
    placement.arrowPosition = edge < 2.0 * inset ? edge / 2.0 : clampTo(target, inset, edge - inset);
    return placement;
}

CGRect UIPopoverPresentationController::frameOfPresentedViewInContainerView() const {
    if (!isPopover()) return UIPresentationController::frameOfPresentedViewInContainerView();
    return panel_->frame();
}

void UIPopoverPresentationController::placePresentedView(UIView& container,
                                                         const std::shared_ptr<UIView>& presentedView) {
    if (!isPopover()) {
        UIPresentationController::placePresentedView(container, presentedView);
        return;
    }
    const UIColor color = backgroundColor_.value_or(UIColor::whiteColor());
    panel_ = std::make_shared<UIView>();
    panel_->setBackgroundColor(color);
    panel_->layer().setCornerRadius(kCornerRadius);
    panel_->layer().setBorderWidth(1.0);
    panel_->layer().setBorderColor(kPanelBorderColor);
    panel_->setClipsToBounds(true);
    // The presented view goes inside the panel, whose clipping cuts it to the rounded corners.
    panel_->addSubview(presentedView);
    auto arrow = std::make_shared<PopoverArrowView>();
    arrow->setColor(color);
    // The triangle leaves parts of its bounds unpainted, and the panel or the views behind must
    // show through there.
    arrow->setOpaque(false);
    arrow_ = arrow;
    container.addSubview(panel_);
    // The arrow is a sibling because the panel would clip it as a subview, and it is added second
    // so that it draws over the panel's border.
    container.addSubview(arrow_);
}

void UIPopoverPresentationController::layoutContainer() {
    if (!isPopover()) {
        arrowDirection_ = UIPopoverArrowDirectionUnknown;
        UIPresentationController::layoutContainer();
        return;
    }
    UIView* const container = containerView();
    UIViewController* const presented = presentedViewController();
    if (!presented) return;
    CGSize size = presented->preferredContentSize();
    // Written as negated comparisons so that NaN is caught too. One unusable dimension replaces
    // both: 300 by 0 becomes the whole default size.
    if (!(size.width > 0.0) || !(size.height > 0.0)) size = kDefaultContentSize;
    const CGRect area = CGRectInset(UIEdgeInsetsInsetRect(container->bounds(), container->safeAreaInsets()),
                                    kWindowMargin, kWindowMargin);
    std::optional<CGRect> source;
    // A source view outside the container's window cannot be pointed at, so the source stays empty
    // and the panel is centred. Otherwise the rectangle goes through window coordinates, since the
    // two views may sit in different branches of the hierarchy.
    if (UIView* view = sourceView_.get(); view && view->window() == container->window()) {
        source = container->convertRectFromView(view->convertRectToView(sourceRect_, nullptr), nullptr);
    }
    const Placement placement = place(size, source, area, permittedArrowDirections_, canOverlapSourceViewRect_);
    arrowDirection_ = placement.direction;
    panel_->setFrame(placement.panel);
    // The view is resized only while it is still in this panel, so one that has been moved
    // elsewhere keeps its frame.
    if (const std::shared_ptr<UIView>& view = presented->viewIfLoaded(); view && view->superview() == panel_.get()) {
        view->setFrame(panel_->bounds());
    }
    auto& arrow = static_cast<PopoverArrowView&>(*arrow_);
    arrow.setHidden(placement.direction == UIPopoverArrowDirectionUnknown);
    // The frame and direction of a hidden arrow are left as they were.
    if (arrow.isHidden()) return;
    arrow.setDirection(placement.direction);
    const CGRect p = placement.panel;
    // The arrow reaches a point into the panel to cover its border there.
    constexpr CGFloat reach = kArrowHeight + 1.0;
    const CGFloat halfWidth = kArrowWidth / 2.0;
    switch (placement.direction) {
        case UIPopoverArrowDirectionUp:
            arrow.setFrame(CGRectMake(p.origin.x + placement.arrowPosition - halfWidth, CGRectGetMinY(p) - kArrowHeight,
                                      kArrowWidth, reach));
            break;
        case UIPopoverArrowDirectionDown:
            // Below or to the right of the panel, the arrow starts one point before the edge. In
            // the other two cases it starts a full arrow height before the edge, and the extra
            // point of reach runs into the panel.
            arrow.setFrame(CGRectMake(p.origin.x + placement.arrowPosition - halfWidth, CGRectGetMaxY(p) - 1.0,
                                      kArrowWidth, reach));
            break;
        case UIPopoverArrowDirectionLeft:
            arrow.setFrame(CGRectMake(CGRectGetMinX(p) - kArrowHeight, p.origin.y + placement.arrowPosition - halfWidth,
                                      reach, kArrowWidth));
            break;
        default:
            arrow.setFrame(CGRectMake(CGRectGetMaxX(p) - 1.0, p.origin.y + placement.arrowPosition - halfWidth, reach,
                                      kArrowWidth));
            break;
    }
}

bool UIPopoverPresentationController::takesTouchOutside(CGPoint point, UIEvent* event) const {
    if (!isPopover()) return true;
    UIView* const container = containerView();
    UIWindow* const window = container->window();
    if (!window) return true;
    // What the touch would reach without this popover: the views below it in the window.
    const auto& layers = window->subviews();
    const auto self =
        std::find_if(layers.begin(), layers.end(), [container](const auto& v) { return v.get() == container; });
    UIView* below = nullptr;
    // A reverse iterator made from the container's position begins at the sibling just beneath it,
    // so the search runs from there down to the bottom layer and stops at the first hit.
    for (auto layer = std::make_reverse_iterator(self); layer != layers.rend() && !below; ++layer) {
        below = (*layer)->hitTest((*layer)->convertPointFromView(point, window), event);
    }
    if (!below) return true;
    for (const Weak<UIView>& passthrough : passthroughViews_) {
        // A hit anywhere inside a passthrough view counts, not only on the view itself; false
        // leaves the touch to what lies below.
        if (UIView* view = passthrough.get(); view && below->isDescendantOfView(view)) return false;
    }
    return true;
}

void UIPopoverPresentationController::touchBeganOutside() {
    if (!isPopover()) return;
    const std::shared_ptr<UIViewController> presented =
        presentedViewController() ? presentedViewController()->sharedAs<UIViewController>() : nullptr;
    UIViewController* const presenting = presentingViewController();
    if (!presented || !presenting) return;
    // The completion holds a shared reference, so the presented controller is still alive to be
    // told after the dismissal has let go of it.
    presenting->dismissViewControllerAnimated(true, [presented] { presented->wasDismissedByTouchOutside(); });
}

}  // namespace Drevik::UIKit
