/*
 * Routes a touch up inside to a stored handler by making the button its own target and catching
 * that action in sendAction before UIButton handles it.
 */
#include "platform/ui/ChromeButton.hpp"

namespace Drevik::UIKit {

namespace {

constexpr const char* kPressed = "chromeButtonPressed:";

}  // namespace

ChromeButton::ChromeButton(std::function<void()> handler)
    : UIButton(UIButtonType::System), handler_(std::move(handler)) {
    addTarget(this, kPressed, UIControlEventTouchUpInside);
}

void ChromeButton::sendAction(const std::string& action, NSObject* target, UIEvent* event) {
    // Both must match, so the same action name aimed at another target still goes to UIButton.
    if (target == this && action == kPressed) {
        // The handler may release the button.
        const std::function<void()> handler = handler_;
        if (handler) handler();
        return;
    }
    UIButton::sendAction(action, target, event);
}

}  // namespace Drevik::UIKit
