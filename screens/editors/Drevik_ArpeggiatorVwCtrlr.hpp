#ifndef DREVIK_SCREENS_EDITORS_DREVIK_ARPEGGIATORVWCTRLR_HPP
#define DREVIK_SCREENS_EDITORS_DREVIK_ARPEGGIATORVWCTRLR_HPP

#include <memory>
#include <optional>

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_ScalableContainerView.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"
#include "screens/editors/Drevik_ArpStepViews.hpp"
#include "synth/ArpeggiatorData.hpp"

namespace Drevik {

class Drevik_Core;
class Drevik_Ctrl_LampSelectorCntnr;
class Drevik_Ctrl_RotaryKnob;
class Drevik_Ctrl_Switch;
class Drevik_SynthFrmwrk_MainVwCntrlr;
class iSynthAudioEngine;

namespace UIKit {
class UIImageView;
class UILabel;
}  // namespace UIKit

// The arpeggiator's editor: its on/off switch, its global settings and its 16-step pattern, with
// the step that plays lit. Unlike the parameter-bound screens it edits the engine's arpeggiator
// settings record: each control reports to this screen through its delegate, and the screen
// changes that one field of the engine's record and hands the record to the render thread whole
// (iSynthAudioEngine::editArpeggiatorData), so a block never runs with half an edit and no edit
// undoes another. Only the on/off state is a parameter (COMMON_ARPEGGIATOR, 3000), set with the
// screen's token 9, whose echo the screen skips.
//
// The screen keeps no copy of the record: it shows the engine's at load, after the edits that
// change what other controls allow (step length, style, pattern length, rate), and after a
// document load with arpeggiator content (notification 1009 with 0x40000). What it writes into
// its own controls while showing the record is never written back. Steps at and past the step
// length are dimmed and disabled; steps switched off dim their other rows to 0.5; the pattern
// length is disabled for the random and programmed styles, swing for quarter and eighth notes, and
// the program sliders for every style but the programmed one. On each swung sixteenth
// (notification 1007) the step the arpeggiator plays is lit, read through its atomic counter.
//
//   Drevik_ArpeggiatorVwCtrlr::openFromMainScreen(mainScreen, arpeggiatorButton);
//
// Without a synthesizer engine (or once the core is gone) every control is shown disabled, takes
// no touch and nothing is written. The core is held weakly: the core keeps the main screen, which
// keeps what it presents. The view comes from the interface file "ArpVwCtrlr". Main thread only.
class Drevik_ArpeggiatorVwCtrlr : public Drevik_Basic_ViewController,
                                  public Drevik_ParamObserver,
                                  public Drevik_AudioEngine_Observer,
                                  public Drevik_ArpPgmCntnrVw_Delegate,
                                  public Drevik_KeyViewDelegate,
                                  public Drevik_ControlDelegate,
                                  public Drevik_ScalableContainer_Delegate {
public:
    static constexpr const char* kInterfaceFile = "ArpVwCtrlr";
    // Step lengths 2..16 on the step-length knob's positions 0..14.
    static constexpr int kStepLengthPositions = 15;
    static constexpr unsigned kShortestLength = 2;

    // initWithCore:
    explicit Drevik_ArpeggiatorVwCtrlr(const std::shared_ptr<Drevik_Core>& core);
    ~Drevik_ArpeggiatorVwCtrlr() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // actionOpenArpeggiatorEditor: of the synth main screen: a new screen with the main screen as
    // its container delegate, shown modally when the core shows sub-screens so
    // (subViewControllerStyle 1), else as a popover at the sender of the screen's size times the
    // main screen's editor scale (1 while it has no editor), letting touches through to the main
    // screen's keyboard and strip, its arrow to the left or right, on the painter's
    // arpeggiatorContainerHeaderColor. None without a core.
    static std::shared_ptr<Drevik_ArpeggiatorVwCtrlr> openFromMainScreen(Drevik_SynthFrmwrk_MainVwCntrlr& mainScreen,
                                                                         UIKit::UIView* sender);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    // The core's engine as a synthesizer engine, asked at each use; none without one.
    iSynthAudioEngine* instrumentAudioEngine() const;

    Drevik_ScalableContainer_Delegate* containerDelegate() const { return containerDelegate_.get(); }
    void setContainerDelegate(Drevik_ScalableContainer_Delegate* delegate) { containerDelegate_ = delegate; }
    const std::optional<UIKit::UIColor>& scrollViewBackgroundColor() const { return scrollViewBackgroundColor_; }
    // Also the root view's background.
    void setScrollViewBackgroundColor(const std::optional<UIKit::UIColor>& color);

    ParameterObserver::Token parameterObserverToken() const override {
        return ParameterObserver::TOKEN_ARPEGGIATOR_SCREEN;
    }

    void viewDidLoad() override;
    // The engine's record and on/off state into every control.
    void updateUI();
    // Lights the step the arpeggiator plays in the active-step row.
    void updateCurrentStep();

    // ---- What the controls report
    void Drevik_ControlValueChanged(Drevik_Control& control, float value) override;
    void keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& container) override;
    void keyUp(Drevik_KeyView& /*key*/, Drevik_KeyContainerView& /*container*/) override {}
    void arpPgmCntnrVwValueChanged(Drevik_ArpPgmCntnrVw& row, Drevik_ArpPgmSlider& slider, float value) override;

