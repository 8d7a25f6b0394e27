/*
 * Opens the settings screen of a running instrument and operates its controls for the tests. The
 * constructor shows the instrument and finds its main screen; openSettings() or openSettingsWith()
 * then fills in the navigation and settings members, on which shownClassNames() and topOfStack()
 * work. The control helpers set a value and send the event a finger would cause, while tapView()
 * goes through a real tap in the window. Two doubles stand beside the fixture: an audio layer with
 * a made-up list of MIDI ports, and an observer that records MIDI messages.
 */
#include "tests/screens/SettingsFixture.hpp"

#include <stdexcept>

#include "controls/Drevik_CmndButton.hpp"
#include "engine/MidiMessage.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {

using namespace UIKit;

FakeAppAudioIO::FakeAppAudioIO(iAudioEngine* engine, std::map<int, MidiPortSetting> ports)
    : iAudioIO_for_App(engine), ports(std::move(ports)) {
    // Called from the body, when ports is filled and this class's overrides are in force; during
    // the base constructor neither would be so.
    didConstructSubClass();
}

void FakeAppAudioIO::setMidiInPortUsed(int portNumber, bool used) {
    for (auto& [key, port] : ports) {
        // Matches the port's own number, not the map key. An unknown number changes nothing.
        if (port.portNumber == portNumber) port.used = used;
    }
}

// The core is given a bare pointer to this object, so the recorder shares ownership of the core
// until its destructor has taken the pointer back. The body uses the member because the parameter
// has been moved from.
MidiRecorder::MidiRecorder(std::shared_ptr<Drevik_Core> core) : core_(std::move(core)) { core_->addMidiObserver(this); }

MidiRecorder::~MidiRecorder() { core_->removeMidiObserver(this); }

void MidiRecorder::receiveMidi(const MidiMessage& message) {
    messages.push_back({message.status, message.data1, message.data2});
}

SettingsTest::SettingsTest() {
    // Must come first: the main screen fetched next is presented while this call runs the main
    // queue.
    showInstrument();
    mainScreen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(core()->mainViewController());
    if (!mainScreen) throw std::logic_error("the core has no synth main screen");
    play(TICK);
}

SettingsTest::~SettingsTest() = default;

Drevik_SettingsVwCtrlr& SettingsTest::openSettings() {
    Drevik_CmndButton* button = mainScreen->edtrFrmVw()->btnConfig();
    if (button == nullptr) throw std::logic_error("the header has no settings button");
    // Goes through the header's button, so the test covers the button's action as well as the
    // screen it opens.
    tapView(*button);
    navigation = std::dynamic_pointer_cast<UINavigationController>(mainScreen->presentedViewController());
    if (!navigation) throw std::logic_error("the settings button opened nothing");
    settings = std::dynamic_pointer_cast<Drevik_SettingsVwCtrlr>(navigation->viewControllers().front());
    if (!settings) throw std::logic_error("the stack's root is no settings screen");
    harness.window().layoutWindowIfNeeded();
    return *settings;
}

Drevik_SettingsVwCtrlr& SettingsTest::openSettingsWith(Drevik_MainViewController::SettingPanelClassNames classNames,
                                                       Drevik_MainViewController::SettingPanelCreationBlock block) {
    // Calls the opener directly, without a tap, so that the test can choose the panel classes and
    // the creation block.
    navigation = mainScreen->showSettingsInView(mainScreen->edtrFrmVw()->btnConfig(), {},
                                                Drevik_Painter::sharedInstance().popoverBackgroundColor(),
                                                std::move(classNames), std::move(block));
    if (!navigation) throw std::logic_error("the opener opened nothing");
    settings = std::dynamic_pointer_cast<Drevik_SettingsVwCtrlr>(navigation->viewControllers().front());
    harness.window().layoutWindowIfNeeded();
    return *settings;
}

std::vector<std::string> SettingsTest::shownClassNames() const {
    std::vector<std::string> names;
    // Needs one of the open methods to have run, since settings is dereferenced here. The names
    // keep the order of the added panels.
    for (const auto& shown : settings->addedPanelViews()) {
        names.push_back(UIClassRegistry::shared().classNameOf(*shown));
    }
    return names;
}

void SettingsTest::slide(UISlider& slider, float value) {
    slider.setValue(value);
    // As in UIKit, setting a value from code sends no event, so it is sent by hand, after the
    // value, for targets that read the control. The next three helpers do the same.
    slider.sendActionsForControlEvents(UIControlEventValueChanged);
}

void SettingsTest::step(UIStepper& stepper, double value) {
    stepper.setValue(value);
    stepper.sendActionsForControlEvents(UIControlEventValueChanged);
}

void SettingsTest::flip(UISwitch& control, bool on) {
    control.setOn(on);
    control.sendActionsForControlEvents(UIControlEventValueChanged);
}

void SettingsTest::choose(UISegmentedControl& control, NSInteger segment) {
    control.setSelectedSegmentIndex(segment);
    control.sendActionsForControlEvents(UIControlEventValueChanged);
}

void SettingsTest::tapView(UIView& view) {
    // The tap point is computed from the view's frame, so pending layout has to be done first; the
    // second pass settles what the tap changed.
    harness.window().layoutWindowIfNeeded();
    harness.tap(harness.centerOf(view));
    harness.window().layoutWindowIfNeeded();
}

// Searches depth first and returns the view itself if it is a button. A branch without one throws,
// which is caught here so the next sibling is tried; only the outermost throw reaches the caller.
UIButton& SettingsTest::buttonIn(UIView& view) {
    if (auto* button = dynamic_cast<UIButton*>(&view)) return *button;
    for (const auto& subview : view.subviews()) {
        try {
            return buttonIn(*subview);
        } catch (const std::logic_error&) {
        }
    }
    throw std::logic_error("no button in the view");
}

// Null until a settings screen has been opened.
UIViewController* SettingsTest::topOfStack() const { return navigation ? navigation->topViewController() : nullptr; }

Drevik_Settings& SettingsTest::store() const { return *core()->settings(); }

}  // namespace Drevik::Test
