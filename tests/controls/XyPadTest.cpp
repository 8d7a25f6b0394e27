// The XY pad driven by a finger: relative movement on both axes at its sensitivity, the double
// tap that restores the defaults, the agents' gestures as the screen sees them, and pads or
// positions that give no movement.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_XySlider_CtrlContainer.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/ui/UIEvent.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGPoint;
using UIKit::UIColor;
using Options = Parameter::Options;

constexpr int CUTOFF = 101, RESONANCE = 102;
constexpr SerializeWhat kSound = SerializeWhat::SOUND;

// A 200 x 100 pad at (40, 40) from an interface file, its agents bound to two parameters whose
// defaults are 0.3 and 0.6 and which stand at 0.5.
class XyPad : public ControlsTest {
protected:
    XyPad() {
        pad = loadPad("");
        screen.bind(*pad->cntrl_x());
        screen.bind(*pad->cntrl_y());
        cutoff.setNormalizedValue(0.5f, 0, AutomationEventType::NO_GESTURE);
        resonance.setNormalizedValue(0.5f, 0, AutomationEventType::NO_GESTURE);
        pad->cntrl_x()->setNormalizedValue(0.5f);
        pad->cntrl_y()->setNormalizedValue(0.5f);
        screen.heard.clear();
    }

    // The pad with its attributes, shown in the window and laid out, so its agents are bound.
    std::shared_ptr<Drevik_XySlider_CtrlContainer> loadPad(const std::string& attributes, int yTag = RESONANCE) {
        const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_XySlider_CtrlContainer" frame="40 40 200 100" backgroundColor="#204060">
    <object class="Drevik_Ctrl_InvisibleAgent" tag="101" frame="0 0 10 10"/>
    <object class="Drevik_Ctrl_InvisibleAgent" tag=")" +
                                           std::to_string(yTag) + R"(" frame="0 0 10 10"/>
    <attribute name="paramID_x" value="101"/>
    <attribute name="paramID_y" value=")" + std::to_string(yTag) +
                                           R"("/>)" + attributes + R"(
  </object>
</interface>
)");
        auto loaded = std::dynamic_pointer_cast<Drevik_XySlider_CtrlContainer>(objects.at(0));
        harness.show(loaded);
        harness.window().layoutWindowIfNeeded();
        return loaded;
    }

    CGPoint at(UIKit::CGFloat x, UIKit::CGFloat y) const { return {40 + x, 40 + y}; }

    ParameterScreen screen;
    Parameter_UFloat cutoff{&screen.manager, CUTOFF, "C", "C", 0.3f, 0, 1, Options::NONE, kSound, 0};
    Parameter_UFloat resonance{&screen.manager, RESONANCE, "R", "R", 0.6f, 0, 1, Options::NONE, kSound, 0};
    std::shared_ptr<Drevik_XySlider_CtrlContainer> pad;
};

TEST_F(XyPad, ADragMovesBothValuesByItsShareOfTheSideAndTheyStopAtTheEnds) {
    EXPECT_EQ(pad->sensitivity(), 1.0f);  // not set in the file
    EXPECT_EQ(pad->subviews().back().get(), &pad->touchEvView());
    harness.drag(at(100, 50), at(150, 30));
    EXPECT_NEAR(cutoff.normalizedValue(), 0.75f, 1e-6);
    EXPECT_NEAR(resonance.normalizedValue(), 0.7f, 1e-6);
    // The gesture reaches the engine x before y at every step: begins, updates, ends.
    ASSERT_GE(screen.heard.size(), 6u);
    EXPECT_EQ(screen.heard[0], (ParameterChange{CUTOFF, 0.5f, AutomationEventType::BEGIN_GESTURE}));
    EXPECT_EQ(screen.heard[1], (ParameterChange{RESONANCE, 0.5f, AutomationEventType::BEGIN_GESTURE}));
    EXPECT_EQ(screen.heard[2].id, CUTOFF);
    EXPECT_EQ(screen.heard[2].event, AutomationEventType::UPDATE_GESTURE);
    EXPECT_EQ(screen.heard[3].id, RESONANCE);
    const std::size_t last = screen.heard.size() - 1;
    EXPECT_EQ(screen.heard[last - 1].id, CUTOFF);
    EXPECT_EQ(screen.heard[last - 1].event, AutomationEventType::END_GESTURE);
    EXPECT_EQ(screen.heard[last].id, RESONANCE);
    EXPECT_EQ(screen.heard[last].event, AutomationEventType::END_GESTURE);

    // Far past the edges of the pad, the values stop at 1 and 0.
    harness.drag(at(100, 50), at(500, 400));
    EXPECT_EQ(cutoff.normalizedValue(), 1.0f);
    EXPECT_EQ(resonance.normalizedValue(), 0.0f);
}

