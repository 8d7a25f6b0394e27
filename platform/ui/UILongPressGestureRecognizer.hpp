#ifndef DREVIK_PLATFORM_UI_UILONGPRESSGESTURERECOGNIZER_HPP
#define DREVIK_PLATFORM_UI_UILONGPRESSGESTURERECOGNIZER_HPP

#include "platform/ui/UIGestureRecognizer.hpp"

namespace Drevik::UIKit {

// A continuous gesture: the required number of fingers resting for the minimum duration (0.5 s)
// without moving more than the allowable movement (10 points) from where they came down. It
// begins when the time is up (on the main run loop's clock), changes as the fingers then move
// and ends when they lift. Beginning takes the touches from their views, so a view that had them
// gets touchesCancelled and never touchesEnded. Main thread only.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr NSTimeInterval kMinimumPressDuration = 0.5;
    static constexpr CGFloat kAllowableMovement = 10.0;

    using UIGestureRecognizer::UIGestureRecognizer;
    // From an interface file: minimumPressDuration, allowableMovement, numberOfTouchesRequired.
    explicit UILongPressGestureRecognizer(NSCoder& coder);

    static void registerClass(UIClassRegistry& registry);

    NSTimeInterval minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(NSTimeInterval duration) { minimumPressDuration_ = duration; }
    CGFloat allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(CGFloat movement) { allowableMovement_ = movement; }
    NSUInteger numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(NSUInteger count) { touchesRequired_ = count; }

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    bool isActive() const;

    NSTimeInterval minimumPressDuration_ = kMinimumPressDuration;
    CGFloat allowableMovement_ = kAllowableMovement;
    NSUInteger touchesRequired_ = 1;
    CGPoint start_;  // window coordinates
};

}  // namespace Drevik::UIKit

#endif
