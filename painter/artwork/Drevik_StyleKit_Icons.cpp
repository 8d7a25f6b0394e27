#include <cmath>
#include <numbers>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "painter/artwork/IconShape.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"

namespace Drevik {

using UIKit::CGContextRef;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::UIBezierPath;
using UIKit::UIColor;
using Winding = IconShape::Winding;

namespace {

// Where the pressed plate lies: one point past the frame's right and bottom edges, or half a point
// inside the frame on every side.
enum class Plate { Over, Inside };

void drawPlate(const CGRect& frame, Plate plate) {
    const double x = UIKit::CGRectGetMinX(frame), y = UIKit::CGRectGetMinY(frame);
    const double w = UIKit::CGRectGetWidth(frame), h = UIKit::CGRectGetHeight(frame);
    const CGRect box = plate == Plate::Over ? UIKit::CGRectMake(x, y, w + 1, h + 1)
                                            : UIKit::CGRectMake(x + 0.5, y + 0.5, w - 1, h - 1);
    CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextClipToRect(context, box);
    UIKit::CGContextTranslateCTM(context, box.origin.x, box.origin.y);
    UIKit::CGContextScaleCTM(context, box.size.width / 60, box.size.height / 60);
    Drevik_StyleKit::drawIconPressed();
    UIKit::CGContextRestoreGState(context);
}

// An icon of one outline filled once in the foreground colour, over the plate when pressed.
void drawIcon(const CGRect& frame, const UIColor& foreground, bool pressed, Plate plate, const IconShape& shape,
              bool evenOdd = false) {
    if (pressed) drawPlate(frame, plate);
    UIBezierPath path = shape.inFrame(frame);
    path.setUsesEvenOddFillRule(evenOdd);
    foreground.setFill();
    path.fill();
}

// Where the line through a and b meets the line through c and d.
CGPoint intersection(CGPoint a, CGPoint b, CGPoint c, CGPoint d) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double denominator = rx * sy - ry * sx;
    const double t = denominator != 0 ? ((c.x - a.x) * sy - (c.y - a.y) * sx) / denominator : 0;
    return {a.x + t * rx, a.y + t * ry};
}

// ---- Letters of the NEW sign, as solid polygons in a box (left, top, right, bottom).

void letterN(IconShape& shape, double x0, double y0, double x1, double y1, double stem, double diagonal) {
    // The diagonal's edges, parallel, from the top left to the bottom right.
    const CGPoint upperFrom{x0 + diagonal, y0}, upperTo{x1, y1};
    const CGPoint lowerFrom{x0, y0}, lowerTo{x1 - diagonal, y1};
    const double yRight = y0 + (x1 - stem - upperFrom.x) / (upperTo.x - upperFrom.x) * (y1 - y0);
    const double yLeft = y0 + (x0 + stem - lowerFrom.x) / (lowerTo.x - lowerFrom.x) * (y1 - y0);
    shape.polygon({{x0, y1},
                   {x0, y0},
                   upperFrom,
                   {x1 - stem, yRight},
                   {x1 - stem, y0},
                   {x1, y0},
                   {x1, y1},
                   lowerTo,
                   {x0 + stem, yLeft},
                   {x0 + stem, y1}});
}

void letterE(IconShape& shape, double x0, double y0, double x1, double y1, double stem, double bar) {
    const double middle = (y0 + y1) / 2, middleEnd = x1 - 0.015;
    shape.polygon({{x0, y0},
                   {x1, y0},
                   {x1, y0 + bar},
                   {x0 + stem, y0 + bar},
                   {x0 + stem, middle - bar / 2},
                   {middleEnd, middle - bar / 2},
                   {middleEnd, middle + bar / 2},
                   {x0 + stem, middle + bar / 2},
                   {x0 + stem, y1 - bar},
                   {x1, y1 - bar},
                   {x1, y1},
                   {x0, y1}});
}

void letterW(IconShape& shape, double x0, double y0, double x1, double y1, double stroke) {
    // Centre lines: down from the top left, up to the middle apex (a little lower), down, up to the
    // top right; each stroke is `stroke` wide measured across.
    const double width = x1 - x0, half = stroke / 2, apex = y0 + 0.06 * (y1 - y0) / 0.3;
    const double c0 = x0 + half, c1 = x0 + 0.31 * width, c2 = x0 + 0.5 * width, c3 = x1 - 0.31 * width, c4 = x1 - half;
    const auto left = [&](double top, double bottom, double topY) {
        return std::pair<CGPoint, CGPoint>{{top - half, topY}, {bottom - half, y1}};
    };
    const auto right = [&](double top, double bottom, double topY) {
        return std::pair<CGPoint, CGPoint>{{top + half, topY}, {bottom + half, y1}};
    };
    const auto [s1l0, s1l1] = left(c0, c1, y0);
    const auto [s1r0, s1r1] = right(c0, c1, y0);
    const auto [s2l0, s2l1] = left(c2, c1, apex);
    const auto [s2r0, s2r1] = right(c2, c1, apex);
    const auto [s3l0, s3l1] = left(c2, c3, apex);
    const auto [s3r0, s3r1] = right(c2, c3, apex);
    const auto [s4l0, s4l1] = left(c4, c3, y0);
    const auto [s4r0, s4r1] = right(c4, c3, y0);
    shape.polygon({s1l0, s1r0, intersection(s1r0, s1r1, s2l0, s2l1), s2l0, s3r0, intersection(s3r0, s3r1, s4l0, s4l1),
                   s4l0, s4r0, s4r1, s3l1, intersection(s3l0, s3l1, s2r0, s2r1), s2r1, s1l1});
}

// A sheet with its top-right corner folded down: an outline open at the lower right, where the
// bottom edge stops at x bottomEnd and the right edge at y rightEnd.
void foldedSheet(IconShape& shape, double left, double top, double right, double bottom, double fold, double bar,
                 double bottomEnd, double rightEnd) {
    shape.polygon({{left, top},
                   {right - fold, top},
                   {right, top + fold},
                   {right, rightEnd},
                   {right - bar, rightEnd},
                   {right - bar, top + fold},
                   {right - fold, top + fold},
                   {right - fold, top + bar},
                   {left + bar, top + bar},
                   {left + bar, bottom - bar},
                   {bottomEnd, bottom - bar},
                   {bottomEnd, bottom},
                   {left, bottom}});
}

// The loudspeaker of SoundOff and SoundOn.
void loudspeaker(IconShape& shape) {
    shape.polygon({{0.072, 0.331},
                   {0.225, 0.327},
                   {0.387, 0.096},
                   {0.458, 0.096},
                   {0.458, 0.904},
                   {0.387, 0.904},
                   {0.225, 0.673},
                   {0.072, 0.673}});
}

// A curved band with round ends, bulging right: its middle line an arc about the centre from
// -span to +span degrees.
void soundWave(IconShape& shape, CGPoint centre, double outerRadius, double innerRadius, double spanDegrees) {
    const double middle = (outerRadius + innerRadius) / 2, half = (outerRadius - innerRadius) / 2;
    const auto end = [&](double degrees) {
        const double angle = degrees * std::numbers::pi / 180;
        return CGPoint{centre.x + middle * std::cos(angle), centre.y + middle * std::sin(angle)};
    };
    shape.arc(centre, outerRadius, -spanDegrees, spanDegrees, true);
    shape.arc(end(spanDegrees), half, spanDegrees, spanDegrees + 180, true);
    shape.arc(centre, innerRadius, spanDegrees, -spanDegrees, false);
    shape.arc(end(-spanDegrees), half, 180 - spanDegrees, 360 - spanDegrees, true);
    shape.close();
}

// The back sheet of Copy and Paste, a bracket: the top edge with a short drop at its right end and
// the left edge with a short foot.
void backSheet(IconShape& shape, double left, double top, double right, double bar, double dropBottom, double bottom,
               double footEnd) {
    shape.polygon({{left, top},
                   {right, top},
                   {right, dropBottom},
                   {right - bar, dropBottom},
                   {right - bar, top + bar},
                   {left + bar, top + bar},
                   {left + bar, bottom - bar},
                   {footEnd, bottom - bar},
                   {footEnd, bottom},
                   {left, bottom}});
}

// A rounded corner of the Duplicate squares, from the end of one edge to the start of the next.
void roundedCorner(IconShape& shape, CGPoint corner, double radius, double fromDegrees) {
    // The corner's centre lies one radius inside the square, on the bisector.
    const double middle = (fromDegrees + 45) * std::numbers::pi / 180;
    const CGPoint centre{corner.x - radius * std::sqrt(2.0) * std::cos(middle),
                         corner.y - radius * std::sqrt(2.0) * std::sin(middle)};
    shape.arc(centre, radius, fromDegrees, fromDegrees + 90, true);
}

// A corner of the pressed plate: its start, then curves (two controls and an end) and lines.
struct PlateSegment {
    bool curve;
    CGPoint control1, control2, end;
};

}  // namespace

