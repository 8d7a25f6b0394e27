#ifndef DREVIK_CONTROLS_DREVIK_CTRL_DIRECTVALUE_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_DIRECTVALUE_HPP

#include "controls/Drevik_Control.hpp"

namespace Drevik {

// A control whose normalised value and default are its value and default themselves: lamps,
// labels and invisible agents hold the parameter's 0..1 value as it is. Main thread only.
class Drevik_Ctrl_DirectValue : public Drevik_Control {
public:
    using Drevik_Control::Drevik_Control;

    float normalizedValue() const override { return value(); }
    void setNormalizedValue(float value) override { setValue(value); }
    float normalizedDefaultValue() const override { return defaultValue(); }
    void setNormalizedDefaultValue(float value) override { setDefaultValue(value); }
};

}  // namespace Drevik

#endif
