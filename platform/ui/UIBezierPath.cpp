/*
 * Builds vector paths as a list of move, line, cubic curve and close elements and replays that
 * list into Cairo to fill, stroke, clip or test a point. The shape factories go through the same
 * building steps as callers do, with arcs turned into cubics by addEllipticalArc. The building
 * steps keep the current point, the subpath start and the flag that says whether they hold
 * anything in line with the elements, since lines, curves, arcs and closes depend on them. Drawing
 * looks up the current graphics context at the time of the call, so a path holds no context of its
 * own.
 */
#include "platform/ui/UIBezierPath.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/CGContext.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kFullTurn = 2 * std::numbers::pi;
constexpr CGFloat kQuarterTurn = std::numbers::pi / 2;

// The tolerance absorbs rounding in cos and sin, which would otherwise add a tiny joining line
// before an arc that starts where the path already is.
bool nearlySame(CGPoint a, CGPoint b) { return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9; }

// The sweep of an arc from start to end in its direction, within one full turn.
CGFloat arcSweep(CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    const CGFloat delta = clockwise ? endAngle - startAngle : startAngle - endAngle;
    // NaN or infinite angles count as no sweep; a NaN must not reach the segment count, which is
    // cast to int.
    if (!std::isfinite(delta)) return 0.0;
    CGFloat sweep = delta;
    // A negative difference is brought into one turn the long way round: clockwise from 0 to -π/2
    // gives -π/2 + 2π = 3π/2. A difference of exactly -2π becomes a full turn, and 3π is cut to 2π
    // by the next step. Counterclockwise works on the swapped difference and gets its minus sign
    // at the end.
    if (sweep < 0) sweep = std::fmod(sweep, kFullTurn) + kFullTurn;
    sweep = std::min(sweep, kFullTurn);
    return clockwise ? sweep : -sweep;
}

}  // namespace

UIBezierPath UIBezierPath::bezierPathWithRect(const CGRect& rect) {
    // Standardizing turns negative sizes positive, so the corners below run clockwise whichever
    // way the rectangle was given.
    const CGRect r = CGRectStandardize(rect);
    UIBezierPath path;
    path.moveToPoint({CGRectGetMinX(r), CGRectGetMinY(r)});
    path.addLineToPoint({CGRectGetMaxX(r), CGRectGetMinY(r)});
    path.addLineToPoint({CGRectGetMaxX(r), CGRectGetMaxY(r)});
    path.addLineToPoint({CGRectGetMinX(r), CGRectGetMaxY(r)});
    path.closePath();
    return path;
}

UIBezierPath UIBezierPath::bezierPathWithRoundedRect(const CGRect& rect, CGFloat cornerRadius) {
    return bezierPathWithRoundedRect(rect, UIRectCorner::AllCorners, {cornerRadius, cornerRadius});
}

