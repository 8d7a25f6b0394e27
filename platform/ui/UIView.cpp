/*
 * Keeps the view tree with each view's geometry, look, touch handling, drawing and layout state.
 * Position is held as centre, bounds and transform, and the frame is computed from them. Changes
 * report the regions they affect to the window at the root of the tree, if there is one, and mark
 * views for layout; layoutIfNeeded then works downwards from the topmost marked ancestor. A view
 * changes superview through insertSubview or removeFromSuperview, which call the hooks in a fixed
 * order around the change of links. Hooks may alter the tree, so the walks that call them run over
 * copies of the subview lists.
 */
#include "platform/ui/UIView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIGestureRecognizer.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

// The bounds size whose bounding box under the transform's linear part is the size, or none when
// the transform does not decide one (a singular map, or one that no positive size fits).
std::optional<CGSize> untransformedSize(CGSize size, const CGAffineTransform& t) {
    // Absolute values are used because the extents of a bounding box add up whichever way the axes
    // point. For a quarter turn a and d are 0, b and c are 1 and the determinant is -1, so a box
    // of 30 by 50 gives a width of -50 / -1 = 50 and a height of -30 / -1 = 30.
    const CGFloat a = std::abs(t.a), b = std::abs(t.b), c = std::abs(t.c), d = std::abs(t.d);
    // width' = a w + c h, height' = b w + d h.
    const CGFloat determinant = a * d - c * b;
    // Turned by 45 degrees, the four parts are equal and the determinant is practically 0: many
    // sizes share one box. The negated test also turns away NaN.
    if (!(std::abs(determinant) > 1e-12)) return std::nullopt;
    const CGFloat width = (d * size.width - c * size.height) / determinant;
    const CGFloat height = (a * size.height - b * size.width) / determinant;
    // A box may be too flat for the rotation. At 30 degrees a box of 100 by 10 would need a height
    // of (8.66 - 50) / 0.5, about -83, so there is no answer.
    if (!(width >= 0.0) || !(height >= 0.0) || !std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
    return CGSize{width, height};
}

const std::vector<std::pair<const char*, UIViewContentMode>> kContentModes = {
    {"scaleToFill", UIViewContentMode::ScaleToFill},
    {"scaleAspectFit", UIViewContentMode::ScaleAspectFit},
    {"scaleAspectFill", UIViewContentMode::ScaleAspectFill},
    {"redraw", UIViewContentMode::Redraw},
    {"center", UIViewContentMode::Center},
    {"top", UIViewContentMode::Top},
    {"bottom", UIViewContentMode::Bottom},
    {"left", UIViewContentMode::Left},
    {"right", UIViewContentMode::Right},
    {"topLeft", UIViewContentMode::TopLeft},
    {"topRight", UIViewContentMode::TopRight},
    {"bottomLeft", UIViewContentMode::BottomLeft},
    {"bottomRight", UIViewContentMode::BottomRight},
};

const std::vector<std::pair<const char*, std::uint32_t>> kAutoresizingFlags = {
    {"flexibleLeftMargin", UIViewAutoresizingFlexibleLeftMargin},
    {"flexibleWidth", UIViewAutoresizingFlexibleWidth},
    {"flexibleRightMargin", UIViewAutoresizingFlexibleRightMargin},
    {"flexibleTopMargin", UIViewAutoresizingFlexibleTopMargin},
    {"flexibleHeight", UIViewAutoresizingFlexibleHeight},
    {"flexibleBottomMargin", UIViewAutoresizingFlexibleBottomMargin},
};

const std::vector<std::pair<const char*, std::uint32_t>> kCornerFlags = {
    {"minXMinY", kCALayerMinXMinYCorner},
    {"maxXMinY", kCALayerMaxXMinYCorner},
    {"minXMaxY", kCALayerMinXMaxYCorner},
    {"maxXMaxY", kCALayerMaxXMaxYCorner},
};

}  // namespace

UIView::UIView() = default;

UIView::UIView(const CGRect& frame) { setFrame(frame); }

