/*
 * Checks paths in two ways: by reading their elements, bounds and current point, and by drawing
 * them into a small picture whose points are probed for colour. Filled shapes go through one
 * helper that paints red on a clear ground, so red means inside and clear means outside. The
 * stroke and clip tests draw pictures of their own. Where a test loops over cases or widths, a
 * scoped trace names the one that failed. The y axis runs down, so growing angles turn clockwise
 * on the screen.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIColor.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfColor;
using Test::boundingBoxOfInk;
using Test::colorAt;
using Test::colorAtIs;
using Test::countOfColor;
using Test::drawPicture;

constexpr double pi = std::numbers::pi;

// The fill colour is set inside the closure because it belongs to the drawing context that is
// current while the closure runs. Size and probes are in points: at scale 2 a 40 by 40 picture has
// 80 by 80 pixels, but the same probe coordinates apply.
std::shared_ptr<UIImage> filled(const UIBezierPath& path, CGSize size = {40, 40}, CGFloat scale = 1) {
    return drawPicture(size, scale, [&] {
        UIColor::redColor().setFill();
        path.fill();
    });
}

// With radius 10 the corner's arc is centred on (10, 10). The probe at (0.5, 0.5) is 9.5 * 1.41 =
// 13.4 away from there, so it lies outside the arc and stays clear, at either scale.
TEST(BezierPath, RoundedRectangleLeavesItsCornersOutAndFillsItsMiddle) {
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto picture =
            filled(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 40, 40), 10), {40, 40}, scale);
        EXPECT_TRUE(colorAtIs(*picture, {0.5, 0.5}, UIColor::clearColor()));
        EXPECT_TRUE(colorAtIs(*picture, {39.5, 39.5}, UIColor::clearColor()));
        EXPECT_TRUE(colorAtIs(*picture, {20, 20}, UIColor::redColor()));
        // The straight edges reach the rectangle's sides.
        EXPECT_TRUE(colorAtIs(*picture, {0.5, 20}, UIColor::redColor()));
        EXPECT_TRUE(colorAtIs(*picture, {20, 39.5}, UIColor::redColor()));
    }
}

// Each case pairs a set of corners with the probes that should come out clear. With radius 12 a
// probe half a point in from a corner is about 16.3 from the arc's centre, well outside it, while
// a square corner is red right there.
TEST(BezierPath, RoundsOnlyTheCornersItIsGiven) {
    struct Case {
        UIRectCorner corners;
        bool topLeft, topRight, bottomLeft, bottomRight;  // rounded
    };
    const Case cases[] = {
        {UIRectCorner::TopLeft, true, false, false, false},
        {UIRectCorner::TopRight | UIRectCorner::BottomLeft, false, true, true, false},
        {UIRectCorner::BottomLeft | UIRectCorner::BottomRight, false, false, true, true},
        {UIRectCorner::AllCorners, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corners));
        const auto picture =
            filled(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 0, 40, 40), c.corners, {12, 12}));
        const auto corner = [&](CGPoint point, bool rounded) {
            return colorAtIs(*picture, point, rounded ? UIColor::clearColor() : UIColor::redColor());
        };
        EXPECT_TRUE(corner({0.5, 0.5}, c.topLeft));
        EXPECT_TRUE(corner({39.5, 0.5}, c.topRight));
        EXPECT_TRUE(corner({0.5, 39.5}, c.bottomLeft));
        EXPECT_TRUE(corner({39.5, 39.5}, c.bottomRight));
    }
}

// A 40 by 20 capsule has half circles of radius 10 about (10, 20) and (30, 20). The probe at (1.5,
// 20) is 8.5 from the left centre and so inside; (2, 11) is about 12 away and so outside.
TEST(BezierPath, RadiiBeyondHalfTheSideMakeACapsule) {
    const auto picture = filled(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(0, 10, 40, 20), 50));
    EXPECT_TRUE(colorAtIs(*picture, {20, 10.5}, UIColor::redColor()));
    EXPECT_TRUE(colorAtIs(*picture, {1.5, 20}, UIColor::redColor()));
    EXPECT_TRUE(colorAtIs(*picture, {2, 11}, UIColor::clearColor()));
    // The ink still touches all four sides, so limiting the radius does not shrink the shape.
    EXPECT_EQ(boundingBoxOfInk(*picture), CGRectMake(0, 10, 40, 20));
}

// Each case fills a slice of a circle of radius 18 and probes one point in each quadrant. The
// probes are 14.1 from the centre, so they fall inside the circle and depend on the angles alone.
TEST(BezierPath, ArcsRunClockwiseOnTheScreenFromThreeOClock) {
    struct Case {
        CGFloat start, end;
        bool clockwise;
        bool lowerRight, lowerLeft, upperLeft, upperRight;  // inked quadrants
    };
    // The first two rows share their angles and differ in direction: clockwise covers the lower
    // right quarter, anticlockwise the other three.
    const Case cases[] = {
        {0, pi / 2, true, true, false, false, false},
        {0, pi / 2, false, false, true, true, true},
        // An end below the start is reached the long way round.
        {pi / 2, 0, true, false, true, true, true},
        // From 9 o'clock to 12 o'clock, -pi / 2 being reached as 3 pi / 2.
        {pi, -pi / 2, true, false, false, true, false},
        {-pi / 2, 0, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << (c.clockwise ? " clockwise" : ""));
        // A sector: the arc closed through the centre.
        UIBezierPath sector = UIBezierPath::bezierPathWithArcCenter({20, 20}, 18, c.start, c.end, c.clockwise);
        // The arc leaves the current point at its end, so this line and the close draw the two
        // radii. Without them the fill would be bounded by the chord between the arc's ends.
        sector.addLineToPoint({20, 20});
        sector.closePath();
        const auto picture = filled(sector);
        const auto quadrant = [&](CGPoint point, bool inked) {
            return colorAtIs(*picture, point, inked ? UIColor::redColor() : UIColor::clearColor());
        };
        EXPECT_TRUE(quadrant({30, 30}, c.lowerRight));
        EXPECT_TRUE(quadrant({10, 30}, c.lowerLeft));
        EXPECT_TRUE(quadrant({10, 10}, c.upperLeft));
        EXPECT_TRUE(quadrant({30, 10}, c.upperRight));
    }
}

TEST(BezierPath, ArcEndsWhereItsAngleSaysAndFullTurnsCloseTheCircle) {
    // The arc starts at (15, 10), and a quarter turn clockwise takes it straight below the centre,
    // to (10, 10 + 5).
    UIBezierPath arc = UIBezierPath::bezierPathWithArcCenter({10, 10}, 5, 0, pi / 2, true);
    EXPECT_NEAR(arc.currentPoint().x, 10, 1e-9);
    EXPECT_NEAR(arc.currentPoint().y, 15, 1e-9);
    // More than a turn is one turn; an end equal to the start draws nothing but the start.
    const UIBezierPath turns = UIBezierPath::bezierPathWithArcCenter({10, 10}, 5, 0, 5 * pi, true);
    // Two and a half turns were asked for, which would take ten quarter curves if the sweep were
    // not cut to one turn.
    EXPECT_EQ(turns.elements().size(), 5u);  // a move and four quarter turns
    const UIBezierPath none = UIBezierPath::bezierPathWithArcCenter({10, 10}, 5, 1, 1, true);
    EXPECT_EQ(none.elements().size(), 1u);
    // An arc added to a path is joined to its current point by a line.
    UIBezierPath joined;
    joined.moveToPoint({0, 0});
    // The arc starts at angle pi, 5 to the left of its centre, so the joining line runs from (0,
    // 0) to (5, 10).
    joined.addArcWithCenter({10, 10}, 5, pi, 3 * pi / 2, true);
    // Ends the test before the indexing below if the move, the line or the curve is missing.
    ASSERT_GE(joined.elements().size(), 3u);
    EXPECT_EQ(joined.elements()[1].type, UIBezierPathElement::Type::AddLineToPoint);
    EXPECT_NEAR(joined.elements()[1].points[0].x, 5, 1e-9);
    EXPECT_NEAR(joined.elements()[1].points[0].y, 10, 1e-9);
}

// Two circles about (20, 20) with radii 18 and 10. Even-odd counts two crossings at the centre and
// leaves it empty whatever the directions. Non-zero adds the directions up: 1 + 1 = 2 fills the
// centre, 1 - 1 = 0 leaves it empty. The probe at (20, 5) is 15 from the centre, between the
// circles, and is filled under either rule.
TEST(BezierPath, RingIsHollowUnderTheEvenOddRuleOrWhenItsInsideRunsTheOtherWay) {
    // The oval runs clockwise, so the inner circle runs along with it when the last argument is
    // true and against it when it is false.
    const auto ring = [](bool reverseInside) {
        UIBezierPath path = UIBezierPath::bezierPathWithOvalInRect(CGRectMake(2, 2, 36, 36));
        path.appendPath(UIBezierPath::bezierPathWithArcCenter({20, 20}, 10, 0, 2 * pi, !reverseInside));
        return path;
    };
    UIBezierPath evenOdd = ring(false);
    evenOdd.setUsesEvenOddFillRule(true);
    const UIBezierPath nonZeroSameWay = ring(false);
    const UIBezierPath nonZeroReversed = ring(true);
    struct Case {
        const char* name;
        // Held by reference, so the paths have to outlive the table; they are locals declared
        // before the loop.
        const UIBezierPath& path;
        bool centreFilled;
    };
    for (const Case& c : {Case{"even-odd", evenOdd, false}, Case{"non-zero, same way", nonZeroSameWay, true},
                          Case{"non-zero, reversed", nonZeroReversed, false}}) {
        SCOPED_TRACE(c.name);
        const auto picture = filled(c.path);
        EXPECT_TRUE(colorAtIs(*picture, {20, 20}, c.centreFilled ? UIColor::redColor() : UIColor::clearColor()));
        EXPECT_TRUE(colorAtIs(*picture, {20, 5}, UIColor::redColor()));
        // Hit testing has to follow the same fill rule as drawing, so both are held to one
        // expected answer.
        EXPECT_EQ(c.path.containsPoint({20, 20}), c.centreFilled);
        EXPECT_TRUE(c.path.containsPoint({20, 5}));
    }
}

TEST(BezierPath, StrokesWithItsLineWidthCapAndJoin) {
    for (const CGFloat width : {1.0, 4.0, 9.0}) {
        SCOPED_TRACE(width);
        UIBezierPath line;
        line.moveToPoint({10, 20});
        line.addLineToPoint({30, 20});
        line.setLineWidth(width);
        // At scale 2 the edges of odd widths fall between pixels: width 1 at y 20 spans 19.5 to
        // 20.5, which is 39 to 41 in pixels. At scale 1 the edges would cut pixels in half and the
        // measured box would be larger than the line.
        const auto picture = drawPicture({40, 40}, 2, [&] {
            UIColor::blueColor().setStroke();
            line.stroke();
        });
        const CGRect box = boundingBoxOfInk(*picture);
        // The cap used when none is set adds nothing to the length, so the box runs from 10 to 30
        // exactly.
        EXPECT_EQ(box, CGRectMake(10, 20 - width / 2, 20, width));
    }
    UIBezierPath capped;
    capped.moveToPoint({10, 20});
    capped.addLineToPoint({30, 20});
    capped.setLineWidth(4);
    // A square cap adds half the line width at each end: the box starts at 10 - 2 = 8 and is 20 +
    // 2 + 2 = 24 long.
    capped.setLineCapStyle(CGLineCap::Square);
    const auto picture = drawPicture({40, 40}, 1, [&] { capped.stroke(); });
    EXPECT_EQ(boundingBoxOfInk(*picture), CGRectMake(8, 18, 24, 4));
    EXPECT_TRUE(colorAtIs(*picture, {20, 20}, UIColor::blackColor()));  // the stroke colour at first

    // A sharp corner: mitred it reaches far past its point, bevelled it does not.
    const auto corner = [](CGLineJoin join) {
        UIBezierPath path;
        path.moveToPoint({5, 35});
        path.addLineToPoint({20, 5});
        path.addLineToPoint({35, 35});
        path.setLineWidth(4);
        path.setLineJoinStyle(join);
        return boundingBoxOfInk(*drawPicture({40, 40}, 1, [&] { path.stroke(); }));
    };
    // The legs meet with a half angle of 26.6 degrees, so the mitre's tip is 2 / sin(26.6) = 4.5
    // above the point, at about y 0.5. The bevel ends near y 4.1. The gap of about 3.6 clears the
    // margin of 2 even when both tops are rounded to whole pixels.
    EXPECT_LT(CGRectGetMinY(corner(CGLineJoin::Miter)), CGRectGetMinY(corner(CGLineJoin::Bevel)) - 2);
}

// Takes one path from empty through building, transforming and copying to empty again, so each
// block relies on the state the one before it left.
TEST(BezierPath, KeepsItsElementsTransformsAndMeasuresThem) {
    UIBezierPath path;
    EXPECT_TRUE(path.isEmpty());
    // An empty path answers the null rectangle, not a zero-sized one at the origin, so a union
    // with it adds nothing.
    EXPECT_TRUE(CGRectIsNull(path.bounds()));
    EXPECT_FALSE(path.containsPoint({0, 0}));
    path.moveToPoint({0, 0});
    path.addQuadCurveToPoint({10, 0}, {5, 10});
    path.closePath();
    EXPECT_FALSE(path.isEmpty());
    // The quadratic curve is kept as the cubic one it equals: control points two thirds of the
    // way to the quadratic control point.
    ASSERT_EQ(path.elements().size(), 3u);
    const auto& curve = path.elements()[1];
    EXPECT_EQ(curve.type, UIBezierPathElement::Type::AddCurveToPoint);
    // The control point (5, 10) gives the cubic control points (10 / 3, 20 / 3) and (20 / 3, 20 /
    // 3).
    EXPECT_NEAR(curve.points[0].y, 20.0 / 3.0, 1e-12);
    EXPECT_NEAR(curve.points[1].x, 10 - 10.0 / 3.0, 1e-12);
    // Bounds hold the control points.
    EXPECT_NEAR(CGRectGetMaxY(path.bounds()), 20.0 / 3.0, 1e-12);
    // The curve peaks at y 5 over x 5, so 3 is inside and 6 is not, although the bounds go on to
    // 6.67.
    EXPECT_TRUE(path.containsPoint({5, 3}));
    EXPECT_FALSE(path.containsPoint({5, 6}));           // inside the control box, outside the curve
    EXPECT_EQ(path.currentPoint(), CGPointMake(0, 0));  // a close returns to the subpath's start

    // The scale comes first and the move second: (5, 3) becomes (10, 3) and then (15, 8). The
    // other order would give (20, 8). The right edge goes to 10 * 2 + 5 = 25, and the current
    // point moves along with the elements.
    path.applyTransform(
        CGAffineTransformConcat(CGAffineTransformMakeScale(2, 1), CGAffineTransformMakeTranslation(5, 5)));
    EXPECT_TRUE(path.containsPoint({15, 8}));
    EXPECT_NEAR(CGRectGetMaxX(path.bounds()), 25, 1e-12);
    EXPECT_EQ(path.currentPoint(), CGPointMake(5, 5));

    // The copy has elements of its own, so emptying the original leaves it untouched.
    UIBezierPath copy = path;
    path.removeAllPoints();
    EXPECT_TRUE(path.isEmpty());
    EXPECT_FALSE(copy.isEmpty());
    // A line with no current point starts the path where it goes.
    path.addLineToPoint({3, 4});
    EXPECT_EQ(path.elements().front().type, UIBezierPathElement::Type::MoveToPoint);
    // A single point has bounds of zero size at its place, unlike the null rectangle of an empty
    // path.
    EXPECT_EQ(path.bounds(), CGRectMake(3, 4, 0, 0));
}

TEST(BezierPath, ClipsTheDrawingThatFollowsToItsInside) {
    const auto picture = drawPicture({40, 40}, 1, [] {
        // A clip affects only what is drawn after it, so it has to come before the fill; the other
        // way round the whole square would stay green.
        UIBezierPath::bezierPathWithOvalInRect(CGRectMake(0, 0, 40, 40)).addClip();
        UIColor::greenColor().setFill();
        UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 40, 40)).fill();
    });
    EXPECT_TRUE(colorAtIs(*picture, {20, 20}, UIColor::greenColor()));
    EXPECT_TRUE(colorAtIs(*picture, {1, 1}, UIColor::clearColor()));
    EXPECT_EQ(boundingBoxOfColor(*picture, UIColor::greenColor(), 0.05), CGRectMake(0, 0, 40, 40));
    // The circle covers pi / 4 of the square, about 1257 of 1600 pixels, just under the limit of
    // 1280. The box above cannot tell the two apart, since the circle touches all four sides; this
    // count can.
    EXPECT_LT(countOfColor(*picture, UIColor::greenColor(), 0.05), 40 * 40 * 0.8);
}

}  // namespace
}  // namespace Drevik::UIKit