// ---- The pressed plate

void Drevik_StyleKit::drawIconPressed() {
    // The top-right corner from (44.71, 0) to (60, 15.29); the others are its mirror images about
    // x = 30 and y = 30.
    static constexpr PlateSegment corner[] = {
        {true, {49.12, 0}, {51.32, 0}, {53.30, 0.65}},
        {false, {}, {}, {53.69, 0.75}},
        {true, {56.27, 1.69}, {58.31, 3.73}, {59.25, 6.31}},
        {true, {60, 8.68}, {60, 10.88}, {60, 15.29}},
    };
    constexpr CGPoint cornerStart{44.71, 0};
    UIBezierPath plate;
    const auto addCorner = [&](bool mirrorX, bool mirrorY, bool reversed) {
        const auto map = [&](CGPoint p) { return CGPoint{mirrorX ? 60 - p.x : p.x, mirrorY ? 60 - p.y : p.y}; };
        if (!reversed) {
            plate.addLineToPoint(map(cornerStart));
            for (const PlateSegment& segment : corner) {
                if (segment.curve)
                    plate.addCurveToPoint(map(segment.end), map(segment.control1), map(segment.control2));
                else
                    plate.addLineToPoint(map(segment.end));
            }
            return;
        }
        plate.addLineToPoint(map(corner[std::size(corner) - 1].end));
        for (int i = static_cast<int>(std::size(corner)) - 1; i >= 0; --i) {
            const CGPoint to = i > 0 ? corner[i - 1].end : cornerStart;
            if (corner[i].curve)
                plate.addCurveToPoint(map(to), map(corner[i].control2), map(corner[i].control1));
            else
                plate.addLineToPoint(map(to));
        }
    };
    plate.moveToPoint({15.29, 0});
    addCorner(false, false, false);
    addCorner(false, true, true);
    addCorner(true, true, false);
    addCorner(true, false, true);
    plate.closePath();
    UIColor::lightGrayColor().setFill();
    plate.fill();
}

