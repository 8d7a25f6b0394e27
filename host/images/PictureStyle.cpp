/*
 * Holds the drawing steps the pictures share: tile, content area, zero line, curves and repeatable
 * random numbers. A picture paints the tile first, since it covers the whole area, then adds
 * curves to Cairo's current path and strokes them. The path functions leave that path for the
 * caller to paint, while the stroking ones empty it; colour and line settings stay changed on the
 * context afterwards.
 */
#include "host/images/PictureStyle.hpp"

#include <algorithm>
#include <numbers>
#include <string>

#include "host/images/CairoHandles.hpp"
#include "host/images/PictureText.hpp"

namespace Drevik::Host {

std::optional<PictureDrawing> findPicture(const NamedPictures& pictures, std::string_view name) {
    if (const auto found = pictures.find(name); found != pictures.end()) return found->second;
    return std::nullopt;
}

void setColour(cairo_t* cairo, const Colour& colour) {
    cairo_set_source_rgba(cairo, colour.red, colour.green, colour.blue, colour.alpha);
}

void roundedRectanglePath(cairo_t* cairo, const Area& area, double radius) {
    const double quarter = std::numbers::pi / 2.0;
    // Starts apart from a leftover current point, which the first arc would otherwise be joined
    // to. The radius must not exceed half the shorter side, or the corners overlap.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, area.right() - radius, area.y + radius, radius, -quarter, 0.0);
    cairo_arc(cairo, area.right() - radius, area.bottom() - radius, radius, 0.0, quarter);
    cairo_arc(cairo, area.x + radius, area.bottom() - radius, radius, quarter, 2.0 * quarter);
    cairo_arc(cairo, area.x + radius, area.y + radius, radius, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cairo);
}

void drawItemTile(cairo_t* cairo, double width, double height) {
    const CairoPattern shade(cairo_pattern_create_linear(0.0, 0.0, 0.0, height));
    cairo_pattern_add_color_stop_rgb(shade.get(), 0.0, Theme::HEADER.red, Theme::HEADER.green, Theme::HEADER.blue);
    cairo_pattern_add_color_stop_rgb(shade.get(), 1.0, Theme::CONTAINER.red, Theme::CONTAINER.green,
                                     Theme::CONTAINER.blue);
    cairo_rectangle(cairo, 0.0, 0.0, width, height);
    cairo_set_source(cairo, shade.get());
    cairo_fill(cairo);
    // A fine lighter rim, so the tile reads as one on a dark panel as on the grey popover.
    cairo_rectangle(cairo, 0.5, 0.5, width - 1.0, height - 1.0);
    // The half-unit inset keeps the whole width of the stroke inside the tile, covering 0 to 1 at
    // the edge.
    setColour(cairo, Theme::WHITE.withAlpha(0.10));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
}

Area itemContent(double width, double height) {
    // The shorter side sets the margin on both axes: a tile of 100 by 60 gets 6.6 all round.
    const double margin = std::min(width, height) * 0.11;
    return Area{0.0, 0.0, width, height}.inset(margin, margin);
}

void Plot::path(cairo_t* cairo, const std::vector<PlotPoint>& points) const {
    if (points.empty()) return;
    moveTo(cairo, points.front());
    for (auto point = points.begin() + 1; point != points.end(); ++point) lineTo(cairo, *point);
}

void Plot::path(cairo_t* cairo, const std::function<double(double)>& wave, int samples) const {
    // Both ends are included, so 480 samples give 481 points and t reaches exactly 1. The count
    // must be above zero, as it divides.
    for (int i = 0; i <= samples; ++i) {
        const double t = double(i) / samples;
        const PlotPoint point{t, wave(t)};
        if (i == 0) {
            moveTo(cairo, point);
        } else {
            lineTo(cairo, point);
        }
    }
}

void strokeTrace(cairo_t* cairo, const Colour& colour, double width) {
    setColour(cairo, colour);
    cairo_set_line_width(cairo, width);
    // Round joins keep sharp teeth from growing long mitred spikes.
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
}

void drawZeroLine(cairo_t* cairo, const Area& area) {
    cairo_move_to(cairo, area.x, area.centreY());
    cairo_line_to(cairo, area.right(), area.centreY());
    setColour(cairo, Theme::GREY.withAlpha(0.35));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
}

void drawNamedFallback(cairo_t* cairo, double width, double height, std::string_view name) {
    drawItemTile(cairo, width, height);
    const Area content = itemContent(width, height);
    setColour(cairo, Theme::LIGHT);
    drawCentredText(cairo, name.empty() ? std::string_view("?") : name, {TextStyle::Face::SansCondensedBold, 9.0},
                    content.centreX(), content.centreY(), content.width);
}

double PictureRandom::next() {
    // xorshift32: small, and the same sequence everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits over 2^24: the result can be 0 but stays below 1, which bounds the ranges
    // the pictures derive from it.
    return (state_ >> 8) / double(1u << 24);
}

}  // namespace Drevik::Host
