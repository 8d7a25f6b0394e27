#ifndef DREVIK_CONTROLS_LONGTAPOBSERVER_HPP
#define DREVIK_CONTROLS_LONGTAPOBSERVER_HPP

#include <memory>

#include "platform/foundation/NSTimer.hpp"
#include "platform/ui/UIKitTypes.hpp"

namespace Drevik {

// Tells from the successive points of one finger whether it has rested long enough to count as a
// long press: either minimumPressDuration passes after the last point fed in (a finger at rest
// sends no moves), or a point arrives within allowableMovement of the previous one more than
// minimumPressDuration after the last larger step. Creeping in small steps counts as resting.
// Once long-pressed it stays so until reset (or made inactive). Times are the main run loop's
// clock. Main thread only.
class LongTapObserver : public UIKit::NSObject {
public:
    LongTapObserver();
    ~LongTapObserver() override;

    bool active() const { return active_; }
    // Inactive, the observer never answers yes; making it inactive also resets it.
    void setActive(bool active);
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }
    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }

    // Forgets the finger: no timer, the time starts now, the last point is (0, 0).
    void reset();
    // Feeds one point and answers whether the finger has long-pressed.
    bool updatePoint(UIKit::CGPoint point);
    bool longPressed() const { return longPressed_; }

    UIKit::CGPoint lastPoint() const { return lastPoint_; }
    UIKit::NSTimeInterval lastTime() const { return lastTime_; }
    // The pending one-shot timer (it stays here, invalid, after firing until the next restart).
    const std::shared_ptr<Foundation::NSTimer>& timer() const { return timer_; }

private:
    void onTimer();
    void dropTimer();

    bool active_ = false;
    double allowableMovement_ = 1;
    double minimumPressDuration_ = 0.25;
    UIKit::CGPoint lastPoint_;
    UIKit::NSTimeInterval lastTime_ = 0;
    bool longPressed_ = false;
    std::shared_ptr<Foundation::NSTimer> timer_;
};

}  // namespace Drevik

#endif