// ---- Documents and folders

void Drevik_StyleKit::drawIconNewFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    foldedSheet(shape, 0.11, 0.09, 0.79, 0.96, 0.19, 0.06, 0.27, 0.58);
    letterN(shape, 0.33, 0.66, 0.48, 0.96, 0.045, 0.055);
    letterE(shape, 0.51, 0.66, 0.63, 0.96, 0.045, 0.05);
    letterW(shape, 0.66, 0.66, 0.89, 0.96, 0.045);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconSaveFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    foldedSheet(shape, 0.14, 0.06, 0.76, 0.90, 0.18, 0.06, 0.52, 0.58);
    shape.plus(0.68, 0.77, 0.66, 0.97, 0.77, 0.86, 0.57, 0.88);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconNewFolderWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // Clockwise from the bottom edge's end by the plus, round to the right side's end above it.
    shape.band({{0.58, 0.90}, {0.05, 0.90}, {0.05, 0.29}, {0.30, 0.29}, {0.40, 0.39}, {0.90, 0.39}, {0.90, 0.60}},
               0.06);
    shape.plus(0.755, 0.845, 0.63, 0.97, 0.755, 0.845, 0.63, 0.97);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconRenameWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // The pencil's axis rises from its tip at 63.5 degrees; the sharpened tip and the body are
    // separate pieces.
    const CGPoint tip{0.48, 0.89};
    const double angle = 63.5 * std::numbers::pi / 180, halfWidth = 0.075;
    const CGPoint along{std::cos(angle), -std::sin(angle)}, across{std::sin(angle), std::cos(angle)};
    const auto at = [&](double distance, double side) {
        return CGPoint{tip.x + distance * along.x + side * across.x, tip.y + distance * along.y + side * across.y};
    };
    shape.polygon({tip, at(0.2, halfWidth), at(0.2, -halfWidth)});
    shape.polygon({at(0.245, halfWidth), at(0.70, halfWidth), at(0.70, -halfWidth), at(0.245, -halfWidth)});
    shape.rect(0.15, 0.84, 0.40, 0.89);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconCopyWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    backSheet(shape, 0.099, 0.075, 0.689, 0.061, 0.192, 0.787, 0.250);
    shape.polygon({{0.311, 0.248}, {0.728, 0.248}, {0.901, 0.421}, {0.901, 0.961}, {0.311, 0.961}});
    shape.polygon({{0.372, 0.309}, {0.728, 0.309}, {0.728, 0.421}, {0.840, 0.421}, {0.840, 0.899}, {0.372, 0.899}},
                  Winding::Hole);
    shape.plus(0.575, 0.636, 0.451, 0.757, 0.573, 0.635, 0.453, 0.758);
    drawIcon(frame, foreground, pressed, Plate::Inside, shape);
}

