/*
 * Converts between a map of titled texts and one text with header lines. Everything turns on
 * headerTitle: deserialize cuts a text into parts with it, and append uses it through
 * isLegalContent to rewrite content that would later be cut in the wrong place. deserialize stores
 * through append, so loaded and directly added parts are trimmed alike.
 */
#include "engine/MultiPartText.hpp"

#include <optional>
#include <utility>

#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

// A header line is, as a whole: blanks, "[[", one or more characters other than a line break,
// "]]", blanks. The title runs from the first "[[" to the last "]]".
std::optional<std::string_view> headerTitle(std::string_view line) {
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && TextSplit::isBlank(line[begin])) {
        ++begin;
    }
    while (end > begin && TextSplit::isBlank(line[end - 1])) {
        --end;
    }
    std::string_view core = line.substr(begin, end - begin);
    // The shortest header is "[[a]]" with five characters; "[[]]" is refused. A title is therefore
    // not empty, which lets deserialize use an empty title to mean that no header was seen yet.
    if (core.size() < 5 || !core.starts_with("[[") || !core.ends_with("]]")) {
        return std::nullopt;
    }
    std::string_view title = core.substr(2, core.size() - 4);
    if (title.find_first_of("\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    return title;
}

// Builds the result piece by piece: replacing in place, g++ sees a length it cannot bound in
// the string's move of the tail once the whole program is optimised together.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t done = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
        result.append(text, done, at - done);
        result.append(to);
        done = at + from.size();
    }
    // With the non-empty from of the calls below, done stays 0 only when nothing matched.
    if (done == 0) return;
    result.append(text, done);
    text = std::move(result);
}

}  // namespace

std::string MultiPartText::partTitle(const std::string& title) { return "[[" + title + "]]"; }

bool MultiPartText::isLegalContent(std::string_view text) {
    for (std::string_view line : TextSplit::lines(text)) {
        if (headerTitle(line)) {
            return false;
        }
    }
    return true;
}

bool MultiPartText::append(const std::string& title, const std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::string stored = text;
    std::size_t end = stored.size();
    while (end > 0 && TextSplit::isBlank(stored[end - 1])) {
        --end;
    }
    stored.erase(end);

    // One header line is enough to rewrite the pairs of the whole text, also those inside other
    // lines: "a[[1]]" then becomes "a((1))".
    bool legal = isLegalContent(stored);
    if (!legal) {
        replaceAll(stored, "[[", "((");
        replaceAll(stored, "]]", "))");
    }
    parts_[title] = std::move(stored);
    return legal;
}

const std::string& MultiPartText::partText(const std::string& title) const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    auto found = parts_.find(title);
    return found == parts_.end() ? none : found->second;
}

std::string MultiPartText::serialize() const {
    std::string text;
    for (const auto& [title, part] : parts_) {
        text += partTitle(title);
        text += '\n';
        text += part;
        text += '\n';
    }
    return text;
}

bool MultiPartText::deserialize(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    parts_.clear();
    bool stored = false;
    std::string title;
    std::string body;
    auto flush = [&] {
        // A body of line breaks alone passes this test; append then trims it to an empty stored
        // text.
        if (!title.empty() && !body.empty()) {
            append(title, body);
            stored = true;
        }
    };
    for (std::string_view line : TextSplit::lines(text)) {
        if (auto header = headerTitle(line)) {
            // Stores the previous part, so it must run before title and body are overwritten.
            flush();
            title = *header;
            body.clear();
        } else if (!title.empty()) {
            body += line;
            body += '\n';
        }
    }
    // The last part has no header after it to trigger its flush.
    flush();
    return stored;
}

}  // namespace Drevik
