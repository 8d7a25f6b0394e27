#ifndef DREVIK_CONTROLS_DREVIK_CTRL_LAMP_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_LAMP_HPP

#include "controls/Drevik_Ctrl_DirectValue.hpp"

namespace Drevik {

// A read-only indicator, lit (selected) while its value is not 0, drawn by the painter's lamp with
// its value and variation. Its normalised value and default are its value and default. Main
// thread only.
class Drevik_Ctrl_Lamp : public Drevik_Ctrl_DirectValue {
public:
    explicit Drevik_Ctrl_Lamp(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Lamp(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool isReadOnly() const override { return true; }

    // Also keeps the platform's selected state (value not 0), and redraws.
    void setValue(float value) override;
    // Sets the value 1 or 0.
    void setSelected(bool selected) override;

    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialize_Lamp();
};

}  // namespace Drevik

#endif
