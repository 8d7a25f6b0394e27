#ifndef DREVIK_SCREENS_SETTINGS_DREVIK_SETTINGSVWCTRLR_HPP
#define DREVIK_SCREENS_SETTINGS_DREVIK_SETTINGSVWCTRLR_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIViewController.hpp"

namespace Drevik {

class Drevik_Core;
class Drevik_SettingPanelView;

namespace UIKit {
class UIControl;
class UILabel;
class UIScrollView;
class UITextView;
}  // namespace UIKit

// The settings screen: the instrument's user settings as a column of setting panels
// (Drevik_SettingPanelView) in a scroll view, under a header with the product's name and version,
// its maker and its web and support addresses. It is the root of a navigation controller onto
// which panels push their sub-screens; its own header stands in for the navigation bar, which it
// hides while it shows.
//
// Which panels show is settled when the view loads: by default from the engine's capabilities,
// from whether it runs as a plug-in and from what the main screen has (knobs, a keyboard). A
// caller may hand over its own list of panel classes (by their registered names; a base class
// shows the first panel of its kind) instead, and a block that makes further panels: it is called
// with the index the next panel takes until it answers none.
//
//   auto settings = std::make_shared<Drevik_SettingsVwCtrlr>(core, std::nullopt, nullptr);
//   auto navigation = std::make_shared<UIKit::UINavigationController>(settings);
//
// The panels come from the interface file "SettingsPanelVws", one of each class, loaded once
// with the screen; those not shown stay unattached and never hear from the core. The screen holds
// its core weakly (the core keeps the main screen that presents it), and detaches its panels when
// it goes, so none stays registered with the core. Main thread only.
class Drevik_SettingsVwCtrlr : public UIKit::UIViewController {
public:
    static constexpr const char* kNibName = "SettingsVwCtrlr";
    static constexpr const char* kPanelsNibName = "SettingsPanelVws";
    static constexpr const char* kTitle = "Settings";
    static constexpr UIKit::CGFloat kInfoFontSize = 14.0;

    using PanelClassNames = std::vector<std::string>;
    // creationPanelViewBlock: the panel for an index, or none to stop.
    using PanelCreationBlock = std::function<std::shared_ptr<Drevik_SettingPanelView>(int index)>;

    // initWithCore:creationPanelViewClasses:creationPanelViewBlock:
    Drevik_SettingsVwCtrlr(const std::shared_ptr<Drevik_Core>& core,
                           std::optional<PanelClassNames> creationPanelViewClasses,
                           PanelCreationBlock creationPanelViewBlock);
    ~Drevik_SettingsVwCtrlr() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    // Every panel of the interface file, in file order; and those shown, top to bottom.
    const std::vector<std::shared_ptr<Drevik_SettingPanelView>>& panelViews() const { return panelViews_; }
    const std::vector<std::shared_ptr<Drevik_SettingPanelView>>& addedPanelViews() const { return addedPanelViews_; }
    // The panels the core's engine, its plug-in state and its main screen call for, in display
    // order.
    PanelClassNames defaultPanelClassNames() const;

    // The first panel of the file that is of the class or below it; none when there is none.
    Drevik_SettingPanelView* panelForClass(const std::string& className) const;
    // Shows the panel last, owned by this screen; it registers with the core and shows its value.
    void addPannelView(const std::shared_ptr<Drevik_SettingPanelView>& panel);
    // Adds the panel of each class in order, skipping classes without one; answers how many.
    int addPannelViewsWithClass(const PanelClassNames& classNames);

    // Dismisses the whole navigation stack.
    void didPressCloseButton(UIKit::UIControl* sender);

    void viewDidLoad() override;
    // The panels stacked at the container's width, each at its own height.
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- What the interface file connects
    UIKit::UIView* titleBarView() const { return titleBarView_.get(); }
    UIKit::UIScrollView* pannelContainerView() const { return pannelContainerView_.get(); }
    UIKit::UILabel* labelProductName() const { return labelProductName_.get(); }
    UIKit::UILabel* labelProductManufacture() const { return labelProductManufacture_.get(); }
    UIKit::UIView* txtVwInfoPlaceholder() const { return txtVwInfoPlaceholder_.get(); }
    // The web and support addresses, made in code.
    UIKit::UITextView* infoTextView() const { return infoTextView_.get(); }

private:
    void showHeader(const Drevik_Core& core);

    std::weak_ptr<Drevik_Core> core_;
    std::vector<std::shared_ptr<Drevik_SettingPanelView>> panelViews_;
    std::vector<std::shared_ptr<Drevik_SettingPanelView>> addedPanelViews_;
    std::optional<PanelClassNames> creationPanelClasses_;
    PanelCreationBlock creationPanelViewBlock_;

    UIKit::Weak<UIKit::UIView> titleBarView_;
    UIKit::Weak<UIKit::UIScrollView> pannelContainerView_;
    UIKit::Weak<UIKit::UILabel> labelProductName_;
    UIKit::Weak<UIKit::UILabel> labelProductManufacture_;
    UIKit::Weak<UIKit::UIView> txtVwInfoPlaceholder_;
    UIKit::Weak<UIKit::UITextView> infoTextView_;
};

}  // namespace Drevik

#endif
