/*
 * Looks up the translated text first and then fills its placeholders in one pass from left to
 * right, so each argument goes to the next placeholder of the translation, not of the English
 * text.
 */
#include "screens/browser/LocalizedFormat.hpp"

#include "platform/foundation/NSLocalizedString.hpp"

namespace Drevik {

std::string localizedFormat(const std::string& format, std::initializer_list<std::string> arguments) {
    const std::string text = Foundation::NSLocalizedString(format);
    std::string result;
    auto argument = arguments.begin();
    std::size_t i = 0;
    while (i < text.size()) {
        // The bounds test lets a lone '%' at the end through as plain text.
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '@' || text[i + 1] == 's');
        if (placeholder && argument != arguments.end()) {
            result += *argument++;
            i += 2;
        } else {
            result += text[i++];
        }
    }
    return result;
}

}  // namespace Drevik
