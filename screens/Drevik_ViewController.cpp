/*
 * Keeps a screen's controls and the engine's parameters in step in both directions, joined by the
 * control's tag, which is the parameter ID. Binding gathers a view's controls, loads them from
 * their parameters and lays a status overlay over the writable ones. A touch writes the parameter
 * under the screen's token, and changes from the core go to the controls of that tag unless they
 * carry the same nonzero token. The overlays also choose the parameter for MIDI learn. The two
 * sets share ownership of controls and overlays, while dicControls_ is an index of raw pointers,
 * rebuilt whenever the control set changes.
 */
#include "screens/Drevik_ViewController.hpp"

#include <algorithm>

#include "controls/Drevik_Control.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Drevik_Core.hpp"

namespace Drevik {

using namespace UIKit;

// The core is held weakly, so a screen does not keep it alive; each use locks it first and does
// nothing when it is gone.
Drevik_ViewController::Drevik_ViewController(const std::shared_ptr<Drevik_Core>& core) : core_(core) {}

Drevik_ViewController::Drevik_ViewController(const std::shared_ptr<Drevik_Core>& core, std::string nibName,
                                             std::shared_ptr<const Foundation::NSBundle> nibBundle)
    : Drevik_Basic_ViewController(std::move(nibName), std::move(nibBundle)), core_(core) {}

Drevik_ViewController::~Drevik_ViewController() {
    // The core was given this as a raw pointer, so each registration must end before the object
    // does, including the MIDI one made by setReceivingMidi.
    if (const std::shared_ptr<Drevik_Core> core = core_.lock()) {
        core->removeParamObserver(this);
        core->removeAudioEngineObserver(this);
        core->removeSettingsObserver(this);
        core->removeMidiObserver(this);
    }
}

void Drevik_ViewController::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ViewController>("Drevik_ViewController", "Drevik_Basic_ViewController")
        .action("actionParamUiValueChanged:", &Drevik_ViewController::actionParamUiValueChanged);
}

iAudioEngine* Drevik_ViewController::audioEngine() const {
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    return core ? core->audioEngine() : nullptr;
}

ParameterObserver::Token Drevik_ViewController::parameterObserverToken() const {
    return ParameterObserver::TOKEN_MAIN_SCREEN;
}

// ---- Binding

void Drevik_ViewController::setupDescendantUiControlsWithView(UIView& view) {
    iAudioEngine* engine = audioEngine();
    // Without an engine nothing is recorded either, so the same view can be bound by a later call.
    if (engine == nullptr) return;
    ParameterManager& parameters = engine->parameterManager();
    UIControlSet newControls;
    // Targets and overlays are made for newControls only, while the index at the end is built from
    // setControls_, so the listing has to feed both.
    listupDescendantUiControls(view, setControls_, newControls);
    for (const std::shared_ptr<UIControl>& control : newControls) {
        // Added before the parameter is looked up, because the action looks it up again by tag at
        // each event: a control with no parameter now works once it is tagged with a valid one.
        control->addTarget(this, "actionParamUiValueChanged:", UIControlEventValueChanged);
        Parameter* parameter = parameters.getParameter(static_cast<int>(control->tag()));
        if (parameter == nullptr) continue;
        // A kit control is handed the parameter itself, other controls just its present value.
        // Read-only ones get no overlay, so they cannot be chosen for MIDI learn.
        if (auto* kitControl = dynamic_cast<Drevik_Control*>(control.get())) {
            kitControl->setParameter(parameter);
            if (kitControl->isReadOnly()) continue;
        } else {
            setUiControl_normalizedValue(*control, parameter->normalizedValue());
        }
        // The overlay becomes a sibling of its control, not a child, so a control without a
        // superview gets none.
        UIView* superview = control->superview();
        if (superview == nullptr) continue;
        auto overlay = std::make_shared<Drevik_ControlStatusView>(control.get(), &engine->midiParamMapper());
        overlay->setDelegate(this);
        // Follows the present mode, so a view bound during MIDI learn shows its overlays at once.
        overlay->setHidden(!showControlStatusView_);
        superview->addSubview(overlay);
        setControlStatusViews_.insert(overlay);
    }
    rebuildControlDictionaly();
}

