#ifndef DREVIK_PLATFORM_UI_CGGEOMETRY_HPP
#define DREVIK_PLATFORM_UI_CGGEOMETRY_HPP

namespace Drevik::UIKit {

// Points. Screens lay out in points; the renderer maps them to pixels at its scale.
using CGFloat = double;

struct CGPoint {
    CGFloat x = 0.0;
    CGFloat y = 0.0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0.0;
    CGFloat height = 0.0;
    bool operator==(const CGSize&) const = default;
};

// A rectangle by origin and size. A negative width or height is allowed, as on the platform; the
// helpers below work on the standardised rectangle, as the platform's do.
struct CGRect {
    constexpr CGRect() = default;
    constexpr CGRect(CGPoint origin_, CGSize size_) : origin(origin_), size(size_) {}
    // The four numbers, so {x, y, width, height} reads as the rectangle without nested braces.
    constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}

    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0.0;
    CGFloat left = 0.0;
    CGFloat bottom = 0.0;
    CGFloat right = 0.0;
    bool operator==(const UIEdgeInsets&) const = default;
};

// The affine map (x, y) -> (a x + c y + tx, b x + d y + ty).
struct CGAffineTransform {
    CGFloat a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;
    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};
inline constexpr UIEdgeInsets UIEdgeInsetsZero{};
inline constexpr CGAffineTransform CGAffineTransformIdentity{};

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) { return {x, y}; }
constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) { return {width, height}; }
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) { return {{x, y}, {width, height}}; }
constexpr UIEdgeInsets UIEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
    return {top, left, bottom, right};
}

// ---- Rectangles
CGRect CGRectStandardize(const CGRect& rect);
CGFloat CGRectGetMinX(const CGRect& rect);
CGFloat CGRectGetMidX(const CGRect& rect);
CGFloat CGRectGetMaxX(const CGRect& rect);
CGFloat CGRectGetMinY(const CGRect& rect);
CGFloat CGRectGetMidY(const CGRect& rect);
CGFloat CGRectGetMaxY(const CGRect& rect);
CGFloat CGRectGetWidth(const CGRect& rect);
CGFloat CGRectGetHeight(const CGRect& rect);
// The null rectangle: what the intersection of two rectangles that do not meet is.
CGRect CGRectNull();
bool CGRectIsNull(const CGRect& rect);
// Zero width or height, or null.
bool CGRectIsEmpty(const CGRect& rect);
// Inside the rectangle: minX <= x < maxX and minY <= y < maxY.
bool CGRectContainsPoint(const CGRect& rect, CGPoint point);
bool CGRectContainsRect(const CGRect& outer, const CGRect& inner);
bool CGRectIntersectsRect(const CGRect& a, const CGRect& b);
CGRect CGRectIntersection(const CGRect& a, const CGRect& b);
CGRect CGRectUnion(const CGRect& a, const CGRect& b);
// Moved inwards by dx on the left and right and dy at the top and bottom (outwards when negative).
CGRect CGRectInset(const CGRect& rect, CGFloat dx, CGFloat dy);
CGRect CGRectOffset(const CGRect& rect, CGFloat dx, CGFloat dy);
// The smallest rectangle of whole numbers that holds the rectangle.
CGRect CGRectIntegral(const CGRect& rect);
CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets);

// ---- Transforms
CGAffineTransform CGAffineTransformMake(CGFloat a, CGFloat b, CGFloat c, CGFloat d, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeTranslation(CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy);
// Clockwise on screen for a positive angle (y runs down), as on the platform.
CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle);
// First t1, then t2.
CGAffineTransform CGAffineTransformConcat(const CGAffineTransform& t1, const CGAffineTransform& t2);
CGAffineTransform CGAffineTransformTranslate(const CGAffineTransform& t, CGFloat tx, CGFloat ty);
CGAffineTransform CGAffineTransformScale(const CGAffineTransform& t, CGFloat sx, CGFloat sy);
CGAffineTransform CGAffineTransformRotate(const CGAffineTransform& t, CGFloat angle);
// The inverse; a transform that cannot be inverted is given back unchanged, as on the platform.
CGAffineTransform CGAffineTransformInvert(const CGAffineTransform& t);
bool CGAffineTransformIsIdentity(const CGAffineTransform& t);
CGPoint CGPointApplyAffineTransform(CGPoint point, const CGAffineTransform& t);
CGSize CGSizeApplyAffineTransform(CGSize size, const CGAffineTransform& t);
// The bounding box of the transformed rectangle.
CGRect CGRectApplyAffineTransform(const CGRect& rect, const CGAffineTransform& t);

}  // namespace Drevik::UIKit

#endif
