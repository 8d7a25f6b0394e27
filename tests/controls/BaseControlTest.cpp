/*
 * Exercises the base control and the container that lets a finger slide from control to control.
 * Controls that log their touch hooks write into one shared list, while the fixture's delegate and
 * action log record the values and gesture states sent out, and each test compares these records
 * with the expected order. Parameters are bound through a small screen that hears what the
 * control's actions do to them. The container tests load their views from an interface
 * description, so the logging control has to be registered by name before loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIEvent.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGRectMake;
using UIKit::UIEvent;
using UIKit::UITouchSet;

// One list for all the logging controls, so the order of calls across different controls can be
// compared. It outlives a single test, which is why the fixture empties it.
std::vector<std::string>& hookLog() {
    static std::vector<std::string> log;
    return log;
}

// A control that writes its hooks down under its name and reports a drag through them.
class HookControl : public Drevik_Control {
public:
    using Drevik_Control::Drevik_Control;
    // Of the four hooks this is the one that also calls the base class, and it does so after the
    // begin action has gone out.
    void onTouchesBegan(const UITouchSet& touches, UIEvent* event) override {
        note("began", touches);
        sendActions_BeginGesture();
        Drevik_Control::onTouchesBegan(touches, event);
    }
    void onTouchesMoved(const UITouchSet& touches, UIEvent* /*event*/) override {
        note("moved", touches);
        // Each move raises the value by one, so the values in the action log count the moves: two
        // moves from 0 give 1 and 2.
        setValue(value() + 1);
        sendActions_UpdateGesture();
    }
    void onTouchesEnded(const UITouchSet& touches, UIEvent* /*event*/) override {
        note("ended", touches);
        sendActions_EndGesture();
    }
    // Sends no action and leaves its own word in the log, so a cancel delivered as a cancel can be
    // told from one delivered as an end.
    void onTouchesCancelled(const UITouchSet& touches, UIEvent* /*event*/) override { note("cancelled", touches); }

    std::string name;

private:
    void note(const char* phase, const UITouchSet& touches) {
        // Gives entries such as "A began", or "A began (several)" when the set does not hold
        // exactly one touch.
        hookLog().push_back(name + " " + phase + (touches.count() == 1 ? "" : " (several)"));
    }
};

// A view that writes down the touch messages it is sent.
class TouchLogView : public UIKit::UIView {
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) override { note("began", touches); }
    void touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) override { note("moved", touches); }
    void touchesEnded(const UITouchSet& touches, UIEvent* /*event*/) override { note("ended", touches); }
    std::vector<std::string> phases;
    // Kept only to compare identities between phases; the pointers are not owned and the tests do
    // not follow them.
    std::vector<const UIKit::UITouch*> touches;

private:
    void note(const char* phase, const UITouchSet& set) {
        phases.push_back(phase);
        touches.push_back(set.anyObject());
    }
};

class BaseControl : public ControlsTest {
protected:
    BaseControl() {
        // Drops what an earlier test in the same process left behind.
        hookLog().clear();
        // Makes the class available to interface descriptions, where the "name" attribute is
        // passed to this setter and so labels the log entries.
        UIKit::UIClassRegistry::shared()
            .add<HookControl>("TestHookControl", "Drevik_Control")
            .property("name", [](HookControl& control, const std::string& name) { control.name = name; });
    }
};

