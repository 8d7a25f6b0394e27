/*
 * Fits a content view into a scroll view and skips the work when nothing relevant changed. Each
 * layout pass asks the delegate for its scale and compares it and the bounds size with lastScale_
 * and lastSize_. On a difference it lays out the content, takes the resulting content size and
 * queues two offset changes on the main run loop. Content view and delegate are held weakly, so
 * either may disappear between passes.
 */
#include "controls/Drevik_ScalableContainerView.hpp"

#include <cmath>

#include "controls/ContentLayout.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The offset nudges after a new layout, which settle the scroll position at the top.
constexpr NSTimeInterval kFirstNudge = 0.010, kSecondNudge = 0.020;

}  // namespace

Drevik_ScalableContainerView::Drevik_ScalableContainerView(const CGRect& frame) : UIScrollView(frame) { initialize(); }

Drevik_ScalableContainerView::Drevik_ScalableContainerView(NSCoder& coder) : UIScrollView(coder) { initialize(); }

void Drevik_ScalableContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ScalableContainerView>("Drevik_ScalableContainerView", "UIScrollView")
        .outlet("contentView", &Drevik_ScalableContainerView::setContentView);
}

void Drevik_ScalableContainerView::initialize() { setDelaysContentTouches(false); }

Drevik_ScalableContentView* Drevik_ScalableContainerView::contentView() {
    // The weak pointer turns null when its view is freed, so the next call searches again; the
    // result is null if the tree holds no such view.
    if (!contentView_) contentView_ = findDescendantWithClass<Drevik_ScalableContentView>(*this);
    return contentView_.get();
}

void Drevik_ScalableContainerView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    const CGSize size = bounds().size;
    const bool sizeChanged = size.width != lastSize_.width || size.height != lastSize_.height;
    lastSize_ = size;
    float scale = 1;
    if (Drevik_ScalableContainer_Delegate* delegate = containerDelegate_.get()) {
        const float asked = delegate->scaleOfContent();
        if (std::isfinite(asked) && asked > 0) scale = asked;
    }
    // lastScale_ starts at 0 and scale is always above 0 here, so the first pass counts as a
    // change whatever the size.
    const float previousScale = lastScale_;
    lastScale_ = scale;
    // UIKit lays a scroll view out again when its offset changes. Without this return, each nudge
    // below would queue two more.
    if (!sizeChanged && scale == previousScale) return;
    Drevik_ScalableContentView* const content = contentView();
    if (!content) return;

    // The layout starts from the design size, not the current frame, so repeated passes do not
    // multiply their scales.
    const CGSize design = content->originalSize();
    setContentSize(
        layoutContentVw_In_ContainerVw(*this, *content, ContentFitWidth, design.width, design.height, scale, 0));
    // The nudges hold the container weakly: one freed before they run is left alone.
    Foundation::NSRunLoop& loop = Foundation::NSRunLoop::mainRunLoop();
    const Foundation::Weak<Drevik_ScalableContainerView> container(this);
    loop.performBlockAfterDelay(kFirstNudge, [container] {
        // One point down first, so that the return to 0 ten milliseconds later is a real change
        // even if the view was already at the top.
        if (container) container->setContentOffset({0, 1});
    });
    loop.performBlockAfterDelay(kSecondNudge, [container] {
        if (container) container->setContentOffset({0, 0});
    });
}

void Drevik_ScalableContainerView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    const UITouch* touch = touches.anyObject();
    // A touch keeps the view it began on, so one that started on the content or its controls does
    // not count as outside, wherever it ends.
    if (touch && touch->view() == this) {
        if (Drevik_ScalableContainer_Delegate* delegate = containerDelegate_.get()) delegate->touchOutsideOfContent();
    }
    UIScrollView::touchesEnded(touches, event);
}

}  // namespace Drevik
