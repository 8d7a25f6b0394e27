/*
 * Turns a straight drag into a position between 0 and 1. Each step takes the movement since the
 * last touch point, decides by its angle whether it runs along the slider or across it, divides it
 * by the slider's length and adds it to trueInternaValue(). The painter is given
 * indicatorPosition() instead.
 */
#include "controls/Drevik_Ctrl_Slider_Base.hpp"

#include <optional>

#include "controls/ControlArithmetic.hpp"
#include "painter/Drevik_Painter.hpp"

namespace Drevik {

using UIKit::CGPoint;

Drevik_Ctrl_Slider_Base::Drevik_Ctrl_Slider_Base(const UIKit::CGRect& frame) : Drevik_PositionControl(frame) {}

Drevik_Ctrl_Slider_Base::Drevik_Ctrl_Slider_Base(UIKit::NSCoder& coder) : Drevik_PositionControl(coder) {}

Drevik_Ctrl_Slider_Base::~Drevik_Ctrl_Slider_Base() = default;

void Drevik_Ctrl_Slider_Base::registerClass(UIKit::UIClassRegistry& registry) {
    auto builder = registry.add<Drevik_Ctrl_Slider_Base>("Drevik_Ctrl_Slider_Base", "Drevik_Control");
    addProperties(builder);
    builder.property("direction", &Drevik_Ctrl_Slider_Base::setDirection);
}

void Drevik_Ctrl_Slider_Base::updateInternalValue(CGPoint point) {
    const CGPoint last = lastTouchPoint();
    const bool sideways = isHorizontalMovement(touchAngle(point, last));
    const double length = isVertical() ? bounds().size.height : bounds().size.width;
    // Along the axis the full length is the full range; across it, a tenth of that.
    const double along = isVertical() ? last.y - point.y : point.x - last.x;
    const double across = isVertical() ? point.x - last.x : last.y - point.y;
    // True for a vertical slider moved up or down and for a horizontal one moved sideways.
    const bool isAlong = isVertical() != sideways;
    // On a vertical slider 200 points long, 20 points up add 20 / 200 = 0.1, and 20 points to the
    // right add a tenth of that, 0.01.
    if (const std::optional<double> step = ControlArithmetic::quotientBySize(isAlong ? along : across, length)) {
        const float moved = static_cast<float>(
            ControlArithmetic::clampedToUnit(trueInternaValue() + static_cast<float>(*step * (isAlong ? 1.0 : 0.1))));
        if (moved != trueInternaValue()) setInternalValue(moved);
    }
    // Done after a step that changed nothing too, so a drag past the end works again as soon as it
    // turns back.
    setLastTouchPoint(point);
}

void Drevik_Ctrl_Slider_Base::drawRect(const UIKit::CGRect& rect) {
    Drevik_Painter::sharedInstance().drawSliderWithFrame(rect, indicatorPosition(), disabled(), isBipole(),
                                                         variation());
}

}  // namespace Drevik
