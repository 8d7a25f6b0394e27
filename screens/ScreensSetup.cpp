#include "screens/ScreensSetup.hpp"

#include "controls/ControlsKitClasses.hpp"
#include "controls/keyboard/KeyboardClasses.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"

namespace Drevik {

void registerScreensClasses() {
    registerControlsKitClasses();
    registerKeyboardClasses();
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Basic_ViewController::registerClass(registry);
}

}  // namespace Drevik
