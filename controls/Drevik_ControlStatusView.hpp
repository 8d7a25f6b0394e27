#ifndef DREVIK_CONTROLS_DREVIK_CONTROLSTATUSVIEW_HPP
#define DREVIK_CONTROLS_DREVIK_CONTROLSTATUSVIEW_HPP

#include "engine/MidiParamMapper.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UILongPressGestureRecognizer.hpp"

namespace Drevik {

class Drevik_ControlStatusView;

// What the MIDI-learn overlay tells its screen. The object must be an NSObject: the overlay holds
// it weakly.
class Drevik_ControlStatusView_delegate {
public:
    virtual ~Drevik_ControlStatusView_delegate() = default;
    // controlStatusView:didSelect: a tap toggled the selection; the new state.
    virtual void controlStatusViewDidSelect(Drevik_ControlStatusView& view, bool selected) = 0;
    // controlStatusView:didLongPressed: a long press began; the selection, unchanged.
    virtual void controlStatusViewDidLongPressed(Drevik_ControlStatusView& view, bool selected) = 0;
};

// The overlay a bound screen lays over each of its controls while MIDI learn is on: it shows
// whether the control's parameter (the control's tag) is mapped to a MIDI source and to which,
// reading the engine's mapper afresh at every drawing, through the painter. A tap toggles its
// selection (the screen then learns or forgets the mapping), a long press asks for the mapping
// editor and leaves the selection as it was. It lies 5 points beyond its control on every side,
// in front of its siblings; it is meant to be a sibling of the control. Main thread only.
class Drevik_ControlStatusView : public UIKit::UIView {
public:
    static constexpr UIKit::CGFloat kMargin = 5;

    // initWithControl:midiParamMapper:. The mapper must outlive the overlay (the engine owns it).
    Drevik_ControlStatusView(UIKit::UIControl* control, MidiParamMapper* midiParamMapper);

    static void registerClass(UIKit::UIClassRegistry& registry);

    bool pressed() const { return pressed_; }
    // Both redraw, always.
    void setPressed(bool pressed);
    bool selected() const { return selected_; }
    void setSelected(bool selected);
    Drevik_ControlStatusView_delegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_ControlStatusView_delegate* delegate) { delegate_ = delegate; }
    UIKit::UIControl* control() const { return control_.get(); }
    MidiParamMapper* midiParamMapper() const { return midiParamMapper_; }
    // The control's tag (0 once the control is gone).
    int parameterIndex() const;
    // The mapping of that parameter, or none.
    MidiParamMapper::Element* midiMapperElement() const;

    void layoutSubviews() override;
    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    // The long press taking the touch over keeps the overlay pressed until it ends; any other
    // cancel releases it.
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void longPress(UIKit::UILongPressGestureRecognizer* recognizer);
    void drawRect(const UIKit::CGRect& rect) override;

private:
    bool pressed_ = false;
    bool selected_ = false;
    Foundation::Weak<UIKit::UIControl> control_;
    MidiParamMapper* midiParamMapper_;
    Foundation::Weak<Drevik_ControlStatusView_delegate> delegate_;
    Foundation::Weak<UIKit::UILongPressGestureRecognizer> longPress_;
};

}  // namespace Drevik

#endif
