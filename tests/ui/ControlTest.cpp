/*
 * Plays touches on a control and checks which events it sends, in what order and in what state,
 * then how it keeps its targets and how an action without a target finds a receiver. EventLog is
 * the witness: its handlers are registered under selector names, added to the control one per
 * event, and append to lists that the tests compare whole. Registration has to come before the
 * touches, because a control knows an action only by its name. The last two tests build their own
 * screens, where views and controllers answer the actions themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::UIHarness;

// Writes down every control event it is sent, with the state the control was in.
class EventLog : public NSObject {
public:
    // Each handler passes a fixed word to note(), so a selector bound to the wrong event shows up
    // as a wrong word in the list.
    void touchDown(UIControl* sender) { note("TouchDown", sender); }
    void touchDownRepeat(UIControl* sender) { note("TouchDownRepeat", sender); }
    void dragInside(UIControl* sender) { note("DragInside", sender); }
    void dragOutside(UIControl* sender) { note("DragOutside", sender); }
    void dragEnter(UIControl* sender) { note("DragEnter", sender); }
    void dragExit(UIControl* sender) { note("DragExit", sender); }
    void upInside(UIControl* sender) { note("UpInside", sender); }
    void upOutside(UIControl* sender) { note("UpOutside", sender); }
    void cancel(UIControl* sender) { note("Cancel", sender); }

    // Binds each selector name to its method, so that addTarget can be given plain strings. It
    // runs again for each test that uses the fixture, so the registry has to accept the same class
    // name more than once.
    static void registerClass() {
        UIClassRegistry::shared()
            .add<EventLog>("TestEventLog", "NSObject")
            .action("touchDown:", &EventLog::touchDown)
            .action("touchDownRepeat:", &EventLog::touchDownRepeat)
            .action("dragInside:", &EventLog::dragInside)
            .action("dragOutside:", &EventLog::dragOutside)
            .action("dragEnter:", &EventLog::dragEnter)
            .action("dragExit:", &EventLog::dragExit)
            .action("upInside:", &EventLog::upInside)
            .action("upOutside:", &EventLog::upOutside)
            .action("cancel:", &EventLog::cancel);
    }

    // Adds this log once for each of the nine touch events, each with its own action. The control
    // gets a bare pointer and does not keep the log alive, so the caller must hold it for as long
    // as events are wanted.
    void listenTo(UIControl& control) {
        const std::pair<const char*, UIControlEvents> actions[] = {
            {"touchDown:", UIControlEventTouchDown},        {"touchDownRepeat:", UIControlEventTouchDownRepeat},
            {"dragInside:", UIControlEventTouchDragInside}, {"dragOutside:", UIControlEventTouchDragOutside},
            {"dragEnter:", UIControlEventTouchDragEnter},   {"dragExit:", UIControlEventTouchDragExit},
            {"upInside:", UIControlEventTouchUpInside},     {"upOutside:", UIControlEventTouchUpOutside},
            {"cancel:", UIControlEventTouchCancel},
        };
        for (const auto& [action, event] : actions) control.addTarget(this, action, event);
    }

    // The two lists run in step: highlighted[i] is the control's state when events[i] arrived.
    // That holds only while neither is cleared alone. The gesture table clears just this one, and
    // so compares only the names.
    std::vector<std::string> events;
    std::vector<bool> highlighted;

private:
    // Reads the highlight during the send, not afterwards, so the lists show whether the control
    // changed its state before or after telling its targets. A null sender is noted as not
    // highlighted.
    void note(const char* event, UIControl* sender) {
        events.push_back(event);
        highlighted.push_back(sender && sender->isHighlighted());
    }
};

// Gives each test a fresh control in a 400 by 400 window, with a log listening to it. The
// fixture's shared pointer is what keeps the log alive, since a target is not owned by the
// control.
class ControlEvents : public ::testing::Test {
protected:
    // The class is registered first, so that the selector names are known by the time a touch
    // sends them.
    void SetUp() override {
        EventLog::registerClass();
        // Covers 100 to 140 on both axes, so {120, 120} in the tests is its middle.
        control->setFrame(CGRectMake(100, 100, 40, 40));
        harness.show(control);
        log->listenTo(*control);
    }

    UIHarness harness{{400, 400}};
    std::shared_ptr<UIControl> control = std::make_shared<UIControl>();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

// Each case lists the full sequence, so an extra event fails as surely as a missing one. All cases
// use the same control, one after another, and each must leave it ready for the next.
TEST_F(ControlEvents, EachGestureSendsThePlatformsEvents) {
    // The right edge is at 140, which puts far 120 points beyond it. The touch still counts as
    // inside at nearby, but no longer at far.
    const CGPoint inside{120, 120}, nearby{200, 120}, far{260, 120};  // nearby: 60 pt beyond the edge
    const struct {
        const char* gesture;
        std::function<void(UIHarness&)> play;
        std::vector<std::string> events;
    } cases[] = {
        {"press inside", [&](UIHarness& h) { h.tap(inside); }, {"TouchDown", "UpInside"}},
        {"drag out and back",
         [&](UIHarness& h) {
             h.down(inside);
             // One move can send two events: crossing out gives DragExit and then DragOutside. The
             // second move to the same place gives DragOutside alone, and coming back gives
             // DragEnter and then DragInside.
             h.move(far);
             h.move(far);
             h.move(inside);
             h.up();
         },
         {"TouchDown", "DragExit", "DragOutside", "DragOutside", "DragEnter", "DragInside", "UpInside"}},
        {"release outside",
         [&](UIHarness& h) {
             h.down(inside);
             h.move(far);
             h.up();
         },
         {"TouchDown", "DragExit", "DragOutside", "UpOutside"}},
        {"cancel",
         [&](UIHarness& h) {
             h.down(inside);
             // A cancelled touch ends with Cancel alone, and neither of the up events follows.
             h.cancel();
         },
         {"TouchDown", "Cancel"}},
        {"drag within the margin",
         [&](UIHarness& h) {
             h.down(inside);
             // No DragExit is expected although the finger has left the frame, and lifting it here
             // is still UpInside.
             h.move(nearby);
             h.up();
         },
         {"TouchDown", "DragInside", "UpInside"}},
        {"double tap",
         [&](UIHarness& h) { h.tap(inside, 2); },
         {"TouchDown", "UpInside", "TouchDown", "TouchDownRepeat", "UpInside"}},
    };
    // In the double tap, the second press sends TouchDown and then TouchDownRepeat, so a target of
    // TouchDown alone hears both presses.
    for (const auto& c : cases) {
        harness.advance(1);  // no tap counts carried over from the case before
        log->events.clear();
        c.play(harness);
        EXPECT_EQ(log->events, c.events) << c.gesture;
        // However the gesture ended, by lifting inside, lifting outside or being cancelled, the
        // control must be back at rest.
        EXPECT_FALSE(control->isHighlighted()) << c.gesture;
        EXPECT_FALSE(control->isTracking()) << c.gesture;
    }
}

// Follows the highlight through one touch that leaves and returns, first on the control itself and
// then as its targets saw it.
TEST_F(ControlEvents, TheControlIsHighlightedWhileTheFingerIsInside) {
    harness.down({120, 120});
    EXPECT_TRUE(control->isHighlighted());
    EXPECT_TRUE(control->isTracking());
    EXPECT_EQ(control->state(), UIControlStateHighlighted);
    // This is 160 points past the right edge, well outside the margin.
    harness.move({300, 120});
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_FALSE(control->isTouchInside());
    harness.move({130, 130});
    harness.up();
    // TouchDown and DragEnter are sent highlighted, DragExit and the release not.
    EXPECT_EQ(log->events, (std::vector<std::string>{"TouchDown", "DragExit", "DragOutside", "DragEnter", "DragInside",
                                                     "UpInside"}));
    // The control changes its highlight before it sends, so an action that reads the state sees
    // the new one. DragExit already finds it off, DragEnter finds it on again, and UpInside finds
    // it off although the finger lifted inside.
    EXPECT_EQ(log->highlighted, (std::vector<bool>{true, false, false, true, true, false}));
}

// The state is a set of flags, so a control can be selected and disabled at the same time and
// reports both.
TEST_F(ControlEvents, StateBitsAreThePlatforms) {
    EXPECT_EQ(control->state(), UIControlStateNormal);
    control->setSelected(true);
    control->setEnabled(false);
    EXPECT_EQ(control->state(), UIControlStateSelected | UIControlStateDisabled);
    // Together the three flags fill the lowest three bits and none above them: 1 + 2 + 4 = 7.
    EXPECT_EQ(UIControlStateHighlighted | UIControlStateDisabled | UIControlStateSelected, 7u);
    // A disabled control is passed by, so it sends nothing.
    harness.tap({120, 120});
    EXPECT_TRUE(log->events.empty());
}

// Follows the target list through adding, sending, the death of a target and removal. Besides the
// fixture's log it uses a second one, whose life the test controls.
TEST_F(ControlEvents, TargetsAreKeptOncePerActionAndDroppedWhenGone) {
    auto other = std::make_shared<EventLog>();
    control->addTarget(other.get(), "upInside:", UIControlEventTouchUpInside);
    // The same target, action and event again changes nothing: below, the action is listed once
    // and one send reaches the target once.
    control->addTarget(other.get(), "upInside:", UIControlEventTouchUpInside);
    // A null target is an entry of its own, not a mistake to be ignored. It stands for whichever
    // responder answers the action.
    control->addTarget(nullptr, "upInside:", UIControlEventTouchUpInside);
    // Targets come back in the order they were first added, each once, even though the log has
    // nine actions here.
    EXPECT_EQ(control->allTargets(), (std::vector<NSObject*>{log.get(), other.get(), nullptr}));
    EXPECT_EQ(control->actionsForTarget(other.get(), UIControlEventTouchUpInside),
              std::vector<std::string>{"upInside:"});
    EXPECT_EQ(control->actionsForTarget(nullptr, UIControlEventTouchUpInside), std::vector<std::string>{"upInside:"});
    EXPECT_TRUE(control->actionsForTarget(other.get(), UIControlEventTouchDown).empty());

    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(other->events, std::vector<std::string>{"UpInside"});
    other.reset();  // a target that is gone is simply not sent to
    control->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // One entry for each send: losing the other target does not disturb those that remain.
    EXPECT_EQ(log->events, (std::vector<std::string>{"UpInside", "UpInside"}));
    // The log and the null entry are left, so the dead target has dropped out of the list without
    // being removed by hand.
    EXPECT_EQ(control->allTargets().size(), 2u);

    // One call covering all events takes off the log's nine entries. The null entry is not touched
    // by it and needs the call that follows.
    control->removeTarget(log.get(), "", UIControlEventAllEvents);
    control->removeTarget(nullptr, "upInside:", UIControlEventTouchUpInside);
    EXPECT_TRUE(control->allTargets().empty());
    EXPECT_EQ(control->allControlEvents(), 0u);
}

// A screen and a panel that answer actions sent to no target.
class Screen : public UIViewController {
public:
    // Keeps only whether there was an event, not the pointer, so nothing here depends on how long
    // the event lives.
    void save(UIControl* sender, UIEvent* event) { saves.push_back({sender, event != nullptr}); }
    // Takes no arguments, while save takes a sender and an event: both forms can be registered as
    // actions.
    void close() { ++closes; }
    std::vector<std::pair<UIControl*, bool>> saves;
    int closes = 0;
};

class Panel : public UIView {
public:
    // Declares its sender as a button rather than a control, a third form of handler that the
    // registry accepts.
    void close(UIButton* sender) {
        ++closes;
        lastSender = sender;
    }
    int closes = 0;
    UIButton* lastSender = nullptr;
};

// The chain runs from the button to the panel, then the screen's view, then the screen. Both the
// panel and the screen answer close:, and only the screen answers save:, so the two actions must
// stop at different places.
TEST(ResponderChainActions, AnActionWithNoTargetGoesToTheFirstResponderUpTheChainThatAnswersIt) {
    UIClassRegistry& registry = UIClassRegistry::shared();
    registry.add<Screen>("TestScreen", "UIViewController")
        .action("save:", &Screen::save)
        .action("close:", &Screen::close);
    registry.add<Panel>("TestPanel", "UIView").action("close:", &Panel::close);

    UIHarness harness({300, 300});
    auto screen = std::make_shared<Screen>();
    harness.setRootViewController(screen);
    auto panel = std::make_shared<Panel>();
    panel->setFrame(CGRectMake(0, 0, 200, 200));
    screen->view()->addSubview(panel);
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame(CGRectMake(10, 10, 80, 30));
    panel->addSubview(button);
    button->addTarget(nullptr, "save:", UIControlEventTouchUpInside);
    button->addTarget(nullptr, "close:", UIControlEventTouchUpInside);
    // No responder has this action. Tapping the button must still deliver the other two.
    button->addTarget(nullptr, "nobodyHasThis:", UIControlEventTouchUpInside);

    harness.tap(harness.centerOf(*button));
    // save: climbs past the panel and the screen's view to the screen, with the sender and the
    // touch event; close: stops at the panel, the nearer responder that answers it.
    ASSERT_EQ(screen->saves.size(), 1u);
    EXPECT_EQ(screen->saves[0].first, button.get());
    EXPECT_TRUE(screen->saves[0].second);
    EXPECT_EQ(panel->closes, 1);
    EXPECT_EQ(panel->lastSender, button.get());
    // The screen answers close: as well, but an action stops at the first receiver and is not
    // passed on.
    EXPECT_EQ(screen->closes, 0);
    // Sent from code, an action carries no event.
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // The second entry comes from the send just above, the first from the tap.
    EXPECT_FALSE(screen->saves[1].second);
    EXPECT_EQ(panel->closes, 2);
    // Asks who would receive an action without sending it. For one that nobody answers the result
    // is null.
    EXPECT_EQ(button->targetForAction("save:"), screen.get());
    EXPECT_EQ(button->targetForAction("nobodyHasThis:"), nullptr);
}

// The action takes the button's own view tree off the screen while the button is still sending.
// Sender and target must both stay usable until the handler has returned.
TEST(ResponderChainActions, AnActionThatReleasesItsTargetAndSenderFinishesSafely) {
    class Closer : public UIViewController {
    public:
        void close(UIControl*) {
            view()->removeFromSuperview();
            ++closes;
        }
        int closes = 0;
    };
    // The selector name need not match the method's name: closeIt: is bound to close.
    UIClassRegistry::shared().add<Closer>("TestCloser", "UIViewController").action("closeIt:", &Closer::close);
    UIHarness harness({200, 200});
    auto closer = std::make_shared<Closer>();
    harness.show(closer->view());
    closer->view()->setFrame(CGRectMake(0, 0, 200, 200));
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 50, 50));
    closer->view()->addSubview(button);
    button->addTarget(closer.get(), "closeIt:", UIControlEventTouchUpInside);
    std::weak_ptr<UIButton> watched = button;
    // From here on the test no longer owns the button, and the controller's view is what keeps it
    // alive while the tap is handled.
    button.reset();
    harness.tap({25, 25});
    EXPECT_EQ(closer->closes, 1);
    // The view has really left the window, so the removal inside the action took full effect.
    EXPECT_EQ(closer->view()->window(), nullptr);
    EXPECT_FALSE(watched.expired());  // the controller's view still holds it
}

}  // namespace
}  // namespace Drevik::UIKit
