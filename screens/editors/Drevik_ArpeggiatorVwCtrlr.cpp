/*
 * Connects the arpeggiator screen's controls with the engine's ArpeggiatorData record and with the
 * on/off switch, which is a separate parameter. updateUI copies the record into the controls; the
 * control, key and slider callbacks write back through editRecord. While controls are being
 * written, showing_ is raised, so that the callbacks this sets off do not become edits.
 * viewDidLoad sets the delegates and shows the current state before it registers with the core,
 * whose notifications then keep the screen up to date. The core is held weakly, so it may go
 * before the screen does.
 */
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/Parameter.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr unsigned MODAL_SUB_SCREENS = 1;
constexpr unsigned STYLE_RANDOM = 4;
constexpr unsigned STYLE_PROGRAMMED = 5;
// The lowest rate index at which the swing knob can be used; the rates are compared by order, so 0
// and 1 dim it.
constexpr unsigned RATE_SIXTEENTH = 2;
constexpr int OCTAVE_UP = 12;
constexpr CGFloat DISABLED_KNOB_ALPHA = 0.3;
constexpr CGFloat INACTIVE_STEP_ALPHA = 0.5;
constexpr int NOTIFICATION_SIXTEENTH = static_cast<int>(iAudioEngine::NotificationID::GROOVE_SIXTEENTH_TICK);
constexpr int NOTIFICATION_DESERIALIZED = static_cast<int>(iAudioEngine::NotificationID::DESERIALIZED);
// A bit mask, tested against the param of a DESERIALIZED notification.
constexpr int ARPEGGIATOR_CONTENT = static_cast<int>(SerializeWhat::ARPEGGIATOR);

// A control's value truncated towards zero, as a whole number of the record (0 for NaN).
unsigned truncatedUnsigned(float value) {
    // Written as a negated comparison because NaN fails every ordering test and so ends up here
    // too, together with zero and negative values.
    if (!(value > 0.0f)) return 0;
    // The cap comes before the cast, since converting a float that does not fit the integer type
    // is undefined. 3.9 gives 3.
    return static_cast<unsigned>(std::min(value, 1.0e6f));
}

int truncatedSigned(float value) {
    // Clamping does not remove a NaN, and casting one to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -1.0e6f, 1.0e6f));
}

// The step a key or slider of a row stands for.
std::size_t stepIndexOfTag(NSInteger tag) {
    const auto steps = static_cast<NSInteger>(ArpeggiatorData::NUMBER_OF_STEPS);
    // Brings any tag into the range of valid indices, negative ones included. With 16 steps, 17
    // gives 1, and -1 gives (-1 + 16) % 16 = 15.
    return static_cast<std::size_t>(((tag % steps) + steps) % steps);
}

// Sets a flag for the time of a scope, and back to what it was.
class ScopedFlag {
public:
    // Keeping the earlier value lets scopes nest: an inner one ends without lowering the flag that
    // an outer one still needs.
    explicit ScopedFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = was_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Writes the value into the control only when it shows another: writing even the same value puts
// a stepped knob's indicator back on its step, which would pull it away from a finger turning it.
void show(Drevik_Control* control, float value) {
    // A null control is accepted, so callers can pass outlets that are not connected.
    if (control != nullptr && control->value() != value) control->setValue(value);
}

void setDimmed(Drevik_Control& control, bool dimmed) {
    control.setDisabled(dimmed);
    control.setAlpha(dimmed ? DISABLED_KNOB_ALPHA : 1.0);
}

}  // namespace

Drevik_ArpeggiatorVwCtrlr::Drevik_ArpeggiatorVwCtrlr(const std::shared_ptr<Drevik_Core>& core)
    : Drevik_Basic_ViewController(kInterfaceFile, Shared_Information::frameworkBundle()), core_(core) {}

// Both registrations were made with a plain this pointer, so they have to be withdrawn before the
// object goes. If the core has already gone, there is nothing to withdraw from.
Drevik_ArpeggiatorVwCtrlr::~Drevik_ArpeggiatorVwCtrlr() {
    if (const std::shared_ptr<Drevik_Core> core = core_.lock()) {
        core->removeParamObserver(this);
        core->removeAudioEngineObserver(this);
    }
}