void Drevik_StyleKit::drawIconPasteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    backSheet(shape, 0.097, 0.072, 0.690, 0.061, 0.175, 0.787, 0.249);
    // The front sheet, its left edge open from 0.469 to 0.652 for the arrow.
    shape.polygon({{0.310, 0.469},
                   {0.310, 0.246},
                   {0.729, 0.246},
                   {0.903, 0.419},
                   {0.903, 0.961},
                   {0.310, 0.961},
                   {0.310, 0.652},
                   {0.371, 0.652},
                   {0.371, 0.900},
                   {0.842, 0.900},
                   {0.842, 0.419},
                   {0.729, 0.419},
                   {0.729, 0.307},
                   {0.371, 0.307},
                   {0.371, 0.469}});
    shape.rect(0.218, 0.526, 0.560, 0.588);
    shape.chevron({0.654, 0.557}, {0.488, 0.391}, {0.489, 0.724}, 0.06);
    drawIcon(frame, foreground, pressed, Plate::Inside, shape);
}

void Drevik_StyleKit::drawIconDuplicateWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    const double r = 0.026;
    // Front square: rounded outside, square inside.
    shape.moveTo({0.408 + r, 0.399});
    shape.lineTo({0.899 - r, 0.399});
    roundedCorner(shape, {0.899, 0.399}, r, -90);
    shape.lineTo({0.899, 0.890 - r});
    roundedCorner(shape, {0.899, 0.890}, r, 0);
    shape.lineTo({0.408 + r, 0.890});
    roundedCorner(shape, {0.408, 0.890}, r, 90);
    shape.lineTo({0.408, 0.399 + r});
    roundedCorner(shape, {0.408, 0.399}, r, 180);
    shape.close();
    shape.rect(0.461, 0.452, 0.846, 0.838, Winding::Hole);
    // Back square: a bracket that stops short of the front square, clockwise from its bottom edge's end.
    shape.moveTo({0.346, 0.601});
    shape.lineTo({0.101 + r, 0.601});
    roundedCorner(shape, {0.101, 0.601}, r, 90);
    shape.lineTo({0.101, 0.110 + r});
    roundedCorner(shape, {0.101, 0.110}, r, 180);
    shape.lineTo({0.592 - r, 0.110});
    roundedCorner(shape, {0.592, 0.110}, r, -90);
    shape.lineTo({0.592, 0.355});
    shape.lineTo({0.539, 0.355});
    shape.lineTo({0.539, 0.163});
    shape.lineTo({0.154, 0.163});
    shape.lineTo({0.154, 0.548});
    shape.lineTo({0.346, 0.548});
    shape.close();
    shape.plus(0.627, 0.680, 0.496, 0.794, 0.617, 0.673, 0.504, 0.803);
    drawIcon(frame, foreground, pressed, Plate::Inside, shape);
}

void Drevik_StyleKit::drawIconMoveWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // The folder, clockwise from the right of the gap its top edge leaves for the arrow.
    shape.band({{0.649, 0.428},
                {0.953, 0.428},
                {0.953, 0.969},
                {0.064, 0.969},
                {0.064, 0.329},
                {0.287, 0.329},
                {0.396, 0.428},
                {0.474, 0.428}},
               0.059);
    shape.rect(0.534, 0.151, 0.592, 0.66);
    shape.chevron({0.564, 0.754}, {0.407, 0.599}, {0.719, 0.599}, 0.057);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconDeleteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    if (pressed) drawPlate(frame, Plate::Over);
    foreground.setFill();
    // The lid with its handle, a loop standing on it.
    IconShape lid;
    lid.rect(0.19, 0.27, 0.83, 0.33);
    lid.rect(0.40, 0.19, 0.62, 0.27);
    lid.rect(0.455, 0.235, 0.565, 0.27);
    UIBezierPath lidPath = lid.inFrame(frame);
    lidPath.setUsesEvenOddFillRule(true);
    lidPath.fill();
    // The bin, narrowing downwards, with three slots' bars.
    IconShape bin;
    bin.outline({{0.25, 0.37}, {0.77, 0.37}, {0.73, 0.93}, {0.29, 0.93}}, 0.055);
    for (double centre : {0.40, 0.51, 0.62}) bin.rect(centre - 0.0225, 0.47, centre + 0.0225, 0.83);
    bin.inFrame(frame).fill();
}

