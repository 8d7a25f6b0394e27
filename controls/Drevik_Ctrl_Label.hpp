#ifndef DREVIK_CONTROLS_DREVIK_CTRL_LABEL_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_LABEL_HPP

#include <string>

#include "controls/Drevik_Ctrl_DirectValue.hpp"
#include "platform/ui/UIColor.hpp"

namespace Drevik {

// A read-only text of the bound parameter's value: its concrete value times the multiplier plus
// the offset, written by the parameter's type ("+3" or "0" for a signed integer, "3" for an
// unsigned one, "-50.00" or "0.00" for a signed float, "0.25" for an unsigned float, "On" or "Off"
// for the rest), between the prefix and the suffix; without a parameter its own value with two
// decimals. Numbers are written with a decimal point whatever the process's locale is. Drawn
// centred at the top of its bounds in its font and colour. The normalised value only triggers the
// redraw. Main thread only.
class Drevik_Ctrl_Label : public Drevik_Ctrl_DirectValue {
public:
    explicit Drevik_Ctrl_Label(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Label(UIKit::NSCoder& coder);

    // Interface files set fontName, fontSize, color, offset, multiplier, prefix and surfix.
    static void registerClass(UIKit::UIClassRegistry& registry);

    bool isReadOnly() const override { return true; }

    // Redraws.
    void setValue(float value) override;

    // The number shown for a concrete value: x times m plus o, in one fused step.
    virtual float displayValueFromConcreteValue(float x, float m, float o) const;
    // What the label shows now.
    std::string text() const;

    void drawRect(const UIKit::CGRect& rect) override;

    // Plain stored properties: they show at the next drawing.
    const std::string& fontName() const { return fontName_; }
    void setFontName(const std::string& name) { fontName_ = name; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    const UIKit::UIColor& color() const { return color_; }
    void setColor(const UIKit::UIColor& color) { color_ = color; }
    float offset() const { return offset_; }
    void setOffset(float offset) { offset_ = offset; }
    float multiplier() const { return multiplier_; }
    void setMultiplier(float multiplier) { multiplier_ = multiplier; }
    const std::string& prefix() const { return prefix_; }
    void setPrefix(const std::string& prefix) { prefix_ = prefix; }
    const std::string& surfix() const { return surfix_; }
    void setSurfix(const std::string& surfix) { surfix_ = surfix; }

private:
    void initialize_label();

    std::string fontName_;
    int fontSize_ = 0;
    UIKit::UIColor color_ = UIKit::UIColor::blackColor();
    float offset_ = 0;
    float multiplier_ = 1;
    std::string prefix_;
    std::string surfix_;
};

}  // namespace Drevik

#endif
