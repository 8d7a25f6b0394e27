/*
 * Checks the on/off switch and the stepping selector by pressing, cancelling and sliding through
 * the UI harness. Each press is followed through three places: the control's value, the changes
 * reported to its actions and delegate, and the call that draws it. Bound to a parameter, a
 * control must also show the parameter's value and send its own changes back. The recorded lists
 * grow across a test, so several tests clear them before the step they want to look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Ctrl_Switch.hpp"
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "engine/TypedParameters.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGRectMake;
constexpr auto kNone = Parameter::Options::NONE;
constexpr auto kSound = SerializeWhat::SOUND;

class Switch : public ControlsTest {
protected:
    // Bound controls carry the number of their parameter as their tag, so tag 1 pairs this switch
    // with parameter 1 below.
    Switch() {
        toggle->setTag(1);
        show(toggle);
    }
    // Builds the look call expected for the switch, with a frame that starts at 0, 0 because the
    // control draws in its own coordinates.
    PainterCall drawnSwitch(bool selected, bool pressed) const {
        return {"drawSwitchWithFrame", {CGRectMake(0, 0, 60, 40), selected, pressed, false, toggle->variation()}};
    }

    std::shared_ptr<Drevik_Ctrl_Switch> toggle = std::make_shared<Drevik_Ctrl_Switch>(CGRectMake(100, 100, 60, 40));
};

TEST_F(Switch, EachTypeSwitchesAndReportsAtItsMoment) {
    struct Case {
        int type;
        std::vector<float> reportedOnDown, reportedOnUp;
        float valueWhileDown, valueAfterUp;
    };
    const Case cases[] = {
        {0, {}, {1}, 0, 1},   // toggles on release
        {1, {1}, {}, 1, 1},   // toggles on press
        {2, {1}, {0}, 1, 0},  // momentary
        {7, {1}, {0}, 1, 0},  // any other type is momentary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        toggle->setValue(0);
        toggle->setType(c.type);
        // Setting the value and type is preparation, so anything it reported is dropped before the
        // press.
        actions->changes.clear();
        harness.down(centreOf(*toggle));
        EXPECT_EQ(actions->values(), c.reportedOnDown);
        EXPECT_EQ(toggle->value(), c.valueWhileDown);
        // The pressed flag follows the finger and the selected flag follows the value. Type 0 is
        // therefore drawn pressed but still unselected while it is held down.
        EXPECT_EQ(drawnCalls(), std::vector<PainterCall>{drawnSwitch(c.valueWhileDown != 0, true)});
        actions->changes.clear();
        harness.up();
        EXPECT_EQ(actions->values(), c.reportedOnUp);
        EXPECT_EQ(toggle->value(), c.valueAfterUp);
        EXPECT_EQ(toggle->isSelected(), c.valueAfterUp != 0);
        EXPECT_EQ(drawnCalls(), std::vector<PainterCall>{drawnSwitch(c.valueAfterUp != 0, false)});
        // Switches report their changes with state 4, unlike the 1, 2 and 3 of a slider's drag.
        for (const ReportedChange& change : actions->changes) EXPECT_EQ(change.gestureState, 4);
    }
    // A second press of a toggle switches it off again.
    toggle->setType(0);
    toggle->setValue(1);
    harness.tap(centreOf(*toggle));
    EXPECT_EQ(toggle->value(), 0.0f);
}

// Setting toggled to false selects type 2 and to true type 0. The press reports 1 to the actions
// although the switch is already on, while the delegate hears just the 0 on release, the one real
// change.
TEST_F(Switch, AMomentarySwitchAlreadyOnReportsAgainButTellsTheDelegateOnlyOfRealChanges) {
    toggle->setToggled(false);
    EXPECT_EQ(toggle->type(), 2);
    EXPECT_FALSE(toggle->toggled());
    toggle->setSelected(true);
    delegate->calls.clear();
    harness.tap(centreOf(*toggle));
    EXPECT_EQ(actions->values(), (std::vector<float>{1, 0}));
    EXPECT_EQ(delegate->values(), std::vector<float>{0});
    toggle->setToggled(true);
    EXPECT_EQ(toggle->type(), 0);
    EXPECT_TRUE(toggle->toggled());
}

TEST_F(Switch, AnyNormalisedValueAboveZeroSwitchesItOn) {
    // In these rows every value other than 0 turns the switch on, the negative -2 included, and it
    // then reads back as exactly 1.
    for (const auto& [normalized, value] : std::vector<std::pair<float, float>>{{0.3f, 1}, {0, 0}, {1, 1}, {-2, 1}}) {
        toggle->setNormalizedValue(normalized);
        EXPECT_EQ(toggle->value(), value);
        EXPECT_EQ(toggle->normalizedValue(), value);
        EXPECT_EQ(toggle->state() & UIKit::UIControlStateSelected, value != 0 ? UIKit::UIControlStateSelected : 0u);
    }
}

TEST_F(Switch, ACancelledTouchReleasesAMomentarySwitchAndLeavesAToggle) {
    toggle->setType(2);
    harness.down(centreOf(*toggle));
    // Cancelling counts as a release for a momentary switch, so it reports 0 and cannot stay stuck
    // on.
    harness.cancel();
    EXPECT_EQ(toggle->value(), 0.0f);
    EXPECT_FALSE(toggle->pressed());
    EXPECT_EQ(actions->values(), (std::vector<float>{1, 0}));
    toggle->setType(0);
    harness.down(centreOf(*toggle));
    harness.cancel();
    EXPECT_EQ(toggle->value(), 0.0f);
    EXPECT_FALSE(toggle->pressed());
    // Still the two changes from the momentary part: the toggle would have switched on release,
    // and a cancel is not one, so it reported nothing.
    EXPECT_EQ(actions->changes.size(), 2u);
}

TEST_F(Switch, BoundToAnOnOffParameterAPressSetsItOnce) {
    ParameterScreen screen;
    Parameter_Bool sync(&screen.manager, 1, "K", "K", true, kNone, kSound, 0);
    screen.bind(*toggle);
    EXPECT_EQ(toggle->value(), 1.0f);
    harness.tap(centreOf(*toggle));
    EXPECT_EQ(sync.normalizedValue(), 0.0f);
    // The whole list is compared, so binding must send nothing and the tap exactly one change,
    // with no begin or end of a gesture around it.
    EXPECT_EQ(screen.heard, (std::vector<ParameterChange>{{1, 0.0f, AutomationEventType::SET_VALUE}}));
}

// Two momentary switches side by side, at x 10 to 90 and 100 to 180, in a container that lets one
// touch pass between them. The XML declaration has to be the very first text, so it follows the
// opening of the raw string directly.
constexpr const char* kMomentaryRow = R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_DrawingOperationableControlsContainerView" frame="0 0 300 100">
    <object class="Drevik_Ctrl_Switch" tag="1" frame="10 10 80 80"><attribute name="type" value="2"/></object>
    <object class="Drevik_Ctrl_Switch" tag="2" frame="100 10 80 80"><attribute name="type" value="2"/></object>
  </object>
</interface>
)";

TEST_F(Switch, AFingerSlidingAcrossMomentarySwitchesPressesEachInTurn) {
    const auto objects = loadInterface(kMomentaryRow);
    ASSERT_EQ(objects.size(), 1u);
    const auto row = std::dynamic_pointer_cast<UIKit::UIView>(objects[0]);
    harness.show(row);
    auto& a = dynamic_cast<Drevik_Ctrl_Switch&>(*row->viewWithTag(1));
    auto& b = dynamic_cast<Drevik_Ctrl_Switch&>(*row->viewWithTag(2));
    actions->listenTo(a);
    actions->listenTo(b);
    harness.down(centreOf(a));
    EXPECT_EQ(a.value(), 1.0f);
    // One move carries the finger from the first switch to the second without lifting it, which
    // must release the one and press the other.
    harness.move(centreOf(b));
    EXPECT_EQ(a.value(), 0.0f);
    EXPECT_EQ(b.value(), 1.0f);
    EXPECT_TRUE(b.pressed());
    harness.up();
    std::vector<std::pair<UIKit::NSInteger, float>> reported;
    for (const ReportedChange& change : actions->changes) reported.emplace_back(change.control->tag(), change.value);
    // The order matters: the first switch reports its release before the second reports its press,
    // so the two are not reported on together.
    EXPECT_EQ(reported, (std::vector<std::pair<UIKit::NSInteger, float>>{{1, 1}, {1, 0}, {2, 1}, {2, 0}}));
}

class SwitchSelector : public ControlsTest {
protected:
    SwitchSelector() {
        selector->setTag(1);
        show(selector);
    }
    std::shared_ptr<Drevik_Ctrl_SwitchSelector> selector =
        std::make_shared<Drevik_Ctrl_SwitchSelector>(CGRectMake(100, 100, 50, 30));
};

TEST_F(SwitchSelector, StepsOnePerPressAndWrapsPastItsMaximum) {
    selector->setMax(3);
    struct Case {
        float from;
        float to;
    };
    // With a maximum of 3, a value is cut to a whole number and raised to at least 0 before the
    // step: 2.7 becomes 2 and goes to 3, and -4 becomes 0 and goes to 1. At or above the maximum,
    // as with 3 and 9, it wraps to 0.
    for (const Case c : {Case{3, 0}, Case{1, 2}, Case{2.7f, 3}, Case{9, 0}, Case{-4, 1}}) {
        SCOPED_TRACE(c.from);
        selector->setValue(c.from);
        actions->changes.clear();
        harness.down(centreOf(*selector));
        EXPECT_TRUE(selector->pressed());
        // The step is taken on release, so the button is drawn pressed with the old value here.
        EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawSwitchSelectorWithFrame",
                                                           {CGRectMake(0, 0, 50, 30),
                                                            static_cast<int>(selector->value()), true, false, 0}}}));
        harness.up();
        EXPECT_EQ(selector->value(), c.to);
        // The old value on the way down, the new one on the way up.
        EXPECT_EQ(actions->values(), (std::vector<float>{std::max(0.0f, std::trunc(c.from)), c.to}));
        EXPECT_EQ(actions->gestureStates(), (std::vector<int>{4, 4}));
    }
    // A cancelled touch releases the button without a step.
    selector->setValue(1);
    harness.down(centreOf(*selector));
    harness.cancel();
    EXPECT_FALSE(selector->pressed());
    EXPECT_EQ(selector->value(), 1.0f);
}

TEST_F(SwitchSelector, BoundToAnIntegerParameterItTakesItsRange) {
    ParameterScreen screen;
    Parameter_UInt routing(&screen.manager, 1, "R", "R", 5, 0, 5, kNone, kSound, 0);
    Parameter_SInt octave(&screen.manager, 2, "O", "O", 1, -2, 2, kNone, kSound, 0);
    Parameter_UFloat level(&screen.manager, 3, "L", "L", 0.5f, 0.0f, 1.0f, kNone, kSound, 0);
    screen.bind(*selector);
    EXPECT_EQ(selector->min(), 0u);
    EXPECT_EQ(selector->max(), 5u);
    EXPECT_EQ(selector->value(), 5.0f);
    EXPECT_EQ(delegate->values(), std::vector<float>{5});  // shown in its own units, and told
    // Normalised values are in steps of 1/127 whatever the range, so 3/127 means 3 and not a
    // fraction of 5.
    selector->setNormalizedValue(3.0f / 127.0f);
    EXPECT_EQ(selector->value(), 3.0f);
    selector->setNormalizedValue(5.0f / 127.0f);
    EXPECT_EQ(selector->value(), 5.0f);
    // The selector stands at its maximum of 5, so the tap wraps it to 0 and the parameter follows.
    harness.tap(centreOf(*selector));
    EXPECT_EQ(routing.normalizedValue(), 0.0f);
    EXPECT_EQ(screen.heard.back(), (ParameterChange{1, 0.0f, AutomationEventType::SET_VALUE}));

    // A signed range's negative end counts as 0; other types keep the range.
    const auto signedSelector = std::make_shared<Drevik_Ctrl_SwitchSelector>(CGRectMake(0, 0, 50, 30));
    signedSelector->setTag(2);
    screen.bind(*signedSelector);
    EXPECT_EQ(signedSelector->min(), 0u);
    EXPECT_EQ(signedSelector->max(), 2u);
    const auto plain = std::make_shared<Drevik_Ctrl_SwitchSelector>(CGRectMake(0, 0, 50, 30));
    plain->setTag(3);
    screen.bind(*plain);
    EXPECT_EQ(plain->max(), 1u);
    EXPECT_EQ(plain->value(), 64.0f);  // 0.5 x 127 rounded up
}

}  // namespace
}  // namespace Drevik::Test
