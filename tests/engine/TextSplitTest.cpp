/*
 * Tables of texts with the pieces TextSplit must return: for lines the newline ends a line, while
 * for fields the delimiter separates two.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/TextSplit.hpp"

namespace {

using Views = std::vector<std::string_view>;

TEST(TextSplit, LinesSplitLikeGetline) {
    struct Case {
        std::string_view text;
        Views lines;
    };
    // A final newline adds no extra line, and a carriage return stays in its line.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\n\n", {"a\r", "b", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Drevik::TextSplit::lines(c.text), c.lines) << c.text;
}

TEST(TextSplit, FieldsKeepEmptyFields) {
    struct Case {
        std::string_view text;
        Views fields;
    };
    // One more field than delimiters, so an empty text gives one empty field.
    const Case cases[] = {
        {"", {""}}, {"a", {"a"}}, {"a\tb", {"a", "b"}}, {"a\t\tb\t", {"a", "", "b", ""}}, {"\t", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Drevik::TextSplit::fields(c.text, '\t'), c.fields) << c.text;
}

}  // namespace
