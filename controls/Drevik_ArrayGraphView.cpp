/*
 * Turns finger positions into element and value pairs and passes them to the observers. A
 * touch-down resets the long-tap timing, picks an element and stops the surrounding scroll view;
 * moves go through valueFromPoint to report; the end or cancellation of the touch gives the scroll
 * view its setting back. valueFromPoint is more than a query: it updates the timing, the picked
 * element and the last point, which the next call builds on, so it has to be called once for each
 * position and in order.
 */
#include "controls/Drevik_ArrayGraphView.hpp"

#include <algorithm>
#include <cmath>

#include "controls/ControlArithmetic.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIEvent.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_ArrayGraphView::Drevik_ArrayGraphView(const CGRect& frame) : UIView(frame) { initialize(); }

Drevik_ArrayGraphView::Drevik_ArrayGraphView(NSCoder& coder) : UIView(coder) { initialize(); }

void Drevik_ArrayGraphView::registerClass(UIClassRegistry& registry) {
    using Graph = Drevik_ArrayGraphView;
    registry.add<Graph>("Drevik_ArrayGraphView", "UIView")
        .property("size", &Graph::setSize)
        .property("bipole", &Graph::setBipole)
        .property("defaultValue", &Graph::setDefaultValue)
        .property("allowPreciseMode", &Graph::setAllowPreciseMode)
        .property("operableRect", &Graph::setOperableRect);
}

// Both constructors run this, because the precise mode accessors and valueFromPoint dereference
// longTapObserver_ without a check.
void Drevik_ArrayGraphView::initialize() {
    defaultValue_ = 0;
    setBackgroundColor(UIColor::clearColor());
    observers_.clear();
    longTapObserver_ = std::make_shared<LongTapObserver>();
    currentOperationIndex_ = 0;
}

void Drevik_ArrayGraphView::addObserver(const std::shared_ptr<Drevik_ArrayGraphView_Observer>& observer) {
    // Null is turned away here, which lets report call each entry unchecked.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Drevik_ArrayGraphView::removeObserver(const Drevik_ArrayGraphView_Observer* observer) {
    std::erase_if(observers_, [observer](const auto& held) { return held.get() == observer; });
}

CGRect Drevik_ArrayGraphView::area() const {
    // Width alone decides: a rectangle with a positive width is used as it is, even with no
    // height, and the division by height in valueFromPoint then has to yield no number.
    if (operableRect_.size.width > 0) return operableRect_;
    return CGRectMake(0, 0, frame().size.width, frame().size.height);
}

std::optional<std::pair<int, float>> Drevik_ArrayGraphView::valueFromPoint(CGPoint point) {
    // Kept out of the long-tap timing too, where it would stand for a resting finger from then on.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
    const bool precise = longTapObserver_->updatePoint(point);
    const CGRect touchArea = area();
    std::optional<std::pair<int, float>> answer;
    if (precise) {
        // Upwards is positive; the element stays the one picked, when one was.
        const std::optional<double> change =
            ControlArithmetic::quotientBySize(pointLast_.y - point.y, touchArea.size.height);
        // No element may be picked yet (-1), or size may have shrunk since the pick. For a height
        // of 200, moving from y 120 up to 100 gives 20 / 200 = 0.1, reported as 0.025.
        if (change && currentOperationIndex_ >= 0 && static_cast<unsigned>(currentOperationIndex_) < size_) {
            answer.emplace(currentOperationIndex_, static_cast<float>(*change * kPreciseScale));
        }
    } else {
        // With 16 elements across a width of 320 and an origin of 0, x = 50 gives 50 * 16 / 320 =
        // 2.5, so element 2.
        const std::optional<double> column =
            ControlArithmetic::quotientBySize((point.x - touchArea.origin.x) * size_, touchArea.size.width);
        const std::optional<double> depth =
            ControlArithmetic::quotientBySize(point.y - touchArea.origin.y, touchArea.size.height);
        if (size_ > 0 && column && depth) {
            // Clamped while still a double, as a far-off point could exceed the range of int. The
            // size test above keeps the upper bound from falling below the lower one. In the
            // example above, x = 320 gives 16 and is held to 15.
            currentOperationIndex_ = static_cast<int>(std::clamp(std::trunc(*column), 0.0, size_ - 1.0));
            // A quarter of the way down gives 0.75, or 2 * 0.75 - 1 = 0.5 when bipolar; points
            // above or below the area stop at the end values.
            double value = 1.0 - *depth;
            if (bipole_) value = 2.0 * value - 1.0;
            value = std::clamp(value, bipole_ ? -1.0 : 0.0, 1.0);
            answer.emplace(currentOperationIndex_, static_cast<float>(value));
        }
    }
    // Stored even when there is no answer, so each relative change covers just the step since the
    // previous point and the steps add up to the whole movement.
    pointLast_ = point;
    return answer;
}

