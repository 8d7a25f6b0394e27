/*
 * Checks a container that joins titled parts into one text and splits it again. Parts enter
 * through append, which trims and escapes them, come out one at a time through partText, and
 * travel together through serialize and deserialize. A content line that looks like a "[[title]]"
 * header would split its part in two on reading, so the checks cover which lines count as headers,
 * how append rewrites them and whether a written text reads back the same.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/MultiPartText.hpp"

namespace {

using Drevik::MultiPartText;

TEST(MultiPartText, SerializesPartsInTitleOrder) {
    MultiPartText text;
    EXPECT_EQ(text.serialize(), "");
    // The trailing line break is trimmed here and serialize ends every part with one of its own,
    // so the text below shows just one after the last value.
    EXPECT_TRUE(text.append("Parameters", "NAME\tversion:2\nA\t0.500000\n"));
    EXPECT_TRUE(text.append("Global", "x"));
    EXPECT_EQ(text.serialize(), "[[Global]]\nx\n[[Parameters]]\nNAME\tversion:2\nA\t0.500000\n");
    EXPECT_EQ(MultiPartText::partTitle("MidiMapping"), "[[MidiMapping]]");
}

TEST(MultiPartText, HeaderLinesFollowThePattern) {
    struct Case {
        const char* line;
        bool header;
    };
    const Case cases[] = {
        {"[[Global]]", true},
        {"  \t[[Global]] \r", true},
        {"[[ a b ]]", true},
        {"[[x]]", true},
        {"[[]]]", true},  // title "]"
        {"[[a]] [[b]]", true},
        {"[[]]", false},
        {"[Global]]", false},
        {"[[Global]", false},
        {"x [[Global]]", false},
        {"[[Global]] x", false},
        {"[[Glo\rbal]]", false},  // a line break inside the title
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiPartText::isLegalContent(c.line), !c.header) << '"' << c.line << '"';
        // The same line between two harmless ones: a single header line anywhere makes the whole
        // content illegal, not just one at the start.
        EXPECT_EQ(MultiPartText::isLegalContent(std::string("first\n") + c.line + "\nlast"), !c.header) << c.line;
    }
}

TEST(MultiPartText, AppendTrimsAndEscapes) {
    struct Case {
        std::string text;
        bool legal;
        std::string stored;
    };
    // In "[[[a]]]" the first "[[" and the first "]]" are replaced, which leaves "(([a))]" and no
    // header.
    const Case cases[] = {
        {"a\nb\n\n", true, "a\nb"},
        {"a \t\r\n\v\f", true, "a"},
        {" \n\t", true, ""},
        {"a\xC2\xA0", true, "a\xC2\xA0"},  // bytes above 0x7f stop the trim
        {"one\n  [[Title]]  \nthree", false, "one\n  ((Title))  \nthree"},
        {"[[[a]]]\n", false, "(([a))]"},
        {"inline [[a]] is fine", true, "inline [[a]] is fine"},
    };
    for (const Case& c : cases) {
        MultiPartText text;
        // False does not mean that the part was refused: the escaped text is stored all the same.
        EXPECT_EQ(text.append("P", c.text), c.legal) << c.text;
        EXPECT_EQ(text.partText("P"), c.stored) << c.text;
        EXPECT_TRUE(MultiPartText::isLegalContent(text.partText("P")));
    }
}

TEST(MultiPartText, EmptyAppendKeepsTheOldPart) {
    MultiPartText text;
    text.append("P", "old");
    // Only a text that is empty as passed is refused. Blanks that trim down to nothing return
    // true, as in the table above.
    EXPECT_FALSE(text.append("P", ""));
    EXPECT_EQ(text.partText("P"), "old");
    EXPECT_TRUE(text.append("P", "new"));
    EXPECT_EQ(text.partText("P"), "new");
    EXPECT_EQ(text.partText("Missing"), "");
    // Two objects and two unknown titles give the same address, so the reference leads to one
    // shared empty string and not into either object.
    EXPECT_EQ(&text.partText("Missing"), &MultiPartText().partText("Other"));
}

TEST(MultiPartText, DeserializeReadsParts) {
    struct Case {
        const char* name;
        std::string text;
        bool result;
        std::string serialized;
    };
    const Case cases[] = {
        {"text before the first header is dropped", "junk\nmore junk\n[[A]]\nx\n", true, "[[A]]\nx\n"},
        {"headers without lines give no part", "[[A]]\n[[B]]\n", false, ""},
        {"only blanks", "\n\n", false, ""},
        {"last occurrence of a title wins", "[[A]]\n1\n[[A]]\n2\n", true, "[[A]]\n2\n"},
        {"a blank line makes an empty part", "[[A]]\n\n[[B]]\nb", true, "[[A]]\n\n[[B]]\nb\n"},
        {"carriage returns stay inside a part", "[[A]]\r\nx\r\ny\r\n", true, "[[A]]\nx\r\ny\n"},
        {"blanks around a header", "  [[A]]\t\nx", true, "[[A]]\nx\n"},
    };
    for (const Case& c : cases) {
        MultiPartText text;
        // None of the expected texts contains this part, so reading replaces the old content even
        // when it returns false.
        text.append("Stale", "s");
        EXPECT_EQ(text.deserialize(c.text), c.result) << c.name;
        EXPECT_EQ(text.serialize(), c.serialized) << c.name;
    }
}

TEST(MultiPartText, EmptyTextLeavesTheContent) {
    MultiPartText text;
    text.append("Keep", "k");
    // Compare "\n\n" above, which also returns false but clears the parts.
    EXPECT_FALSE(text.deserialize(""));
    EXPECT_EQ(text.partText("Keep"), "k");
}

TEST(MultiPartText, RoundTripsItsOwnText) {
    MultiPartText original;
    original.append("Parameters", "N\tversion:1\nA\t0.000000\n");
    original.append("Global", "g");
    original.append("Empty", "\n");
    original.append("Escaped", "[[Global]]\nrest");
    MultiPartText copy;
    ASSERT_TRUE(copy.deserialize(original.serialize()));
    EXPECT_EQ(copy.serialize(), original.serialize());
    // Escaping goes one way: the parentheses are not turned back into brackets on reading.
    EXPECT_EQ(copy.partText("Escaped"), "((Global))\nrest");
    EXPECT_EQ(copy.partText("Empty"), "");
}

}  // namespace
