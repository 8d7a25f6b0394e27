#ifndef DREVIK_CONTROLS_DREVIK_CTRL_SWITCH_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_SWITCH_HPP

#include "controls/Drevik_Control.hpp"

namespace Drevik {

// An on/off push switch; its value is 0 or 1, its normalised value the same, and its platform
// selected state follows it. Type 0 toggles when the finger lifts, 1 when it goes down, 2 (or any
// other number) is momentary: on while the finger is down. Each completed change is reported as a
// single change (gesture state 4), also when the value stays (a momentary switch already on), so
// the parameter is set again; the delegate hears only real changes. It switches in the touch
// hooks, so it works in the sliding container too. A cancelled touch releases a momentary switch
// (it would otherwise stay on) and leaves a toggle as it was. Drawn by the painter's switch.
// Main thread only.
class Drevik_Ctrl_Switch : public Drevik_Control {
public:
    // Both run initialize_Switch.
    explicit Drevik_Ctrl_Switch(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Switch(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_Switch() override;

    // With type and toggled as the interface files' attributes.
    static void registerClass(UIKit::UIClassRegistry& registry);

    // 0 for 0 and 1 otherwise (NaN is ignored); redraws.
    void setValue(float value) override;
    float normalizedValue() const override { return value(); }
    void setNormalizedValue(float value) override { setValue(value); }
    float normalizedDefaultValue() const override { return defaultValue(); }
    void setNormalizedDefaultValue(float value) override { setDefaultValue(value); }

    // The platform's selected state is the value.
    void setSelected(bool selected) override { setValue(selected ? 1.0f : 0.0f); }
    // Type 0 for yes, 2 for no.
    void setToggled(bool toggled) { type_ = toggled ? 0 : 2; }
    bool toggled() const { return type_ != 2; }
    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    int type() const { return type_; }
    void setType(int type) { type_ = type; }

    void onTouchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void onTouchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void onTouchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialize_Switch();
    // Sets the switch and reports it as a single change.
    void switchTo(bool on);
    bool isMomentary() const { return type_ != 0 && type_ != 1; }

    bool pressed_ = false;
    int type_ = 0;
};

}  // namespace Drevik

#endif
