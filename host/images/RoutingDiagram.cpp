/*
 * Turns a parsed routing into a diagram and draws it. Layout recurses over the node tree: each
 * node becomes a block with its signal line at y = 0 and its left edge at x = 0, and the parent
 * shifts the block into place and absorbs its parts. The finished block is moved so that its top
 * is at 0 and gets its output arrow. Everything up to there is measured in box sides; only drawing
 * picks the points per box side, so one layout serves any area.
 */
#include "host/images/RoutingDiagram.hpp"

#include <algorithm>
#include <numbers>

#include "host/images/ItemPictures.hpp"
#include "host/images/PictureText.hpp"

namespace Drevik::Host {
namespace {

using Kind = RoutingNode::Kind;
using Point = RoutingDiagram::Point;

// Spacing, in box sides.
constexpr double SERIES_WIRE = 0.45;  // between stages in series
constexpr double BRANCH_GAP = 0.22;   // between the branches of a mix
constexpr double BUS_WIRE = 0.4;      // from a branch to the bus it mixes on (or splits from)
// Length of the output arrow, which counts towards the diagram's width.
constexpr double OUTPUT_WIRE = 0.65;

// A laid-out part: its drawing relative to its signal line (y = 0) and its left edge (x = 0).
struct Block {
    RoutingDiagram parts;
    // The top is zero or negative and the bottom zero or positive, as y grows downwards from the
    // signal line.
    double width = 0.0, top = 0.0, bottom = 0.0;