void Drevik_ArpeggiatorVwCtrlr::registerClass(UIClassRegistry& registry) {
    using Screen = Drevik_ArpeggiatorVwCtrlr;
    // The interface file refers to these outlets and actions by their text, so a name changed here
    // must be changed there as well; the C++ members can be renamed freely.
    registry.add<Screen>("Drevik_ArpeggiatorVwCtrlr", "Drevik_Basic_ViewController")
        .outlet("containerView", &Screen::containerView_)
        .outlet("contentView", &Screen::contentView_)
        .outlet("backgroundImageVw", &Screen::backgroundImageVw_)
        .outlet("selectorActive", &Screen::selectorActive_)
        .outlet("selectorStyle", &Screen::selectorStyle_)
        .outlet("selectorOctave", &Screen::selectorOctave_)
        .outlet("selectorRate", &Screen::selectorRate_)
        .outlet("switchKeySync", &Screen::switchKeySync_)
        .outlet("knobStepLength", &Screen::knobStepLength_)
        .outlet("knobPatternLength", &Screen::knobPatternLength_)
        .outlet("knobSwing", &Screen::knobSwing_)
        .outlet("knobAccent", &Screen::knobAccent_)
        .outlet("knobDuration", &Screen::knobDuration_)
        .outlet("knobStaccato", &Screen::knobStaccato_)
        .outlet("labelStepLength", &Screen::labelStepLength_)
        .outlet("labelPatternLength", &Screen::labelPatternLength_)
        .outlet("stepActive", &Screen::stepActive_)
        .outlet("stepPortamento", &Screen::stepPortamento_)
        .outlet("stepOctaveup", &Screen::stepOctaveup_)
        .outlet("stepAccent", &Screen::stepAccent_)
        .outlet("stepStaccato", &Screen::stepStaccato_)
        .outlet("stepProgram", &Screen::stepProgram_)
        .action("actionClose:", &Screen::actionClose)
        .action("actionFile:", &Screen::actionFile);
}

std::shared_ptr<Drevik_ArpeggiatorVwCtrlr> Drevik_ArpeggiatorVwCtrlr::openFromMainScreen(
    Drevik_SynthFrmwrk_MainVwCntrlr& mainScreen, UIView* sender) {
    const std::shared_ptr<Drevik_Core> core = mainScreen.core();
    if (!core) return nullptr;
    auto screen = std::make_shared<Drevik_ArpeggiatorVwCtrlr>(core);
    // Set before the view is first asked for, so that scaleOfContent can already reach the main
    // screen while the view loads.
    screen->setContainerDelegate(&mainScreen);
    if (core->subViewControllerStyle() == MODAL_SUB_SCREENS) {
        mainScreen.modalViewController(screen);
        return screen;
    }
    // A main screen without an editor has no scale; the screen is then shown at its own size.
    const float editorScale = mainScreen.scaleOfContent();
    const CGFloat scale = editorScale > 0.0f ? editorScale : 1.0f;
    const CGSize size = screen->view()->frame().size;
    // The popover grows with the editor: a view of 600 x 400 at a scale of 1.5 is shown at 900 x
    // 600.
    mainScreen.popoverViewController(screen, CGSizeMake(size.width * scale, size.height * scale), sender,
                                     mainScreen.passthroughViews_allowPassthroughMidiLearnButton(false),
                                     UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight,
                                     Drevik_Painter::sharedInstance().arpeggiatorContainerHeaderColor());
    return screen;
}

// Looks the engine up afresh, giving null when the core has gone or runs another kind of engine.
// The strong reference to the core ends with this call, so use the pointer at once and do not
// store it.
iSynthAudioEngine* Drevik_ArpeggiatorVwCtrlr::instrumentAudioEngine() const {
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    return core ? dynamic_cast<iSynthAudioEngine*>(core->audioEngine()) : nullptr;
}

