#ifndef DREVIK_CONTROLS_DREVIK_ALERT_HPP
#define DREVIK_CONTROLS_DREVIK_ALERT_HPP

#include <functional>
#include <string>

#include "platform/ui/UIViewController.hpp"

namespace Drevik {

// The three alerts the screens show, presented from the given controller (nothing without one):
// a notice with "OK"; a question with "Cancel" and "OK"; and a one-line text prompt with "Cancel"
// and "OK" whose field starts with the default text and shows its clear button while editing. A
// button runs its block (any may be empty) once the alert is gone; both of the prompt's pass the
// field's text as it is then, so a cancelled prompt reports what was typed too. Main thread only.
class Drevik_Alert {
public:
    using Handler = std::function<void()>;
    using TextHandler = std::function<void(const std::string& text)>;

    Drevik_Alert() = delete;

    static void showAlertWithTitle(const std::string& title, const std::string& message, Handler okHandler,
                                   UIKit::UIViewController* viewController);
    static void showAlertWithTitle(const std::string& title, const std::string& message, Handler okHandler,
                                   Handler cancelHandler, UIKit::UIViewController* viewController);
    static void showTextInputAlertWithTitle(const std::string& title, const std::string& message,
                                            const std::string& defaultText, TextHandler okHandler,
                                            TextHandler cancelHandler, UIKit::UIViewController* viewController);
};

}  // namespace Drevik

#endif
