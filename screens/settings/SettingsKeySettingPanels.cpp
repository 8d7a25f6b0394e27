/*
 * Connects setting panels to the keys of the settings store, in both directions. A panel names its
 * key, updateUI copies the current value into the controls, and a control's action hands the
 * user's choice to a setter of the store. The switch and segment panels inherit both directions
 * from the shape classes and supply just the conversion, while panels with a slider, a stepper or
 * a label of their own write them out. The tempo panel differs in showing the engine's running
 * tempo, so it observes the engine as well. Controls and the store may be absent, and the
 * conversion hooks rely on their callers having checked.
 */
#include "screens/settings/SettingsKeySettingPanels.hpp"

#include <array>
#include <cmath>

#include "engine/iAudioEngine.hpp"
#include "engine/iAudioIO.hpp"
#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "plugin/SettingsKeys.hpp"
#include "screens/settings/MidiSettingSelectors.hpp"
#include "screens/settings/SettingPanelControls.hpp"

namespace Drevik {

using namespace UIKit;
namespace Controls = SettingPanelControls;
namespace Key = SettingsKey;

namespace {

using NSUInteger = Drevik_Settings::NSUInteger;

// The base's name as given to the registry. The two register templates in the header spell out the
// same string, so a rename has to reach all three places.
constexpr const char* kForSettings = "Drevik_SettingPanelView_forSettings";
// One decimal, so 120 reads "120.0"; a digit, the point and a decimal already fill the width of 3,
// so it adds no padding.
constexpr const char* kTempoFormat = "%3.1f";
// Scale between the stored timing shift and its controls: 0.25 in the store is 25 on the slider.
constexpr double HUNDREDTHS = 100.0;
// The index is the segment number, so the order must match the segments on screen. The largest
// size has to stay last, because storeSegment falls back to back().
constexpr std::array<NSUInteger, 5> kBufferSizes{64, 128, 256, 512, 1024};

}  // namespace

// ---- Shapes

void SwitchSetting_SettingPanelView::updateUI() {
    // The store is checked here because the isOn of the subclasses dereferences settings() without
    // a test of its own.
    if (UISwitch* control = swCtrl(); control != nullptr && settings() != nullptr) control->setOn(isOn());
}

void SwitchSetting_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    // No refresh follows, since the switch already stands where the user put it.
    if (const UISwitch* control = swCtrl(); control != nullptr && settings() != nullptr) store(control->isOn());
}

void SegmentSetting_SettingPanelView::updateUI() {
    UISegmentedControl* control = sgmntCtrl();
    if (control == nullptr || settings() == nullptr) return;
    const NSInteger segment = storedSegment();
    // A stored value without a segment clears the selection instead of indexing past the end: with
    // two segments, 2 fails the upper test and -1 the lower. The cast keeps the comparison signed.
    const bool shown = segment >= 0 && segment < static_cast<NSInteger>(control->numberOfSegments());
    control->setSelectedSegmentIndex(shown ? segment : UISegmentedControl::UISegmentedControlNoSegment);
}

void SegmentSetting_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    if (const UISegmentedControl* control = sgmntCtrl(); control != nullptr && settings() != nullptr) {
        // The index may be -1 for no selection; it is passed on as it is, and each storeSegment
        // decides what that means for its key.
        storeSegment(control->selectedSegmentIndex());
    }
}

// ---- Sync method

void SyncMethod_SettingPanelView::registerClass(UIClassRegistry& registry) {
    // Outlets and actions are registered as text, so the compiler can't notice when a string and
    // the name used elsewhere drift apart.
    registry.add<SyncMethod_SettingPanelView>("SyncMethod_SettingPanelView", kForSettings)
        .outlet("lableSyncMethod", &SyncMethod_SettingPanelView::lableSyncMethod_)
        .action("actionShowSyncMethodSelector:", &SyncMethod_SettingPanelView::actionShowSyncMethodSelector);
}

std::string SyncMethod_SettingPanelView::keyForSetting() const { return Key::syncMethod; }

