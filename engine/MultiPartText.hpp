#ifndef DREVIK_ENGINE_MULTIPARTTEXT_HPP
#define DREVIK_ENGINE_MULTIPARTTEXT_HPP

#include <map>
#include <string>
#include <string_view>

namespace Drevik {

// A document made of titled parts. In text each part starts with a header line "[[title]]"
// (blanks around it allowed) followed by the part's lines. Parts are kept in byte-wise title
// order; a stored text never ends in whitespace and never holds a line that reads as a header.
class MultiPartText {
public:
    // "[[" + title + "]]".
    static std::string partTitle(const std::string& title);

    // True when no line of text is a header line.
    static bool isLegalContent(std::string_view text);

    // Stores text, without its trailing whitespace, under title, replacing any part of that
    // title. An empty text stores nothing and answers false. A text holding header lines is
    // stored with every "[[" turned into "((" and every "]]" into "))"; the answer then is false.
    bool append(const std::string& title, const std::string& text);

    // The part's text, or an empty string when there is no part of that title.
    const std::string& partText(const std::string& title) const;

    // Each part as its header line, a newline, its text and a newline, in title order.
    std::string serialize() const;

    // Replaces the content by the parts of text; text before the first header is dropped and a
    // header without lines gives no part. An empty text answers false and changes nothing;
    // otherwise the answer is whether any part was stored.
    bool deserialize(const std::string& text);

private:
    std::map<std::string, std::string> parts_;
};

}  // namespace Drevik

#endif
