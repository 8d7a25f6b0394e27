/*
 * Checks the kit's icons against one table that gives, for each icon, its drawing function, the
 * extent of its ink and sample points that must be painted or left empty. Table-driven tests
 * render each icon plain, pressed or stretched and compare the pixels with the row, and a final
 * one compares the icons with each other. The grey plate behind a pressed icon is drawn separately
 * by a helper and used as the reference for the pressed state. Extents and points are fractions of
 * the frame, so a new icon needs one new row and no new test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "platform/ui/CGContext.hpp"
#include "tests/painter/ArtworkProbes.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Test::boundingBoxOfInk;
using Test::colorAtIs;
using Test::colorsMatch;
using Test::drawPicture;
using Test::forEachPixel;
using Test::inkArea;
using Test::picturesMatch;
using Test::wholePicture;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Kit = Drevik_StyleKit;

// Names the rectangle that the pressed plate fills. In drawPlateBy, Over enlarges the frame by a
// point to the right and below, and Inside shrinks it by half a point on each side.
enum class Plate { Over, Inside };

struct Box {
    double left, right, top, bottom;
};

// The flag passed to draw is the pressed state. A row that leaves out layout gets the whole frame,
// which suits artwork laid out purely in fractions; an icon with insets in fixed points must name
// its own rectangle, or the stretching test compares the wrong proportions.
struct IconCase {
    const char* name;
    std::function<void(const CGRect&, const UIColor&, bool)> draw;
    Plate plate;
    Box extent;                    // of the ink, in fractions of a square frame
    std::vector<CGPoint> empty;    // inside outlines, left unpainted
    std::vector<CGPoint> painted;  // on the outlines
    // The part of the frame the icon is laid out in by fractions.
    CGRect (*layout)(const CGRect&) = [](const CGRect& frame) { return frame; };
};

// The insets are in points and do not grow with the frame. An 88 point wide frame therefore gives
// a layout 84 wide, not twice the 40 of a 44 point frame.
template <bool Selected>
CGRect connectorFace(const CGRect& frame) {
    return CGRectMake(frame.origin.x + 2.5, frame.origin.y + 3, frame.size.width - 4,
                      frame.size.height - (Selected ? 5 : 4.3));
}

// The kit's function takes a selected flag that draw has no room for. Fixing it as a template
// argument gives each state its own plain function with the signature the table expects, and so
// its own row.
template <bool Selected>
void midi(const CGRect& frame, const UIColor& color, bool pressed) {
    Kit::drawIconMIDIWithFrame(frame, color, Selected, pressed);
}

template <bool Selected>
void alt(const CGRect& frame, const UIColor& color, bool pressed) {
    Kit::drawIconAltWithFrame(frame, color, Selected, pressed);
}

// The table is built on the first call and the same object is returned from then on, so the tests
// can keep references into it and use its indices as stable.
const std::vector<IconCase>& icons() {
    static const std::vector<IconCase> all = {
        {"NewFile", Kit::drawIconNewFileWithFrame, Plate::Over, {0.11, 0.89, 0.09, 0.96}, {{0.4, 0.4}}, {{0.14, 0.5}}},
        {"SaveFile",
         Kit::drawIconSaveFileWithFrame,
         Plate::Over,
         {0.14, 0.88, 0.06, 0.97},
         {{0.4, 0.4}},
         {{0.17, 0.5}}},
        {"NewFolder",
         Kit::drawIconNewFolderWithFrame,
         Plate::Over,
         {0.05, 0.97, 0.29, 0.97},
         {{0.3, 0.6}},
         {{0.08, 0.6}}},
        {"Rename", Kit::drawIconRenameWithFrame, Plate::Over, {0.15, 0.86, 0.23, 0.89}, {}, {{0.25, 0.865}}},
        {"GoBack", Kit::drawIconGoBackWithFrame, Plate::Over, {0.23, 0.70, 0.28, 0.73}, {{0.5, 0.5}}, {}},
        {"GoForward", Kit::drawIconGoForwardWithFrame, Plate::Over, {0.32, 0.79, 0.28, 0.73}, {{0.5, 0.5}}, {}},
        {"Settings",
         Kit::drawIconSettingsWithFrame,
         Plate::Over,
         {0.07, 0.95, 0.07, 0.95},
         {{0.51, 0.51}},
         {{0.51, 0.76}}},
        // The connector is laid out 2.5 points in from the left and 3 from the top, in 40 x 39.7 (or 39)
        // points of the 44 x 44 frame: about 7 to 38 points across.
        {"MIDI",
         midi<false>,
         Plate::Over,
         {7 / 44.0, 38 / 44.0, 0.17, 0.86},
         {{0.303, 0.549}},
         {{0.57, 0.79}},
         connectorFace<false>},
        {"MIDI selected",
         midi<true>,
         Plate::Over,
         {7 / 44.0, 38 / 44.0, 0.17, 0.86},
         {{0.57, 0.70}},
         {{0.303, 0.549}, {0.568, 0.80}},
         connectorFace<true>},
        {"Arpeggio", Kit::drawIconArpeggioWithFrame, Plate::Over, {0.08, 0.88, 0.09, 0.91}, {}, {{0.16, 0.845}}},
        {"Close", Kit::drawIconCloseWithFrame, Plate::Over, {0.31, 0.71, 0.31, 0.71}, {}, {{0.5, 0.5}}},
        {"Tempo", Kit::drawIconTempoWithFrame, Plate::Inside, {0.17, 0.83, 0.10, 0.90}, {{0.62, 0.5}}, {{0.5, 0.85}}},
        {"Send", Kit::drawIconSendWithFrame, Plate::Over, {0.17, 0.85, 0.11, 0.91}, {{0.3, 0.7}}, {{0.2, 0.7}}},
        {"Delete",
         Kit::drawIconDeleteWithFrame,
         Plate::Over,
         {0.19, 0.83, 0.19, 0.93},
         {{0.51, 0.25}, {0.455, 0.65}},
         {{0.3, 0.30}, {0.51, 0.65}}},
        {"Alt", alt<false>, Plate::Over, {0.17, 0.85, 0.21, 0.81}, {{0.2, 0.5}}, {{0.25, 0.24}}},
        {"Alt selected", alt<true>, Plate::Over, {0.09, 0.93, 0.09, 0.93}, {{0.25, 0.24}, {0.7, 0.24}}, {{0.2, 0.5}}},
        {"Home", Kit::drawIconHomeWithFrame, Plate::Over, {0.149, 0.869, 0.132, 0.874}, {{0.509, 0.8}}, {{0.3, 0.8}}},
        {"Tune", Kit::drawIconTuneWithFrame, Plate::Over, {0.399, 0.619, 0.156, 0.864}, {{0.51, 0.3}}, {{0.51, 0.75}}},
        {"Copy",
         Kit::drawIconCopyWithFrame,
         Plate::Inside,
         {0.099, 0.901, 0.075, 0.961},
         {{0.40, 0.85}},
         {{0.341, 0.6}}},
        {"Paste",
         Kit::drawIconPasteWithFrame,
         Plate::Inside,
         {0.097, 0.903, 0.072, 0.961},
         {{0.75, 0.80}},
         {{0.341, 0.8}}},
        {"Recall",
         Kit::drawIconRecallWithFrame,
         Plate::Over,
         {0.212, 0.900, 0.230, 0.858},
         {{0.5, 0.5}},
         {{0.238, 0.6}}},
        {"Shaper", Kit::drawIconShaperWithFrame, Plate::Over, {0.142, 0.878, 0.270, 0.748}, {}, {{0.510, 0.327}}},
        {"SoundOff",
         Kit::drawIconSoundOffWithFrame,
         Plate::Over,
         {0.072, 0.859, 0.096, 0.904},
         {{0.697, 0.40}},
         {{0.3, 0.5}, {0.697, 0.5}}},
        {"SoundOn",
         Kit::drawIconSoundOnWithFrame,
         Plate::Over,
         {0.072, 0.855, 0.096, 0.904},
         {{0.7, 0.5}},
         {{0.3, 0.5}, {0.665, 0.5}, {0.83, 0.5}}},
        {"Duplicate",
         Kit::drawIconDuplicateWithFrame,
         Plate::Inside,
         {0.101, 0.899, 0.110, 0.890},
         {{0.50, 0.80}},
         {{0.434, 0.6}}},
        {"Move",
         Kit::drawIconMoveWithFrame,
         Plate::Over,
         {0.064, 0.953, 0.151, 0.969},
         {{0.25, 0.80}},
         {{0.0935, 0.7}}},
        {"CommonParam",
         Kit::drawIconCommonParamWithFrame,
         Plate::Over,
         {0.079, 0.921, 0.079, 0.921},
         {{0.30, 0.60}, {0.5, 0.6}},
         {{0.5, 0.886}, {0.5, 0.3}}},
    };
    return all;
}

// A saturated blue cannot be confused with the plate's light grey, so one pixel tells icon and
// plate apart.
const UIColor kForeground = UIColor::colorWithRed(0, 0.49, 0.96, 1);
// The margin keeps the frame away from the origin and leaves space around it, which lets a probe
// see both the plate that goes one point past the frame and the empty pixels beyond.
constexpr double kMargin = 8, kSide = 44;

CGRect squareFrame() { return CGRectMake(kMargin, kMargin, kSide, kSide); }

// Scale 2 gives two pixels per point, so the probes at quarter and three-quarter points fall on
// the centres of neighbouring pixels.
std::shared_ptr<UIKit::UIImage> picture(const IconCase& icon, const CGRect& frame, bool pressed) {
    return drawPicture({frame.size.width + 2 * kMargin, frame.size.height + 2 * kMargin}, 2,
                       [&] { icon.draw(frame, kForeground, pressed); });
}

// The fraction is applied to each axis on its own: (0.4, 0.4) in the square frame is 8 + 0.4 * 44
// = 25.6 both ways, and in a wider frame x moves while y stays.
CGPoint at(const CGRect& frame, CGPoint fraction) {
    return {frame.origin.x + fraction.x * frame.size.width, frame.origin.y + fraction.y * frame.size.height};
}

// The plate as every icon puts it: clipped to its rectangle and scaled from its 60 x 60 canvas.
void drawPlateBy(const CGRect& frame, Plate plate) {
    const CGRect box = plate == Plate::Over
                           ? CGRectMake(frame.origin.x, frame.origin.y, frame.size.width + 1, frame.size.height + 1)
                           : UIKit::CGRectInset(frame, 0.5, 0.5);
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    // The order matters. The clip is set while coordinates are still those of the picture, and the
    // move comes before the scaling so that the box's origin is not scaled as well. For Over the
    // box is 45 points wide, so the canvas shrinks by 45 / 60 = 0.75. Restoring the state keeps
    // the icon drawn next unaffected.
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextClipToRect(context, box);
    UIKit::CGContextTranslateCTM(context, box.origin.x, box.origin.y);
    UIKit::CGContextScaleCTM(context, box.size.width / 60, box.size.height / 60);
    Kit::drawIconPressed();
    UIKit::CGContextRestoreGState(context);
}

TEST(StyleKitIcons, PressedIsThePlateUnderTheSameIcon) {
    for (const IconCase& icon : icons()) {
        SCOPED_TRACE(icon.name);
        const CGRect frame = squareFrame();
        const auto plain = picture(icon, frame, false), pressed = picture(icon, frame, true);
        // The reference is built from its two parts, plate first and then the unpressed icon on
        // top. Pressing must therefore add the plate and change nothing about the icon itself.
        const auto expected = drawPicture(plain->size(), 2, [&] {
            drawPlateBy(frame, icon.plate);
            icon.draw(frame, kForeground, false);
        });
        EXPECT_TRUE(picturesMatch(*pressed, *expected, 0.004));
        // Where the plate ends: one point past the right and bottom edges, or half a point inside.
        const double right = UIKit::CGRectGetMaxX(frame);
        const UIColor plate = UIColor::lightGrayColor();
        if (icon.plate == Plate::Over) {
            // Row 22 is the middle of the frame's height, where the plate's side is straight. The
            // frame ends at x 52 and this plate at 53, so 52.75 is grey and 53.25 empty. The
            // inside plate ends at 51.5, with probes at 51.25 and 51.75.
            EXPECT_TRUE(colorAtIs(*pressed, {right + 0.75, frame.origin.y + 22}, plate));
            EXPECT_TRUE(colorAtIs(*pressed, {right + 1.25, frame.origin.y + 22}, UIColor::clearColor()));
        } else {
            EXPECT_TRUE(colorAtIs(*pressed, {right - 0.75, frame.origin.y + 22}, plate));
            EXPECT_TRUE(colorAtIs(*pressed, {right - 0.25, frame.origin.y + 22}, UIColor::clearColor()));
        }
        // One point in from the upper left is cut off by the plate's rounded corner, for both
        // kinds of plate.
        EXPECT_TRUE(colorAtIs(*pressed, {frame.origin.x + 1, frame.origin.y + 1}, UIColor::clearColor()));
    }
}

TEST(StyleKitIcons, DrawOnlyInTheForegroundWithinTheirExtents) {
    for (const IconCase& icon : icons()) {
        SCOPED_TRACE(icon.name);
        const CGRect frame = squareFrame();
        const auto plain = picture(icon, frame, false);
        // Soft edges differ from the foreground in alpha alone, so alpha is set to 1 before the
        // colours are compared. Very faint pixels are skipped.
        forEachPixel(*plain, wholePicture(*plain), [&](CGPoint point, const UIColor& color) {
            if (color.alpha() > 0.25 && !colorsMatch(color.colorWithAlphaComponent(1), kForeground, 0.03))
                ADD_FAILURE() << "colour at " << point.x << ", " << point.y;
        });
        const CGRect ink = boundingBoxOfInk(*plain, 0.25);
        // A fortieth of the frame, which is 1.1 points at a side of 44.
        const double tolerance = 0.025;
        EXPECT_NEAR((ink.origin.x - kMargin) / kSide, icon.extent.left, tolerance);
        EXPECT_NEAR((UIKit::CGRectGetMaxX(ink) - kMargin) / kSide, icon.extent.right, tolerance);
        EXPECT_NEAR((ink.origin.y - kMargin) / kSide, icon.extent.top, tolerance);
        EXPECT_NEAR((UIKit::CGRectGetMaxY(ink) - kMargin) / kSide, icon.extent.bottom, tolerance);
    }
}

TEST(StyleKitIcons, InsidesOfOutlinesStayUnpainted) {
    for (const IconCase& icon : icons()) {
        SCOPED_TRACE(icon.name);
        const CGRect frame = squareFrame();
        const auto plain = picture(icon, frame, false), pressed = picture(icon, frame, true);
        // Each point is read in both pictures. Clear in the plain one and grey in the pressed one
        // shows that the inside is really open; an inside filled with the plate's colour would
        // pass the second check alone.
        for (CGPoint point : icon.empty) {
            EXPECT_TRUE(colorAtIs(*plain, at(frame, point), UIColor::clearColor())) << point.x << ", " << point.y;
            EXPECT_TRUE(colorAtIs(*pressed, at(frame, point), UIColor::lightGrayColor())) << point.x << ", " << point.y;
        }
        for (CGPoint point : icon.painted)
            EXPECT_TRUE(colorAtIs(*pressed, at(frame, point), kForeground)) << point.x << ", " << point.y;
    }
}

TEST(StyleKitIcons, StretchWithAFrameTwiceAsWideAsHigh) {
    for (const IconCase& icon : icons()) {
        SCOPED_TRACE(icon.name);
        const CGRect square = squareFrame(), wide = CGRectMake(kMargin, kMargin, 2 * kSide, kSide);
        const CGRect inkSquare = boundingBoxOfInk(*picture(icon, square, false), 0.25);
        const CGRect inkWide = boundingBoxOfInk(*picture(icon, wide, false), 0.25);
        // The same fractions of the layout in both: x twice as far, y the same.
        const CGRect layoutSquare = icon.layout(square), layoutWide = icon.layout(wide);
        // Returns the left edge and the width of the ink as fractions of the layout's width. Both
        // frames can then be compared directly, even where the layout does not double with the
        // frame.
        const auto fractionX = [](const CGRect& ink, const CGRect& layout) {
            return std::pair{(ink.origin.x - layout.origin.x) / layout.size.width, ink.size.width / layout.size.width};
        };
        EXPECT_NEAR(fractionX(inkWide, layoutWide).first, fractionX(inkSquare, layoutSquare).first, 0.03);
        EXPECT_NEAR(fractionX(inkWide, layoutWide).second, fractionX(inkSquare, layoutSquare).second, 0.03);
        // Both frames share their top and their height, so vertical positions are compared in
        // points without conversion.
        EXPECT_NEAR(inkWide.origin.y, inkSquare.origin.y, 0.03 * kSide);
        EXPECT_NEAR(inkWide.size.height, inkSquare.size.height, 0.03 * kSide);
        const auto stretched = picture(icon, wide, false);
        for (CGPoint point : icon.empty)
            EXPECT_TRUE(colorAtIs(*stretched, at(wide, point), UIColor::clearColor())) << point.x << ", " << point.y;
    }
}

TEST(StyleKitIcons, CloseKeepsItsLineWidthInAnyFrame) {
    // Two lines two points wide: the painted area is twice their length, less the crossing.
    const auto area = [](const CGRect& frame) {
        return inkArea(*drawPicture({frame.size.width + 16, frame.size.height + 16}, 2,
                                    [&] { Kit::drawIconCloseWithFrame(frame, kForeground, false); }));
    };
    const double square = 0.399 * 44 * std::sqrt(2.0);
    EXPECT_NEAR(area(CGRectMake(8, 8, 44, 44)), 2 * (2 * square) - 4, 4);
    const double wide = std::hypot(0.399 * 88, 0.399 * 44);
    // In the wide frame the lines cross at about 53 degrees instead of a right angle. The overlap
    // is then a rhombus of 2 * 2 / sin(53.13), which is 5, hence the larger deduction.
    EXPECT_NEAR(area(CGRectMake(8, 8, 88, 44)), 2 * (2 * wide) - 5, 5);
}

TEST(StyleKitIcons, PlateIsARoundedSquareOfTheCanvas) {
    // The plate takes no frame and draws on its 60 x 60 canvas directly, so the picture has that
    // size.
    const auto plate = drawPicture({60, 60}, 2, [] { Kit::drawIconPressed(); });
    const UIColor grey = UIColor::lightGrayColor();
    EXPECT_TRUE(colorAtIs(*plate, {30, 30}, grey));
    // Straight edges from 15.29 to 44.71, corners cut in smoothly.
    for (CGPoint edge :
         {CGPoint{16, 0.25}, CGPoint{44, 0.25}, CGPoint{59.75, 16}, CGPoint{16, 59.75}, CGPoint{0.25, 44}})
        EXPECT_TRUE(colorAtIs(*plate, edge, grey)) << edge.x << ", " << edge.y;
    // The last point lies on the top edge and not in a corner: at x 5 the edge has already begun
    // to curve away, as its straight part starts at 15.29.
    for (CGPoint corner : {CGPoint{1, 1}, CGPoint{59, 1}, CGPoint{59, 59}, CGPoint{1, 59}, CGPoint{5, 0.25}})
        EXPECT_TRUE(colorAtIs(*plate, corner, UIColor::clearColor())) << corner.x << ", " << corner.y;
    EXPECT_TRUE(colorAtIs(*plate, {4, 4}, grey));
    const CGRect box = boundingBoxOfInk(*plate, 0.5);
    // Exact equality is possible because the plate's sides fall on whole pixels, leaving no
    // blended border.
    EXPECT_EQ(box, CGRectMake(0, 0, 60, 60));
}

TEST(StyleKitIcons, AreDistinct) {
    std::vector<std::shared_ptr<UIKit::UIImage>> pictures;
    for (const IconCase& icon : icons())
        pictures.push_back(drawPicture({44, 44}, 1, [&] { icon.draw(CGRectMake(0, 0, 44, 44), kForeground, false); }));
    // Starting b after a compares each pair once and no picture with itself. The tolerance of 0.5
    // is far wider than the 0.004 used for equality, so slight shifts in shade do not make two
    // icons count as different.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_FALSE(picturesMatch(*pictures[a], *pictures[b], 0.5))
                << icons()[a].name << " and " << icons()[b].name;
}

}  // namespace
}  // namespace Drevik