UIView::UIView(NSCoder& coder) {
    CGRect frame;
    if (coder.decode("frame", frame)) setFrame(frame);
    coder.decode("tag", tag_);
    coder.decode("backgroundColor", backgroundColor_);
    coder.decode("tintColor", tintColor_);
    // Passed through the setter for its clamping to the range 0 to 1.
    if (CGFloat alpha = 1.0; coder.decode("alpha", alpha)) setAlpha(alpha);
    coder.decode("hidden", hidden_);
    coder.decode("opaque", opaque_);
    coder.decode("userInteractionEnabled", userInteractionEnabled_);
    coder.decode("multipleTouchEnabled", multipleTouchEnabled_);
    coder.decode("exclusiveTouch", exclusiveTouch_);
    coder.decodeEnum("contentMode", contentMode_, kContentModes);
    coder.decodeFlags("autoresizingMask", autoresizingMask_, kAutoresizingFlags);
    coder.decode("autoresizesSubviews", autoresizesSubviews_);
    // These values live in the layer, so each is decoded into a local and handed on only when
    // decode reports success; otherwise the layer keeps what it has.
    if (bool clips = false; coder.decode("clipsToBounds", clips)) layer_.setMasksToBounds(clips);
    if (CGFloat radius = 0.0; coder.decode("layer.cornerRadius", radius)) layer_.setCornerRadius(radius);
    if (std::uint32_t corners = 0; coder.decodeFlags("layer.maskedCorners", corners, kCornerFlags)) {
        layer_.setMaskedCorners(corners);
    }
    if (CGFloat width = 0.0; coder.decode("layer.borderWidth", width)) layer_.setBorderWidth(width);
    if (std::optional<UIColor> color; coder.decode("layer.borderColor", color)) layer_.setBorderColor(color);
    // Subviews are attached after the frame is set, so that setting it does not autoresize them
    // away from their own decoded frames. They are linked directly, without the hooks and tint
    // notices that insertSubview sends.
    for (const std::shared_ptr<UIView>& subview : coder.decodeSubviews()) {
        subviews_.push_back(subview);
        subview->superview_ = this;
    }
}

UIView::~UIView() = default;

void UIView::registerClass(UIClassRegistry& registry) {
    registry.add<UIView>("UIView", "UIResponder")
        .property("tag", &UIView::setTag)
        .property("alpha", &UIView::setAlpha)
        .property("hidden", &UIView::setHidden)
        .property("backgroundColor", &UIView::setBackgroundColor)
        .property("tintColor", &UIView::setTintColor)
        .property("clipsToBounds", &UIView::setClipsToBounds)
        .property("userInteractionEnabled", &UIView::setUserInteractionEnabled)
        .property("multipleTouchEnabled", &UIView::setMultipleTouchEnabled)
        .property("exclusiveTouch", &UIView::setExclusiveTouch)
        .property("layer.cornerRadius", [](UIView& view, CGFloat radius) { view.layer().setCornerRadius(radius); })
        .property("layer.borderWidth", [](UIView& view, CGFloat width) { view.layer().setBorderWidth(width); })
        .property("layer.borderColor",
                  [](UIView& view, const std::optional<UIColor>& color) { view.layer().setBorderColor(color); })
        .property("layer.masksToBounds", [](UIView& view, bool masks) { view.layer().setMasksToBounds(masks); });
}

// ---- Geometry

CGAffineTransform UIView::transformToSuperview() const {
    // The middle of the bounds is moved to the origin, transformed, then moved to the centre, so
    // scaling and rotation act about the middle. With bounds at (0, 20) of 100 by 50 and the
    // centre at (60, 40), the middle is (50, 45) and the corner (0, 20) lands on (10, 15).
    const CGPoint middle{bounds_.origin.x + bounds_.size.width / 2.0, bounds_.origin.y + bounds_.size.height / 2.0};
    return CGAffineTransformConcat(
        CGAffineTransformConcat(CGAffineTransformMakeTranslation(-middle.x, -middle.y), transform_),
        CGAffineTransformMakeTranslation(center_.x, center_.y));
}

// Untransformed, the frame holds the bounds' size exactly: a frame read back and set again (as
// constraints do for one axis) must leave the other axis as it was, or layout never settles.
CGRect UIView::frame() const {
    // Under a transform the frame is the bounding box of the mapped bounds: a view of 40 by 20
    // turned a quarter reads as 20 by 40.
    if (!CGAffineTransformIsIdentity(transform_)) return CGRectApplyAffineTransform(bounds_, transformToSuperview());
    const CGSize size = bounds_.size;
    return {{center_.x - size.width / 2.0, center_.y - size.height / 2.0}, size};
}

