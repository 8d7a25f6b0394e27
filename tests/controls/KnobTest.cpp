/*
 * Turns rotary knobs with simulated touches and checks four results against each other: the knob's
 * value, the gesture states it reports, the painter call it draws with and the parameter it is
 * bound to. The fixture shows one knob with tag 1, so binding it to a screen picks the parameter
 * with id 1. Whether knobs turn in circular or linear mode is a setting shared by them all, so
 * tests that switch it rely on the fixture to put it back. In linear mode 250 points of upward
 * travel cover the whole range, and most expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "engine/TypedParameters.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGPoint;
using UIKit::CGRectMake;
constexpr double kPi = std::numbers::pi;
constexpr auto kNone = Parameter::Options::NONE;
constexpr auto kSound = SerializeWhat::SOUND;

class Knob : public ControlsTest {
protected:
    Knob() {
        knob->setTag(1);
        show(knob);
    }
    // The mode is static and would otherwise carry over into the next test. Doing this in the
    // destructor restores it even when an ASSERT leaves the test early.
    ~Knob() override { Drevik_Ctrl_RotaryKnob_Base::setControlTypeToLinear(true); }

    // The point at the angle about the knob's centre (0 straight down, growing clockwise), in
    // window coordinates.
    CGPoint atAngle(double angle, double radius = 40) const {
        // Window y grows downwards, so adding a quarter turn puts angle 0 at the bottom. Angle
        // pi/2 gives theta = pi, the point 40 to the left, and angle pi gives the point 40 above
        // the centre.
        const double theta = angle + kPi / 2.0;
        return centreOf(*knob, radius * std::cos(theta), radius * std::sin(theta));
    }
    // A finger going round the centre from one angle to another in even steps.
    void circle(double from, double to, int steps) {
        // Sends steps + 2 touches in all, counting the one down and the one up. The product is a
        // double before it is divided, so step / steps is never an integer division, and the last
        // move lands on the end angle.
        harness.down(atAngle(from));
        for (int step = 1; step <= steps; ++step) harness.move(atAngle(from + (to - from) * step / steps));
        harness.up();
    }
    // The knob's painter call in a drawing pass.
    PainterCall drawn() {
        const std::vector<PainterCall> calls = drawnCalls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? PainterCall{} : calls[0];
    }

    std::shared_ptr<Drevik_Ctrl_RotaryKnob> knob =
        std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(100, 100, 100, 100));
};

TEST_F(Knob, CircularModeTurnsWithTheFingerClockwiseUp) {
    Drevik_Ctrl_RotaryKnob_Base::setControlTypeToLinear(false);
    knob->setSnap(0);  // no catching in the middle for this one
    knob->setValue(0.2f);
    // Starts the count afresh, so the 8 calls expected below come from the turn alone.
    delegate->calls.clear();
    circle(kPi / 2, kPi, 8);  // from the left to the top: a quarter turn clockwise
    EXPECT_NEAR(knob->value(), 0.5f, 1e-5);
    // Ten reports: state 1 for the touch, 2 for each of the eight moves and 3 for the lift. The
    // delegate hears only eight calls, as touching and lifting do not change the value.
    std::vector<int> expectedStates(10, 2);
    expectedStates.front() = 1;
    expectedStates.back() = 3;
    EXPECT_EQ(actions->gestureStates(), expectedStates);
    EXPECT_EQ(delegate->calls.size(), 8u);  // one per step that moved it

    knob->setValue(0.2f);
    // A quarter turn is worth 0.3, so going back from 0.2 would reach -0.1 and is held at exactly
    // 0.
    circle(kPi, kPi / 2, 8);  // and back, counter-clockwise: held at the bottom of the range
    EXPECT_EQ(knob->value(), 0.0f);
}

TEST_F(Knob, CircularModeCrossingTheBottomDoesNotJump) {
    Drevik_Ctrl_RotaryKnob_Base::setControlTypeToLinear(false);
    knob->setSnap(0);
    knob->setValue(0.2f);
    // The finger reaches the bottom, angle 2 pi, at the fourth step, where the angle wraps round.
    circle(7 * kPi / 4, 2 * kPi + kPi / 4, 8);  // lower right, through the bottom, to lower left
    // Eight steps of pi/16 move 0.0375 each, but for the one across the bottom, which moves nothing.
    EXPECT_NEAR(knob->value(), 0.2f + 7 * 0.0375f, 1e-5);
    // A wrap taken for a real turn would show as a leap of most of the range. Neighbouring reports
    // may therefore differ by one step of 0.0375 at most, and never downwards.
    for (std::size_t index = 1; index < actions->changes.size(); ++index) {
        const float step = actions->changes[index].value - actions->changes[index - 1].value;
        EXPECT_GE(step, 0.0f);
        EXPECT_LT(step, 0.04f);
    }
}

TEST_F(Knob, LinearModeFollowsUpAndDownAndFinelySideways) {
    ASSERT_TRUE(Drevik_Ctrl_RotaryKnob_Base::isControlTypeLinear());
    knob->setSnap(0);
    knob->setValue(0.25f);
    // 125 of 250 points is half the range: 0.25 + 0.5 = 0.75.
    harness.drag(centreOf(*knob), centreOf(*knob, 0, -125));
    EXPECT_NEAR(knob->value(), 0.75f, 1e-5);
    knob->setValue(0.25f);
    // Sideways travel counts a twentieth as much, so 1000 points act like 50 upwards and add 0.2.
    harness.drag(centreOf(*knob), centreOf(*knob, 1000, 0), 0.25, 40);
    EXPECT_NEAR(knob->value(), 0.45f, 1e-5);
    // Beyond the top the value stays at 1 and coming back lowers it at once.
    harness.down(centreOf(*knob));
    // From 0.45 the 300 points would add 1.2 and are held at 1. The excess is dropped, so the 25
    // points back take off 0.1 straight away and leave 0.9.
    harness.move(centreOf(*knob, 0, -300));
    EXPECT_EQ(knob->value(), 1.0f);
    harness.move(centreOf(*knob, 0, -275));
    harness.up();
    EXPECT_NEAR(knob->value(), 0.9f, 1e-5);
    // A resolution of 0 moves nothing rather than everything.
    knob->setLinerResolution(0);
    harness.drag(centreOf(*knob), centreOf(*knob, 0, -50));
    EXPECT_NEAR(knob->value(), 0.9f, 1e-5);
}

TEST_F(Knob, DrawsItsIndicatorWithOnePainterCallAndStillTurnsWhenDisabled) {
    knob->setValue(0.25f);
    knob->setVariation(2);
    EXPECT_EQ(drawn(), (PainterCall{"drawKnobWithFrame", {CGRectMake(0, 0, 100, 100), 0.25f, false, false, 2}}));
    knob->setDisabled(true);
    knob->setIsBipole(true);
    // Turning bipolar on keeps the indicator at 0.25, and 25 points up add 0.1. The painter gets
    // this 0 to 1 position, not the bipolar value.
    harness.drag(centreOf(*knob), centreOf(*knob, 0, -25));
    const PainterCall call = drawn();
    ASSERT_EQ(call.arguments.size(), 5u);
    EXPECT_NEAR(std::get<float>(call.arguments[1]), 0.35f, 1e-6);
    EXPECT_EQ(call.arguments[2], PainterArgument(true));  // disabled
    EXPECT_EQ(call.arguments[3], PainterArgument(true));  // bipolar
    EXPECT_NEAR(knob->value(), -0.3f, 1e-5);              // bipolar: 2 x 0.35 - 1
    EXPECT_EQ(actions->gestureStates().back(), 3);
}

TEST_F(Knob, DoubleTapRestoresTheDefaultAndEndsTheSecondGestureThere) {
    // Declared before the parameters so that it is destroyed after them, since they are built with
    // a pointer to its manager.
    ParameterScreen screen;
    Parameter_UFloat level(&screen.manager, 1, "L", "L", 0.5f, 0.0f, 1.0f, kNone, kSound, 0);
    // Moves the parameter off its default of 0.5, so the test can tell the value taken over by
    // binding (0.1) from the one restored by the double tap.
    level.setNormalizedValue(0.1f, 0, AutomationEventType::NO_GESTURE);
    screen.bind(*knob);
    EXPECT_FLOAT_EQ(knob->value(), 0.1f);
    harness.tap(centreOf(*knob), 2);
    // Each tap is a complete gesture of its own. The restored 0.5 is already in place when the
    // second one ends, so the parameter's observers hear it with END_GESTURE.
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(actions->changes.back().value, 0.5f);
    EXPECT_EQ(level.normalizedValue(), 0.5f);
    EXPECT_EQ(screen.heard.back(), (ParameterChange{1, 0.5f, AutomationEventType::END_GESTURE}));
}

TEST_F(Knob, TakesItsDetentsFromTheTypeOfItsParameter) {
    ParameterScreen screen;
    Parameter_SInt semitones(&screen.manager, 1, "S", "S", 0, -12, 12, kNone, kSound, 0);
    Parameter_SInt wide(&screen.manager, 2, "W", "W", 0, -64, 63, kNone, kSound, 0);
    Parameter_UInt type(&screen.manager, 3, "T", "T", 2, 0, 6, kNone, kSound, 0);
    Parameter_UInt voices(&screen.manager, 4, "V", "V", 8, 1, 16, kNone, kSound, 0);
    Parameter_SFloat pan(&screen.manager, 5, "P", "P", 0.0f, -1.0f, 1.0f, kNone, kSound, 0);
    Parameter_UFloat level(&screen.manager, 6, "L", "L", 0.75f, 0.0f, 1.0f, kNone, kSound, 0);
    Parameter_Bool on(&screen.manager, 7, "B", "B", true, kNone, kSound, 0);
    struct Case {
        int id;
        bool switched;
        bool bipolar;
        int positions;
        int snapOptions;
        float snap;
        float value;  // after binding: the parameter's default
    };
    // Unipolar integer ranges get one position per value: 0 to 6 makes 7 and 1 to 16 makes 16.
    // Bipolar ones are symmetrical about zero, so -12 to 12 makes 25, while -64 to 63 takes its
    // larger side twice and makes 2 x 64 + 1 = 129. The on/off parameter is not switched but gets
    // a snap of 0.5, which leaves no position between its two ends.
    const Case cases[] = {
        {1, true, true, 25, 1, 0.05f, 0.0f}, {2, true, true, 129, 1, 0.05f, 0.0f},
        {3, true, false, 7, 1, 0.05f, 2.0f}, {4, true, false, 16, 1, 0.05f, 8.0f},
        {5, false, true, 3, 1, 0.05f, 0.0f}, {6, false, false, 3, 1, 0.05f, 0.75f},
        {7, false, false, 2, 6, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new knob for each case, so no detent setting is left over from the parameter before.
        const auto bound = std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(0, 0, 50, 50));
        bound->setTag(c.id);
        screen.bind(*bound);
        EXPECT_EQ(bound->isSwitched(), c.switched);
        EXPECT_EQ(bound->isBipole(), c.bipolar);
        EXPECT_EQ(bound->numOfSwitches(), c.positions);
        EXPECT_EQ(bound->snapOptions(), c.snapOptions);
        EXPECT_EQ(bound->snap(), c.snap);
        EXPECT_NEAR(bound->value(), c.value, 1e-6);
        EXPECT_NEAR(bound->defaultValue(), c.value, 1e-6);
        // Knob and parameter must agree on the normalised scale, because the screen hands the
        // number from one to the other unconverted.
        const Parameter& parameter = *screen.manager.getParameter(c.id);
        EXPECT_NEAR(bound->normalizedValue(), parameter.normalizedValue(), 1e-6);
        EXPECT_NEAR(bound->normalizedDefaultValue(), parameter.normalizedDefaultValue(), 1e-6);
    }
}

TEST_F(Knob, BoundToIntegersItReportsTheNearestPositionWhileTheIndicatorFollowsTheFinger) {
    ParameterScreen screen;
    Parameter_SInt semitones(&screen.manager, 1, "S", "S", 0, -12, 12, kNone, kSound, 0);
    screen.bind(*knob);
    EXPECT_EQ(drawn().arguments[1], PainterArgument(0.5f));  // the centre

    harness.down(centreOf(*knob));
    harness.move(centreOf(*knob, 0, -25));  // 0.1 of the range: 2.4 positions up
    EXPECT_EQ(knob->value(), 2.0f);
    EXPECT_NEAR(std::get<float>(drawn().arguments[1]), 0.6f, 1e-5);
    EXPECT_FLOAT_EQ(semitones.concreteValue(), 2.0f);
    // Lifting moves the indicator from 0.6 to the reported position: 2 above the middle position
    // 12 is 14 of 24 intervals.
    harness.up();
    EXPECT_NEAR(std::get<float>(drawn().arguments[1]), 14.0f / 24.0f, 1e-6);  // settled on the position
    EXPECT_EQ(actions->values(), (std::vector<float>{0, 2, 2}));
    // On the bipolar normalised scale zero sits at 64 of 127, so a value of 2 is 66.
    EXPECT_EQ(actions->changes[1].normalizedValue, 66.0f / 127.0f);

    // A cancelled touch leaves the indicator between positions, the value on the nearest one.
    harness.down(centreOf(*knob));
    harness.move(centreOf(*knob, 0, 20));  // 0.08 down: 0.5033, position 12
    // Cancelling ends the gesture with state 3 as a lift does, but skips the settling, so the
    // indicator stays at about 0.5033.
    harness.cancel();
    EXPECT_EQ(knob->value(), 0.0f);
    EXPECT_NEAR(std::get<float>(drawn().arguments[1]), 14.0f / 24.0f - 0.08f, 1e-5);
    EXPECT_EQ(actions->gestureStates().back(), 3);
}

TEST_F(Knob, BoundToAnOnOffParameterItReportsOffBelowTheMiddleAndOnAbove) {
    ParameterScreen screen;
    Parameter_Bool on(&screen.manager, 1, "B", "B", false, kNone, kSound, 0);
    screen.bind(*knob);
    // The reported value jumps between 0 and 1 at the middle, while the raw position underneath
    // goes on adding up travel. If each move started from the snapped value instead, 100 points up
    // would fall back to 0 and the next 50 would not reach the middle.
    harness.down(centreOf(*knob));
    harness.move(centreOf(*knob, 0, -100));  // raw position 0.4
    EXPECT_EQ(knob->value(), 0.0f);
    EXPECT_EQ(drawn().arguments[1], PainterArgument(0.0f));
    harness.move(centreOf(*knob, 0, -150));  // 0.6
    EXPECT_EQ(knob->value(), 1.0f);
    EXPECT_EQ(drawn().arguments[1], PainterArgument(1.0f));
    EXPECT_EQ(on.normalizedValue(), 1.0f);
    harness.move(centreOf(*knob, 0, -110));  // 0.44: the raw position moved freely under the finger
    harness.up();
    EXPECT_EQ(knob->value(), 0.0f);
    EXPECT_EQ(on.normalizedValue(), 0.0f);
    // One entry each for the touch, the three moves and the lift, including those that left the
    // value as it was.
    EXPECT_EQ(actions->values(), (std::vector<float>{0, 0, 1, 0, 0}));
}

TEST_F(Knob, SwitchedKnobsTakeIntegerNormalisedValuesAndCountPositionsFromTwo) {
    knob->setIsSwitched(true);
    knob->setNumOfSwitches(5);
    knob->setNormalizedValue(0.5f);  // asks for 63.5, rounded up to 64: beyond the last position
    EXPECT_EQ(knob->switchPosition(), 4);
    EXPECT_EQ(knob->value(), 4.0f);
    EXPECT_FLOAT_EQ(knob->normalizedValue(), 4.0f / 127.0f);
    // Position 2 of the last position 4 puts the indicator at 0.5.
    knob->setNormalizedValue(2.0f / 127.0f);
    EXPECT_EQ(knob->value(), 2.0f);
    EXPECT_EQ(knob->indicatorPosition(), 0.5f);

    // Counts below two are raised to two. The single interval between two positions spans the
    // whole range, hence a resolution of 1, and there is always at least one interval to divide
    // by.
    for (const int count : {0, 1, 2}) {
        knob->setNumOfSwitches(count);
        EXPECT_EQ(knob->numOfSwitches(), 2);
        EXPECT_EQ(knob->switchResolution(), 1.0f);
    }
}

TEST_F(Knob, SetValueNeverSnapsButDraggingAndNormalisedValuesDo) {
    // 0.51 lies within the catching zone about the middle, so it shows which setters snap:
    // setValue keeps it and setNormalizedValue pulls it to 0.5.
    knob->setValue(0.51f);
    EXPECT_EQ(knob->value(), 0.51f);
    EXPECT_FALSE(knob->snapped());
    knob->setNormalizedValue(0.51f);
    EXPECT_EQ(knob->value(), 0.5f);
    EXPECT_EQ(knob->indicatorPosition(), 0.5f);
    knob->setValue(0.4f);
    // 27.5 points add 0.11 to 0.4. The knob reports the caught 0.5 but keeps the uncaught 0.51 as
    // its true position, which lets a drag leave the zone again.
    harness.drag(centreOf(*knob), centreOf(*knob, 0, -27.5));  // to 0.51
    EXPECT_EQ(knob->value(), 0.5f);
    EXPECT_EQ(actions->changes.back().value, 0.5f);
    EXPECT_NEAR(knob->trueInternaValue(), 0.51f, 1e-5);
    // NaN moves nothing.
    knob->setValue(std::nanf(""));
    knob->setNormalizedValue(std::nanf(""));
    EXPECT_EQ(knob->value(), 0.5f);
}

TEST_F(Knob, InsideTheSlidingContainerAKnobGoesOnHandlingItsOwnDrag) {
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_DrawingOperationableControlsContainerView" frame="0 0 300 100">
    <object class="Drevik_Ctrl_RotaryKnob" tag="1" frame="10 10 80 80"/>
    <object class="Drevik_Ctrl_RotaryKnob" tag="2" frame="100 10 80 80"/>
  </object>
</interface>
)");
    ASSERT_EQ(objects.size(), 1u);
    const auto row = std::dynamic_pointer_cast<UIKit::UIView>(objects[0]);
    // The row is not a Drevik_Control, so it goes to the harness directly and the log has to be
    // attached to the first knob by hand.
    harness.show(row);
    auto& first = dynamic_cast<Drevik_Ctrl_RotaryKnob&>(*row->viewWithTag(1));
    auto& second = dynamic_cast<Drevik_Ctrl_RotaryKnob&>(*row->viewWithTag(2));
    first.setSnap(0);
    actions->listenTo(first);
    // Up and over the second knob: the first follows the finger all the way.
    harness.drag(centreOf(first, 0, 38), centreOf(first, 60, -30));
    // The finger rises from 38 below the centre to 30 above it, 68 points of 250; the 60 points
    // sideways add nothing here. The path ends over the second knob, which must stay at 0.
    EXPECT_NEAR(first.value(), 68.0f / 250.0f, 1e-5);
    EXPECT_EQ(second.value(), 0.0f);
    EXPECT_EQ(actions->gestureStates().front(), 1);
    EXPECT_EQ(actions->gestureStates().back(), 3);
}

}  // namespace
}  // namespace Drevik::Test
