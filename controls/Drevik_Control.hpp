#ifndef DREVIK_CONTROLS_DREVIK_CONTROL_HPP
#define DREVIK_CONTROLS_DREVIK_CONTROL_HPP

#include "platform/ui/UIControl.hpp"

namespace Drevik {

class Drevik_Control;
class Parameter;

// Told of every real change of a control's value, whatever made it (a finger, the screen
// following its parameter, code). The object must be an NSObject: the control holds it weakly.
class Drevik_ControlDelegate {
public:
    virtual ~Drevik_ControlDelegate() = default;
    // Drevik_Control:valueChanged:
    virtual void Drevik_ControlValueChanged(Drevik_Control& control, float value) = 0;
};

// The base of every control that can stand for an engine parameter. It keeps a value in its own
// units, the value and default on the parameter's 0..1 scale, the bound parameter (not owned), a
// weak delegate, a disabled flag and a style number (variation) for the painter, and the gesture
// state of its last report.
//
// A control never sets its parameter. When a finger moves it, it updates its value and sends its
// value-changed actions with a gesture state (1 begin, 2 update, 3 end, 4 a single change, the
// engine's automation event types), which targets read inside the action; the screen sets the
// parameter from normalizedValue and gestureState, and writes changes from elsewhere back with
// setNormalizedValue. Subclasses map value and normalised value and draw through the painter,
// one call per drawing pass; this class draws nothing and stores both as given.
//
// Touches: with passthroughTouchEventsToSuperView every phase goes to the superview unchanged;
// otherwise each phase first runs its hook (onTouchesBegan, ...; empty here) and then the
// platform control's tracking. Subclasses that must work inside the sliding container
// (Drevik_DrawingOperationableControlsContainerView) act in the hooks. `disabled` is only drawn:
// a disabled control still takes touches. Main thread only.
class Drevik_Control : public UIKit::UIControl {
public:
    // initWithFrame:, initWithCoder:; both run init_Drevik_Control.
    explicit Drevik_Control(const UIKit::CGRect& frame = {});
    explicit Drevik_Control(UIKit::NSCoder& coder);
    ~Drevik_Control() override;

    // Registers the class and what interface files set on it: variation, value, defaultValue,
    // normalizedValue, normalizedDefaultValue, disabled, passthroughTouchEventsToSuperView.
    static void registerClass(UIKit::UIClassRegistry& registry);

    // Binds the parameter and shows it: its normalised default, then its normalised value, through
    // the subclass's setters. A null parameter is ignored.
    virtual void setParameter(Parameter* parameter);
    Parameter* parameter() const { return parameter_; }

    // Stores the value and tells the delegate when it differs from the one held (a NaN on either
    // side counts as a difference). Neither redraws nor sends an action.
    virtual void setValue(float value);
    virtual float value() const { return value_; }
    virtual void setDefaultValue(float value) { defaultValue_ = value; }
    virtual float defaultValue() const { return defaultValue_; }
    virtual void setNormalizedValue(float value) { normalizedValue_ = value; }
    virtual float normalizedValue() const { return normalizedValue_; }
    virtual void setNormalizedDefaultValue(float value) { normalizedDefaultValue_ = value; }
    virtual float normalizedDefaultValue() const { return normalizedDefaultValue_; }

    // Redraws only when the flag changes.
    void setDisabled(bool disabled);
    bool disabled() const { return disabled_; }
    void setDelegate(Drevik_ControlDelegate* delegate) { delegate_ = delegate; }
    Drevik_ControlDelegate* delegate() const { return delegate_.get(); }
    void setVariation(int variation) { variation_ = variation; }
    int variation() const { return variation_; }
    void setGestureState(int state) { gestureState_ = state; }
    int gestureState() const { return gestureState_; }
    void setPassthroughTouchEventsToSuperView(bool passthrough) { passthroughTouchEventsToSuperView_ = passthrough; }
    bool passthroughTouchEventsToSuperView() const { return passthroughTouchEventsToSuperView_; }
    // A control that only shows its parameter; none here.
    virtual bool isReadOnly() const { return false; }

    // Set the gesture state to 1, 2, 3 or 4 and send the value-changed actions.
    void sendActions_BeginGesture() { sendValueChangedActions(1); }
    void sendActions_UpdateGesture() { sendValueChangedActions(2); }
    void sendActions_EndGesture() { sendValueChangedActions(3); }
    void sendActions_SetValue() { sendValueChangedActions(4); }

    // The views listing adds the value on both scales, the disabled flag, the variation and the bound
    // parameter's id (0 when unbound).
    void describe(Foundation::PropertyList& entry) const override;

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    // What the control does with a touch phase, also when the sliding container hands it a finger
    // that slid onto it; empty here.
    virtual void onTouchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event);
    virtual void onTouchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event);
    virtual void onTouchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event);
    virtual void onTouchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event);

private:
    using TouchPhase = void (UIKit::UIResponder::*)(const UIKit::UITouchSet&, UIKit::UIEvent*);

    void init_Drevik_Control();
    // With pass-through on, hands the phase to the superview and answers true.
    bool passedToSuperview(TouchPhase phase, const UIKit::UITouchSet& touches, UIKit::UIEvent* event);
    void sendValueChangedActions(int gestureState);

    float value_ = 0.0f;
    bool disabled_ = false;
    Parameter* parameter_ = nullptr;
    Foundation::Weak<Drevik_ControlDelegate> delegate_;
    float defaultValue_ = 0.0f;
    float normalizedValue_ = 0.0f;
    float normalizedDefaultValue_ = 0.0f;
    int variation_ = 0;
    int gestureState_ = 0;
    bool passthroughTouchEventsToSuperView_ = false;
};

}  // namespace Drevik

#endif