    // ---- From the core
    // Moves the on/off selector for a change of 3000 made elsewhere.
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;

    // ---- Scalable container
    // The opener's scale, 1 without one.
    float scaleOfContent() override;
    void touchOutsideOfContent() override;

    // ---- Actions of the interface file
    void actionClose(UIKit::UIView* sender);
    // The document browser on the arpeggiator patterns, at the sender, through the main screen's
    // opener; nothing without a main screen or a pattern library.
    void actionFile(UIKit::UIView* sender);

    // ---- What the interface file connects
    Drevik_ScalableContainerView* containerView() const { return containerView_.get(); }
    Drevik_ScalableContentView* contentView() const { return contentView_.get(); }
    UIKit::UIImageView* backgroundImageVw() const { return backgroundImageVw_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* selectorActive() const { return selectorActive_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* selectorStyle() const { return selectorStyle_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* selectorOctave() const { return selectorOctave_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* selectorRate() const { return selectorRate_.get(); }
    Drevik_Ctrl_Switch* switchKeySync() const { return switchKeySync_.get(); }
    Drevik_Ctrl_RotaryKnob* knobStepLength() const { return knobStepLength_.get(); }
    Drevik_Ctrl_RotaryKnob* knobPatternLength() const { return knobPatternLength_.get(); }
    Drevik_Ctrl_RotaryKnob* knobSwing() const { return knobSwing_.get(); }
    Drevik_Ctrl_RotaryKnob* knobAccent() const { return knobAccent_.get(); }
    Drevik_Ctrl_RotaryKnob* knobDuration() const { return knobDuration_.get(); }
    Drevik_Ctrl_RotaryKnob* knobStaccato() const { return knobStaccato_.get(); }
    UIKit::UILabel* labelStepLength() const { return labelStepLength_.get(); }
    UIKit::UILabel* labelPatternLength() const { return labelPatternLength_.get(); }
    Drevik_ArpKeyCntnrView* stepActive() const { return stepActive_.get(); }
    Drevik_ArpKeyCntnrView* stepPortamento() const { return stepPortamento_.get(); }
    Drevik_ArpKeyCntnrView* stepOctaveup() const { return stepOctaveup_.get(); }
    Drevik_ArpKeyCntnrView* stepAccent() const { return stepAccent_.get(); }
    Drevik_ArpKeyCntnrView* stepStaccato() const { return stepStaccato_.get(); }
    Drevik_ArpPgmCntnrVw* stepProgram() const { return stepProgram_.get(); }

private:
    // The engine's on/off parameter, or none.
    Parameter* arpeggiatorSwitch() const;
    // Changes the engine's record, unless the screen is showing it or has no engine.
    template <class Edit>
    void editRecord(Edit edit);
    void showDisabledWithoutEngine();
    void updateSteps(const ArpeggiatorData& data);

    std::weak_ptr<Drevik_Core> core_;
    Foundation::Weak<Drevik_ScalableContainer_Delegate> containerDelegate_;
    std::optional<UIKit::UIColor> scrollViewBackgroundColor_;
    // While the screen writes into its own controls, whose reports then change nothing.
    bool showing_ = false;

    std::shared_ptr<Drevik_ScalableContainerView> containerView_;
    std::shared_ptr<Drevik_ScalableContentView> contentView_;
    Foundation::Weak<UIKit::UIImageView> backgroundImageVw_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> selectorActive_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> selectorStyle_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> selectorOctave_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> selectorRate_;
    Foundation::Weak<Drevik_Ctrl_Switch> switchKeySync_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobStepLength_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobPatternLength_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobSwing_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobAccent_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobDuration_;
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobStaccato_;
    Foundation::Weak<UIKit::UILabel> labelStepLength_;
    Foundation::Weak<UIKit::UILabel> labelPatternLength_;
    Foundation::Weak<Drevik_ArpKeyCntnrView> stepActive_;
    Foundation::Weak<Drevik_ArpKeyCntnrView> stepPortamento_;
    Foundation::Weak<Drevik_ArpKeyCntnrView> stepOctaveup_;
    Foundation::Weak<Drevik_ArpKeyCntnrView> stepAccent_;
    Foundation::Weak<Drevik_ArpKeyCntnrView> stepStaccato_;
    Foundation::Weak<Drevik_ArpPgmCntnrVw> stepProgram_;
};

}  // namespace Drevik

#endif