// Null if any link of the chain is missing. didChangeParam also uses the returned address to
// recognise the parameter.
Parameter* Drevik_ArpeggiatorVwCtrlr::arpeggiatorSwitch() const {
    iSynthAudioEngine* engine = instrumentAudioEngine();
    iSynthAudioEngine::SynthCommonParameters* common = engine ? engine->commonParameters() : nullptr;
    return common ? &common->common.arpeggiator : nullptr;
}

void Drevik_ArpeggiatorVwCtrlr::setScrollViewBackgroundColor(const std::optional<UIColor>& color) {
    // Stored before view() is called: that call may load the view, and viewDidLoad reads this
    // field for the container's background.
    scrollViewBackgroundColor_ = color;
    view()->setBackgroundColor(color);
}

template <class Edit>
void Drevik_ArpeggiatorVwCtrlr::editRecord(Edit edit) {
    // Turns away changes that come from the screen showing the record and not from the user.
    // Without an engine the edit is dropped silently.
    if (showing_) return;
    if (iSynthAudioEngine* engine = instrumentAudioEngine()) engine->editArpeggiatorData(edit);
}

// ---- Loading and showing

void Drevik_ArpeggiatorVwCtrlr::viewDidLoad() {
    Drevik_Basic_ViewController::viewDidLoad();
    Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (containerView_) {
        // The container turns to this screen for the scale of the content and for touches outside
        // it.
        containerView_->setContainerDelegate(this);
        containerView_->setBackgroundColor(scrollViewBackgroundColor_);
        containerView_->setContentView(contentView_.get());
    }
    if (UIImageView* background = backgroundImageVw_.get()) background->setImage(painter.arpeggiatorBackgroundImage());
    for (UILabel* label : {labelStepLength_.get(), labelPatternLength_.get()}) {
        if (label) label->setTextColor(painter.arpeggiatorNumericIndicatorColor());
    }
    for (Drevik_Control* control : std::initializer_list<Drevik_Control*>{
             selectorActive_.get(), selectorStyle_.get(), selectorOctave_.get(), selectorRate_.get(),
             switchKeySync_.get(), knobStepLength_.get(), knobPatternLength_.get(), knobSwing_.get(), knobAccent_.get(),
             knobDuration_.get(), knobStaccato_.get()}) {
        if (control) control->setDelegate(this);
    }
    for (Drevik_ArpKeyCntnrView* row :
         {stepActive_.get(), stepPortamento_.get(), stepOctaveup_.get(), stepAccent_.get(), stepStaccato_.get()}) {
        if (row) row->setDelegate(this);
    }
    if (stepProgram_) stepProgram_->setDelegate(this);
    // Done before updateUI writes a value, so the step length meets a knob that already has its
    // positions.
    if (knobStepLength_) knobStepLength_->setNumOfSwitches(kStepLengthPositions);

    // A knob reset goes back to the defaults of a fresh record.
    const ArpeggiatorData defaults;
    // The length knobs count from 0 while the record counts from kShortestLength, so the shortest
    // length is position 0. The other knobs use the record's values unchanged.
    const std::pair<Drevik_Ctrl_RotaryKnob*, float> knobDefaults[] = {
        {knobStepLength_.get(), static_cast<float>(defaults.stepLength) - kShortestLength},
        {knobPatternLength_.get(), static_cast<float>(defaults.patternLength) - kShortestLength},
        {knobSwing_.get(), defaults.swing},
        {knobAccent_.get(), defaults.accent},
        {knobDuration_.get(), defaults.duration},
        {knobStaccato_.get(), defaults.staccato},
    };
    for (const auto& [knob, value] : knobDefaults) {
        if (knob) knob->setDefaultValue(value);
    }

    setTintColorToDecendants(*view(), painter.tintColor());
    // Runs even without a core, in which case it shows the disabled state. The observers are added
    // last, so no notification from the core meets a half-prepared screen.
    updateUI();
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    if (!core) return;
    core->addParamObserver(this);
    core->addAudioEngineObserver(this);
}