UIBezierPath UIBezierPath::bezierPathWithRoundedRect(const CGRect& rect, UIRectCorner corners, CGSize cornerRadii) {
    const CGRect r = CGRectStandardize(rect);
    // Written as a negated test so that NaN radii, like zero or negative ones, end as a plain
    // rectangle.
    if (!(cornerRadii.width > 0 && cornerRadii.height > 0)) return bezierPathWithRect(r);
    // Radii that do not fit are cut down in proportion, so a round corner stays round.
    const CGFloat fit = std::min({1.0, r.size.width / 2 / cornerRadii.width, r.size.height / 2 / cornerRadii.height});
    // With a 100 by 20 rectangle and radii of 30 by 30, the fit is min(1, 50/30, 10/30) = 1/3, so
    // both radii become 10 and the short sides turn into half circles.
    const CGFloat radiusX = cornerRadii.width * fit, radiusY = cornerRadii.height * fit;
    // A rectangle without width or height brings the fit, and so the radii, down to zero.
    if (!(radiusX > 0 && radiusY > 0)) return bezierPathWithRect(r);
    const auto rounds = [corners](UIRectCorner corner) { return (corners & corner) == corner; };
    const CGFloat minX = CGRectGetMinX(r), maxX = CGRectGetMaxX(r);
    const CGFloat minY = CGRectGetMinY(r), maxY = CGRectGetMaxY(r);
    UIBezierPath path;
    // Starts where the top left corner will end, so the last corner below meets the start and the
    // close adds no visible edge.
    path.moveToPoint({rounds(UIRectCorner::TopLeft) ? minX + radiusX : minX, minY});
    // Each corner a quarter ellipse, clockwise on the screen, or a sharp corner.
    const auto corner = [&](UIRectCorner which, CGPoint sharp, CGPoint center, CGFloat startAngle) {
        if (rounds(which))
            path.addEllipticalArc(center, radiusX, radiusY, startAngle, kQuarterTurn);
        else
            path.addLineToPoint(sharp);
    };
    // The corners must come in this order: the straight edges are not added here but arise as the
    // joining line that addEllipticalArc or addLineToPoint draws from the previous corner. Each
    // start angle points at the side the contour arrives from; -π/2 is 12 o'clock, so the top
    // right arc begins at (maxX - radiusX, minY).
    corner(UIRectCorner::TopRight, {maxX, minY}, {maxX - radiusX, minY + radiusY}, -kQuarterTurn);
    corner(UIRectCorner::BottomRight, {maxX, maxY}, {maxX - radiusX, maxY - radiusY}, 0.0);
    corner(UIRectCorner::BottomLeft, {minX, maxY}, {minX + radiusX, maxY - radiusY}, kQuarterTurn);
    corner(UIRectCorner::TopLeft, {minX, minY}, {minX + radiusX, minY + radiusY}, std::numbers::pi);
    path.closePath();
    return path;
}

UIBezierPath UIBezierPath::bezierPathWithOvalInRect(const CGRect& rect) {
    const CGRect r = CGRectStandardize(rect);
    UIBezierPath path;
    path.addEllipticalArc({CGRectGetMidX(r), CGRectGetMidY(r)}, r.size.width / 2, r.size.height / 2, 0.0, kFullTurn);
    path.closePath();
    return path;
}