void SyncMethod_SettingPanelView::updateUI() {
    const Drevik_Settings* store = settings();
    UILabel* label = lableSyncMethod();
    if (store == nullptr || label == nullptr) return;
    // Two steps: the stored method becomes a name, and that name is the key for the localized
    // text.
    label->setText(Foundation::NSLocalizedString(syncMethodName(store->syncMethod())));
}

void SyncMethod_SettingPanelView::actionShowSyncMethodSelector(UIControl* /*sender*/) {
    // Nothing is stored here. The selector receives the same core as this panel, and the label
    // changes when updateUI next reads the store.
    pushSubViewController(std::make_shared<SyncMethodSelector_VwCtrlr>(core()));
}

// ---- Tempo

Tempo_SettingPanelView::~Tempo_SettingPanelView() { leaveEngineNotifications(); }

void Tempo_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<Tempo_SettingPanelView>("Tempo_SettingPanelView", kForSettings)
        .outlet("label", &Tempo_SettingPanelView::label_)
        .outlet("slider", &Tempo_SettingPanelView::slider_)
        .outlet("stepper", &Tempo_SettingPanelView::stepper_)
        .action("actionValueChanged:", &Tempo_SettingPanelView::actionValueChanged);
}

std::string Tempo_SettingPanelView::keyForSetting() const { return Key::tempo; }

// The core was given a plain pointer to this panel, which must be withdrawn before the panel dies.
// Both the destructor and the move out of a superview come through here, so a removal may be asked
// for twice; without a core there is nothing to withdraw.
void Tempo_SettingPanelView::leaveEngineNotifications() {
    if (const std::shared_ptr<Drevik_Core> core = this->core()) core->removeAudioEngineObserver(this);
}

void Tempo_SettingPanelView::willMoveToSuperview(UIView* newSuperview) {
    // A null superview is UIKit's way of saying that the view is being removed, so observing the
    // engine lasts as long as the panel is placed somewhere. The base class is told in both cases.
    if (newSuperview != nullptr) {
        if (const std::shared_ptr<Drevik_Core> core = this->core()) core->addAudioEngineObserver(this);
    } else {
        leaveEngineNotifications();
    }
    Drevik_SettingPanelView_forSettings::willMoveToSuperview(newSuperview);
}

void Tempo_SettingPanelView::onChangeSettingWithKey(const std::string& key) {
    Drevik_SettingPanelView_forSettings::onChangeSettingWithKey(key);
    // The sync method is another panel's key, but a new tempo source can change both the tempo
    // shown and whether the controls are enabled, and updateUI reads the two afresh.
    if (key == Key::syncMethod) updateUI();
}

void Tempo_SettingPanelView::receiveAudioEngineNotificationWithID(int notificationID, int /*param*/) {
    // The identifier arrives as a plain int, hence the cast of the enumerator. The parameter is
    // not needed, because updateUI asks the engine for the tempo itself.
    if (notificationID == static_cast<int>(iAudioEngine::NotificationID::TEMPO_CHANGED)) updateUI();
}

void Tempo_SettingPanelView::updateUI() {
    const iAudioEngine* engine = audioEngine();
    // Without an engine the controls keep what they last showed, including their enabled state.
    if (engine == nullptr) return;
    // One float feeds the slider, the stepper and the text, so the three agree. A tempo of 120.1
    // becomes about 120.0999985 and still prints as "120.1".
    const auto tempo = static_cast<float>(engine->tempo());
    Controls::show(label(), slider(), stepper(), tempo, Controls::formatted(kTempoFormat, static_cast<double>(tempo)));
    const iAudioIO* audioIO = engine->audioIO();
    // A missing audio I/O counts as one that takes no proposals, so the controls are disabled
    // while the tempo stays readable.
    const bool proposable = audioIO != nullptr && audioIO->canProposeBpm();
    if (UISlider* slider = this->slider()) slider->setEnabled(proposable);
    if (UIStepper* stepper = this->stepper()) stepper->setEnabled(proposable);
}

