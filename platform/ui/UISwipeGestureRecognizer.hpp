#ifndef DREVIK_PLATFORM_UI_UISWIPEGESTURERECOGNIZER_HPP
#define DREVIK_PLATFORM_UI_UISWIPEGESTURERECOGNIZER_HPP

#include <cstdint>

#include "platform/ui/UIGestureRecognizer.hpp"

namespace Drevik::UIKit {

// The directions a swipe may go: a set of these bits.
using UISwipeGestureRecognizerDirection = std::uint32_t;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionRight = 1 << 0;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionLeft = 1 << 1;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionUp = 1 << 2;
inline constexpr UISwipeGestureRecognizerDirection UISwipeGestureRecognizerDirectionDown = 1 << 3;

// A discrete gesture: the required number of fingers moving 50 points, mostly one way, within
// half a second of coming down. It is recognised as soon as the middle of the fingers has gone
// that far in one of its directions (the way the movement mostly goes decides which), and fails
// when they go that far another way, take longer, lift first or are too many. Main thread only.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat kMinimumDistance = 50.0;
    static constexpr NSTimeInterval kMaximumDuration = 0.5;

    using UIGestureRecognizer::UIGestureRecognizer;
    // From an interface file: direction (names "right", "left", "up", "down" separated by
    // spaces) and numberOfTouchesRequired.
    explicit UISwipeGestureRecognizer(NSCoder& coder);

    static void registerClass(UIClassRegistry& registry);

    // Right at first.
    UISwipeGestureRecognizerDirection direction() const { return direction_; }
    void setDirection(UISwipeGestureRecognizerDirection direction) { direction_ = direction; }
    NSUInteger numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(NSUInteger count) { touchesRequired_ = count; }

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void fail();

    UISwipeGestureRecognizerDirection direction_ = UISwipeGestureRecognizerDirectionRight;
    NSUInteger touchesRequired_ = 1;
    CGPoint start_;  // window coordinates, once all the fingers are down
    NSTimeInterval startTime_ = 0.0;
};

}  // namespace Drevik::UIKit

#endif
