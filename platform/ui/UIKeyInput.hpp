#ifndef DREVIK_PLATFORM_UI_UIKEYINPUT_HPP
#define DREVIK_PLATFORM_UI_UIKEYINPUT_HPP

#include <string>

namespace Drevik::UIKit {

// What a responder that takes typing answers: a text field or text view, while it is the first
// responder. Return is typed as "\n". Main thread only.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

}  // namespace Drevik::UIKit

#endif
