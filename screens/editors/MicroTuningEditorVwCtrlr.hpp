#ifndef DREVIK_SCREENS_EDITORS_MICROTUNINGEDITORVWCTRLR_HPP
#define DREVIK_SCREENS_EDITORS_MICROTUNINGEDITORVWCTRLR_HPP

#include <memory>

#include "platform/ui/UIViewController.hpp"

namespace Drevik {

class Drevik_Core;
class Drevik_SettingsVwCtrlr;
class iSynthAudioEngine;

namespace UIKit {
class UIControl;
class UIScrollView;
}  // namespace UIKit

// The micro-tuning editor: one row per pitch class, C to B (MicroTuningEditorKeyVw), each
// detuning its notes in whole cents, and a file button that pushes the document browser of
// micro-tunings onto the same navigation stack. It keeps no copy of the table: the rows read it
// each time the screen is about to show (a tuning loaded meanwhile shows then) and after each
// change of their own. The settings screen's micro-tuning panel pushes it onto its navigation
// stack.
//
//   auto editor = std::make_shared<MicroTuningEditorVwCtrlr>(core, settingsScreen.get());
//   settingsScreen->navigationController()->pushViewController(editor, true);
//
// The view comes from the interface file "MicroTuningEditorVwCtrlr". It holds its core weakly (the
// core keeps its main screen, which presents the settings). Main thread only.
class MicroTuningEditorVwCtrlr : public UIKit::UIViewController {
public:
    static constexpr const char* kNibName = "MicroTuningEditorVwCtrlr";
    static constexpr const char* kTitle = "Micro Tuning";

    // initWithCore:ownerSettingVwCtrlr:
    MicroTuningEditorVwCtrlr(const std::shared_ptr<Drevik_Core>& core, Drevik_SettingsVwCtrlr* ownerSettingVwCtrlr);
    ~MicroTuningEditorVwCtrlr() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    Drevik_SettingsVwCtrlr* ownerSettingVwCtrlr() const { return ownerSettingVwCtrlr_.get(); }
    // The core's engine as a synthesizer engine, or none.
    iSynthAudioEngine* synthAudioEngine() const;

    // Every row takes the core and shows the table; the scroll view's content is its container.
    void viewWillAppear(bool animated) override;
    // The file button: the micro-tuning browser pushed onto the owner's navigation stack; nothing
    // without a synthesizer engine.
    void actionShowFileMng(UIKit::UIControl* sender);

    UIKit::UIScrollView* keyViewScrollVw() const { return keyViewScrollVw_.get(); }
    UIKit::UIView* keyViewContainerVw() const { return keyViewContainerVw_.get(); }

private:
    std::weak_ptr<Drevik_Core> core_;
    UIKit::Weak<Drevik_SettingsVwCtrlr> ownerSettingVwCtrlr_;
    UIKit::Weak<UIKit::UIScrollView> keyViewScrollVw_;
    UIKit::Weak<UIKit::UIView> keyViewContainerVw_;
};

}  // namespace Drevik

#endif
