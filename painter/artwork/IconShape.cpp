/*
 * Builds an icon out of contours and scales it to whatever frame it is drawn in. Coordinates are
 * fractions of that frame, and the contours gather in path_ until inFrame maps them to real
 * positions. Straight-edged shapes are reduced to point lists and passed to polygon, which sets
 * their direction from the Winding; ellipse picks its direction itself. Strokes become filled
 * areas by offsetting their points sideways. The moveTo, lineTo, arc, ellipseArc and close calls
 * extend path_ directly, so there the caller's order of calls decides the contour and its
 * direction.
 */
#include "painter/artwork/IconShape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Drevik {

using UIKit::CGAffineTransform;
using UIKit::CGPoint;
using UIKit::UIBezierPath;
using UIKit::UIBezierPathElement;

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Twice the area, positive for a contour that runs clockwise on the screen (y down).
double signedArea(const IconShape::Points& points) {
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CGPoint& a = points[i];
        // The modulo adds the closing edge from last point to first. The square (0,0), (1,0),
        // (1,1), (0,1) sums to 2, twice its area, and is clockwise.
        const CGPoint& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

CGPoint unitNormal(CGPoint from, CGPoint to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    // Coinciding points have no direction; the zero normal avoids a division by zero and lets
    // offsetCorner fall back on the other edge's normal.
    if (length == 0) return {0, 0};
    // On the right of the direction of travel, on a screen whose y runs down.
    return {-dy / length, dx / length};
}

CGPoint offsetCorner(CGPoint corner, CGPoint normalIn, CGPoint normalOut, double distance) {
    // Where the two offset edges meet (a mitre); a turn back on itself keeps a plain offset.
    const double cosine = normalIn.x * normalOut.x + normalIn.y * normalOut.y;
    // As the turn nears a full reversal, 1 + cosine nears zero and the mitre would shoot far away.
    // At this limit it is already about 14 times the distance.
    if (cosine <= -0.99) return {corner.x + distance * normalIn.x, corner.y + distance * normalIn.y};
    // On a straight run the cosine is 1, so half the distance times two equal normals gives the
    // plain offset. At a right angle the cosine is 0 and the corner moves by the full distance
    // along both normals.
    const double scale = distance / (1 + cosine);
    return {corner.x + scale * (normalIn.x + normalOut.x), corner.y + scale * (normalIn.y + normalOut.y)};
}

// The points of an open line moved sideways by the distance, on the right of its direction of travel
// when positive.
IconShape::Points offsetOpen(const IconShape::Points& points, double distance) {
    IconShape::Points moved;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The end points have one edge only and use its normal twice, which cuts the ends square.
        // Reading points[1] requires at least two points, which band and line check beforehand.
        const CGPoint in = i > 0 ? unitNormal(points[i - 1], points[i]) : unitNormal(points[0], points[1]);
        const CGPoint out = i + 1 < count ? unitNormal(points[i], points[i + 1]) : in;
        moved.push_back(offsetCorner(points[i], in, out, distance));
    }
    return moved;
}

// A positive distance moves a clockwise contour inwards, since its inside lies on the right of
// travel; a counterclockwise one would grow instead.
IconShape::Points offsetClosed(const IconShape::Points& points, double distance) {
    IconShape::Points moved;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CGPoint& previous = points[(i + count - 1) % count];
        const CGPoint& next = points[(i + 1) % count];
        moved.push_back(
            offsetCorner(points[i], unitNormal(previous, points[i]), unitNormal(points[i], next), distance));
    }
    return moved;
}

// Runs out along one edge and back along the other, so that the two form a single loop without
// crossing over.
IconShape::Points joined(IconShape::Points forward, const IconShape::Points& backward) {
    forward.insert(forward.end(), backward.rbegin(), backward.rend());
    return forward;
}

}  // namespace

