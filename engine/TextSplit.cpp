/*
 * Cuts text into views by searching for one character at a time from a moving start. No characters
 * are copied, so the text must outlive the result.
 */
#include "engine/TextSplit.hpp"

namespace Drevik::TextSplit {

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    // For "a\nb\n" start reaches 4, the size, after "b", and the loop ends without an empty last
    // line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            result.push_back(text.substr(start));
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

std::vector<std::string_view> fields(std::string_view text, char separator) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        // For "a\t" start is 2, the size; substr still accepts that and yields the empty last
        // field.
        if (end == std::string_view::npos) {
            result.push_back(text.substr(start));
            return result;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace Drevik::TextSplit