void Drevik_StyleKit::drawIconSendWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // The tray, clockwise from the right of its opening.
    shape.band({{0.64, 0.45}, {0.85, 0.45}, {0.85, 0.91}, {0.17, 0.91}, {0.17, 0.45}, {0.38, 0.45}}, 0.06);
    shape.rect(0.48, 0.16, 0.54, 0.72);
    shape.chevron({0.51, 0.11}, {0.36, 0.26}, {0.66, 0.26}, 0.06);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

// ---- Navigation

void Drevik_StyleKit::drawIconGoBackWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    shape.chevron({0.23, 0.505}, {0.68, 0.28}, {0.68, 0.73}, 0.05);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconGoForwardWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    shape.chevron({0.79, 0.505}, {0.34, 0.28}, {0.34, 0.73}, 0.05);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconHomeWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    shape.polygon({{0.509, 0.132},
                   {0.869, 0.354},
                   {0.869, 0.874},
                   {0.622, 0.874},
                   {0.622, 0.560},
                   {0.396, 0.560},
                   {0.396, 0.874},
                   {0.149, 0.874},
                   {0.149, 0.354}});
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconRecallWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // An arch whose right leg ends in a downward arrow head, as one contour.
    const CGPoint centre{0.500, 0.517};
    shape.moveTo({0.212, 0.759});
    shape.lineTo({0.212, centre.y});
    shape.arc(centre, 0.288, 180, 360, true);
    // Down the right leg to the head's right arm, out to its end, round the tip and back.
    shape.lineTo({0.788, 0.761});
    shape.lineTo({0.865, 0.686});
    shape.lineTo({0.900, 0.721});
    shape.lineTo({0.762, 0.858});
    shape.lineTo({0.623, 0.721});
    shape.lineTo({0.658, 0.686});
    shape.lineTo({0.735, 0.763});
    shape.lineTo({0.735, centre.y});
    shape.arc(centre, 0.235, 0, 180, false);
    shape.lineTo({0.265, 0.759});
    shape.close();
    drawIcon(frame, foreground, pressed, Plate::Over, shape, true);
}

// ---- Settings and modes

void Drevik_StyleKit::drawIconSettingsWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    const CGPoint centre{0.51, 0.51};
    const double tipRadius = 0.44, rootRadius = 0.335;
    const auto at = [&](double radius, double degrees) {
        const double angle = degrees * std::numbers::pi / 180;
        return CGPoint{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    };
    // Eight trapezoid teeth, one at 12 o'clock.
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double middle = -90 + 45 * tooth;
        if (tooth == 0) shape.moveTo(at(rootRadius, middle - 15));
        shape.lineTo(at(tipRadius, middle - 9));
        shape.arc(centre, tipRadius, middle - 9, middle + 9, true);
        shape.lineTo(at(rootRadius, middle + 15));
        shape.arc(centre, rootRadius, middle + 15, middle + 30, true);
    }
    shape.close();
    shape.circle(centre, 0.13, Winding::Hole);
    if (pressed) drawPlate(frame, Plate::Over);
    UIBezierPath path = shape.inFrame(frame);
    path.setMiterLimit(4);
    foreground.setFill();
    path.fill();
}

