#ifndef DREVIK_HOST_IMAGES_ROUTINGDIAGRAM_HPP
#define DREVIK_HOST_IMAGES_ROUTINGDIAGRAM_HPP

#include <cairo.h>

#include <vector>

#include "host/images/PictureStyle.hpp"
#include "host/images/RoutingFormula.hpp"

namespace Drevik::Host {

// A routing's signal-flow diagram laid out left to right, in units of one box's side: a box per
// oscillator, noise and filter of the formula, wires between them, a dot where branches mix or
// split, and an arrow out of the last stage.
struct RoutingDiagram {
    struct Point {
        double x, y;
    };
    struct Box {
        RoutingNode::Kind kind;
        Area area;
    };
    struct Wire {
        Point from, to;
    };

    std::vector<Box> boxes;
    std::vector<Wire> wires;
    std::vector<Point> junctions;
    Wire output;  // the arrow leaving the flow
    double width = 0.0, height = 0.0;
};

RoutingDiagram layoutRoutingDiagram(const RoutingNode& flow);

// Draws the diagram centred in the area, as large as fits up to a box side of maxBox points.
void drawRoutingDiagram(cairo_t* cairo, const RoutingDiagram& diagram, const Area& area, double maxBox);

}  // namespace Drevik::Host

#endif
