/*
 * Turns a touch into control events and sends the actions registered for them. The touch handlers
 * share trackedTouch_, tracking_ and touchInside_: touchesBegan takes a touch, the others act on
 * that same touch alone, and an end or a cancel lets it go. They pass events to
 * sendActionsForControlEvents, which picks matching entries from a copy of targetActions_ and
 * hands them by way of sendAction to UIApplication. The state setters ask for a redraw, the
 * alignment setters for a layout.
 */
#include "platform/ui/UIControl.hpp"

#include <algorithm>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIApplication.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIEvent.hpp"
#include "platform/ui/UINib.hpp"

namespace Drevik::UIKit {

namespace {

// Names passed to decodeEnum when a control is decoded, each paired with its alignment.
const std::vector<std::pair<const char*, UIControlContentHorizontalAlignment>> kHorizontalAlignments = {
    {"center", UIControlContentHorizontalAlignment::Center},
    {"left", UIControlContentHorizontalAlignment::Left},
    {"right", UIControlContentHorizontalAlignment::Right},
    {"fill", UIControlContentHorizontalAlignment::Fill},
};

const std::vector<std::pair<const char*, UIControlContentVerticalAlignment>> kVerticalAlignments = {
    {"center", UIControlContentVerticalAlignment::Center},
    {"top", UIControlContentVerticalAlignment::Top},
    {"bottom", UIControlContentVerticalAlignment::Bottom},
    {"fill", UIControlContentVerticalAlignment::Fill},
};

}  // namespace

UIControl::UIControl() = default;

UIControl::UIControl(const CGRect& frame) : UIView(frame) {}

// Fills the fields directly. The setters are virtual, and a call from this constructor would not
// reach a subclass's override.
UIControl::UIControl(NSCoder& coder) : UIView(coder) {
    coder.decode("enabled", enabled_);
    coder.decode("selected", selected_);
    coder.decode("highlighted", highlighted_);
    coder.decodeEnum("contentHorizontalAlignment", horizontalAlignment_, kHorizontalAlignments);
    coder.decodeEnum("contentVerticalAlignment", verticalAlignment_, kVerticalAlignments);
}

UIControl::~UIControl() = default;

// The properties are bound to the virtual setters, so setting one by name on a subclass runs that
// subclass's override.
void UIControl::registerClass(UIClassRegistry& registry) {
    registry.add<UIControl>("UIControl", "UIView")
        .property("enabled", &UIControl::setEnabled)
        .property("selected", &UIControl::setSelected);
}

// ---- State

UIControlState UIControl::state() const {
    // Flags combine: a disabled and selected control reports both bits, and one with no flag set
    // stays Normal.
    UIControlState state = UIControlStateNormal;
    if (highlighted_) state |= UIControlStateHighlighted;
    if (!enabled_) state |= UIControlStateDisabled;
    if (selected_) state |= UIControlStateSelected;
    return state;
}

void UIControl::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Written straight to the field, so the single redraw below covers both changes.
    if (!enabled) highlighted_ = false;
    setNeedsDisplay();
}

void UIControl::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// Alignment moves content, so this asks for layout and not for a redraw. Unlike the state setters
// it does so even when the value is unchanged.
void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

// ---- Tracking

bool UIControl::beginTrackingWithTouch(UITouch& /*touch*/, UIEvent* /*event*/) { return true; }

// Returning false here or from beginTrackingWithTouch ends the tracking calls for this touch.
// Highlighting and control events go on, since they depend on trackedTouch_ and not on tracking_.
bool UIControl::continueTrackingWithTouch(UITouch& /*touch*/, UIEvent* /*event*/) { return true; }

void UIControl::endTrackingWithTouch(UITouch* /*touch*/, UIEvent* /*event*/) {}

void UIControl::cancelTrackingWithEvent(UIEvent* /*event*/) {}

// A negative inset grows the rectangle: bounds of 100 by 40 at the origin take in x from -70 to
// 170 and y from -70 to 110.
bool UIControl::isInsideForTracking(const UITouch& touch) const {
    return CGRectContainsPoint(CGRectInset(bounds(), -kTouchInsideMargin, -kTouchInsideMargin),
                               touch.locationInView(this));
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = touches.anyObject();
    // While one touch is followed, further fingers are ignored. The reference is weak, so a touch
    // object that no longer exists does not block the next one.
    if (!touch || trackedTouch_) return;
    // Members are still used after the first callback, so the control has to outlive the whole
    // handler, not just a single send.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    trackedTouch_ = touch;
    touchInside_ = true;
    // Runs before TouchDown is sent, so a subclass can update its value first. isTouchInside() is
    // already true by then.
    tracking_ = beginTrackingWithTouch(*touch, event);
    setHighlighted(true);
    sendActionsForControlEvents(UIControlEventTouchDown, event);
    if (touch->tapCount() > 1) sendActionsForControlEvents(UIControlEventTouchDownRepeat, event);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = trackedTouch_.get();
    if (!touch || !touches.containsObject(touch)) return;
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // Read before it is overwritten, to detect a crossing: from inside to outside sends
    // TouchDragExit and then TouchDragOutside.
    const bool wasInside = touchInside_;
    touchInside_ = isInsideForTracking(*touch);
    setHighlighted(touchInside_);
    // Once this turns false it stays false until the next touchesBegan.
    if (tracking_) tracking_ = continueTrackingWithTouch(*touch, event);
    if (touchInside_) {
        if (!wasInside) sendActionsForControlEvents(UIControlEventTouchDragEnter, event);
        sendActionsForControlEvents(UIControlEventTouchDragInside, event);
    } else {
        if (wasInside) sendActionsForControlEvents(UIControlEventTouchDragExit, event);
        sendActionsForControlEvents(UIControlEventTouchDragOutside, event);
    }
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = trackedTouch_.get();
    if (!touch || !touches.containsObject(touch)) return;
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // Worked out again from the lifting position, so the choice between the two TouchUp events
    // does not rest on the last move.
    touchInside_ = isInsideForTracking(*touch);
    if (tracking_) endTrackingWithTouch(touch, event);
    tracking_ = false;
    // Let go before the action is sent, so code run by the action finds a control that is no
    // longer tracking. touchInside_ is kept until after the send because it picks the event.
    trackedTouch_ = nullptr;
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
    touchInside_ = false;
}