UITouch* Drevik_ArrayGraphView::touchOf(const UITouchSet& touches, UIEvent* event) const {
    return event ? event->touchesForView(this).anyObject() : touches.anyObject();
}

void Drevik_ArrayGraphView::report(int index, float value) {
    // Read once, so every observer gets the same flag for this change whatever an earlier one
    // does.
    const bool relative = preciseMode();
    // An observer may leave while it is told.
    const std::vector<std::shared_ptr<Drevik_ArrayGraphView_Observer>> observers = observers_;
    for (const auto& observer : observers) observer->didChangeArrayGraphView(*this, index, value, relative);
}

void Drevik_ArrayGraphView::stopScroll() {
    if (stoppedScroll_) return;  // a second finger: the setting from before the first stays
    UIScrollView* const scrollView = findSuperView<UIScrollView>(superview());
    if (!scrollView) return;
    // The reference is weak: a scroll view destroyed during the gesture is skipped when the
    // setting is restored.
    stoppedScroll_ = StoppedScroll{scrollView, scrollView->isScrollEnabled()};
    scrollView->setScrollEnabled(false);
}

void Drevik_ArrayGraphView::restoreScrollState() {
    if (!stoppedScroll_) return;
    if (UIScrollView* const scrollView = stoppedScroll_->scrollView.get()) {
        scrollView->setScrollEnabled(stoppedScroll_->wasEnabled);
    }
    stoppedScroll_.reset();
}

void Drevik_ArrayGraphView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    // Has to come before valueFromPoint below, or the timing of the previous gesture would carry
    // over into this one.
    longTapObserver_->reset();
    currentOperationIndex_ = -1;
    if (UITouch* const touch = touchOf(touches, event)) {
        // Picks the element and starts the long-tap timing; nothing is reported yet.
        const CGPoint point = touch->locationInView(this);
        pointLast_ = point;
        valueFromPoint(point);
    }
    stopScroll();
    UIView::touchesBegan(touches, event);
}

void Drevik_ArrayGraphView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (UITouch* const touch = touchOf(touches, event)) {
        if (const auto change = valueFromPoint(touch->locationInView(this))) report(change->first, change->second);
    }
    UIView::touchesMoved(touches, event);
}

void Drevik_ArrayGraphView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (UITouch* const touch = touchOf(touches, event); touch && touch->tapCount() == 2) {
        // Just the element is taken from the point; its height is dropped in favour of the default
        // value.
        if (const auto place = valueFromPoint(touch->locationInView(this))) report(place->first, defaultValue_);
    }
    // Cleared after the double tap is handled, since valueFromPoint picks an element again.
    currentOperationIndex_ = -1;
    restoreScrollState();
    UIView::touchesEnded(touches, event);
}

void Drevik_ArrayGraphView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    restoreScrollState();
    UIView::touchesCancelled(touches, event);
}

}  // namespace Drevik
