// A parameter-bound screen over the real core and engine: controls bound by their tags, fingers
// setting parameters with the screen's token and the gesture, same-tag controls mirroring one
// another, the host's changes shown on the core's next tick.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::BoundScreen;
using Test::ChangeRecorder;
using Token = ParameterObserver::Token;
using namespace Test::BoundTags;

// Counts the value-changed actions a control sends.
class ActionCounter : public NSObject {
public:
    // Binds the name "count:" to the member function. The test calls this before it passes the
    // same string to addTarget.
    static void registerClass() {
        UIClassRegistry::shared()
            .add<ActionCounter>("TestActionCounter", "NSObject")
            .action("count:", &ActionCounter::count);
    }
    void count(UIControl* /*sender*/) { ++actions; }
    // Starts at zero for each counter, so the total can be compared directly with the number of
    // recorded parameter changes.
    int actions = 0;
};

// Puts a BoundScreen on the fixture's real core and works it with fingers in window coordinates.
// The tests read controls and parameters side by side, before and after a tick, to tell what the
// screen does itself from what the core delivers.
class ParameterBoundScreenTest : public Test::ScreenTest {
protected:
    // The token is the one the screen writes its changes with. It decides whether the screen skips
    // the core's echo, so one test passes 0 in place of the default.
    std::shared_ptr<BoundScreen> showBoundScreen(Token token = ParameterObserver::TOKEN_MAIN_SCREEN) {
        const auto screen = show(std::make_shared<BoundScreen>(core(), token));
        play(TICK);  // what the start-up sound queued is delivered
        // Ids shown during start-up are dropped, so a later search of the list sees only what the
        // test caused. A leftover VOLUME would fail the check that the echo is skipped.
        screen->shown.clear();
        return screen;
    }
    // A finger drags the control's middle up by that many points.
    void dragUp(const UIView& control, CGFloat points) {
        // Window y grows downwards, so moving up subtracts the points.
        const CGPoint middle = harness.centerOf(control);
        harness.drag(middle, {middle.x, middle.y - points}, 0.2, 4);
    }
};

TEST_F(ParameterBoundScreenTest, EveryControlOfATagTakesItsParameterWhenTheViewLoads) {
    // Both values are written before the screen exists and no later write follows, so the controls
    // can only have picked them up while loading.
    parameter(VOLUME).setNormalizedValue(0.3f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    parameter(KEYBOARD_HOLD).setNormalizedValue(1.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    const auto screen = show(std::make_shared<BoundScreen>(core(), ParameterObserver::TOKEN_MAIN_SCREEN));

    EXPECT_EQ(screen->first->parameter(), &parameter(VOLUME));
    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), 0.3f);
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), 0.3f);
    EXPECT_FLOAT_EQ(screen->panelSlider->normalizedValue(), 0.3f);
    // This test never sets the master volume, so the slider is compared with the parameter's own
    // value and not with a literal.
    EXPECT_FLOAT_EQ(screen->platformSlider->value(), parameter(MASTER_VOLUME).normalizedValue());
    EXPECT_EQ(screen->lamp->value(), 1.0f);
    EXPECT_EQ(screen->unbound->parameter(), nullptr);
    // The three are the two sliders on the screen and the one inside its panel, so binding reaches
    // nested views too.
    EXPECT_EQ(screen->controlsWithTag(VOLUME).size(), 3u);
    // Every control, bound or not, sends its changes to the screen.
    for (const auto& control : screen->boundControls()) {
        // The whole list is compared, so a control wired to the screen twice with the same action
        // would fail as well.
        EXPECT_EQ(control->actionsForTarget(screen.get(), UIControlEventValueChanged),
                  std::vector<std::string>{"actionParamUiValueChanged:"});
    }
}

