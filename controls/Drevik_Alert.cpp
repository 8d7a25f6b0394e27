/*
 * Builds an alert controller, adds its actions and hands it to the caller's view controller, then
 * returns at once; the user's choice arrives later through the handlers. The three public
 * functions differ in their buttons and in whether a field is added, and share the helpers in the
 * unnamed namespace. Each handler is moved into its action's closure, so the class keeps no state
 * between calls.
 */
#include "controls/Drevik_Alert.hpp"

#include <memory>

#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UITextField.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

std::shared_ptr<UIAlertAction> actionCalling(const std::string& title, UIAlertActionStyle style,
                                             Drevik_Alert::Handler handler) {
    // The action outlives this call, so the closure owns the handler instead of referring to the
    // parameter.
    return UIAlertAction::actionWithTitle(title, style, [handler = std::move(handler)](UIAlertAction&) {
        if (handler) handler();
    });
}

std::shared_ptr<UIAlertAction> actionPassing(const std::string& title, UIAlertActionStyle style,
                                             const std::shared_ptr<UITextField>& field,
                                             Drevik_Alert::TextHandler handler) {
    // The closure shares ownership of the field and reads its text when the button is pressed, so
    // it passes on the edited text and not the default one.
    return UIAlertAction::actionWithTitle(title, style, [field, handler = std::move(handler)](UIAlertAction&) {
        if (handler) handler(field->text());
    });
}

void present(const std::shared_ptr<UIAlertController>& alert, UIViewController* viewController) {
    if (viewController) viewController->presentViewController(alert, true, {});
}

}  // namespace

void Drevik_Alert::showAlertWithTitle(const std::string& title, const std::string& message, Handler okHandler,
                                      UIViewController* viewController) {
    const auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyle::Alert);
    alert->addAction(actionCalling("OK", UIAlertActionStyle::Default, std::move(okHandler)));
    present(alert, viewController);
}

void Drevik_Alert::showAlertWithTitle(const std::string& title, const std::string& message, Handler okHandler,
                                      Handler cancelHandler, UIViewController* viewController) {
    const auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyle::Alert);
    alert->addAction(actionCalling("Cancel", UIAlertActionStyle::Cancel, std::move(cancelHandler)));
    alert->addAction(actionCalling("OK", UIAlertActionStyle::Default, std::move(okHandler)));
    present(alert, viewController);
}

void Drevik_Alert::showTextInputAlertWithTitle(const std::string& title, const std::string& message,
                                               const std::string& defaultText, TextHandler okHandler,
                                               TextHandler cancelHandler, UIViewController* viewController) {
    const auto alert = UIAlertController::alertControllerWithTitle(title, message, UIAlertControllerStyle::Alert);
    // The block borrows defaultText by reference, so it has to run before this function returns.
    alert->addTextFieldWithConfigurationHandler([&](UITextField& field) {
        field.setText(defaultText);
        field.setClearButtonMode(UITextFieldViewMode::WhileEditing);
    });
    // Taken after the field was added, since back() on an empty list is undefined; the last entry
    // is the one just configured, and both actions share it.
    const std::shared_ptr<UITextField> field = alert->textFields().back();
    alert->addAction(actionPassing("Cancel", UIAlertActionStyle::Cancel, field, std::move(cancelHandler)));
    alert->addAction(actionPassing("OK", UIAlertActionStyle::Default, field, std::move(okHandler)));
    present(alert, viewController);
}

}  // namespace Drevik
