/*
 * Builds the common-parameter panel in two steps: the interface file is loaded first, which fills
 * the container outlet, then the strip is created and placed in it. The panel acts as delegate of
 * its scalable container, answering with the opener's scale and closing itself on an outside
 * touch.
 */
#include "screens/CommonParam_VwCtrlr.hpp"

#include "controls/Drevik_Control_Container_View.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik {

using namespace UIKit;

CommonParam_VwCtrlr::CommonParam_VwCtrlr(const std::shared_ptr<Drevik_Core>& core)
    : Drevik_ViewController(core, kInterfaceFile, Shared_Information::frameworkBundle()) {}

std::shared_ptr<CommonParam_VwCtrlr> CommonParam_VwCtrlr::create(const std::shared_ptr<Drevik_Core>& core) {
    auto panel = std::make_shared<CommonParam_VwCtrlr>(core);
    // Must come first, as the outlet read next is connected by loading the view. viewDidLoad also
    // runs in here, before the strip exists.
    panel->loadViewIfNeeded();
    UIView* place = panel->cmnPrmCntnrVw_.get();
    // Without a view or container the caller still gets a panel, only with no strip in it.
    if (!panel->isViewLoaded() || !place) return panel;
    const auto idiom = static_cast<NSInteger>(Foundation::UIDevice::currentDevice().userInterfaceIdiom());
    // Without a core the strip is made as for a standalone program.
    panel->commonParamVw_ = Drevik_SynthFrmwrk_CmnPrmVw::createInstanceFor(idiom, core && core->isPlugin());
    if (panel->commonParamVw_) {
        place->addSubview(panel->commonParamVw_);
        // The strip arrives after the view was loaded, so its controls have to be set up here
        // separately.
        panel->setupDescendantUiControlsWithView(*panel->commonParamVw_);
    }
    return panel;
}

void CommonParam_VwCtrlr::registerClass(UIClassRegistry& registry) {
    registry.add<CommonParam_VwCtrlr>("CommonParam_VwCtrlr", "Drevik_ViewController")
        .outlet("cmnPrmCntnrVw", &CommonParam_VwCtrlr::cmnPrmCntnrVw_);
}

void CommonParam_VwCtrlr::viewDidLoad() {
    Drevik_ViewController::viewDidLoad();
    if (Drevik_ScalableContainerView* container = findDescendantWithClass<Drevik_ScalableContainerView>(*view())) {
        container->setContainerDelegate(this);
    }
    updateUI();
}

float CommonParam_VwCtrlr::scaleOfContent() {
    // The opener is held weakly, so one that is already gone counts as none.
    Drevik_ScalableContainer_Delegate* opener = containerDelegate_.get();
    return opener ? opener->scaleOfContent() : 1.0f;
}

void CommonParam_VwCtrlr::touchOutsideOfContent() { dismissViewControllerAnimated(true, nullptr); }

}  // namespace Drevik
