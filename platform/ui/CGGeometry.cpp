/*
 * Value arithmetic on rectangles, points, sizes and affine transforms, with no shared state. A
 * rectangle may have a negative size; functions that need its true edges pass it through
 * CGRectStandardize first. A rectangle with an infinite origin is null, meaning no rectangle at
 * all, which differs from an empty one that still has a place. Transforms map x to a*x + c*y + tx
 * and y to b*x + d*y + ty, and combine through CGAffineTransformConcat, where the order of the
 * arguments matters.
 */
#include "platform/ui/CGGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Drevik::UIKit {

// Moves the origin to the smallest corner and keeps the area covered: x 10 with width -4 becomes x
// 6 with width 4.
CGRect CGRectStandardize(const CGRect& rect) {
    CGRect result = rect;
    if (result.size.width < 0) {
        result.origin.x += result.size.width;
        result.size.width = -result.size.width;
    }
    if (result.size.height < 0) {
        result.origin.y += result.size.height;
        result.size.height = -result.size.height;
    }
    return result;
}

CGFloat CGRectGetMinX(const CGRect& rect) { return CGRectStandardize(rect).origin.x; }
// Needs no standardizing, since half a signed width leads to the same middle: 10 + (-4 / 2) is 8,
// midway between 6 and 10.
CGFloat CGRectGetMidX(const CGRect& rect) { return rect.origin.x + rect.size.width / 2; }
CGFloat CGRectGetMaxX(const CGRect& rect) {
    const CGRect r = CGRectStandardize(rect);
    return r.origin.x + r.size.width;
}
CGFloat CGRectGetMinY(const CGRect& rect) { return CGRectStandardize(rect).origin.y; }
CGFloat CGRectGetMidY(const CGRect& rect) { return rect.origin.y + rect.size.height / 2; }
CGFloat CGRectGetMaxY(const CGRect& rect) {
    const CGRect r = CGRectStandardize(rect);
    return r.origin.y + r.size.height;
}
CGFloat CGRectGetWidth(const CGRect& rect) { return std::abs(rect.size.width); }
CGFloat CGRectGetHeight(const CGRect& rect) { return std::abs(rect.size.height); }

CGRect CGRectNull() {
    constexpr CGFloat infinity = std::numeric_limits<CGFloat>::infinity();
    return {{infinity, infinity}, {0, 0}};
}

// One infinite origin coordinate of either sign is enough; the size is not looked at.
bool CGRectIsNull(const CGRect& rect) { return std::isinf(rect.origin.x) || std::isinf(rect.origin.y); }

// A negative size is not empty, as it still covers an area.
bool CGRectIsEmpty(const CGRect& rect) { return CGRectIsNull(rect) || rect.size.width == 0 || rect.size.height == 0; }

bool CGRectContainsPoint(const CGRect& rect, CGPoint point) {
    if (CGRectIsNull(rect)) return false;
    const CGRect r = CGRectStandardize(rect);
    // The minimum edges belong to the rectangle and the maximum edges do not, so of two rectangles
    // side by side only one contains a point on their common edge. A rectangle of zero width or
    // height contains no point.
    return point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y &&
           point.y < r.origin.y + r.size.height;
}

bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
    // Without this test a null inner rectangle would count as contained, because a union with null
    // gives the outer one back.
    if (CGRectIsNull(outer) || CGRectIsNull(inner)) return false;
    // The inner rectangle lies within the outer one when joining them does not make the outer one
    // grow; shared edges are allowed.
    return CGRectUnion(outer, inner) == CGRectStandardize(outer);
}

bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) { return !CGRectIsNull(CGRectIntersection(a, b)); }

CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
    if (CGRectIsNull(a) || CGRectIsNull(b)) return CGRectNull();
    const CGRect r1 = CGRectStandardize(a), r2 = CGRectStandardize(b);
    const CGFloat minX = std::max(r1.origin.x, r2.origin.x);
    const CGFloat minY = std::max(r1.origin.y, r2.origin.y);
    const CGFloat maxX = std::min(r1.origin.x + r1.size.width, r2.origin.x + r2.size.width);
    const CGFloat maxY = std::min(r1.origin.y + r1.size.height, r2.origin.y + r2.size.height);
    // Strict comparisons let touching rectangles through: 0..10 and 10..20 meet in a rectangle of
    // width 0 at x 10, which is not null, so CGRectIntersectsRect is true for them.
    if (maxX < minX || maxY < minY) return CGRectNull();
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
    // Null adds nothing to a union, whereas an empty rectangle with a finite origin still
    // stretches it to reach its position.
    if (CGRectIsNull(a)) return CGRectStandardize(b);
    if (CGRectIsNull(b)) return CGRectStandardize(a);
    const CGRect r1 = CGRectStandardize(a), r2 = CGRectStandardize(b);
    const CGFloat minX = std::min(r1.origin.x, r2.origin.x);
    const CGFloat minY = std::min(r1.origin.y, r2.origin.y);
    const CGFloat maxX = std::max(r1.origin.x + r1.size.width, r2.origin.x + r2.size.width);
    const CGFloat maxY = std::max(r1.origin.y + r1.size.height, r2.origin.y + r2.size.height);
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy) {
    const CGRect r = CGRectStandardize(rect);
    const CGFloat width = r.size.width - 2 * dx, height = r.size.height - 2 * dy;
    // A width of 10 inset by 5 leaves 0 and is kept; inset by 6 it would be -2, which gives null.
    // Negative insets enlarge the rectangle.
    if (width < 0 || height < 0) return CGRectNull();
    return {{r.origin.x + dx, r.origin.y + dy}, {width, height}};
}

CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy) {
    // The size keeps its sign, and null stays null because infinity plus a finite offset is still
    // infinity.
    return {{rect.origin.x + dx, rect.origin.y + dy}, rect.size};
}

CGRect CGRectIntegral(const CGRect& rect) {
    if (CGRectIsNull(rect)) return rect;
    const CGRect r = CGRectStandardize(rect);
    const CGFloat minX = std::floor(r.origin.x), minY = std::floor(r.origin.y);
    // Rounds the far edge, not the size: x 0.9 with width 1.2 ends at 2.1, so the result is 0..3,
    // where rounding the width to 2 would stop short.
    const CGFloat maxX = std::ceil(r.origin.x + r.size.width), maxY = std::ceil(r.origin.y + r.size.height);
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets) {
    // Neither standardizes nor limits the result: width 10 with left and right insets of 6 gives
    // -2.
    return {{rect.origin.x + insets.left, rect.origin.y + insets.top},
            {rect.size.width - insets.left - insets.right, rect.size.height - insets.top - insets.bottom}};
}

CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty) {
    return {a, b, c, d, tx, ty};
}

CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }

CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }

CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle) {
    const CGFloat cosine = std::cos(angle), sine = std::sin(angle);
    // A quarter turn takes (1, 0) to (0, 1), which is clockwise where y points down.
    return {cosine, sine, -sine, cosine, 0, 0};
}

// Applies t1 first, then t2, so t1's translation goes through t2 as well: a move by 10 followed by
// a scale of 2 has tx 20, while the scale followed by the move has tx 10.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c, t1.a * t2.b + t1.b * t2.d,           t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d, t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, CGFloat tx, CGFloat ty) {
    // The new step goes before t and so is measured in t's own units: moving a scale of 2 by 5
    // gives tx 10. Scaling and rotating below follow the same order.
    return CGAffineTransformConcat(CGAffineTransformMakeTranslation(tx, ty), t);
}

CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, CGFloat sx, CGFloat sy) {
    return CGAffineTransformConcat(CGAffineTransformMakeScale(sx, sy), t);
}

CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, CGFloat angle) {
    return CGAffineTransformConcat(CGAffineTransformMakeRotation(angle), t);
}

CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t) {
    const CGFloat determinant = t.a * t.d - t.b * t.c;
    // A transform with no usable inverse comes back unchanged, with no other sign of failure.
    if (determinant == 0 || !std::isfinite(determinant)) return t;
    const CGFloat a = t.d / determinant, b = -t.b / determinant;
    const CGFloat c = -t.c / determinant, d = t.a / determinant;
    // The translation is undone through the inverted a to d: a scale of 2 with tx 10 inverts to
    // 0.5 with tx -5, taking 16 back to 3.
    return {a, b, c, d, -(t.tx * a + t.ty * c), -(t.tx * b + t.ty * d)};
}

bool CGAffineTransformIsIdentity(const CGAffineTransform& t) { return t == CGAffineTransformIdentity; }

CGPoint CGPointApplyAffineTransform(CGPoint point, const CGAffineTransform& t) {
    return {t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}

CGSize CGSizeApplyAffineTransform(CGSize size, const CGAffineTransform& t) {
    // Translation is left out because a size has no position. The result can be negative: 10 by 5
    // turned a quarter becomes -5 by 10.
    return {t.a * size.width + t.c * size.height, t.b * size.width + t.d * size.height};
}

CGRect CGRectApplyAffineTransform(const CGRect& rect, const CGAffineTransform& t) {
    // Infinity times a zero coefficient would be NaN, and the result would no longer be recognized
    // as null.
    if (CGRectIsNull(rect)) return rect;
    const CGRect r = CGRectStandardize(rect);
    // All four corners are needed, since a rotation can make any of them the outermost. The result
    // is their upright bounding box: a square of side 10 turned by 45 degrees gives one of about
    // 14.14.
    const CGPoint corners[4] = {
        CGPointApplyAffineTransform(r.origin, t),
        CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y}, t),
        CGPointApplyAffineTransform({r.origin.x, r.origin.y + r.size.height}, t),
        CGPointApplyAffineTransform({r.origin.x + r.size.width, r.origin.y + r.size.height}, t),
    };
    // Starting from a real corner, not from 0, keeps the origin out of the box when the rectangle
    // lies away from it.
    CGFloat minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {{minX, minY}, {maxX - minX, maxY - minY}};
}

}  // namespace Drevik::UIKit
