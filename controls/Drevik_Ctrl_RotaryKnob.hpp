#ifndef DREVIK_CONTROLS_DREVIK_CTRL_ROTARYKNOB_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_ROTARYKNOB_HPP

#include "controls/Drevik_Ctrl_RotaryKnob_Base.hpp"
#include "controls/Drevik_SwitchedPositions.hpp"

namespace Drevik {

extern template class Drevik_SwitchedPositions<Drevik_Ctrl_RotaryKnob_Base>;

// The rotary knob with detents (Drevik_SwitchedPositions).
class Drevik_Ctrl_RotaryKnob_Switched : public Drevik_SwitchedPositions<Drevik_Ctrl_RotaryKnob_Base> {
public:
    explicit Drevik_Ctrl_RotaryKnob_Switched(const UIKit::CGRect& frame = {}) : Drevik_SwitchedPositions(frame) {}
    explicit Drevik_Ctrl_RotaryKnob_Switched(UIKit::NSCoder& coder) : Drevik_SwitchedPositions(coder) {}
    ~Drevik_Ctrl_RotaryKnob_Switched() override;

    static void registerClass(UIKit::UIClassRegistry& registry);
};

// The knob of the screens: continuous, its middle catching the indicator within 0.025, until it is
// bound; then shaped after its parameter's type (Drevik_SwitchedPositions::configureFromParameter).
class Drevik_Ctrl_RotaryKnob : public Drevik_Ctrl_RotaryKnob_Switched {
public:
    // Both run initialize_Knob.
    explicit Drevik_Ctrl_RotaryKnob(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_RotaryKnob(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_RotaryKnob() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void setParameter(Parameter* parameter) override;

private:
    void initialize_Knob();
};

}  // namespace Drevik

#endif