TEST_F(BaseControl, TellsTheDelegateOncePerRealChangeAndNeverOfAnEqualValue) {
    const auto control = std::make_shared<Drevik_Control>(CGRectMake(10, 10, 40, 40));
    control->setValue(0.25f);  // no delegate yet: stored, nobody told
    EXPECT_EQ(control->value(), 0.25f);
    control->setDelegate(delegate.get());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first value equals the stored 0.25 and the second 0.5 repeats the one before, so of the
    // five calls three count: 0.5, -1 and NaN.
    for (const float value : {0.25f, 0.5f, 0.5f, -1.0f, nan}) control->setValue(value);
    ASSERT_EQ(delegate->calls.size(), 3u);
    EXPECT_EQ(delegate->calls[0], std::make_pair(static_cast<const Drevik_Control*>(control.get()), 0.5f));
    EXPECT_EQ(delegate->calls[1].second, -1.0f);
    EXPECT_TRUE(std::isnan(delegate->calls[2].second));
    // A NaN counts as a change whichever side it is on.
    control->setValue(nan);
    // NaN after NaN and 0 after NaN are both reported, since NaN compares unequal to everything,
    // itself included. That makes 3 + 2 = 5 calls.
    control->setValue(0.0f);
    EXPECT_EQ(delegate->calls.size(), 5u);

    // The delegate is held weakly.
    delegate.reset();
    // The delegate is gone by now, so this change has to go through without reaching it.
    control->setValue(1.0f);
    EXPECT_EQ(control->delegate(), nullptr);
}

TEST_F(BaseControl, BindingTakesTheParametersDefaultThenItsValueAndTheDisabledFlagRedrawsOnlyOnAChange) {
    ParameterScreen screen;
    Parameter_UFloat level(&screen.manager, 7, "L", "L", 0.75f, 0.0f, 1.0f, Parameter::Options::NONE,
                           SerializeWhat::SOUND, 0);
    // The value differs from the default of 0.75, so the checks below would notice if binding
    // mixed up the two.
    level.setNormalizedValue(0.25f, 0, AutomationEventType::NO_GESTURE);
    const auto control = std::make_shared<Drevik_Control>(CGRectMake(10, 10, 40, 40));
    control->setTag(7);
    screen.bind(*control);
    EXPECT_EQ(control->parameter(), &level);
    EXPECT_EQ(control->normalizedDefaultValue(), 0.75f);
    EXPECT_EQ(control->normalizedValue(), 0.25f);
    // Passing null does not unbind; the earlier parameter stays.
    control->setParameter(nullptr);
    EXPECT_EQ(control->parameter(), &level);
    EXPECT_FALSE(control->isReadOnly());

    harness.show(control);
    // Drawing once clears the pending redraw, so that a flag seen afterwards comes from the change
    // under test.
    harness.picture();
    EXPECT_FALSE(control->needsDisplay());
    control->setDisabled(true);
    EXPECT_TRUE(control->needsDisplay());
    harness.picture();
    control->setDisabled(true);
    EXPECT_FALSE(control->needsDisplay());
    EXPECT_TRUE(control->disabled());
    // The base class draws nothing.
    EXPECT_TRUE(drawnCalls().empty());

    // What drevik ui's views listing says of it.
    control->setValue(3.5f);
    control->setVariation(2);
    // The listing keeps the plain value and the normalized one apart: 3.5 was set directly, while
    // 0.25 still comes from the parameter.
    Foundation::PropertyList entry;
    control->describe(entry);
    EXPECT_EQ(entry["value"], 3.5);
    EXPECT_EQ(entry["normalizedValue"], 0.25);
    EXPECT_EQ(entry["disabled"], true);
    EXPECT_EQ(entry["variation"], 2);
    EXPECT_EQ(entry["parameter"], 7);
    EXPECT_EQ(entry["tag"], 7);
    Foundation::PropertyList unbound;
    // Without a parameter the entry is 0 rather than absent.
    Drevik_Control(CGRectMake(0, 0, 4, 4)).describe(unbound);
    EXPECT_EQ(unbound["parameter"], 0);
}