void UIView::setFrame(const CGRect& frame) {
    // A negative size is turned round first: (10, 10, -4, 6) becomes (6, 10, 4, 6).
    const CGRect rect = CGRectStandardize(frame);
    // The same geometry again is no change: nothing to lay out or draw.
    if (rect == this->frame()) return;
    const CGPoint center{CGRectGetMidX(rect), CGRectGetMidY(rect)};
    // The present size stays when the transform fits no size to the frame, and then only the
    // centre moves. Under a scale of 2, a frame of 80 by 40 gives bounds of 40 by 20.
    CGSize size = bounds_.size;
    if (CGAffineTransformIsIdentity(transform_)) {
        size = rect.size;
    } else if (const std::optional<CGSize> untransformed = untransformedSize(rect.size, transform_)) {
        size = *untransformed;
    }
    if (center == center_ && size == bounds_.size) return;
    // The region covered so far is computed from the fields, so it must be taken before they
    // change.
    const CGRect oldFrame = convertRectToView(bounds_, nullptr);
    const CGSize oldSize = bounds_.size;
    center_ = center;
    bounds_.size = size;
    boundsSizeChanged(oldSize);
    geometryChanged(oldFrame);
}

void UIView::setBounds(const CGRect& bounds) {
    const CGRect standardized = CGRectStandardize(bounds);
    if (standardized == bounds_) return;
    const CGRect oldFrame = convertRectToView(bounds_, nullptr);
    const CGSize oldSize = bounds_.size;
    // The centre is left alone, so a new size grows the view evenly about its middle, and a new
    // origin shifts the content inside an unmoved view.
    bounds_ = standardized;
    boundsSizeChanged(oldSize);
    geometryChanged(oldFrame);
}

void UIView::setCenter(CGPoint center) {
    if (center == center_) return;
    const CGRect oldFrame = convertRectToView(bounds_, nullptr);
    center_ = center;
    geometryChanged(oldFrame);
}

void UIView::setTransform(const CGAffineTransform& transform) {
    if (transform == transform_) return;
    const CGRect oldFrame = convertRectToView(bounds_, nullptr);
    transform_ = transform;
    // Neither bounds nor centre changed, so no layout or autoresizing follows; only the regions
    // covered before and after are reported.
    geometryChanged(oldFrame);
}

// A view whose size changes lays itself and its superview out again, and resizes its subviews as
// their autoresizing masks say.
void UIView::boundsSizeChanged(CGSize oldSize) {
    // A setBounds that moves only the origin, or a setFrame that moves only the centre, stops here
    // without marking layout.
    if (bounds_.size == oldSize) return;
    setNeedsLayout();
    setNeedsDisplay();
    if (UIView* superview = this->superview()) superview->setNeedsLayout();
    // The old size has to be passed along, since bounds_ already holds the new one.
    autoresizeSubviews(oldSize);
}

void UIView::autoresizeSubviews(CGSize oldSize) {
    if (!autoresizesSubviews_) return;
    // The flexible parts of an axis share the change in proportion to their lengths (evenly when
    // they have none); a view with none flexible stays as it is.
    auto follow = [](CGFloat& start, CGFloat& length, CGFloat oldTotal, CGFloat newTotal, bool flexibleStart,
                     bool flexibleLength, bool flexibleEnd) {
        const CGFloat change = newTotal - oldTotal;
        const int flexible = int{flexibleStart} + int{flexibleLength} + int{flexibleEnd};
        if (change == 0.0 || flexible == 0) return;
        // The end margin is not stored anywhere; it is what the old total leaves over.
        const CGFloat end = oldTotal - start - length;
        // Suppose start 20, length 60 and end 20 in a total growing from 100 to 180, with length
        // and end flexible. The shared length is 80 and the change is 80, so the length gains 80 *
        // 60 / 80 = 60 and becomes 120, and the end margin gains the other 20. Negative parts
        // count as 0, so they take no share.
        const CGFloat shared = (flexibleStart ? std::max(start, 0.0) : 0.0) +
                               (flexibleLength ? std::max(length, 0.0) : 0.0) +
                               (flexibleEnd ? std::max(end, 0.0) : 0.0);
        auto share = [&](bool isFlexible, CGFloat part) {
            if (!isFlexible) return 0.0;
            // With nothing to be proportional to, the change is split evenly: a total going from 0
            // to 90 with three flexible parts of length 0 gives 30 to each.
            return shared > 0.0 ? change * std::max(part, 0.0) / shared : change / flexible;
        };
        const CGFloat startShare = share(flexibleStart, start);
        const CGFloat lengthShare = share(flexibleLength, length);
        start += startShare;
        // Shrinking stops at 0. The end margin's share is not written back, as it follows from the
        // start, the length and the new total.
        length = std::max(length + lengthShare, 0.0);
    };
    const std::vector<std::shared_ptr<UIView>> subviews = subviews_;
    for (const auto& subview : subviews) {
        const UIViewAutoresizing mask = subview->autoresizingMask_;
        if (mask == UIViewAutoresizingNone) continue;
        // The frame is used, not the bounds, so a transformed subview follows by its bounding box.
        // Setting it below resizes that subview's own subviews in turn, through boundsSizeChanged.
        CGRect frame = subview->frame();
        follow(frame.origin.x, frame.size.width, oldSize.width, bounds_.size.width,
               mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth,
               mask & UIViewAutoresizingFlexibleRightMargin);
        follow(frame.origin.y, frame.size.height, oldSize.height, bounds_.size.height,
               mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight,
               mask & UIViewAutoresizingFlexibleBottomMargin);
        subview->setFrame(frame);
    }
}

