#ifndef DREVIK_SCREENS_SETTINGS_ABOUT_VIEWCONTROLLER_HPP
#define DREVIK_SCREENS_SETTINGS_ABOUT_VIEWCONTROLLER_HPP

#include <memory>
#include <string>

#include "platform/ui/UIViewController.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"

namespace Drevik {

class Drevik_Core;

namespace UIKit {
class UIControl;
class UITextView;
}  // namespace UIKit

// The About screen: one read-only, scrolling text of the product (name, version and build as the
// core reports them, maker and rights), the sound engine and its version, the maker's web and
// support addresses, and then the open-source libraries the editor is linked with, each with the
// version this build found, its licence and its home. The settings screen's last panel pushes it;
// the navigation bar's back button leaves it. It holds its core weakly. Main thread only.
class About_ViewController : public UIKit::UIViewController {
public:
    static constexpr const char* kTitle = "About";
    // Between the identity and the acknowledgements, after the identity's own last line break.
    static constexpr const char* kBlockSeparator = "\n\n\n";

    explicit About_ViewController(const std::shared_ptr<Drevik_Core>& core);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    UIKit::UITextView* textView() const;

    // The two texts the view shows, joined by kBlockSeparator.
    static std::string identityText(const Drevik_Core& core);
    static std::string acknowledgmentsText();

    // The view is a text view.
    void loadView() override;
    void viewDidLoad() override;
    // The text keeps clear of the safe area at the sides; the ground around it is white.
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<Drevik_Core> core_;
};

// The settings screen's last panel: a button that pushes the About screen.
class About_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void actionShowAbout(UIKit::UIControl* sender);
};

}  // namespace Drevik

#endif
