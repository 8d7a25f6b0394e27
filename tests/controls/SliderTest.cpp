/*
 * Drags sliders through the UI harness and checks the value, the reported gesture states and what
 * the delegate and a bound parameter hear. Values move by the drag distance divided by the
 * slider's length, and the tests cover both axes, the ends of the range, a slider resized to
 * nothing and one snapped to a parameter's positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/Drevik_Ctrl_Slider.hpp"
#include "engine/TypedParameters.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGRectMake;

class Slider : public ControlsTest {
protected:
    // Shows a slider with snap 0, which lets it rest at values such as 0.51. Binding a parameter
    // later gives it positions all the same.
    std::shared_ptr<Drevik_Ctrl_Slider> makeSlider(const UIKit::CGRect& frame, unsigned direction) {
        auto slider = std::make_shared<Drevik_Ctrl_Slider>(frame);
        slider->setDirection(direction);
        slider->setSnap(0);
        show(slider);
        return slider;
    }
};

TEST_F(Slider, MovesAlongItsAxisOverItsLengthAndTenTimesMoreFinelyAcross) {
    struct Case {
        const char* label;
        unsigned direction;
        UIKit::CGRect frame;
        double dx, dy;
        float moved;
    };
    // Expected moves are distance over length, and a tenth of that across the axis: 100 of 200
    // points gives 0.5 along and 0.05 across. Direction 7 behaves like 1, as a horizontal slider.
    const Case cases[] = {
        {"vertical, up", 0, CGRectMake(200, 80, 40, 200), 0, -100, 0.5f},
        {"vertical, right", 0, CGRectMake(200, 80, 40, 200), 100, 0, 0.05f},
        {"vertical, down", 0, CGRectMake(200, 80, 40, 200), 0, 50, -0.25f},
        {"horizontal, right", 1, CGRectMake(50, 150, 300, 40), 30, 0, 0.1f},
        {"horizontal, up", 1, CGRectMake(50, 150, 300, 40), 0, -30, 0.01f},
        {"horizontal, left", 7, CGRectMake(50, 150, 300, 40), -60, 0, -0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto slider = makeSlider(c.frame, c.direction);
        slider->setValue(0.5f);
        harness.drag(centreOf(*slider), centreOf(*slider, c.dx, c.dy));
        EXPECT_NEAR(slider->value(), 0.5f + c.moved, 1e-5);
        // The frames in the table overlap, so each slider is taken away before the next one is
        // shown.
        slider->removeFromSuperview();
    }
}

TEST_F(Slider, StopsAtItsEndsAndComesBackAtOnce) {
    const auto slider = makeSlider(CGRectMake(200, 80, 40, 200), 0);
    slider->setValue(0.1f);
    harness.down(centreOf(*slider));
    // 40 of 200 points is 0.2, more than the 0.1 that is left, so the value stops at 0.
    harness.move(centreOf(*slider, 0, 40));  // to 0 and beyond
    EXPECT_EQ(slider->value(), 0.0f);
    const std::size_t reported = delegate->calls.size();
    harness.move(centreOf(*slider, 0, 60));  // further down: nothing changes
    EXPECT_EQ(delegate->calls.size(), reported);
    // The overshoot is not owed: 20 points back up give 0.1 at once, counted from the end stop.
    harness.move(centreOf(*slider, 0, 40));  // back up 20 points
    harness.up();
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5);
    // The move that changed nothing still reports state 2 to the actions, although the delegate
    // heard nothing of it.
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_EQ(drawnCalls(),
              (std::vector<PainterCall>{
                  {"drawSliderWithFrame", {CGRectMake(0, 0, 40, 200), slider->indicatorPosition(), false, false, 0}}}));
}

TEST_F(Slider, ASliderThatLostItsLengthMidDragMovesNothing) {
    for (const unsigned direction : {0u, 1u}) {
        SCOPED_TRACE(direction);
        const auto slider = makeSlider(CGRectMake(200, 80, 100, 100), direction);
        slider->setValue(0.3f);
        harness.down(centreOf(*slider));
        // With no length left there is nothing to divide the distance by, so the move must keep
        // 0.3 and the gesture must still end.
        slider->setFrame(CGRectMake(200, 80, 0, 0));
        harness.move({300, 20});
        harness.up();
        EXPECT_EQ(slider->value(), 0.3f);
        EXPECT_EQ(actions->gestureStates().back(), 3);
        slider->removeFromSuperview();
    }
}

TEST_F(Slider, BoundToAnUnsignedRangeItSnapsToPositionsAndADoubleTapRestoresTheDefault) {
    ParameterScreen screen;
    Parameter_UInt step(&screen.manager, 5, "P", "P", 3, 0, 6, Parameter::Options::NONE, SerializeWhat::SOUND, 0);
    const auto slider = makeSlider(CGRectMake(200, 50, 40, 240), 0);
    slider->setTag(5);
    screen.bind(*slider);
    EXPECT_EQ(slider->numOfSwitches(), 7);
    EXPECT_EQ(slider->value(), 3.0f);

    harness.down(centreOf(*slider));
    harness.move(centreOf(*slider, 0, -70));  // 70 / 240 of the range: 1.75 positions up
    // 3 + 1.75 = 4.75, which snaps to position 5.
    EXPECT_EQ(slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(step.concreteValue(), 5.0f);
    harness.up();
    EXPECT_FLOAT_EQ(slider->indicatorPosition(), 5.0f / 6.0f);

    harness.tap(centreOf(*slider), 2);
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(actions->changes.back().gestureState, 3);
    EXPECT_EQ(actions->changes.back().value, 3.0f);
    EXPECT_FLOAT_EQ(step.concreteValue(), 3.0f);
    // The change is heard as the parameter's own units over 127, not as a share of its range of 6.
    EXPECT_EQ(screen.heard.back(), (ParameterChange{5, 3.0f / 127.0f, AutomationEventType::END_GESTURE}));
}

}  // namespace
}  // namespace Drevik::Test
