#ifndef DREVIK_SCREENS_SETTINGS_PARAMETERSETTINGPANELS_HPP
#define DREVIK_SCREENS_SETTINGS_PARAMETERSETTINGPANELS_HPP

#include "platform/ui/UIClassRegistry.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"

namespace Drevik {

namespace UIKit {
class UIControl;
class UILabel;
class UISegmentedControl;
class UISlider;
class UIStepper;
}  // namespace UIKit

// The setting panels of engine parameters and the two action panels of the settings screen's top:
// all notes off and the micro-tuning editor. Each control sends its value-changed event to the
// panel's action; values are written with the panels' token (7), so the host and the other screens
// follow but no panel refreshes from the echo.

// All notes off: a button that queues controller 123 on the engine's safe channel.
class AllNoteOff_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void action(UIKit::UIControl* sender);
};

// The master volume (1100), 0..1 on a slider.
class MasterVolume_SettingPanelView : public Drevik_SettingPanelView_forParam {
public:
    using Drevik_SettingPanelView_forParam::Drevik_SettingPanelView_forParam;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISlider* slider() const { return slider_.get(); }

private:
    UIKit::Weak<UIKit::UISlider> slider_;
};

// The value label, slider and stepper of a panel of whole numbers.
class SliderStepper_SettingPanelView : public Drevik_SettingPanelView_forParam {
public:
    using Drevik_SettingPanelView_forParam::Drevik_SettingPanelView_forParam;
    // Connects the three outlets of T, a subclass.
    template <class T>
    static void registerOutlets(UIKit::UIClassRegistry::Builder<T>& builder) {
        builder.outlet("label", &T::label_).outlet("slider", &T::slider_).outlet("stepper", &T::stepper_);
    }
    UIKit::UILabel* label() const { return label_.get(); }
    UIKit::UISlider* slider() const { return slider_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }

protected:
    // The slider's value when it sent the action, else the stepper's.
    double valueFrom(UIKit::UIControl* sender) const;

    UIKit::Weak<UIKit::UILabel> label_;
    UIKit::Weak<UIKit::UISlider> slider_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
};

// The transposition (2110), whole semitones -12..12, shown "-5", "0", "+7".
class MasterTranspose_SettingPanelView : public SliderStepper_SettingPanelView {
public:
    using SliderStepper_SettingPanelView::SliderStepper_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
};

// The master tune (2111, -1..1 semitone) in whole cents, -100..100.
class MasterTune_SettingPanelView : public SliderStepper_SettingPanelView {
public:
    using SliderStepper_SettingPanelView::SliderStepper_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
};

// The micro-tuning editor's entry: a button that pushes it.
class MicroTuning_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void actionShowMicroTuningEditorVw(UIKit::UIControl* sender);
};

// The largest number of voices (2120), within the parameter's own range.
class MaxPolyphony_SettingPanelView : public SliderStepper_SettingPanelView {
public:
    using SliderStepper_SettingPanelView::SliderStepper_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    // The controls take the parameter's range first.
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
};

// The engine versions (1180) as segments "1" to the newest; 0 stands for the newest.
class AudioEngineVersion_SettingPanelView : public Drevik_SettingPanelView_forParam {
public:
    using Drevik_SettingPanelView_forParam::Drevik_SettingPanelView_forParam;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    // The segments for the engine's versions first.
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISegmentedControl* sgmntCtrl() const { return sgmntCtrl_.get(); }

private:
    UIKit::Weak<UIKit::UISegmentedControl> sgmntCtrl_;
};

// The audio quality (1190): "Eco", "Normal" and, with three choices, "High".
class AudioQuality_SettingPanelView : public Drevik_SettingPanelView_forParam {
public:
    using Drevik_SettingPanelView_forParam::Drevik_SettingPanelView_forParam;
    static void registerClass(UIKit::UIClassRegistry& registry);
    int indexForParameter() const override;
    // The segments for the engine's choices first.
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISegmentedControl* sgmntCtrl() const { return sgmntCtrl_.get(); }

private:
    UIKit::Weak<UIKit::UISegmentedControl> sgmntCtrl_;
};

}  // namespace Drevik

#endif