void IconShape::polygon(Points points, Winding winding) {
    if (points.size() < 3) return;
    const bool clockwise = signedArea(points) > 0;
    // Solid contours end up clockwise and others counterclockwise, whatever order the caller
    // listed the points in. With a non-zero fill rule, that opposition is what lets a hole cut
    // into a solid.
    if (clockwise != (winding == Winding::Solid)) std::reverse(points.begin(), points.end());
    path_.moveToPoint(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) path_.addLineToPoint(points[i]);
    path_.closePath();
}

void IconShape::rect(double left, double top, double right, double bottom, Winding winding) {
    polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, winding);
}

void IconShape::circle(Point centre, double radius, Winding winding) { ellipse(centre, radius, radius, winding); }

void IconShape::ellipse(Point centre, double radiusX, double radiusY, Winding winding, double turnDegrees) {
    UIBezierPath oval =
        UIBezierPath::bezierPathWithArcCenter({0, 0}, 1, 0, 2 * std::numbers::pi, winding == Winding::Solid);
    oval.closePath();
    // The order matters: the unit circle is stretched along its own axes, then turned, then moved.
    // Turning after the move would swing the oval around the origin.
    CGAffineTransform place = UIKit::CGAffineTransformMakeScale(radiusX, radiusY);
    place = UIKit::CGAffineTransformConcat(place, UIKit::CGAffineTransformMakeRotation(radians(turnDegrees)));
    place = UIKit::CGAffineTransformConcat(place, UIKit::CGAffineTransformMakeTranslation(centre.x, centre.y));
    oval.applyTransform(place);
    path_.appendPath(oval);
}

void IconShape::plus(double verticalLeft, double verticalRight, double top, double bottom, double horizontalTop,
                     double horizontalBottom, double left, double right) {
    polygon({{verticalLeft, top},
             {verticalRight, top},
             {verticalRight, horizontalTop},
             {right, horizontalTop},
             {right, horizontalBottom},
             {verticalRight, horizontalBottom},
             {verticalRight, bottom},
             {verticalLeft, bottom},
             {verticalLeft, horizontalBottom},
             {left, horizontalBottom},
             {left, horizontalTop},
             {verticalLeft, horizontalTop}});
}

void IconShape::chevron(Point tip, Point armEnd1, Point armEnd2, double thickness) {
    // Each arm's inner edge runs parallel to its outer edge, on the side of the other arm.
    const auto inward = [&](Point end, Point other) {
        CGPoint normal = unitNormal(tip, end);
        // Either side of the arm may come out of unitNormal; a negative dot product means it
        // points away from the other arm, so it is flipped.
        if (normal.x * (other.x - tip.x) + normal.y * (other.y - tip.y) < 0) normal = {-normal.x, -normal.y};
        return CGPoint{normal.x * thickness, normal.y * thickness};
    };
    const CGPoint shift1 = inward(armEnd1, armEnd2), shift2 = inward(armEnd2, armEnd1);
    // The inner edges meet where tip + shift1 + s (end1 - tip) = tip + shift2 + u (end2 - tip).
    const double ax = armEnd1.x - tip.x, ay = armEnd1.y - tip.y;
    const double bx = armEnd2.x - tip.x, by = armEnd2.y - tip.y;
    const double cx = shift2.x - shift1.x, cy = shift2.y - shift1.y;
    const double determinant = ax * (-by) - ay * (-bx);
    // Cramer's rule for s, in lengths of the first arm. With tip (0,0), ends (1,0) and (0,1) and
    // thickness 0.2, s is 0.2 and the inner corner (0.2,0.2). Arms on one line have no single
    // crossing, so s stays 0.
    const double s = determinant != 0 ? (cx * (-by) - cy * (-bx)) / determinant : 0;
    const CGPoint inner{tip.x + shift1.x + s * ax, tip.y + shift1.y + s * ay};
    polygon({tip,
             armEnd1,
             {armEnd1.x + shift1.x, armEnd1.y + shift1.y},
             inner,
             {armEnd2.x + shift2.x, armEnd2.y + shift2.y},
             armEnd2});
}

