/*
 * Registers the main screens' base class by name, with Drevik_ViewController as its superclass.
 */
#include "screens/Drevik_MainViewController.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void Drevik_MainViewController::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_MainViewController>("Drevik_MainViewController", "Drevik_ViewController");
}

}  // namespace Drevik
