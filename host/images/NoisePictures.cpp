// The noise types: the filtered noises by the shape of their spectrum, the others by the texture
// of their signal.
#include <cmath>
#include <numbers>
#include <string>

#include "host/images/ItemPictures.hpp"

namespace Drevik::Host {
namespace {

// A noise spectrum over log frequency: the filter's shape (0..1 of full level) roughened
// bar by bar, filled beneath.
PictureDrawing spectrum(double (*shape)(double), unsigned seed) {
    return [shape, seed](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Area content = itemContent(width, height);
        // Seeded inside the drawing, so a redraw repeats the same bars instead of flickering.
        PictureRandom random(seed);
        const int bins = 44;
        // A call advances the random sequence, so it is made once per bin, left to right; a second
        // call for the same bin would give another height. The random factor lies between 0.68 and
        // 1, so it can only lower the shape, and the floor of 0.02 keeps a sliver where the filter
        // lets almost nothing through.
        const auto level = [&](int bin) {
            const double t = (bin + 0.5) / bins;
            return std::max(0.02, shape(t) * (1.0 - 0.32 * random.next()));
        };
        cairo_move_to(cairo, content.x, content.bottom());
        for (int bin = 0; bin < bins; ++bin) {
            cairo_line_to(cairo, content.x + content.width * (bin + 0.5) / bins,
                          content.bottom() - level(bin) * content.height);
        }
        cairo_line_to(cairo, content.right(), content.bottom());
        cairo_close_path(cairo);
        setColour(cairo, Theme::ORANGE.withAlpha(0.35));
        cairo_fill_preserve(cairo);
        strokeTrace(cairo, Theme::ORANGE, 1.3);
        // The floor of the spectrum.
        cairo_move_to(cairo, content.x, content.bottom() - 0.5);
        cairo_line_to(cairo, content.right(), content.bottom() - 0.5);
        strokeTrace(cairo, Theme::GREY.withAlpha(0.6), 1.0);
    };
}

// Flat, then steep past the knee: about 0.65 at t = 0.42, but 0.06 at t = 0.84, where the power
// term is 2^8 = 256.
double lowPassShape(double t) { return 0.92 / std::sqrt(1.0 + std::pow(t / 0.42, 8.0)); }
// The low-pass curve mirrored, so its knee falls at 1 - 0.42 = 0.58.
double highPassShape(double t) { return lowPassShape(1.0 - t); }
// Peaks at 0.92 in the middle and falls to 0.92 / e, about 0.34, at t = 0.34 and 0.66.
double bandPassShape(double t) { return 0.92 * std::exp(-std::pow((t - 0.5) / 0.16, 2.0)); }

// Grains: specks of many sizes scattered over the tile.
void drawGrain(cairo_t* cairo, double width, double height) {
    drawItemTile(cairo, width, height);
    const Area content = itemContent(width, height);
    PictureRandom random(3);
    for (int grain = 0; grain < 30; ++grain) {
        const double x = content.x + 2.0 + random.next() * (content.width - 4.0);
        const double y = content.y + 2.0 + random.next() * (content.height - 4.0);
        // Multiplying two draws favours small values: the radius runs from 1 to 3.6 but averages
        // about 1.65, so big specks are rare.
        const double radius = 1.0 + 2.6 * random.next() * random.next();
        cairo_arc(cairo, x, y, radius, 0.0, 2.0 * std::numbers::pi);
        setColour(cairo, (grain % 3 == 0 ? Theme::LIGHT : Theme::ORANGE).withAlpha(0.55 + 0.45 * random.next()));
        cairo_fill(cairo);
    }
}

// Digital noise: random levels held, a staircase.
void drawDigital(cairo_t* cairo, double width, double height) {
    drawItemTile(cairo, width, height);
    const Plot plot{itemContent(width, height).inset(0.0, 5.0)};
    drawZeroLine(cairo, plot.area);
    PictureRandom random(4);
    const int steps = 11;
    std::vector<PlotPoint> points;
    for (int step = 0; step < steps; ++step) {
        const double v = 1.9 * random.next() - 0.95;
        // Two points per level: the next step starts at the t where this one ended, which makes
        // the riser vertical.
        points.push_back({double(step) / steps, v});
        points.push_back({double(step + 1) / steps, v});
    }
    plot.path(cairo, points);
    strokeTrace(cairo, Theme::ORANGE, 1.8);
}

// Impulses on the zero line: a few tall clicks, or many small grains of sand.
PictureDrawing impulses(int count, double tallest, double spread, unsigned seed) {
    return [=](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Plot plot{itemContent(width, height).inset(0.0, 2.0)};
        drawZeroLine(cairo, plot.area);
        PictureRandom random(seed);
        for (int i = 0; i < count; ++i) {
            // With a spread below 1 a peak stays in its own slot of width 1 / count: for 5 clicks
            // and 0.6 the first lands between 0.04 and 0.16, the second not before 0.24.
            const double t = (i + 0.5 + spread * (random.next() - 0.5)) / count;
            const double size = tallest * (0.35 + 0.65 * random.next());
            // The third draw happens only above 8 impulses, so moving that limit can also change
            // the positions and sizes that follow. A few clicks point up; sand goes both ways.
            const double sign = count > 8 && random.next() < 0.5 ? -1.0 : 1.0;
            plot.moveTo(cairo, {t - 0.012, 0.0});
            plot.lineTo(cairo, {t, sign * size});
            plot.lineTo(cairo, {t + 0.012, -sign * size * 0.3});
            plot.lineTo(cairo, {t + 0.024, 0.0});
        }
        strokeTrace(cairo, Theme::ORANGE, count > 8 ? 1.1 : 1.7);
    };
}

const NamedPictures& namedNoisePictures() {
    static const NamedPictures pictures{
        {"noise_lpf", spectrum(lowPassShape, 0)},
        {"noise_bpf", spectrum(bandPassShape, 1)},
        {"noise_hpf", spectrum(highPassShape, 2)},
        {"noise_grain", drawGrain},
        {"noise_digital", drawDigital},
        {"pulse_click", impulses(5, 0.95, 0.6, 5)},
        {"pulse_sand", impulses(26, 0.45, 0.9, 6)},
    };
    return pictures;
}

}  // namespace

std::optional<PictureDrawing> noisePicture(std::string_view name) { return findPicture(namedNoisePictures(), name); }

}  // namespace Drevik::Host
