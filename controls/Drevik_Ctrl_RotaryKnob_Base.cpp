/*
 * Turns finger movement into a knob position between 0 and 1 and has the painter draw it. A drag
 * starts in beginDragAt(), which takes the starting angle; each updateInternalValue() then adds
 * the movement since the last step, measured from the last point in linear mode and from
 * lastAngle_ in circular mode, and moves that reference on.
 */
#include "controls/Drevik_Ctrl_RotaryKnob_Base.hpp"

#include <cmath>
#include <numbers>
#include <optional>

#include "controls/ControlArithmetic.hpp"
#include "painter/Drevik_Painter.hpp"
#include "plugin/RotaryKnobControlType.hpp"

namespace Drevik {

using UIKit::CGPoint;

Drevik_Ctrl_RotaryKnob_Base::Drevik_Ctrl_RotaryKnob_Base(const UIKit::CGRect& frame) : Drevik_PositionControl(frame) {
    initialize_Knob_Base();
}

Drevik_Ctrl_RotaryKnob_Base::Drevik_Ctrl_RotaryKnob_Base(UIKit::NSCoder& coder) : Drevik_PositionControl(coder) {
    initialize_Knob_Base();
}

Drevik_Ctrl_RotaryKnob_Base::~Drevik_Ctrl_RotaryKnob_Base() = default;

void Drevik_Ctrl_RotaryKnob_Base::initialize_Knob_Base() {
    linerResolution_ = 250.0f;
    linerFineResolutionRatio_ = 20.0f;
}

void Drevik_Ctrl_RotaryKnob_Base::registerClass(UIKit::UIClassRegistry& registry) {
    auto builder = registry.add<Drevik_Ctrl_RotaryKnob_Base>("Drevik_Ctrl_RotaryKnob_Base", "Drevik_Control");
    addProperties(builder);
    builder.property("linerResolution", &Drevik_Ctrl_RotaryKnob_Base::setLinerResolution)
        .property("linerFineResolutionRatio", &Drevik_Ctrl_RotaryKnob_Base::setLinerFineResolutionRatio);
}

void Drevik_Ctrl_RotaryKnob_Base::setControlTypeToLinear(bool linear) {
    RotaryKnobControlType::setControlTypeToLinear(linear);
}

bool Drevik_Ctrl_RotaryKnob_Base::isControlTypeLinear() { return RotaryKnobControlType::isControlTypeLinear(); }

float Drevik_Ctrl_RotaryKnob_Base::touchAngle(CGPoint point) const {
    const UIKit::CGRect box = bounds();
    return touchAngle(point, {box.origin.x + box.size.width / 2.0, box.origin.y + box.size.height / 2.0});
}

void Drevik_Ctrl_RotaryKnob_Base::beginDragAt(CGPoint point) {
    Drevik_PositionControl::beginDragAt(point);
    // Without this the first circular step would be measured from the angle the previous drag left
    // behind.
    lastAngle_ = touchAngle(point);
}

void Drevik_Ctrl_RotaryKnob_Base::updateInternalValue(CGPoint point) {
    const CGPoint last = lastTouchPoint();
    float position = trueInternaValue();
    // y grows downward, so last.y - point.y is positive for an upward drag. With the default
    // settings 25 points up add 25 / 250 = 0.1, and 25 points to the right add 25 / (250 * 20) =
    // 0.005.
    if (isControlTypeLinear()) {
        // A resolution of 0 (or not finite) from an interface file moves nothing.
        const std::optional<double> step =
            isHorizontalMovement(touchAngle(point, last))
                ? ControlArithmetic::quotientBySize(point.x - last.x,
                                                    static_cast<double>(linerResolution_) * linerFineResolutionRatio_)
                : ControlArithmetic::quotientBySize(last.y - point.y, linerResolution_);
        if (step) position += static_cast<float>(*step);
    } else {
        const float angle = touchAngle(point);
        const float turned = angle - lastAngle_;
        // Taken over even when the step is then refused: going from 3.0 to -3.0 gives -6.0, which
        // moves nothing, and the next step counts from -3.0.
        lastAngle_ = angle;
        if (std::fabs(turned) < std::numbers::pi_v<float>) {
            // A quarter turn adds 0.5 * 0.6 = 0.3, so the whole range takes 300 degrees.
            position += static_cast<float>(turned / std::numbers::pi * 0.6);
        }
    }
    position = static_cast<float>(ControlArithmetic::clampedToUnit(position));
    // At an end the clamped position is unchanged and nothing is stored, yet the last point still
    // moves on, so turning back takes effect at once.
    if (position != trueInternaValue()) setInternalValue(position);
    setLastTouchPoint(point);
}

void Drevik_Ctrl_RotaryKnob_Base::drawRect(const UIKit::CGRect& rect) {
    Drevik_Painter::sharedInstance().drawKnobWithFrame(rect, indicatorPosition(), disabled(), isBipole(), variation());
}

}  // namespace Drevik