void Drevik_ArpeggiatorVwCtrlr::updateUI() {
    // The outlets are filled when the view loads; before that there is nothing to write to, and
    // viewDidLoad calls this method itself.
    if (!isViewLoaded()) return;
    iSynthAudioEngine* engine = instrumentAudioEngine();
    if (engine == nullptr) {
        showDisabledWithoutEngine();
        return;
    }
    // Stays raised to the end of the method, so it covers updateSteps as well.
    const ScopedFlag showing(showing_);
    // One copy serves the whole refresh, so the controls all show the same state of the record.
    const ArpeggiatorData data = engine->arpeggiatorData();
    const Parameter* onOff = arpeggiatorSwitch();
    show(selectorActive_.get(), onOff && onOff->normalizedValue() > 0.0f ? 1.0f : 0.0f);
    show(switchKeySync_.get(), data.keySync ? 1.0f : 0.0f);

    show(knobStepLength_.get(), static_cast<float>(data.stepLength) - kShortestLength);
    if (labelStepLength_) labelStepLength_->setText(std::to_string(data.stepLength));
    show(knobPatternLength_.get(), static_cast<float>(data.patternLength) - kShortestLength);
    // The random and programmed styles dim this knob, while the label below goes on showing the
    // stored length.
    if (knobPatternLength_)
        setDimmed(*knobPatternLength_.get(), data.style == STYLE_RANDOM || data.style == STYLE_PROGRAMMED);
    if (labelPatternLength_) labelPatternLength_->setText(std::to_string(data.patternLength));

    show(selectorStyle_.get(), static_cast<float>(data.style));
    show(selectorOctave_.get(), static_cast<float>(data.octaveRange));
    show(selectorRate_.get(), static_cast<float>(data.rate));
    show(knobSwing_.get(), data.swing);
    if (knobSwing_) setDimmed(*knobSwing_.get(), data.rate < RATE_SIXTEENTH);
    show(knobAccent_.get(), data.accent);
    show(knobDuration_.get(), data.duration);
    show(knobStaccato_.get(), data.staccato);
    updateSteps(data);
}

void Drevik_ArpeggiatorVwCtrlr::updateSteps(const ArpeggiatorData& data) {
    // In the same order as flags below: row r takes flags[r]. A new row needs an entry at the same
    // place in both.
    Drevik_ArpKeyCntnrView* const keyRows[] = {stepActive_.get(), stepAccent_.get(), stepStaccato_.get(),
                                               stepPortamento_.get(), stepOctaveup_.get()};
    // The rows whose steps a step switched off dims.
    Drevik_ArpKeyCntnrView* const propertyRows[] = {stepAccent_.get(), stepStaccato_.get(), stepPortamento_.get(),
                                                    stepOctaveup_.get()};
    Drevik_ArpPgmCntnrVw* const program = stepProgram_.get();
    for (unsigned i = 0; i < ArpeggiatorData::NUMBER_OF_STEPS; ++i) {
        const ArpeggiatorData::Step& step = data.steps[i];
        const int tag = static_cast<int>(i);
        // With a stepLength of 12, steps 0 to 11 are in use and 12 to 15 are disabled.
        const bool beyond = i >= data.stepLength;
        // The record holds a transposition in numbers, while the key can only show on or off; any
        // positive amount counts as on.
        const bool flags[] = {step.active, step.accent, step.staccato, step.portamento, step.transpose > 0};
        for (std::size_t row = 0; row < std::size(keyRows); ++row) {
            if (!keyRows[row]) continue;
            keyRows[row]->setOn(flags[row], tag);
            keyRows[row]->setDisabled(beyond, tag);
        }
        if (program) {
            program->setValue(static_cast<float>(step.program), tag);
            // A program slider can be used only for a step within the length, and only in the
            // programmed style.
            program->setDisabled(beyond || data.style != STYLE_PROGRAMMED, tag);
        }
        // Leaves a step beyond the length with the alpha it got from being disabled. For the other
        // steps the alpha has to follow setDisabled, because Drevik_ArpKeyVw puts an enabled key
        // back to 1.0 there.
        if (beyond) continue;
        const CGFloat alpha = step.active ? 1.0 : INACTIVE_STEP_ALPHA;
        // The row of active keys is left out, so the key that switches a step back on stays at
        // full strength.
        for (Drevik_ArpKeyCntnrView* row : propertyRows) {
            if (row) row->setAlpha(alpha, tag);
        }
        if (program) program->setAlpha(alpha, tag);
    }
}