TEST_F(ParameterBoundScreenTest, AFingerSetsTheParameterOncePerReportAndTheOtherControlsOfItsTagFollowAtOnce) {
    const auto screen = showBoundScreen();
    ActionCounter::registerClass();
    ActionCounter counter;
    // The counter is a second target beside the screen, so it receives the same value-changed
    // events. Equal totals further down mean one parameter write for each event.
    screen->first->addTarget(&counter, "count:", UIControlEventValueChanged);
    const ChangeRecorder recorder(engine().parameterManager());

    dragUp(*screen->first, 50);  // a quarter of the slider's length

    const float moved = screen->first->normalizedValue();
    // The slider starts at 0.5, and 50 points of its 200 add 0.25, which gives 0.75.
    EXPECT_NEAR(moved, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(parameter(VOLUME).normalizedValue(), moved);
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), moved);
    EXPECT_FLOAT_EQ(screen->panelSlider->normalizedValue(), moved);
    const std::vector<ChangeRecorder::Change> changes = recorder.of(VOLUME);
    ASSERT_EQ(static_cast<int>(changes.size()), counter.actions);
    // Three is the least that holds a beginning, an update and an end. With fewer, the loop below
    // would never check an update.
    ASSERT_GE(changes.size(), 3u);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        EXPECT_EQ(changes[index].token, ParameterObserver::TOKEN_MAIN_SCREEN);
        // The first change must open the gesture and the last must close it. With three changes,
        // index 0 is the begin, 1 the update and 2 the end.
        const AutomationEventType expected = index == 0                    ? AutomationEventType::BEGIN_GESTURE
                                             : index + 1 == changes.size() ? AutomationEventType::END_GESTURE
                                                                           : AutomationEventType::UPDATE_GESTURE;
        EXPECT_EQ(changes[index].type, expected) << index;
    }

    // The core's echo of the screen's own change is skipped.
    play(TICK);
    EXPECT_TRUE(std::find(screen->shown.begin(), screen->shown.end(), VOLUME) == screen->shown.end());
    // Skipping the echo must not undo the mirroring: the second slider keeps the value it took
    // during the drag.
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), moved);
}

TEST_F(ParameterBoundScreenTest, AChangeFromTheHostMovesEveryControlOfItsParameterOnTheNextTick) {
    const auto screen = showBoundScreen();
    // The parameter itself changes at once. Only the delivery to the screen waits for the tick,
    // which is why the next two checks differ.
    hostSetsParameter(VOLUME, 0.2f);
    EXPECT_FLOAT_EQ(parameter(VOLUME).normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), 0.5f);  // not yet delivered

    play(TICK);

    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(screen->panelSlider->normalizedValue(), 0.2f);

    // A finger and the host within one tick: the core delivers the change with token 0, which
    // every screen shows, so the controls end at the host's later value.
    const CGPoint middle = harness.centerOf(*screen->first);
    // The touch is sent as separate steps with no play call between them, so the finger's change
    // and the host's 0.6 are both pending when the tick comes.
    harness.down(middle);
    harness.move({middle.x, middle.y - 50});
    harness.up();
    hostSetsParameter(VOLUME, 0.6f);
    play(TICK);
    EXPECT_FLOAT_EQ(screen->first->normalizedValue(), 0.6f);
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), 0.6f);
}

TEST_F(ParameterBoundScreenTest, AScreenOfTokenZeroLeavesTheOtherControlsToTheCoresEcho) {
    // With token 0 the screen does not mirror a change to its other controls. They stay behind
    // until the core delivers it.
    const auto screen = showBoundScreen(0);
    // At one moment, so no tick falls within the drag.
    const CGPoint middle = harness.centerOf(*screen->first);
    harness.down(middle);
    harness.move({middle.x, middle.y - 50});
    harness.up();
    // The second slider still has its starting value although the finger has already moved the
    // first.
    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), 0.5f);

    play(TICK);

    EXPECT_FLOAT_EQ(screen->second->normalizedValue(), screen->first->normalizedValue());
    // The equality above would also hold if neither slider had moved, so the value itself is
    // checked: 0.5 plus a quarter.
    EXPECT_NEAR(screen->second->normalizedValue(), 0.75f, 1e-5f);
}

