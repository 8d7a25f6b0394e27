/*
 * Connects the settings screen's sliders, steppers and segments to engine parameters, and adds two
 * buttons for all notes off and the micro-tuning editor. Each parameter panel names its parameter
 * in indexForParameter, copies the value to its controls in updateUI and writes the user's change
 * in actionValueChanged. Panels whose range or segments depend on the engine set them in
 * willMoveToSuperview before calling the base class. The slider and stepper panels call updateUI
 * themselves after a write, which brings the label and both controls to the same rounded value.
 */
#include "screens/settings/ParameterSettingPanels.hpp"

#include <cmath>
#include <string>

#include "engine/iAudioEngine.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/SettingPanelControls.hpp"

namespace Drevik {

using namespace UIKit;
namespace Controls = SettingPanelControls;

namespace {

// Parameter numbers returned by the three slider and stepper panels; the other parameter panels
// take theirs from iAudioEngine.
constexpr int MASTER_TRANSPOSE = 2110;
constexpr int MASTER_TUNE = 2111;
constexpr int MASTER_MAX_POLYPHONY = 2120;
// The MIDI status of a control change with its channel bits zero; the channel is passed as a
// separate argument.
constexpr int CONTROL_CHANGE = 0xB0;
constexpr int ALL_NOTES_OFF = 123;
// The tune parameter is in semitones and its controls are in cents: 0.25 is shown as +25, and 25
// is written back as 0.25.
constexpr double CENTS_PER_SEMITONE = 100.0;
// The order matters, since a title's index is the value written to the quality parameter.
constexpr const char* kQualityTitles[] = {"Eco", "Normal", "High"};

// Whole numbers of a concrete value, as the engine's integer parameters hold them.
long truncated(float value) { return static_cast<long>(std::trunc(value)); }

// The segments replaced by the titles, without animation.
void replaceSegments(UISegmentedControl& control, const std::vector<std::string>& titles) {
    // The old segments go first, or the new ones would be added in front of them. The selection
    // has to be made again afterwards, which is updateUI's part.
    control.removeAllSegments();
    for (std::size_t index = 0; index < titles.size(); ++index)
        control.insertSegmentWithTitle(titles[index], index, false);
}

// Selects the segment of the value, or, for a value past the segments, only clears the selected
// flag and leaves the selection standing.
void selectSegmentOrKeep(UISegmentedControl& control, unsigned long segment) {
    // With two segments, the values 0 and 1 are selected below, while 2 and above end here.
    if (segment >= control.numberOfSegments()) {
        control.setSelected(false);
        return;
    }
    control.setSelectedSegmentIndex(static_cast<NSInteger>(segment));
}

}  // namespace

// ---- All notes off

void AllNoteOff_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<AllNoteOff_SettingPanelView>("AllNoteOff_SettingPanelView", "Drevik_SettingPanelView")
        .action("action:", &AllNoteOff_SettingPanelView::action);
}

void AllNoteOff_SettingPanelView::action(UIControl* /*sender*/) {
    iAudioEngine* engine = audioEngine();
    if (engine == nullptr) return;
    // The channel is asked for at each tap, so the message goes to the one the engine names at
    // that moment. The last argument is the controller's value, which is 0 for all notes off.
    engine->sendMidi(MidiMessage(CONTROL_CHANGE, engine->safeMidiChannel(), ALL_NOTES_OFF, 0));
}

// ---- Master volume

void MasterVolume_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<MasterVolume_SettingPanelView>("MasterVolume_SettingPanelView", "Drevik_SettingPanelView_forParam")
        .outlet("slider", &MasterVolume_SettingPanelView::slider_)
        .action("actionValueChanged:", &MasterVolume_SettingPanelView::actionValueChanged);
}

int MasterVolume_SettingPanelView::indexForParameter() const {
    return iAudioEngine::CommonParameters::Master::VOLUME_ID;
}

void MasterVolume_SettingPanelView::updateUI() {
    if (UISlider* slider = this->slider()) slider->setValue(param_getConcreateValue());
}

void MasterVolume_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    // Written as it is, without rounding. With no label or stepper to bring into line, no updateUI
    // is needed.
    if (const UISlider* slider = this->slider()) param_setConcreateValue(slider->value());
}

// ---- Slider and stepper

double SliderStepper_SettingPanelView::valueFrom(UIControl* sender) const {
    // The sender has to decide: after one control moves, the slider and the stepper differ until
    // updateUI sets both.
    return Controls::valueFrom(sender, slider(), stepper());
}

// ---- Transposition

void MasterTranspose_SettingPanelView::registerClass(UIClassRegistry& registry) {
    auto builder = registry.add<MasterTranspose_SettingPanelView>("MasterTranspose_SettingPanelView",
                                                                  "Drevik_SettingPanelView_forParam");
    // The builder is kept in a variable because registerOutlets takes it by reference. It is typed
    // to this subclass, so the inherited outlets are registered as this class's members.
    registerOutlets(builder);
    builder.action("actionValueChanged:", &MasterTranspose_SettingPanelView::actionValueChanged);
}