void Drevik_ArpeggiatorVwCtrlr::showDisabledWithoutEngine() {
    const ScopedFlag showing(showing_);
    traverseDescendantWithClass<UIControl>(*view(), [this](UIControl& control) {
        // A control wired to actionClose: is passed over, so the user can still leave the screen.
        const std::vector<std::string> actions = control.actionsForTarget(this, UIControlEventTouchUpInside);
        if (std::find(actions.begin(), actions.end(), "actionClose:") != actions.end()) return;
        control.setEnabled(false);
        // The kit's controls have a disabled flag of their own next to UIControl's enabled state,
        // so both are set.
        if (auto* kitControl = dynamic_cast<Drevik_Control*>(&control)) kitControl->setDisabled(true);
    });
    traverseDescendantWithClass<Drevik_KeyContainerView>(*view(), [](Drevik_KeyContainerView& row) {
        row.setAllDisabled(true);
        // Disabling alone is not enough: a disabled step key still toggles when touched.
        row.setUserInteractionEnabled(false);
    });
    if (stepProgram_) stepProgram_->setUserInteractionEnabled(false);
}

// Runs at each sixteenth tick and touches only the row of active keys, which is far less work than
// a full updateUI.
void Drevik_ArpeggiatorVwCtrlr::updateCurrentStep() {
    iSynthAudioEngine* engine = instrumentAudioEngine();
    if (engine == nullptr || !stepActive_) return;
    stepActive_->toggleLighted(static_cast<int>(engine->arpeggiator().currentStepNumber()));
}

// ---- What the controls report

void Drevik_ArpeggiatorVwCtrlr::Drevik_ControlValueChanged(Drevik_Control& control, float value) {
    // Needed besides the test in editRecord, because the on/off branch sets a parameter directly
    // and does not pass through there.
    if (showing_) return;
    if (&control == selectorActive_.get()) {
        if (auto* onOff = dynamic_cast<Parameter_Bool*>(arpeggiatorSwitch())) {
            // The token marks the change as this screen's own, so didChangeParam can ignore its
            // echo.
            onOff->setValue(value != 0.0f, parameterObserverToken(), AutomationEventType::NO_GESTURE);
        }
        return;
    }
    // Raised for edits that show in more than their own control: step length changes a label and
    // which steps are disabled, style affects the pattern knob and the program sliders, pattern
    // length has a label, and rate decides on the swing knob.
    bool refresh = false;
    if (&control == switchKeySync_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.keySync = value != 0.0f; });
    } else if (&control == knobSwing_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.swing = value; });
    } else if (&control == selectorOctave_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.octaveRange = truncatedUnsigned(value); });
    } else if (&control == knobAccent_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.accent = value; });
    } else if (&control == knobDuration_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.duration = value; });
    } else if (&control == knobStaccato_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.staccato = value; });
    } else if (&control == knobStepLength_.get()) {
        // The reverse of the subtraction in updateUI: the position is cut to a whole number, then
        // kShortestLength is added.
        editRecord([value](ArpeggiatorData& data) { data.stepLength = truncatedUnsigned(value) + kShortestLength; });
        refresh = true;
    } else if (&control == selectorStyle_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.style = truncatedUnsigned(value); });
        refresh = true;
    } else if (&control == knobPatternLength_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.patternLength = truncatedUnsigned(value) + kShortestLength; });
        refresh = true;
    } else if (&control == selectorRate_.get()) {
        editRecord([value](ArpeggiatorData& data) { data.rate = truncatedUnsigned(value); });
        refresh = true;
    }
    // Comes after the edit, so the controls show the record as the engine now holds it.
    if (refresh) updateUI();
}

