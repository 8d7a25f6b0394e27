/*
 * Implements a view that scrolls by moving its bounds' origin. A pan recogniser drives handlePan,
 * which turns finger movement into clamped offsets; the offset setters lead to setBounds, which
 * has the indicators placed and the delegate told. A second recogniser holds touches back from the
 * content while they might still scroll, and both recognisers ask couldScrollWithTouch, so they
 * agree on which touches are eligible. The inset and range methods feed clamping, layout and
 * indicator placement alike. Both recognisers must exist before scrolling or touch delay is
 * switched on or off, which is why every constructor runs initScrollView first.
 */
#include "platform/ui/UIScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIGestureEnvironment.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, UIScrollViewContentInsetAdjustmentBehavior>> kInsetAdjustments = {
    {"automatic", UIScrollViewContentInsetAdjustmentBehavior::Automatic},
    {"scrollableAxes", UIScrollViewContentInsetAdjustmentBehavior::ScrollableAxes},
    {"never", UIScrollViewContentInsetAdjustmentBehavior::Never},
    {"always", UIScrollViewContentInsetAdjustmentBehavior::Always},
};

constexpr CGFloat kIndicatorMargin = 2.0;
// A lower bound for long contents only: when the track itself is shorter than this, the track's
// length is used instead.
constexpr CGFloat kShortestIndicator = 20.0;

// Keeps a touch that could scroll from the content until the delay passes, the touch ends, or it
// can no longer scroll. It never recognises anything.
class ContentTouchDelay : public UIGestureRecognizer {
public:
    // Only the start of a touch is held back. Endings are not delayed, and touches in the view are
    // not cancelled, because this recogniser just postpones delivery and must not take a touch
    // away.
    explicit ContentTouchDelay(UIScrollView& scrollView) : scrollView_(&scrollView) {
        setDelaysTouchesBegan(true);
        setDelaysTouchesEnded(false);
        setCancelsTouchesInView(false);
    }

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) override {
        UIScrollView* const scrollView = scrollView_.get();
        for (const auto& touch : touches) {
            // One touch that cannot scroll is enough to fail, so a finger on a control is not kept
            // waiting with the rest.
            if (!scrollView || !scrollView->couldScrollWithTouch(*touch)) {
                setState(UIGestureRecognizerState::Failed);
                return;
            }
        }
        // Equal counts mean that no earlier finger is down. The first finger gives 1 and 1 and
        // starts the timer; a second one gives 2 and 1, so the delay already running is not
        // started again.
        if (this->touches().count() == touches.count())
            startTimer(UIScrollView::kContentTouchDelay, [this] { fail(); });
    }
    void touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) override {
        UIScrollView* const scrollView = scrollView_.get();
        for (const auto& touch : touches) {
            // Eligibility can change while the finger is down, for instance when scrolling is
            // switched off, so it is checked again on each move. The loop may call fail() more
            // than once, which its state check makes harmless.
            if (!scrollView || !scrollView->couldScrollWithTouch(*touch)) fail();
        }
    }
    void touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) override { fail(); }
    void touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) override { fail(); }

private:
    // The timer, a move and the end of a touch can each arrive after the outcome is settled, so
    // only a recogniser that is still Possible is moved to Failed.
    void fail() {
        if (state() == UIGestureRecognizerState::Possible) setState(UIGestureRecognizerState::Failed);
    }

    Weak<UIScrollView> scrollView_;
};

// The low bound is applied last and so wins if the bounds cross: clamp(5, 10, 0) gives 10.
CGFloat clamp(CGFloat value, CGFloat low, CGFloat high) { return std::max(low, std::min(value, high)); }

}  // namespace

// Empty bodies rather than pure virtuals, so a delegate overrides only the calls it wants.
void UIScrollViewDelegate::scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
void UIScrollViewDelegate::scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
void UIScrollViewDelegate::scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*willDecelerate*/) {}

UIScrollView::UIScrollView() { initScrollView(); }

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) { initScrollView(); }

