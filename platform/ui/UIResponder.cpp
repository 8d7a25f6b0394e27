/*
 * Supplies the default behaviour of the responder chain: touches nobody handles are relayed from
 * link to link, and an action looks for its target along the same links. One slot shared by the
 * whole process records the first responder, and it moves only after the previous holder has
 * agreed to resign.
 */
#include "platform/ui/UIResponder.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

// Returned by reference, so the assignments below change the one shared slot.
Weak<UIResponder>& firstResponder() {
    static Weak<UIResponder> responder;
    return responder;
}

}  // namespace

UIResponder::~UIResponder() = default;

void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
    if (UIResponder* next = nextResponder()) next->touchesCancelled(touches, event);
}

UIResponder* UIResponder::currentFirstResponder() { return firstResponder().get(); }

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // Asked last, so a responder that cannot take over never costs the current one its place.
    if (UIResponder* current = currentFirstResponder(); current && !current->resignFirstResponder()) return false;
    firstResponder() = this;
    return true;
}

bool UIResponder::resignFirstResponder() {
    // A responder that is not first has nothing to give up and reports success.
    if (isFirstResponder()) {
        if (!canResignFirstResponder()) return false;
        firstResponder() = nullptr;
    }
    return true;
}

UIResponder* UIResponder::targetForAction(const std::string& selector) const {
    const UIClassRegistry& registry = UIClassRegistry::shared();
    // The search starts with this responder, and the nearest match wins.
    for (const UIResponder* responder = this; responder; responder = responder->nextResponder()) {
        if (registry.respondsToSelector(*responder, selector)) return const_cast<UIResponder*>(responder);
    }
    return nullptr;
}

}  // namespace Drevik::UIKit