int MasterTranspose_SettingPanelView::indexForParameter() const { return MASTER_TRANSPOSE; }

void MasterTranspose_SettingPanelView::updateUI() {
    // Cuts towards zero, so 2.9 shows as +2 and -2.9 as -2. Values written by this panel are whole
    // already.
    const long semitones = truncated(param_getConcreateValue());
    Controls::show(label(), slider(), stepper(), static_cast<double>(semitones), Controls::signedText(semitones));
}

void MasterTranspose_SettingPanelView::actionValueChanged(UIControl* sender) {
    // A slider let go at 6.6 writes 7; updateUI then moves the slider and the stepper to 7 and
    // shows "+7".
    param_setConcreateValue(static_cast<float>(std::round(valueFrom(sender))));
    updateUI();
}

// ---- Master tune

void MasterTune_SettingPanelView::registerClass(UIClassRegistry& registry) {
    auto builder =
        registry.add<MasterTune_SettingPanelView>("MasterTune_SettingPanelView", "Drevik_SettingPanelView_forParam");
    registerOutlets(builder);
    builder.action("actionValueChanged:", &MasterTune_SettingPanelView::actionValueChanged);
}

int MasterTune_SettingPanelView::indexForParameter() const { return MASTER_TUNE; }

void MasterTune_SettingPanelView::updateUI() {
    // Rounds where the transposition cuts, because most cents have no exact float. 0.29 is held as
    // slightly less, and times 100 it would be cut to 28 instead of 29.
    const long cents = std::lround(param_getConcreateValue() * CENTS_PER_SEMITONE);
    Controls::show(label(), slider(), stepper(), static_cast<double>(cents), Controls::signedText(cents));
}

void MasterTune_SettingPanelView::actionValueChanged(UIControl* sender) {
    // Rounds in cents before dividing, so the parameter gets whole cents: 37.4 becomes 37 and is
    // written as 0.37.
    param_setConcreateValue(static_cast<float>(std::round(valueFrom(sender)) / CENTS_PER_SEMITONE));
    updateUI();
}

// ---- The micro-tuning editor

void MicroTuning_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<MicroTuning_SettingPanelView>("MicroTuning_SettingPanelView", "Drevik_SettingPanelView")
        .action("actionShowMicroTuningEditorVw:", &MicroTuning_SettingPanelView::actionShowMicroTuningEditorVw);
}

void MicroTuning_SettingPanelView::actionShowMicroTuningEditorVw(UIControl* /*sender*/) {
    pushSubViewController(std::make_shared<MicroTuningEditorVwCtrlr>(core(), ownerSettingVwCtrlr()));
}

// ---- Maximum polyphony

void MaxPolyphony_SettingPanelView::registerClass(UIClassRegistry& registry) {
    auto builder = registry.add<MaxPolyphony_SettingPanelView>("MaxPolyphony_SettingPanelView",
                                                               "Drevik_SettingPanelView_forParam");
    registerOutlets(builder);
    builder.action("actionValueChanged:", &MaxPolyphony_SettingPanelView::actionValueChanged);
}

int MaxPolyphony_SettingPanelView::indexForParameter() const { return MASTER_MAX_POLYPHONY; }

// Gives the slider and the stepper the parameter's limits when the panel enters a view; on removal
// newSuperview is null and they stay as they are. The limits come before the base call because
// both controls hold their value within them, and a voice count outside the old range would be cut
// to it.
void MaxPolyphony_SettingPanelView::willMoveToSuperview(UIView* newSuperview) {
    // A missing parameter, or one of another type, leaves the interface file's range.
    if (const auto* voices = dynamic_cast<const Parameter_UInt*>(parameter()); voices != nullptr && newSuperview) {
        const auto lowest = static_cast<float>(voices->minimum());
        const auto highest = static_cast<float>(voices->maximum());
        if (UISlider* slider = this->slider()) {
            slider->setMinimumValue(lowest);
            slider->setMaximumValue(highest);
        }
        if (UIStepper* stepper = this->stepper()) {
            stepper->setMinimumValue(lowest);
            stepper->setMaximumValue(highest);
        }
    }
    SliderStepper_SettingPanelView::willMoveToSuperview(newSuperview);
}

void MaxPolyphony_SettingPanelView::updateUI() {
    const long voices = truncated(param_getConcreateValue());
    // A count needs no sign, so it is formatted plainly and not with signedText.
    Controls::show(label(), slider(), stepper(), static_cast<double>(voices), Controls::formatted("%ld", voices));
}

void MaxPolyphony_SettingPanelView::actionValueChanged(UIControl* sender) {
    param_setConcreateValue(static_cast<float>(std::round(valueFrom(sender))));
    updateUI();
}

// ---- Engine version

