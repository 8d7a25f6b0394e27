/*
 * Routes each touch to the control beneath it and remembers the pairing in touchedCntrls_. A
 * record is made when a touch first meets a control, whether on landing or while moving, is
 * switched when the touch crosses to another control, and is dropped when the touch ends. The
 * hooks get a set holding just the one touch, so fingers on different controls do not mix; the
 * full set then goes on to UIView.
 */
#include "controls/Drevik_DrawingOperationableControlsContainerView.hpp"

#include <algorithm>

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using UIKit::UIEvent;
using UIKit::UITouch;
using UIKit::UITouchSet;

Drevik_DrawingOperationableControlsContainerView::Drevik_DrawingOperationableControlsContainerView(
    UIKit::NSCoder& coder)
    : UIView(coder) {}

Drevik_DrawingOperationableControlsContainerView::~Drevik_DrawingOperationableControlsContainerView() = default;

void Drevik_DrawingOperationableControlsContainerView::registerClass(UIKit::UIClassRegistry& registry) {
    registry.add<Drevik_DrawingOperationableControlsContainerView>("Drevik_DrawingOperationableControlsContainerView",
                                                                   "UIView");
}

void Drevik_DrawingOperationableControlsContainerView::awakeFromNib() {
    UIView::awakeFromNib();
    setBackgroundColor(UIKit::UIColor::clearColor());
    touchedCntrls_.clear();
    for (const std::shared_ptr<UIView>& subview : subviews()) {
        // The cast gives null for subviews that are not controls, and those keep their settings.
        // Controls nested deeper are not reached by this loop.
        if (auto* const control = dynamic_cast<Drevik_Control*>(subview.get())) {
            control->setPassthroughTouchEventsToSuperView(true);
        }
    }
}

std::shared_ptr<Drevik_TouchedControl> Drevik_DrawingOperationableControlsContainerView::findTouchedCtrl(
    const UITouch* touch) const {
    for (const auto& record : touchedCntrls_) {
        // Comparing addresses is enough because the record shares ownership of its touch: the
        // address cannot be reused by another touch while the record exists.
        if (record->touch().get() == touch) return record;
    }
    return nullptr;
}

void Drevik_DrawingOperationableControlsContainerView::addTouchedCntrl(const std::shared_ptr<Drevik_Control>& control,
                                                                       const std::shared_ptr<UITouch>& touch) {
    // No check for duplicates is made here. The touch handlers call findTouchedCtrl first, which
    // is what keeps it to one record per touch.
    auto record = std::make_shared<Drevik_TouchedControl>();
    record->setControl(control);
    record->setTouch(touch);
    touchedCntrls_.push_back(std::move(record));
}

void Drevik_DrawingOperationableControlsContainerView::removeTouchedControl(
    const std::shared_ptr<Drevik_TouchedControl>& record) {
    std::erase(touchedCntrls_, record);
}

std::shared_ptr<Drevik_Control> Drevik_DrawingOperationableControlsContainerView::controlUnder(const UITouch& touch,
                                                                                               UIEvent* event) {
    // hitTest expects the point in this view's coordinates. The cast looks only at the view that
    // was hit and does not climb to its parents, so a plain view lying inside a control gives
    // none.
    auto* const control = dynamic_cast<Drevik_Control*>(hitTest(touch.locationInView(this), event));
    return control ? control->sharedAs<Drevik_Control>() : nullptr;
}

void Drevik_DrawingOperationableControlsContainerView::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        const std::shared_ptr<Drevik_Control> control = controlUnder(*touch, event);
        // A touch that already has a record is skipped, so its control does not get a second began
        // hook and the list no second record.
        if (!control || findTouchedCtrl(touch.get())) continue;
        control->onTouchesBegan(UITouchSet{touch}, event);
        addTouchedCntrl(control, touch);
    }
    UIView::touchesBegan(touches, event);
}

void Drevik_DrawingOperationableControlsContainerView::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        const std::shared_ptr<Drevik_Control> control = controlUnder(*touch, event);
        // The recorded control gets no hook while the finger is over empty space. It stays the
        // touch's control until the finger reaches another one or lifts.
        if (!control) continue;
        const UITouchSet only{touch};
        const std::shared_ptr<Drevik_TouchedControl> record = findTouchedCtrl(touch.get());
        if (!record) {
            // The touch came down outside the controls and has now slid onto one, which sees it as
            // a fresh press.
            control->onTouchesBegan(only, event);
            addTouchedCntrl(control, touch);
        } else if (record->control() == control) {
            control->onTouchesMoved(only, event);
        } else {
            // A copy, not a reference into the record, keeps the old control alive until the
            // switch is done. Sliding from A to B sends ended to A, then began to B, and only then
            // does the record name B.
            const std::shared_ptr<Drevik_Control> left = record->control();
            left->onTouchesEnded(only, event);
            control->onTouchesBegan(only, event);
            record->setControl(control);
        }
    }
    UIView::touchesMoved(touches, event);
}

void Drevik_DrawingOperationableControlsContainerView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    for (const std::shared_ptr<UITouch>& touch : touches) {
        const std::shared_ptr<Drevik_TouchedControl> record = findTouchedCtrl(touch.get());
        if (!record) continue;
        // The hook goes to the recorded control without a new hit test, so a finger that lifts
        // over empty space still releases the control it last worked.
        record->control()->onTouchesEnded(UITouchSet{touch}, event);
        removeTouchedControl(record);
    }
    UIView::touchesEnded(touches, event);
}

void Drevik_DrawingOperationableControlsContainerView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    // Sharing the path of a lifted finger also removes the records, so no cancelled touch stays in
    // the list.
    touchesEnded(touches, event);
}

}  // namespace Drevik
