#ifndef DREVIK_SCREENS_SETTINGS_SETTINGSKEYSETTINGPANELS_HPP
#define DREVIK_SCREENS_SETTINGS_SETTINGSKEYSETTINGPANELS_HPP

#include <string>

#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"

namespace Drevik {

namespace UIKit {
class UIControl;
class UILabel;
class UISegmentedControl;
class UISlider;
class UIStepper;
class UISwitch;
}  // namespace UIKit

// The setting panels of the settings store's keys. Each writes through the store's typed setter,
// which stores the value, writes the file and reports the key to the core; the core applies it to
// the engine or the screens and tells the settings observers, the panel among them.

// ---- Shapes several keys share

// A key shown by a switch (swCtrl).
class SwitchSetting_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    // Registers T, a subclass, by name with its switch and action.
    template <class T>
    static void registerSwitchPanel(UIKit::UIClassRegistry& registry, const char* name) {
        registry.add<T>(name, "Drevik_SettingPanelView_forSettings")
            .outlet("swCtrl", &T::swCtrl_)
            .action("actionValueChanged:", &T::actionValueChanged);
    }
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISwitch* swCtrl() const { return swCtrl_.get(); }

protected:
    virtual bool isOn() const = 0;
    virtual void store(bool on) = 0;

    UIKit::Weak<UIKit::UISwitch> swCtrl_;
};

// A key of several values shown by segments: the segment of the stored value, and the value of the
// chosen segment.
class SegmentSetting_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    template <class T>
    static void registerSegmentPanel(UIKit::UIClassRegistry& registry, const char* name) {
        registry.add<T>(name, "Drevik_SettingPanelView_forSettings")
            .outlet("sgmntCtrl", &T::sgmntCtrl_)
            .action("actionValueChanged:", &T::actionValueChanged);
    }
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISegmentedControl* sgmntCtrl() const { return sgmntCtrl_.get(); }

protected:
    // The segment that shows the stored value; -1 for none.
    virtual UIKit::NSInteger storedSegment() const = 0;
    // Stores the value of the segment (-1 when none is selected).
    virtual void storeSegment(UIKit::NSInteger segment) = 0;

    UIKit::Weak<UIKit::UISegmentedControl> sgmntCtrl_;
};

// A yes-or-no key shown by two segments, yes first.
class TwoSegmentSetting_SettingPanelView : public SegmentSetting_SettingPanelView {
public:
    using SegmentSetting_SettingPanelView::SegmentSetting_SettingPanelView;

protected:
    virtual bool isYes() const = 0;
    virtual void store(bool yes) = 0;

private:
    UIKit::NSInteger storedSegment() const final { return isYes() ? 0 : 1; }
    void storeSegment(UIKit::NSInteger segment) final { store(segment == 0); }
};

// ---- The panels

// The tempo source's name, and a button that pushes the list of sources.
class SyncMethod_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
    void updateUI() override;
    void actionShowSyncMethodSelector(UIKit::UIControl* sender);
    UIKit::UILabel* lableSyncMethod() const { return lableSyncMethod_.get(); }

private:
    UIKit::Weak<UIKit::UILabel> lableSyncMethod_;
};

// The tempo the engine runs at (not the stored one), 20..999 BPM: whole numbers from the slider,
// tenths from the stepper. The controls are enabled only while the audio I/O may propose a tempo
// (in a plug-in, while the host gives none); the panel follows the running tempo (notification
// 1005) and a change of the sync method.
class Tempo_SettingPanelView : public Drevik_SettingPanelView_forSettings, public Drevik_AudioEngine_Observer {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    ~Tempo_SettingPanelView() override;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
    // Also an engine-notification observer while in a superview.
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void onChangeSettingWithKey(const std::string& key) override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UILabel* label() const { return label_.get(); }
    UIKit::UISlider* slider() const { return slider_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }

private:
    void leaveEngineNotifications();

