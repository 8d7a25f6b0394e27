#ifndef DREVIK_CONTROLS_DREVIK_CTRL_SLIDER_BASE_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_SLIDER_BASE_HPP

#include "controls/Drevik_PositionControl.hpp"

namespace Drevik {

// The continuous slider, the knob's twin with a straight drag: vertical (direction 0, growing
// upward) or horizontal (any other direction, growing to the right). A drag along the axis covers
// the whole range over the slider's length; a drag across it moves ten times more finely, scaled
// by the same length. A slider with no length moves nothing. Drawn by the painter's slider with
// its position, disabled flag, bipolarity and variation. Main thread only.
class Drevik_Ctrl_Slider_Base : public Drevik_PositionControl {
public:
    explicit Drevik_Ctrl_Slider_Base(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Slider_Base(UIKit::NSCoder& coder);
    ~Drevik_Ctrl_Slider_Base() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    bool isVertical() const { return direction_ == 0; }

    void drawRect(const UIKit::CGRect& rect) override;

protected:
    void updateInternalValue(UIKit::CGPoint point) override;

private:
    unsigned direction_ = 0;
};

}  // namespace Drevik

#endif
