/*
 * Keeps a whole number in the base class's float value and has the painter draw it. Value writes,
 * normalised ones and steps included, pass through setValue, which truncates and asks for a
 * redraw. A touch sets the pressed flag, and lifting steps the value if that is enabled and then
 * clears the flag.
 */
#include "controls/Drevik_Ctrl_Image.hpp"

#include <algorithm>

#include "controls/ControlArithmetic.hpp"
#include "engine/SafeConversion.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_Ctrl_Image::Drevik_Ctrl_Image(const CGRect& frame) : Drevik_Control(frame) { initialize_image(); }

Drevik_Ctrl_Image::Drevik_Ctrl_Image(NSCoder& coder) : Drevik_Control(coder) { initialize_image(); }

void Drevik_Ctrl_Image::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_Image>("Drevik_Ctrl_Image", "Drevik_Control")
        .property("badge", &Drevik_Ctrl_Image::setBadge)
        .property("cornerRadius", &Drevik_Ctrl_Image::setCornerRadius)
        .property("touchOperated", &Drevik_Ctrl_Image::setTouchOperated)
        .property("min", &Drevik_Ctrl_Image::setMin)
        .property("max", &Drevik_Ctrl_Image::setMax);
}

void Drevik_Ctrl_Image::initialize_image() {
    setBackgroundColor(UIColor::clearColor());
    min_ = 0;
    max_ = 1;
}

std::uint32_t Drevik_Ctrl_Image::wholeValue() const { return saturatingTruncate<std::uint32_t>(value()); }

void Drevik_Ctrl_Image::setValue(float value) {
    // A float holds every whole number exactly only up to 16777216; larger ones may be rounded.
    Drevik_Control::setValue(static_cast<float>(saturatingTruncate<std::uint32_t>(value)));
    setNeedsDisplay();
}

float Drevik_Ctrl_Image::normalizedValue() const { return ControlArithmetic::normalizedFromUnsignedInteger(value()); }

void Drevik_Ctrl_Image::setNormalizedValue(float value) {
    setValue(static_cast<float>(ControlArithmetic::unsignedIntegerFromNormalized(value)));
}

void Drevik_Ctrl_Image::setParameter(Parameter* parameter) {
    // Null is ignored, so the earlier binding and limits stay.
    if (!parameter) return;
    // A range of -64 to 63 becomes 0 to 63; a parameter without an integer range leaves the limits
    // alone but is still bound.
    if (const auto range = ControlArithmetic::integerRangeOf(*parameter)) {
        min_ = static_cast<std::uint32_t>(std::max(range->minimum, 0));
        max_ = static_cast<std::uint32_t>(std::max(range->maximum, 0));
    }
    Drevik_Control::setParameter(parameter);
}

void Drevik_Ctrl_Image::setCornerRadius(float radius) {
    cornerRadius_ = radius;
    // Written as a negation so that NaN, which fails every comparison, leaves here too.
    if (!(radius > 0)) return;
    layer().setCornerRadius(radius);
    layer().setMaskedCorners(kCALayerAllCorners);
    setClipsToBounds(true);
}

void Drevik_Ctrl_Image::touchesBegan(const UITouchSet&, UIEvent*) {
    pressed_ = true;
    setNeedsDisplay();
}

void Drevik_Ctrl_Image::touchesEnded(const UITouchSet&, UIEvent*) {
    // A virtual call: subclasses replace the step with their own response, as the combo box does
    // with its list.
    if (touchOperated_) touchOperatedRelease();
    release();
}

void Drevik_Ctrl_Image::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    // Only the pressed look is undone; a cancelled touch never steps the value.
    release();
    Drevik_Control::touchesCancelled(touches, event);
}

void Drevik_Ctrl_Image::touchOperatedRelease() {
    // Added in 64 bits, so that a step from 4294967295 exceeds the maximum and wraps to the
    // minimum instead of overflowing. With limits 0 to 2 the taps give 1, 2, 0.
    std::uint64_t next = std::uint64_t{wholeValue()} + 1;
    if (next > max_) next = min_;
    setValue(static_cast<float>(next));
    sendActions_SetValue();
}

void Drevik_Ctrl_Image::release() {
    pressed_ = false;
    setNeedsDisplay();
}

void Drevik_Ctrl_Image::drawRect(const CGRect& rect) {
    // The painter takes a signed int, so the number is capped at the largest one rather than
    // turning negative.
    Drevik_Painter::sharedInstance().drawImageWithFrame(
        rect, static_cast<int>(std::min<std::uint32_t>(wholeValue(), 0x7fffffff)), isSelected(), pressed_, disabled(),
        badge_, variation());
}

}  // namespace Drevik
