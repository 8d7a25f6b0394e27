#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"

#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/editors/MicroTuningEditorKeyVw.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

using namespace UIKit;

MicroTuningEditorVwCtrlr::MicroTuningEditorVwCtrlr(const std::shared_ptr<Drevik_Core>& core,
                                                   Drevik_SettingsVwCtrlr* ownerSettingVwCtrlr)
    : UIViewController(kNibName, Shared_Information::frameworkBundle()),
      core_(core),
      ownerSettingVwCtrlr_(ownerSettingVwCtrlr) {
    setTitle(Foundation::NSLocalizedString(kTitle));
}

MicroTuningEditorVwCtrlr::~MicroTuningEditorVwCtrlr() = default;

void MicroTuningEditorVwCtrlr::registerClass(UIClassRegistry& registry) {
    using Editor = MicroTuningEditorVwCtrlr;
    registry.add<Editor>("MicroTuningEditorVwCtrlr", "UIViewController")
        .outlet("keyViewScrollVw", &Editor::keyViewScrollVw_)
        .outlet("keyViewContainerVw", &Editor::keyViewContainerVw_)
        .action("actionShowFileMng:", &Editor::actionShowFileMng);
}

iSynthAudioEngine* MicroTuningEditorVwCtrlr::synthAudioEngine() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    return core ? dynamic_cast<iSynthAudioEngine*>(core->audioEngine()) : nullptr;
}

void MicroTuningEditorVwCtrlr::viewWillAppear(bool animated) {
    // A navigation controller may announce the appearance before it asks for the view.
    loadViewIfNeeded();
    UIView* container = keyViewContainerVw();
    if (container != nullptr) {
        const std::shared_ptr<Drevik_Core> core = this->core();
        for (const std::shared_ptr<UIView>& subview : container->subviews()) {
            auto* row = dynamic_cast<MicroTuningEditorKeyVw*>(subview.get());
            if (row == nullptr) continue;
            row->setCore(core);
            row->updateUI();
        }
        if (UIScrollView* scroll = keyViewScrollVw()) scroll->setContentSize(container->frame().size);
    }
    UIViewController::viewWillAppear(animated);
}

void MicroTuningEditorVwCtrlr::actionShowFileMng(UIControl* /*sender*/) {
    if (synthAudioEngine() == nullptr) return;
    const std::shared_ptr<Drevik_Core> core = this->core();
    const auto mainScreen = std::dynamic_pointer_cast<Drevik_MainViewController>(core->mainViewController());
    Drevik_SettingsVwCtrlr* owner = ownerSettingVwCtrlr();
    UINavigationController* navigation = owner != nullptr ? owner->navigationController() : navigationController();
    if (!mainScreen || navigation == nullptr) return;
    mainScreen->pushMicroTuningPresetFileBrowser(*navigation);
}

}  // namespace Drevik
