/*
 * Checks the slider, stepper, switch and segmented control: how fingers change their values, which
 * events they send and in what order, and how settings load from interface markup. A recorder
 * attached to a control notes each event along with the value read at that moment, so an expected
 * entry such as "valueChanged 10" also proves that the value was set before the event went out.
 * Changes made in code must add no event, which several tests check by counting again after
 * calling setters. The recorder keeps events and values in parallel lists, so a test that starts
 * afresh has to clear both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"
#include "platform/ui/UISwitch.hpp"
#include "tests/ui_support/EventRecorders.hpp"
#include "tests/ui_support/InterfaceText.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Drevik::Test::colorAtIs;
using Test::ControlEventRecorder;
using Test::UIHarness;

// Events that carry news of the value, written with the value at the time.
std::vector<std::string> valueEvents(const ControlEventRecorder& recorder) {
    // Other events, such as a touch going down, are dropped here but still count in
    // recorder.events. The same index must refer to the same event in both lists.
    std::vector<std::string> kept;
    for (std::size_t index = 0; index < recorder.events.size(); ++index) {
        const std::string& event = recorder.events[index];
        if (event == "valueChanged" || event == "touchUpInside" || event == "touchUpOutside") {
            kept.push_back(event + " " + recorder.values[index]);
        }
    }
    return kept;
}

// Control must be the sender's real class, because the recorder hands back a plain UIControl and
// the cast is unchecked. Widening to double lets the slider's float and the stepper's double share
// one format, and %g prints 10 rather than 10.000000, so expected strings stay short. Its six
// significant digits fit easily in the buffer.
template <class Control>
std::shared_ptr<ControlEventRecorder> listen(Control& control) {
    auto recorder = std::make_shared<ControlEventRecorder>();
    recorder->listenTo(control);
    recorder->valueOf = [](UIControl& sender) {
        const double value = static_cast<double>(static_cast<Control&>(sender).value());
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return std::string(text);
    };
    return recorder;
}

// A 228-point slider from 0 to 200 at (20, 20): its thumb travels 200 points, one per unit.
class Slider : public ::testing::Test {
protected:
    void SetUp() override {
        slider->setMaximumValue(200);
        harness.show(slider);
        // Attached last, so nothing done while setting up is recorded.
        recorder = listen(*slider);
    }

    // The thumb's place depends on the current value, so this has to be asked again after each
    // change. Converting to a null view gives window coordinates, which the harness's fingers use.
    CGPoint thumbCenter() const {
        const CGRect thumb =
            slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), slider->value());
        return slider->convertPointToView({CGRectGetMidX(thumb), CGRectGetMidY(thumb)}, nullptr);
    }

    UIHarness harness{{300, 200}};
    std::shared_ptr<UISlider> slider = std::make_shared<UISlider>(CGRectMake(20, 20, 228, 31));
    std::shared_ptr<ControlEventRecorder> recorder;
};

TEST_F(Slider, TheValueFollowsTheThumbWhileItMovesAndTheReleaseSaysWhereTheFingerWas) {
    // Taken 4 points right of the thumb's centre, which keeps that grip.
    const CGPoint grip{thumbCenter().x + 4, thumbCenter().y};
    harness.down(grip);
    // Three steps of 10 points, at one unit a point, give 10, 20 and 30. Had the thumb jumped to
    // centre itself under the finger, the values would be 4 higher.
    harness.slide({grip.x + 30, grip.y}, 0.1, 3);
    harness.up();
    EXPECT_EQ(valueEvents(*recorder),
              (std::vector<std::string>{"valueChanged 10", "valueChanged 20", "valueChanged 30", "touchUpInside 30"}));
    // Beyond the end it stops at the maximum; far from the slider the release is outside.
    recorder->events.clear();
    recorder->values.clear();
    harness.down(thumbCenter());
    // The thumb starts at 30 and the first of two steps adds 200, which is held to 200. The second
    // step changes nothing and so sends nothing, leaving a single valueChanged.
    harness.slide({thumbCenter().x + 400, 190}, 0.1, 2);
    harness.up();
    EXPECT_EQ(valueEvents(*recorder), (std::vector<std::string>{"valueChanged 200", "touchUpOutside 200"}));
    EXPECT_FLOAT_EQ(slider->value(), 200);
}

TEST_F(Slider, OnlyTheThumbTakesAFingerAndAnIntermittentSliderReportsOnceAtTheEnd) {
    slider->setValue(50);
    harness.drag({200, 35}, {100, 35});  // on the track, far from the thumb
    EXPECT_FLOAT_EQ(slider->value(), 50);
    // The control still tracks the touch and reports its release; it is the value that stays put.
    EXPECT_EQ(valueEvents(*recorder), std::vector<std::string>{"touchUpInside 50"});

    slider->setContinuous(false);
    recorder->events.clear();
    recorder->values.clear();
    // Five steps down from 50 to 25 produce one valueChanged, sent on release ahead of
    // touchUpInside.
    harness.drag(thumbCenter(), {thumbCenter().x - 25, thumbCenter().y}, 0.2, 5);
    EXPECT_EQ(valueEvents(*recorder), (std::vector<std::string>{"valueChanged 25", "touchUpInside 25"}));

    // Values in code are held to the range, and the range to itself.
    slider->setValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // A minimum above the maximum of 200 pushes the maximum up to 300, and the value follows into
    // the new range.
    slider->setMinimumValue(300);
    EXPECT_FLOAT_EQ(slider->maximumValue(), 300);
    EXPECT_FLOAT_EQ(slider->value(), 300);
    // The two events come from the drag; none of the setters above added one.
    EXPECT_EQ(valueEvents(*recorder).size(), 2u);
}

TEST_F(Slider, TheTrackIsLitUpToTheThumb) {
    // Half of the range puts the thumb mid-track, leaving room for a probe 40 points to either
    // side, clear of the thumb.
    slider->setValue(100);
    const auto picture = harness.picture(2);
    const CGPoint center = thumbCenter();
    EXPECT_TRUE(colorAtIs(*picture, {center.x - 40, center.y}, slider->tintColor()));
    EXPECT_TRUE(colorAtIs(*picture, {center.x + 40, center.y}, Chrome::idleTrack(), 0.05));
    EXPECT_TRUE(colorAtIs(*picture, center, Chrome::knobFill()));
}

TEST(Stepper, StepsWithinItsRangeWrappingOnlyWhenToldTo) {
    // The sent column says whether valueChanged is expected. A step past the end is cut short, so
    // 9.5 + 1 gives 10, and it is reported because the value moved; from 10 nothing moves and
    // nothing is sent. Wrapping goes to the opposite end itself with no remainder carried over, so
    // 9.5 + 1 gives 0. In doubles 0.2 + 0.1 comes out slightly above 0.3, and that step must still
    // count as reaching the end.
    const struct {
        const char* name;
        double value, minimum, maximum, step;
        bool wraps;
        bool plus;
        double expected;
        bool sent;
    } cases[] = {
        {"up", 5, 0, 10, 1, false, true, 6, true},
        {"up to the end", 9.5, 0, 10, 1, false, true, 10, true},
        {"up at the end", 10, 0, 10, 1, false, true, 10, false},
        {"down at the start", 0, 0, 10, 1, false, false, 0, false},
        {"wraps past the end", 10, 0, 10, 1, true, true, 0, true},
        {"wraps below the start", 0, 0, 10, 1, true, false, 10, true},
        {"wraps from short of the end", 9.5, 0, 10, 1, true, true, 0, true},
        {"a step lost to rounding lands on the end", 0.2, 0, 0.3, 0.1, false, true, 0.3, true},
        {"negative range", -64, -64, 63, 1, true, false, 63, true},
    };
    for (const auto& c : cases) {
        // A new harness and stepper for every case, so neither time nor events carry over.
        UIHarness harness({200, 100});
        auto stepper = std::make_shared<UIStepper>(CGRectMake(10, 10, 94, 29));
        stepper->setMinimumValue(c.minimum);
        stepper->setMaximumValue(c.maximum);
        stepper->setStepValue(c.step);
        // Given after the limits, so a start such as -64 already lies within the range when it is
        // set.
        stepper->setValue(c.value);
        stepper->setWraps(c.wraps);
        harness.show(stepper);
        auto recorder = listen(*stepper);
        // The stepper spans x 10..104 with its middle at 57, so 80 lands on the plus half and 30
        // on the minus half.
        harness.tap({c.plus ? 80.0 : 30.0, 25});
        EXPECT_DOUBLE_EQ(stepper->value(), c.expected) << c.name;
        EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "valueChanged"), c.sent ? 1 : 0)
            << c.name;
    }
}

TEST(Stepper, StepsAtTouchDownOrOnceAtTheEndWhenNotContinuous) {
    UIHarness harness({200, 100});
    auto stepper = std::make_shared<UIStepper>(CGRectMake(10, 10, 94, 29));
    harness.show(stepper);
    auto recorder = listen(*stepper);
    harness.down({80, 25});
    EXPECT_DOUBLE_EQ(stepper->value(), 1);
    // The step is reported while the finger is still down, before any touchUpInside.
    EXPECT_EQ(valueEvents(*recorder), std::vector<std::string>{"valueChanged 1"});
    harness.advance(2);  // holding does not repeat
    harness.up();
    EXPECT_DOUBLE_EQ(stepper->value(), 1);
    stepper->setContinuous(false);
    recorder->events.clear();
    recorder->values.clear();
    harness.down({80, 25});
    // The change waits for the release, which then sends valueChanged before touchUpInside.
    EXPECT_TRUE(valueEvents(*recorder).empty());
    harness.up();
    EXPECT_EQ(valueEvents(*recorder), (std::vector<std::string>{"valueChanged 2", "touchUpInside 2"}));
}

TEST(Switch, ATapTurnsItOverAndCodeSendsNothing) {
    UIHarness harness({200, 100});
    auto control = std::make_shared<UISwitch>(CGRectMake(10, 10, 51, 31));
    harness.show(control);
    auto recorder = std::make_shared<ControlEventRecorder>();
    recorder->listenTo(*control);
    // Read as the event arrives, so "valueChanged on" means the switch had already turned when it
    // told its listeners.
    recorder->valueOf = [](UIControl& sender) { return static_cast<UISwitch&>(sender).isOn() ? "on" : "off"; };
    harness.tap({35, 25});
    EXPECT_TRUE(control->isOn());
    harness.advance(1);
    harness.tap({35, 25});
    EXPECT_EQ(valueEvents(*recorder), (std::vector<std::string>{"valueChanged on", "touchUpInside on",
                                                                "valueChanged off", "touchUpInside off"}));
    control->setOn(true, true);
    // Each tap made three events, one of which valueEvents leaves out; setting the switch in code
    // adds none to the six.
    EXPECT_EQ(recorder->events.size(), 6u);
    // Lifted far away, the finger turns nothing.
    harness.down({35, 25});
    harness.move({190, 95});
    // The switch ends at x = 61 and y = 41, so the finger lifts well outside and the switch keeps
    // the on state set in code.
    harness.move({190, 195});
    harness.up();
    EXPECT_TRUE(control->isOn());
    const auto picture = harness.picture(2);
    EXPECT_TRUE(colorAtIs(*picture, {16, 25}, UIColor::systemGreenColor()));  // the track's off end, lit
    EXPECT_TRUE(colorAtIs(*picture, {45, 25}, Chrome::knobFill()));           // the knob at the on end
}

// Three equal segments across 300 points, 100 points each, so taps at x = 50, 150 and 250 hit
// segments 0, 1 and 2. The recorder writes the selected index as the value.
class Segments : public ::testing::Test {
protected:
    void SetUp() override {
        control->setFrame(CGRectMake(0, 0, 300, 30));
        harness.show(control);
        recorder->listenTo(*control);
        recorder->valueOf = [](UIControl& sender) {
            return std::to_string(static_cast<UISegmentedControl&>(sender).selectedSegmentIndex());
        };
    }

    UIHarness harness{{300, 100}};
    std::shared_ptr<UISegmentedControl> control =
        std::make_shared<UISegmentedControl>(std::vector<std::string>{"Jump", "Pick-up", "Scale"});
    std::shared_ptr<ControlEventRecorder> recorder = std::make_shared<ControlEventRecorder>();
};

TEST_F(Segments, NoneIsSelectedUntilATapAndOnlyChangesAreReported) {
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::UISegmentedControlNoSegment);
    harness.tap({150, 15});
    harness.advance(1);
    // The segment is already selected, so this tap yields touchUpInside without valueChanged.
    harness.tap({150, 15});
    harness.advance(1);
    harness.tap({250, 15});
    EXPECT_EQ(valueEvents(*recorder), (std::vector<std::string>{"valueChanged 1", "touchUpInside 1", "touchUpInside 1",
                                                                "valueChanged 2", "touchUpInside 2"}));
    // A disabled segment takes no taps; -1 and indexes beyond the segments select none.
    control->setEnabled(false, 0);
    harness.advance(1);
    harness.tap({50, 15});
    // The disabled segment ignored the tap and the earlier selection stands.
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    control->setSelectedSegmentIndex(-1);
    EXPECT_EQ(control->selectedSegmentIndex(), -1);
    control->setSelectedSegmentIndex(3);
    EXPECT_EQ(control->selectedSegmentIndex(), -1);
    // Both come from the taps on segments 1 and 2; the selections made in code sent nothing.
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "valueChanged"), 2);
}

TEST_F(Segments, InsertingAndRemovingKeepsTheSelectionOnItsSegment) {
    control->setSelectedSegmentIndex(1);
    // Inserting ahead of the selected segment moves its index from 1 to 2, while the selection
    // stays on "Pick-up".
    control->insertSegmentWithTitle("First", 0, false);
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_EQ(control->titleForSegmentAtIndex(2), "Pick-up");
    // An index past the end appends: the fifth segment gets index 4.
    control->insertSegmentWithTitle("Last", 99, false);
    EXPECT_EQ(control->titleForSegmentAtIndex(4), "Last");
    control->removeSegmentAtIndex(0, false);
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    // Removes "Pick-up" itself, now back at index 1, and the selection goes with it instead of
    // passing to a neighbour.
    control->removeSegmentAtIndex(1, false);
    EXPECT_EQ(control->selectedSegmentIndex(), -1);
    // There is no segment 7, so the call is ignored and Jump, Scale and Last remain.
    control->removeSegmentAtIndex(7, false);
    EXPECT_EQ(control->numberOfSegments(), 3u);
    control->removeAllSegments();
    control->insertSegmentWithTitle("Eco", 0, false);
    control->insertSegmentWithTitle("Normal", 1, false);
    EXPECT_EQ(control->numberOfSegments(), 2u);
    // Filling an emptied control selects nothing by itself.
    EXPECT_EQ(control->selectedSegmentIndex(), -1);
}

TEST_F(Segments, AMomentaryControlReportsEveryTapAndShowsItOnlyWhileTouched) {
    control->setMomentary(true);
    harness.down({150, 15});
    // Segment 1 starts at x = 100, so this probe sits in its upper left corner, away from the
    // title, where the highlight shows.
    EXPECT_TRUE(colorAtIs(*harness.picture(1), {110, 5}, control->tintColor()));
    harness.up();
    harness.advance(1);
    harness.tap({150, 15});
    // Both taps hit the same segment and both are reported, unlike in the ordinary mode.
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "valueChanged"), 2);
    // The index outlives the touch although the highlight does not, so a listener can still ask
    // which segment was tapped.
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_FALSE(colorAtIs(*harness.picture(1), {110, 5}, control->tintColor()));
}

TEST(ValueControlsFromInterfaceFiles, TheirSettingsAreRead) {
    // Segment titles share one attribute, separated by a bar. The subviews come out in the order
    // written here, and the lookups by index below rely on it.
    const std::string file = R"(<interface>
  <object class="UIView" frame="0 0 300 200">
    <object class="UISlider" frame="0 0 200 31" minimumValue="-100" maximumValue="100" value="25" continuous="false"/>
    <object class="UIStepper" frame="0 40 94 29" minimumValue="1" maximumValue="24" stepValue="1" value="8" wraps="true"/>
    <object class="UISwitch" frame="0 80 51 31" on="true"/>
    <object class="UISegmentedControl" frame="0 120 200 28" segments="Linear|Circular" selectedSegmentIndex="1"/>
  </object>
</interface>)";
    NibError error;
    const auto objects = Drevik::Test::loadInterfaceText(file, nullptr, error);
    ASSERT_EQ(error.message, "");
    // The pointer made by the cast is gone after this line; objects keeps the root view and its
    // subviews alive for the rest of the test.
    const auto& views = std::dynamic_pointer_cast<UIView>(objects.at(0))->subviews();
    const auto& slider = dynamic_cast<UISlider&>(*views.at(0));
    EXPECT_FLOAT_EQ(slider.minimumValue(), -100);
    EXPECT_FLOAT_EQ(slider.value(), 25);
    EXPECT_FALSE(slider.isContinuous());
    const auto& stepper = dynamic_cast<UIStepper&>(*views.at(1));
    EXPECT_DOUBLE_EQ(stepper.value(), 8);
    EXPECT_DOUBLE_EQ(stepper.maximumValue(), 24);
    EXPECT_TRUE(stepper.wraps());
    EXPECT_TRUE(dynamic_cast<UISwitch&>(*views.at(2)).isOn());
    const auto& segments = dynamic_cast<UISegmentedControl&>(*views.at(3));
    EXPECT_EQ(segments.numberOfSegments(), 2u);
    EXPECT_EQ(segments.titleForSegmentAtIndex(1), "Circular");
    EXPECT_EQ(segments.selectedSegmentIndex(), 1);

    // Listings of the window's views show each control's value.
    const double values[] = {25, 8, 1, 1};
    for (std::size_t index = 0; index < 4; ++index) {
        // A new entry each time, so a control that wrote no value could not pass on the previous
        // one's.
        Foundation::PropertyList entry = Foundation::PropertyList::object();
        views.at(index)->describe(entry);
        EXPECT_EQ(entry["value"].get<double>(), values[index]) << entry.dump();
    }
    Foundation::PropertyList entry = Foundation::PropertyList::object();
    segments.describe(entry);
    EXPECT_EQ(entry["segments"], (Foundation::PropertyList{"Linear", "Circular"}));
}

}  // namespace
}  // namespace Drevik::UIKit
