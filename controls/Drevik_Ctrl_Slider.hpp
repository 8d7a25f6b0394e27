#ifndef DREVIK_CONTROLS_DREVIK_CTRL_SLIDER_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_SLIDER_HPP

#include "controls/Drevik_Ctrl_Slider_Base.hpp"
#include "controls/Drevik_SwitchedPositions.hpp"

namespace Drevik {

extern template class Drevik_SwitchedPositions<Drevik_Ctrl_Slider_Base>;

// The slider with detents (Drevik_SwitchedPositions).
class Drevik_Ctrl_Slider_Switched : public Drevik_SwitchedPositions<Drevik_Ctrl_Slider_Base> {
public:
    explicit Drevik_Ctrl_Slider_Switched(const UIKit::CGRect& frame = {}) : Drevik_SwitchedPositions(frame) {}
    explicit Drevik_Ctrl_Slider_Switched(UIKit::NSCoder& coder) : Drevik_SwitchedPositions(coder) {}
    ~Drevik_Ctrl_Slider_Switched() override;

    static void registerClass(UIKit::UIClassRegistry& registry);
};

// The slider of the screens: continuous, its middle catching the indicator within 0.025, until it is
// bound; then shaped after its parameter's type (Drevik_SwitchedPositions::configureFromParameter).
class Drevik_Ctrl_Slider : public Drevik_Ctrl_Slider_Switched {
public:
    // Both run initialize_Slider.
    explicit Drevik_Ctrl_Slider(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Slider(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_Slider() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void setParameter(Parameter* parameter) override;

private:
    void initialize_Slider();
};

}  // namespace Drevik

#endif