UIScrollView::UIScrollView(NSCoder& coder) : UIView(coder) {
    // The file's choice of clipping stands over the scroll view's own.
    const bool clips = !coder.containsValueForKey("clipsToBounds") || clipsToBounds();
    // Must come before the decoded switches below, because setScrollEnabled and
    // setDelaysContentTouches dereference the recognisers made here. It also turns clipping on, so
    // the saved choice is put back right after it.
    initScrollView();
    setClipsToBounds(clips);
    coder.decode("contentSize", contentSize_);
    if (CGPoint offset; coder.decode("contentOffset", offset)) setContentOffset(offset);
    coder.decode("contentInset", contentInset_);
    coder.decodeEnum("contentInsetAdjustmentBehavior", insetAdjustment_, kInsetAdjustments);
    if (bool enabled = true; coder.decode("scrollEnabled", enabled)) setScrollEnabled(enabled);
    coder.decode("bounces", bounces_);
    coder.decode("alwaysBounceVertical", alwaysBounceVertical_);
    coder.decode("alwaysBounceHorizontal", alwaysBounceHorizontal_);
    coder.decode("showsHorizontalScrollIndicator", showsHorizontalIndicator_);
    coder.decode("showsVerticalScrollIndicator", showsVerticalIndicator_);
    if (bool delays = true; coder.decode("delaysContentTouches", delays)) setDelaysContentTouches(delays);
    coder.decode("canCancelContentTouches", canCancelContentTouches_);
    coder.decode("scrollsToTop", scrollsToTop_);
}

UIScrollView::~UIScrollView() = default;

void UIScrollView::initScrollView() {
    setClipsToBounds(true);
    // The selector has to match the action name given in registerClass, which ties it to the
    // handlePan method.
    pan_ = std::make_shared<UIPanGestureRecognizer>(this, "handlePan:");
    addGestureRecognizer(pan_);
    contentTouchDelay_ = std::make_shared<ContentTouchDelay>(*this);
    addGestureRecognizer(contentTouchDelay_);
    // The baseline that layoutSubviews compares later insets with to tell whether resting content
    // has to move.
    lastAdjustedInset_ = adjustedContentInset();
}

void UIScrollView::registerClass(UIClassRegistry& registry) {
    registry.add<UIScrollView>("UIScrollView", "UIView")
        .property("contentSize", &UIScrollView::setContentSize)
        .property("contentInset", &UIScrollView::setContentInset)
        .property("scrollEnabled", &UIScrollView::setScrollEnabled)
        .property("bounces", &UIScrollView::setBounces)
        .property("delaysContentTouches", &UIScrollView::setDelaysContentTouches)
        .property("canCancelContentTouches", &UIScrollView::setCanCancelContentTouches)
        .property("showsHorizontalScrollIndicator", &UIScrollView::setShowsHorizontalScrollIndicator)
        .property("showsVerticalScrollIndicator", &UIScrollView::setShowsVerticalScrollIndicator)
        .action("handlePan:", &UIScrollView::handlePan);
}

// ---- Content

void UIScrollView::setContentSize(CGSize size) {
    // Only layout is requested. Shrinking the content does not pull the offset back into range;
    // that waits for a drag or a call that clamps.
    if (size == contentSize_) return;
    contentSize_ = size;
    setNeedsLayout();
}

// Keeps the size and replaces the origin, so programmatic and finger scrolling share the change
// check in setBounds.
void UIScrollView::setContentOffset(CGPoint offset) { setBounds({offset, bounds().size}); }

void UIScrollView::setContentOffset(CGPoint offset, bool /*animated*/) { setContentOffset(offset); }

void UIScrollView::setBounds(const CGRect& bounds) {
    // Read before the base class overwrites it. Only a moved origin counts as scrolling; a change
    // of size alone does not reach the delegate.
    const CGPoint previous = contentOffset();
    UIView::setBounds(bounds);
    if (contentOffset() != previous) didScroll();
}

void UIScrollView::didScroll() {
    // The delegate may release the last outside reference to this view, so one is held until the
    // call returns. The indicators are placed before that call, so the delegate finds them
    // matching the new offset.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    setNeedsLayout();
    placeIndicators();
    if (UIScrollViewDelegate* delegate = delegate_.get()) delegate->scrollViewDidScroll(*this);
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset) {
    contentInset_ = inset;
    setNeedsLayout();
}

void UIScrollView::setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior) {
    insetAdjustment_ = behavior;
    setNeedsLayout();
}