    // Moves the drawing only. The width, top and bottom stay as they were, so the caller has to
    // correct them where they matter.
    void shift(double dx, double dy) {
        for (auto& box : parts.boxes) {
            box.area.x += dx;
            box.area.y += dy;
        }
        for (auto& wire : parts.wires) {
            wire.from = {wire.from.x + dx, wire.from.y + dy};
            wire.to = {wire.to.x + dx, wire.to.y + dy};
        }
        for (auto& junction : parts.junctions) junction = {junction.x + dx, junction.y + dy};
    }
    // Adds the other block's parts as they stand, so they must already be shifted into this
    // block's coordinates. The extents are not merged; the caller does that.
    void take(Block&& other) {
        auto append = [](auto& to, auto& from) { to.insert(to.end(), from.begin(), from.end()); };
        append(parts.boxes, other.parts.boxes);
        append(parts.wires, other.parts.wires);
        append(parts.junctions, other.parts.junctions);
    }
    void wire(Point from, Point to) { parts.wires.push_back({from, to}); }
};

Block layout(const RoutingNode& node);

// Stages share the signal line and are joined by wires along it. Three single boxes start at 0,
// 1.45 and 2.9, giving a width of 3.9.
Block layoutSeries(const RoutingNode& node) {
    Block block;
    for (const RoutingNode& stage : node.parts) {
        // A laid-out stage is at least one box wide, so a width above 0 means that a stage stands
        // before this one.
        if (block.width > 0.0) {
            block.wire({block.width, 0.0}, {block.width + SERIES_WIRE, 0.0});
            block.width += SERIES_WIRE;
        }
        Block part = layout(stage);
        part.shift(block.width, 0.0);
        block.width += part.width;
        block.top = std::min(block.top, part.top);
        block.bottom = std::max(block.bottom, part.bottom);
        block.take(std::move(part));
    }
    return block;
}

// Branches stacked top to bottom, mixed on a bus at their right; branches that process a signal
// also split from a bus at their left.
Block layoutMix(const RoutingNode& node) {
    // Sources have no input, so a mix of them needs no bus on the left. The parser lets a mix hold
    // only sources or only processors, so one answer fits all branches.
    const bool splits = !node.isSource();
    std::vector<Block> branches;
    double widest = 0.0;
    // All branches are laid out first, because the bus position depends on the widest.
    for (const RoutingNode& branch : node.parts) {
        branches.push_back(layout(branch));
        widest = std::max(widest, branches.back().width);
    }
    const double left = splits ? BUS_WIRE : 0.0;
    const double bus = left + widest + BUS_WIRE;
    Block block;
    double cursor = 0.0;
    std::vector<double> lines;
    for (Block& branch : branches) {
        // The first branch's top lands at 0, each later one BRANCH_GAP below the bottom before it.
        // Two single boxes get their lines at 0.5 and 1.72, and the cursor ends at 2.22.
        const double line = lines.empty() ? -branch.top : cursor + BRANCH_GAP - branch.top;
        cursor = line + branch.bottom;
        lines.push_back(line);
        if (splits) block.wire({0.0, line}, {left, line});
        // A narrower branch gets a longer wire, so that all of them reach the same bus.
        block.wire({left + branch.width, line}, {bus, line});
        branch.shift(left, line);
        block.take(std::move(branch));
    }
    block.wire({bus, lines.front()}, {bus, lines.back()});
    // The mixed signal leaves midway between the first and last lines, which is not the middle of
    // the height when the branches differ. For lines at 0.5 and 1.72 it is 1.11.
    const double signal = (lines.front() + lines.back()) / 2.0;
    block.parts.junctions.push_back({bus, signal});
    if (splits) {
        block.wire({0.0, lines.front()}, {0.0, lines.back()});
        block.parts.junctions.push_back({0.0, signal});
    }
    block.width = bus;
    block.top = 0.0;
    block.bottom = cursor;
    // Puts the mix's own signal line back at y = 0, as a parent block expects. The top and bottom
    // follow by hand because shift leaves them alone: 0 and 2.22 become -1.11 and 1.11.
    block.shift(0.0, -signal);
    block.top -= signal;
    block.bottom -= signal;
    return block;
}

Block layout(const RoutingNode& node) {
    switch (node.kind) {
        case Kind::Mix:
            return layoutMix(node);
        case Kind::Series:
            return layoutSeries(node);
        case Kind::Oscillator:
        case Kind::Noise:
        case Kind::Filter:
            break;
    }
    // A single stage is a unit box centred on its signal line.
    Block block;
    block.parts.boxes.push_back({node.kind, {0.0, -0.5, 1.0, 1.0}});
    block.width = 1.0;
    block.top = -0.5;
    block.bottom = 0.5;
    return block;
}

struct BoxLook {
    const char* letter;
    Colour fill, ink;
    bool outline;
};

// The default stands for filters; mixes and series never get a box of their own.
BoxLook boxLook(Kind kind) {
    switch (kind) {
        case Kind::Oscillator:
            return {"O", Theme::ORANGE, Theme::CONTAINER, false};
        case Kind::Noise:
            return {"N", Theme::LIGHT, Theme::CONTAINER, false};
        default:
            return {"F", Theme::CONTAINER, Theme::YELLOW, true};
    }
}

}  // namespace

RoutingDiagram layoutRoutingDiagram(const RoutingNode& flow) {
    Block block = layout(flow);
    block.shift(0.0, -block.top);
    RoutingDiagram diagram = std::move(block.parts);
    // The shift left block.top unchanged, so its negative is where the signal line now lies. A
    // lone box gives a signal at 0.5, a width of 1.65 and a height of 1.
    const double signal = -block.top;
    diagram.output = {{block.width, signal}, {block.width + OUTPUT_WIRE, signal}};
    diagram.width = block.width + OUTPUT_WIRE;
    diagram.height = block.bottom - block.top;
    return diagram;
}

void drawRoutingDiagram(cairo_t* cairo, const RoutingDiagram& diagram, const Area& area, double maxBox) {
    // The tightest of width, height and maxBox sets the scale. In a 71 by 51 area with maxBox 15,
    // a diagram 6 wide and 1 high gets 71 / 6, about 11.8 points per box.
    const double unit = std::min({area.width / diagram.width, area.height / diagram.height, maxBox});
    const double originX = area.centreX() - diagram.width * unit / 2.0;
    const double originY = area.centreY() - diagram.height * unit / 2.0;
    const auto x = [&](double ux) { return originX + ux * unit; };
    const auto y = [&](double uy) { return originY + uy * unit; };

    for (const auto& wire : diagram.wires) {
        cairo_move_to(cairo, x(wire.from.x), y(wire.from.y));
        cairo_line_to(cairo, x(wire.to.x), y(wire.to.y));
    }
    const double tip = x(diagram.output.to.x);
    cairo_move_to(cairo, x(diagram.output.from.x), y(diagram.output.from.y));
    // The line stops short of the tip, and the arrowhead, which reaches back 0.38, covers its
    // blunt end.
    cairo_line_to(cairo, tip - 0.2 * unit, y(diagram.output.to.y));
    setColour(cairo, Theme::LIGHT);
    // Below 12 points per box the line stops thinning, so that small diagrams stay readable.
    cairo_set_line_width(cairo, std::max(1.2, 0.1 * unit));
    // Square caps fill the corners where a branch wire meets the end of a bus.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_SQUARE);
    cairo_stroke(cairo);
    cairo_move_to(cairo, tip, y(diagram.output.to.y));
    cairo_rel_line_to(cairo, -0.38 * unit, -0.24 * unit);
    cairo_rel_line_to(cairo, 0.0, 0.48 * unit);
    cairo_close_path(cairo);
    cairo_fill(cairo);
    for (const auto& junction : diagram.junctions) {
        cairo_arc(cairo, x(junction.x), y(junction.y), 0.14 * unit, 0.0, 2.0 * std::numbers::pi);
        cairo_fill(cairo);
    }

    // Boxes come after the wires, so that they cover the wire ends reaching into them.
    for (const auto& box : diagram.boxes) {
        const Area frame{x(box.area.x), y(box.area.y), box.area.width * unit, box.area.height * unit};
        roundedRectanglePath(cairo, frame, 0.18 * unit);
        // Sources are solid, orange oscillators and pale noise; filters are outlined.
        const auto look = boxLook(box.kind);
        setColour(cairo, look.fill);
        if (look.outline) {
            cairo_fill_preserve(cairo);
            setColour(cairo, look.ink);
            cairo_set_line_width(cairo, std::max(1.2, 0.1 * unit));
            cairo_stroke(cairo);
        } else {
            cairo_fill(cairo);
        }
        setColour(cairo, look.ink);
        drawCentredText(cairo, look.letter, {TextStyle::Face::SansBold, 0.68 * unit}, frame.centreX(), frame.centreY());
    }
}

std::optional<PictureDrawing> routingPicture(std::string_view formula) {
    const auto flow = parseRoutingFormula(formula);
    if (!flow) return std::nullopt;
    // The layout is made once, here, and kept in the drawing; each call only scales it.
    return [diagram = layoutRoutingDiagram(*flow)](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        // Closer to the edges than the other items: a routing of four branches needs the height.
        drawRoutingDiagram(cairo, diagram, Area{0.0, 0.0, width, height}.inset(4.5, 4.5), 15.0);
    };
}

}  // namespace Drevik::Host