TEST_F(ParameterBoundScreenTest, APlatformControlWritesPlainSetsAndAControlWithoutParameterWritesNothing) {
    const auto screen = showBoundScreen();
    const ChangeRecorder recorder(engine().parameterManager());
    // The platform slider is gripped by its thumb, whose place depends on the present value. The
    // thumb rectangle is therefore worked out from the track and that value.
    const CGRect track = screen->platformSlider->trackRectForBounds(screen->platformSlider->bounds());
    const CGRect thumb = screen->platformSlider->thumbRectForBounds(screen->platformSlider->bounds(), track,
                                                                    screen->platformSlider->value());
    // The rectangle is in the slider's own coordinates while the harness takes window points, so
    // the thumb's middle is converted first.
    const CGPoint grip =
        screen->platformSlider->convertPointToView({CGRectGetMidX(thumb), CGRectGetMidY(thumb)}, &harness.window());
    harness.drag(grip, {grip.x - 40, grip.y}, 0.2, 4);
    // This drag happens while the recorder is still listening, so any write from the unbound
    // control would show up in its total.
    dragUp(*screen->unbound, 50);

    const std::vector<ChangeRecorder::Change> changes = recorder.of(MASTER_VOLUME);
    // Without a recorded change the loop below would pass without checking anything.
    ASSERT_FALSE(changes.empty());
    for (const ChangeRecorder::Change& change : changes) EXPECT_EQ(change.type, AutomationEventType::NO_GESTURE);
    EXPECT_FLOAT_EQ(parameter(MASTER_VOLUME).normalizedValue(), screen->platformSlider->value());
    // The total over all ids equals the master volume's share, so the unbound control's drag wrote
    // no parameter.
    EXPECT_EQ(recorder.changes.size(), changes.size());
}

TEST_F(ParameterBoundScreenTest, AFinalisedPanelIsForgottenAndOnlyANewPanelsControlsAreBound) {
    const auto screen = showBoundScreen();
    // The panel's controls are forgotten first and the panel is taken out of the view tree
    // afterwards.
    screen->finalizeDescendantUiControlsWithView(*screen->panel);
    EXPECT_EQ(screen->controlsWithTag(VOLUME).size(), 2u);
    EXPECT_EQ(screen->boundControls().count(screen->panelSlider), 0u);
    // The old panel has to leave the tree before the setup below, which walks down from the root
    // view and would otherwise meet its slider again.
    screen->panel->removeFromSuperview();

    const auto replacement = std::make_shared<UIView>(CGRectMake(700, 50, 200, 400));
    const auto slider = std::make_shared<Drevik_Ctrl_Slider>(CGRectMake(50, 50, 40, 200));
    slider->setTag(VOLUME);
    replacement->addSubview(slider);
    screen->view()->addSubview(replacement);
    // Counted after the old panel was forgotten and before the new one is set up, so the
    // difference is the new slider alone.
    const std::size_t before = screen->boundControls().size();
    // The walk covers the whole view, including controls that are already bound. Growth by exactly
    // one shows that those are not entered a second time.
    screen->setupDescendantUiControlsWithView(*screen->view());
    EXPECT_EQ(screen->boundControls().size(), before + 1);
    EXPECT_EQ(screen->controlsWithTag(VOLUME).size(), 3u);

    dragUp(*screen->first, 50);
    // The new slider takes part in the mirroring like the others of its tag.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), screen->first->normalizedValue());
    EXPECT_FLOAT_EQ(screen->panelSlider->normalizedValue(), 0.5f);  // the forgotten one stays
}

TEST_F(ParameterBoundScreenTest, AFreedScreenHearsNothingMoreFromTheCore) {
    auto screen = showBoundScreen();
    // MIDI reception is switched on so that the screen is a receiver of both parameter changes and
    // MIDI before it goes.
    screen->setReceivingMidi(true);
    // The harness holds the screen as its root controller and the test holds it too. Both
    // references must be dropped before the weak pointer can expire.
    harness.setRootViewController(nullptr);
    const std::weak_ptr<BoundScreen> gone = screen;
    screen.reset();
    // A screen that is still alive would make the rest of the test meaningless, so the test stops
    // here in that case.
    ASSERT_TRUE(gone.expired());

    hostSetsParameter(VOLUME, 0.9f);
    hostSendsMidi({0x90, 60, 100});
    // Several ticks give the core time to deliver the change and the note. A registration that
    // outlived the screen would be called on a destroyed object here.
    play(4 * TICK);
    EXPECT_FLOAT_EQ(parameter(VOLUME).normalizedValue(), 0.9f);
}

}  // namespace
}  // namespace Drevik