void AudioEngineVersion_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry
        .add<AudioEngineVersion_SettingPanelView>("AudioEngineVersion_SettingPanelView",
                                                  "Drevik_SettingPanelView_forParam")
        .outlet("sgmntCtrl", &AudioEngineVersion_SettingPanelView::sgmntCtrl_)
        .action("actionValueChanged:", &AudioEngineVersion_SettingPanelView::actionValueChanged);
}

int AudioEngineVersion_SettingPanelView::indexForParameter() const {
    return iAudioEngine::CommonParameters::Master::ENGINE_VERSION_ID;
}

// Builds one segment for each engine version when the panel enters a view, and does so before the
// base call so that there are segments to select. On removal, or without an engine, the control is
// left alone.
void AudioEngineVersion_SettingPanelView::willMoveToSuperview(UIView* newSuperview) {
    UISegmentedControl* control = sgmntCtrl();
    const iAudioEngine* engine = audioEngine();
    if (newSuperview != nullptr && control != nullptr && engine != nullptr) {
        const unsigned versions = engine->numOfAudioEngineVersions();
        // Without versions the control shows the first one, disabled.
        std::vector<std::string> titles;
        // Three versions give "1", "2" and "3". The lower bound of 1 keeps one segment when the
        // engine reports none.
        for (unsigned version = 1; version <= std::max(versions, 1u); ++version) {
            titles.push_back(std::to_string(version));
        }
        // Set in both directions, so a control disabled earlier works again once the engine has
        // versions.
        control->setEnabled(versions != 0);
        replaceSegments(*control, titles);
    }
    Drevik_SettingPanelView_forParam::willMoveToSuperview(newSuperview);
}

void AudioEngineVersion_SettingPanelView::updateUI() {
    UISegmentedControl* control = sgmntCtrl();
    // With no segments there is no last one to stand for the newest version.
    if (control == nullptr || control->numberOfSegments() == 0) return;
    // A negative value becomes 0, and so the newest version; cast directly to unsigned it would
    // turn into a huge number. With three segments, 2 selects index 1, 0 selects index 2, and 5
    // asks for index 4, which keeps the selection.
    const auto version = static_cast<unsigned long>(std::max(0L, truncated(param_getConcreateValue())));
    // 0 means the newest version.
    selectSegmentOrKeep(*control, version == 0 ? control->numberOfSegments() - 1 : version - 1);
}

void AudioEngineVersion_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    const UISegmentedControl* control = sgmntCtrl();
    // A negative index means that no segment is selected, so there is nothing to write.
    if (control == nullptr || control->selectedSegmentIndex() < 0) return;
    // Versions count from 1 and segments from 0. A tap therefore writes at least 1: choosing the
    // last of three stores 3, not the 0 that stands for the newest.
    param_setConcreateValue(static_cast<float>(control->selectedSegmentIndex() + 1));
}

// ---- Audio quality

void AudioQuality_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<AudioQuality_SettingPanelView>("AudioQuality_SettingPanelView", "Drevik_SettingPanelView_forParam")
        .outlet("sgmntCtrl", &AudioQuality_SettingPanelView::sgmntCtrl_)
        .action("actionValueChanged:", &AudioQuality_SettingPanelView::actionValueChanged);
}

int AudioQuality_SettingPanelView::indexForParameter() const {
    return iAudioEngine::CommonParameters::Master::AUDIO_QUALITY_ID;
}

void AudioQuality_SettingPanelView::willMoveToSuperview(UIView* newSuperview) {
    UISegmentedControl* control = sgmntCtrl();
    const iAudioEngine* engine = audioEngine();
    if (newSuperview != nullptr && control != nullptr && engine != nullptr) {
        const unsigned choices = engine->numOfAudioQualitySelections();
        // Fewer than two choices leave nothing to choose, so the control is disabled and keeps the
        // segments it has.
        control->setEnabled(choices >= 2);
        if (choices >= 2) {
            // Two choices take "Eco" and "Normal". Three or more take all three titles, so the end
            // never passes the array.
            replaceSegments(*control, {std::begin(kQualityTitles), std::begin(kQualityTitles) + (choices > 2 ? 3 : 2)});
        }
    }
    Drevik_SettingPanelView_forParam::willMoveToSuperview(newSuperview);
}

void AudioQuality_SettingPanelView::updateUI() {
    UISegmentedControl* control = sgmntCtrl();
    if (control == nullptr) return;
    // Negative values become 0, "Eco", before the cast to unsigned. The value is the segment's
    // index itself, with no shift by one as for the versions.
    const auto quality = static_cast<unsigned long>(std::max(0L, truncated(param_getConcreateValue())));
    selectSegmentOrKeep(*control, quality);
}

void AudioQuality_SettingPanelView::actionValueChanged(UIControl* /*sender*/) {
    const UISegmentedControl* control = sgmntCtrl();
    if (control == nullptr || control->selectedSegmentIndex() < 0) return;
    param_setConcreateValue(static_cast<float>(control->selectedSegmentIndex()));
}

}  // namespace Drevik
