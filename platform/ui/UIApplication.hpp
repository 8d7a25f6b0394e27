#ifndef DREVIK_PLATFORM_UI_UIAPPLICATION_HPP
#define DREVIK_PLATFORM_UI_UIAPPLICATION_HPP

#include <string>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIEvent;

// The application as far as actions go. Main thread only.
class UIApplication {
public:
    UIApplication() = delete;

    // Calls the action on the target with the sender and the event. With no target the action goes
    // to the first object that answers it up the responder chain from the sender (a responder), or
    // from the first responder when the sender is none. False when nothing answered it.
    static bool sendAction(const std::string& selector, NSObject* target, NSObject* sender, UIEvent* event);
};

}  // namespace Drevik::UIKit

#endif
