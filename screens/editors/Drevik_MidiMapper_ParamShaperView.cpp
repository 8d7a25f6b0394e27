/*
 * Edits the curve of one parameter's MIDI mapping directly in the mapper's element. touchesBegan
 * picks a point and records its height, touchesMoved turns finger travel into a new height, and
 * setOperatingPosValue writes it and asks for a redraw, which drawRect serves from the same
 * element. Parameter and element are looked up again on each call, so a new index or engine counts
 * from the next call. The touch methods share the chosen point, a running value and the last touch
 * position, so a move relies on the touch-down before it.
 */
#include "screens/editors/Drevik_MidiMapper_ParamShaperView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/iAudioEngine.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UITapGestureRecognizer.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_MidiMapper_ParamShaperView::Drevik_MidiMapper_ParamShaperView(const CGRect& frame) : UIView(frame) {
    initialize_ParamShaperView();
}

Drevik_MidiMapper_ParamShaperView::Drevik_MidiMapper_ParamShaperView(NSCoder& coder) : UIView(coder) {
    initialize_ParamShaperView();
}

void Drevik_MidiMapper_ParamShaperView::initialize_ParamShaperView() {
    // The selector text has to match the action name given in registerClass, which ties it to the
    // method.
    auto doubleTap = std::make_shared<UITapGestureRecognizer>(this, "selTapGesture:");
    doubleTap->setNumberOfTapsRequired(2);
    addGestureRecognizer(doubleTap);
}

void Drevik_MidiMapper_ParamShaperView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_MidiMapper_ParamShaperView>("Drevik_MidiMapper_ParamShaperView", "UIView")
        .action("selTapGesture:", &Drevik_MidiMapper_ParamShaperView::selTapGesture);
}

Parameter* Drevik_MidiMapper_ParamShaperView::parameter() const {
    return audioEngine_ ? audioEngine_->parameterManager().getParameter(paramIndex_) : nullptr;
}

bool Drevik_MidiMapper_ParamShaperView::isFloatParam() const {
    const Parameter* found = parameter();
    return found && (found->type() == Parameter::Type::SFLOAT || found->type() == Parameter::Type::UFLOAT);
}

bool Drevik_MidiMapper_ParamShaperView::isIntParam() const {
    const Parameter* found = parameter();
    return found && (found->type() == Parameter::Type::SINT || found->type() == Parameter::Type::UINT);
}

MidiParamMapper::Element* Drevik_MidiMapper_ParamShaperView::midiParamMapperElement() const {
    return audioEngine_ ? audioEngine_->midiParamMapper().findElement(paramIndex_) : nullptr;
}

float Drevik_MidiMapper_ParamShaperView::operatingPosValue() const {
    const MidiParamMapper::Element* element = midiParamMapperElement();
    if (element == nullptr) return 0.0f;
    const Math::Shaper1bp& curve = element->shaper();
    switch (operatingPos_) {
        case 0:
            return curve.yL();
        case 1:
            return curve.yC();
        default:
            return curve.yR();
    }
}

// Writes the value as given; touchesMoved has already limited it to 0..1 and rounded it.
void Drevik_MidiMapper_ParamShaperView::setOperatingPosValue(float value) {
    MidiParamMapper::Element* element = midiParamMapperElement();
    if (element == nullptr) return;
    Math::Shaper1bp& curve = element->shaper();
    if (isFloatParam()) {
        switch (operatingPos_) {
            case 0:
                curve.setYL(value);
                break;
            case 1:
                curve.setYC(value);
                break;
            default:
                curve.setYR(value);
                break;
        }
    } else if (operatingPos_ == 0) {
        // The line has to stay straight, so the breakpoint goes halfway between the new left end
        // and the present right end: value 0.2 with yR 1.0 gives 0.2 + 0.8 * 0.5 = 0.6. A missing
        // parameter also lands here, because isFloatParam is then false.
        curve.setYL(value);
        curve.setYC(value + (curve.yR() - value) * 0.5f);
    } else if (operatingPos_ == 2) {
        // The same midpoint reckoned from the right: value 0.8 with yL 0.2 gives 0.8 - 0.6 * 0.5 =
        // 0.5.
        curve.setYC(value - (value - curve.yL()) * 0.5f);
        curve.setYR(value);
    } else {
        // The middle of a straight line is not a free point, so nothing changes and no redraw is
        // asked for.
        return;
    }
    setNeedsDisplay();
}

