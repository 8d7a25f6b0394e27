// Module panels over the real engine's parameters: a new panel tag re-tags and rebinds the kit
// controls directly inside, and only those; an id that names no parameter leaves the control as
// it was and is reported once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/Drevik_Ctrl_Label.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "platform/ui/UIButton.hpp"
#include "screens/ControlContainerView.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {
namespace {

using namespace UIKit;

// Each test starts with the controls already inside the panel but with no parameter manager set,
// so the tags are still the ones given here.
class ControlContainerViewTest : public Test::ScreenTest {
protected:
    ControlContainerViewTest() {
        knob = add(std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(10, 10, 36, 36)), 11110);
        // A bare offset, where the knob has a full id. Both must work: under panel 11200 the tag
        // 80 becomes 11280 and 11110 becomes 11210.
        octave = add(std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(50, 10, 36, 36)), 80);
        label = add(std::make_shared<Drevik_Ctrl_Label>(CGRectMake(90, 10, 40, 12)), 11190);
        button = add(std::make_shared<UIButton>(CGRectMake(10, 60, 40, 20)), 12);
        holder = add(std::make_shared<UIView>(CGRectMake(60, 60, 60, 60)), 0);
        deeper = std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(0, 0, 36, 36));
        // Has a tag that would fit a module, so only its place inside the holder can explain why
        // it isn't moved.
        deeper->setTag(11120);
        holder->addSubview(deeper);
    }

    template <class View>
    std::shared_ptr<View> add(std::shared_ptr<View> view, NSInteger tag) {
        view->setTag(tag);
        panel->addSubview(view);
        return view;
    }

    const std::shared_ptr<OSC_ControlContainerView> panel =
        std::make_shared<OSC_ControlContainerView>(CGRectMake(0, 0, 300, 150));
    std::shared_ptr<Drevik_Ctrl_RotaryKnob> knob, octave, deeper;
    std::shared_ptr<Drevik_Ctrl_Label> label;
    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIView> holder;
};

TEST_F(ControlContainerViewTest, ANewTagMovesEveryControlInsideToTheOtherModuleAndBack) {
    Cendrova::Parameters& parameters = engine().parameters;
    // Set before the panel is bound, so a knob that reads 0.8 afterwards can only have taken it
    // from this parameter.
    parameters.osc2.P1.setNormalizedValue(0.8f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    // Has to come before setTag. Without a manager a new panel tag leaves the controls alone.
    panel->setParameterManager(&engine().parameterManager());

    panel->setTag(11200);
    EXPECT_EQ(panel->tag(), 11200);
    EXPECT_EQ(knob->tag(), 11210);
    EXPECT_EQ(knob->parameter(), &parameters.osc2.P1);
    EXPECT_FLOAT_EQ(knob->normalizedValue(), 0.8f);  // the knob shows oscillator B at once
    EXPECT_EQ(octave->tag(), 11280);
    EXPECT_EQ(octave->parameter(), &parameters.osc2.PITCH_OCT);
    EXPECT_TRUE(octave->isSwitched());  // shaped after its signed-integer parameter
    EXPECT_EQ(label->tag(), 11290);
    EXPECT_EQ(label->parameter(), &parameters.osc2.LEVEL);

    // The way back starts from full ids, so the old module part has to be replaced and not added
    // to: 11280 becomes 11180.
    panel->setTag(11100);
    EXPECT_EQ(knob->tag(), 11110);
    EXPECT_EQ(knob->parameter(), &parameters.osc1.P1);
    EXPECT_FLOAT_EQ(knob->normalizedValue(), parameters.osc1.P1.normalizedValue());
    EXPECT_EQ(octave->tag(), 11180);
    EXPECT_EQ(label->parameter(), &parameters.osc1.LEVEL);
}

TEST_F(ControlContainerViewTest, ViewsThatAreNoKitControlsAndControlsDeeperDownKeepTheirTags) {
    panel->setParameterManager(&engine().parameterManager());
    panel->setTag(11200);
    // Treated as a kit control, the button would now have tag 11212 and the holder 11200.
    EXPECT_EQ(button->tag(), 12);
    EXPECT_EQ(holder->tag(), 0);
    EXPECT_EQ(deeper->tag(), 11120);
    EXPECT_EQ(deeper->parameter(), nullptr);
}

TEST_F(ControlContainerViewTest, WithoutAParameterManagerAPanelOnlyKeepsItsOwnTag) {
    panel->setTag(11200);
    EXPECT_EQ(panel->tag(), 11200);
    EXPECT_EQ(knob->tag(), 11110);
    EXPECT_EQ(knob->parameter(), nullptr);
}

TEST_F(ControlContainerViewTest, AnIdWithoutParameterKeepsTheControlsBindingAndIsReportedOnce) {
    panel->setParameterManager(&engine().parameterManager());
    panel->setTag(11100);
    // Added after the panel got its tag, so this knob has no parameter yet and must still have
    // none after the failed move to 11255.
    const auto missing = add(std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(10, 100, 36, 36)), 11155);
    const auto negative = add(std::make_shared<Drevik_Ctrl_RotaryKnob>(CGRectMake(50, 100, 36, 36)), -5);

    testing::internal::CaptureStderr();
    panel->setTag(11200);
    // The same tag once more makes the same ids fail again, which must not bring a second report.
    panel->setTag(11200);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(missing->tag(), 11155);
    EXPECT_EQ(missing->parameter(), nullptr);
    EXPECT_EQ(negative->tag(), -5);  // 11200 - 5 names no parameter either
    EXPECT_EQ(knob->tag(), 11210);   // the others move on
    EXPECT_NE(said.find("11255"), std::string::npos) << said;
    EXPECT_NE(said.find("11195"), std::string::npos) << said;
    // The first and the last place where the id is found are the same, so it was printed exactly
    // once.
    EXPECT_EQ(said.find("11255"), said.rfind("11255")) << said;

    // Bound, it stays bound to what it had.
    missing->setTag(11110);
    // Keeps the reports of the next moves out of the test's output. The captured text is dropped,
    // as only the binding matters here.
    testing::internal::CaptureStderr();
    panel->setTag(11100);
    // The knob must really be bound before the next move, or the checks at the end would prove
    // nothing.
    ASSERT_EQ(missing->parameter(), &engine().parameters.osc1.P1);
    // 11310 names no parameter, so the knob keeps both its tag and its binding from module 11100.
    panel->setTag(11300);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing->tag(), 11110);
    EXPECT_EQ(missing->parameter(), &engine().parameters.osc1.P1);
}

TEST_F(ControlContainerViewTest, APanelPlacedInASurfaceLetsThePictureShowThrough) {
    panel->setBackgroundColor(UIColor::redColor());
    const auto surface = std::make_shared<UIView>(CGRectMake(0, 0, 400, 200));
    surface->addSubview(panel);
    // A panel with no background colour at all counts as red here and fails with alpha 1, so the
    // colour must be present and fully transparent.
    EXPECT_EQ(panel->backgroundColor().value_or(UIColor::redColor()).alpha(), 0.0);
}

}  // namespace
}  // namespace Drevik
