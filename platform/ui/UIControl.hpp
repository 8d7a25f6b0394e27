#ifndef DREVIK_PLATFORM_UI_UICONTROL_HPP
#define DREVIK_PLATFORM_UI_UICONTROL_HPP

#include <string>
#include <vector>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class UITouch;

enum class UIControlContentHorizontalAlignment : int { Center = 0, Left = 1, Right = 2, Fill = 3 };
enum class UIControlContentVerticalAlignment : int { Center = 0, Top = 1, Bottom = 2, Fill = 3 };

// A view that turns touches into control events and sends actions for them.
//
// Tracking follows one touch at a time: touch down highlights the control and sends TouchDown
// (and TouchDownRepeat for a second tap); moves send TouchDragInside or TouchDragOutside, with
// TouchDragEnter or TouchDragExit when the finger crosses; lifting sends TouchUpInside or
// TouchUpOutside; a cancel sends TouchCancel. "Inside" reaches 70 points beyond the bounds. The
// tracking methods let subclasses follow the touch; a control does not pass its touches on.
//
// Target-action: an action is a selector string; the target is any object whose class registered
// it (UIClassRegistry), held weakly. An action added with no target goes up the responder chain
// from the control to the first object that answers it; one whose target is gone is dropped
// silently. Actions run synchronously, in the order they were added. A disabled control takes
// no touches (hit testing passes it by). Main thread only.
class UIControl : public UIView {
public:
    static constexpr CGFloat kTouchInsideMargin = 70.0;

    struct TargetAction {
        Weak<NSObject> target;
        bool toResponderChain = false;  // added with no target
        std::string action;
        UIControlEvents events = 0;
    };

    UIControl();
    explicit UIControl(const CGRect& frame);
    explicit UIControl(NSCoder& coder);
    ~UIControl() override;

    static void registerClass(UIClassRegistry& registry);

    // ---- State
    UIControlState state() const;
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);
    bool takesTouches() const override { return UIView::takesTouches() && enabled_; }

    // ---- Tracking
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    // Whether to go on tracking the touch; yes here.
    virtual bool beginTrackingWithTouch(UITouch& touch, UIEvent* event);
    virtual bool continueTrackingWithTouch(UITouch& touch, UIEvent* event);
    // Empty here.
    virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event);
    virtual void cancelTrackingWithEvent(UIEvent* event);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

    // ---- Target-action
    // The same target, action and events are added once. A null target means the responder chain.
    void addTarget(NSObject* target, const std::string& action, UIControlEvents events);
    // Takes the events off the target's entries (all targets for a null target; all actions for an
    // empty action) and drops entries left with no events.
    void removeTarget(NSObject* target, const std::string& action, UIControlEvents events);
    // Each target once, in the order added; null stands for the responder chain.
    std::vector<NSObject*> allTargets() const;
    // The target's actions for the event (null target: those sent up the responder chain).
    std::vector<std::string> actionsForTarget(const NSObject* target, UIControlEvents controlEvent) const;
    UIControlEvents allControlEvents() const;
    const std::vector<TargetAction>& targetActions() const { return targetActions_; }
    // Sends the action to the target (or up the chain for none), with this control as sender.
    virtual void sendAction(const std::string& action, NSObject* target, UIEvent* event);
    // Sends every action added for any of the events, with no event.
    void sendActionsForControlEvents(UIControlEvents events) { sendActionsForControlEvents(events, nullptr); }
    void sendActionsForControlEvents(UIControlEvents events, UIEvent* event);

    // Adds "enabled", "selected", "highlighted" and "actions", [event, selector] pairs in the order
    // added (a control with a value adds "value").
    void describe(Foundation::PropertyList& entry) const override;

private:
    bool isInsideForTracking(const UITouch& touch) const;

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    UIControlContentHorizontalAlignment horizontalAlignment_ = UIControlContentHorizontalAlignment::Center;
    UIControlContentVerticalAlignment verticalAlignment_ = UIControlContentVerticalAlignment::Center;
    Weak<UITouch> trackedTouch_;
    std::vector<TargetAction> targetActions_;
};

}  // namespace Drevik::UIKit

#endif
