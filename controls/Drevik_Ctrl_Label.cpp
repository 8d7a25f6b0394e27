/*
 * Builds a text from a number each time the label is drawn. A value write only stores the number
 * and asks for a redraw; drawing then calls text(), which reads the bound parameter's concrete
 * value, scales it, formats it by the parameter's type and adds the text before and after.
 */
#include "controls/Drevik_Ctrl_Label.hpp"

#include <cmath>

#include "engine/NumberText.hpp"
#include "engine/Parameter.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// printf's "%+d" and "%+.2f", in the C notation.
std::string withSign(std::string number, bool negative) { return negative ? number : "+" + number; }

// Takes the number after scaling, so integer types are truncated last: 2.9 gives "+2" for a signed
// integer and "2" for an unsigned one.
std::string numberText(Parameter::Type type, float shown) {
    switch (type) {
        case Parameter::Type::SINT: {
            if (shown == 0) return "0";
            const int whole = saturatingTruncate<int>(shown);
            return withSign(NumberText::integer(whole), whole < 0);
        }
        case Parameter::Type::UINT:
            return NumberText::integer(saturatingTruncate<int>(shown));
        case Parameter::Type::SFLOAT:
            // Negative zero compares equal to 0 and leaves here, so it is never written with a
            // sign.
            if (shown == 0) return "0.00";
            // The sign is taken from the number before rounding: -0.001 counts as negative and
            // gets no plus.
            return withSign(NumberText::fixed(shown, 2), std::signbit(shown));
        case Parameter::Type::UFLOAT:
            return NumberText::fixed(shown, 2);
        default:
            // The scaled number decides here as well: a parameter at 0 with an offset of 1 reads
            // "On".
            return shown != 0 ? "On" : "Off";
    }
}

}  // namespace

Drevik_Ctrl_Label::Drevik_Ctrl_Label(const CGRect& frame) : Drevik_Ctrl_DirectValue(frame) { initialize_label(); }

Drevik_Ctrl_Label::Drevik_Ctrl_Label(NSCoder& coder) : Drevik_Ctrl_DirectValue(coder) { initialize_label(); }

void Drevik_Ctrl_Label::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_Ctrl_Label>("Drevik_Ctrl_Label", "Drevik_Control")
        .property("fontName", &Drevik_Ctrl_Label::setFontName)
        .property("fontSize", &Drevik_Ctrl_Label::setFontSize)
        .property("color", &Drevik_Ctrl_Label::setColor)
        .property("offset", &Drevik_Ctrl_Label::setOffset)
        .property("multiplier", &Drevik_Ctrl_Label::setMultiplier)
        .property("prefix", &Drevik_Ctrl_Label::setPrefix)
        .property("surfix", &Drevik_Ctrl_Label::setSurfix);
}

// Both constructors run this. A multiplier of 1 and an offset of 0 show the concrete value
// unchanged.
void Drevik_Ctrl_Label::initialize_label() {
    fontName_ = "Helvetica-Light";
    fontSize_ = 10;
    color_ = UIColor::blackColor();
    offset_ = 0;
    multiplier_ = 1;
    prefix_.clear();
    surfix_.clear();
    setBackgroundColor(UIColor::clearColor());
}

void Drevik_Ctrl_Label::setValue(float value) {
    Drevik_Control::setValue(value);
    setNeedsDisplay();
}

float Drevik_Ctrl_Label::displayValueFromConcreteValue(float x, float m, float o) const { return std::fma(x, m, o); }

std::string Drevik_Ctrl_Label::text() const {
    std::string number;
    if (const Parameter* bound = parameter()) {
        // The scaling call is virtual, so a subclass can change the mapping and keep the
        // formatting. With multiplier 100 and offset -50, a signed float of 0.25 becomes -25 and
        // reads "-25.00".
        number = numberText(bound->type(), displayValueFromConcreteValue(bound->concreteValue(), multiplier_, offset_));
    } else {
        // Multiplier and offset are not applied without a parameter; the surrounding texts still
        // are.
        number = NumberText::fixed(value(), 2);
    }
    return prefix_ + number + surfix_;
}

void Drevik_Ctrl_Label::drawRect(const CGRect& rect) {
    NSStringAttributes attributes;
    // If no font has the stored name, the default font is used at the same size, so the text is
    // still drawn.
    attributes.font =
        UIFont::fontWithName(fontName_, fontSize_).value_or(UIFont::defaultFont().fontWithSize(fontSize_));
    attributes.foregroundColor = color_;
    attributes.alignment = NSTextAlignment::Center;
    drawInRect(text(), rect, attributes);
}

}  // namespace Drevik