void Drevik_ArpeggiatorVwCtrlr::keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& container) {
    // The key's tag is its step, and the container tells which property of that step is meant.
    const std::size_t index = stepIndexOfTag(key.tag());
    const bool on = key.on();
    if (&container == stepActive_.get()) {
        editRecord([index, on](ArpeggiatorData& data) { data.steps[index].active = on; });
        // Switching a step also dims or restores its keys in the other rows and its slider. The
        // other properties change nothing but their own key, so they need no refresh.
        updateUI();
    } else if (&container == stepAccent_.get()) {
        editRecord([index, on](ArpeggiatorData& data) { data.steps[index].accent = on; });
    } else if (&container == stepStaccato_.get()) {
        editRecord([index, on](ArpeggiatorData& data) { data.steps[index].staccato = on; });
    } else if (&container == stepPortamento_.get()) {
        editRecord([index, on](ArpeggiatorData& data) { data.steps[index].portamento = on; });
    } else if (&container == stepOctaveup_.get()) {
        // Writes 12 or 0 only. A record with another positive transposition shows the key as on,
        // and that amount is replaced once the key is touched.
        editRecord([index, on](ArpeggiatorData& data) { data.steps[index].transpose = on ? OCTAVE_UP : 0; });
    }
}

void Drevik_ArpeggiatorVwCtrlr::arpPgmCntnrVwValueChanged(Drevik_ArpPgmCntnrVw& /*row*/, Drevik_ArpPgmSlider& slider,
                                                          float value) {
    const std::size_t index = stepIndexOfTag(slider.tag());
    // The row has already converted the position, so the top one arrives as -1.0. The signed
    // version is needed here, as the unsigned one would turn it into 0.
    const int program = truncatedSigned(value);
    editRecord([index, program](ArpeggiatorData& data) { data.steps[index].program = program; });
}

// ---- From the core

void Drevik_ArpeggiatorVwCtrlr::didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) {
    // Skips the echo of a change made here. A token of 0 does not count as this screen's own, even
    // if its own token were 0.
    if (originatorToken != 0 && originatorToken == parameterObserverToken()) return;
    // Compares addresses, so changes of other parameters end here. The record's own values arrive
    // through the DESERIALIZED notification.
    if (parameter == nullptr || parameter != arpeggiatorSwitch() || !selectorActive_) return;
    // Without the flag, showing the new state could come back through Drevik_ControlValueChanged
    // and set the parameter a second time.
    const ScopedFlag showing(showing_);
    show(selectorActive_.get(), parameter->concreteValue() != 0.0f ? 1.0f : 0.0f);
}

void Drevik_ArpeggiatorVwCtrlr::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    if (notificationID == NOTIFICATION_SIXTEENTH) {
        updateCurrentStep();
    } else if (notificationID == NOTIFICATION_DESERIALIZED && (param & ARPEGGIATOR_CONTENT) != 0) {
        updateUI();
    }
}

// ---- Scalable container and actions

float Drevik_ArpeggiatorVwCtrlr::scaleOfContent() {
    // Passes the question on to whoever opened the screen, and uses the natural size when there is
    // no opener.
    Drevik_ScalableContainer_Delegate* opener = containerDelegate_.get();
    return opener ? opener->scaleOfContent() : 1.0f;
}

void Drevik_ArpeggiatorVwCtrlr::touchOutsideOfContent() { dismissViewControllerAnimated(true, nullptr); }

void Drevik_ArpeggiatorVwCtrlr::actionClose(UIView* /*sender*/) { dismissViewControllerAnimated(true, nullptr); }

void Drevik_ArpeggiatorVwCtrlr::actionFile(UIView* sender) {
    if (instrumentAudioEngine() == nullptr) return;
    // The opener is preferred when it is a main screen; otherwise the core is asked for its own.
    auto* mainScreen = dynamic_cast<Drevik_MainViewController*>(containerDelegate_.get());
    // Declared outside the block below so that it keeps the core's main screen alive while the
    // plain pointer is in use.
    std::shared_ptr<UIViewController> coreMainScreen;
    if (mainScreen == nullptr) {
        if (const std::shared_ptr<Drevik_Core> core = core_.lock()) coreMainScreen = core->mainViewController();
        mainScreen = dynamic_cast<Drevik_MainViewController*>(coreMainScreen.get());
    }
    // Passes this screen as the presenter, so the browser opens over the arpeggiator screen with
    // the sender as its anchor.
    if (mainScreen) mainScreen->showArpeggiatorPresetFileBrowser(*this, sender);
}

}  // namespace Drevik