void UIView::geometryChanged(const CGRect& oldFrameInWindow) {
    // The old region is reported so that what lay behind the view is drawn again, the new one so
    // that the view appears there. Outside a window there is nothing to report.
    if (UIWindow* window = this->window()) {
        window->noteDirtyRegion(oldFrameInWindow);
        window->noteDirtyRegion(convertRectToView(bounds_, nullptr));
    }
}

// ---- The tree

UIWindow* UIView::window() const {
    // A view is in a window exactly when the top of its superview chain is a UIWindow; a window
    // therefore finds itself. Nothing is cached, so the answer changes as soon as a superview link
    // does.
    const UIView* top = root();
    return const_cast<UIWindow*>(dynamic_cast<const UIWindow*>(top));
}

const UIView* UIView::root() const {
    const UIView* view = this;
    while (const UIView* superview = view->superview()) view = superview;
    return view;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    // Adding a view that is already a subview only moves it to the front, without any move hooks.
    if (view && view->superview() == this) {
        bringSubviewToFront(view.get());
        return;
    }
    insertSubview(view, subviews_.size());
}

// Returns subviews_.size() for a view that is not in the list; callers test for that value.
std::size_t UIView::indexOfSubview(const UIView* view) const {
    const auto found =
        std::find_if(subviews_.begin(), subviews_.end(), [view](const auto& held) { return held.get() == view; });
    return static_cast<std::size_t>(found - subviews_.begin());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, NSInteger index) {
    // Checked before the view is taken out, and the index then counts in the list without it.
    // Moving A to index 2 in A, B, C leaves B, C and inserts at 2, giving B, C, A.
    const bool reordering = view && view->superview() == this;
    if (reordering) std::erase(subviews_, view);
    const NSInteger count = static_cast<NSInteger>(subviews_.size());
    // An index out of range goes to the nearest end: with two other subviews, -1 becomes 0 and 9
    // becomes 2.
    insertSubview(view, static_cast<std::size_t>(std::clamp<NSInteger>(index, 0, count)), reordering);
}

void UIView::insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    const bool reordering = view && view->superview() == this;
    if (reordering) std::erase(subviews_, view);
    // Looked up after the removal, because taking the view out shifts the positions behind it.
    const std::size_t index = indexOfSubview(sibling);
    // When the sibling is not found, the view goes to the front.
    insertSubview(view, index == subviews_.size() ? index : index + 1, reordering);
}

void UIView::insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    const bool reordering = view && view->superview() == this;
    if (reordering) std::erase(subviews_, view);
    const std::size_t index = indexOfSubview(sibling);
    // When the sibling is not found, the view goes to the back, the opposite end from
    // insertSubviewAboveSubview.
    insertSubview(view, index == subviews_.size() ? 0 : index, reordering);
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t index, bool reordering) {
    if (reordering) {
        // Already a subview, taken out of the list by the caller: only its place changes.
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        view->appearanceChanged();
        return;
    }
    // Refuses this view itself and its ancestors: adding one would close a loop, and walks up the
    // superviews would never end.
    if (!view || isDescendantOfView(view.get())) return;
    // Keeps the view alive while it is out of both lists, since the old superview may have held
    // the last other reference.
    const std::shared_ptr<UIView> keep = view;
    // Both windows are read before any link changes. A move within one window sends no window
    // hooks and so starts no appearance transitions.
    UIWindow* const oldWindow = view->window();
    UIWindow* const newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow) notifyWillMoveToWindow(*view, newWindow);
    if (UIView* oldSuperview = view->superview()) {
        oldSuperview->willRemoveSubview(view.get());
        // Converted while the view is still linked, as the conversion climbs through the old
        // superview.
        const CGRect oldFrame = view->convertRectToView(view->bounds_, nullptr);
        std::erase(oldSuperview->subviews_, view);
        view->superview_ = nullptr;
        if (oldWindow) oldWindow->noteDirtyRegion(oldFrame);
        oldSuperview->setNeedsLayout();
    }
    // The hooks called above may have shortened the list since the index was chosen, so it is
    // capped again.
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    view->superview_ = this;
    // Sent once the new superview is linked, so window() already gives the new window inside the
    // hook.
    if (oldWindow != newWindow) notifyDidMoveToWindow(*view);
    // A view without its own tint takes it from above, so a new superview can mean a new colour.
    if (!view->tintColor_) notifyTintChange(*view);
    view->didMoveToSuperview();
    didAddSubview(view.get());
    setNeedsLayout();
    view->setNeedsLayout();
    view->appearanceChanged();
}

