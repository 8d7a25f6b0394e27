#ifndef DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYVIEW_HPP
#define DREVIK_CONTROLS_KEYBOARD_DREVIK_KEYVIEW_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// One key of a row of keys that a key container (Drevik_KeyContainerView) tracks; its view tag is
// its number. The container sets pressed, on and touchedPoint as fingers come and go; disabled and
// lighted are for subclasses to show (the container presses a disabled key like any other). The
// flags redraw the key when they change. Without a subclass's drawing the key is white, grey while
// pressed, with a red frame while on. Keys take several fingers at once.
class Drevik_KeyView : public UIKit::UIView {
public:
    Drevik_KeyView();
    explicit Drevik_KeyView(const UIKit::CGRect& frame);
    explicit Drevik_KeyView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed);
    bool disabled() const { return disabled_; }
    // Subclasses that show the flag otherwise (the arpeggiator's dimmed keys) extend it.
    virtual void setDisabled(bool disabled);
    // Latched: follows the finger in plain mode, flips at each press in toggled mode.
    bool on() const { return on_; }
    void setOn(bool on);
    bool lighted() const { return lighted_; }
    void setLighted(bool lighted);
    // Where the touch that last pressed or released the key lay, in the key's coordinates.
    UIKit::CGPoint touchedPoint() const { return touchedPoint_; }
    void setTouchedPoint(UIKit::CGPoint point) { touchedPoint_ = point; }

    void drawRect(const UIKit::CGRect& rect) override;

private:
    void initialization();
    void changeFlag(bool& flag, bool value);

    bool pressed_ = false;
    bool disabled_ = false;
    bool on_ = false;
    bool lighted_ = false;
    UIKit::CGPoint touchedPoint_;
};

}  // namespace Drevik

#endif
