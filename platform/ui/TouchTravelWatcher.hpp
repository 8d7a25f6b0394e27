#ifndef DREVIK_PLATFORM_UI_TOUCHTRAVELWATCHER_HPP
#define DREVIK_PLATFORM_UI_TOUCHTRAVELWATCHER_HPP

#include <vector>

#include "platform/ui/UIGestureRecognizer.hpp"

namespace Drevik::UIKit {

// Follows the touches of its view (a table or a collection) from their first point, before the
// view's content sees them (a scroll view may hand its content a touch late, all at once), and
// tells whether a touch has travelled as far as a pan goes before it scrolls: such a touch taps
// nothing. It never begins and delays nothing, so it stands in no one's way. Main thread only.
class TouchTravelWatcher : public UIGestureRecognizer {
public:
    TouchTravelWatcher();

    bool hasTravelledFar(const UITouch& touch);

protected:
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void reset() override;

private:
    struct Start {
        Weak<UITouch> touch;
        CGPoint location;  // window coordinates
    };
    std::vector<Start> starts_;
    // Kept past the reset that follows the touch's end, until the touch itself is gone.
    std::vector<Weak<UITouch>> far_;
};

}  // namespace Drevik::UIKit

#endif
