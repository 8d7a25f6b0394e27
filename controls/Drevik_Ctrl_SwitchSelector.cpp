/*
 * Steps a whole number on each completed press and shows it through the painter. Changes of the
 * value go through setValue, which cuts off the fraction before the base control stores it as a
 * float. A touch going down sets pressed_ and reports; lifting clears it, steps and reports again,
 * and drawRect reads the flag and the value at the next redraw. min_ and max_ steer only the step
 * on lift: setValue does not hold a value to them, so one set from outside can lie beyond the
 * range.
 */
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/ControlArithmetic.hpp"
#include "engine/SafeConversion.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::UIEvent;
using UIKit::UITouchSet;

Drevik_Ctrl_SwitchSelector::Drevik_Ctrl_SwitchSelector(const UIKit::CGRect& frame) : Drevik_Control(frame) {
    initialize_SwitchSelector();
}

Drevik_Ctrl_SwitchSelector::Drevik_Ctrl_SwitchSelector(UIKit::NSCoder& coder) : Drevik_Control(coder) {
    initialize_SwitchSelector();
}

Drevik_Ctrl_SwitchSelector::~Drevik_Ctrl_SwitchSelector() = default;

void Drevik_Ctrl_SwitchSelector::initialize_SwitchSelector() {
    setBackgroundColor(UIKit::UIColor::clearColor());
    min_ = 0;
    max_ = 1;
}

void Drevik_Ctrl_SwitchSelector::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_SwitchSelector>("Drevik_Ctrl_SwitchSelector", "Drevik_Control")
        .property("min", &Drevik_Ctrl_SwitchSelector::setMin)
        .property("max", &Drevik_Ctrl_SwitchSelector::setMax);
}

void Drevik_Ctrl_SwitchSelector::setParameter(Parameter* parameter) {
    // Null changes nothing here and is not handed to the base control.
    if (!parameter) return;
    if (const std::optional<ControlArithmetic::IntegerRange> range = ControlArithmetic::integerRangeOf(*parameter)) {
        // The ends are held at 0 before the cast, because a negative int cast to std::uint32_t
        // wraps: -1 would become 4294967295. A range of -5..10 is stored as 0..10. A parameter
        // without an integer range leaves both ends as they were.
        min_ = static_cast<std::uint32_t>(std::max(range->minimum, 0));
        max_ = static_cast<std::uint32_t>(std::max(range->maximum, 0));
    }
    Drevik_Control::setParameter(parameter);
}

std::uint32_t Drevik_Ctrl_SwitchSelector::wholeValue() const { return saturatingTruncate<std::uint32_t>(value()); }

void Drevik_Ctrl_SwitchSelector::setValue(float value) {
    if (std::isnan(value)) return;
    Drevik_Control::setValue(static_cast<float>(saturatingTruncate<std::uint32_t>(value)));
    setNeedsDisplay();
}

float Drevik_Ctrl_SwitchSelector::normalizedValue() const {
    return ControlArithmetic::normalizedFromUnsignedInteger(value());
}

void Drevik_Ctrl_SwitchSelector::setNormalizedValue(float value) {
    if (std::isnan(value)) return;
    setValue(static_cast<float>(ControlArithmetic::unsignedIntegerFromNormalized(value)));
}

void Drevik_Ctrl_SwitchSelector::touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    pressed_ = true;
    sendActions_SetValue();
    setNeedsDisplay();
}

void Drevik_Ctrl_SwitchSelector::touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    pressed_ = false;
    const std::uint32_t current = wholeValue();
    // With 0..3, 2 steps to 3 and 3 goes back to 0. The test is >= so that a value above max_ also
    // returns to min_, and since 1 is added only below max_, the sum cannot overflow.
    setValue(static_cast<float>(current >= max_ ? min_ : current + 1));
    sendActions_SetValue();
    setNeedsDisplay();
}

void Drevik_Ctrl_SwitchSelector::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    pressed_ = false;
    setNeedsDisplay();
    // Unlike the two handlers above, this one hands the touch on to the base control.
    Drevik_Control::touchesCancelled(touches, event);
}

void Drevik_Ctrl_SwitchSelector::drawRect(const UIKit::CGRect& rect) {
    Drevik_Painter::sharedInstance().drawSwitchSelectorWithFrame(rect, saturatingTruncate<int>(value()), pressed_,
                                                                 disabled(), variation());
}

}  // namespace Drevik
