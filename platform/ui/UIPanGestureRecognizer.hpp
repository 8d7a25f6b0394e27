#ifndef DREVIK_PLATFORM_UI_UIPANGESTURERECOGNIZER_HPP
#define DREVIK_PLATFORM_UI_UIPANGESTURERECOGNIZER_HPP

#include <limits>
#include <vector>

#include "platform/ui/UIGestureRecognizer.hpp"

namespace Drevik::UIKit {

// A continuous gesture: fingers (between the minimum and maximum number) moving together. It
// begins once their middle has moved 10 points from where they came down, changes with every
// move and ends when fewer than the minimum remain. The translation counts from where the fingers
// came down (so it is already about 10 points when the pan begins) and stays continuous when
// fingers join or leave; touches beyond the maximum are not followed. Main thread only.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr CGFloat kMinimumDistance = 10.0;
    // How far back in time the velocity looks.
    static constexpr NSTimeInterval kVelocityWindow = 0.1;

    using UIGestureRecognizer::UIGestureRecognizer;
    // From an interface file: minimumNumberOfTouches, maximumNumberOfTouches.
    explicit UIPanGestureRecognizer(NSCoder& coder);

    static void registerClass(UIClassRegistry& registry);

    NSUInteger minimumNumberOfTouches() const { return minimumTouches_; }
    // At least 1.
    void setMinimumNumberOfTouches(NSUInteger count);
    NSUInteger maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(NSUInteger count) { maximumTouches_ = count; }

    // In the view's coordinates (the window's for none).
    CGPoint translationInView(const UIView* view) const;
    // Makes the translation this now, as measured in the view.
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second over the last tenth of a second of movement.
    CGPoint velocityInView(const UIView* view) const;

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    struct Sample {
        NSTimeInterval time;
        CGPoint movement;  // window coordinates
    };

    CGPoint centroidWithout(const UITouchSet& leaving) const;
    // Keeps the movement continuous when the middle of the touches jumps from `before` to `after`.
    void rebase(CGPoint before, CGPoint after);
    void addSample(NSTimeInterval time);

    NSUInteger minimumTouches_ = 1;
    NSUInteger maximumTouches_ = std::numeric_limits<NSUInteger>::max();
    CGPoint movementOrigin_;     // window coordinates: the middle where the fingers came down
    CGPoint translationOrigin_;  // the same, moved by setTranslation
    CGPoint lastCentroid_;
    std::vector<Sample> samples_;
};

}  // namespace Drevik::UIKit

#endif