void Tempo_SettingPanelView::actionValueChanged(UIControl* sender) {
    Drevik_Settings* store = settings();
    if (store == nullptr) return;
    const double value = Controls::valueFrom(sender, slider(), stepper());
    // Only the slider is rounded: 120.4 from it becomes 120, while 120.1 from the stepper is kept.
    // The test repeats the one in valueFrom and must stay in step with it, or the stepper would
    // lose its tenths.
    const double tempo = sender != nullptr && sender == slider() ? std::round(value) : value;
    // The store's report refreshes the panel from the clock, which still runs at the old tempo;
    // the new one shows at once, and the clock's word follows once it runs at it.
    store->setTempo(tempo);
    // This also brings the other control to the new value and moves the slider itself from 120.4
    // to 120.
    Controls::show(label(), slider(), stepper(), tempo, Controls::formatted(kTempoFormat, tempo));
}

// ---- Timing shift

void TimingShift_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<TimingShift_SettingPanelView>("TimingShift_SettingPanelView", kForSettings)
        .outlet("label", &TimingShift_SettingPanelView::label_)
        .outlet("slider", &TimingShift_SettingPanelView::slider_)
        .outlet("stepper", &TimingShift_SettingPanelView::stepper_)
        .action("actionValueChanged:", &TimingShift_SettingPanelView::actionValueChanged);
}

std::string TimingShift_SettingPanelView::keyForSetting() const { return Key::timingShift; }

void TimingShift_SettingPanelView::updateUI() {
    const Drevik_Settings* store = settings();
    if (store == nullptr) return;
    // Rounding absorbs the float's error: the float nearest 0.29 times 100 is about 28.999999,
    // which lround turns into 29 where truncation would give 28.
    const long shift = std::lround(store->timingShift() * HUNDREDTHS);
    Controls::show(label(), slider(), stepper(), static_cast<double>(shift), Controls::signedText(shift));
}

void TimingShift_SettingPanelView::actionValueChanged(UIControl* sender) {
    Drevik_Settings* store = settings();
    if (store == nullptr) return;
    // The reverse of updateUI. Rounding comes before the division, so the store receives whole
    // hundredths: a slider at 25.4 gives 25 and then 0.25.
    store->setTimingShift(
        static_cast<float>(std::round(Controls::valueFrom(sender, slider(), stepper())) / HUNDREDTHS));
    // Reading back from the store puts both controls and the label on the value it now holds, so a
    // slider left between two steps snaps.
    updateUI();
}

// ---- MIDI channel

void MidiChannel_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<MidiChannel_SettingPanelView>("MidiChannel_SettingPanelView", kForSettings)
        .outlet("swCtrl", &MidiChannel_SettingPanelView::swCtrl_)
        .outlet("stepper", &MidiChannel_SettingPanelView::stepper_)
        .outlet("label", &MidiChannel_SettingPanelView::label_)
        .action("actionValueChanged:", &MidiChannel_SettingPanelView::actionValueChanged);
}

std::string MidiChannel_SettingPanelView::keyForSetting() const { return Key::midiChannel; }

void MidiChannel_SettingPanelView::updateUI() {
    const Drevik_Settings* store = settings();
    if (store == nullptr) return;
    const bool omni = store->midiOmni();
    // The cast to long selects the overload of formatted that fits "%ld"; a double passed with
    // that format would be undefined behaviour.
    const auto channel = static_cast<long>(store->midiChannel());
    if (UISwitch* control = swCtrl()) control->setOn(omni);
    if (UILabel* label = this->label()) {
        // The store and the stepper count channels from 0 and the label from 1, so a stored 9
        // reads "10".
        label->setText(Controls::formatted("%ld", channel + 1));
        label->setTextColor(omni ? UIColor::lightGrayColor() : UIColor::blackColor());
    }
    if (UIStepper* stepper = this->stepper()) {
        // The channel is still filled in while omni is on, so the number remains visible in grey
        // and is ready when omni is switched off.
        stepper->setValue(static_cast<double>(channel));
        stepper->setEnabled(!omni);
    }
}