void Drevik_MidiMapper_ParamShaperView::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* touch = touches.anyObject();
    if (touch == nullptr) return;
    const CGPoint location = touch->locationInView(this);
    const CGFloat width = bounds().size.width;
    // With a width of 300, x below 100 gives 0, from there to below 200 gives 1, and the rest
    // gives 2. The choice holds for the whole drag, even if the finger wanders into another third.
    operatingPos_ = location.x < width / 3.0 ? 0 : location.x < width * 2.0 / 3.0 ? 1 : 2;
    // Starts the drag from the curve's current height, so the point does not jump to the finger.
    operatingPosValue_internal_ = operatingPosValue();
    lastTouchPoint_ = location;
}

void Drevik_MidiMapper_ParamShaperView::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* touch = touches.anyObject();
    const CGFloat height = bounds().size.height;
    // A view of no height has no travel to measure a drag by.
    if (touch == nullptr || !(height > 0.0) || !std::isfinite(height)) return;
    const CGPoint location = touch->locationInView(this);
    // y grows downward, so last minus current is positive for an upward move. On a view 200 high,
    // 30 points up give 30 / 200 / 3 = 0.05.
    const auto step = static_cast<float>((lastTouchPoint_.y - location.y) / height / 3.0);
    // The running value stays unrounded: 1 point on a height of 200 adds about 0.0017, which
    // rounding to hundredths at each event would lose. Because it is clamped, travel past an end
    // is not stored up and turning back acts at once.
    const float value = std::clamp(operatingPosValue_internal_ + step, 0.0f, 1.0f);
    operatingPosValue_internal_ = value;
    const float steps = isFloatParam() ? 100.0f : 127.0f;
    // For a float parameter 0.437 becomes 44 / 100 = 0.44; otherwise 0.5 becomes 64 / 127, about
    // 0.504.
    setOperatingPosValue(std::round(value * steps) / steps);
    lastTouchPoint_ = location;
}

void Drevik_MidiMapper_ParamShaperView::drawRect(const CGRect& rect) {
    const CGRect frame = CGRectInset(rect, kInset, kInset);
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    const MidiParamMapper::Element* element = midiParamMapperElement();
    const Parameter* shaped = parameter();
    if (element == nullptr || shaped == nullptr) {
        painter.drawShaperWithFrame(frame, true, 0.0, 0.5, 1.0);
        return;
    }
    const Math::Shaper1bp& curve = element->shaper();
    if (isFloatParam()) {
        painter.drawShaperWithFrame(frame, false, curve.yL(), curve.yC(), curve.yR());
        return;
    }
    painter.drawIntShaperWithFrame(frame, false, curve.yL(), curve.yR(), shaped->normalizedMinValue(),
                                   shaped->normalizedMaxValue());
}

void Drevik_MidiMapper_ParamShaperView::selTapGesture(UITapGestureRecognizer* /*recognizer*/) {
    MidiParamMapper::Element* element = midiParamMapperElement();
    const Parameter* shaped = parameter();
    if (element == nullptr || shaped == nullptr) return;
    const float lower = shaped->normalizedMinValue();
    const float upper = shaped->normalizedMaxValue();
    Math::Shaper1bp& curve = element->shaper();
    curve.setYL(lower);
    // Uses the yL just set, so the order matters: limits 0.2 and 0.8 give 0.2 + 0.6 * 0.5 = 0.5, a
    // straight line for float parameters too.
    curve.setYC(curve.yL() + (upper - lower) * 0.5f);
    curve.setYR(upper);
    setNeedsDisplay();
}

}  // namespace Drevik