void Drevik_StyleKit::drawIconMIDIWithFrame(const CGRect& frame, const UIColor& foreground, bool selected,
                                            bool pressed) {
    if (pressed) drawPlate(frame, Plate::Over);
    // The connector is laid out in a frame a little inside the button's.
    const CGRect face =
        UIKit::CGRectMake(UIKit::CGRectGetMinX(frame) + 2.5, UIKit::CGRectGetMinY(frame) + 3,
                          UIKit::CGRectGetWidth(frame) - 4, UIKit::CGRectGetHeight(frame) - (selected ? 5 : 4.3));
    const CGPoint centre{0.5, 0.5}, pinCentre{0.5, 0.53};
    const double radius = 0.3875, pinRadius = 0.05, pinCircle = 0.245;
    const auto pin = [&](int index) {
        const double angle = (180 + 45 * index) * std::numbers::pi / 180;
        return CGPoint{pinCentre.x + pinCircle * std::cos(angle), pinCentre.y + pinCircle * std::sin(angle)};
    };
    foreground.setFill();
    IconShape shape;
    if (!selected) {
        // A solid face with a key notch at the bottom, and five pin holes on its upper arc.
        const double notchHalf = 0.07, notchTop = centre.y + radius - 0.075;
        const double notchAngle = std::asin(notchHalf / radius) * 180 / std::numbers::pi;
        shape.arc(centre, radius, 90 + notchAngle, 90 - notchAngle + 360, true);
        shape.lineTo({centre.x + notchHalf, notchTop});
        shape.lineTo({centre.x - notchHalf, notchTop});
        shape.close();
        for (int index = 0; index < 5; ++index) shape.circle(pin(index), pinRadius, Winding::Hole);
        shape.inFrame(face).fill();
        return;
    }
    // A ring with five solid pins, and the key as a block of its own.
    shape.circle(centre, radius);
    shape.circle(centre, radius - 0.06, Winding::Hole);
    for (int index = 0; index < 5; ++index) shape.circle(pin(index), pinRadius);
    shape.inFrame(face).fill();
    IconShape key;
    key.rect(centre.x - 0.07, centre.y + radius - 0.13, centre.x + 0.07, centre.y + radius - 0.03);
    key.inFrame(face).fill();
}

void Drevik_StyleKit::drawIconAltWithFrame(const CGRect& frame, const UIColor& foreground, bool selected,
                                           bool pressed) {
    IconShape shape;
    if (selected) {
        // The sign is cut out of a rounded square.
        const double r = 0.15;
        shape.moveTo({0.09 + r, 0.09});
        shape.arc({0.93 - r, 0.09 + r}, r, -90, 0, true);
        shape.arc({0.93 - r, 0.93 - r}, r, 0, 90, true);
        shape.arc({0.09 + r, 0.93 - r}, r, 90, 180, true);
        shape.arc({0.09 + r, 0.09 + r}, r, 180, 270, true);
        shape.close();
    }
    // Along the top from the left, down to the lower right and on along the bottom; a bar at the
    // upper right.
    const Winding sign = selected ? Winding::Hole : Winding::Solid;
    shape.line({{0.17, 0.24}, {0.38, 0.24}, {0.62, 0.78}, {0.85, 0.78}}, 0.06, sign);
    shape.rect(0.55, 0.21, 0.85, 0.27, sign);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconArpeggioWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // Four tilted heads rising to the right, stems on their right sides up into one rising beam.
    const double headX[] = {0.16, 0.37, 0.58, 0.79}, headY[] = {0.845, 0.755, 0.665, 0.575};
    const double radiusX = 0.08, radiusY = 0.058, tilt = -20, stem = 0.045;
    // The heads' right edges, where the stems stand.
    const double reach = std::hypot(radiusX * std::cos(tilt * std::numbers::pi / 180),
                                    radiusY * std::sin(tilt * std::numbers::pi / 180));
    const double beamLeft = headX[0] + reach - stem, beamRight = headX[3] + reach;
    const double beamTopLeft = 0.27, beamTopRight = 0.09, beam = 0.10;
    const auto beamTop = [&](double x) {
        return beamTopLeft + (beamTopRight - beamTopLeft) * (x - beamLeft) / (beamRight - beamLeft);
    };
    shape.polygon({{beamLeft, beamTop(beamLeft)},
                   {beamRight, beamTop(beamRight)},
                   {beamRight, beamTop(beamRight) + beam},
                   {beamLeft, beamTop(beamLeft) + beam}});
    for (int note = 0; note < 4; ++note) {
        shape.ellipse({headX[note], headY[note]}, radiusX, radiusY, Winding::Solid, tilt);
        const double right = headX[note] + reach, left = right - stem;
        shape.polygon({{left, beamTop(left) + beam / 2},
                       {right, beamTop(right) + beam / 2},
                       {right, headY[note]},
                       {left, headY[note]}});
    }
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconCloseWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    if (pressed) drawPlate(frame, Plate::Over);
    const double x = UIKit::CGRectGetMinX(frame), y = UIKit::CGRectGetMinY(frame);
    const double w = UIKit::CGRectGetWidth(frame), h = UIKit::CGRectGetHeight(frame);
    UIBezierPath cross;
    cross.moveToPoint({x + 0.307 * w, y + 0.307 * h});
    cross.addLineToPoint({x + 0.706 * w, y + 0.706 * h});
    cross.moveToPoint({x + 0.711 * w, y + 0.307 * h});
    cross.addLineToPoint({x + 0.311 * w, y + 0.706 * h});
    cross.setLineWidth(2);
    foreground.setStroke();
    cross.stroke();
}