void MidiChannel_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    Drevik_Settings* store = settings();
    if (store == nullptr) return;
    // The switch and the stepper share this action and the sender is ignored, so both settings are
    // written on a change of either. A control that is absent leaves its setting alone.
    if (const UISwitch* control = swCtrl()) store->setMidiOmni(control->isOn());
    if (const UIStepper* stepper = this->stepper()) {
        store->setMidiChannel(static_cast<Drevik_Settings::NSInteger>(std::trunc(stepper->value())));
    }
    // This refresh greys the label and disables the stepper as soon as omni is turned on, and
    // undoes both when it is turned off.
    updateUI();
}

// ---- MIDI mapping take-over

void MidiMappingTakeoverMode_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSegmentPanel<MidiMappingTakeoverMode_SettingPanelView>(registry,
                                                                   "MidiMappingTakeoverMode_SettingPanelView");
}

std::string MidiMappingTakeoverMode_SettingPanelView::keyForSetting() const { return Key::midiMapTakeover; }

NSInteger MidiMappingTakeoverMode_SettingPanelView::storedSegment() const {
    const NSUInteger mode = settings()->midiMapTakeoverMode();
    // Modes 0 and 1 are their own segment numbers. A larger stored mode selects nothing, and
    // testing before the cast keeps a huge unsigned value from turning into some other index.
    return mode <= 1 ? static_cast<NSInteger>(mode) : UISegmentedControl::UISegmentedControlNoSegment;
}

void MidiMappingTakeoverMode_SettingPanelView::storeSegment(NSInteger segment) {
    // No selection leaves the stored mode untouched; cast to unsigned, -1 would become an enormous
    // mode.
    if (segment >= 0) settings()->setMidiMapTakeoverMode(static_cast<NSUInteger>(segment));
}

// ---- Sample rate

void SampleRate_SettingPanelView::registerClass(UIClassRegistry& registry) {
    // There is no outlet or action to register, as the panel has no control that reads or writes
    // the key.
    registry.add<SampleRate_SettingPanelView>("SampleRate_SettingPanelView", kForSettings);
}

std::string SampleRate_SettingPanelView::keyForSetting() const { return Key::sampleRate; }

// ---- Audio buffer size

void AudioBufferSize_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSegmentPanel<AudioBufferSize_SettingPanelView>(registry, "AudioBufferSize_SettingPanelView");
}

std::string AudioBufferSize_SettingPanelView::keyForSetting() const { return Key::audioBufferSize; }

NSInteger AudioBufferSize_SettingPanelView::storedSegment() const {
    const NSUInteger frames = settings()->audioBufferSize();
    for (std::size_t segment = 0; segment < kBufferSizes.size(); ++segment) {
        // Only an exact match counts: 256 gives segment 2, while a stored 200 runs through the
        // loop and leaves every segment unselected.
        if (kBufferSizes[segment] == frames) return static_cast<NSInteger>(segment);
    }
    return UISegmentedControl::UISegmentedControlNoSegment;
}

void AudioBufferSize_SettingPanelView::storeSegment(NSInteger segment) {
    // The first four segments their own sizes, anything else the largest.
    const bool small = segment >= 0 && segment < static_cast<NSInteger>(kBufferSizes.size()) - 1;
    // Segment 2 stores 256, and 4 or -1 stores 1024, so here a missing selection does write a
    // value. The index is cast only when the test has shown it to be in range.
    settings()->setAudioBufferSize(small ? kBufferSizes[static_cast<std::size_t>(segment)] : kBufferSizes.back());
}

// ---- Switches

void BackgroundAudio_SettingPanelView::registerClass(UIClassRegistry& registry) {
    // The template takes the concrete class, so the outlet and the action are bound to that type;
    // a switch panel then adds no more than its key, isOn and store.
    registerSwitchPanel<BackgroundAudio_SettingPanelView>(registry, "BackgroundAudio_SettingPanelView");
}
std::string BackgroundAudio_SettingPanelView::keyForSetting() const { return Key::backgroundAudio; }
// settings() is used without a test because updateUI and actionValueChanged in the switch class
// have made it before calling. A new caller of isOn or store has to do the same.
bool BackgroundAudio_SettingPanelView::isOn() const { return settings()->backgroundAudio(); }
void BackgroundAudio_SettingPanelView::store(bool on) { settings()->setBackgroundAudio(on); }

