#ifndef DREVIK_PLATFORM_UI_UIKEYINPUT_HPP
#define DREVIK_PLATFORM_UI_UIKEYINPUT_HPP

#include <string>

namespace Drevik::UIKit {

// A responder that takes typing while it is the first responder (a text field or a text view).
// Text is UTF-8.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;

    virtual bool hasText() const = 0;
    // "\n" is the Return key.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;

    // Types into the first responder, whichever it is at each step: runs of characters are
    // inserted, "\n" presses Return and "\b" deletes backward. False when some of the text found no
    // first responder that takes typing (it is dropped). Main thread only.
    static bool typeIntoFirstResponder(const std::string& text);
};

}  // namespace Drevik::UIKit

#endif