UIEdgeInsets UIScrollView::adjustedContentInset() const {
    bool vertical = false;
    bool horizontal = false;
    // The two axes are decided separately. With a content inset of 10 at the top, a safe area of
    // 20 there, and content 900 high in a view 600 high, the top becomes 30; if the width fits,
    // left and right keep the plain content inset.
    switch (insetAdjustment_) {
        case UIScrollViewContentInsetAdjustmentBehavior::Automatic:
        case UIScrollViewContentInsetAdjustmentBehavior::ScrollableAxes:
            vertical = contentSize_.height > bounds().size.height || alwaysBounceVertical_;
            horizontal = contentSize_.width > bounds().size.width || alwaysBounceHorizontal_;
            break;
        case UIScrollViewContentInsetAdjustmentBehavior::Always:
            vertical = horizontal = true;
            break;
        case UIScrollViewContentInsetAdjustmentBehavior::Never:
            break;
    }
    UIEdgeInsets adjusted = contentInset_;
    const UIEdgeInsets safe = safeAreaInsets();
    if (vertical) {
        adjusted.top += safe.top;
        adjusted.bottom += safe.bottom;
    }
    if (horizontal) {
        adjusted.left += safe.left;
        adjusted.right += safe.right;
    }
    return adjusted;
}

CGPoint UIScrollView::minimumContentOffset() const {
    const UIEdgeInsets inset = adjustedContentInset();
    return {-inset.left, -inset.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    const UIEdgeInsets inset = adjustedContentInset();
    const CGPoint minimum = minimumContentOffset();
    const CGSize size = bounds().size;
    // Content 1000 high with a bottom inset of 34 in a view 600 high gives a maximum y of 434.
    // Content only 100 high would give -466, so the minimum is used instead, the range shrinks to
    // a single point and clamping stays well defined.
    return {std::max(minimum.x, contentSize_.width + inset.right - size.width),
            std::max(minimum.y, contentSize_.height + inset.bottom - size.height)};
}

CGPoint UIScrollView::clampedOffset(CGPoint offset) const {
    const CGPoint minimum = minimumContentOffset();
    const CGPoint maximum = maximumContentOffset();
    return {clamp(offset.x, minimum.x, maximum.x), clamp(offset.y, minimum.y, maximum.y)};
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    // What lies under the insets counts as not shown, so the rectangle is brought clear of them.
    const CGRect shown = UIEdgeInsetsInsetRect(bounds(), adjustedContentInset());
    const CGRect wanted = CGRectStandardize(rect);
    // The far edge into view first, then the near one, so a rectangle longer than the view shows
    // its start.
    auto along = [](CGFloat offset, CGFloat shownMin, CGFloat shownMax, CGFloat wantedMin, CGFloat wantedMax) {
        // With offset 0 and 0 to 100 shown, a target of 150 to 180 moves the offset by 80 and
        // stops there. A target of 150 to 300 first moves it by 200, then back by 50, ending at
        // 150. The shown start has to move along with the offset, or the second test would compare
        // against the old position.
        if (wantedMax > shownMax) {
            offset += wantedMax - shownMax;
            shownMin += wantedMax - shownMax;
        }
        if (wantedMin < shownMin) offset -= shownMin - wantedMin;
        return offset;
    };
    const CGPoint offset = contentOffset();
    setContentOffset(clampedOffset({along(offset.x, CGRectGetMinX(shown), CGRectGetMaxX(shown), CGRectGetMinX(wanted),
                                          CGRectGetMaxX(wanted)),
                                    along(offset.y, CGRectGetMinY(shown), CGRectGetMaxY(shown), CGRectGetMinY(wanted),
                                          CGRectGetMaxY(wanted))}),
                     animated);
}

// ---- Scrolling

void UIScrollView::setScrollEnabled(bool enabled) {
    // The flag is what couldScrollWithTouch reads, and the touch delay depends on that too, so it
    // has to change together with the recogniser.
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void UIScrollView::setDelaysContentTouches(bool delays) {
    delaysContentTouches_ = delays;
    contentTouchDelay_->setEnabled(delays);
}

void UIScrollView::setShowsHorizontalScrollIndicator(bool shows) {
    showsHorizontalIndicator_ = shows;
    if (!shows && horizontalIndicator_) horizontalIndicator_->setHidden(true);
}

void UIScrollView::setShowsVerticalScrollIndicator(bool shows) {
    showsVerticalIndicator_ = shows;
    if (!shows && verticalIndicator_) verticalIndicator_->setHidden(true);
}

bool UIScrollView::touchesShouldCancelInContentView(UIView* view) {
    // Walks from the touched view up to, but not including, this scroll view, so a label inside a
    // button counts as the button, while controls that enclose the scroll view do not matter. A
    // null view yields true.
    for (UIView* walk = view; walk && walk != this; walk = walk->superview()) {
        if (dynamic_cast<UIControl*>(walk)) return false;
    }
    return true;
}

bool UIScrollView::couldScrollWithTouch(const UITouch& touch) {
    if (!scrollEnabled_) return false;
    UIView* const content = touch.view();
    // A touch with no view, on the scroll view itself or outside its content has no content view
    // to be taken from, so the control and cancel rules do not apply.
    if (!content || content == this || !content->isDescendantOfView(this)) return true;
    if (!touchesShouldCancelInContentView(content)) return false;
    if (!canCancelContentTouches_) {
        const UIGestureEnvironment* environment = UIGestureEnvironment::of(window());
        // Without leave to cancel, a touch may be taken only while the content has not received
        // it. If there is no environment to ask, the answer is the cautious one and the touch
        // stays with the content.
        if (!environment || environment->viewHasSeenTouch(touch)) return false;
    }
    return true;
}

bool UIScrollView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer == pan_.get()) {
        for (const auto& touch : recognizer.touches()) {
            if (!couldScrollWithTouch(*touch)) return false;
        }
        // A finger that sets off along an axis the content cannot scroll in is left to others (a
        // swipe across a list, a scroll view around this one).
        const CGPoint translation = pan_->translationInView(this);
        // A tie counts as vertical: a movement of (5, 5) asks scrollsVertically, and (8, -3) asks
        // scrollsHorizontally.
        const bool across = std::abs(translation.x) > std::abs(translation.y);
        if (!(across ? scrollsHorizontally() : scrollsVertically())) return false;
    }
    // The base class can still refuse the pan, and it alone decides for other recognisers.
    return UIView::gestureRecognizerShouldBegin(recognizer);
}