void UIView::removeFromSuperview() {
    UIView* const superview = this->superview();
    if (!superview) return;
    // The superview's list may hold the last reference, and the hooks after the erasure still need
    // the view.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    UIWindow* const oldWindow = window();
    // Window and region are saved here because both are found through the superview link, which is
    // cut below.
    const CGRect oldFrame = convertRectToView(bounds_, nullptr);
    superview->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow) {
        notifyWillMoveToWindow(*this, nullptr);
        // A first responder in the departing subtree, this view included, is asked to resign while
        // the subtree is still linked, so its handlers can still reach the window and the
        // superviews.
        if (UIResponder* first = currentFirstResponder()) {
            const UIView* firstView = dynamic_cast<const UIView*>(first);
            if (firstView && firstView->isDescendantOfView(this)) first->resignFirstResponder();
        }
    }
    std::erase_if(superview->subviews_, [this](const auto& held) { return held.get() == this; });
    // From here on window() no longer finds the old window for this view or its subtree, so the
    // steps below use the saved values.
    superview_ = nullptr;
    if (oldWindow) {
        oldWindow->noteDirtyRegion(oldFrame);
        notifyDidMoveToWindow(*this);
    }
    if (!tintColor_) notifyTintChange(*this);
    didMoveToSuperview();
    superview->setNeedsLayout();
}

void UIView::moveSubview(const UIView* view, bool toFront) {
    // The view is taken out and handed back as a reordering, so no move hooks run. After the
    // erasure, size() is the position behind the last subview, which is the front.
    const std::size_t index = indexOfSubview(view);
    if (index == subviews_.size()) return;
    const std::shared_ptr<UIView> moved = subviews_[index];
    subviews_.erase(subviews_.begin() + static_cast<std::ptrdiff_t>(index));
    insertSubview(moved, toFront ? subviews_.size() : 0, true);
}

void UIView::bringSubviewToFront(const UIView* view) { moveSubview(view, true); }

void UIView::sendSubviewToBack(const UIView* view) { moveSubview(view, false); }

void UIView::exchangeSubviewAtIndex(NSInteger index1, NSInteger index2) {
    const NSInteger count = static_cast<NSInteger>(subviews_.size());
    // If either index is out of range the call does nothing.
    if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count) return;
    std::swap(subviews_[static_cast<std::size_t>(index1)], subviews_[static_cast<std::size_t>(index2)]);
    appearanceChanged();
}

// A view counts as its own descendant, which is how insertSubview refuses to add a view to itself
// and removeFromSuperview finds the view itself as first responder.
bool UIView::isDescendantOfView(const UIView* view) const {
    if (!view) return false;
    for (const UIView* ancestor = this; ancestor; ancestor = ancestor->superview()) {
        if (ancestor == view) return true;
    }
    return false;
}

// Searches depth first, this view before its subviews and those from back to front, so the first
// match in that order wins when tags repeat.
UIView* UIView::viewWithTag(NSInteger tag) {
    if (tag_ == tag) return this;
    for (const auto& subview : subviews_) {
        if (UIView* found = subview->viewWithTag(tag)) return found;
    }
    return nullptr;
}

// These hooks do nothing by default. The "will" ones run while the old links still hold, the "did"
// ones after the links have changed.
void UIView::willMoveToSuperview(UIView* /*newSuperview*/) {}
void UIView::didMoveToSuperview() {}
void UIView::willMoveToWindow(UIWindow* /*newWindow*/) {}
void UIView::didMoveToWindow() {}
void UIView::didAddSubview(UIView* /*subview*/) {}
void UIView::willRemoveSubview(UIView* /*subview*/) {}

