/*
 * Checks how text is measured and drawn: font names and metrics first, then sizes with wrapping,
 * line limits and truncation, then where the ink lands in small pictures. The measuring tests
 * mostly compare results with the font's line height or with other measurements, so few of them
 * depend on exact glyph widths. The drawing tests render into a picture and look for the box or
 * the number of inked pixels, with tolerances for side bearings and pixel edges. Two helpers build
 * the fonts and attributes shared by the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfInk;
using Test::countOfColor;
using Test::drawPicture;
using Test::picturesMatch;

const std::string kSentence = "The quick brown fox jumps over the lazy dog";

// The defaults match the most common case, natural alignment with word wrapping, so a test names
// only what it varies.
NSStringAttributes attributesWith(const UIFont& font, NSTextAlignment alignment = NSTextAlignment::Natural,
                                  NSLineBreakMode lineBreakMode = NSLineBreakMode::ByWordWrapping) {
    NSStringAttributes attributes;
    attributes.font = font;
    attributes.alignment = alignment;
    attributes.lineBreakMode = lineBreakMode;
    return attributes;
}

// Dereferences the result without a check, so it relies on the name being found at whatever size
// is passed, including the unusable ones tried below.
UIFont helvetica(CGFloat size) { return *UIFont::fontWithName("Helvetica", size); }

TEST(Font, TheDesignsNamesAreDrawnWithThePackagedFonts) {
    struct Case {
        const char* name;
        const char* family;
    };
    for (const Case& c : {Case{"Helvetica", "Liberation Sans"}, Case{"Helvetica-Bold", "Liberation Sans"},
                          Case{"Helvetica-Light", "Liberation Sans"}, Case{"HelveticaNeue", "Liberation Sans"},
                          Case{"HelveticaNeue-Thin", "DejaVu Sans"}, Case{"Liberation Sans", "Liberation Sans"},
                          Case{"DejaVu Sans", "DejaVu Sans"}}) {
        SCOPED_TRACE(c.name);
        const auto font = UIFont::fontWithName(c.name, 15);
        ASSERT_TRUE(font.has_value());
        // The font keeps the name it was asked for, while the family tells which packaged face
        // draws it: "Helvetica" stays the name although Liberation Sans is used.
        EXPECT_EQ(font->fontName(), c.name);
        EXPECT_EQ(font->familyName(), c.family);
        EXPECT_EQ(font->pointSize(), 15);
    }
    EXPECT_EQ(UIFont::systemFontOfSize(10).familyName(), "DejaVu Sans");
    EXPECT_EQ(UIFont::boldSystemFontOfSize(10).familyName(), "DejaVu Sans");
    // Only the configuration's fonts exist, whatever the machine has.
    for (const char* unknown : {"Courier", "Arial", "sans-serif", "Times New Roman", ""})
        EXPECT_FALSE(UIFont::fontWithName(unknown, 12).has_value()) << unknown;
}

TEST(Font, SizesAndVerticalMetrics) {
    EXPECT_EQ(UIFont::systemFontSize(), 14);
    EXPECT_EQ(UIFont::smallSystemFontSize(), 12);
    EXPECT_EQ(helvetica(20).fontWithSize(7).pointSize(), 7);
    EXPECT_EQ(helvetica(20).fontWithSize(7).fontName(), "Helvetica");
    // Zero, negative and NaN sizes all fall back to 12 points, and the font is still returned. At
    // the other end, the next check shows sizes held at 4096.
    for (const CGFloat unusable : {0.0, -3.0, std::nan("")}) EXPECT_EQ(helvetica(unusable).pointSize(), 12);
    EXPECT_EQ(helvetica(1e9).pointSize(), 4096);

    const UIFont font = helvetica(20);
    EXPECT_GT(font.ascender(), 0.8 * 20);
    EXPECT_LT(font.descender(), 0);
    // The descender is negative, so subtracting it adds its depth below the baseline to the height
    // above it.
    EXPECT_DOUBLE_EQ(font.lineHeight(), font.ascender() - font.descender());
    // Twice the size, twice the metrics.
    EXPECT_NEAR(helvetica(40).lineHeight(), 2 * font.lineHeight(), 0.01);
    // A line of text is as tall as the font's line height, and lines are spaced by it.
    EXPECT_NEAR(sizeWithAttributes("Hg", attributesWith(font)).height, font.lineHeight(), 0.002);
    EXPECT_NEAR(sizeWithAttributes("Hg\nHg\nHg", attributesWith(font)).height, 3 * font.lineHeight(), 0.005);
}

TEST(Font, WeightsDrawHeavierOrLighter) {
    const auto ink = [](const UIFont& font) {
        const auto picture = drawPicture({200, 40}, 1, [&] { drawAtPoint("Weight", {2, 2}, attributesWith(font)); });
        // Counts pixels close to black. Paler edge pixels drop out, so the number follows the
        // thickness of the strokes.
        return countOfColor(*picture, UIColor::blackColor(), 0.3);
    };
    const int regular = ink(helvetica(24));
    EXPECT_GT(ink(*UIFont::fontWithName("Helvetica-Bold", 24)), regular * 1.3);
    // The thin name is drawn with DejaVu Sans, so it is compared with the system font of the same
    // family and not with the regular Helvetica above.
    EXPECT_LT(ink(*UIFont::fontWithName("HelveticaNeue-Thin", 24)), ink(UIFont::systemFontOfSize(24)) * 0.6);
    EXPECT_GT(ink(UIFont::boldSystemFontOfSize(24)), ink(UIFont::systemFontOfSize(24)) * 1.3);
}

TEST(Text, MeasuresOneLineAndNothingForNoText) {
    const NSStringAttributes attributes = attributesWith(helvetica(14));
    EXPECT_EQ(sizeWithAttributes("", attributes), CGSizeZero);
    const CGSize one = sizeWithAttributes("Cutoff", attributes);
    const CGSize two = sizeWithAttributes("Cutoff Cutoff", attributes);
    EXPECT_GT(one.width, 30);
    // Strictly more than double, because the space between the two words has a width of its own.
    EXPECT_GT(two.width, 2 * one.width);
    EXPECT_EQ(one.height, two.height);
    // Without a font the text is Helvetica at 12 points.
    EXPECT_EQ(sizeWithAttributes(kSentence, {}), sizeWithAttributes(kSentence, attributesWith(helvetica(12))));
    // Bytes that are not UTF-8 are measured as replacement characters, not dropped.
    EXPECT_GT(sizeWithAttributes("ab\xff\xfe", attributes).width, sizeWithAttributes("ab", attributes).width);
}

TEST(Text, WrappedHeightGrowsWithTheLinesANarrowerWidthNeeds) {
    const UIFont font = helvetica(12);
    const NSStringAttributes attributes = attributesWith(font);
    const CGFloat oneLine = sizeWithAttributes(kSentence, attributes).width;
    int previousLines = 0;
    // The widths shrink from just above one full line to 15 percent of it, and each has to need
    // more lines than the one before. The extra point in the first keeps rounding from breaking a
    // line that fits.
    for (const CGFloat width : {oneLine + 1, oneLine * 0.6, oneLine * 0.3, oneLine * 0.15}) {
        SCOPED_TRACE(width);
        // The infinite height leaves the box free to grow, so only the width decides how many
        // lines there are.
        const CGRect box = boundingRectWithSize(kSentence, {width, INFINITY}, attributes);
        EXPECT_EQ(box.origin, CGPointZero);
        EXPECT_LE(box.size.width, width);
        // The height has to be a whole number of line heights. It is compared with its rounded
        // value within 0.01, as the division may not come out exact.
        const double lines = box.size.height / font.lineHeight();
        EXPECT_NEAR(lines, std::round(lines), 0.01);
        EXPECT_GT(std::lround(lines), previousLines);
        previousLines = static_cast<int>(std::lround(lines));
    }
    EXPECT_EQ(boundingRectWithSize(kSentence, {oneLine + 1, 100}, attributes).size.height,
              sizeWithAttributes(kSentence, attributes).height);
    // A width that is not a positive number does not break the text.
    EXPECT_EQ(boundingRectWithSize(kSentence, {0, 100}, attributes).size, sizeWithAttributes(kSentence, attributes));
    // A word longer than the line is broken inside.
    const CGRect word = boundingRectWithSize("Oscillatorsynchronisation", {40, INFINITY}, attributes);
    EXPECT_LE(word.size.width, 40);
    // More than 2.5 line heights means at least three lines, although the word has no space to
    // break at.
    EXPECT_GT(word.size.height, 2.5 * font.lineHeight());
}

TEST(Text, LineBreakModesAndLineLimits) {
    const UIFont font = helvetica(12);
    // At 40 percent of the full width the sentence needs 1 / 0.4 = 2.5 lines' worth of room, so
    // wrapping gives three.
    const CGFloat width = sizeWithAttributes(kSentence, attributesWith(font)).width * 0.4;
    const CGFloat line = font.lineHeight();
    struct Case {
        NSLineBreakMode mode;
        int maximumNumberOfLines;
        int lines;
    };
    // A limit of 0 means no limit. Wrapping modes then use three lines, while clipping and
    // truncating modes stay on one; with a limit of 2, tail truncation fills two lines.
    const Case cases[] = {
        {NSLineBreakMode::ByWordWrapping, 0, 3},     {NSLineBreakMode::ByWordWrapping, 2, 2},
        {NSLineBreakMode::ByCharWrapping, 0, 3},     {NSLineBreakMode::ByClipping, 0, 1},
        {NSLineBreakMode::ByTruncatingTail, 0, 1},   {NSLineBreakMode::ByTruncatingHead, 0, 1},
        {NSLineBreakMode::ByTruncatingMiddle, 0, 1}, {NSLineBreakMode::ByTruncatingTail, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " limit " << c.maximumNumberOfLines);
        const CGRect box = boundingRectWithSize(
            kSentence, {width, INFINITY}, attributesWith(font, NSTextAlignment::Left, c.mode), c.maximumNumberOfLines);
        EXPECT_NEAR(box.size.height, c.lines * line, 0.01);
        // Clipping leaves the line at its full length and reports that, so its box is wider than
        // asked. The other modes break or shorten the text until it fits.
        if (c.mode == NSLineBreakMode::ByClipping)
            EXPECT_GT(box.size.width, width);
        else
            EXPECT_LE(box.size.width, width);
    }
}

TEST(Text, DrawsInItsRectangleAlignedAsAsked) {
    const CGRect rect = CGRectMake(20, 10, 160, 40);
    struct Case {
        NSTextAlignment alignment;
        // Each alignment fixes one edge or the middle, and only that one is given. For the
        // rectangle from 20 to 180 these are 20 on the left, 100 in the middle and 180 on the
        // right.
        CGFloat expectedMinX, expectedMidX, expectedMaxX;  // NAN: not checked
    };
    const Case cases[] = {
        {NSTextAlignment::Left, 20, NAN, NAN},
        {NSTextAlignment::Natural, 20, NAN, NAN},
        {NSTextAlignment::Center, NAN, 100, NAN},
        {NSTextAlignment::Right, NAN, NAN, 180},
    };
    // Wrapping and clipping have to place a single short line alike, so both run through the same
    // cases.
    for (const NSLineBreakMode mode : {NSLineBreakMode::ByWordWrapping, NSLineBreakMode::ByClipping}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "alignment " << static_cast<int>(c.alignment) << ", mode " << static_cast<int>(mode));
            const UIFont font = helvetica(16);
            const auto picture =
                drawPicture({200, 60}, 2, [&] { drawInRect("Filter", rect, attributesWith(font, c.alignment, mode)); });
            const CGRect ink = boundingBoxOfInk(*picture);
            // Side bearings leave the ink within a point and a half of the line's ends.
            if (!std::isnan(c.expectedMinX)) EXPECT_NEAR(CGRectGetMinX(ink), c.expectedMinX, 1.5);
            if (!std::isnan(c.expectedMidX)) EXPECT_NEAR(CGRectGetMidX(ink), c.expectedMidX, 1.0);
            if (!std::isnan(c.expectedMaxX)) EXPECT_NEAR(CGRectGetMaxX(ink), c.expectedMaxX, 1.5);
            // The first line's box starts at the top: capitals reach up to about the ascender's
            // height minus the cap height below it, and sit on the baseline.
            EXPECT_GT(CGRectGetMinY(ink), rect.origin.y);
            // No letter in "Filter" goes below the baseline, so the lowest ink marks the baseline,
            // one ascender below the top of the rectangle.
            EXPECT_NEAR(CGRectGetMaxY(ink), rect.origin.y + font.ascender(), 0.75);
        }
    }
}

TEST(Text, CentredTextIsCentredInBothDirectionsTheWayTheArtworkCentresIt) {
    // The artwork centres text vertically by measuring its height for the width and drawing it in
    // a box of that height in the middle.
    const CGRect canvas = CGRectMake(0, 0, 100, 100);
    const NSStringAttributes attributes =
        attributesWith(*UIFont::fontWithName("Helvetica-Bold", 60), NSTextAlignment::Center);
    const CGFloat height = boundingRectWithSize("4", {100, INFINITY}, attributes).size.height;
    const auto picture = drawPicture(canvas.size, 1, [&] {
        CGContextClipToRect(UIGraphicsGetCurrentContext(), canvas);
        // Half of the room left over goes above the box: a measured height of 70 would place it
        // from 15 to 85.
        drawInRect("4", CGRectMake(0, (100 - height) / 2, 100, height), attributes);
    });
    const CGRect ink = boundingBoxOfInk(*picture);
    EXPECT_NEAR(CGRectGetMidX(ink), 50, 1.5);
    // The digit sits a little above the middle, as the descender's room is below it.
    EXPECT_GT(CGRectGetMidY(ink), 40);
    EXPECT_LT(CGRectGetMidY(ink), 52);
}

TEST(Text, DrawsAtAPointWithTheFirstLinesTopThereAndStaysInItsRectangle) {
    const UIFont font = helvetica(20);
    const auto picture = drawPicture({200, 60}, 1, [&] { drawAtPoint("HELLO", {30, 5}, attributesWith(font)); });
    const CGRect ink = boundingBoxOfInk(*picture);
    EXPECT_NEAR(CGRectGetMinX(ink), 30, 2.5);
    // Within the pixel that holds the baseline (and the round letter's overshoot).
    EXPECT_NEAR(CGRectGetMaxY(ink), 5 + font.ascender(), 1.0);
    // The measured width includes the space beside the outer letters, which carries no ink, hence
    // the tolerance of 3 points.
    EXPECT_NEAR(CGRectGetWidth(ink), sizeWithAttributes("HELLO", attributesWith(font)).width, 3);

    // Text larger than its rectangle is clipped to it.
    const CGRect rect = CGRectMake(10, 10, 50, 12);
    const auto clipped = drawPicture({200, 60}, 1, [&] { drawInRect(kSentence, rect, attributesWith(font)); });
    EXPECT_TRUE(CGRectContainsRect(rect, boundingBoxOfInk(*clipped)));
}

TEST(Text, IsDrawnInItsColourClampedAndNotAtAllWhenInvisible) {
    NSStringAttributes attributes = attributesWith(helvetica(30));
    // Components outside 0 to 1 are held to that range, so (1.5, -1, 0) has to come out as pure
    // red (1, 0, 0).
    attributes.foregroundColor = UIColor::colorWithRed(1.5, -1, 0, 1);
    const auto picture = drawPicture({100, 40}, 1, [&] { drawAtPoint("Mix", {0, 0}, attributes); });
    EXPECT_GT(countOfColor(*picture, UIColor::redColor(), 0.02), 50);
    const auto invisible = drawPicture({100, 40}, 1, [&] {
        // The mode belongs to the current context, which exists only while the picture is being
        // drawn, so it is set inside the drawing function.
        CGContextSetTextDrawingMode(UIGraphicsGetCurrentContext(), CGTextDrawingMode::Invisible);
        drawAtPoint("Mix", {0, 0}, attributes);
    });
    // A null box means that no inked pixel was found at all.
    EXPECT_TRUE(CGRectIsNull(boundingBoxOfInk(*invisible)));
    drawAtPoint("Mix", {0, 0}, attributes);  // no context: nothing, and no crash
}

TEST(Text, LandsInTheSamePlaceAtEveryScaleAndTheSameDrawingGivesTheSamePixels) {
    const NSStringAttributes attributes = attributesWith(helvetica(13), NSTextAlignment::Center);
    const auto drawing = [&] { drawInRect(kSentence, CGRectMake(5, 5, 120, 60), attributes); };
    // The box is in points at either scale, so the two can be compared directly. The tolerance of
    // one point is the size of a pixel at scale 1.
    const CGRect atOne = boundingBoxOfInk(*drawPicture({130, 70}, 1, drawing), 0.25);
    const CGRect atTwo = boundingBoxOfInk(*drawPicture({130, 70}, 2, drawing), 0.25);
    EXPECT_NEAR(CGRectGetMinX(atOne), CGRectGetMinX(atTwo), 1.0);
    EXPECT_NEAR(CGRectGetMaxX(atOne), CGRectGetMaxX(atTwo), 1.0);
    EXPECT_NEAR(CGRectGetMinY(atOne), CGRectGetMinY(atTwo), 1.0);
    EXPECT_NEAR(CGRectGetMaxY(atOne), CGRectGetMaxY(atTwo), 1.0);
    for (const CGFloat scale : {1.0, 2.0}) {
        // Draws the same text twice into separate pictures and allows no difference, so the result
        // may not depend on anything left over from an earlier drawing.
        EXPECT_TRUE(picturesMatch(*drawPicture({130, 70}, scale, drawing), *drawPicture({130, 70}, scale, drawing), 0));
    }
}

}  // namespace
}  // namespace Drevik::UIKit
