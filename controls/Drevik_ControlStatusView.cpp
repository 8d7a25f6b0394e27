/*
 * Draws a mapping badge over a control and turns touches on it into selection and long-press
 * messages. Geometry follows the control at each layout, and the mapping is looked up by the
 * control's tag at each drawing, so neither is cached. The touch handlers and the long-press
 * recogniser share the pressed flag: whichever of them finishes the touch clears it.
 */
#include "controls/Drevik_ControlStatusView.hpp"

#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

// The 10 by 10 frame only serves until the first layout, which derives the real one from the
// control.
Drevik_ControlStatusView::Drevik_ControlStatusView(UIControl* control, MidiParamMapper* midiParamMapper)
    : UIView(CGRectMake(0, 0, 10, 10)), control_(control), midiParamMapper_(midiParamMapper) {
    setBackgroundColor(UIColor::clearColor());
    setUserInteractionEnabled(true);
    auto recognizer = std::make_shared<UILongPressGestureRecognizer>(this, "longPress:");
    // Kept weakly, since the view owns the recogniser once it is added; touchesCancelled needs it
    // to read its state.
    longPress_ = recognizer;
    addGestureRecognizer(recognizer);
}

void Drevik_ControlStatusView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ControlStatusView>("Drevik_ControlStatusView", "UIView")
        .action("longPress:", &Drevik_ControlStatusView::longPress);
}

void Drevik_ControlStatusView::setPressed(bool pressed) {
    pressed_ = pressed;
    setNeedsDisplay();
}

void Drevik_ControlStatusView::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

int Drevik_ControlStatusView::parameterIndex() const {
    const UIControl* control = control_.get();
    return control ? static_cast<int>(control->tag()) : 0;
}

MidiParamMapper::Element* Drevik_ControlStatusView::midiMapperElement() const {
    return midiParamMapper_ ? midiParamMapper_->findElement(parameterIndex()) : nullptr;
}

void Drevik_ControlStatusView::layoutSubviews() {
    UIView::layoutSubviews();
    if (const UIControl* control = control_.get()) {
        // A negative inset grows the rectangle: a control at (20, 20) sized 40 by 40 gives (15,
        // 15) sized 50 by 50. The frame is in the coordinates of the control's superview, which is
        // why the overlay must share that superview. Once the control is gone the last frame
        // stays.
        setFrame(CGRectInset(control->frame(), -kMargin, -kMargin));
    }
    if (UIView* parent = superview()) parent->bringSubviewToFront(this);
}

void Drevik_ControlStatusView::touchesBegan(const UITouchSet&, UIEvent*) { setPressed(true); }

void Drevik_ControlStatusView::touchesMoved(const UITouchSet&, UIEvent*) {}

// Both flags are settled before the delegate is called, so it sees the finished state when it
// reads the overlay.
void Drevik_ControlStatusView::touchesEnded(const UITouchSet&, UIEvent*) {
    pressed_ = false;
    selected_ = !selected_;
    if (Drevik_ControlStatusView_delegate* delegate = delegate_.get()) {
        delegate->controlStatusViewDidSelect(*this, selected_);
    }
    setNeedsDisplay();
}

void Drevik_ControlStatusView::touchesCancelled(const UITouchSet&, UIEvent*) {
    const UILongPressGestureRecognizer* recognizer = longPress_.get();
    // When the recogniser takes over, the platform cancels the view's touches while the finger is
    // still down. Releasing here would drop the pressed look in mid-press, so that is left to
    // longPress at Ended.
    const bool pressing = recognizer && (recognizer->state() == UIGestureRecognizerState::Began ||
                                         recognizer->state() == UIGestureRecognizerState::Changed);
    if (!pressing) setPressed(false);
}

void Drevik_ControlStatusView::longPress(UILongPressGestureRecognizer* recognizer) {
    if (!recognizer) return;
    // Began comes once per press, so the delegate is told once; the Changed states that follow as
    // the finger moves are ignored.
    if (recognizer->state() == UIGestureRecognizerState::Began) {
        if (Drevik_ControlStatusView_delegate* delegate = delegate_.get()) {
            delegate->controlStatusViewDidLongPressed(*this, selected_);
        }
    } else if (recognizer->state() == UIGestureRecognizerState::Ended) {
        setPressed(false);
    }
}

void Drevik_ControlStatusView::drawRect(const CGRect& rect) {
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (const MidiParamMapper::Element* element = midiMapperElement()) {
        const auto& source = element->midiSource();
        painter.drawControlStatusWithFrame(rect, true, source.channel(), source.status(), source.number(), selected_,
                                           pressed_);
    } else {
        // With no mapper or no mapping, the false flag marks the badge as unmapped and the three
        // zeros only fill the arguments.
        painter.drawControlStatusWithFrame(rect, false, 0, 0, 0, selected_, pressed_);
    }
}

}  // namespace Drevik
