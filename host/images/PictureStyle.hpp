#ifndef DREVIK_HOST_IMAGES_PICTURESTYLE_HPP
#define DREVIK_HOST_IMAGES_PICTURESTYLE_HPP

#include <cairo.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Drevik::Host {

// Draws one picture into a context whose user space is the picture's points, (0, 0) at its
// top left; width and height are its size in points.
using PictureDrawing = std::function<void(cairo_t* cairo, double width, double height)>;

// A family's drawings by item name.
using NamedPictures = std::map<std::string, PictureDrawing, std::less<>>;
std::optional<PictureDrawing> findPicture(const NamedPictures& pictures, std::string_view name);

// The product's dark theme.
struct Colour {
    double red, green, blue, alpha = 1.0;
    Colour withAlpha(double a) const { return {red, green, blue, a}; }
};
namespace Theme {
inline constexpr Colour CONTAINER{17 / 255.0, 14 / 255.0, 21 / 255.0};
inline constexpr Colour HEADER{30 / 255.0, 30 / 255.0, 35 / 255.0};
inline constexpr Colour PANEL{48 / 255.0, 48 / 255.0, 48 / 255.0};
inline constexpr Colour ARPEGGIATOR_HEADER{34 / 255.0, 33 / 255.0, 43 / 255.0};
inline constexpr Colour ORANGE{1.0, 0.427, 0.157};
inline constexpr Colour YELLOW{1.0, 0.809, 0.0};
inline constexpr Colour WHITE{1.0, 1.0, 1.0};
inline constexpr Colour LIGHT{0.85, 0.85, 0.85};
inline constexpr Colour GREY{0.6, 0.6, 0.6};
}  // namespace Theme

void setColour(cairo_t* cairo, const Colour& colour);

// A rectangle in points.
struct Area {
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centreX() const { return x + width / 2.0; }
    double centreY() const { return y + height / 2.0; }
    Area inset(double dx, double dy) const { return {x + dx, y + dy, width - 2.0 * dx, height - 2.0 * dy}; }
};

// A closed path round the area with corners of the radius, as a new sub-path.
void roundedRectanglePath(cairo_t* cairo, const Area& area, double radius);

// The dark tile every item picture stands on, filling the whole picture.
void drawItemTile(cairo_t* cairo, double width, double height);
// The part of an item picture its drawing fills, clear of the selector's rounded corners.
Area itemContent(double width, double height);

// A point of a plot: t runs 0..1 left to right, v -1..1 bottom to top.
struct PlotPoint {
    double t, v;
};

// Maps plot points into an area.
struct Plot {
    Area area;
    double x(double t) const { return area.x + t * area.width; }
    double y(double v) const { return area.centreY() - v * area.height / 2.0; }
    void moveTo(cairo_t* cairo, PlotPoint point) const { cairo_move_to(cairo, x(point.t), y(point.v)); }
    void lineTo(cairo_t* cairo, PlotPoint point) const { cairo_line_to(cairo, x(point.t), y(point.v)); }
    // A path through the points.
    void path(cairo_t* cairo, const std::vector<PlotPoint>& points) const;
    // A path through the function's values at `samples` + 1 evenly spaced points of t.
    void path(cairo_t* cairo, const std::function<double(double)>& wave, int samples = 240) const;
};

// Strokes the current path as a bright trace (the waveforms and curves).
void strokeTrace(cairo_t* cairo, const Colour& colour = Theme::ORANGE, double width = 2.2);
// A faint horizontal line through the middle of the area, the waveforms' zero.
void drawZeroLine(cairo_t* cairo, const Area& area);

// The picture of an item no drawing knows: its name as text on the tile.
void drawNamedFallback(cairo_t* cairo, double width, double height, std::string_view name);

// A repeatable sequence of numbers in 0..1 for the pictures' irregular shapes, the same on
// every machine.
class PictureRandom {
public:
    explicit PictureRandom(unsigned seed) : state_(seed * 2654435761u + 1u) {
        if (state_ == 0) state_ = 1;  // xorshift would stay at 0
    }
    double next();

private:
    unsigned state_;
};

}  // namespace Drevik::Host

#endif
