#ifndef DREVIK_PLATFORM_UI_UISCROLLVIEW_HPP
#define DREVIK_PLATFORM_UI_UISCROLLVIEW_HPP

#include <memory>

#include "platform/ui/UIPanGestureRecognizer.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class UIScrollView;

// Which safe-area insets a scroll view adds to its content inset: for Automatic and
// ScrollableAxes those of each axis its content scrolls in (or always bounces in), for Always
// both, for Never none.
enum class UIScrollViewContentInsetAdjustmentBehavior : int {
    Automatic = 0,
    ScrollableAxes = 1,
    Never = 2,
    Always = 3
};

// What a scroll view tells its delegate; nothing is done here.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    // After every change of the content offset, whoever made it.
    virtual void scrollViewDidScroll(UIScrollView& scrollView);
    virtual void scrollViewWillBeginDragging(UIScrollView& scrollView);
    // Nothing decelerates here, so willDecelerate is always false.
    virtual void scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate);
};

// A view that shows part of a larger content and moves it under a finger. The content offset is
// the bounds' origin: the content point at the view's top-left corner. Setting it (animated or
// not, which completes at once) does not hold it to the content; a finger does.
//
// Scrolling is a pan recogniser of the scroll view (panGestureRecognizer) and so sees the touches
// of the content first: once a finger has moved 10 points the content follows it, held between
// minimumContentOffset and maximumContentOffset (a bounce would spring back at once, so none
// shows); the touch is taken from the content view, which gets touchesCancelled. The pan never
// begins for a finger that sets off along an axis the content cannot scroll in, when scrolling
// is off (switching it off mid-drag stops the scrolling at once), for a
// touch that began on a control in the content (touchesShouldCancelInContentView), or, without
// canCancelContentTouches, for a touch the content view has already been sent. With
// delaysContentTouches (on at first) a touch that could scroll reaches the content only after
// 0.15 s, or when it ends, or once it can no longer scroll; one that scrolls first never reaches
// it. While dragging, thin indicators show how far the content has scrolled (subviews taking no
// touches, there only while dragging). The view lays itself out again whenever it scrolls.
// Scroll views clip to their bounds. Main thread only.
class UIScrollView : public UIView {
public:
    static constexpr NSTimeInterval kContentTouchDelay = 0.15;
    static constexpr CGFloat kIndicatorThickness = 3.0;

    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    explicit UIScrollView(NSCoder& coder);
    ~UIScrollView() override;

    static void registerClass(UIClassRegistry& registry);

    // ---- Content
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    void setContentOffset(CGPoint offset, bool animated);
    // Tells the delegate when the origin (the content offset) moves.
    void setBounds(const CGRect& bounds) override;
    const UIEdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& inset);
    UIScrollViewContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return insetAdjustment_; }
    void setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior behavior);
    // The content inset plus the safe-area insets the adjustment behaviour adds. When it changes
    // while the content rests at its top or left end, the content stays at that end.
    UIEdgeInsets adjustedContentInset() const;
    // The range a finger scrolls in: from minus the adjusted top and left insets to where the
    // content's far edges (plus their insets) meet the bounds' (never below the minimum).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scrolls as little as it takes to show the rectangle (in content coordinates), within the
    // range a finger reaches.
    void scrollRectToVisible(const CGRect& rect, bool animated);

    // ---- Scrolling
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows);
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays);
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool cancels) { canCancelContentTouches_ = cancels; }
    // Whether a tap on the status bar scrolls to the top; kept, as there is no status bar.
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

    UIScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIScrollViewDelegate* delegate) { delegate_ = delegate; }
    UIPanGestureRecognizer& panGestureRecognizer() const { return *pan_; }
    // A finger is on the content (it may not have begun to scroll).
    bool isTracking() const { return pan_->numberOfTouches() > 0; }
    // The content is following a finger.
    bool isDragging() const { return dragging_; }

    // Whether scrolling may take a touch from the content view it began on: yes, unless it began
    // on a control (or inside one).
    virtual bool touchesShouldCancelInContentView(UIView* view);
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void layoutSubviews() override;

    // Whether a finger on the touch could still scroll (scrolling on, and the touch not one the
    // content keeps).
    bool couldScrollWithTouch(const UITouch& touch);
    // Whether the content can move along the axis under a finger: it reaches beyond the bounds
    // (with its insets), or the view always bounces that way.
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;

    // Adds "contentOffset" and "contentSize".
    void describe(Foundation::PropertyList& entry) const override;

private:
    void initScrollView();
    void handlePan(UIPanGestureRecognizer* pan);
    CGPoint clampedOffset(CGPoint offset) const;
    void didScroll();
    void showIndicators();
    void hideIndicators();
    void placeIndicators();

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets lastAdjustedInset_;
    UIScrollViewContentInsetAdjustmentBehavior insetAdjustment_ = UIScrollViewContentInsetAdjustmentBehavior::Automatic;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    CGPoint dragStartOffset_;
    CGPoint dragStartTranslation_;
    Weak<UIScrollViewDelegate> delegate_;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    std::shared_ptr<UIGestureRecognizer> contentTouchDelay_;
    std::shared_ptr<UIView> horizontalIndicator_;
    std::shared_ptr<UIView> verticalIndicator_;
};

}  // namespace Drevik::UIKit

#endif
