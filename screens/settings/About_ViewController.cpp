#include "screens/settings/About_ViewController.hpp"

#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UITextView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/settings/LinkedLibraries.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr const char* kRightsReserved = "All rights reserved.";
constexpr const char* kEngineCopyrightYear = "2016-2025";
constexpr const char* kEngineManufacture = "Drevik Audio";
constexpr CGFloat kFontSize = 13.0;
constexpr UIEdgeInsets kTextInset{5.0, 10.0, 5.0, 15.0};

// The licence of minizip and zlib, in full.
constexpr const char* kZlibLicenceNotice =
    "This software is provided 'as-is', without any express or implied warranty. In no event will the "
    "authors be held liable for any damages arising from the use of this software.\n"
    "\n"
    "Permission is granted to anyone to use this software for any purpose, including commercial "
    "applications, and to alter it and redistribute it freely, subject to the following restrictions:\n"
    "\n"
    "1. The origin of this software must not be misrepresented; you must not claim that you wrote the "
    "original software. If you use this software in a product, an acknowledgment in the product "
    "documentation would be appreciated but is not required.\n"
    "2. Altered source versions must be plainly marked as such, and must not be misrepresented as being "
    "the original software.\n"
    "3. This notice may not be removed or altered from any source distribution.\n";

std::string rightsNotice(const std::string& years, const std::string& maker) {
    return "\u00A9 " + years + " " + maker + ". " + kRightsReserved;
}

}  // namespace

About_ViewController::About_ViewController(const std::shared_ptr<Drevik_Core>& core) : core_(core) {}

UITextView* About_ViewController::textView() const { return dynamic_cast<UITextView*>(viewIfLoaded().get()); }

std::string About_ViewController::identityText(const Drevik_Core& core) {
    std::string text = core.productName() + " version " + core.productVersion() +
                       " (Build Number: " + core.productBuildNumber() + ")\n";
    text += rightsNotice(core.productCopyrightYear(), core.productManufacture()) + "\n";
    text += "\n";
    text += "Drevik Engine: " + core.engineVersion() + "\n";
    text += rightsNotice(kEngineCopyrightYear, kEngineManufacture) + "\n";
    text += "\n";
    text += core.productURL() + "\n";
    text += core.productMailAddress() + "\n";
    return text;
}

std::string About_ViewController::acknowledgmentsText() {
    std::string text = "Acknowledgments\n";
    text += "This product includes the following open-source software, each under its own licence:\n";
    for (const LinkedLibrary& library : linkedLibraries()) {
        text += "\n";
        text += std::string(library.name) + " " + library.version + "\n";
        text += std::string("Licence: ") + library.licence + "\n";
        text += std::string(library.webAddress) + "\n";
    }
    text +=
        "\nThe zip archives are read and written through minizip, from zlib's contributions, over zlib. "
        "Both come under this licence:\n\n";
    text += kZlibLicenceNotice;
    return text;
}

void About_ViewController::loadView() { setView(std::make_shared<UITextView>(CGRectMake(0, 0, 320, 480))); }

void About_ViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    setTitle(Foundation::NSLocalizedString(kTitle));
    UITextView* text = textView();
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (text == nullptr || !core) return;
    text->setEditable(false);
    text->setDataDetectorTypes(UIDataDetectorTypeLink);
    text->setTextContainerInset(kTextInset);
    text->setFont(UIFont::systemFontOfSize(kFontSize));
    text->setText(identityText(*core) + kBlockSeparator + acknowledgmentsText());
}

void About_ViewController::viewWillLayoutSubviews() {
    UIViewController::viewWillLayoutSubviews();
    const std::shared_ptr<UIView> view = viewIfLoaded();
    UIView* superview = view ? view->superview() : nullptr;
    if (superview == nullptr) return;
    // From the superview each time, so that repeated layouts do not narrow the text further.
    const UIEdgeInsets safeArea = superview->safeAreaInsets();
    CGRect frame = view->frame();
    frame.origin.x = safeArea.left;
    frame.size.width = superview->bounds().size.width - safeArea.left - safeArea.right;
    view->setFrame(frame);
    superview->setBackgroundColor(UIColor::whiteColor());
}

void About_ViewController::viewWillAppear(bool animated) {
    if (UITextView* text = textView()) text->setScrollsToTop(true);
    UIViewController::viewWillAppear(animated);
}

void About_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<About_SettingPanelView>("About_SettingPanelView", "Drevik_SettingPanelView")
        .action("actionShowAbout:", &About_SettingPanelView::actionShowAbout);
}

void About_SettingPanelView::actionShowAbout(UIControl* /*sender*/) {
    pushSubViewController(std::make_shared<About_ViewController>(core()));
}

}  // namespace Drevik
