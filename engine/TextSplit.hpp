#ifndef DREVIK_ENGINE_TEXTSPLIT_HPP
#define DREVIK_ENGINE_TEXTSPLIT_HPP

#include <string_view>
#include <vector>

// Splitting of document text. The views point into the text handed in.
namespace Drevik::TextSplit {

// White space as the "C" locale knows it: space, tab, newline, vertical tab, form feed,
// carriage return.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Lines as std::getline reads them: each newline ends a line and is not part of it, a final
// newline does not start another line, and an empty text has no lines.
std::vector<std::string_view> lines(std::string_view text);

// Fields between every separator, empty fields kept: "a\t\tb" gives "a", "", "b", and an empty
// text gives one empty field.
std::vector<std::string_view> fields(std::string_view text, char separator);

}  // namespace Drevik::TextSplit

#endif
