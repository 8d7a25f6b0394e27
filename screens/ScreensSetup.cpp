/*
 * Puts the screens' classes into the toolkit's shared class registry and hands the product core a
 * function that builds its main screen. Installing runs the registration first and sets the
 * factory second, so the classes are in place before a core can ask for its screen. Nothing is
 * kept here between calls: the results live in the registry and in Core.
 */
#include "screens/ScreensSetup.hpp"

#include "controls/ControlsKitClasses.hpp"
#include "controls/keyboard/KeyboardClasses.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Core.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/CommonParam_VwCtrlr.hpp"
#include "screens/ControlContainerView.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/Drevik_SynthFrmwrk_CmnPrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"
#include "screens/Drevik_SynthFrmwrk_FrameContainers.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/Drevik_ViewController.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "screens/editors/Drevik_ArpStepViews.hpp"
#include "screens/editors/Drevik_MidiMapper_ParamShaperView.hpp"
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"
#include "screens/editors/ItemSelectorVwCtrlr.hpp"
#include "screens/EditorSurfaceView.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_EdtrFrmVw.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_EdtrVw.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_MainVwCntrlr.hpp"
#include "screens/effector/PopoverMessageViewController.hpp"
#include "screens/MainViewController.hpp"
#include "screens/settings/SettingsScreenClasses.hpp"

namespace Drevik {

namespace {

// Takes the core and returns the screen by their general types, so the code that calls the factory
// need not know MainViewController. Each call makes a new screen and gives the caller shared
// ownership; nothing here remembers it.
std::shared_ptr<UIKit::UIViewController> makeMainScreen(const std::shared_ptr<Drevik_Core>& core) {
    return std::make_shared<MainViewController>(core);
}

}  // namespace

void registerScreensClasses() {
    registerControlsKitClasses();
    registerKeyboardClasses();
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    // One class a line, base classes first.
    Drevik_Basic_ViewController::registerClass(registry);
    Drevik_ViewController::registerClass(registry);
    Drevik_MainViewController::registerClass(registry);
    Drevik_SynthFrmwrk_MainVwCntrlr::registerClass(registry);
    // Derives from Drevik_SynthFrmwrk_MainVwCntrlr, so it has to stay below that class's line.
    MainViewController::registerClass(registry);
    Drevik_SynthFrmwrk_EdtrVw::registerClass(registry);
    Drevik_SynthFrmwrk_EdtrFrmVw::registerClass(registry);
    Drevik_SynthFrmwrk_EdtrFrmCntnrVw::registerClass(registry);
    Drevik_SynthFrmwrk_KbdCntnrVw::registerClass(registry);
    Drevik_SynthFrmwrk_CmnPrmVw::registerClass(registry);
    Drevik_SynthFrmwrk_CmnPrmCntnrVw::registerClass(registry);
    CommonParam_VwCtrlr::registerClass(registry);
    Drevik_ArpKeyVw::registerClass(registry);
    Drevik_ArpKeyCntnrView::registerClass(registry);
    Drevik_ArpPgmSlider::registerClass(registry);
    Drevik_ArpPgmCntnrVw::registerClass(registry);
    Drevik_ArpeggiatorVwCtrlr::registerClass(registry);
    Drevik_MidiMapperElmntVwCtrlr::registerClass(registry);
    Drevik_MidiMapper_BasicSettingView::registerClass(registry);
    Drevik_MidiMapper_ParamShaperView::registerClass(registry);
    Drevik_EffectorFrmwrk_EdtrVw::registerClass(registry);
    Drevik_EffectorFrmwrk_EdtrFrmVw::registerClass(registry);
    Drevik_EffectorFrmwrk_EdtrFrmCntnrVw::registerClass(registry);
    Drevik_EffectorFrmwrk_MainVwCntrlr::registerClass(registry);
    PopoverMessageViewController::registerClass(registry);
    ControlContainerView::registerClass(registry);
    EditorSurfaceView::registerClass(registry);
    ItemSelectorVwCtrlr::registerClass(registry);
    ItemSelectorCellView::registerClass(registry);
    Drevik_PrstDocFileBrwsVwCtrlr::registerClass(registry);
    // The settings screens are added as a group into the same registry, so a new settings class
    // needs no line here.
    registerSettingsScreenClasses(registry);
}

// Calling this again sets the same factory once more. The factory is a plain function without
// captured state, so it stays valid for the whole run of the program.
void installMainScreenOnEveryNewCore() {
    registerScreensClasses();
    Core::setMainViewControllerFactory(&makeMainScreen);
}

}  // namespace Drevik