void UsePgListAsFctryForAUv3Host_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<UsePgListAsFctryForAUv3Host_SettingPanelView>(registry,
                                                                      "UsePgListAsFctryForAUv3Host_SettingPanelView");
}
std::string UsePgListAsFctryForAUv3Host_SettingPanelView::keyForSetting() const {
    // The key and both accessors use this spelling, which differs from the class name, so a search
    // for one does not find the other.
    return Key::useProgListAsFactoryPrisetForAUv3Host;
}
bool UsePgListAsFctryForAUv3Host_SettingPanelView::isOn() const {
    return settings()->useProgListAsFactoryPrisetForAUv3Host();
}
void UsePgListAsFctryForAUv3Host_SettingPanelView::store(bool on) {
    settings()->setUseProgListAsFactoryPrisetForAUv3Host(on);
}

void IncludeArpSettingsInSoundFile_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<IncludeArpSettingsInSoundFile_SettingPanelView>(
        registry, "IncludeArpSettingsInSoundFile_SettingPanelView");
}
std::string IncludeArpSettingsInSoundFile_SettingPanelView::keyForSetting() const {
    return Key::includeArpSettingsInSoundFile;
}
bool IncludeArpSettingsInSoundFile_SettingPanelView::isOn() const {
    // The arpeggio, MIDI mapping and micro tuning panels each have a key of their own; switching
    // one leaves the other two as they are.
    return settings()->includeArpSettingsInSoundFile();
}
void IncludeArpSettingsInSoundFile_SettingPanelView::store(bool on) {
    settings()->setIncludeArpSettingsInSoundFile(on);
}

void IncludeMidiMappingInSoundFile_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<IncludeMidiMappingInSoundFile_SettingPanelView>(
        registry, "IncludeMidiMappingInSoundFile_SettingPanelView");
}
std::string IncludeMidiMappingInSoundFile_SettingPanelView::keyForSetting() const {
    return Key::includeMidiMappingInSoundFile;
}
bool IncludeMidiMappingInSoundFile_SettingPanelView::isOn() const {
    return settings()->includeMidiMappingInSoundFile();
}
void IncludeMidiMappingInSoundFile_SettingPanelView::store(bool on) {
    settings()->setIncludeMidiMappingInSoundFile(on);
}

void IncludeMicroTuningInSoundFile_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<IncludeMicroTuningInSoundFile_SettingPanelView>(
        registry, "IncludeMicroTuningInSoundFile_SettingPanelView");
}
std::string IncludeMicroTuningInSoundFile_SettingPanelView::keyForSetting() const {
    // Key and accessors are spelled "Tunung" while the class has "Tuning"; tracing this setting
    // takes both spellings.
    return Key::includeMicroTunungInSoundFile;
}
bool IncludeMicroTuningInSoundFile_SettingPanelView::isOn() const {
    return settings()->includeMicroTunungInSoundFile();
}
void IncludeMicroTuningInSoundFile_SettingPanelView::store(bool on) {
    settings()->setIncludeMicroTunungInSoundFile(on);
}

void MasterKbHoldMode_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<MasterKbHoldMode_SettingPanelView>(registry, "MasterKbHoldMode_SettingPanelView");
}
std::string MasterKbHoldMode_SettingPanelView::keyForSetting() const { return Key::keyboardHoldMode; }
// The mode is a number in the store. Anything but 0 shows as on, but the switch writes just 0 or
// 1, so a stored 2 would become 1 once the user turns the switch off and on.
bool MasterKbHoldMode_SettingPanelView::isOn() const { return settings()->keyboardHoldMode() != 0; }
void MasterKbHoldMode_SettingPanelView::store(bool on) { settings()->setKeyboardHoldMode(on ? 1 : 0); }

