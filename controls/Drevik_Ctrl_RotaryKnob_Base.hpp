#ifndef DREVIK_CONTROLS_DREVIK_CTRL_ROTARYKNOB_BASE_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_ROTARYKNOB_BASE_HPP

#include "controls/Drevik_PositionControl.hpp"

namespace Drevik {

// The continuous rotary knob. In the process-wide linear mode (the setting "linearKnobMode", on
// at start) a drag up raises it, linerResolution points (250) for the whole range, and a drag
// sideways moves it linerFineResolutionRatio (20) times more finely; otherwise the finger circles
// the centre, clockwise raising it, a half turn moving 0.6 of the range, and a step of half a turn
// or more (crossing the bottom, jumping over the centre) moving nothing. Drawn by the painter's
// knob with its position, disabled flag, bipolarity and variation. Main thread only.
class Drevik_Ctrl_RotaryKnob_Base : public Drevik_PositionControl {
public:
    // Both run initialize_Knob_Base.
    explicit Drevik_Ctrl_RotaryKnob_Base(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_RotaryKnob_Base(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_RotaryKnob_Base() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The one mode of every knob of the process, read at each drag step.
    static void setControlTypeToLinear(bool linear);
    static bool isControlTypeLinear();

    // The angle of the point about the knob's centre, as touchAngle(point, centre) gives it.
    float touchAngle(UIKit::CGPoint point) const;
    using Drevik_PositionControl::touchAngle;

    float linerResolution() const { return linerResolution_; }
    void setLinerResolution(float points) { linerResolution_ = points; }
    float linerFineResolutionRatio() const { return linerFineResolutionRatio_; }
    void setLinerFineResolutionRatio(float ratio) { linerFineResolutionRatio_ = ratio; }
    float lastAngle() const { return lastAngle_; }
    void setLastAngle(float angle) { lastAngle_ = angle; }

    void drawRect(const UIKit::CGRect& rect) override;

protected:
    void beginDragAt(UIKit::CGPoint point) override;
    void updateInternalValue(UIKit::CGPoint point) override;

private:
    void initialize_Knob_Base();

    float linerResolution_ = 250.0f;
    float linerFineResolutionRatio_ = 20.0f;
    float lastAngle_ = 0.0f;
};

}  // namespace Drevik

#endif
