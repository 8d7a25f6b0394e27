/*
 * Records the touches a view gets and the events a control sends, so tests can compare them as
 * plain text. For controls, the recorder registers its handlers by selector when the first one is
 * built, and listenTo then adds the recorder as the target for the events in kEvents. The handlers
 * all end in note, which stores the event's name and the control's value side by side.
 */
#include "tests/ui_support/EventRecorders.hpp"

#include <algorithm>
#include <iterator>

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::Test {

using namespace UIKit;

// The touch set has no name in these four methods because a parameter called touches would hide
// the member they append to. A call adds one entry, however many touches are in the set.
void TouchRecordingView::touchesBegan(const UITouchSet&, UIEvent*) { touches.push_back("began"); }
void TouchRecordingView::touchesMoved(const UITouchSet&, UIEvent*) { touches.push_back("moved"); }
void TouchRecordingView::touchesEnded(const UITouchSet&, UIEvent*) { touches.push_back("ended"); }
void TouchRecordingView::touchesCancelled(const UITouchSet&, UIEvent*) { touches.push_back("cancelled"); }

// Returns a filtered copy and leaves touches intact, so a test can compare a drag without knowing
// how many moves it made.
std::vector<std::string> TouchRecordingView::phases() const {
    std::vector<std::string> kept;
    std::copy_if(touches.begin(), touches.end(), std::back_inserter(kept),
                 [](const std::string& phase) { return phase != "moved"; });
    return kept;
}

namespace {

struct NamedEvent {
    const char* selector;
    UIControlEvents event;
};

// The selectors have to match those registered in the constructor, colon included. A new event
// needs a row here, an action there and a handler.
constexpr NamedEvent kEvents[] = {
    {"touchDown:", UIControlEventTouchDown},
    {"touchUpInside:", UIControlEventTouchUpInside},
    {"touchUpOutside:", UIControlEventTouchUpOutside},
    {"touchCancel:", UIControlEventTouchCancel},
    {"valueChanged:", UIControlEventValueChanged},
    {"editingDidBegin:", UIControlEventEditingDidBegin},
    {"editingChanged:", UIControlEventEditingChanged},
    {"editingDidEnd:", UIControlEventEditingDidEnd},
    {"editingDidEndOnExit:", UIControlEventEditingDidEndOnExit},
};

}  // namespace

ControlEventRecorder::ControlEventRecorder() {
    // A local static is initialised once, so later recorders skip the registration. Doing it in
    // the constructor means the actions are known before any recorder can listen to a control.
    static const bool registered = [] {
        UIClassRegistry::shared()
            .add<ControlEventRecorder>("TestControlEventRecorder", "NSObject")
            .action("touchDown:", &ControlEventRecorder::touchDown)
            .action("touchUpInside:", &ControlEventRecorder::touchUpInside)
            .action("touchUpOutside:", &ControlEventRecorder::touchUpOutside)
            .action("touchCancel:", &ControlEventRecorder::touchCancel)
            .action("valueChanged:", &ControlEventRecorder::valueChanged)
            .action("editingDidBegin:", &ControlEventRecorder::editingDidBegin)
            .action("editingChanged:", &ControlEventRecorder::editingChanged)
            .action("editingDidEnd:", &ControlEventRecorder::editingDidEnd)
            .action("editingDidEndOnExit:", &ControlEventRecorder::editingDidEndOnExit);
        return true;
    }();
    (void)registered;
}

void ControlEventRecorder::listenTo(UIControl& control) {
    for (const NamedEvent& named : kEvents) control.addTarget(this, named.selector, named.event);
}

// Both lists grow by one in a call, so values[i] belongs to events[i]. The value is read at once,
// because the control may have changed by the time the test looks; without a reader or a sender it
// is an empty string.
void ControlEventRecorder::note(const char* event, UIControl* sender) {
    events.push_back(event);
    values.push_back(valueOf && sender ? valueOf(*sender) : std::string());
}

}  // namespace Drevik::Test
