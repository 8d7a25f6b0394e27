/*
 * Turns the switch, segments, slider and stepper of one parameter's editor into changes of the
 * engine's MIDI mapper, and shows the mapper's state back in them. An edit that changes the source
 * runs in a fixed order: the mapper is changed, the delegate is told, and updateUI reads the
 * mapping again and resets the controls. No copy of the mapping is kept here, so engine and
 * parameter index are the only keys to it and must be set before the view loads.
 */
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/MidiParamMapper.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/editors/Drevik_MidiMapper_ParamShaperView.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr int CONTROL_CHANGE = 0xB0;
constexpr int CHANNEL_PRESSURE = 0xD0;
constexpr int ANY_CHANNEL = -1;
constexpr int HIGHEST_NUMBER = 127;
// Alpha of the stepper and the number's caption while no controller can be chosen.
constexpr CGFloat DIMMED = 0.2;

}  // namespace

void Drevik_MidiMapper_BasicSettingView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_MidiMapper_BasicSettingView>("Drevik_MidiMapper_BasicSettingView", "UIView");
}

Drevik_MidiMapperElmntVwCtrlr::Drevik_MidiMapperElmntVwCtrlr()
    : UIViewController(kNibName, Shared_Information::frameworkBundle()) {}

Drevik_MidiMapperElmntVwCtrlr::~Drevik_MidiMapperElmntVwCtrlr() = default;

void Drevik_MidiMapperElmntVwCtrlr::registerClass(UIClassRegistry& registry) {
    using Editor = Drevik_MidiMapperElmntVwCtrlr;
    // The strings are the names the interface file connects by, so renaming a member is harmless
    // but changing a string here breaks its connection.
    registry.add<Editor>("Drevik_MidiMapperElmntVwCtrlr", "UIViewController")
        .outlet("viewContent", &Editor::viewContent_)
        .outlet("ctrlActive", &Editor::ctrlActive_)
        .outlet("ctrlMidiStatus", &Editor::ctrlMidiStatus_)
        .outlet("ctrlMidiNumber", &Editor::ctrlMidiNumber_)
        .outlet("ctrlStepperMidiNumber", &Editor::ctrlStepperMidiNumber_)
        .outlet("labelMidiNumber", &Editor::labelMidiNumber_)
        .outlet("labelTitleMidiNumber", &Editor::labelTitleMidiNumber_)
        .outlet("viewParamShaper", &Editor::viewParamShaper_)
        .outlet("viewBasic", &Editor::viewBasic_)
        .outlet("btnParamShaper", &Editor::btnParamShaper_)
        .action("actionValueChanged_MidiActive:", &Editor::actionValueChanged_MidiActive)
        .action("actionValueChanged_MidiStatus:", &Editor::actionValueChanged_MidiStatus)
        .action("actionValueChanged_MidiNumber:", &Editor::actionValueChanged_MidiNumber)
        .action("actionTouchUp_MidiNumber:", &Editor::actionTouchUp_MidiNumber)
        .action("actionValueChanged_MidiNumber_stepper:", &Editor::actionValueChanged_MidiNumber_stepper)
        .action("actionShaper:", &Editor::actionShaper)
        .action("actionClose:", &Editor::actionClose);
}

// Looked up at each call; callers must expect null, which is the answer without an engine.
Parameter* Drevik_MidiMapperElmntVwCtrlr::parameter() const {
    return audioEngine_ != nullptr ? audioEngine_->parameterManager().getParameter(paramIndex_) : nullptr;
}

// Null stands for "not mapped" throughout this editor. An edit may replace the element, so it is
// fetched again afterwards and not kept.
MidiParamMapper::Element* Drevik_MidiMapperElmntVwCtrlr::mapping() const {
    return audioEngine_ != nullptr ? audioEngine_->midiParamMapper().findElement(paramIndex_) : nullptr;
}

Math::Shaper1bp Drevik_MidiMapperElmntVwCtrlr::shaper() const {
    const Parameter* parameter = this->parameter();
    if (parameter == nullptr) return {};
    const float lower = parameter->normalizedMinValue();
    // With normalised bounds 0.2 and 1.0 this gives 0.2 at the start, 0.6 at the breakpoint 0.5,
    // and 1.0 at the end.
    const float upper = parameter->normalizedMaxValue();
    return {lower, 0.5f, lower + (upper - lower) * 0.5f, upper};
}