void Drevik_StyleKit::drawIconTempoWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    if (pressed) drawPlate(frame, Plate::Inside);
    const double x = UIKit::CGRectGetMinX(frame), y = UIKit::CGRectGetMinY(frame);
    const double w = UIKit::CGRectGetWidth(frame), h = UIKit::CGRectGetHeight(frame);
    const auto at = [&](double fx, double fy) { return CGPoint{x + fx * w, y + fy * h}; };
    foreground.setFill();
    foreground.setStroke();
    // The body, narrow at the top, and the pendulum from the base's middle up to the left.
    UIBezierPath body;
    body.moveToPoint(at(0.40, 0.17));
    body.addLineToPoint(at(0.60, 0.17));
    body.addLineToPoint(at(0.78, 0.80));
    body.addLineToPoint(at(0.22, 0.80));
    body.closePath();
    body.moveToPoint(at(0.50, 0.83));
    body.addLineToPoint(at(0.37, 0.33));
    body.setLineWidth(2);
    body.stroke();
    // The cap and the wider base band, filled and outlined.
    for (const CGRect& band : {UIKit::CGRectMake(x + 0.37 * w, y + 0.11 * h, 0.26 * w, 0.06 * h),
                               UIKit::CGRectMake(x + 0.18 * w, y + 0.78 * h, 0.64 * w, 0.11 * h)}) {
        UIBezierPath path = UIBezierPath::bezierPathWithRect(band);
        path.setLineWidth(1);
        path.fill();
        path.stroke();
    }
}