TEST_F(BaseControl, ReportsGestureStatesAsValueChangedActionsReadableInsideTheAction) {
    const auto control = std::make_shared<HookControl>(CGRectMake(100, 100, 60, 60));
    control->name = "A";
    show(control);
    ParameterScreen screen;
    Parameter_UFloat level(&screen.manager, 3, "L", "L", 0.0f, 0.0f, 1.0f, Parameter::Options::NONE,
                           SerializeWhat::SOUND, 0);
    control->setTag(3);
    screen.bind(*control);

    // Two steps of movement give begin, update, update, end, that is 1, 2, 2, 3. The end repeats
    // the value 2 because its hook does not change it.
    harness.drag(centreOf(*control), centreOf(*control, 10, 0), 0.2, 2);
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(actions->values(), (std::vector<float>{0, 1, 2, 2}));
    EXPECT_EQ(control->gestureState(), 3);  // kept until the next action
    // The screen sets the parameter with the gesture's automation events.
    std::vector<AutomationEventType> events;
    // Only the begin and the end are heard: the hook raises the value but leaves the normalized
    // value alone.
    for (const ParameterChange& change : screen.heard) events.push_back(change.event);
    EXPECT_EQ(events,
              (std::vector<AutomationEventType>{AutomationEventType::BEGIN_GESTURE, AutomationEventType::END_GESTURE}));

    actions->changes.clear();
    // A change outside a drag is reported once, as state 4, and arrives at the parameter with the
    // normalized value.
    control->setNormalizedValue(0.5f);
    control->sendActions_SetValue();
    EXPECT_EQ(actions->gestureStates(), std::vector<int>{4});
    EXPECT_EQ(screen.heard.back(), (ParameterChange{3, 0.5f, AutomationEventType::SET_VALUE}));
}

TEST_F(BaseControl, PassThroughHandsEveryPhaseToTheSuperviewAndRunsNoHookOrTracking) {
    const auto superview = std::make_shared<TouchLogView>(CGRectMake(0, 0, 300, 300));
    const auto control = std::make_shared<HookControl>(CGRectMake(50, 50, 60, 60));
    control->name = "A";
    // Set before the first touch, so the whole sequence from began to ended goes to the superview.
    control->setPassthroughTouchEventsToSuperView(true);
    superview->addSubview(control);
    harness.show(superview);
    actions->listenTo(*control);

    harness.down(centreOf(*control));
    EXPECT_FALSE(control->isHighlighted());
    harness.move(centreOf(*control, 5, 5));
    harness.up();
    EXPECT_EQ(superview->phases, (std::vector<std::string>{"began", "moved", "ended"}));
    ASSERT_EQ(superview->touches.size(), 3u);
    // Checked first, as two null pointers would also pass the comparison that follows.
    EXPECT_NE(superview->touches[0], nullptr);
    EXPECT_EQ(superview->touches[0], superview->touches[2]);
    EXPECT_TRUE(hookLog().empty());
    EXPECT_TRUE(actions->changes.empty());

    // Off again, the control runs its hooks and the platform's tracking.
    control->setPassthroughTouchEventsToSuperView(false);
    harness.down(centreOf(*control));
    EXPECT_TRUE(control->isHighlighted());
    harness.up();
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"A began", "A ended"}));
    // Still the three phases from before: once pass-through is off, the superview gets none of the
    // new touch.
    EXPECT_EQ(superview->phases.size(), 3u);
}

// A and B are direct children of the row, while C sits inside a plain view, which separates
// "direct subview" from "anywhere below". The red background is there to be replaced on waking,
// and A accepts several touches for the two-finger test.
constexpr const char* kSlidingRow = R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_DrawingOperationableControlsContainerView" id="row" frame="0 0 400 100"
          backgroundColor="red">
    <object class="TestHookControl" tag="1" frame="10 10 80 80" multipleTouchEnabled="true">
      <attribute name="name" value="A"/>
    </object>
    <object class="TestHookControl" tag="2" frame="110 10 80 80">
      <attribute name="name" value="B"/>
    </object>
    <object class="UIView" tag="3" frame="210 10 80 80">
      <object class="TestHookControl" tag="4" frame="0 0 80 80">
        <attribute name="name" value="C"/>
      </object>
    </object>
  </object>
</interface>
)";

