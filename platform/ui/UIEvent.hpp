#ifndef DREVIK_PLATFORM_UI_UIEVENT_HPP
#define DREVIK_PLATFORM_UI_UIEVENT_HPP

#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

// The touch event of a window: every touch on the window at the moment of the latest change,
// including those ending with it. The window keeps one event and updates it for every change, as
// the platform does. Main thread only.
class UIEvent : public NSObject {
public:
    NSTimeInterval timestamp() const { return timestamp_; }
    const UITouchSet& allTouches() const { return touches_; }
    // The touches whose view is the view (or whose window is the window).
    UITouchSet touchesForView(const UIView* view) const;
    UITouchSet touchesForWindow(const UIWindow* window) const;

private:
    friend class UIWindow;

    UITouchSet touches_;
    NSTimeInterval timestamp_ = 0.0;
};

}  // namespace Drevik::UIKit

#endif