void UIView::notifyWillMoveToWindow(UIView& view, UIWindow* newWindow) {
    // The transition begins before the view and its subtree hear of the move, and
    // notifyDidMoveToWindow ends it after the whole subtree has been told. Transitions of
    // controllers further down thus nest inside this one.
    if (UIViewController* controller = view.viewController_.get()) {
        controller->beginAppearanceTransition(newWindow != nullptr, false);
    }
    view.willMoveToWindow(newWindow);
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews_;
    for (const auto& subview : subviews) notifyWillMoveToWindow(*subview, newWindow);
}

void UIView::notifyDidMoveToWindow(UIView& view) {
    view.didMoveToWindow();
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews_;
    for (const auto& subview : subviews) notifyDidMoveToWindow(*subview);
    if (UIViewController* controller = view.viewController_.get()) controller->endAppearanceTransition();
}

// ---- Appearance

void UIView::setBackgroundColor(const std::optional<UIColor>& color) {
    backgroundColor_ = color;
    appearanceChanged();
}

void UIView::setAlpha(CGFloat alpha) {
    // 1.5 becomes 1 and -2 becomes 0. NaN fails the comparison and also becomes 0.
    alpha_ = alpha > 0.0 ? std::min(alpha, 1.0) : 0.0;
    appearanceChanged();
}

void UIView::setHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    appearanceChanged();
}

UIColor UIView::tintColor() const {
    // The nearest colour set on the way up wins, starting with the view's own; the system blue
    // stands in when there is none.
    for (const UIView* view = this; view; view = view->superview()) {
        if (view->tintColor_) return *view->tintColor_;
    }
    return UIColor::systemBlueColor();
}

void UIView::setTintColor(const std::optional<UIColor>& color) {
    tintColor_ = color;
    notifyTintChange(*this);
}

void UIView::notifyTintChange(UIView& view) {
    view.tintColorDidChange();
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews_;
    for (const auto& subview : subviews) {
        // A subview with its own tint is skipped along with its subtree, since nothing in there
        // takes its colour from above this point.
        if (!subview->tintColor_) notifyTintChange(*subview);
    }
}

void UIView::tintColorDidChange() {}

void UIView::setContentMode(UIViewContentMode mode) {
    contentMode_ = mode;
    setNeedsDisplay();
}

// ---- Touches

UIView* UIView::hitTest(CGPoint point, UIEvent* event) {
    // Failing one of these tests rules out the whole subtree. A subview reaching outside these
    // bounds therefore gets no touches on the part that sticks out.
    if (hidden_ || alpha_ < 0.01 || !takesTouches() || !pointInside(point, event)) return nullptr;
    const std::vector<std::shared_ptr<UIView>> subviews = subviews_;
    // Goes from the last subview to the first, that is from front to back, so the frontmost view
    // under the point wins. This view is the answer only if no subview claims the point.
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
        const CGPoint inSubview = (*subview)->convertPointFromView(point, this);
        if (UIView* hit = (*subview)->hitTest(inSubview, event)) return hit;
    }
    return this;
}

// The far edges do not count as inside: with bounds from 0 to 100, x = 0 is in and x = 100 is out.
bool UIView::pointInside(CGPoint point, UIEvent* /*event*/) const { return CGRectContainsPoint(bounds_, point); }

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer || recognizer->view() == this) return;
    // A recognizer belongs to one view at a time. It leaves the previous one first, because
    // removal clears view_ and would otherwise undo the new link.
    if (UIView* previous = recognizer->view()) previous->removeGestureRecognizer(recognizer.get());
    gestureRecognizers_.push_back(recognizer);
    recognizer->view_ = this;
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer) {
    const auto found = std::find_if(gestureRecognizers_.begin(), gestureRecognizers_.end(),
                                    [recognizer](const auto& held) { return held.get() == recognizer; });
    if (found == gestureRecognizers_.end()) return;
    // Holds the recognizer past the erasure so that it can still be withdrawn, by then without a
    // view.
    const std::shared_ptr<UIGestureRecognizer> removed = *found;
    gestureRecognizers_.erase(found);
    removed->view_ = nullptr;
    removed->withdraw();
}

bool UIView::gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }

UIResponder* UIView::nextResponder() const {
    // A controller sits between its view and the superview in the responder chain, so events the
    // view passes on reach the controller first.
    if (UIViewController* controller = viewController_.get()) return controller;
    return superview();
}

// Outside a window this returns false without trying.
bool UIView::becomeFirstResponder() { return window() && UIResponder::becomeFirstResponder(); }

// ---- Coordinates