// Forgets the controls and overlays under the view. The overlays are taken off the screen as well,
// but the controls stay in their view, which the caller removes.
void Drevik_ViewController::finalizeDescendantUiControlsWithView(UIView& view) {
    std::erase_if(setControls_,
                  [&view](const std::shared_ptr<UIControl>& control) { return control->isDescendantOfView(&view); });
    std::erase_if(setControlStatusViews_, [&view](const std::shared_ptr<Drevik_ControlStatusView>& overlay) {
        if (!overlay->isDescendantOfView(&view)) return false;
        overlay->removeFromSuperview();
        return true;
    });
    // Rebuilt before returning, since the erased controls may be destroyed soon and the index
    // would keep their raw pointers.
    rebuildControlDictionaly();
}

// Controls may share a tag: a knob and a slider both tagged 12 end in one list under 12. Tags are
// read only here, so re-tagging a control does not move it until the next rebuild.
void Drevik_ViewController::rebuildControlDictionaly() {
    dicControls_.clear();
    for (const std::shared_ptr<UIControl>& control : setControls_)
        dicControls_[control->tag()].push_back(control.get());
}

std::vector<UIControl*> Drevik_ViewController::controlsWithTag(NSInteger tag) const {
    const auto found = dicControls_.find(tag);
    return found == dicControls_.end() ? std::vector<UIControl*>() : found->second;
}

// ---- The parameter road

void Drevik_ViewController::actionParamUiValueChanged(UIControl* sender) {
    iAudioEngine* engine = audioEngine();
    if (sender == nullptr || engine == nullptr) return;
    const NSInteger tag = sender->tag();
    Parameter* parameter = engine->parameterManager().getParameter(static_cast<int>(tag));
    if (parameter == nullptr) return;
    const int id = parameter->id();
    // The hook may replace the value, and its answer, not the control's own value, is what the
    // parameter and the other controls receive.
    const float value = parameterWillChangeByControl(*sender, id, uiControl_normalizedValue(*sender));
    const int gesture = uiControl_gestureState(*sender);
    // Only 1 to 4 are carried over as event types: 3 is cast as it stands, while 0 or 7 becomes
    // NO_GESTURE.
    const auto event =
        gesture >= 1 && gesture <= 4 ? static_cast<AutomationEventType>(gesture) : AutomationEventType::NO_GESTURE;
    const ParameterObserver::Token token = parameterObserverToken();
    // The token marks the change as this screen's own. With a nonzero one didChangeParam skips the
    // echo, so the controls sharing the tag have to be updated directly afterwards.
    parameter->setNormalizedValue(value, token, event);
    // With token 0 the core's echo, which nobody skips, moves the other controls.
    if (token != 0) setNormlizedValueToControls(value, tag, sender);
    parameterDidChangeByControl(*sender, id, value);
}

float Drevik_ViewController::parameterWillChangeByControl(UIControl& /*control*/, int /*paramIndex*/,
                                                          float normalizedValue) {
    return normalizedValue;
}

void Drevik_ViewController::parameterDidChangeByControl(UIControl& /*control*/, int /*paramIndex*/,
                                                        float /*normalizedValue*/) {}

// Writes only where the value differs. If a control stands at 0.52 and
// parameterWillChangeByControl made it 0.5, that control is moved to 0.5 too; without such a
// change it already matches and is left alone.
void Drevik_ViewController::setNormlizedValueToControls(float value, NSInteger tag, const UIControl* /*avoid*/) {
    // A copy: writing a value may reach code that rebuilds the dictionary.
    for (UIControl* control : controlsWithTag(tag)) {
        // A control re-tagged since the last rebuild belongs to another parameter now.
        if (control->tag() == tag && uiControl_normalizedValue(*control) != value) {
            setUiControl_normalizedValue(*control, value);
        }
    }
}

void Drevik_ViewController::updateUIWithParam(const Parameter& parameter) {
    setNormlizedValueToControls(parameter.normalizedValue(), parameter.id(), nullptr);
}

void Drevik_ViewController::updateUI() {
    iAudioEngine* engine = audioEngine();
    if (engine == nullptr) return;
    // A local copy of the map, so code reached by writing a control cannot disturb the iteration.
    const ParameterManager::ParameterMap parameters = engine->parameterManager().getParameterMap();
    for (const auto& [id, parameter] : parameters) updateUIWithParam(*parameter);
}

// ---- From the core

void Drevik_ViewController::didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) {
    if (parameter == nullptr) return;
    // Token 0 is never skipped, even when it is this screen's own token.
    if (originatorToken != 0 && originatorToken == parameterObserverToken()) return;
    updateUIWithParam(*parameter);
}

void Drevik_ViewController::receiveAudioEngineNotificationWithID(int notificationID, int /*param*/) {
    // Learning has reached its mapping, so no overlay should stay selected. An override has to
    // call this version to keep that.
    if (notificationID == static_cast<int>(iAudioEngine::NotificationID::MIDI_MAPPING_CREATED)) {
        deselectAllStatusViews();
    }
}

