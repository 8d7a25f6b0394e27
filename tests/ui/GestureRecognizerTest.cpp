/*
 * Plays touches against gesture recognisers and compares two records: the actions their target
 * receives, and the touches the view beneath still gets to see. The Gestures fixture shows one
 * recording view, attach() ties a recogniser to the shared log, and the harness supplies both the
 * fingers and the passing of time. Several tests play more than one gesture on the same
 * recognisers, so they clear the records in between and let time pass where one tap could count
 * towards the next. The last test builds recognisers from interface text instead and checks their
 * settings, connections and error messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILongPressGestureRecognizer.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UIPanGestureRecognizer.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"
#include "platform/ui/UITapGestureRecognizer.hpp"
#include "tests/ui_support/EventRecorders.hpp"
#include "tests/ui_support/InterfaceText.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::TouchRecordingView;
using Test::UIHarness;

// Turns a state into the word used in the log. There is no default case, so a compiler that checks
// switches over enums can point out a state that is not listed.
const char* stateName(UIGestureRecognizerState state) {
    switch (state) {
        case UIGestureRecognizerState::Possible:
            return "possible";
        case UIGestureRecognizerState::Began:
            return "began";
        case UIGestureRecognizerState::Changed:
            return "changed";
        case UIGestureRecognizerState::Ended:
            return "ended";
        case UIGestureRecognizerState::Cancelled:
            return "cancelled";
        case UIGestureRecognizerState::Failed:
            return "failed";
    }
    // Reached only by a value that is none of the listed states.
    return "?";
}

// The target of recognisers: writes down each action as "NAME STATE".
class GestureLog : public NSObject {
public:
    // Offers two action names on one target, so that two recognisers reporting to the same log can
    // be told apart. It is called again by each test that needs it, so registering twice must be
    // harmless.
    static void registerClass() {
        UIClassRegistry::shared()
            .add<GestureLog>("TestGestureLog", "NSObject")
            .action("first:", &GestureLog::first)
            .action("second:", &GestureLog::second);
    }
    void first(UIGestureRecognizer* recognizer) { note("first", recognizer); }
    void second(UIGestureRecognizer* recognizer) { note("second", recognizer); }

    std::vector<std::string> actions;
    // Filled in step with actions, one location for each action.
    std::vector<CGPoint> locations;  // in the recogniser's view

private:
    // State and location are read while the action is being sent. Afterwards it would be too late
    // for the state, as a recogniser goes back to possible once its gesture is over.
    void note(const char* name, UIGestureRecognizer* recognizer) {
        actions.push_back(std::string(name) + " " + stateName(recognizer->state()));
        locations.push_back(recognizer->locationInView(recognizer->view()));
    }
};

// The log is held by the fixture because recognisers are given a bare pointer to it.
class Gestures : public ::testing::Test {
protected:
    void SetUp() override {
        GestureLog::registerClass();
        harness.show(view);
    }

    // Works for any recogniser that can be made from a target and an action. It returns the
    // recogniser so that a test can change its settings before the first touch.
    template <class Recognizer>
    std::shared_ptr<Recognizer> attach(const char* action, UIView& to) {
        auto recognizer = std::make_shared<Recognizer>(log.get(), action);
        to.addGestureRecognizer(recognizer);
        return recognizer;
    }

    UIHarness harness{{400, 400}};
    // Covers 100 to 300 on both axes of the window. The harness is given window points, so a touch
    // at {150, 150} is (50, 50) in the view.
    std::shared_ptr<TouchRecordingView> view = std::make_shared<TouchRecordingView>(CGRectMake(100, 100, 200, 200));
    std::shared_ptr<GestureLog> log = std::make_shared<GestureLog>();
};

// The view gets the touch at once and loses it only when the press is recognised. From then on the
// recogniser alone follows the finger.
TEST_F(Gestures, ALongPressTakesTheTouchOverSoTheViewIsCancelledAndNeverSeesTheEnd) {
    auto press = attach<UILongPressGestureRecognizer>("first:", *view);
    harness.down({150, 150});
    // The two waits stand on either side of the default press time: nothing has happened after
    // 0.49 s, and the press has begun after 0.51 s.
    harness.advance(0.49);
    EXPECT_TRUE(log->actions.empty());
    EXPECT_EQ(view->touches, std::vector<std::string>{"began"});
    harness.advance(0.02);
    EXPECT_EQ(log->actions, std::vector<std::string>{"first began"});
    EXPECT_EQ(view->touches, (std::vector<std::string>{"began", "cancelled"}));
    // A long press goes on after it begins: moving the finger reports changed and lifting it
    // reports ended.
    harness.move({180, 150});
    harness.up();
    EXPECT_EQ(log->actions, (std::vector<std::string>{"first began", "first changed", "first ended"}));
    // The finger ended at (180, 150) in the window, and taking away the view's origin of (100,
    // 100) leaves (80, 50).
    EXPECT_EQ(log->locations.back(), (CGPoint{80, 50}));
    EXPECT_EQ(view->touches, (std::vector<std::string>{"began", "cancelled"}));
    // Back to possible, so the same recogniser can be used for the cases below.
    EXPECT_EQ(press->state(), UIGestureRecognizerState::Possible);

    // A press too short, or one that wanders, is no long press: the view has it all.
    const struct {
        const char* gesture;
        std::function<void(UIHarness&)> play;
        std::vector<std::string> touches;
    } cases[] = {
        {"short",
         [](UIHarness& h) {
             h.longPress({150, 150}, 0.3);
         },
         {"began", "ended"}},
        {"wandering",
         [](UIHarness& h) {
             h.down({150, 150});
             // A move of 12 points is enough to rule the press out, so the 0.6 s of holding that
             // follow no longer count.
             h.move({162, 150});
             h.advance(0.6);
             h.up();
         },
         {"began", "moved", "ended"}},
    };
    // With no press recognised the view must get each touch through to its end, with no cancel.
    for (const auto& c : cases) {
        log->actions.clear();
        view->touches.clear();
        c.play(harness);
        EXPECT_TRUE(log->actions.empty()) << c.gesture;
        EXPECT_EQ(view->touches, c.touches) << c.gesture;
    }
}

// Two recognisers watch the same view, one for left and one for up or down, so the word in the log
// tells which of them took the swipe.
TEST_F(Gestures, SwipesAreRecognisedInTheirOwnDirectionsOnly) {
    attach<UISwipeGestureRecognizer>("first:", *view)->setDirection(UISwipeGestureRecognizerDirectionLeft);
    // Directions are flags. With two of them set, a swipe either way is enough.
    attach<UISwipeGestureRecognizer>("second:", *view)
        ->setDirection(UISwipeGestureRecognizerDirectionUp | UISwipeGestureRecognizerDirectionDown);
    // Swipes of 100 points in 0.1 s are recognised, even one that drifts 20 points sideways. The
    // failing cases change one thing each: the direction, the length (40 points) or the time (1.5
    // s).
    const struct {
        const char* gesture;
        CGPoint from, to;
        double seconds;
        std::vector<std::string> actions;
    } cases[] = {
        {"left", {250, 200}, {150, 200}, 0.1, {"first ended"}},
        {"up, a little aslant", {200, 250}, {180, 150}, 0.1, {"second ended"}},
        {"down", {200, 150}, {200, 250}, 0.1, {"second ended"}},
        {"right", {150, 200}, {250, 200}, 0.1, {}},
        {"too short", {250, 200}, {210, 200}, 0.1, {}},
        {"too slow", {250, 200}, {150, 200}, 1.5, {}},
    };
    for (const auto& c : cases) {
        log->actions.clear();
        view->touches.clear();
        // The points are in the window, and all of them lie inside the view.
        harness.swipe(c.from, c.to, c.seconds);
        EXPECT_EQ(log->actions, c.actions) << c.gesture;
        // A recognised swipe takes the touch from the view.
        EXPECT_EQ(view->phases().back(), c.actions.empty() ? "ended" : "cancelled") << c.gesture;
        harness.advance(1);
    }
}

// After one tap the recogniser cannot yet say whether a second will come. The view sees each touch
// begin at once, but its end is held until that is settled.
TEST_F(Gestures, ATapRecogniserForTwoTapsHoldsTheViewsEndsUntilItKnows) {
    auto doubleTap = attach<UITapGestureRecognizer>("first:", *view);
    doubleTap->setNumberOfTapsRequired(2);
    harness.tap({150, 150}, 2);
    // Two taps make one action, sent as ended without a began before it.
    EXPECT_EQ(log->actions, std::vector<std::string>{"first ended"});
    // Both taps began in the view; their ends were held back and then taken away.
    EXPECT_EQ(view->touches, (std::vector<std::string>{"began", "began", "cancelled", "cancelled"}));

    // Three ways to miss a double tap: no second tap, one that comes 0.4 s later, and one that
    // lands 30 points away.
    const struct {
        const char* gesture;
        std::function<void(UIHarness&)> play;
    } misses[] = {
        {"one tap",
         [](UIHarness& h) {
             h.tap({150, 150});
         }},
        {"taps too far apart in time",
         [](UIHarness& h) {
             h.tap({150, 150});
             h.advance(0.4);
             h.tap({150, 150});
         }},
        {"taps too far apart on the view",
         [](UIHarness& h) {
             h.tap({150, 150});
             h.tap({180, 150});
         }},
    };
    for (const auto& c : misses) {
        // Lets the gesture before run out, so that its last tap cannot pair with the first one
        // here.
        harness.advance(1);
        log->actions.clear();
        view->touches.clear();
        c.play(harness);
        // Each ending touch is held only until the recogniser gives up.
        EXPECT_FALSE(view->phases().empty()) << c.gesture;
        // Waits just past the time allowed for another tap, counted from the recogniser's own
        // constant. Any end still held must have reached the view by then.
        harness.advance(UITapGestureRecognizer::kMultipleTapInterval + 0.01);
        EXPECT_TRUE(log->actions.empty()) << c.gesture;
        EXPECT_EQ(view->phases().back(), "ended") << c.gesture;
        // Each touch that began must also have ended: none may be lost, cancelled or delivered
        // twice.
        EXPECT_EQ(std::count(view->touches.begin(), view->touches.end(), "ended"),
                  std::count(view->touches.begin(), view->touches.end(), "began"))
            << c.gesture;
    }
}

// The same recogniser is tried with one finger, which must do nothing, and then with two.
TEST_F(Gestures, ATwoFingerTapNeedsBothFingers) {
    // Lets the view take a second finger while the first is still down.
    view->setMultipleTouchEnabled(true);
    auto tap = attach<UITapGestureRecognizer>("first:", *view);
    tap->setNumberOfTouchesRequired(2);
    harness.tap({150, 150});
    EXPECT_TRUE(log->actions.empty());
    harness.advance(1);
    harness.down({150, 150}, 0);
    harness.down({200, 150}, 1);
    // The fingers lift one after the other, and this still makes a single tap with a single
    // action.
    harness.up(0);
    harness.up(1);
    EXPECT_EQ(log->actions, std::vector<std::string>{"first ended"});
}

// Follows one finger through a pan, with times and distances chosen so that each result can be
// worked out by hand.
TEST_F(Gestures, APanReportsItsTranslationAndVelocityInTheViewsCoordinates) {
    auto pan = attach<UIPanGestureRecognizer>("first:", *view);
    harness.down({150, 150});
    harness.move({155, 150});
    EXPECT_TRUE(log->actions.empty());  // 5 points: not yet a pan
    harness.advance(0.1);
    // The translation counts from where the finger went down, not from where the pan was
    // recognised: 170 - 150 and 160 - 150 give (20, 10), with the first 5 points included.
    harness.move({170, 160});
    EXPECT_EQ(log->actions, std::vector<std::string>{"first began"});
    EXPECT_EQ(pan->translationInView(view.get()), (CGPoint{20, 10}));
    EXPECT_EQ(view->phases(), (std::vector<std::string>{"began", "cancelled"}));
    harness.advance(0.05);
    harness.move({180, 160});
    // Over the last tenth of a second: 10 points in 0.05 s.
    const CGPoint velocity = pan->velocityInView(view.get());
    // The finger went from 170 to 180, and 10 / 0.05 = 200 points a second. The earlier points are
    // 0.15 s old by now and fall outside the tenth of a second.
    EXPECT_NEAR(velocity.x, 200.0, 1e-6);
    EXPECT_NEAR(velocity.y, 0.0, 1e-6);
    // Makes the finger's present place, (180, 160), the new zero, so the move to (190, 140) then
    // reads as (10, -20).
    pan->setTranslation(CGPointZero, view.get());
    harness.move({190, 140});
    EXPECT_EQ(pan->translationInView(view.get()), (CGPoint{10, -20}));
    // A view scaled by 2 sees half the movement.
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    EXPECT_EQ(pan->translationInView(view.get()), (CGPoint{5, -10}));
    // With no view given, the translation is in window points, and the view's scale does not touch
    // it.
    EXPECT_EQ(pan->translationInView(nullptr), (CGPoint{10, -20}));
    harness.up();
    EXPECT_EQ(log->actions.back(), "first ended");
}

// With several fingers the pan follows the point midway between them, so moving one finger by 30
// points moves the pan by 15.
TEST_F(Gestures, APanWaitsForItsMinimumOfFingersAndKeepsItsTranslationWhenOneLifts) {
    view->setMultipleTouchEnabled(true);
    auto pan = attach<UIPanGestureRecognizer>("first:", *view);
    pan->setMinimumNumberOfTouches(2);
    pan->setMaximumNumberOfTouches(2);
    harness.down({150, 150}, 0);
    // 40 points would be plenty for a pan, but one finger is below the minimum.
    harness.move({190, 150}, 0);
    EXPECT_TRUE(log->actions.empty());
    // The second finger sets the starting middle: (190, 150) and (150, 200) give (170, 175).
    harness.down({150, 200}, 1);
    EXPECT_EQ(pan->numberOfTouches(), 2u);
    harness.down({150, 250}, 2);  // a third finger is not followed
    EXPECT_EQ(pan->numberOfTouches(), 2u);
    harness.move({150, 230}, 1);
    // The middle moved from (170, 175) to (170, 190).
    EXPECT_EQ(log->actions, std::vector<std::string>{"first began"});
    EXPECT_EQ(pan->translationInView(nullptr), (CGPoint{0, 15}));
    // One finger is fewer than the minimum, so the pan ends here although a finger it follows is
    // still down.
    harness.up(1);
    EXPECT_EQ(log->actions.back(), "first ended");
    // The translation stays as it was and does not jump from the middle to the finger that is
    // left.
    EXPECT_EQ(pan->translationInView(nullptr), (CGPoint{0, 15}));
    // Lifts the remaining fingers, so that no touch is still open when the test ends.
    harness.up(0);
    harness.up(2);
}

// A delegate that answers as told.
class Referee : public NSObject, public UIGestureRecognizerDelegate {
public:
    // Both answers come from plain fields, so a test can change them between gestures without a
    // new delegate.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return allowBegin; }
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer&, UIGestureRecognizer&) override {
        return together;
    }
    bool allowBegin = true;
    bool together = false;
};

// Both pans see the same touches, since the inner view lies in the outer one. The steps build on
// each other: each changes the delegates or their answers and keeps the rest.
TEST_F(Gestures, OneRecogniserExcludesTheOthersUnlessTheDelegateLetsThemShare) {
    // Covers 150 to 250 on both axes of the window, so the drags below start at its centre.
    auto inner = std::make_shared<UIView>(CGRectMake(50, 50, 100, 100));
    view->addSubview(inner);
    auto innerPan = attach<UIPanGestureRecognizer>("first:", *inner);
    auto outerPan = attach<UIPanGestureRecognizer>("second:", *view);
    // Recognisers are given the delegate as a bare pointer, so the test has to hold it.
    const auto referee = std::make_shared<Referee>();

    // The nearer view's recogniser wins.
    harness.drag({200, 200}, {250, 200});
    EXPECT_EQ(log->actions.front(), "first began");
    EXPECT_EQ(std::count(log->actions.begin(), log->actions.end(), "second began"), 0);

    // Both at once when the delegate says so.
    log->actions.clear();
    // Only the outer pan has a delegate here: a yes from one of the two is enough to let both run.
    outerPan->setDelegate(referee.get());
    referee->together = true;
    harness.drag({200, 200}, {250, 200});
    EXPECT_EQ(std::count(log->actions.begin(), log->actions.end(), "first began"), 1);
    EXPECT_EQ(std::count(log->actions.begin(), log->actions.end(), "second began"), 1);

    // One whose delegate refuses fails, and the other gets the gesture.
    log->actions.clear();
    // Now the inner pan asks the referee, which refuses, and the outer one has no delegate to stop
    // it.
    innerPan->setDelegate(referee.get());
    referee->together = false;
    referee->allowBegin = false;
    outerPan->setDelegate(nullptr);
    harness.drag({200, 200}, {250, 200});
    EXPECT_EQ(log->actions.front(), "second began");
    EXPECT_EQ(std::count(log->actions.begin(), log->actions.end(), "first began"), 0);

    // Switched off mid-gesture, a recogniser cancels what it was doing.
    log->actions.clear();
    harness.down({200, 200});
    // Moves the finger without lifting it, so the outer pan is in the middle of its gesture when
    // it is switched off. The inner one is still refused by its delegate.
    harness.slide({250, 200});
    outerPan->setEnabled(false);
    // The cancel arrives at once, before the finger lifts.
    EXPECT_EQ(log->actions.back(), "second cancelled");
    harness.up();
    view->removeGestureRecognizer(outerPan.get());
    // Removing a recogniser also clears its link back to the view.
    EXPECT_EQ(outerPan->view(), nullptr);
}

// Uses the rule twice: a pan that waits for a swipe, and a single tap that waits for a double one.
// The waiting recogniser may act only once the other has failed.
TEST_F(Gestures, ARecogniserThatRequiresAnotherToFailWaitsForIt) {
    // A pan that lets a left swipe on the same view go first.
    auto pan = attach<UIPanGestureRecognizer>("first:", *view);
    auto swipe = attach<UISwipeGestureRecognizer>("second:", *view);
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
    pan->requireGestureRecognizerToFail(swipe.get());
    harness.swipe({250, 200}, {150, 200});
    // The finger moved 100 points, easily a pan, yet the pan sent nothing, because the swipe did
    // not fail.
    EXPECT_EQ(log->actions, std::vector<std::string>{"second ended"});
    // Rightwards the swipe fails as soon as it can tell, and the pan takes the gesture from there.
    log->actions.clear();
    harness.drag({150, 200}, {250, 200}, 0.2, 10);
    EXPECT_EQ(log->actions.front(), "first began");
    EXPECT_EQ(log->actions.back(), "first ended");
    // The whole drag is counted, 250 - 150 = 100, including the part during which the pan was
    // waiting.
    EXPECT_FLOAT_EQ(pan->translationInView(nullptr).x, 100);

    // A single tap that waits out a double tap.
    log->actions.clear();
    // The pan and the swipe are taken off, so that only the two tap recognisers take part from
    // here on.
    view->removeGestureRecognizer(pan.get());
    view->removeGestureRecognizer(swipe.get());
    auto single = attach<UITapGestureRecognizer>("first:", *view);
    auto twice = attach<UITapGestureRecognizer>("second:", *view);
    twice->setNumberOfTapsRequired(2);
    single->requireGestureRecognizerToFail(twice.get());
    harness.advance(1);
    harness.tap({150, 150}, 2);
    // The double tap succeeded, so the single one never gets its turn, not even for the first of
    // the two taps.
    EXPECT_EQ(log->actions, std::vector<std::string>{"second ended"});
    harness.advance(1);
    log->actions.clear();
    harness.tap({150, 150});
    // One tap is down and up, but a second could still follow, so the single tap has to keep
    // quiet.
    EXPECT_TRUE(log->actions.empty());
    // Once the time for a second tap has run out, the double tap fails and the single one is sent
    // late.
    harness.advance(UITapGestureRecognizer::kMultipleTapInterval + 0.01);
    EXPECT_EQ(log->actions, std::vector<std::string>{"first ended"});
}

// A tap on a button belongs to the button, even when a view around it has a tap recogniser of its
// own.
TEST_F(Gestures, AButtonInATappableViewKeepsItsSingleTaps) {
    attach<UITapGestureRecognizer>("first:", *view);
    auto button = std::make_shared<UIButton>(CGRectMake(10, 10, 60, 30));
    view->addSubview(button);
    auto events = std::make_shared<Drevik::Test::ControlEventRecorder>();
    events->listenTo(*button);
    // The button covers 110 to 170 by 110 to 140 in the window, and this is its centre.
    harness.tap({140, 125});
    EXPECT_TRUE(log->actions.empty());
    EXPECT_EQ(events->events.back(), "touchUpInside");
    // Beside the button the view's recogniser has the tap, and takes it from the view.
    harness.advance(1);
    harness.tap({250, 250});
    EXPECT_EQ(log->actions, std::vector<std::string>{"first ended"});
    // Only the second tap is recorded here: the first went to the button and never reached the
    // view.
    EXPECT_EQ(view->phases(), (std::vector<std::string>{"began", "cancelled"}));
}

// Loads a view with two recognisers from text, checks what was set and connected, and then plays a
// real swipe to see the action arrive. At the end come texts that must be refused.
TEST(InterfaceFileRecognisers, AViewsRecognisersAreAttachedWithTheirSettingsAndActions) {
    GestureLog::registerClass();
    class Owner : public NSObject {
    public:
        void swiped(UISwipeGestureRecognizer* recognizer) { swipes.push_back(recognizer); }
        std::vector<UISwipeGestureRecognizer*> swipes;
        // Does not keep the recogniser alive: the view it is attached to does that.
        Weak<UILongPressGestureRecognizer> press;
    };
    UIClassRegistry::shared()
        .add<Owner>("TestRecogniserOwner", "NSObject")
        .action("swiped:", &Owner::swiped)
        .outlet("press", &Owner::press);
    // The swipe sends an action to the owner and takes two directions in one attribute. The long
    // press has no action and is reached through the owner's outlet, by its id.
    const std::string panel = R"(<interface>
  <owner class="TestRecogniserOwner"><outlet name="press" destination="press"/></owner>
  <object class="UIView" frame="0 0 200 100">
    <gestureRecognizer class="UISwipeGestureRecognizer" direction="left right" numberOfTouchesRequired="1">
      <action selector="swiped:" target="owner"/>
    </gestureRecognizer>
    <gestureRecognizer class="UILongPressGestureRecognizer" id="press" minimumPressDuration="0.8" cancelsTouchesInView="false"/>
  </object>
</interface>)";
    Owner owner;
    NibError error;
    const auto objects = Drevik::Test::loadInterfaceText(panel, &owner, error);
    ASSERT_EQ(error.message, "");
    // The view is the only object at the top level, and the recognisers hang from it instead of
    // being listed themselves.
    auto view = std::dynamic_pointer_cast<UIView>(objects.at(0));
    ASSERT_EQ(view->gestureRecognizers().size(), 2u);
    // Recognisers keep the order in which the text names them, so the swipe comes first.
    auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(view->gestureRecognizers()[0].get());
    ASSERT_NE(swipe, nullptr);
    EXPECT_EQ(swipe->direction(), UISwipeGestureRecognizerDirectionLeft | UISwipeGestureRecognizerDirectionRight);
    ASSERT_NE(owner.press.get(), nullptr);
    EXPECT_EQ(owner.press->minimumPressDuration(), 0.8);
    EXPECT_FALSE(owner.press->cancelsTouchesInView());
    EXPECT_EQ(owner.press->view(), view.get());

    UIHarness harness({200, 100});
    harness.show(view);
    harness.swipe({150, 50}, {50, 50});
    ASSERT_EQ(owner.swipes.size(), 1u);
    // The action's sender is the very recogniser that was loaded, not a copy.
    EXPECT_EQ(owner.swipes[0], swipe);

    const struct {
        const char* text;
        // Counted from 1 at the <interface> line. In the second text it is 4, the line of the
        // action at fault and not that of its recogniser.
        int line;
        const char* message;
    } broken[] = {
        {R"(<interface>
  <object class="UIView">
    <gestureRecognizer class="UIButton"/>
  </object>
</interface>)",
         3, "no gesture recogniser"},
        {R"(<interface>
  <object class="UIView">
    <gestureRecognizer class="UITapGestureRecognizer">
      <action selector="first:" target="firstResponder"/>
    </gestureRecognizer>
  </object>
</interface>)",
         4, "goes to a target"},
        {R"(<interface>
  <object class="UIView">
    <gestureRecognizer class="UITapGestureRecognizer" numberOfTaps="2"/>
  </object>
</interface>)",
         3, "unknown attribute 'numberOfTaps'"},
    };
    // The three texts fail for a class that is no recogniser, an action aimed at the first
    // responder, and an attribute name that is not known.
    for (const auto& b : broken) EXPECT_TRUE(Drevik::Test::interfaceTextFails(b.text, b.line, b.message)) << b.text;
}

}  // namespace
}  // namespace Drevik::UIKit