CGAffineTransform UIView::transformToRoot() const {
    CGAffineTransform toRoot = CGAffineTransformIdentity;
    // Stops at the view that has no superview and leaves out that view's own centre and transform,
    // so root coordinates are those inside the root's bounds. In a window these are the window's
    // coordinates.
    for (const UIView* view = this; view->superview(); view = view->superview()) {
        toRoot = CGAffineTransformConcat(toRoot, view->transformToSuperview());
    }
    return toRoot;
}

// Goes by way of the root, so both views must be in the same tree for the result to mean anything.
// Null stands for root coordinates.
CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    const CGPoint inRoot = CGPointApplyAffineTransform(point, transformToRoot());
    if (!view) return inRoot;
    return CGPointApplyAffineTransform(inRoot, CGAffineTransformInvert(view->transformToRoot()));
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    const CGPoint inRoot = view ? CGPointApplyAffineTransform(point, view->transformToRoot()) : point;
    return CGPointApplyAffineTransform(inRoot, CGAffineTransformInvert(transformToRoot()));
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    CGAffineTransform map = transformToRoot();
    // The two maps are joined before the rectangle is mapped, so that rotations can cancel. Taking
    // a bounding box at each step would enlarge the rectangle, even when converting a rotated
    // view's rectangle to that same view.
    if (view) map = CGAffineTransformConcat(map, CGAffineTransformInvert(view->transformToRoot()));
    return CGRectApplyAffineTransform(rect, map);
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const {
    CGAffineTransform map = CGAffineTransformInvert(transformToRoot());
    // The order matters: first from the other view up to the root, then down into this one.
    if (view) map = CGAffineTransformConcat(view->transformToRoot(), map);
    return CGRectApplyAffineTransform(rect, map);
}

// ---- Safe area

UIEdgeInsets UIView::safeAreaInsets() const {
    const UIWindow* window = this->window();
    if (!window) return UIEdgeInsetsZero;
    const UIEdgeInsets insets = window->windowSafeAreaInsets();
    const CGRect windowBounds = window->bounds();
    const CGRect mine = convertRectToView(bounds_, window);
    // Each value is how far the window's inset reaches past that edge of the view. With a top
    // inset of 44, a view starting 30 below the window's top is covered by 14; one starting at 60
    // gives -16, which is raised to 0 below.
    const UIEdgeInsets reach{
        insets.top - (CGRectGetMinY(mine) - CGRectGetMinY(windowBounds)),
        insets.left - (CGRectGetMinX(mine) - CGRectGetMinX(windowBounds)),
        insets.bottom - (CGRectGetMaxY(windowBounds) - CGRectGetMaxY(mine)),
        insets.right - (CGRectGetMaxX(windowBounds) - CGRectGetMaxX(mine)),
    };
    // The transform is undone so the insets are in the view's own points.
    const CGFloat scaleX = mine.size.width > 0.0 ? bounds_.size.width / mine.size.width : 1.0;
    // A view 200 points high in its own bounds and 100 in the window has a scale of 2, so a reach
    // of 14 becomes 28 of its own points. A height of 0 would divide by zero, so 1 is used.
    const CGFloat scaleY = mine.size.height > 0.0 ? bounds_.size.height / mine.size.height : 1.0;
    return {std::max(reach.top, 0.0) * scaleY, std::max(reach.left, 0.0) * scaleX, std::max(reach.bottom, 0.0) * scaleY,
            std::max(reach.right, 0.0) * scaleX};
}

void UIView::safeAreaInsetsDidChange() {}

// ---- Drawing

void UIView::drawRect(const CGRect& /*rect*/) {}

void UIView::drawContents(CGContext& context) {
    // Saving and restoring the state keeps the clip, and whatever drawRect sets in the context,
    // from affecting what is drawn next.
    CGContextSaveGState(&context);
    CGContextClipToRect(&context, bounds_);
    drawRect(bounds_);
    CGContextRestoreGState(&context);
}

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
    appearanceChanged();
}

void UIView::setNeedsDisplayInRect(const CGRect& rect) {
    // The flag stands for the whole view; only the region reported to the window is narrowed to
    // the rectangle.
    needsDisplay_ = true;
    if (UIWindow* window = this->window()) window->noteDirtyRegion(convertRectToView(rect, nullptr));
}

void UIView::appearanceChanged() {
    // Reports the region without setting needsDisplay_, for changes such as alpha, hiding or order
    // that leave the view's own drawing as it is.
    if (UIWindow* window = this->window()) window->noteDirtyRegion(convertRectToView(bounds_, nullptr));
}

