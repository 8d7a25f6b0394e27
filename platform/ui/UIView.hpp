#ifndef DREVIK_PLATFORM_UI_UIVIEW_HPP
#define DREVIK_PLATFORM_UI_UIVIEW_HPP

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CALayer.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIResponder.hpp"

namespace Drevik::UIKit {

class CGContext;
class NSCoder;
class NSLayoutConstraint;
class UIClassRegistry;
class UIGestureRecognizer;
class UIViewController;
class UIWindow;

// A rectangle of the screen that draws itself and takes touches, in a tree of views.
//
// Geometry: the bounds are the view's own coordinate system (their origin is the point at the
// top-left corner, a scroll view's offset); the centre places the middle of the bounds in the
// superview's coordinates; the transform maps the bounds about their middle. The frame is what that
// gives in the superview's coordinates, the bounding box of the transformed bounds. Setting the
// frame of a transformed view sets its centre and the bounds size that the transform makes the
// frame's size, so a scaled view keeps its bounds at its design size.
//
// Tree: a superview owns its subviews (later ones are drawn above and hit first); the superview,
// window and controller references are weak. Views live in shared pointers. Drawing: drawRect is
// called with the current context set and its transform mapping the view's bounds; the renderer
// (UIViewRenderer) draws a view and then its subviews in order. Main thread only.
class UIView : public UIResponder {
public:
    UIView();
    explicit UIView(const CGRect& frame);
    // Made from an interface file: reads the view's archived properties and takes the subviews the
    // file gives it (already built, and not added through addSubview).
    explicit UIView(NSCoder& coder);
    ~UIView() override;

    static void registerClass(UIClassRegistry& registry);

    // ---- Geometry
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const { return bounds_; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return center_; }
    virtual void setCenter(CGPoint center);
    CGAffineTransform transform() const { return transform_; }
    virtual void setTransform(const CGAffineTransform& transform);
    NSInteger tag() const { return tag_; }
    // Virtual: a view whose tag carries meaning (a module panel) acts on a new one.
    virtual void setTag(NSInteger tag) { tag_ = tag; }

    // ---- The tree
    UIView* superview() const { return superview_.get(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // The window the view is in, or none.
    virtual UIWindow* window() const;
    // Adds the view last (moving it from its old superview, or to the front when it is a subview
    // already). A null view, this view or one of its ancestors is refused.
    virtual void addSubview(const std::shared_ptr<UIView>& view);
    // The index is clamped to the subviews' range.
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, NSInteger index);
    // A sibling that is no subview of this view places the view last (above) or first (below).
    void insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    // Indexes outside the subviews' range are ignored.
    void exchangeSubviewAtIndex(NSInteger index1, NSInteger index2);
    void removeFromSuperview();
    // True for the view itself and for every view below it.
    bool isDescendantOfView(const UIView* view) const;
    // This view or the first view below it, depth first, with the tag; none when there is none.
    UIView* viewWithTag(NSInteger tag);

    // Hooks around moves in the tree; empty here.
    virtual void willMoveToSuperview(UIView* newSuperview);
    virtual void didMoveToSuperview();
    virtual void willMoveToWindow(UIWindow* newWindow);
    virtual void didMoveToWindow();
    virtual void didAddSubview(UIView* subview);
    virtual void willRemoveSubview(UIView* subview);

    // ---- Appearance
    // None is clear.
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    virtual void setBackgroundColor(const std::optional<UIColor>& color);
    // Held to 0..1 (not a number counts as 0). Below 0.01 the view takes no touches; at 0 it draws
    // nothing.
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    // The layer's masksToBounds: drawing of the view and its subviews is clipped to the bounds
    // (rounded by the layer's corner radius).
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    // The view's own tint colour, else its superview's, else the system blue.
    UIColor tintColor() const;
    void setTintColor(const std::optional<UIColor>& color);
    // Called on the view and on the descendants that take the tint from it when it changes.
    virtual void tintColorDidChange();
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }

    // ---- Touches
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // Off at first, as on the platform: a second finger on a view that already has one is not
    // delivered to it.
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    // While such a view is touched no other view gets a new touch, and it gets none while others
    // are touched.
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // The farthest descendant (or this view) that contains the point, given in this view's
    // coordinates, later subviews first; none for a point outside, or when this view is hidden,
    // almost transparent (alpha below 0.01) or takes no touches.
    virtual UIView* hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event) const;
    // Whether hit testing may stop at this view; a disabled control answers no.
    virtual bool takesTouches() const { return userInteractionEnabled_; }

