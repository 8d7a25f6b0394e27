/*
 * Turns the touches a recogniser follows into a drag with a translation and a velocity. The touch
 * handlers reduce the fingers to their middle in window coordinates and measure it against two
 * origins: one drives recognition and the velocity samples, the other the translation, which
 * callers may reset. When a finger joins or leaves, both origins shift with the middle, so neither
 * measurement jumps. Views come in only when a result is read, where the window vector is
 * converted.
 */
#include "platform/ui/UIPanGestureRecognizer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

namespace {

CGPoint minus(CGPoint a, CGPoint b) { return {a.x - b.x, a.y - b.y}; }
CGPoint plus(CGPoint a, CGPoint b) { return {a.x + b.x, a.y + b.y}; }

// A vector given in window coordinates, in the view's (unchanged for none).
CGPoint vectorInView(CGPoint vector, const UIView* view) {
    if (!view) return vector;
    // Converting the zero point as well and subtracting it cancels the view's offset. For an
    // unscaled view at (50, 20), the vector (10, 0) converts to (-40, -20) and zero to (-50, -20),
    // which leaves (10, 0).
    return minus(view->convertPointFromView(vector, nullptr), view->convertPointFromView(CGPointZero, nullptr));
}

CGPoint vectorInWindow(CGPoint vector, const UIView* view) {
    if (!view) return vector;
    return minus(view->convertPointToView(vector, nullptr), view->convertPointToView(CGPointZero, nullptr));
}

NSTimeInterval latestTime(const UITouchSet& touches) {
    NSTimeInterval latest = 0.0;
    for (const auto& touch : touches) latest = std::max(latest, touch->timestamp());
    return latest;
}

}  // namespace

UIPanGestureRecognizer::UIPanGestureRecognizer(NSCoder& coder) : UIGestureRecognizer(coder) {
    // Goes through the setter so that an archived 0 is raised to 1; the maximum has no such limit
    // and is decoded straight into its field.
    if (NSUInteger count = 1; coder.decode("minimumNumberOfTouches", count)) setMinimumNumberOfTouches(count);
    coder.decode("maximumNumberOfTouches", maximumTouches_);
}

void UIPanGestureRecognizer::registerClass(UIClassRegistry& registry) {
    registry.add<UIPanGestureRecognizer>("UIPanGestureRecognizer", "UIGestureRecognizer")
        .property("minimumNumberOfTouches", &UIPanGestureRecognizer::setMinimumNumberOfTouches)
        .property("maximumNumberOfTouches", &UIPanGestureRecognizer::setMaximumNumberOfTouches);
}

void UIPanGestureRecognizer::setMinimumNumberOfTouches(NSUInteger count) {
    minimumTouches_ = std::max<NSUInteger>(count, 1);
}

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
    return vectorInView(minus(centroidInWindow(), translationOrigin_), view);
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view) {
    // Solves translationInView backwards for the origin. movementOrigin_ is left alone, so
    // resetting the translation disturbs neither the velocity nor the start distance.
    translationOrigin_ = minus(centroidInWindow(), vectorInWindow(translation, view));
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
    if (samples_.size() < 2) return CGPointZero;
    const Sample& latest = samples_.back();
    // The latest sample itself satisfies the test, so the search finds one. With samples at 0.00,
    // 0.05 and 0.12 s, the one at 0.05 is chosen and the movement since then is divided by 0.07.
    const auto oldest = std::find_if(samples_.begin(), samples_.end(), [&latest](const Sample& sample) {
        return latest.time - sample.time <= kVelocityWindow;
    });
    const NSTimeInterval span = latest.time - oldest->time;
    // Samples that share one timestamp give no span to divide by.
    if (!(span > 0.0)) return CGPointZero;
    const CGPoint moved = minus(latest.movement, oldest->movement);
    return vectorInView({moved.x / span, moved.y / span}, view);
}