TEST_F(XyPad, TheSensitivityIsHeldBetweenATenthAndTwo) {
    struct Case {
        const char* attribute;
        double gain;
    };
    for (const Case& sensitivity : {Case{"1.5", 1.5}, Case{"5", 2}, Case{"0.01", 0.1}}) {
        const auto tuned =
            loadPad(std::string(R"(<attribute name="sensitivity" value=")") + sensitivity.attribute + R"("/>)");
        tuned->cntrl_x()->setValue(0.5f);
        tuned->cntrl_y()->setValue(0.5f);
        // A tenth of the width to the right and a tenth of the height up.
        harness.drag(at(100, 50), at(120, 40));
        EXPECT_NEAR(tuned->value_x(), 0.5 + 0.1 * sensitivity.gain, 1e-6) << sensitivity.attribute;
        EXPECT_NEAR(tuned->value_y(), 0.5 + 0.1 * sensitivity.gain, 1e-6) << sensitivity.attribute;
        tuned->removeFromSuperview();
    }
    // A pad made in code starts at 1 too.
    EXPECT_EQ(Drevik_XySlider_CtrlContainer().sensitivity(), 1.0f);
}

TEST_F(XyPad, ADoubleTapRestoresBothDefaultsAndEndsTheGestureButATripleTapDoesNot) {
    harness.tap(at(100, 50), 2);
    EXPECT_NEAR(cutoff.normalizedValue(), 0.3f, 1e-6);
    EXPECT_NEAR(resonance.normalizedValue(), 0.6f, 1e-6);
    ASSERT_GE(screen.heard.size(), 2u);
    EXPECT_EQ(screen.heard.back(), (ParameterChange{RESONANCE, 0.6f, AutomationEventType::END_GESTURE}));

    pad->setValue_x(0.9f);
    pad->setValue_y(0.1f);
    harness.advance(0.1);
    harness.tap(at(100, 50));  // the third tap of the run
    EXPECT_EQ(pad->value_x(), 0.9f);
    EXPECT_EQ(pad->value_y(), 0.1f);
}

TEST_F(XyPad, OneAgentForBothAxesTakesBothMovesXFirst) {
    const auto shared = loadPad("", CUTOFF);
    ASSERT_EQ(shared->cntrl_x(), shared->cntrl_y());
    screen.bind(*shared->cntrl_x());
    cutoff.setNormalizedValue(0.9f, 0, AutomationEventType::NO_GESTURE);
    shared->cntrl_x()->setNormalizedValue(0.9f);
    screen.heard.clear();
    // Right by a quarter, then down by a fifth: x first stops at 1 and comes down to 0.8 (y first
    // would end at 0.95).
    harness.down(at(100, 50));
    harness.move(at(150, 70));
    harness.up();
    EXPECT_NEAR(cutoff.normalizedValue(), 0.8f, 1e-6);
    // Both axes' actions reach the one parameter; the second update carries no change.
    const std::vector<AutomationEventType> expected = {
        AutomationEventType::BEGIN_GESTURE, AutomationEventType::BEGIN_GESTURE, AutomationEventType::UPDATE_GESTURE,
        AutomationEventType::END_GESTURE, AutomationEventType::END_GESTURE};
    ASSERT_EQ(screen.heard.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(screen.heard[index].id, CUTOFF);
        EXPECT_EQ(screen.heard[index].event, expected[index]);
    }
}

TEST_F(XyPad, APadOfNoSizeOrAPositionThatIsNoNumberMovesNothing) {
    // A pad of no width cannot be touched; a finger elsewhere is handed to it.
    pad->setFrame(UIKit::CGRectMake(40, 40, 0, 100));
    harness.down(at(10, 50));
    const std::shared_ptr<UIKit::UITouch> finger = harness.window().touchOfFinger(0);
    pad->onTouchesBegan(*finger);
    harness.move(at(60, 30));
    pad->onTouchesMoved(*finger);
    pad->onTouchesEnded(*finger);
    harness.up();
    EXPECT_EQ(pad->value_x(), 0.5f);
    EXPECT_NEAR(pad->value_y(), 0.7f, 1e-6);  // the height still counts

    pad->setFrame(UIKit::CGRectMake(40, 40, 200, 100));
    harness.window().layoutWindowIfNeeded();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    harness.down(at(100, 50));
    harness.move({nan, nan});
    harness.move(at(150, 30));  // from a last point that is no number
    EXPECT_EQ(pad->value_x(), 0.5f);
    EXPECT_NEAR(pad->value_y(), 0.7f, 1e-6);
    harness.move(at(170, 30));  // and on from a real one
    harness.up();
    EXPECT_NEAR(pad->value_x(), 0.6f, 1e-6);
    for (const ParameterChange& change : screen.heard) EXPECT_TRUE(std::isfinite(change.normalizedValue));
}

// Records what the touch view hands on.
class TouchLog : public Foundation::NSObject, public Drevik_XySlider_TouchEvHandlerView_Delegate {
public:
    void onTouchesBegan(UIKit::UITouch& /*touch*/) override { ++calls; }
    void onTouchesMoved(UIKit::UITouch& /*touch*/) override { ++calls; }
    void onTouchesEnded(UIKit::UITouch& /*touch*/) override { ++calls; }
    void onTouchesCancelled(UIKit::UITouch& /*touch*/) override { ++calls; }
    int calls = 0;
};

TEST_F(XyPad, WithoutAgentsThePadStillTracksAndAPhaseWithoutTouchesIsDropped) {
    const auto bare = std::make_shared<Drevik_XySlider_CtrlContainer>(UIKit::CGRectMake(300, 200, 100, 100));
    harness.show(bare);
    harness.drag({350, 250}, {370, 230});
    EXPECT_EQ(bare->cntrl_x(), nullptr);
    EXPECT_EQ(bare->value_x(), 0.0f);
    EXPECT_EQ(bare->lastTouchPoint(), (CGPoint{70, 30}));

    const auto log = std::make_shared<TouchLog>();
    bare->touchEvView().setDelegate(log.get());
    UIKit::UIEvent noTouchesHere;
    bare->touchEvView().touchesBegan({}, &noTouchesHere);
    EXPECT_EQ(log->calls, 0);
    harness.tap({350, 250});
    EXPECT_EQ(log->calls, 2);
}

TEST_F(XyPad, ItsTouchViewLetsTheLookBehindItShow) {
    const auto backdrop = std::make_shared<UIKit::UIView>(UIKit::CGRectMake(20, 20, 240, 140));
    backdrop->setBackgroundColor(UIColor::colorWithRed(0x20 / 255.0, 0x40 / 255.0, 0x60 / 255.0, 1));
    harness.window().insertSubviewBelowSubview(backdrop, pad.get());
    EXPECT_EQ(pad->backgroundColor(), UIColor::clearColor());
    const auto picture = harness.picture(2);
    EXPECT_TRUE(colorAtIs(*picture, at(100, 50), UIColor::colorWithRed(0x20 / 255.0, 0x40 / 255.0, 0x60 / 255.0, 1)));
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        EXPECT_TRUE(picture->writePNGToFile(std::string(kept) + "/xy-pad.png"));
    }
}

}  // namespace
}  // namespace Drevik::Test
