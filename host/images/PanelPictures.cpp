/*
 * Paints the header title and two panel grounds straight onto the Cairo context it is given. A
 * ground starts with a vertical shade over the whole area, then adds faint texture and edge lines,
 * so the order of calls decides what stays visible. The title scales with the height and leaves
 * its ground unpainted, while the grounds' texture keeps a fixed spacing.
 */
#include "host/images/PanelPictures.hpp"

#include <cmath>
#include <numbers>

#include "host/images/CairoHandles.hpp"
#include "host/images/PictureStyle.hpp"
#include "host/images/PictureText.hpp"

namespace Drevik::Host {
namespace {

void verticalShade(cairo_t* cairo, double width, double height, const Colour& top, const Colour& bottom) {
    const CairoPattern shade(cairo_pattern_create_linear(0.0, 0.0, 0.0, height));
    cairo_pattern_add_color_stop_rgba(shade.get(), 0.0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(shade.get(), 1.0, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_rectangle(cairo, 0.0, 0.0, width, height);
    cairo_set_source(cairo, shade.get());
    cairo_fill(cairo);
}

void horizontalLine(cairo_t* cairo, double y, double width, const Colour& colour) {
    cairo_move_to(cairo, 0.0, y);
    cairo_line_to(cairo, width, y);
    setColour(cairo, colour);
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
}

// A negative amount darkens, which the common panel uses for its lower end; alpha is kept and the
// channels are not clamped here.
Colour lighter(const Colour& colour, double amount) {
    return {colour.red + amount, colour.green + amount, colour.blue + amount, colour.alpha};
}

}  // namespace

void drawHeaderTitle(cairo_t* cairo, double width, double height) {
    const TextStyle style{TextStyle::Face::LogoBold, height * 0.7, height * 0.03};
    const TextInk word = measureText("Drevik", style);
    // The mark before the word: an orange tile with a wave across it.
    const double side = height * 0.7, gap = height * 0.24;
    // Centres tile, gap and word as one group: at 300 by 40 with a word 100 wide, the tile is 28,
    // the gap 9.6 and the left edge (300 - 28 - 9.6 - 100) / 2 = 81.2.
    const double left = (width - side - gap - word.width) / 2.0, top = (height - side) / 2.0;
    roundedRectanglePath(cairo, {left, top, side, side}, side * 0.22);
    setColour(cairo, Theme::ORANGE);
    cairo_fill(cairo);
    // One period of a sine across it.
    const double inset = side * 0.18, amplitude = side * 0.24, middle = top + side / 2.0;
    for (int i = 0; i <= 48; ++i) {
        const double phase = i / 48.0;
        // The first call acts as a move, because the fill above emptied the path. Subtracting
        // makes the wave rise first, as y grows downwards.
        cairo_line_to(cairo, left + inset + phase * (side - 2.0 * inset),
                      middle - amplitude * std::sin(2.0 * std::numbers::pi * phase));
    }
    setColour(cairo, Theme::CONTAINER);
    cairo_set_line_width(cairo, side * 0.11);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
    setColour(cairo, Theme::WHITE);
    drawCentredText(cairo, "Drevik", style, left + side + gap + word.width / 2.0, height / 2.0);
}

void drawCommonParamBackground(cairo_t* cairo, double width, double height) {
    verticalShade(cairo, width, height, lighter(Theme::PANEL, 0.035), lighter(Theme::PANEL, -0.03));
    // Fine grooves across the panel, barely there.
    for (double y = 3.0; y < height - 2.0; y += 3.0)
        horizontalLine(cairo, y + 0.5, width, Theme::WHITE.withAlpha(0.018));
    horizontalLine(cairo, 0.5, width, Theme::WHITE.withAlpha(0.14));
    horizontalLine(cairo, height - 0.5, width, Colour{0.0, 0.0, 0.0, 0.45});
}

void drawArpeggiatorBackground(cairo_t* cairo, double width, double height) {
    verticalShade(cairo, width, height, Theme::ARPEGGIATOR_HEADER, Theme::CONTAINER);
    // A faint dot grid, the step grid's paper.
    const double pitch = 20.0;
    for (double y = pitch / 2.0; y < height; y += pitch) {
        for (double x = pitch / 2.0; x < width; x += pitch) {
            // Without a new subpath cairo would join each dot to the one before; with it a single
            // fill can paint the whole grid.
            cairo_new_sub_path(cairo);
            cairo_arc(cairo, x, y, 0.8, 0.0, 2.0 * std::numbers::pi);
        }
    }
    setColour(cairo, Theme::WHITE.withAlpha(0.05));
    cairo_fill(cairo);
    horizontalLine(cairo, 0.5, width, Theme::WHITE.withAlpha(0.10));
}

}  // namespace Drevik::Host
