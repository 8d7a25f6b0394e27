#ifndef DREVIK_CONTROLS_DREVIK_CONTROL_CONTAINER_VIEW_HPP
#define DREVIK_CONTROLS_DREVIK_CONTROL_CONTAINER_VIEW_HPP

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

// What screens and controls ask of any view: the controller above it, searches of its tree, and
// collecting the controls below it. (Whether a view lies in another's tree, the view itself
// included, is the toolkit's UIView::isDescendantOfView.) Main thread only.

// The first view controller up the responder chain from the view, or none.
UIKit::UIViewController* traverseResponderChainForUIViewController(const UIKit::UIView& view);
UIKit::UIViewController* firstAvailableUIViewController(const UIKit::UIView& view);

// The view itself when it is a T; else, over its subviews in order, the first one that is a T, or
// else the first that a subview's own search finds (depth first); none when there is none.
template <class T>
T* findDescendantWithClass(UIKit::UIView& view) {
    if (T* self = dynamic_cast<T*>(&view)) return self;
    for (const auto& subview : view.subviews()) {
        if (T* found = dynamic_cast<T*>(subview.get())) return found;
    }
    for (const auto& subview : view.subviews()) {
        if (T* found = findDescendantWithClass<T>(*subview)) return found;
    }
    return nullptr;
}

// Calls the handler on the view when it is a T; then over its subviews in order: a T gets the
// handler and is not looked into, any other subview is searched the same way.
template <class T>
void traverseDescendantWithClass(UIKit::UIView& view, const std::function<void(T&)>& handler) {
    if (T* self = dynamic_cast<T*>(&view)) handler(*self);
    // The handler may change the tree; walk a copy.
    const std::vector<std::shared_ptr<UIKit::UIView>> subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (T* found = dynamic_cast<T*>(subview.get())) {
            handler(*found);
        } else {
            traverseDescendantWithClass<T>(*subview, handler);
        }
    }
}

// Sets the tint colour on the view and on every view below it.
void setTintColorToDecendants(UIKit::UIView& view, const std::optional<UIKit::UIColor>& color);

using UIControlSet = std::set<std::shared_ptr<UIKit::UIControl>>;

// Over the subviews in order: a control not yet in knownControls is added to both sets and not
// looked into (controls inside a control are never listed); any other subview is searched the same
// way.
void listupDescendantUiControls(const UIKit::UIView& view, UIControlSet& knownControls, UIControlSet& newControls);

// Any control read and written as one 0..1 value, so a screen binds the kit's controls and the
// platform's alike: a Drevik_Control by its normalised value and gesture state; a slider by its
// value; a segmented control as its selected segment / 127 (written as v x 127 truncated); a
// switch as 1 when on (written on for any value but 0). Any other control reads 0 and ignores
// what is written; the gesture state of all but a Drevik_Control is 0. A NaN written changes
// nothing.
float uiControl_normalizedValue(const UIKit::UIControl& control);
void setUiControl_normalizedValue(UIKit::UIControl& control, float value);
int uiControl_gestureState(const UIKit::UIControl& control);

// A drawing aid for layout work, drawn into the current context: the bounds, the bounds inset by
// 5, both diagonals and two circles of the smaller side's diameter at the top-left and the
// bottom-right corner, stroked in grey 0.9, 1 point wide.
void drawDebugBackgroundInRect(const UIKit::UIView& view, const UIKit::CGRect& rect);

}  // namespace Drevik

#endif