class SlidingContainer : public BaseControl {
protected:
    // Loading happens here and not in a constructor because fatal assertions need a function
    // returning void. The base fixture's constructor has registered the control class by this
    // time.
    void SetUp() override {
        const auto objects = loadInterface(kSlidingRow);
        ASSERT_EQ(objects.size(), 1u);
        row = std::dynamic_pointer_cast<Drevik_DrawingOperationableControlsContainerView>(objects[0]);
        ASSERT_NE(row, nullptr);
        harness.show(row);
    }
    // Meant for tags 1, 2 and 4. Tag 3 is a plain view, for which the reference cast would throw
    // std::bad_cast.
    HookControl& control(int tag) const { return dynamic_cast<HookControl&>(*row->viewWithTag(tag)); }

    std::shared_ptr<Drevik_DrawingOperationableControlsContainerView> row;
};

TEST_F(SlidingContainer, WakesWithAClearBackgroundAndItsDirectControlsPassingTouchesUp) {
    EXPECT_EQ(row->backgroundColor(), UIKit::UIColor::clearColor());
    EXPECT_TRUE(control(1).passthroughTouchEventsToSuperView());
    EXPECT_TRUE(control(2).passthroughTouchEventsToSuperView());
    EXPECT_FALSE(control(4).passthroughTouchEventsToSuperView());  // not a direct subview
    EXPECT_TRUE(row->touchedCntrls().empty());
}

TEST_F(SlidingContainer, HandsAGlideFromOneControlToTheNext) {
    harness.down(centreOf(control(1)));
    harness.move(centreOf(control(1), 10, 0));
    harness.move(centreOf(control(2)));
    ASSERT_EQ(row->touchedCntrls().size(), 1u);
    EXPECT_EQ(row->touchedCntrls()[0]->control().get(), &control(2));
    // The control reaches 40 points down from its centre, so 45 is 5 points past its edge.
    harness.move(centreOf(control(2), 0, 45));  // below the row, over no control: the record stays
    EXPECT_EQ(row->touchedCntrls()[0]->control().get(), &control(2));
    harness.up();
    // The old control gets its end before the new one begins. B has no "moved", because the step
    // that left it was not delivered to it.
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"A began", "A moved", "A ended", "B began", "B ended"}));
    EXPECT_TRUE(row->touchedCntrls().empty());
    EXPECT_EQ(actions->changes.size(), 0u);  // the log listens to nothing here

    // A control deeper in the container is found as well.
    hookLog().clear();
    harness.down(centreOf(control(2)));
    // C is nested one level deeper and was not switched to pass-through, yet a glide that started
    // on B still reaches it.
    harness.move(centreOf(control(4)));
    harness.up();
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"B began", "B ended", "C began", "C ended"}));
}

TEST_F(SlidingContainer, EachFingerHasARecordOfItsOwnAndACancelEndsLikeALift) {
    harness.down(centreOf(control(1)), 0);
    // Lands on A as well, at another spot, so two records point to the same control until this
    // finger moves off.
    harness.down(centreOf(control(1), 20, 20), 1);
    EXPECT_EQ(row->touchedCntrls().size(), 2u);
    harness.move(centreOf(control(2)), 1);
    EXPECT_EQ(row->touchedCntrls()[0]->control().get(), &control(1));
    EXPECT_EQ(row->touchedCntrls()[1]->control().get(), &control(2));
    harness.cancel(1);
    harness.up(0);
    // Finger 1 accounts for the second "A began", the first "A ended" and both B entries; the last
    // "A ended" is finger 0 lifting. The cancel shows up as "B ended", not "B cancelled".
    EXPECT_EQ(hookLog(), (std::vector<std::string>{"A began", "A began", "A ended", "B began", "B ended", "A ended"}));
    EXPECT_TRUE(row->touchedCntrls().empty());

    // A finger that lands beside the controls is ignored.
    hookLog().clear();
    // The rightmost control ends at 290 in a row 400 wide, so this point is inside the container
    // but over no control.
    harness.down({395, 50});
    harness.move({396, 55});
    harness.up();
    EXPECT_TRUE(hookLog().empty());
    EXPECT_TRUE(row->touchedCntrls().empty());
}

}  // namespace
}  // namespace Drevik::Test
