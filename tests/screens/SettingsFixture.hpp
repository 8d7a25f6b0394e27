#ifndef DREVIK_TESTS_SCREENS_SETTINGSFIXTURE_HPP
#define DREVIK_TESTS_SCREENS_SETTINGSFIXTURE_HPP

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/iAudioIO_for_App.hpp"
#include "platform/foundation/NSObject.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {

class Drevik_Settings;

namespace UIKit {
class UIButton;
}

namespace Test {

// A standalone application's audio I/O over the engine, taking it over from the plug-in's: not a
// plug-in, with MIDI input ports of its own. The engine's render calls still come from the host.
class FakeAppAudioIO : public iAudioIO_for_App {
public:
    FakeAppAudioIO(iAudioEngine* engine, std::map<int, MidiPortSetting> ports);

    void didChangeParam(const Parameter*, Token, AutomationEventType) override {}
    SyncMethod syncMethod() const override { return syncMethod_; }
    void setSyncMethod(SyncMethod method) override { syncMethod_ = method; }
    bool canProposeBpm() const override { return true; }
    void proposeBpm(double /*bpm*/) override {}
    std::map<int, MidiPortSetting> midiInPortSettings() const override { return ports; }
    void setMidiInPortUsed(int portNumber, bool used) override;

    std::map<int, MidiPortSetting> ports;

private:
    SyncMethod syncMethod_ = SyncMethod::INTERNAL;
};

// The MIDI the engine put out after its own MIDI work, as the core hands it to the screens.
class MidiRecorder : public Foundation::NSObject, public Drevik_Midi_Observer {
public:
    struct Message {
        int status, data1, data2;
        bool operator==(const Message&) const = default;
    };
    explicit MidiRecorder(std::shared_ptr<Drevik_Core> core);
    ~MidiRecorder() override;
    void receiveMidi(const MidiMessage& message) override;

    std::vector<Message> messages;

private:
    std::shared_ptr<Drevik_Core> core_;
};

// The settings screen as a user meets it: the instrument loaded as a host loads it, its main
// screen on show, and the settings opened by a finger on the header's settings button (or by the
// opener, with a caller's panel list). Helpers find panels, move their controls as a finger does
// (a new value and the control's value-changed action) and walk the navigation stack.
class SettingsTest : public ScreenTest {
protected:
    SettingsTest();
    ~SettingsTest() override;

    // The settings screen opened by a tap on the header's settings button.
    Drevik_SettingsVwCtrlr& openSettings();
    // The settings screen opened by the main screen's opener with the caller's list and block.
    Drevik_SettingsVwCtrlr& openSettingsWith(Drevik_MainViewController::SettingPanelClassNames classNames,
                                             Drevik_MainViewController::SettingPanelCreationBlock block = nullptr);
    // A panel with just that class shown, opened as the caller's list.
    template <class Panel>
    Panel& showOnly(const std::string& className) {
        openSettingsWith(std::vector<std::string>{className});
        return panel<Panel>();
    }
    // The first panel shown of that class; the test stops when there is none.
    template <class Panel>
    Panel& panel() const {
        for (const auto& shown : settings->addedPanelViews()) {
            if (auto* found = dynamic_cast<Panel*>(shown.get())) return *found;
        }
        throw std::logic_error("no such panel shown");
    }
    // The registered class names of the panels shown, top to bottom.
    std::vector<std::string> shownClassNames() const;

    // A control moved to the value as a finger leaves it: value set, value-changed action sent.
    static void slide(UIKit::UISlider& slider, float value);
    static void step(UIKit::UIStepper& stepper, double value);
    static void flip(UIKit::UISwitch& control, bool on);
    static void choose(UIKit::UISegmentedControl& control, UIKit::NSInteger segment);
    // A finger's tap on a view of the window, laid out first.
    void tapView(UIKit::UIView& view);
    // The first button in the view's tree, depth first; the test stops when there is none.
    static UIKit::UIButton& buttonIn(UIKit::UIView& view);

    // The controller on top of the settings' navigation stack.
    UIKit::UIViewController* topOfStack() const;
    Drevik_Settings& store() const;

    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> mainScreen;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<Drevik_SettingsVwCtrlr> settings;
};

}  // namespace Test
}  // namespace Drevik

#endif
