/*
 * Reduces typed text to a trimmed name and the first reason, if there is one, why it cannot be
 * used. The trimmed name is returned even with a fault.
 */
#include "screens/browser/TypedName.hpp"

#include <algorithm>

#include "engine/FileManager.hpp"

namespace Drevik {

namespace {

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// C0 controls and DEL, the C1 controls (U+0080 to U+009F) and the line and paragraph separators
// (U+2028, U+2029), as their UTF-8 bytes.
bool holdsControlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // A 0 past the end fits neither range below, so a sequence cut off at the end of the text
        // is not read further.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
        if (byte == 0xE2 && next == 0x80 && i + 2 < text.size()) {
            const auto last = static_cast<unsigned char>(text[i + 2]);
            if (last == 0xA8 || last == 0xA9) return true;
        }
    }
    return false;
}

}  // namespace

TypedName TypedName::check(const std::string& typed, std::size_t suffixLength) {
    const auto first = std::find_if_not(typed.begin(), typed.end(), isSpaceOrTab);
    // The backward search stops at first, so text made only of blanks gives an empty name and not
    // a reversed range.
    const auto last = std::find_if_not(typed.rbegin(), std::make_reverse_iterator(first), isSpaceOrTab).base();
    TypedName result{std::string(first, last), Fault::NONE};
    const std::string& name = result.name;
    if (name.empty()) {
        result.fault = Fault::EMPTY;
    } else if (holdsControlCharacter(name)) {
        result.fault = Fault::CONTROL_CHARACTER;
    } else if (FileManager::isContainingInvalidCharactersForPath(name)) {
        result.fault = Fault::INVALID_CHARACTER;
    } else if (name == "." || name == "..") {
        result.fault = Fault::DOT_NAME;
    } else if (name.front() == '.') {
        result.fault = Fault::LEADING_DOT;
    } else if (name.size() + suffixLength > kMaximumLength) {
        result.fault = Fault::TOO_LONG;
    }
    return result;
}

}  // namespace Drevik
