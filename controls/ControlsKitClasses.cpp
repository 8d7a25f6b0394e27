#include "controls/ControlsKitClasses.hpp"

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RadioButtonCntnr.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "controls/Drevik_RadioButtonCntnr.hpp"
#include "controls/Drevik_ScalableContentView.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void registerControlsKitClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Control::registerClass(registry);
    Drevik_DrawingOperationableControlsContainerView::registerClass(registry);
    Drevik_Ctrl_Lamp::registerClass(registry);
    Drevik_Ctrl_LampSelectorCntnr::registerClass(registry);
    Drevik_Ctrl_RadioButtonCntnr::registerClass(registry);
    Drevik_CmndButton::registerClass(registry);
    Drevik_Button::registerClass(registry);
    Drevik_SideEdgeButton::registerClass(registry);
    Drevik_RadioButtonCntnr::registerClass(registry);
    Drevik_ScalableContentView::registerClass(registry);
}

}  // namespace Drevik