void Drevik_MidiMapperElmntVwCtrlr::viewDidLoad() {
    UIViewController::viewDidLoad();
    const Parameter* parameter = this->parameter();
    // An on/off parameter has just two values to shape, so its curve view gets no engine and the
    // button that leads to it is hidden.
    const bool hasCurve = parameter != nullptr && parameter->type() != Parameter::Type::BOOL;
    if (Drevik_MidiMapper_ParamShaperView* curve = viewParamShaper()) {
        curve->setAudioEngine(hasCurve ? audioEngine_ : nullptr);
        curve->setParamIndex(paramIndex_);
        // The source page is shown first; actionShaper relies on exactly one of the two pages
        // being hidden.
        curve->setHidden(true);
    }
    if (Drevik_CmndButton* pages = btnParamShaper()) pages->setHidden(!hasCurve);
    if (Drevik_MidiMapper_BasicSettingView* basic = viewBasic()) basic->setHidden(false);
    setTintColorToDecendants(*view(), Drevik_Painter::sharedInstance().tintColor());
    updateUI();
}

void Drevik_MidiMapperElmntVwCtrlr::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    UIView* content = viewContent();
    if (content == nullptr) return;
    // A centre is given in the superview's coordinates, hence the view's bounds and not its frame.
    const CGRect bounds = view()->bounds();
    content->setCenter({CGRectGetMidX(bounds), CGRectGetMidY(bounds)});
}

// Tells four cases apart: unmapped, control change, channel pressure, and a mapping with some
// other status. Controller 74 shows segment 0, the slider at 74 of 119 and the label "74"; channel
// pressure shows segment 1, with number controls at 0 and disabled.
void Drevik_MidiMapperElmntVwCtrlr::updateUI() {
    const MidiParamMapper::Element* element = mapping();
    const int status = element != nullptr ? element->midiSource().status() : 0;
    const bool controlChange = element != nullptr && status == CONTROL_CHANGE;
    const bool knownStatus = status == CONTROL_CHANGE || status == CHANNEL_PRESSURE;
    const int number = controlChange ? element->midiSource().number() : 0;
    const int highest = controlChange ? kHighestController : HIGHEST_NUMBER;

    if (UISwitch* active = ctrlActive()) active->setOn(element != nullptr);
    if (UISegmentedControl* kind = ctrlMidiStatus()) {
        const NSInteger segment = !knownStatus    ? UISegmentedControl::UISegmentedControlNoSegment
                                  : controlChange ? 0
                                                  : 1;
        kind->setSelectedSegmentIndex(element != nullptr ? segment : UISegmentedControl::UISegmentedControlNoSegment);
        kind->setEnabled(element != nullptr && knownStatus);
    }
    if (UISlider* slider = ctrlMidiNumber()) {
        // The range goes in before the value, which a slider holds to its current range; the
        // stepper below follows the same order.
        slider->setMaximumValue(static_cast<float>(highest));
        slider->setValue(static_cast<float>(number));
        slider->setEnabled(controlChange);
    }
    if (UIStepper* stepper = ctrlStepperMidiNumber()) {
        stepper->setMaximumValue(highest);
        stepper->setValue(number);
        stepper->setEnabled(controlChange);
        stepper->setAlpha(controlChange ? 1.0 : DIMMED);
    }
    if (UILabel* label = labelMidiNumber()) {
        // "ERR" marks a mapping whose status this editor can't show. The segments, number controls
        // and curve button are then disabled, leaving the switch to remove the mapping.
        label->setText(controlChange ? std::to_string(number) : element != nullptr && !knownStatus ? "ERR" : "");
    }
    if (UILabel* caption = labelTitleMidiNumber()) caption->setAlpha(controlChange ? 1.0 : DIMMED);
    if (Drevik_CmndButton* pages = btnParamShaper()) pages->setEnabled(element != nullptr && knownStatus);
}

// ---- Source edits

