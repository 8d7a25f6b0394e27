// The main screen's opener of the settings screen.
#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"

namespace Drevik {

using namespace UIKit;

// Shows the settings screen inside a new navigation controller and returns that controller. A null
// result means that the core is gone and nothing was shown.
std::shared_ptr<UINavigationController> Drevik_MainViewController::showSettingsInView(
    UIView* anchor, const std::vector<std::shared_ptr<UIView>>& passthroughViews, const UIColor& backgroundColor,
    SettingPanelClassNames creationPanelViewClasses, SettingPanelCreationBlock creationPanelViewBlock) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return nullptr;
    auto settings = std::make_shared<Drevik_SettingsVwCtrlr>(core, std::move(creationPanelViewClasses),
                                                             std::move(creationPanelViewBlock));
    settings->setTitle(Foundation::NSLocalizedString(Drevik_SettingsVwCtrlr::kTitle));
    auto navigation = std::make_shared<UINavigationController>(settings);
    constexpr unsigned MODAL_SUB_SCREENS = 1;
    // The style 1 presents modally; any other value gets the popover.
    if (core->subViewControllerStyle() == MODAL_SUB_SCREENS) {
        modalViewController(navigation);
    } else {
        // The popover is sized from the settings view's own frame and placed by the anchor. The
        // anchor, the passthrough views and the background colour have an effect on this branch
        // alone; the modal one ignores them.
        popoverViewController(navigation, settings->view()->frame().size, anchor, passthroughViews,
                              UIPopoverArrowDirectionRight, backgroundColor);
    }
    return navigation;
}

}  // namespace Drevik
