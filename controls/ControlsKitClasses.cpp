#include "controls/ControlsKitClasses.hpp"

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void registerControlsKitClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Control::registerClass(registry);
    Drevik_DrawingOperationableControlsContainerView::registerClass(registry);
}

}  // namespace Drevik
