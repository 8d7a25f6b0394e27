#ifndef DREVIK_PLUGIN_ROTARYKNOBCONTROLTYPE_HPP
#define DREVIK_PLUGIN_ROTARYKNOBCONTROLTYPE_HPP

namespace Drevik {

// How every rotary knob of the process follows a drag: along a straight line (linear) or round
// its centre (circular). One setting for all knobs, written when the core applies
// "linearKnobMode" and read by the knobs while they are dragged, on any thread.
class RotaryKnobControlType {
public:
    RotaryKnobControlType() = delete;

    static void setControlTypeToLinear(bool linear);
    static bool isControlTypeLinear();
};

}  // namespace Drevik

#endif