    // ---- Gesture recognisers: the view holds them; they see the touches of the view and of its
    // subviews before the views do (UIGestureRecognizer).
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
    // Attaches the recogniser, taking it from the view it was attached to.
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    // Ends what the recogniser was doing and lets it go.
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    // Asked before one of this view's recognisers begins; yes here.
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer);

    // The controller whose root view this is, or else the superview.
    UIResponder* nextResponder() const override;
    bool becomeFirstResponder() override;

    // ---- Coordinates. A null view means the window's coordinates (or, outside a window, those of
    // the top of the tree).
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;

    // ---- Safe area: how far the window's safe-area insets reach into this view.
    UIEdgeInsets safeAreaInsets() const;
    // Called on every view of a window whose safe-area insets change; empty here.
    virtual void safeAreaInsetsDidChange();

    // ---- Drawing
    // Draws the view's content in its bounds coordinates into the current context; empty here.
    // The rect is the part to draw (the bounds).
    virtual void drawRect(const CGRect& rect);
    // Asks for drawRect to run at the window's next drawing.
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect& rect);
    bool needsDisplay() const { return needsDisplay_; }

    // ---- Layout
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    // Runs the pending layouts of this view's tree now, from the highest view that asked for one,
    // each view before its subviews.
    void layoutIfNeeded();
    // Lays out the subviews; empty here.
    virtual void layoutSubviews();
    // How the view follows a change of its superview's size: the flexible margins and sizes share
    // the change in proportion to their lengths. Applied when the superview's bounds change size
    // and it autoresizes its subviews.
    UIViewAutoresizing autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(UIViewAutoresizing mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool autoresizes) { autoresizesSubviews_ = autoresizes; }
    // The size that suits the view within the given one; the current bounds size here.
    virtual CGSize sizeThatFits(CGSize size) const;
    // Gives the view the size that fits its current one, keeping the frame's origin.
    void sizeToFit();

    // ---- Constraints (NSLayoutConstraint): the active ones this view holds, in the order added.
    // A view's layout applies those on its subviews before its layoutSubviews.
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
    // Holds the constraint here, which makes it active.
    void addConstraint(const std::shared_ptr<NSLayoutConstraint>& constraint);
    void removeConstraint(NSLayoutConstraint* constraint);
    // Asks for updateConstraints before the view's subviews are next laid out.
    void setNeedsUpdateConstraints();
    bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
    void updateConstraintsIfNeeded();
    // Where a view changes its constraints; empty here.
    virtual void updateConstraints();

    // Called once an interface file that made the view has connected everything; empty here.
    void awakeFromNib() override;

    // ---- Description: what the view shows, for a listing of a window's tree (drevik ui --views)
    // and for finding views by what they show. Here: "class", "tag", "frame" ([x, y, width,
    // height] in window points), "hidden" and "alpha"; a subclass adds what it shows after calling
    // this (its children are the listing's business).
    virtual void describe(Foundation::PropertyList& entry) const;

    // ---- For the renderer and the window
    // Draws what the view itself shows (not its subviews or background) with the context's
    // transform set to its bounds: its drawRect, clipped to the bounds. A view that shows a
    // picture of its own (an image view) draws it here instead.
    virtual void drawContents(CGContext& context);
    // The map from this view's bounds coordinates to its superview's.
    CGAffineTransform transformToSuperview() const;
    // Marks the view's place in the window as needing to be drawn again, without asking the view
    // itself to draw; for changes of how the view is shown (colours, alpha, layer).
    void appearanceChanged();
    // Clears the view's own needsDisplay mark; the renderer calls it for each view it draws.
    void didDisplay() { needsDisplay_ = false; }

private:
    friend class UIViewController;

    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index, bool reordering = false);
    // The subview's index, or the number of subviews when it is none of them.
    std::size_t indexOfSubview(const UIView* view) const;
    void moveSubview(const UIView* view, bool toFront);
    void boundsSizeChanged(CGSize oldSize);
    void autoresizeSubviews(CGSize oldSize);
    void geometryChanged(const CGRect& oldFrameInWindow);
    CGAffineTransform transformToRoot() const;
    const UIView* root() const;
    static void notifyWillMoveToWindow(UIView& view, UIWindow* newWindow);
    static void notifyDidMoveToWindow(UIView& view);
    static void notifyTintChange(UIView& view);

    CGRect bounds_;
    CGPoint center_;
    CGAffineTransform transform_;
    NSInteger tag_ = 0;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    Weak<UIView> superview_;
    Weak<UIViewController> viewController_;
    std::optional<UIColor> backgroundColor_;
    std::optional<UIColor> tintColor_;
    CGFloat alpha_ = 1.0;
    bool hidden_ = false;
    bool opaque_ = true;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    UIViewContentMode contentMode_ = UIViewContentMode::ScaleToFill;
    UIViewAutoresizing autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsDisplay_ = true;
    bool needsLayout_ = true;
    bool needsUpdateConstraints_ = false;
    CALayer layer_{*this};
};

}  // namespace Drevik::UIKit

#endif
