#ifndef DREVIK_TESTS_UI_SUPPORT_EVENTRECORDERS_HPP
#define DREVIK_TESTS_UI_SUPPORT_EVENTRECORDERS_HPP

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIControl.hpp"

namespace Drevik::Test {

// A view that writes down the touches it is sent: "began", "moved", "ended", "cancelled".
class TouchRecordingView : public UIKit::UIView {
public:
    using UIKit::UIView::UIView;

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    // The phases in order, moves included.
    std::vector<std::string> touches;
    // The same without the moves.
    std::vector<std::string> phases() const;
};

// Listens to a control and writes down the events it sends, by the names interface files give
// them ("valueChanged", "touchUpInside", "editingDidBegin", ...), with the control's value at
// that moment as the recorder reads it (valueOf; none is an empty text).
class ControlEventRecorder : public UIKit::NSObject {
public:
    ControlEventRecorder();

    // Listens to every event of the control.
    void listenTo(UIKit::UIControl& control);
    std::vector<std::string> events;
    std::vector<std::string> values;
    // How the recorder reads a value; set by the test.
    std::function<std::string(UIKit::UIControl&)> valueOf;

private:
    void touchDown(UIKit::UIControl* sender) { note("touchDown", sender); }
    void touchUpInside(UIKit::UIControl* sender) { note("touchUpInside", sender); }
    void touchUpOutside(UIKit::UIControl* sender) { note("touchUpOutside", sender); }
    void touchCancel(UIKit::UIControl* sender) { note("touchCancel", sender); }
    void valueChanged(UIKit::UIControl* sender) { note("valueChanged", sender); }
    void editingDidBegin(UIKit::UIControl* sender) { note("editingDidBegin", sender); }
    void editingChanged(UIKit::UIControl* sender) { note("editingChanged", sender); }
    void editingDidEnd(UIKit::UIControl* sender) { note("editingDidEnd", sender); }
    void editingDidEndOnExit(UIKit::UIControl* sender) { note("editingDidEndOnExit", sender); }
    void note(const char* event, UIKit::UIControl* sender);
};

}  // namespace Drevik::Test

#endif
