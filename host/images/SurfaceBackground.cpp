/*
 * Paints the fixed ground of an editor surface from its finished layout; positions come from the
 * layout and only small insets and line offsets are added here. The whole context is filled first,
 * then each panel is painted with its plate, its dividers and the wells behind its controls. The
 * arrows between panels come last and so lie on top. Later shapes cover earlier ones, which makes
 * the order of the calls part of the look.
 */
#include "host/images/SurfaceBackground.hpp"

#include <cmath>

#include "host/images/CairoHandles.hpp"

namespace Drevik::Host {
namespace {

using Surface::FlowMark;
using Surface::Item;
using Surface::Module;
using Surface::PlacedPanel;
using Surface::Rect;

constexpr double PANEL_RADIUS = 6;
constexpr double PILL_RADIUS = 5;
constexpr Colour BLUE{0.38, 0.773, 1.0};

// Passes the layout's rectangle on as the Area that the shared path function takes.
void roundedRectangle(cairo_t* cairo, const Rect& rect, double radius) {
    roundedRectanglePath(cairo, {rect.x, rect.y, rect.width, rect.height}, radius);
}

// A one-point line on the half point, so that it is sharp at scales 1 and 2.
double crisp(double coordinate) { return std::floor(coordinate) + 0.5; }

// Modulator panels get the blue strip along their top, all others the orange one.
bool isModulator(Module module) { return module == Module::Envelope || module == Module::LFO; }

void drawPanel(cairo_t* cairo, const PlacedPanel& panel) {
    const Rect& frame = panel.frame;
    // The clip gives the plain rectangles below the panel's rounded corners. The restore at the
    // end lifts it, or the next panel would be cut to this one.
    cairo_save(cairo);
    roundedRectangle(cairo, frame, PANEL_RADIUS);
    cairo_clip(cairo);
    // The plate, a shade lighter at the top, and its header band.
    const CairoPattern shade(cairo_pattern_create_linear(0, frame.y, 0, frame.bottom()));
    // The gradient runs from the frame's top to its bottom in user space, so each panel needs its
    // own pattern.
    cairo_pattern_add_color_stop_rgb(shade.get(), 0, SurfaceTheme::PANEL.red + 0.02, SurfaceTheme::PANEL.green + 0.02,
                                     SurfaceTheme::PANEL.blue + 0.02);
    cairo_pattern_add_color_stop_rgb(shade.get(), 1, SurfaceTheme::PANEL.red, SurfaceTheme::PANEL.green,
                                     SurfaceTheme::PANEL.blue);
    cairo_rectangle(cairo, frame.x, frame.y, frame.width, frame.height);
    cairo_set_source(cairo, shade.get());
    cairo_fill(cairo);
    setColour(cairo, SurfaceTheme::HEADER);
    cairo_rectangle(cairo, frame.x, frame.y, frame.width, panel.header.height);
    cairo_fill(cairo);
    // The module's colour along the top.
    setColour(cairo, isModulator(panel.module) ? BLUE : Theme::ORANGE);
    // Painted after the header band, which starts at the same top edge and would hide it.
    cairo_rectangle(cairo, frame.x, frame.y, frame.width, 2);
    cairo_fill(cairo);
    // The header's foot.
    cairo_move_to(cairo, frame.x, crisp(panel.header.bottom()) - 1);
    // One point above the crisp line keeps the stroke inside the header: a header ending at 40
    // gets its line centred on 39.5, covering 39 to 40.
    cairo_line_to(cairo, frame.right(), crisp(panel.header.bottom()) - 1);
    setColour(cairo, Colour{0, 0, 0, 0.45});
    cairo_set_line_width(cairo, 1);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void drawDividers(cairo_t* cairo, const PlacedPanel& panel) {
    for (const Rect& divider : panel.dividers) {
        // A width of exactly 0 marks a vertical divider; any other is drawn as horizontal. Both
        // stop 4 points short at each end.
        if (divider.width == 0) {
            const double x = crisp(divider.x);
            cairo_move_to(cairo, x, divider.y + 4);
            cairo_line_to(cairo, x, divider.bottom() - 4);
        } else {
            const double y = crisp(divider.y);
            cairo_move_to(cairo, divider.x + 4, y);
            cairo_line_to(cairo, divider.right() - 4, y);
        }
    }
    setColour(cairo, Theme::WHITE.withAlpha(0.08));
    cairo_set_line_width(cairo, 1);
    // All dividers are stroked as one path, so the faint white does not build up where two of them
    // cross.
    cairo_stroke(cairo);
}

// What stands behind some controls: the read-out's display, the header buttons' pills.
void drawWells(cairo_t* cairo, const PlacedPanel& panel) {
    for (const Surface::PlacedGroup& group : panel.groups) {
        for (const Surface::PlacedItem& placed : group.items) {
            if (placed.item.kind != Item::Kind::PitchReadout) continue;
            roundedRectangle(cairo, placed.control, 4);
            setColour(cairo, SurfaceTheme::READOUT);
            // Keeps the path, so that the outline follows the same shape as the fill.
            cairo_fill_preserve(cairo);
            setColour(cairo, Theme::WHITE.withAlpha(0.10));
            cairo_set_line_width(cairo, 1);
            cairo_stroke(cairo);
        }
    }
    for (const Rect& button : {panel.selector, panel.copyButton}) {
        // A button without width is taken as absent and gets no pill.
        if (button.width <= 0) continue;
        roundedRectangle(cairo, button, PILL_RADIUS);
        // Translucent black darkens the header beneath instead of replacing its colour.
        setColour(cairo, Colour{0, 0, 0, 0.35});
        cairo_fill(cairo);
    }
}

// An arrowhead in the gap, pointing the signal's way, with the line it ends.
void drawFlow(cairo_t* cairo, const FlowMark& flow) {
    const double dx = flow.x2 - flow.x1, dy = flow.y2 - flow.y1;
    const double length = std::hypot(dx, dy);
    // Without a length there is no direction, and the division below would be by zero.
    if (length <= 0) return;
    const double ux = dx / length, uy = dy / length;  // along the flow
    const double half = 4;                            // half the arrowhead's width
    const double tipX = flow.x2, tipY = flow.y2;
    const double baseX = flow.x1, baseY = flow.y1;
    cairo_move_to(cairo, tipX, tipY);
    // (-uy, ux) is the flow's direction turned by a right angle, so the base is 8 points wide
    // across the flow. From (10, 20) to (18, 20) its corners are (10, 24) and (10, 16), with the
    // tip at (18, 20).
    cairo_line_to(cairo, baseX - uy * half, baseY + ux * half);
    cairo_line_to(cairo, baseX + uy * half, baseY - ux * half);
    cairo_close_path(cairo);
    setColour(cairo, Theme::ORANGE);
    cairo_fill(cairo);
}

}  // namespace

void drawSurfaceBackground(cairo_t* cairo, const Surface::SurfaceLayout& layout) {
    setColour(cairo, Theme::CONTAINER);
    cairo_paint(cairo);
    for (const PlacedPanel& panel : layout.panels) {
        drawPanel(cairo, panel);
        drawDividers(cairo, panel);
        drawWells(cairo, panel);
    }
    for (const FlowMark& flow : layout.flows) drawFlow(cairo, flow);
}

}  // namespace Drevik::Host
