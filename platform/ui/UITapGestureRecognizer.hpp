#ifndef DREVIK_PLATFORM_UI_UITAPGESTURERECOGNIZER_HPP
#define DREVIK_PLATFORM_UI_UITAPGESTURERECOGNIZER_HPP

#include <utility>
#include <vector>

#include "platform/ui/UIGestureRecognizer.hpp"

namespace Drevik::UIKit {

// A discrete gesture: the required number of taps, each by the required number of fingers. A tap
// is fingers coming down and lifting without any moving more than 20 points; each further tap
// must begin within 0.35 s of the one before ending and within 20 points of where that one began
// (the window's rule for tap counts). It is recognised as the last tap lifts and fails otherwise:
// too many fingers, a finger that wanders, or a tap that does not come in time. While it waits for
// a further tap the views' touch ends are held back (delaysTouchesEnded), and taken back as
// cancelled when it is recognised. Main thread only.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static constexpr NSTimeInterval kMultipleTapInterval = 0.35;
    static constexpr CGFloat kAllowableMovement = 20.0;

    using UIGestureRecognizer::UIGestureRecognizer;
    // From an interface file: numberOfTapsRequired, numberOfTouchesRequired.
    explicit UITapGestureRecognizer(NSCoder& coder);

    static void registerClass(UIClassRegistry& registry);

    NSUInteger numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(NSUInteger count) { tapsRequired_ = count; }
    NSUInteger numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(NSUInteger count) { touchesRequired_ = count; }

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    void fail();

    NSUInteger tapsRequired_ = 1;
    NSUInteger touchesRequired_ = 1;
    NSUInteger tapsDone_ = 0;
    NSUInteger mostTouchesInTap_ = 0;
    CGPoint tapStart_;  // window coordinates: where the latest tap began
    std::vector<std::pair<const UITouch*, CGPoint>> touchStarts_;
};

}  // namespace Drevik::UIKit

#endif