// ---- Layout

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    // Outside a window only the flag is set. insertSubview calls this again for the added view
    // once it is linked, so a window hears of it then.
    if (UIWindow* window = this->window()) window->noteNeedsLayout();
}

void UIView::layoutIfNeeded() {
    UIView* start = this;
    for (UIView* ancestor = superview(); ancestor; ancestor = ancestor->superview()) {
        // The climb goes on after a match, so the topmost marked ancestor is chosen. Its layout
        // may change the frames below it, this view's included, and so has to run first.
        if (ancestor->needsLayout_) start = ancestor;
    }
    struct Pass {
        static void run(UIView& view) {
            // The callbacks below may remove the view from its superview, which must not destroy
            // it in the middle of its own pass.
            const std::shared_ptr<UIView> keep = view.sharedAs<UIView>();
            if (view.needsLayout_) {
                // Cleared before the callbacks, so a request for layout made during them stays
                // marked for a later pass and is not wiped out.
                view.needsLayout_ = false;
                UIViewController* const controller = view.viewController_.get();
                if (controller) controller->viewWillLayoutSubviews();
                const std::vector<std::shared_ptr<UIView>> children = view.subviews_;
                // The children and then the view bring their constraints up to date before these
                // are applied, so that no outdated ones decide the frames.
                for (const auto& child : children) child->updateConstraintsIfNeeded();
                view.updateConstraintsIfNeeded();
                NSLayoutConstraint::applyConstraintsOfSubviews(view);
                // Runs after the constraints have placed the subviews, so an override sees those
                // frames and has the last word on them.
                view.layoutSubviews();
                if (controller) controller->viewDidLayoutSubviews();
            }
            // The list is copied afresh because layout may have added or removed subviews. The
            // walk also goes into views that are not marked, as marked ones can lie deeper.
            const std::vector<std::shared_ptr<UIView>> subviews = view.subviews_;
            for (const auto& subview : subviews) run(*subview);
        }
    };
    Pass::run(*start);
}

void UIView::layoutSubviews() {}

// ---- Constraints

void UIView::addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    if (!constraint || constraint->holder_.get() == this) return;
    // A constraint has one holder at a time. The old holder lets go first, since removal ends by
    // clearing the holder.
    if (UIView* holder = constraint->holder_.get()) holder->removeConstraint(constraint.get());
    constraints_.push_back(constraint);
    constraint->heldBy(this);
    constraint->layoutAgain();
}

void UIView::removeConstraint(NSLayoutConstraint* constraint) {
    const auto found = std::find_if(constraints_.begin(), constraints_.end(),
                                    [constraint](const auto& held) { return held.get() == constraint; });
    if (found == constraints_.end()) return;
    // Keeps the constraint alive past the erasure, so it can drop its holder and ask for layout.
    const std::shared_ptr<NSLayoutConstraint> removed = *found;
    constraints_.erase(found);
    removed->heldBy(nullptr);
    removed->layoutAgain();
}

void UIView::setNeedsUpdateConstraints() {
    needsUpdateConstraints_ = true;
    setNeedsLayout();
    // The superview's pass is the one that updates its children's constraints and then places
    // them, so it has to be marked too.
    if (UIView* superview = this->superview()) superview->setNeedsLayout();
}

void UIView::updateConstraintsIfNeeded() {
    if (!needsUpdateConstraints_) return;
    // Cleared first, so an override of updateConstraints can ask for another round.
    needsUpdateConstraints_ = false;
    updateConstraints();
}

void UIView::updateConstraints() {}

// By default the present size is the fitting one, so sizeToFit leaves an untransformed view as it
// is unless a subclass answers otherwise.
CGSize UIView::sizeThatFits(CGSize /*size*/) const { return bounds_.size; }

void UIView::sizeToFit() {
    const CGRect current = frame();
    const CGSize size = sizeThatFits(bounds_.size);
    // The frame's origin is kept, so the view grows or shrinks at its right and bottom edges.
    setFrame({current.origin, size});
}

void UIView::awakeFromNib() {}

void UIView::describe(Foundation::PropertyList& entry) const {
    // Unlike frame(), this rectangle is in root coordinates, so entries from different depths of
    // the tree can be compared directly.
    const CGRect frame = convertRectToView(bounds_, nullptr);
    entry["class"] = UIClassRegistry::shared().classNameOf(*this);
    entry["tag"] = tag_;
    entry["frame"] = {frame.origin.x, frame.origin.y, frame.size.width, frame.size.height};
    entry["hidden"] = hidden_;
    entry["alpha"] = alpha_;
}

}  // namespace Drevik::UIKit
