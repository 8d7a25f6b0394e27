#ifndef DREVIK_CONTROLS_DREVIK_CTRL_SWITCHSELECTOR_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_SWITCHSELECTOR_HPP

#include <cstdint>

#include "controls/Drevik_Control.hpp"

namespace Drevik {

// A push button that steps a whole number through min..max, one step each time the finger lifts,
// wrapping from past max to min. Its normalised value is the engine's unsigned integer
// normalisation, v / 127. A press reports two single changes (gesture state 4): the old value
// when the finger goes down, the new one when it lifts; a cancelled touch only releases it.
// Bound to an integer parameter it takes the parameter's range, a negative end counting as 0.
// Drawn by the painter's switch selector with the value as a whole number. Main thread only.
class Drevik_Ctrl_SwitchSelector : public Drevik_Control {
public:
    // Both run initialize_SwitchSelector.
    explicit Drevik_Ctrl_SwitchSelector(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_SwitchSelector(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_SwitchSelector() override;

    // With min and max as the interface files' attributes.
    static void registerClass(UIKit::UIClassRegistry& registry);

    void setParameter(Parameter* parameter) override;

    // The value truncated to a whole number, negative giving 0 (NaN is ignored); redraws.
    void setValue(float value) override;
    float normalizedValue() const override;
    void setNormalizedValue(float value) override;
    // The selector uses no default: both unconverted.
    float normalizedDefaultValue() const override { return defaultValue(); }
    void setNormalizedDefaultValue(float value) override { setDefaultValue(value); }

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    std::uint32_t min() const { return min_; }
    void setMin(std::uint32_t min) { min_ = min; }
    std::uint32_t max() const { return max_; }
    void setMax(std::uint32_t max) { max_ = max; }

    // The stepping; neither passes the touch on (nor to the superview).
    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    // Releases the button without a step.
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialize_SwitchSelector();
    std::uint32_t wholeValue() const;

    bool pressed_ = false;
    std::uint32_t min_ = 0;
    std::uint32_t max_ = 1;
};

}  // namespace Drevik

#endif