void UIControl::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    UITouch* const touch = trackedTouch_.get();
    if (!touch || !touches.containsObject(touch)) return;
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    if (tracking_) cancelTrackingWithEvent(event);
    tracking_ = false;
    trackedTouch_ = nullptr;
    // Nothing below depends on the side, so it is cleared before the send, unlike in touchesEnded.
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel, event);
}

// ---- Target-action

void UIControl::addTarget(NSObject* target, const std::string& action, UIControlEvents events) {
    if (action.empty() || events == 0) return;
    for (TargetAction& entry : targetActions_) {
        // The flag has to match too, because a weak target that is gone also reads as null and
        // would pass for a responder chain entry.
        if (entry.action == action && entry.toResponderChain == (target == nullptr) && entry.target.get() == target) {
            // Adding TouchDown and later TouchUpInside for one target and action leaves one entry
            // with both bits, in its first place in the order.
            entry.events |= events;
            return;
        }
    }
    targetActions_.push_back({target, target == nullptr, action, events});
}

void UIControl::removeTarget(NSObject* target, const std::string& action, UIControlEvents events) {
    for (TargetAction& entry : targetActions_) {
        const bool targetMatches = !target || entry.target.get() == target;
        if (targetMatches && (action.empty() || entry.action == action)) entry.events &= ~events;
    }
    // Also sweeps out entries whose target is gone, whatever arguments were given.
    std::erase_if(targetActions_, [](const TargetAction& entry) {
        return entry.events == 0 || (!entry.toResponderChain && !entry.target);
    });
}

std::vector<NSObject*> UIControl::allTargets() const {
    std::vector<NSObject*> targets;
    for (const TargetAction& entry : targetActions_) {
        if (!entry.toResponderChain && !entry.target) continue;
        // Null here can only mean the responder chain, as entries with a lost target were skipped
        // above.
        NSObject* const target = entry.target.get();
        if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
    }
    return targets;
}

std::vector<std::string> UIControl::actionsForTarget(const NSObject* target, UIControlEvents controlEvent) const {
    std::vector<std::string> actions;
    for (const TargetAction& entry : targetActions_) {
        // For a null target the flag decides, so entries with a lost target are not reported as
        // chain actions.
        const bool targetMatches = target ? entry.target.get() == target : entry.toResponderChain;
        if (targetMatches && (entry.events & controlEvent)) actions.push_back(entry.action);
    }
    return actions;
}

UIControlEvents UIControl::allControlEvents() const {
    UIControlEvents events = 0;
    for (const TargetAction& entry : targetActions_) events |= entry.events;
    return events;
}

// Control events reach their targets through this virtual method, so an override sees every action
// they send.
void UIControl::sendAction(const std::string& action, NSObject* target, UIEvent* event) {
    UIApplication::sendAction(action, target, this, event);
}

void UIControl::sendActionsForControlEvents(UIControlEvents events, UIEvent* event) {
    // Actions may add and remove targets, or release this control.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // Because of the copy, an entry removed by an earlier action in this round is still sent, and
    // one added waits for the next send.
    const std::vector<TargetAction> entries = targetActions_;
    for (const TargetAction& entry : entries) {
        // An entry is sent once even when several of its bits match.
        if (!(entry.events & events)) continue;
        if (entry.toResponderChain) {
            sendAction(entry.action, nullptr, event);
        } else if (NSObject* target = entry.target.get()) {
            // The weak target is read when its turn comes, so one released by an earlier action is
            // skipped.
            sendAction(entry.action, target, event);
        }
    }
}

void UIControl::describe(Foundation::PropertyList& entry) const {
    UIView::describe(entry);
    entry["enabled"] = enabled_;
    entry["selected"] = selected_;
    entry["highlighted"] = highlighted_;
    Foundation::PropertyList actions = Foundation::PropertyList::array();
    for (const TargetAction& targetAction : targetActions_) {
        // Ends when the bit is shifted out of the type and becomes 0. An entry for two named
        // events yields two pairs; bits with no name are left out.
        for (UIControlEvents bit = 1; bit != 0; bit <<= 1) {
            const std::string_view name = controlEventName(bit);
            if ((targetAction.events & bit) != 0 && !name.empty()) actions.push_back({name, targetAction.action});
        }
    }
    entry["actions"] = std::move(actions);
}

}  // namespace Drevik::UIKit
