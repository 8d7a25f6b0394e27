#ifndef DREVIK_PLATFORM_UI_UIBEZIERPATH_HPP
#define DREVIK_PLATFORM_UI_UIBEZIERPATH_HPP

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/CGGeometry.hpp"

typedef struct _cairo cairo_t;

namespace Drevik::UIKit {

// The corners a rounded rectangle rounds; bits combine with |.
enum class UIRectCorner : std::uint64_t {
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 4,
    BottomRight = 8,
    AllCorners = ~std::uint64_t{0},
};

constexpr UIRectCorner operator|(UIRectCorner a, UIRectCorner b) {
    return static_cast<UIRectCorner>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}
constexpr UIRectCorner operator&(UIRectCorner a, UIRectCorner b) {
    return static_cast<UIRectCorner>(static_cast<std::uint64_t>(a) & static_cast<std::uint64_t>(b));
}

enum class CGLineJoin : int { Miter = 0, Round = 1, Bevel = 2 };
enum class CGLineCap : int { Butt = 0, Round = 1, Square = 2 };

// One element of a path. A curve holds its two control points and then its end point; a move
// and a line hold their point first; a close holds none.
struct UIBezierPathElement {
    enum class Type { MoveToPoint, AddLineToPoint, AddCurveToPoint, CloseSubpath };
    Type type = Type::MoveToPoint;
    std::array<CGPoint, 3> points{};
    bool operator==(const UIBezierPathElement&) const = default;
};

// A vector path with the settings it is stroked and filled with. A value: it keeps its own
// elements, so it can be built before any graphics context exists, copied and drawn many times.
// Quadratic curves and arcs are kept as cubic curves (an arc as one curve per quarter turn or
// less). Angles are in radians from 3 o'clock, and clockwise means clockwise on the screen,
// whose y axis runs down. A line or curve added where the path has no current point starts a
// subpath there. Rectangles, rounded rectangles and ovals run clockwise from their top left
// (an oval from 3 o'clock), so a hole cut by a contour that runs the other way stays empty
// under the non-zero rule.
class UIBezierPath {
public:
    UIBezierPath() = default;

    // ---- Paths of shapes
    static UIBezierPath bezierPath() { return {}; }
    static UIBezierPath bezierPathWithRect(const CGRect& rect);
    // Corner radii beyond half the width or height are cut down to it (both radii in proportion),
    // so a radius of half the shorter side or more makes a capsule.
    static UIBezierPath bezierPathWithRoundedRect(const CGRect& rect, CGFloat cornerRadius);
    // Only the given corners are rounded, each as a quarter ellipse of the given radii.
    static UIBezierPath bezierPathWithRoundedRect(const CGRect& rect, UIRectCorner corners, CGSize cornerRadii);
    static UIBezierPath bezierPathWithOvalInRect(const CGRect& rect);
    static UIBezierPath bezierPathWithArcCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                                                bool clockwise);

    // ---- Building
    void moveToPoint(CGPoint point);
    void addLineToPoint(CGPoint point);
    void addCurveToPoint(CGPoint endPoint, CGPoint controlPoint1, CGPoint controlPoint2);
    void addQuadCurveToPoint(CGPoint endPoint, CGPoint controlPoint);
    // An arc from startAngle to endAngle, joined by a line to the current point when there is
    // one. Clockwise runs towards growing angles: an end below the start is reached the long way
    // round, a sweep of a full turn or more draws the whole circle, an end equal to the start
    // draws nothing but the start point.
    void addArcWithCenter(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void closePath();
    // Adds the other path's elements; this path's settings stay.
    void appendPath(const UIBezierPath& other);
    void removeAllPoints();
    void applyTransform(const CGAffineTransform& transform);

    // ---- Settings; a line width that is not a positive number strokes nothing.
    CGFloat lineWidth() const { return lineWidth_; }
    void setLineWidth(CGFloat width) { lineWidth_ = width; }
    CGLineJoin lineJoinStyle() const { return lineJoin_; }
    void setLineJoinStyle(CGLineJoin join) { lineJoin_ = join; }
    CGLineCap lineCapStyle() const { return lineCap_; }
    void setLineCapStyle(CGLineCap cap) { lineCap_ = cap; }
    CGFloat miterLimit() const { return miterLimit_; }
    void setMiterLimit(CGFloat limit) { miterLimit_ = limit; }
    bool usesEvenOddFillRule() const { return evenOdd_; }
    void setUsesEvenOddFillRule(bool evenOdd) { evenOdd_ = evenOdd; }

    // ---- Drawing in the current graphics context (nothing without one); the context's state is
    // left as it was, apart from addClip, which narrows its clip to the path's inside.
    void fill() const;
    void stroke() const;
    void addClip() const;

    // ---- Questions
    const std::vector<UIBezierPathElement>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    // The box of every point of the path, control points included; null for an empty path.
    CGRect bounds() const;
    // The end of the last element (the start of its subpath after a close); zero when empty.
    CGPoint currentPoint() const { return currentPoint_; }
    // Whether the point is inside the path under its fill rule.
    bool containsPoint(CGPoint point) const;

    // Replaces the Cairo context's current path with this one (in the context's user space).
    void addToCairoPath(cairo_t* cairo) const;

private:
    void addCurve(CGPoint control1, CGPoint control2, CGPoint end);
    void addEllipticalArc(CGPoint center, CGFloat radiusX, CGFloat radiusY, CGFloat startAngle, CGFloat sweep);

    std::vector<UIBezierPathElement> elements_;
    CGPoint currentPoint_;
    CGPoint subpathStart_;
    bool hasCurrentPoint_ = false;
    CGFloat lineWidth_ = 1.0;
    CGLineJoin lineJoin_ = CGLineJoin::Miter;
    CGLineCap lineCap_ = CGLineCap::Butt;
    CGFloat miterLimit_ = 10.0;
    bool evenOdd_ = false;
};

}  // namespace Drevik::UIKit

#endif