    UIKit::Weak<UIKit::UILabel> label_;
    UIKit::Weak<UIKit::UISlider> slider_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
};

// The engine's timing shift in hundredths, -100..100, shown "-25", "0", "+7".
class TimingShift_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UILabel* label() const { return label_.get(); }
    UIKit::UISlider* slider() const { return slider_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }

private:
    UIKit::Weak<UIKit::UILabel> label_;
    UIKit::Weak<UIKit::UISlider> slider_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
};

// Omni (a switch) or one MIDI channel (a stepper 0..15, shown 1..16; greyed while omni).
class MidiChannel_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISwitch* swCtrl() const { return swCtrl_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }
    UIKit::UILabel* label() const { return label_.get(); }

private:
    UIKit::Weak<UIKit::UISwitch> swCtrl_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
    UIKit::Weak<UIKit::UILabel> label_;
};

// The MIDI mapper's take-over: jump or pick-up.
class MidiMappingTakeoverMode_SettingPanelView : public SegmentSetting_SettingPanelView {
public:
    using SegmentSetting_SettingPanelView::SegmentSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    UIKit::NSInteger storedSegment() const override;
    void storeSegment(UIKit::NSInteger segment) override;
};

// The registered sample rate, which nothing here uses: a caption alone.
class SampleRate_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
};

// The standalone audio I/O's buffer: 64, 128, 256, 512 or 1024 frames.
class AudioBufferSize_SettingPanelView : public SegmentSetting_SettingPanelView {
public:
    using SegmentSetting_SettingPanelView::SegmentSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    UIKit::NSInteger storedSegment() const override;
    void storeSegment(UIKit::NSInteger segment) override;
};

class BackgroundAudio_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

// The host's factory presets from the program list.
class UsePgListAsFctryForAUv3Host_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

class IncludeArpSettingsInSoundFile_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

class IncludeMidiMappingInSoundFile_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

class IncludeMicroTuningInSoundFile_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

// Knobs dragged linearly (first segment) or turned by circling.
class LinearKnobMode_SettingPanelView : public TwoSegmentSetting_SettingPanelView {
public:
    using TwoSegmentSetting_SettingPanelView::TwoSegmentSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isYes() const override;
    void store(bool yes) override;
};

// The white keys' width, 30..100 points, in whole points.
class KeyboardSize_SettingPanelView : public Drevik_SettingPanelView_forSettings {
public:
    using Drevik_SettingPanelView_forSettings::Drevik_SettingPanelView_forSettings;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;
    void updateUI() override;
    void actionValueChanged(UIKit::UIControl* sender);
    UIKit::UISlider* slider() const { return slider_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }

private:
    UIKit::Weak<UIKit::UISlider> slider_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
};

// The piano layout (first segment) or evenly spaced keys.
class KeyboardPianoStyle_SettingPanelView : public TwoSegmentSetting_SettingPanelView {
public:
    using TwoSegmentSetting_SettingPanelView::TwoSegmentSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isYes() const override;
    void store(bool yes) override;
};

// The keyboard's scroll bar at the bottom (first segment) or at the top.
class KeyboardScrollPosition_SettingPanelView : public SegmentSetting_SettingPanelView {
public:
    using SegmentSetting_SettingPanelView::SegmentSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    UIKit::NSInteger storedSegment() const override;
    void storeSegment(UIKit::NSInteger segment) override;
};

// The keyboard hold's mode: off latches, on toggles (stored as 0 and 1).
class MasterKbHoldMode_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

// Sub-screens of a plug-in as popovers (on) or modally.
class PopupInPluginMode_SettingPanelView : public SwitchSetting_SettingPanelView {
public:
    using SwitchSetting_SettingPanelView::SwitchSetting_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    std::string keyForSetting() const override;

protected:
    bool isOn() const override;
    void store(bool on) override;
};

}  // namespace Drevik

#endif
