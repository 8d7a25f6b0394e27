#ifndef DREVIK_SCREENS_EDITORS_DREVIK_MIDIMAPPERELMNTVWCTRLR_HPP
#define DREVIK_SCREENS_EDITORS_DREVIK_MIDIMAPPERELMNTVWCTRLR_HPP

#include "engine/math/Shaper1bp.hpp"
#include "engine/MidiParamMapper.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

class Drevik_CmndButton;
class Drevik_MidiMapper_ParamShaperView;
class Drevik_MidiMapperElmntVwCtrlr;
class Parameter;
class iAudioEngine;

namespace UIKit {
class UIControl;
class UILabel;
class UISegmentedControl;
class UISlider;
class UIStepper;
class UISwitch;
}  // namespace UIKit

// Told when the editor changed a mapping's source. The object must be an NSObject: the editor
// holds it weakly.
class Drevik_MidiMapperElmntVwCtrlr_delegate {
public:
    virtual ~Drevik_MidiMapperElmntVwCtrlr_delegate() = default;
    // midiMapperElementViewController:didChangeMidiSourceWithParameterID:
    virtual void midiMapperElementViewControllerDidChangeMidiSource(Drevik_MidiMapperElmntVwCtrlr& editor,
                                                                    int parameterID) = 0;
};

// The page of the interface file that holds the source settings; a plain view.
class Drevik_MidiMapper_BasicSettingView : public UIKit::UIView {
public:
    using UIKit::UIView::UIView;
    static void registerClass(UIKit::UIClassRegistry& registry);
};

// The editor of one parameter's MIDI mapping, opened by a long press on a control's MIDI-learn
// overlay: whether the parameter is mapped, to a control change or to channel pressure, which
// controller, and, on its second page, the response curve (Drevik_MidiMapper_ParamShaperView).
// Every edit goes straight into the engine's mapper, through its lock; the editor keeps no copy.
// A change of the source writes the mapping anew on every channel with the parameter's default
// curve (its whole range, the breakpoint half-way), so the curve starts over.
//
//   auto editor = std::make_shared<Drevik_MidiMapperElmntVwCtrlr>();
//   editor->setDelegate(screen);  editor->setAudioEngine(engine);  editor->setParamIndex(id);
//   screen->popoverViewController(editor, editor->view()->frame().size, ...);
//
// The view comes from the interface file "MidiMapElmntVwCtrlr" in the framework's resources; the
// opener sets the delegate, the engine and the parameter before it loads. An on/off parameter has
// no curve page. Main thread only.
class Drevik_MidiMapperElmntVwCtrlr : public UIKit::UIViewController {
public:
    static constexpr const char* kNibName = "MidiMapElmntVwCtrlr";
    // The highest controller a mapping takes; those above are channel-mode messages.
    static constexpr int kHighestController = 119;

    // init: the view from the interface file.
    Drevik_MidiMapperElmntVwCtrlr();
    ~Drevik_MidiMapperElmntVwCtrlr() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    int paramIndex() const { return paramIndex_; }
    void setParamIndex(int paramIndex) { paramIndex_ = paramIndex; }
    iAudioEngine* audioEngine() const { return audioEngine_; }
    void setAudioEngine(iAudioEngine* engine) { audioEngine_ = engine; }
    Drevik_MidiMapperElmntVwCtrlr_delegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_MidiMapperElmntVwCtrlr_delegate* delegate) { delegate_ = delegate; }

    // The parameter's default curve: from its normalised lower to its upper bound, the breakpoint
    // half-way across and up; the identity without a parameter.
    Math::Shaper1bp shaper() const;

    void viewDidLoad() override;
    // Keeps the panel in the middle of the view, which a modal presentation makes the window's size.
    void viewDidLayoutSubviews() override;
    // Shows the mapping as the mapper holds it now.
    void updateUI();

    // ---- Actions of the interface file
    void actionValueChanged_MidiActive(UIKit::UISwitch* sender);
    void actionValueChanged_MidiStatus(UIKit::UISegmentedControl* sender);
    void actionValueChanged_MidiNumber(UIKit::UISlider* sender);
    void actionTouchUp_MidiNumber(UIKit::UISlider* sender);
    void actionValueChanged_MidiNumber_stepper(UIKit::UIStepper* sender);
    void actionShaper(UIKit::UIControl* sender);
    void actionClose(UIKit::UIControl* sender);
    // Maps the controller (held to 0..119 for a control change, 0 for channel pressure); nothing
    // without a mapping or when it is the one mapped.
    void updateMidiNumber(int number);

    // ---- What the interface file connects
    // The panel that holds everything the view shows.
    UIKit::UIView* viewContent() const { return viewContent_.get(); }
    UIKit::UISwitch* ctrlActive() const { return ctrlActive_.get(); }
    UIKit::UISegmentedControl* ctrlMidiStatus() const { return ctrlMidiStatus_.get(); }
    UIKit::UISlider* ctrlMidiNumber() const { return ctrlMidiNumber_.get(); }
    UIKit::UIStepper* ctrlStepperMidiNumber() const { return ctrlStepperMidiNumber_.get(); }
    UIKit::UILabel* labelMidiNumber() const { return labelMidiNumber_.get(); }
    UIKit::UILabel* labelTitleMidiNumber() const { return labelTitleMidiNumber_.get(); }
    Drevik_MidiMapper_ParamShaperView* viewParamShaper() const { return viewParamShaper_.get(); }
    Drevik_MidiMapper_BasicSettingView* viewBasic() const { return viewBasic_.get(); }
    Drevik_CmndButton* btnParamShaper() const { return btnParamShaper_.get(); }

private:
    // The parameter and its mapping; none without an engine.
    Parameter* parameter() const;
    MidiParamMapper::Element* mapping() const;
    // Maps the parameter anew to the source with the default curve and tells the delegate.
    void mapTo(int status, int number);
    void didChangeMidiSource();

    int paramIndex_ = 0;
    iAudioEngine* audioEngine_ = nullptr;
    Foundation::Weak<Drevik_MidiMapperElmntVwCtrlr_delegate> delegate_;

    Foundation::Weak<UIKit::UIView> viewContent_;
    Foundation::Weak<UIKit::UISwitch> ctrlActive_;
    Foundation::Weak<UIKit::UISegmentedControl> ctrlMidiStatus_;
    Foundation::Weak<UIKit::UISlider> ctrlMidiNumber_;
    Foundation::Weak<UIKit::UIStepper> ctrlStepperMidiNumber_;
    Foundation::Weak<UIKit::UILabel> labelMidiNumber_;
    Foundation::Weak<UIKit::UILabel> labelTitleMidiNumber_;
    Foundation::Weak<Drevik_MidiMapper_ParamShaperView> viewParamShaper_;
    Foundation::Weak<Drevik_MidiMapper_BasicSettingView> viewBasic_;
    Foundation::Weak<Drevik_CmndButton> btnParamShaper_;
};

}  // namespace Drevik

#endif
