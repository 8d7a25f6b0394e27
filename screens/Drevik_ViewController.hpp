#ifndef DREVIK_SCREENS_DREVIK_VIEWCONTROLLER_HPP
#define DREVIK_SCREENS_DREVIK_VIEWCONTROLLER_HPP

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_ControlStatusView.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"

namespace Drevik {

class Drevik_Core;
class Parameter;
class iAudioEngine;

// The base of every screen whose controls drive engine parameters. It binds every control below
// its view to the engine parameter whose id is the control's tag, turns each value-changed action
// of a control into a change of that parameter carrying the screen's originator token and the
// control's gesture state as the automation event type, and writes changes that come from
// elsewhere (the host, MIDI mappings, documents, other screens) back into every control of that
// tag. Controls that share a tag mirror one another at once; the core's later echo of the screen's
// own change is skipped.
//
// MIDI learn: every bound control that is not read-only gets an overlay (Drevik_ControlStatusView)
// beside it, hidden until learn mode is switched on (setShowControlStatusView). Tapping an overlay
// forgets its parameter's mapping and has the engine's mapper learn it from the next controller
// that arrives; the engine's word that the mapping was made deselects the overlays. A long press
// on an overlay opens the mapping editor of its parameter (Drevik_MidiMapperElmntVwCtrlr): modally
// when the core shows sub-screens so (subViewControllerStyle 1) or in a plug-in on a phone, else as
// a popover at the overlay.
//
//   auto screen = std::make_shared<MyScreen>(core);   // a subclass with its interface file
//   harness.setRootViewController(screen);            // the view loads: controls bound, observers in
//
// A screen holds its core weakly (the core keeps its main screen, and a sub-screen outliving its
// core finds none): with the core gone it binds nothing and sets nothing. It registers with the
// core as parameter, engine-notification and settings observer when its view loads, as MIDI
// observer while receivingMidi is on, and leaves every set when it goes. Main thread only.
class Drevik_ViewController : public Drevik_Basic_ViewController,
                              public Drevik_ParamObserver,
                              public Drevik_AudioEngine_Observer,
                              public Drevik_Setting_Observer,
                              public Drevik_Midi_Observer,
                              public Drevik_ControlStatusView_delegate,
                              public Drevik_MidiMapperElmntVwCtrlr_delegate {
public:
    // initWithCore: (a view made in loadView) and initWithCore:nibName:bundle: (the view from the
    // interface file).
    explicit Drevik_ViewController(const std::shared_ptr<Drevik_Core>& core);
    Drevik_ViewController(const std::shared_ptr<Drevik_Core>& core, std::string nibName,
                          std::shared_ptr<const Foundation::NSBundle> nibBundle);
    ~Drevik_ViewController() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The core while it lives, and its engine (not owned); none once the core is gone.
    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    iAudioEngine* audioEngine() const;
    // TOKEN_MAIN_SCREEN here; subclasses answer their own.
    ParameterObserver::Token parameterObserverToken() const override;

    // ---- Binding
    // Binds every control below the view (not looking into controls) that is not bound yet: the
    // screen becomes the target of its value-changed action; when its tag names a parameter a
    // kit control is bound to it (setParameter) and any other control shows its value, and unless
    // it is read-only it gets its overlay.
    void setupDescendantUiControlsWithView(UIKit::UIView& view);
    // Forgets every bound control and removes every overlay in the view's tree (the view
    // included), before it is discarded; targets and bindings stay with the controls.
    void finalizeDescendantUiControlsWithView(UIKit::UIView& view);
    // Whoever changes the tags of bound controls calls it.
    void rebuildControlDictionaly();
    // The controls bound so far, and those under a tag as of the last rebuild.
    const UIControlSet& boundControls() const { return setControls_; }
    std::vector<UIKit::UIControl*> controlsWithTag(UIKit::NSInteger tag) const;

    // ---- The parameter road
    // The action of every bound control for value-changed events.
    void actionParamUiValueChanged(UIKit::UIControl* sender);
    // Before and after a control writes its parameter; the value written is what the first
    // answers (the value unchanged here).
    virtual float parameterWillChangeByControl(UIKit::UIControl& control, int paramIndex, float normalizedValue);
    virtual void parameterDidChangeByControl(UIKit::UIControl& control, int paramIndex, float normalizedValue);
    // Writes the value into every control under the tag whose tag is still that and whose value
    // differs; `avoid` is not skipped for itself (an equal value leaves it alone).
    void setNormlizedValueToControls(float value, UIKit::NSInteger tag, const UIKit::UIControl* avoid);
    // The parameter's value into its controls; every parameter's, in ascending id order.
    virtual void updateUIWithParam(const Parameter& parameter);
    virtual void updateUI();

    // ---- From the core
    // Shown unless the change is the screen's own (a token that is not 0 and equals its own).
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    void onChangeSettingWithKey(const std::string& /*key*/) override {}
    void receiveMidi(const MidiMessage& /*message*/) override {}
    bool receivingMidi() const { return receivingMidi_; }
    // Joins or leaves the core's MIDI observers.
    void setReceivingMidi(bool receiving);

    // ---- MIDI learn
    bool showControlStatusView() const { return showControlStatusView_; }
    // Learn mode on shows every overlay, none selected; off also stops a learn in progress. Setting
    // the mode it is in does nothing.
    void setShowControlStatusView(bool show);
    // Deselects every overlay and shows or hides it by the mode.
    void refreshControlStatusViews();
    void deselectAllStatusViews();
    const std::set<std::shared_ptr<Drevik_ControlStatusView>>& controlStatusViews() const {
        return setControlStatusViews_;
    }
    // A tap on an overlay: selected, its parameter's mapping is removed, the other overlays are
    // deselected and the mapper learns that parameter; deselected, the mapper stops learning.
    void controlStatusViewDidSelect(Drevik_ControlStatusView& view, bool selected) override;
    void controlStatusViewDidLongPressed(Drevik_ControlStatusView& view, bool selected) override;
    // The editor changed the mapping of the parameter: its overlays redraw.
    void midiMapperElementViewControllerDidChangeMidiSource(Drevik_MidiMapperElmntVwCtrlr& editor,
                                                            int parameterID) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<Drevik_Core> core_;
    bool showControlStatusView_ = false;
    bool receivingMidi_ = false;
    UIControlSet setControls_;
    std::unordered_map<UIKit::NSInteger, std::vector<UIKit::UIControl*>> dicControls_;
    std::set<std::shared_ptr<Drevik_ControlStatusView>> setControlStatusViews_;
};

}  // namespace Drevik

#endif
