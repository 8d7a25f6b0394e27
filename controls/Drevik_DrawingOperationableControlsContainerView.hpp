#ifndef DREVIK_CONTROLS_DREVIK_DRAWINGOPERATIONABLECONTROLSCONTAINERVIEW_HPP
#define DREVIK_CONTROLS_DREVIK_DRAWINGOPERATIONABLECONTROLSCONTAINERVIEW_HPP

#include <memory>
#include <vector>

#include "controls/Drevik_Control.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik {

// One finger on one control of the sliding container.
class Drevik_TouchedControl : public Foundation::NSObject {
public:
    const std::shared_ptr<UIKit::UITouch>& touch() const { return touch_; }
    void setTouch(std::shared_ptr<UIKit::UITouch> touch) { touch_ = std::move(touch); }
    const std::shared_ptr<Drevik_Control>& control() const { return control_; }
    void setControl(std::shared_ptr<Drevik_Control> control) { control_ = std::move(control); }

private:
    std::shared_ptr<UIKit::UITouch> touch_;  // compared by identity
    std::shared_ptr<Drevik_Control> control_;
};

// A container whose controls a finger can slide across: the control under the finger gets the
// touch hooks (onTouchesBegan, ...), so a finger dragged along a row of momentary switches presses
// each in turn and releases the one it leaves. Its direct child controls pass their touches up to
// it (set when it wakes from its interface file); it hit-tests each finger's position and keeps
// one record per finger of the control that finger works now. A finger over no control leaves its
// record as it was; one that never touched a control is ignored. Controls that handle their own
// touch methods (knobs, sliders) go on doing so and only get the hooks, which are empty for them.
// Made from interface files only. Main thread only.
class Drevik_DrawingOperationableControlsContainerView : public UIKit::UIView {
public:
    explicit Drevik_DrawingOperationableControlsContainerView(UIKit::NSCoder& coder);
    ~Drevik_DrawingOperationableControlsContainerView() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // Clear background, no records, pass-through on for every direct subview that is a control.
    void awakeFromNib() override;

    // The record of the touch, or none.
    std::shared_ptr<Drevik_TouchedControl> findTouchedCtrl(const UIKit::UITouch* touch) const;
    void addTouchedCntrl(const std::shared_ptr<Drevik_Control>& control, const std::shared_ptr<UIKit::UITouch>& touch);
    void removeTouchedControl(const std::shared_ptr<Drevik_TouchedControl>& record);
    const std::vector<std::shared_ptr<Drevik_TouchedControl>>& touchedCntrls() const { return touchedCntrls_; }
    void setTouchedCntrls(std::vector<std::shared_ptr<Drevik_TouchedControl>> records) {
        touchedCntrls_ = std::move(records);
    }

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    // Ends each touch's control as a lifted finger does.
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

private:
    // The control under the touch (at any depth), or none.
    std::shared_ptr<Drevik_Control> controlUnder(const UIKit::UITouch& touch, UIKit::UIEvent* event);

    std::vector<std::shared_ptr<Drevik_TouchedControl>> touchedCntrls_;
};

}  // namespace Drevik

#endif
