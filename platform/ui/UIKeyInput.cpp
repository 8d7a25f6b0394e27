/*
 * Splits a text into runs and single control keys and hands each piece to the first responder of
 * that moment; pieces already delivered stay typed when a later one finds no taker.
 */
#include "platform/ui/UIKeyInput.hpp"

#include <memory>

#include "platform/ui/UIResponder.hpp"

namespace Drevik::UIKit {

bool UIKeyInput::typeIntoFirstResponder(const std::string& text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t key = text.find_first_of("\n\b", position);
        // With no key left, npos is cut to the text's end. "ab\nc" goes out as "ab", "\n" and "c".
        const std::size_t end = key == position ? position + 1 : std::min(key, text.size());
        UIResponder* const responder = UIResponder::currentFirstResponder();
        auto* const input = dynamic_cast<UIKeyInput*>(responder);
        if (!input) return false;
        // Typing may take the responder out of its window and release it.
        const std::shared_ptr<NSObject> keep = responder->sharedAs<NSObject>();
        const std::string piece = text.substr(position, end - position);
        if (piece == "\b") {
            input->deleteBackward();
        } else {
            input->insertText(piece);
        }
        position = end;
    }
    return true;
}

}  // namespace Drevik::UIKit
