// The filter types: each one's magnitude response, level in decibels over frequency.
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "host/images/ItemPictures.hpp"
#include "host/images/PictureText.hpp"

namespace Drevik::Host {
namespace {

using Complex = std::complex<double>;
constexpr double TAU = 2.0 * std::numbers::pi;

// A response: its gain at a point t (0..1) of the picture's frequency axis.
using Response = double (*)(double t);

// The analogue prototypes over six octaves, the cutoff in the middle.
Complex frequencyAt(double t) { return {0.0, std::exp2(6.0 * t - 3.0)}; }
// The denominator the filters share. At the cutoff s is i, so s * s + 1 cancels and i / q remains:
// a low pass built on it has the gain q there.
Complex twoPole(Complex s, double q) { return s * s + s / q + 1.0; }

// With q = 2 the gain at the cutoff is 2, about 6 dB, which stays below the picture's 12 dB top.
double lowPass12(double t) { return std::abs(1.0 / twoPole(frequencyAt(t), 2.0)); }
double lowPass24(double t) {
    const Complex s = frequencyAt(t);
    return std::abs(1.0 / (twoPole(s, 0.6) * twoPole(s, 2.2)));
}
// Dividing s by the same q as the denominator's makes the peak exactly 1, or 0 dB.
double bandPass(double t) {
    const Complex s = frequencyAt(t);
    return std::abs((s / 2.5) / twoPole(s, 2.5));
}
double highPass(double t) {
    const Complex s = frequencyAt(t);
    return std::abs(s * s / twoPole(s, 2.0));
}
// The numerator is zero at the cutoff, so the gain there is 0 and the drawing code must bear it.
double notch(double t) {
    const Complex s = frequencyAt(t);
    return std::abs((s * s + 1.0) / twoPole(s, 0.8));
}
// The combs over linear frequency: the delayed copy added (peaks at the multiples of the
// comb's frequency) or subtracted (peaks between them).
double combOf(double t, double sign) { return std::abs(1.0 + sign * 0.8 * std::polar(1.0, -TAU * 3.5 * t)); }
// Swings between 1.8 (about 5 dB) at t = 0 and 0.2 (about -14 dB) at t = 1, after three and a half
// turns.
double combPositive(double t) { return combOf(t, 1.0); }
double combNegative(double t) { return combOf(t, -1.0); }

// topDb must be above bottomDb, because the drawing divides by their difference.
struct Curve {
    Response response;
    double topDb, bottomDb;
    const char* caption;  // written where the curve leaves room; may be empty
    bool captionLeft;
    double captionSize = 10.0;
};

PictureDrawing responsePicture(Curve curve) {
    // The curve is captured by value, as the parameter is gone by the time the drawing runs.
    return [curve](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Area area = itemContent(width, height).inset(0.0, 2.0);
        // Levels outside the range stick to its edges. With 12 to -48 dB, 0 dB lies 12 / 60 = 0.2
        // of the height below the top.
        const auto yOf = [&](double db) {
            const double clamped = std::clamp(db, curve.bottomDb, curve.topDb);
            return area.y + (curve.topDb - clamped) / (curve.topDb - curve.bottomDb) * area.height;
        };
        // 0 dB and the cutoff, faint.
        const double dashes[] = {2.0, 2.0};
        // Save and restore keep the dashes and the thin line from reaching the curve's stroke.
        cairo_save(cairo);
        cairo_set_dash(cairo, dashes, 2, 0.0);
        cairo_move_to(cairo, area.x, yOf(0.0));
        cairo_line_to(cairo, area.right(), yOf(0.0));
        setColour(cairo, Theme::GREY.withAlpha(0.5));
        cairo_set_line_width(cairo, 1.0);
        cairo_stroke(cairo);
        cairo_restore(cairo);

        const int samples = 240;
        for (int i = 0; i <= samples; ++i) {
            const double t = double(i) / samples;
            // The floor of 1e-9 keeps the logarithm finite where a gain is 0: it gives -180 dB,
            // which yOf clamps to the bottom.
            const double db = 20.0 * std::log10(std::max(curve.response(t), 1e-9));
            // The stroke above emptied the path, so the first cairo_line_to acts as a move and the
            // trace starts at its own first point.
            cairo_line_to(cairo, area.x + t * area.width, yOf(db));
        }
        // Copied while it is still the open curve: the fill closes the path along the bottom edge
        // and then consumes it, and the stroke must not draw those edges. The copy is ours to
        // destroy.
        cairo_path_t* trace = cairo_copy_path(cairo);
        cairo_line_to(cairo, area.right(), area.bottom());
        cairo_line_to(cairo, area.x, area.bottom());
        cairo_close_path(cairo);
        setColour(cairo, Theme::ORANGE.withAlpha(0.22));
        cairo_fill(cairo);
        cairo_append_path(cairo, trace);
        cairo_path_destroy(trace);
        strokeTrace(cairo);

        if (*curve.caption) {
            setColour(cairo, Theme::LIGHT);
            const double x = curve.captionLeft ? area.x + 8.0 : area.right() - 8.0;
            drawCentredText(cairo, curve.caption, {TextStyle::Face::SansCondensedBold, curve.captionSize}, x,
                            area.bottom() - 6.5);
        }
    };
}

const NamedPictures& namedFilterPictures() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const NamedPictures pictures{
        {"flt_lp12", responsePicture({lowPass12, 12.0, -48.0, "12", true})},
        {"flt_lp24", responsePicture({lowPass24, 12.0, -48.0, "24", true})},
        {"flt_bp", responsePicture({bandPass, 6.0, -36.0, "", true})},
        {"flt_hp", responsePicture({highPass, 12.0, -48.0, "", true})},
        {"flt_notch", responsePicture({notch, 6.0, -36.0, "", true})},
        {"flt_comb_pos", responsePicture({combPositive, 9.0, -21.0, "+", false, 15.0})},
        {"flt_comb_neg", responsePicture({combNegative, 9.0, -21.0, "\u2212", false, 15.0})},
    };
    return pictures;
}

}  // namespace

std::optional<PictureDrawing> filterPicture(std::string_view name) { return findPicture(namedFilterPictures(), name); }

}  // namespace Drevik::Host
