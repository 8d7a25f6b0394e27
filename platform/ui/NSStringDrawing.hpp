#ifndef DREVIK_PLATFORM_UI_NSSTRINGDRAWING_HPP
#define DREVIK_PLATFORM_UI_NSSTRINGDRAWING_HPP

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIFont.hpp"

namespace Drevik::UIKit {

enum class NSTextAlignment : int { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };
// The alignments' names in interface files.
const std::vector<std::pair<const char*, NSTextAlignment>>& textAlignmentNames();

enum class NSLineBreakMode : int {
    ByWordWrapping = 0,
    ByCharWrapping = 1,
    ByClipping = 2,
    ByTruncatingHead = 3,
    ByTruncatingTail = 4,
    ByTruncatingMiddle = 5,
};

// How a text is drawn: its font (none: "Helvetica" at 12 points, as on the platform), its colour
// (components clamped when drawn) and its paragraph's alignment and line breaking.
struct NSStringAttributes {
    std::optional<UIFont> font;
    UIColor foregroundColor = UIColor::blackColor();
    NSTextAlignment alignment = NSTextAlignment::Natural;
    NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping;
};

// Text is UTF-8 (invalid bytes are drawn as replacement characters); a newline starts a new line.
// Lines are spaced by the font's line height, and a point or rectangle given for drawing is the
// top left of the first line's box, so the first baseline lies the font's ascender below it.
// Drawing goes to the current graphics context (nothing without one) and leaves its state as it
// was; measuring needs no context. An empty text measures zero and draws nothing.
//
// Line breaking within a width: word wrapping breaks between words and inside a word too long for
// a line, character wrapping anywhere; clipping breaks only at newlines; the truncating modes put
// each paragraph on one line and replace what does not fit by an ellipsis at its start, end or
// middle. A limit on the number of lines (0: none) keeps the first lines only; with a truncating
// mode the paragraphs wrap by words up to that many lines and the last one is truncated.

// One line per paragraph, from the point; the alignment has no effect.
void drawAtPoint(const std::string& text, CGPoint point, const NSStringAttributes& attributes);
// Lines broken within the rectangle's width, from its top, aligned left, centred or right in it,
// and clipped to it.
void drawInRect(const std::string& text, const CGRect& rect, const NSStringAttributes& attributes,
                int maximumNumberOfLines = 0);
// The size of the text drawn at a point.
CGSize sizeWithAttributes(const std::string& text, const NSStringAttributes& attributes);
// The box, from (0, 0), of the text broken within the size's width (not at all for a width that is
// not a positive number), as tall as all its lines or the first maximumNumberOfLines of them.
CGRect boundingRectWithSize(const std::string& text, CGSize size, const NSStringAttributes& attributes,
                            int maximumNumberOfLines = 0);

}  // namespace Drevik::UIKit

#endif
