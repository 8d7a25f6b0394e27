#ifndef DREVIK_SCREENS_DREVIK_MAINVIEWCONTROLLER_HPP
#define DREVIK_SCREENS_DREVIK_MAINVIEWCONTROLLER_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/Drevik_ViewController.hpp"

namespace Drevik {

class Drevik_PrstDocFileBrwsVwCtrlr;
class Drevik_SettingPanelView;
class PresetDocFileManager;

namespace UIKit {
class UINavigationController;
}

// The base of every main screen: a parameter-bound screen that says what it shows, for the
// settings screen to choose the panels it offers.
class Drevik_MainViewController : public Drevik_ViewController {
public:
    using Drevik_ViewController::Drevik_ViewController;

    static void registerClass(UIKit::UIClassRegistry& registry);

    virtual bool hasKnob() const { return true; }
    virtual bool hasKeyboard() const { return false; }

    // ---- The document browser over one kind of document (screens/browser). Each opener makes a
    // new browser titled with the kind's name and answers it, or none when the engine has no
    // library of that kind. Shown from a screen: modally when the core's subViewControllerStyle is
    // 1, else as a popover of the browser's size at the anchor, any arrow direction; with Close.
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> showPresetFileBrowser(
        PresetDocFileManager* docFileManager, UIKit::UIView* anchor,
        const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews, const UIKit::UIColor& backgroundColor);
    // Sound presets, from this screen (the header's browser button).
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> showSoundPresetFileBrowserInView(
        UIKit::UIView* anchor, const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews,
        const UIKit::UIColor& backgroundColor);
    // Arpeggiator patterns, from the arpeggiator screen: on a white ground, nothing passed through.
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> showArpeggiatorPresetFileBrowser(
        Drevik_Basic_ViewController& presenter, UIKit::UIView* anchor);
    // Micro-tunings, pushed on the settings screen's navigation stack without Close and without
    // extended edges.
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> pushMicroTuningPresetFileBrowser(
        UIKit::UINavigationController& navigation);
    // MIDI mappings, pushed the same way; the navigation bar takes the painter's popover header
    // colour and is made opaque.
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> pushMidiMappingPresetFileBrowser(
        UIKit::UINavigationController& navigation);

    // ---- The settings screen (screens/settings)
    using SettingPanelClassNames = std::optional<std::vector<std::string>>;
    using SettingPanelCreationBlock = std::function<std::shared_ptr<Drevik_SettingPanelView>(int index)>;
    // A new settings screen with the panel classes (none: the default panels) and block, titled
    // "Settings", as the root of a navigation controller, which it answers: shown modally when the
    // core's subViewControllerStyle is 1, else as a popover of the settings screen's size beside
    // the anchor, its arrow pointing right, letting touches through to the views, in the colour.
    std::shared_ptr<UIKit::UINavigationController> showSettingsInView(
        UIKit::UIView* anchor, const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews,
        const UIKit::UIColor& backgroundColor, SettingPanelClassNames creationPanelViewClasses,
        SettingPanelCreationBlock creationPanelViewBlock);
    // What this main screen hands its settings screen: none here, so it shows the default panels.
    virtual SettingPanelClassNames creationPanelViewClasses() const { return std::nullopt; }
    virtual SettingPanelCreationBlock creationPanelViewBlock() const { return nullptr; }

private:
    // A new browser over the library with or without Close, titled with the kind's name; none
    // without a library.
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> makePresetFileBrowser(PresetDocFileManager* docFileManager,
                                                                         bool closeButton) const;
    // Shown from the presenter as the core shows sub-screens.
    void presentPresetFileBrowser(Drevik_Basic_ViewController& presenter,
                                  const std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr>& browser, UIKit::UIView* anchor,
                                  const std::vector<std::shared_ptr<UIKit::UIView>>& passthroughViews,
                                  const UIKit::UIColor& backgroundColor) const;
};

}  // namespace Drevik

#endif