// The width is laid to the right of the direction of travel, so the order of the points decides
// which side the band grows on; a negative width swaps it.
void IconShape::band(const Points& outerEdge, double width) {
    if (outerEdge.size() < 2) return;
    polygon(joined(outerEdge, offsetOpen(outerEdge, width)));
}

void IconShape::outline(const Points& outerEdge, double width) {
    if (outerEdge.size() < 3) return;
    Points clockwise = outerEdge;
    // Must come before the offset, because offsetClosed goes inwards only for clockwise points. A
    // unit square with width 0.1 then gets a hole from (0.1,0.1) to (0.9,0.9).
    if (signedArea(clockwise) < 0) std::reverse(clockwise.begin(), clockwise.end());
    polygon(clockwise, Winding::Solid);
    polygon(offsetClosed(clockwise, width), Winding::Hole);
}

void IconShape::line(const Points& centre, double width, Winding winding) {
    if (centre.size() < 2) return;
    // Half the width goes to each side: a line from (0,0) to (1,0) with width 0.2 covers y from
    // -0.1 to 0.1. The ends stop at the end points, without caps.
    polygon(joined(offsetOpen(centre, -width / 2), offsetOpen(centre, width / 2)), winding);
}

void IconShape::moveTo(Point point) { path_.moveToPoint(point); }

void IconShape::lineTo(Point point) { path_.addLineToPoint(point); }

void IconShape::arc(Point centre, double radius, double fromDegrees, double toDegrees, bool clockwise) {
    path_.addArcWithCenter(centre, radius, radians(fromDegrees), radians(toDegrees), clockwise);
}

// Angles are taken on the unit circle before stretching: 45 degrees with radii 2 and 1 lands at
// about (1.41, 0.71) from the centre, not on the 45-degree line. A contour must already have been
// started.
void IconShape::ellipseArc(Point centre, double radiusX, double radiusY, double fromDegrees, double toDegrees,
                           bool clockwise) {
    UIBezierPath unit =
        UIBezierPath::bezierPathWithArcCenter({0, 0}, 1, radians(fromDegrees), radians(toDegrees), clockwise);
    unit.applyTransform(UIKit::CGAffineTransformConcat(UIKit::CGAffineTransformMakeScale(radiusX, radiusY),
                                                       UIKit::CGAffineTransformMakeTranslation(centre.x, centre.y)));
    // The arc continues the contour: its first point is joined by a line, not a new start.
    for (const UIBezierPathElement& element : unit.elements()) {
        // Elements are copied one by one because appending the arc whole would begin a separate
        // contour. A curve element stores its two control points before its end point, whereas
        // addCurveToPoint takes the end first.
        if (element.type == UIBezierPathElement::Type::MoveToPoint)
            path_.addLineToPoint(element.points[0]);
        else if (element.type == UIBezierPathElement::Type::AddCurveToPoint)
            path_.addCurveToPoint(element.points[2], element.points[0], element.points[1]);
        else if (element.type == UIBezierPathElement::Type::AddLineToPoint)
            path_.addLineToPoint(element.points[0]);
    }
}

void IconShape::close() { path_.closePath(); }

UIBezierPath IconShape::inFrame(const UIKit::CGRect& frame) const {
    UIBezierPath placed = path_;
    // Scaling precedes the move, so the frame's origin is not scaled too: x = 0.5 in a frame
    // starting at 10 and 40 wide becomes 30. A frame that isn't square stretches circles into
    // ovals.
    placed.applyTransform(UIKit::CGAffineTransformConcat(
        UIKit::CGAffineTransformMakeScale(UIKit::CGRectGetWidth(frame), UIKit::CGRectGetHeight(frame)),
        UIKit::CGAffineTransformMakeTranslation(UIKit::CGRectGetMinX(frame), UIKit::CGRectGetMinY(frame))));
    return placed;
}

}  // namespace Drevik
