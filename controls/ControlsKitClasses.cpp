/*
 * Enters the classes of the controls kit in the shared class registry, one after another. Each
 * class does its own registering through a static registerClass, and this function settles only
 * which classes take part and in what order. It keeps no state and has no guard against a second
 * call, so a repeated call runs every registration again. Because it is an ordinary function and
 * not a set of static initialisers, the caller decides when the classes become registered.
 */
#include "controls/ControlsKitClasses.hpp"

#include "controls/Drevik_ArrayGraphView.hpp"
#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_CollectionVwCtrlr.hpp"
#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_ControlStatusView.hpp"
#include "controls/Drevik_Ctrl_ComboBox.hpp"
#include "controls/Drevik_Ctrl_Image.hpp"
#include "controls/Drevik_Ctrl_InvisibleAgent.hpp"
#include "controls/Drevik_Ctrl_Label.hpp"
#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RadioButtonCntnr.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "controls/Drevik_RadioButtonCntnr.hpp"
#include "controls/Drevik_ScalableContainerView.hpp"
#include "controls/Drevik_ScalableContentView.hpp"
#include "controls/Drevik_XySlider_CtrlContainer.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void registerControlsKitClasses() {
    // The same registry object is passed to every call below, so all the classes end up in one
    // place.
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Control::registerClass(registry);
    Drevik_DrawingOperationableControlsContainerView::registerClass(registry);
    // The base stands ahead of its switched and plain variants, here and for the slider. A new
    // class needs its own line, placed after the line of the class it derives from.
    Drevik_Ctrl_RotaryKnob_Base::registerClass(registry);
    Drevik_Ctrl_RotaryKnob_Switched::registerClass(registry);
    Drevik_Ctrl_RotaryKnob::registerClass(registry);
    Drevik_Ctrl_Slider_Base::registerClass(registry);
    Drevik_Ctrl_Slider_Switched::registerClass(registry);
    Drevik_Ctrl_Slider::registerClass(registry);
    Drevik_Ctrl_Switch::registerClass(registry);
    Drevik_Ctrl_SwitchSelector::registerClass(registry);
    Drevik_Ctrl_Lamp::registerClass(registry);
    Drevik_Ctrl_LampSelectorCntnr::registerClass(registry);
    Drevik_Ctrl_RadioButtonCntnr::registerClass(registry);
    Drevik_Ctrl_Label::registerClass(registry);
    Drevik_Ctrl_Image::registerClass(registry);
    Drevik_Ctrl_ComboBox::registerClass(registry);
    Drevik_Ctrl_InvisibleAgent::registerClass(registry);
    Drevik_ControlStatusView::registerClass(registry);
    Drevik_CmndButton::registerClass(registry);
    Drevik_Button::registerClass(registry);
    // No header above carries this class's name, so its declaration comes in through one of the
    // others. The same holds for the touch handler view and the collection cell further down.
    Drevik_SideEdgeButton::registerClass(registry);
    Drevik_RadioButtonCntnr::registerClass(registry);
    Drevik_ScalableContentView::registerClass(registry);
    Drevik_ScalableContainerView::registerClass(registry);
    Drevik_XySlider_TouchEvHandlerView::registerClass(registry);
    Drevik_XySlider_CtrlContainer::registerClass(registry);
    Drevik_ArrayGraphView::registerClass(registry);
    Drevik_CollectionViewCell::registerClass(registry);
    Drevik_CollectionVwCtrlr::registerClass(registry);
}

}  // namespace Drevik
