#ifndef DREVIK_PLATFORM_UI_UITOUCHINTERCEPTOR_HPP
#define DREVIK_PLATFORM_UI_UITOUCHINTERCEPTOR_HPP

#include "platform/ui/UIEvent.hpp"

namespace Drevik::UIKit {

// What a window offers every change of its touches to before the touches' views see it; gesture
// recognition plugs in here. The interceptor may keep touches from the views for this change (a
// recogniser that delays them), deliver them later itself (UIWindow::deliverTouchesToViews) and
// take touches away from their views for good (UIWindow::cancelTouchesInViews).
class UITouchInterceptor {
public:
    virtual ~UITouchInterceptor() = default;

    // The touches of one change, all in the phase. Touches added to `withheld` are not sent to
    // their views for this change.
    virtual void windowWillDeliverTouches(UIWindow& window, UITouchPhase phase, const UITouchSet& touches,
                                          UIEvent& event, UITouchSet& withheld) = 0;
};

}  // namespace Drevik::UIKit

#endif
