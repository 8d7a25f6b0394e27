#ifndef DREVIK_PLATFORM_UI_UIRESPONDER_HPP
#define DREVIK_PLATFORM_UI_UIRESPONDER_HPP

#include <string>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIEvent;
class UITouchSet;

// An object in the responder chain: views, view controllers and windows. Touches a responder does
// not handle go on to its next responder, and so do actions sent to no target. At most one
// responder is the first responder at a time (the one typing goes to). Main thread only.
class UIResponder : public NSObject {
public:
    ~UIResponder() override;

    // The next object in the chain, or none at its end.
    virtual UIResponder* nextResponder() const { return nullptr; }

    // Each passes the touches on to the next responder; a responder that handles touches overrides
    // them (all four, as a rule) and calls these for what it leaves to the chain.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);

    // ---- The first responder
    static UIResponder* currentFirstResponder();
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // False, leaving the first responder as it is, when this responder cannot become it or the
    // current one refuses to resign.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const { return currentFirstResponder() == this; }

    // The first responder from this one up the chain whose class answers the action, or none.
    UIResponder* targetForAction(const std::string& selector) const;
};

}  // namespace Drevik::UIKit

#endif
