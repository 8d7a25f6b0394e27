#ifndef DREVIK_PAINTER_ARTWORK_ICONSHAPE_HPP
#define DREVIK_PAINTER_ARTWORK_ICONSHAPE_HPP

#include <vector>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIBezierPath.hpp"

namespace Drevik {

// The outline of an icon, built in fractions of its frame (0..1 both ways, y down) and placed in a
// frame at the end, each axis stretched on its own. Solid contours run clockwise on the screen and
// holes against them, so the non-zero rule leaves holes empty and lets solid pieces overlap;
// polygons are turned the right way whatever order their points come in.
class IconShape {
public:
    using Point = UIKit::CGPoint;
    using Points = std::vector<Point>;
    enum class Winding { Solid, Hole };

    // ---- Closed pieces
    void polygon(Points points, Winding winding = Winding::Solid);
    void rect(double left, double top, double right, double bottom, Winding winding = Winding::Solid);
    void circle(Point centre, double radius, Winding winding = Winding::Solid);
    // An ellipse turned clockwise by the angle (degrees) about its centre.
    void ellipse(Point centre, double radiusX, double radiusY, Winding winding = Winding::Solid,
                 double turnDegrees = 0);
    // A solid plus: the union of a vertical and a horizontal bar.
    void plus(double verticalLeft, double verticalRight, double top, double bottom, double horizontalTop,
              double horizontalBottom, double left, double right);
    // A solid chevron: the tip's outer point, the arms' outer ends, arms of the given thickness cut
    // square at their ends.
    void chevron(Point tip, Point armEnd1, Point armEnd2, double thickness);
    // A solid band of the given width along an open line, on the right of its direction of travel
    // (inside, for a line running clockwise round a shape), its ends cut square.
    void band(const Points& outerEdge, double width);
    // An outline of the given width inside a closed contour (any direction).
    void outline(const Points& outerEdge, double width);
    // A solid line of the given width centred on the points, its ends cut square.
    void line(const Points& centre, double width, Winding winding = Winding::Solid);

    // ---- Contours of lines and arcs, in the order given (the caller winds them the right way).
    // Angles are in degrees, clockwise on the screen from 3 o'clock.
    void moveTo(Point point);
    void lineTo(Point point);
    void arc(Point centre, double radius, double fromDegrees, double toDegrees, bool clockwise);
    // An elliptical arc; the angles are the ellipse's parameter (the point at angle t is
    // centre + (radiusX cos t, radiusY sin t)).
    void ellipseArc(Point centre, double radiusX, double radiusY, double fromDegrees, double toDegrees, bool clockwise);
    void close();

    // The outline placed in the frame.
    UIKit::UIBezierPath inFrame(const UIKit::CGRect& frame) const;

private:
    UIKit::UIBezierPath path_;
};

}  // namespace Drevik

#endif
