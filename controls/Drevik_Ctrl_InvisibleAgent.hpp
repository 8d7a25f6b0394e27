#ifndef DREVIK_CONTROLS_DREVIK_CTRL_INVISIBLEAGENT_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_INVISIBLEAGENT_HPP

#include "controls/Drevik_Ctrl_DirectValue.hpp"

namespace Drevik {

// A hidden, untouchable holder of one parameter's normalised value and default, through which a
// composite view stands for several parameters: the screen binds it by its tag like any control,
// and its owner sets its value and sends its gesture actions. An equal value changes nothing.
// Draws nothing. Main thread only.
class Drevik_Ctrl_InvisibleAgent : public Drevik_Ctrl_DirectValue {
public:
    explicit Drevik_Ctrl_InvisibleAgent(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_InvisibleAgent(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void setValue(float value) override;

private:
    void initialize_InvisibleAgent();
};

}  // namespace Drevik

#endif