// Unlike the three observers added in viewDidLoad, this one is opt-in. The flag is stored even
// without a core.
void Drevik_ViewController::setReceivingMidi(bool receiving) {
    receivingMidi_ = receiving;
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    if (!core) return;
    if (receiving) {
        core->addMidiObserver(this);
    } else {
        core->removeMidiObserver(this);
    }
}

// ---- MIDI learn

void Drevik_ViewController::setShowControlStatusView(bool show) {
    // An unchanged mode returns early, leaving selections and learning alone; viewDidLoad
    // therefore sets the flag to true before it asks for false.
    if (show == showControlStatusView_) return;
    if (!show) {
        if (iAudioEngine* engine = audioEngine()) engine->midiParamMapper().stopLearning();
    }
    for (const auto& overlay : setControlStatusViews_) {
        overlay->setSelected(false);
        overlay->setHidden(!show);
    }
    showControlStatusView_ = show;
}

void Drevik_ViewController::refreshControlStatusViews() {
    for (const auto& overlay : setControlStatusViews_) {
        overlay->setSelected(false);
        overlay->setHidden(!showControlStatusView_);
    }
}

void Drevik_ViewController::deselectAllStatusViews() {
    for (const auto& overlay : setControlStatusViews_) overlay->setSelected(false);
}

// Allows one parameter to be learned at a time. Selecting removes its old mapping, deselects the
// other overlays and starts learning; deselecting only stops learning, so the old mapping does not
// come back.
void Drevik_ViewController::controlStatusViewDidSelect(Drevik_ControlStatusView& view, bool selected) {
    iAudioEngine* engine = audioEngine();
    if (engine == nullptr) return;
    MidiParamMapper& mapper = engine->midiParamMapper();
    if (!selected) {
        mapper.stopLearning();
        return;
    }
    const int id = view.parameterIndex();
    mapper.removeElementByParamID(id);
    for (const auto& overlay : setControlStatusViews_) {
        if (overlay.get() != &view) overlay->setSelected(false);
    }
    mapper.startLearning(id);
}

void Drevik_ViewController::controlStatusViewDidLongPressed(Drevik_ControlStatusView& view, bool /*selected*/) {
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    if (!core) return;
    auto editor = std::make_shared<Drevik_MidiMapperElmntVwCtrlr>();
    // Delegate, engine and parameter are set before view() is called below, so they are in place
    // when the editor's view loads.
    editor->setDelegate(this);
    editor->setAudioEngine(core->audioEngine());
    editor->setParamIndex(view.parameterIndex());
    const bool onPhone =
        Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Phone;
    // Modal when the core asks for style 1, and in a plug-in on a phone whatever the style;
    // otherwise a popover of the editor's own size at the overlay.
    if (core->subViewControllerStyle() == 1 || (core->isPlugin() && onPhone)) {
        modalViewController(editor);
        return;
    }
    popoverViewController(editor, editor->view()->frame().size, &view, {}, UIPopoverArrowDirectionAny,
                          UIColor::whiteColor());
}

void Drevik_ViewController::midiMapperElementViewControllerDidChangeMidiSource(
    Drevik_MidiMapperElmntVwCtrlr& /*editor*/, int parameterID) {
    // More than one overlay can stand for the same parameter, so the loop does not stop at the
    // first match.
    for (const auto& overlay : setControlStatusViews_) {
        if (overlay->parameterIndex() == parameterID) overlay->setNeedsDisplay();
    }
}

void Drevik_ViewController::viewDidLoad() {
    Drevik_Basic_ViewController::viewDidLoad();
    setupDescendantUiControlsWithView(*view());
    setTintColorToDecendants(*view(), Drevik_Painter::sharedInstance().tintColor());
    // Every overlay ends hidden and any learn in progress stops.
    showControlStatusView_ = true;
    setShowControlStatusView(false);
    // Registered after the binding, so the first notification finds the controls, and here rather
    // than in the constructor, so a screen whose view never loads observes nothing.
    if (const std::shared_ptr<Drevik_Core> core = core_.lock()) {
        core->addParamObserver(this);
        core->addAudioEngineObserver(this);
        core->addSettingsObserver(this);
    }
}

void Drevik_ViewController::viewWillAppear(bool animated) {
    Drevik_Basic_ViewController::viewWillAppear(animated);
    // Reads all parameters afresh at each appearance. The call is virtual, so the main screen's
    // preset name is refreshed with them.
    updateUI();
}

}  // namespace Drevik
