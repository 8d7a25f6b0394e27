#ifndef DREVIK_CONTROLS_DREVIK_POSITIONCONTROL_HPP
#define DREVIK_CONTROLS_DREVIK_POSITIONCONTROL_HPP

#include "controls/Drevik_Control.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

// What knobs and sliders share: a position 0..1 (the internal value) that a finger drags, a
// default position that a double tap restores, and the value as a unipolar 0..1 or a bipolar
// -1..1 (2 x position - 1). The normalised value is the position itself; bipolarity only changes
// the value. A drag reports begin, an update per movement and end (also on a cancel). NaN given
// to any setter is ignored. Main thread only.
class Drevik_PositionControl : public Drevik_Control {
public:
    ~Drevik_PositionControl() override;

    // ---- Values
    // 2i - 1 when bipolar, else i; and back, (v + 1) / 2 or v.
    float convertTo_external_from(float internal) const;
    float convertTo_internal_from(float value) const;
    // The position converted; setting it moves the position (held to 0..1) and reports the
    // value through the base control's setValue (so the delegate hears a real change once).
    float value() const override;
    void setValue(float value) override;
    float defaultValue() const override;
    void setDefaultValue(float value) override;
    float normalizedValue() const override { return internalValue(); }
    void setNormalizedValue(float value) override { setInternalValue(value); }
    float normalizedDefaultValue() const override { return internalDefaultValue(); }
    void setNormalizedDefaultValue(float value) override { setInternalDefaultValue(value); }

    // The position as shown; subclasses with detents may hold it on a detent.
    virtual float internalValue() const { return internalValue_; }
    // Stores the position held to 0..1, reports the value and redraws.
    virtual void setInternalValue(float position);
    // The position the finger has dragged to, never held.
    float trueInternaValue() const { return internalValue_; }
    float internalDefaultValue() const { return internalDefaultValue_; }
    void setInternalDefaultValue(float position);
    // What the painter draws.
    float indicatorPosition() const { return internalValue(); }
    // Sent when a finger lifts; empty here.
    virtual void onFinishChangeValue();

    bool isBipole() const { return isBipole_; }
    void setIsBipole(bool bipole) { isBipole_ = bipole; }
    UIKit::CGPoint lastTouchPoint() const { return lastTouchPoint_; }
    void setLastTouchPoint(UIKit::CGPoint point) { lastTouchPoint_ = point; }

    // +touchAngle:lastPoint: the direction of the movement from `last` to `point`, in 0..2pi:
    // 0 straight down, pi/2 left, pi up, 3pi/2 right (growing clockwise on the screen).
    static float touchAngle(UIKit::CGPoint point, UIKit::CGPoint last);
    // Whether a movement in that direction counts as sideways: within 45 degrees of left or right.
    static bool isHorizontalMovement(float direction);

    // ---- The drag
    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    // A double tap (tap count 2) restores the default position; then onFinishChangeValue.
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    // Ends the gesture where it is.
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    // Registers what knobs and sliders take from interface files: isBipole, internalValue,
    // internalDefaultValue.
    template <class T>
    static void addProperties(UIKit::UIClassRegistry::Builder<T>& builder) {
        builder.property("isBipole", &Drevik_PositionControl::setIsBipole)
            .property("internalValue", &Drevik_PositionControl::setInternalValue)
            .property("internalDefaultValue", &Drevik_PositionControl::setInternalDefaultValue);
    }

protected:
    // Both run initialize_PositionControl (a clear background).
    explicit Drevik_PositionControl(const UIKit::CGRect& frame);
    explicit Drevik_PositionControl(UIKit::NSCoder& coder);

    // A finger came down at the point (in the control's coordinates).
    virtual void beginDragAt(UIKit::CGPoint point) { lastTouchPoint_ = point; }
    // One drag step to the point.
    virtual void updateInternalValue(UIKit::CGPoint point) = 0;

private:
    void initialize_PositionControl();

    float internalValue_ = 0.0f;
    float internalDefaultValue_ = 0.0f;
    bool isBipole_ = false;
    UIKit::CGPoint lastTouchPoint_;
};

}  // namespace Drevik

#endif