UIBezierPath UIBezierPath::bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                                   bool clockwise) {
    UIBezierPath path;
    // The path is still empty, so the arc opens its own subpath without a joining line.
    path.addArcWithCenter(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void UIBezierPath::moveToPoint(CGPoint point) {
    elements_.push_back({UIBezierPathElement::Type::MoveToPoint, {point}});
    // The subpath start is remembered because closePath moves the current point back to it.
    currentPoint_ = subpathStart_ = point;
    hasCurrentPoint_ = true;
}

void UIBezierPath::addLineToPoint(CGPoint point) {
    if (!hasCurrentPoint_) return moveToPoint(point);
    elements_.push_back({UIBezierPathElement::Type::AddLineToPoint, {point}});
    currentPoint_ = point;
}

void UIBezierPath::addCurve(CGPoint control1, CGPoint control2, CGPoint end) {
    // Without a current point the curve opens its subpath at its own end point and is still added,
    // whereas a line or quadratic curve in that case leaves just the move.
    if (!hasCurrentPoint_) moveToPoint(end);
    elements_.push_back({UIBezierPathElement::Type::AddCurveToPoint, {control1, control2, end}});
    currentPoint_ = end;
}

void UIBezierPath::addCurveToPoint(CGPoint endPoint, CGPoint controlPoint1, CGPoint controlPoint2) {
    addCurve(controlPoint1, controlPoint2, endPoint);
}

void UIBezierPath::addQuadCurveToPoint(CGPoint endPoint, CGPoint controlPoint) {
    if (!hasCurrentPoint_) return moveToPoint(endPoint);
    // The cubic curve that is exactly this quadratic one.
    const CGPoint start = currentPoint_;
    // Each control point lies two thirds of the way from an end to the quadratic control point.
    // From (0, 0) to (6, 0) with control (3, 3) they are (2, 2) and (4, 2).
    const CGPoint control1{start.x + 2.0 / 3.0 * (controlPoint.x - start.x),
                           start.y + 2.0 / 3.0 * (controlPoint.y - start.y)};
    const CGPoint control2{endPoint.x + 2.0 / 3.0 * (controlPoint.x - endPoint.x),
                           endPoint.y + 2.0 / 3.0 * (controlPoint.y - endPoint.y)};
    addCurve(control1, control2, endPoint);
}

void UIBezierPath::addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                    bool clockwise) {
    addEllipticalArc(center, radius, radius, startAngle, arcSweep(startAngle, endAngle, clockwise));
}

void UIBezierPath::addEllipticalArc(CGPoint center, CGFloat radiusX, CGFloat radiusY, CGFloat startAngle,
                                    CGFloat sweep) {
    const auto pointAt = [&](CGFloat angle) {
        return CGPoint{center.x + radiusX * std::cos(angle), center.y + radiusY * std::sin(angle)};
    };
    const CGPoint start = pointAt(startAngle);
    // An arc continues the open subpath: a line leads to its start unless the current point is
    // already there.
    if (!hasCurrentPoint_)
        moveToPoint(start);
    else if (!nearlySame(currentPoint_, start))
        addLineToPoint(start);
    // One cubic per quarter turn or less; its control points lie on the tangents at a distance
    // that makes the curve meet the circle at its middle as well.
    const int segments = static_cast<int>(std::ceil(std::abs(sweep) / kQuarterTurn - 1e-9));
    const CGFloat step = segments > 0 ? sweep / segments : 0.0;
    // About 0.5523 for a quarter turn. It takes the sign of the sweep, which turns the control
    // points the right way for counterclockwise arcs too.
    const CGFloat handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int segment = 0; segment < segments; ++segment) {
        const CGFloat from = startAngle + segment * step;
        // The last segment ends at the exact end angle instead of a sum of steps, so rounding does
        // not build up at the joint with what follows.
        const CGFloat to = segment + 1 == segments ? startAngle + sweep : from + step;
        const CGFloat cosFrom = std::cos(from), sinFrom = std::sin(from);
        const CGFloat cosTo = std::cos(to), sinTo = std::sin(to);
        // The points are worked out on the unit circle and scaled by the two radii afterwards,
        // which makes the same formula serve circles and ellipses.
        addCurve({center.x + radiusX * (cosFrom - handle * sinFrom), center.y + radiusY * (sinFrom + handle * cosFrom)},
                 {center.x + radiusX * (cosTo + handle * sinTo), center.y + radiusY * (sinTo - handle * cosTo)},
                 {center.x + radiusX * cosTo, center.y + radiusY * sinTo});
    }
}

void UIBezierPath::closePath() {
    if (!hasCurrentPoint_) return;
    elements_.push_back({UIBezierPathElement::Type::CloseSubpath, {}});
    // The flag stays set, so a line added after a close starts from the subpath's start point.
    currentPoint_ = subpathStart_;
}

void UIBezierPath::appendPath(const UIBezierPath& other) {
    // Appending an empty path must not touch the current point; copying the other's state below
    // would lose it.
    if (other.elements_.empty()) return;
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    currentPoint_ = other.currentPoint_;
    subpathStart_ = other.subpathStart_;
    hasCurrentPoint_ = other.hasCurrentPoint_;
}

void UIBezierPath::removeAllPoints() {
    elements_.clear();
    // Forgets the points alone; line width, joins, caps and fill rule stay as set.
    currentPoint_ = subpathStart_ = CGPointZero;
    hasCurrentPoint_ = false;
}

void UIBezierPath::applyTransform(const CGAffineTransform& transform) {
    // Slots that an element's type does not use are transformed as well; bounds and addToCairoPath
    // read just the used ones.
    for (UIBezierPathElement& element : elements_)
        for (CGPoint& point : element.points) point = CGPointApplyAffineTransform(point, transform);
    if (!hasCurrentPoint_) return;
    // These must follow the elements, or the next line or close would continue from the old place.
    currentPoint_ = CGPointApplyAffineTransform(currentPoint_, transform);
    subpathStart_ = CGPointApplyAffineTransform(subpathStart_, transform);
}