void PopupInPluginMode_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSwitchPanel<PopupInPluginMode_SettingPanelView>(registry, "PopupInPluginMode_SettingPanelView");
}
std::string PopupInPluginMode_SettingPanelView::keyForSetting() const { return Key::popupInPluginMode; }
bool PopupInPluginMode_SettingPanelView::isOn() const { return settings()->popupInPluginMode(); }
void PopupInPluginMode_SettingPanelView::store(bool on) { settings()->setPopupInPluginMode(on); }

// ---- Two segments

void LinearKnobMode_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSegmentPanel<LinearKnobMode_SettingPanelView>(registry, "LinearKnobMode_SettingPanelView");
}
std::string LinearKnobMode_SettingPanelView::keyForSetting() const { return Key::linearKnobMode; }
// The two-segment base turns true into segment 0 and false into segment 1. On the way back only
// segment 0 stores true, so no selection counts as false.
bool LinearKnobMode_SettingPanelView::isYes() const { return settings()->linearKnobMode(); }
void LinearKnobMode_SettingPanelView::store(bool yes) { settings()->setLinearKnobMode(yes); }

void KeyboardPianoStyle_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSegmentPanel<KeyboardPianoStyle_SettingPanelView>(registry, "KeyboardPianoStyle_SettingPanelView");
}
std::string KeyboardPianoStyle_SettingPanelView::keyForSetting() const { return Key::keyboardPianoLayout; }
// The same mapping applies, so the piano segment must stay first on screen; with the segments
// swapped, each would store the other's value.
bool KeyboardPianoStyle_SettingPanelView::isYes() const { return settings()->keyboardPianoLayout(); }
void KeyboardPianoStyle_SettingPanelView::store(bool yes) { settings()->setKeyboardPianoLayout(yes); }

// ---- Keyboard scroll bar

void KeyboardScrollPosition_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registerSegmentPanel<KeyboardScrollPosition_SettingPanelView>(registry, "KeyboardScrollPosition_SettingPanelView");
}

std::string KeyboardScrollPosition_SettingPanelView::keyForSetting() const { return Key::keyboardScrollBarPos; }

NSInteger KeyboardScrollPosition_SettingPanelView::storedSegment() const {
    // Stored positions start at 1: 1 is segment 0 and 2 is segment 1. The cast precedes the
    // subtraction so that a stored 0 gives -1, no segment, and does not wrap around as an unsigned
    // number would.
    return static_cast<NSInteger>(settings()->keyboardScrollBarPos()) - 1;
}

void KeyboardScrollPosition_SettingPanelView::storeSegment(NSInteger segment) {
    // Adds back the 1 that storedSegment takes off. Without the test, -1 would wrap and end up as
    // 0, a position that no segment shows.
    if (segment >= 0) settings()->setKeyboardScrollBarPos(static_cast<NSUInteger>(segment) + 1);
}

// ---- Keyboard size

void KeyboardSize_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<KeyboardSize_SettingPanelView>("KeyboardSize_SettingPanelView", kForSettings)
        .outlet("slider", &KeyboardSize_SettingPanelView::slider_)
        .outlet("stepper", &KeyboardSize_SettingPanelView::stepper_)
        .action("actionValueChanged:", &KeyboardSize_SettingPanelView::actionValueChanged);
}

std::string KeyboardSize_SettingPanelView::keyForSetting() const { return Key::keyboardSize; }

void KeyboardSize_SettingPanelView::updateUI() {
    if (const Drevik_Settings* store = settings()) {
        // This panel has no value label, hence the null and the empty text. A fractional stored
        // size is cut for display, 45.6 to 45.
        Controls::show(nullptr, slider(), stepper(), std::trunc(store->keyboardSize()), {});
    }
}

void KeyboardSize_SettingPanelView::actionValueChanged(UIControl* sender) {
    Drevik_Settings* store = settings();
    if (store == nullptr) return;
    // Rounding to the nearest point means that the store gets whole numbers from here, 46 for a
    // slider at 45.6, and the truncation in updateUI then leaves them unchanged.
    store->setKeyboardSize(static_cast<float>(std::round(Controls::valueFrom(sender, slider(), stepper()))));
    updateUI();
}

}  // namespace Drevik
