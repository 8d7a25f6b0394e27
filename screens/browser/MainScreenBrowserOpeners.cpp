// The main screen's openers of the document browser, one per kind of document.
#include "engine/PresetDocFileManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The subViewControllerStyle() value for which a browser is shown modally; any other value gives a
// popover.
constexpr unsigned MODAL_SUB_SCREENS = 1;

// Null both for a missing engine and for one that is not a synth engine, so the callers need a
// single test.
iSynthAudioEngine* synthEngine(iAudioEngine* engine) { return dynamic_cast<iSynthAudioEngine*>(engine); }

}  // namespace

// Builds and titles a browser without showing it, which lets the popover and the pushing openers
// share it. A null result means there was nothing to browse, and the callers hand that null on to
// whoever asked.
std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::makePresetFileBrowser(
    PresetDocFileManager* docFileManager, bool closeButton) const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    // A null manager is an expected input: some openers pass the result of a dynamic_cast straight
    // in.
    if (docFileManager == nullptr || !core) return nullptr;
    auto browser = std::make_shared<Drevik_PrstDocFileBrwsVwCtrlr>(docFileManager, core->isPlugin(), closeButton);
    browser->setTitle(docFileManager->name());
    return browser;
}

void Drevik_MainViewController::presentPresetFileBrowser(Drevik_Basic_ViewController& presenter,
                                                         const std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr>& browser,
                                                         UIView* anchor,
                                                         const std::vector<std::shared_ptr<UIView>>& passthroughViews,
                                                         const UIColor& backgroundColor) const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (core && core->subViewControllerStyle() == MODAL_SUB_SCREENS) {
        presenter.modalViewController(browser);
    } else {
        // The popover takes the size of the browser's own view; the anchor, the passthrough views
        // and the colour matter on this path and are ignored by the modal one.
        presenter.popoverViewController(browser, browser->view()->frame().size, anchor, passthroughViews,
                                        UIPopoverArrowDirectionAny, backgroundColor);
    }
}

std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::showPresetFileBrowser(
    PresetDocFileManager* docFileManager, UIView* anchor, const std::vector<std::shared_ptr<UIView>>& passthroughViews,
    const UIColor& backgroundColor) {
    // A browser shown over another screen gets a close button; the pushed ones below are made
    // without it.
    auto browser = makePresetFileBrowser(docFileManager, true);
    if (browser) presentPresetFileBrowser(*this, browser, anchor, passthroughViews, backgroundColor);
    return browser;
}

std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::showSoundPresetFileBrowserInView(
    UIView* anchor, const std::vector<std::shared_ptr<UIView>>& passthroughViews, const UIColor& backgroundColor) {
    iAudioEngine* engine = audioEngine();
    if (engine == nullptr) return nullptr;
    // A manager of another type casts to null, so nothing is shown and the caller gets null.
    return showPresetFileBrowser(dynamic_cast<PresetDocFileManager*>(engine->soundPresetFileManager()), anchor,
                                 passthroughViews, backgroundColor);
}

// The presenter is a parameter because the arpeggiator screen opens this browser over itself,
// while the main screen supplies the engine and the style.
std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::showArpeggiatorPresetFileBrowser(
    Drevik_Basic_ViewController& presenter, UIView* anchor) {
    iSynthAudioEngine* engine = synthEngine(audioEngine());
    if (engine == nullptr) return nullptr;
    auto browser = makePresetFileBrowser(engine->arpeggiatorDocumentFileManager(), true);
    if (browser) presentPresetFileBrowser(presenter, browser, anchor, {}, UIColor::whiteColor());
    return browser;
}

std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::pushMicroTuningPresetFileBrowser(
    UINavigationController& navigation) {
    iSynthAudioEngine* engine = synthEngine(audioEngine());
    if (engine == nullptr) return nullptr;
    auto browser = makePresetFileBrowser(engine->microtuningDocumentFileManager(), false);
    if (!browser) return nullptr;
    // In UIKit this keeps the browser's content from extending under the navigation bar.
    browser->setEdgesForExtendedLayout(UIRectEdgeNone);
    navigation.pushViewController(browser, true);
    return browser;
}

std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> Drevik_MainViewController::pushMidiMappingPresetFileBrowser(
    UINavigationController& navigation) {
    iAudioEngine* engine = audioEngine();
    if (engine == nullptr) return nullptr;
    auto browser = makePresetFileBrowser(dynamic_cast<PresetDocFileManager*>(engine->midiMappingFileManager()), false);
    if (!browser) return nullptr;
    // The bar belongs to the navigation controller, not to the browser, so this colour and the
    // opaque setting stay in force for the other screens of the stack. They are set only once a
    // browser exists, so a failed call leaves the bar as it was.
    navigation.navigationBar().setBarTintColor(Drevik_Painter::sharedInstance().popoverHeaderColor());
    navigation.navigationBar().setTranslucent(false);
    navigation.pushViewController(browser, true);
    return browser;
}

}  // namespace Drevik