CGRect UIBezierPath::bounds() const {
    if (elements_.empty()) return CGRectNull();
    // The infinities give way to the first point: a path with elements begins with a move, as the
    // building steps see to it.
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const UIBezierPathElement& element : elements_) {
        // Unused slots hold zeros by default and would stretch the box to the origin if they were
        // counted.
        const int count = element.type == UIBezierPathElement::Type::AddCurveToPoint ? 3
                          : element.type == UIBezierPathElement::Type::CloseSubpath  ? 0
                                                                                     : 1;
        for (int index = 0; index < count; ++index) {
            minX = std::min(minX, element.points[index].x);
            maxX = std::max(maxX, element.points[index].x);
            minY = std::min(minY, element.points[index].y);
            maxY = std::max(maxY, element.points[index].y);
        }
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

void UIBezierPath::addToCairoPath(cairo_t* cairo) const {
    // Cairo's current path is not part of what cairo_save keeps, so leftovers of earlier drawing
    // have to be dropped here.
    cairo_new_path(cairo);
    for (const UIBezierPathElement& element : elements_) {
        const auto& p = element.points;
        switch (element.type) {
            case UIBezierPathElement::Type::MoveToPoint:
                cairo_move_to(cairo, p[0].x, p[0].y);
                break;
            case UIBezierPathElement::Type::AddLineToPoint:
                cairo_line_to(cairo, p[0].x, p[0].y);
                break;
            case UIBezierPathElement::Type::AddCurveToPoint:
                cairo_curve_to(cairo, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
                break;
            case UIBezierPathElement::Type::CloseSubpath:
                cairo_close_path(cairo);
                break;
        }
    }
}

bool UIBezierPath::containsPoint(CGPoint point) const {
    if (elements_.empty()) return false;
    // The test needs a Cairo context but no pixels: cairo_in_fill ignores the surface's size and
    // clip, so one pixel is enough.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cairo = cairo_create(surface);
    addToCairoPath(cairo);
    cairo_set_fill_rule(cairo, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    const bool inside = cairo_in_fill(cairo, point.x, point.y);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    return inside;
}

void UIBezierPath::fill() const {
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || context->isSingular()) return;
    cairo_t* cairo = context->cairo();
    // Save and restore bracket the fill rule and colour set here, so the caller's context keeps
    // its own.
    cairo_save(cairo);
    addToCairoPath(cairo);
    cairo_set_fill_rule(cairo, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    context->useFillColor();
    cairo_fill(cairo);
    cairo_restore(cairo);
}

void UIBezierPath::stroke() const {
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || context->isSingular() || !std::isfinite(lineWidth_) || !(lineWidth_ > 0)) return;
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    addToCairoPath(cairo);
    cairo_set_line_width(cairo, lineWidth_);
    cairo_set_line_join(cairo, lineJoin_ == CGLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                               : lineJoin_ == CGLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cairo, lineCap_ == CGLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                              : lineCap_ == CGLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
    // A miter is at least as long as the line is wide, so a limit below 1 has no meaning and is
    // raised to 1. NaN or infinity falls back to 10.
    cairo_set_miter_limit(cairo, std::isfinite(miterLimit_) ? std::max(miterLimit_, 1.0) : 10.0);
    context->useStrokeColor();
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void UIBezierPath::addClip() const {
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || context->isSingular()) return;
    cairo_t* cairo = context->cairo();
    // Restoring a saved state would undo the clip as well, so there is no save here and the one
    // changed setting, the fill rule, is put back by hand.
    const cairo_fill_rule_t previous = cairo_get_fill_rule(cairo);
    addToCairoPath(cairo);
    cairo_set_fill_rule(cairo, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(cairo);
    cairo_set_fill_rule(cairo, previous);
}

}  // namespace Drevik::UIKit
