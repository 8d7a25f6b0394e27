/*
 * Delivers an action to its target through the class registry, finding the target along the
 * responder chain when none is given.
 */
#include "platform/ui/UIApplication.hpp"

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIResponder.hpp"

namespace Drevik::UIKit {

bool UIApplication::sendAction(const std::string& selector, NSObject* target, NSObject* sender, UIEvent* event) {
    const UIClassRegistry& registry = UIClassRegistry::shared();
    if (!target) {
        const UIResponder* start = dynamic_cast<UIResponder*>(sender);
        if (!start) start = UIResponder::currentFirstResponder();
        // targetForAction starts at the sender itself; a sender that is no responder is treated
        // like none, and the first responder starts the search instead.
        target = start ? start->targetForAction(selector) : nullptr;
        if (!target) return false;
    }
    // Kept alive through the call, which may well release it (a screen that closes itself).
    const std::shared_ptr<NSObject> keepTarget = target->sharedAs<NSObject>();
    const std::shared_ptr<NSObject> keepSender = sender ? sender->sharedAs<NSObject>() : nullptr;
    return registry.performAction(*target, selector, sender, event);
}

}  // namespace Drevik::UIKit