// The ending touches are still among touches() while touchesEnded runs, so they are skipped here.
// With no finger left, the last known middle stands.
CGPoint UIPanGestureRecognizer::centroidWithout(const UITouchSet& leaving) const {
    CGPoint sum;
    std::size_t count = 0;
    for (const auto& touch : touches()) {
        if (leaving.containsObject(touch.get())) continue;
        sum = plus(sum, touch->locationInView(nullptr));
        ++count;
    }
    if (count == 0) return lastCentroid_;
    return {sum.x / static_cast<CGFloat>(count), sum.y / static_cast<CGFloat>(count)};
}

// If the origin is at 100 and the middle at 130, a finger that pulls the middle to 180 moves the
// origin to 150, and the movement stays 30.
void UIPanGestureRecognizer::rebase(CGPoint before, CGPoint after) {
    const CGPoint jump = minus(after, before);
    movementOrigin_ = plus(movementOrigin_, jump);
    translationOrigin_ = plus(translationOrigin_, jump);
    lastCentroid_ = after;
}

void UIPanGestureRecognizer::addSample(NSTimeInterval time) {
    samples_.push_back({time, minus(lastCentroid_, movementOrigin_)});
    // Enough to look back over the velocity window, and no more.
    const auto stale = std::find_if(samples_.begin(), samples_.end(), [time](const Sample& sample) {
        return time - sample.time <= 2.0 * kVelocityWindow;
    });
    samples_.erase(samples_.begin(), stale);
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& newTouches, UIEvent* /*event*/) {
    // touches() already holds the new touches here, so the subtraction gives the number followed
    // before them.
    const NSUInteger before = touches().count() - newTouches.count();
    for (const auto& touch : newTouches) {
        if (touches().count() > maximumTouches_) ignoreTouch(*touch);
    }
    // Each new touch was ignored, so the middle has not changed.
    if (touches().count() == before) return;
    const CGPoint centroid = centroidInWindow();
    if (state() == UIGestureRecognizerState::Possible && touches().count() <= minimumTouches_) {
        // The pan counts from where its fingers are all down.
        movementOrigin_ = translationOrigin_ = lastCentroid_ = centroid;
        samples_.clear();
    } else {
        rebase(lastCentroid_, centroid);
    }
    addSample(latestTime(newTouches));
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet& moved, UIEvent* /*event*/) {
    lastCentroid_ = centroidInWindow();
    const NSUInteger count = touches().count();
    // Too few fingers are down to pan, so the origins follow them and this movement does not count
    // towards the start distance.
    if (state() == UIGestureRecognizerState::Possible && count < minimumTouches_) {
        movementOrigin_ = translationOrigin_ = lastCentroid_;
        return;
    }
    addSample(latestTime(moved));
    if (state() == UIGestureRecognizerState::Possible) {
        const CGPoint movement = minus(lastCentroid_, movementOrigin_);
        // The distance is measured in a straight line: a movement of (6, 8) is exactly 10 and
        // begins the pan.
        if (count <= maximumTouches_ && std::hypot(movement.x, movement.y) >= kMinimumDistance) {
            setState(UIGestureRecognizerState::Began);
        }
    } else {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& ended, UIEvent* /*event*/) {
    NSUInteger remaining = 0;
    for (const auto& touch : touches()) {
        if (!ended.containsObject(touch.get())) ++remaining;
    }
    const bool active = state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
    // An active pan ends as soon as too few fingers remain, whereas one that has not begun fails
    // only when the last finger lifts.
    if (active && remaining < minimumTouches_) {
        setState(UIGestureRecognizerState::Ended);
    } else if (!active && remaining == 0) {
        setState(UIGestureRecognizerState::Failed);
    } else {
        rebase(lastCentroid_, centroidWithout(ended));
    }
}

void UIPanGestureRecognizer::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    const bool active = state() == UIGestureRecognizerState::Began || state() == UIGestureRecognizerState::Changed;
    setState(active ? UIGestureRecognizerState::Cancelled : UIGestureRecognizerState::Failed);
}

void UIPanGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    samples_.clear();
}

}  // namespace Drevik::UIKit