bool UIScrollView::scrollsHorizontally() const {
    // Content 300 wide in a view 320 wide without insets has minimum and maximum both 0, so only
    // the bounce flag can make this true.
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool UIScrollView::scrollsVertically() const {
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

void UIScrollView::handlePan(UIPanGestureRecognizer* pan) {
    if (pan != pan_.get()) return;
    // Delegate calls below may drop the last outside reference, and members are still used after
    // them.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    const CGPoint translation = pan->translationInView(this);
    switch (pan->state()) {
        case UIGestureRecognizerState::Began:
            dragging_ = true;
            dragStartOffset_ = contentOffset();
            // The finger has already travelled by the time the pan begins. Remembering that
            // distance and subtracting it later keeps the content from jumping by it on the first
            // change.
            dragStartTranslation_ = translation;
            showIndicators();
            if (UIScrollViewDelegate* delegate = delegate_.get()) delegate->scrollViewWillBeginDragging(*this);
            break;
        case UIGestureRecognizerState::Changed:
            // Worked out from the start of the drag, not from the previous step. Starting at y 100
            // with translation -10, a translation of -60 gives 100 - (-60 + 10) = 150. Because
            // only the result is clamped, a finger that overshoots the end has to come back the
            // same distance before the content moves again.
            setContentOffset(clampedOffset({dragStartOffset_.x - (translation.x - dragStartTranslation_.x),
                                            dragStartOffset_.y - (translation.y - dragStartTranslation_.y)}));
            break;
        case UIGestureRecognizerState::Ended:
        case UIGestureRecognizerState::Cancelled:
            // Cleared before the offset is settled, so a delegate called from either step below
            // already sees isDragging as false.
            dragging_ = false;
            // Where a bounce would come to rest.
            setContentOffset(clampedOffset(contentOffset()));
            hideIndicators();
            if (UIScrollViewDelegate* delegate = delegate_.get()) delegate->scrollViewDidEndDragging(*this, false);
            break;
        case UIGestureRecognizerState::Possible:
        case UIGestureRecognizerState::Failed:
            break;
    }
}

// ---- Layout and indicators

void UIScrollView::layoutSubviews() {
    UIView::layoutSubviews();
    const UIEdgeInsets adjusted = adjustedContentInset();
    if (adjusted == lastAdjustedInset_) return;
    // Content resting at its top or left end stays there.
    const CGPoint offset = contentOffset();
    CGPoint kept = offset;
    // Exact comparison works because a clamped offset at the near end is this same negated inset.
    // If the top inset grows from 0 to 20, an offset of 0 becomes -20, while an offset of 35 is
    // left alone.
    if (offset.x == -lastAdjustedInset_.left) kept.x = -adjusted.left;
    if (offset.y == -lastAdjustedInset_.top) kept.y = -adjusted.top;
    // Stored before the offset is set, because scrolling requests another layout; that pass then
    // finds equal insets and returns early.
    lastAdjustedInset_ = adjusted;
    if (kept != offset) setContentOffset(kept);
}

void UIScrollView::showIndicators() {
    // Each indicator is created on first need and reused by later drags. Inserting it after the
    // last subview puts it in front of the content.
    auto make = [this](std::shared_ptr<UIView>& indicator) {
        if (!indicator) {
            indicator = std::make_shared<UIView>();
            indicator->setUserInteractionEnabled(false);
            indicator->setBackgroundColor(UIColor::colorWithWhite(0.55, 0.75));
            indicator->layer().setCornerRadius(kIndicatorThickness / 2.0);
        }
        insertSubviewAtIndex(indicator, static_cast<NSInteger>(subviews().size()));
    };
    const CGSize size = bounds().size;
    if (showsHorizontalIndicator_ && contentSize_.width > size.width) make(horizontalIndicator_);
    if (showsVerticalIndicator_ && contentSize_.height > size.height) make(verticalIndicator_);
    // Comes after the insertion, since placeIndicators skips an indicator that is not a subview of
    // this view.
    placeIndicators();
}

void UIScrollView::hideIndicators() {
    // Only detached, not destroyed: the pointer is kept for the next drag, and placeIndicators
    // ignores it until then.
    if (horizontalIndicator_) horizontalIndicator_->removeFromSuperview();
    if (verticalIndicator_) verticalIndicator_->removeFromSuperview();
}

void UIScrollView::placeIndicators() {
    const CGRect visible = bounds();
    const CGPoint minimum = minimumContentOffset();
    const CGPoint maximum = maximumContentOffset();
    // The indicator's length shows the visible share, its place how far the content has scrolled.
    auto place = [](CGFloat visibleLength, CGFloat contentLength, CGFloat offset, CGFloat low, CGFloat high,
                    CGFloat& start, CGFloat& length) {
        // A visible length of 100 leaves 100 - 4 - 3 = 93. The extra thickness taken off keeps the
        // corner free where the two indicators would otherwise meet.
        const CGFloat track = std::max(visibleLength - 2.0 * kIndicatorMargin - kIndicatorThickness, 0.0);
        // On that track of 93, content 400 long gives 23.25; content 1000 long gives 9.3, which is
        // raised to 20. The floor of 1 on the content length avoids dividing by zero for empty
        // content.
        length =
            clamp(track * visibleLength / std::max(contentLength, 1.0), std::min(kShortestIndicator, track), track);
        // Halfway through the range, an indicator of 20 starts at 2 + 73 * 0.5 = 38.5. An empty
        // range gives 0 rather than a division by zero, and offsets set beyond the range keep the
        // indicator on its track.
        const CGFloat share = high > low ? clamp((offset - low) / (high - low), 0.0, 1.0) : 0.0;
        start = kIndicatorMargin + (track - length) * share;
    };
    if (horizontalIndicator_ && horizontalIndicator_->superview() == this) {
        CGFloat start = 0.0, length = 0.0;
        place(visible.size.width, contentSize_.width, visible.origin.x, minimum.x, maximum.x, start, length);
        // Subviews are positioned in content coordinates, so the visible origin is added; without
        // it the indicator would scroll away with the content.
        horizontalIndicator_->setFrame(
            {{visible.origin.x + start, CGRectGetMaxY(visible) - kIndicatorMargin - kIndicatorThickness},
             {length, kIndicatorThickness}});
    }
    if (verticalIndicator_ && verticalIndicator_->superview() == this) {
        CGFloat start = 0.0, length = 0.0;
        place(visible.size.height, contentSize_.height, visible.origin.y, minimum.y, maximum.y, start, length);
        verticalIndicator_->setFrame(
            {{CGRectGetMaxX(visible) - kIndicatorMargin - kIndicatorThickness, visible.origin.y + start},
             {kIndicatorThickness, length}});
    }
}

void UIScrollView::describe(Foundation::PropertyList& entry) const {
    // The base view fills in its part first, and the scroll values are then added to the same
    // entry.
    UIView::describe(entry);
    const CGPoint offset = contentOffset();
    entry["contentOffset"] = {offset.x, offset.y};
    entry["contentSize"] = {contentSize_.width, contentSize_.height};
}

}  // namespace Drevik::UIKit