void Drevik_MidiMapperElmntVwCtrlr::mapTo(int status, int number) {
    // Does not notify: each caller calls didChangeMidiSource and updateUI itself. The new element
    // carries the default curve, so a call with an unchanged source would still lose an edited
    // one.
    if (audioEngine_ == nullptr) return;
    audioEngine_->midiParamMapper().newElement(paramIndex_, MidiParamMapper::MidiKey(ANY_CHANNEL, status, number),
                                               shaper());
}

void Drevik_MidiMapperElmntVwCtrlr::didChangeMidiSource() {
    // Called after the mapper has changed, so a delegate that reads it finds the new state. The
    // delegate is held weakly and may be gone.
    if (Drevik_MidiMapperElmntVwCtrlr_delegate* listener = delegate()) {
        listener->midiMapperElementViewControllerDidChangeMidiSource(*this, paramIndex_);
    }
}

void Drevik_MidiMapperElmntVwCtrlr::actionValueChanged_MidiActive(UISwitch* sender) {
    if (sender == nullptr || audioEngine_ == nullptr) return;
    if (sender->isOn()) {
        // Switching on maps controller 0 at once; the user then picks the kind and number from
        // there.
        mapTo(CONTROL_CHANGE, 0);
    } else {
        audioEngine_->midiParamMapper().removeElementByParamID(paramIndex_);
    }
    didChangeMidiSource();
    // The curve view draws from a mapping that has just appeared or gone.
    if (Drevik_MidiMapper_ParamShaperView* curve = viewParamShaper()) curve->setNeedsDisplay();
    updateUI();
}

void Drevik_MidiMapperElmntVwCtrlr::actionValueChanged_MidiStatus(UISegmentedControl* sender) {
    if (sender == nullptr || audioEngine_ == nullptr) return;
    // The number restarts at 0 with either kind, so going from controller 74 to channel pressure
    // and back ends at controller 0.
    mapTo(sender->selectedSegmentIndex() == 0 ? CONTROL_CHANGE : CHANNEL_PRESSURE, 0);
    didChangeMidiSource();
    updateUI();
}

void Drevik_MidiMapperElmntVwCtrlr::updateMidiNumber(int number) {
    const MidiParamMapper::Element* element = mapping();
    if (element == nullptr) return;
    const int status = element->midiSource().status();
    number = status == CONTROL_CHANGE ? std::clamp(number, 0, kHighestController) : 0;
    // Stops before mapTo, which would reset the curve for no change: releasing the slider at 74.6
    // over controller 74 truncates to 74 and leaves the mapping alone.
    if (number == element->midiSource().number()) return;
    mapTo(status, number);
    didChangeMidiSource();
    updateUI();
}

void Drevik_MidiMapperElmntVwCtrlr::actionValueChanged_MidiNumber(UISlider* sender) {
    if (sender == nullptr) return;
    // While the slider is dragged only the label follows. The mapping waits for the release, so a
    // drag doesn't write and announce each number it passes.
    if (UILabel* label = labelMidiNumber()) label->setText(std::to_string(static_cast<int>(sender->value())));
}

void Drevik_MidiMapperElmntVwCtrlr::actionTouchUp_MidiNumber(UISlider* sender) {
    if (sender != nullptr) updateMidiNumber(static_cast<int>(sender->value()));
}

void Drevik_MidiMapperElmntVwCtrlr::actionValueChanged_MidiNumber_stepper(UIStepper* sender) {
    // Unlike the slider, each stepper change is committed directly.
    if (sender != nullptr) updateMidiNumber(static_cast<int>(sender->value()));
}

// ---- Pages

void Drevik_MidiMapperElmntVwCtrlr::actionShaper(UIControl* /*sender*/) {
    Drevik_MidiMapper_BasicSettingView* basic = viewBasic();
    Drevik_MidiMapper_ParamShaperView* curve = viewParamShaper();
    if (basic == nullptr || curve == nullptr) return;
    // Both pages are set from this one flag, so one is shown and the other hidden whatever the
    // state before.
    const bool showBasic = basic->isHidden();
    basic->setHidden(!showBasic);
    curve->setHidden(showBasic);
}

void Drevik_MidiMapperElmntVwCtrlr::actionClose(UIControl* /*sender*/) { dismissViewControllerAnimated(true, nullptr); }

}  // namespace Drevik