void Drevik_StyleKit::drawIconTuneWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    // A tuning fork, one contour clockwise from the left prong's round top.
    const double bendY = 0.445;
    const CGPoint inner{0.5095, bendY}, outer{0.509, bendY};
    const double innerRX = 0.0495, innerRY = 0.094, outerRX = 0.11, outerRY = 0.168;
    // Where the outer bend meets the stem's edges (x 0.479 and 0.538), as the ellipse's angle.
    const double stemAngle = std::acos((0.538 - outer.x) / outerRX) * 180 / std::numbers::pi;
    shape.moveTo({0.399, 0.1865});
    shape.arc({0.4295, 0.1865}, 0.0305, 180, 360, true);
    shape.lineTo({0.460, bendY});
    shape.ellipseArc(inner, innerRX, innerRY, 180, 0, false);
    shape.lineTo({0.559, 0.184});
    shape.arc({0.589, 0.184}, 0.030, 180, 360, true);
    shape.lineTo({0.619, bendY});
    shape.ellipseArc(outer, outerRX, outerRY, 0, stemAngle, true);
    shape.lineTo({0.538, 0.8345});
    shape.arc({0.5085, 0.8345}, 0.0295, 0, 180, true);
    shape.ellipseArc(outer, outerRX, outerRY, 180 - std::acos((outer.x - 0.479) / outerRX) * 180 / std::numbers::pi,
                     180, true);
    shape.close();
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconShaperWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    // Three dots joined by thin bars, as one contour: the bars' edges end where they meet the dots,
    // and the contour runs round each dot the outer way, always against the clock.
    const double radiusX = 0.046, radiusY = 0.057;
    const CGPoint dots[] = {{0.188, 0.691}, {0.510, 0.327}, {0.832, 0.480}};
    const double halfBar[] = {0.007, 0.0075};
    // Where a bar edge (a point on it and its direction) leaves or enters a dot, as the dot's angle.
    const auto meet = [&](CGPoint dot, CGPoint from, CGPoint direction, bool leaving) {
        // Solve |((from + s d) - dot) / radii| = 1 for s.
        const double px = (from.x - dot.x) / radiusX, py = (from.y - dot.y) / radiusY;
        const double dx = direction.x / radiusX, dy = direction.y / radiusY;
        const double a = dx * dx + dy * dy, b = 2 * (px * dx + py * dy), c = px * px + py * py - 1;
        const double root = std::sqrt(std::max(0.0, b * b - 4 * a * c));
        const double s = leaving ? (-b + root) / (2 * a) : (-b - root) / (2 * a);
        const double mx = px + s * dx, my = py + s * dy;
        return std::atan2(my, mx) * 180 / std::numbers::pi;
    };
    struct Edge {
        double leave, enter;  // angles on the bar's first and second dot
    };
    const auto edge = [&](int bar, double side) {
        const CGPoint a = dots[bar], b = dots[bar + 1];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const CGPoint d{(b.x - a.x) / length, (b.y - a.y) / length}, n{-d.y, d.x};
        const CGPoint fromA{a.x + side * halfBar[bar] * n.x, a.y + side * halfBar[bar] * n.y};
        const CGPoint fromB{b.x + side * halfBar[bar] * n.x, b.y + side * halfBar[bar] * n.y};
        return Edge{meet(a, fromA, d, true), meet(b, fromB, d, false)};
    };
    // Side +1 is on the right of travel from the first dot to the second (below the bars).
    const Edge low1 = edge(0, 1), high1 = edge(0, -1), low2 = edge(1, 1), high2 = edge(1, -1);
    const auto turnBack = [](double from, double to) {
        // The end angle reached against the clock from the start, less than a full turn away.
        while (to >= from) to -= 360;
        while (to < from - 360) to += 360;
        return to;
    };
    IconShape shape;
    const auto around = [&](int dot, double from, double to) {
        shape.ellipseArc(dots[dot], radiusX, radiusY, from, turnBack(from, to), false);
    };
    around(0, high1.leave, low1.leave);
    around(1, low1.enter, low2.leave);
    around(2, low2.enter, high2.enter);
    around(1, high2.leave, high1.enter);
    shape.close();
    drawIcon(frame, foreground, pressed, Plate::Over, shape, true);
}

void Drevik_StyleKit::drawIconSoundOffWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    loudspeaker(shape);
    // Two bars at 60 degrees to the horizontal crossing at (0.697, 0.5), cut square at their ends.
    const CGPoint centre{0.697, 0.500};
    const double halfLength = 0.263, half = 0.035;
    IconShape::Points cross;
    const double arms[] = {-120, -60, 60, 120};
    for (int i = 0; i < 4; ++i) {
        const double angle = arms[i] * std::numbers::pi / 180;
        const CGPoint d{std::cos(angle), std::sin(angle)}, side{std::sin(angle), -std::cos(angle)};
        cross.push_back({centre.x + halfLength * d.x + half * side.x, centre.y + halfLength * d.y + half * side.y});
        cross.push_back({centre.x + halfLength * d.x - half * side.x, centre.y + halfLength * d.y - half * side.y});
        // The inner corner between this arm and the next, on their bisector.
        const double next = arms[(i + 1) % 4] + (i == 3 ? 360 : 0);
        const double between = (next - arms[i]) / 2 * std::numbers::pi / 180;
        const double bisector = (arms[i] * std::numbers::pi / 180) + between;
        const double distance = half / std::sin(between);
        cross.push_back({centre.x + distance * std::cos(bisector), centre.y + distance * std::sin(bisector)});
    }
    shape.polygon(cross);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconSoundOnWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    loudspeaker(shape);
    soundWave(shape, {0.41, 0.50}, 0.282, 0.230, 51.3);
    soundWave(shape, {0.52, 0.50}, 0.335, 0.284, 53.4);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

void Drevik_StyleKit::drawIconCommonParamWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    IconShape shape;
    const CGPoint centre{0.500, 0.500};
    shape.circle(centre, 0.421);
    shape.circle(centre, 0.351, Winding::Hole);
    // The pointer overlaps the ring at 12 o'clock, so the two join.
    shape.rect(0.461, centre.y - 0.38, 0.539, 0.465);
    drawIcon(frame, foreground, pressed, Plate::Over, shape);
}

}  // namespace Drevik
