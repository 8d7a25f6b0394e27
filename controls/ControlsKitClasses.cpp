#include "controls/ControlsKitClasses.hpp"

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void registerControlsKitClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Control::registerClass(registry);
    Drevik_DrawingOperationableControlsContainerView::registerClass(registry);
    Drevik_Ctrl_RotaryKnob_Base::registerClass(registry);
    Drevik_Ctrl_RotaryKnob_Switched::registerClass(registry);
    Drevik_Ctrl_RotaryKnob::registerClass(registry);
    Drevik_Ctrl_Slider_Base::registerClass(registry);
    Drevik_Ctrl_Slider_Switched::registerClass(registry);
    Drevik_Ctrl_Slider::registerClass(registry);
    Drevik_Ctrl_Switch::registerClass(registry);
    Drevik_Ctrl_SwitchSelector::registerClass(registry);
}

}  // namespace Drevik
