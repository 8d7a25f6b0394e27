// The oscillator types: a waveform of each basic and FM type, a symbol of the instrument each
// physical model imitates.
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "host/images/ItemPictures.hpp"
#include "host/images/PictureText.hpp"

namespace Drevik::Host {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;

// Floor rather than truncation keeps the result in 0..1 for a negative phase too: -0.9 gives 0.1.
// The stacked voices start at negative phases and rely on it.
double fraction(double x) { return x - std::floor(x); }
double saw(double phase) { return 2.0 * fraction(phase) - 1.0; }
double square(double phase) { return fraction(phase) < 0.5 ? 1.0 : -1.0; }

// The band a waveform spans: the tile's content, a little flatter than it is wide.
Plot wavePlot(double width, double height) {
    const Area content = itemContent(width, height);
    return {content.inset(0.0, content.height * 0.17)};
}

// A waveform given as a function of time over the picture, on its zero line.
PictureDrawing waveform(std::function<double(double)> wave) {
    // The function is moved into the drawing, which then owns it and can run again for a redraw. A
    // jump in the wave, such as a saw's reset, becomes a line between two samples 1/480 of the
    // width apart, so it looks vertical.
    return [wave = std::move(wave)](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Plot plot = wavePlot(width, height);
        drawZeroLine(cairo, plot.area);
        plot.path(cairo, wave, 480);
        strokeTrace(cairo);
    };
}

// A waveform given by its corners.
PictureDrawing polyline(std::vector<PlotPoint> points) {
    // Two corners with the same t give a true vertical edge, which sampling would only
    // approximate: the pulse rises at 0.08 and falls at 0.22, then repeats half a picture later.
    return [points = std::move(points)](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Plot plot = wavePlot(width, height);
        drawZeroLine(cairo, plot.area);
        plot.path(cairo, points);
        strokeTrace(cairo);
    };
}

// Three of one waveform stacked, each a little ahead of the last: the detuned voices.
PictureDrawing stacked(double (*shape)(double)) {
    return [shape](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Area content = itemContent(width, height);
        const double row = content.height / 3.0;
        for (int voice = 0; voice < 3; ++voice) {
            const Plot plot{Area{content.x, content.y + voice * row, content.width, row}.inset(0.0, row * 0.2)};
            // Two periods per voice, the offset moving the edges left as the voice number rises:
            // the saw resets at t = 0.45, 0.415 and 0.38 from top to bottom.
            plot.path(
                cairo, [shape, voice](double t) { return shape(2.0 * t - 0.9 + 0.07 * voice); }, 480);
            strokeTrace(cairo, Theme::ORANGE.withAlpha(1.0 - 0.22 * voice), 1.8);
        }
    };
}

void dashedVertical(cairo_t* cairo, double x, const Area& area) {
    const double dashes[] = {2.0, 2.0};
    // Saved and restored so that the dash pattern does not carry over into the solid strokes drawn
    // afterwards.
    cairo_save(cairo);
    cairo_set_dash(cairo, dashes, 2, 0.0);
    cairo_move_to(cairo, x, area.y);
    cairo_line_to(cairo, x, area.bottom());
    setColour(cairo, Theme::GREY.withAlpha(0.6));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

// Hard sync: a faster saw restarted at every period of the note, the periods marked.
void drawSyncSaw(cairo_t* cairo, double width, double height) {
    drawItemTile(cairo, width, height);
    const Plot plot = wavePlot(width, height);
    drawZeroLine(cairo, plot.area);
    dashedVertical(cairo, plot.x(0.5), plot.area.inset(0.0, -4.0));
    // The inner phase runs from 0 to 2.6 in each half of the picture and is cut off there: two
    // whole teeth and a third that reaches saw(2.6) = 0.2 before the restart at -1. The dense
    // sampling keeps the steep edges sharp.
    plot.path(
        cairo, [](double t) { return saw(2.6 * fraction(2.0 * t)); }, 960);
    strokeTrace(cairo);
}

// Ring modulation: a carrier inside the slow sine that multiplies it, the sine drawn faint.
void drawAm(cairo_t* cairo, double width, double height) {
    drawItemTile(cairo, width, height);
    const Plot plot = wavePlot(width, height);
    const double dashes[] = {2.0, 2.0};
    cairo_save(cairo);
    cairo_set_dash(cairo, dashes, 2, 0.0);
    // Both signs go into one path, as a new curve begins with a move, so a single dashed stroke
    // draws the two halves of the envelope.
    for (double sign : {1.0, -1.0}) {
        plot.path(cairo, [sign](double t) { return sign * std::sin(TAU * t); });
    }
    setColour(cairo, Theme::GREY.withAlpha(0.7));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
    cairo_restore(cairo);
    // Eight carrier cycles under one envelope period. The product cannot pass the dashed curves,
    // since the carrier stays within -1..1, and it is zero where they cross, at t = 0.5.
    plot.path(
        cairo, [](double t) { return std::sin(TAU * t) * std::sin(TAU * 8.0 * t); }, 480);
    strokeTrace(cairo, Theme::ORANGE, 1.8);
}

// The wandering pitch: teeth of uneven length and height, a shifted ghost of them behind.
void drawUnstable(cairo_t* cairo, double width, double height) {
    drawItemTile(cairo, width, height);
    const Plot plot = wavePlot(width, height);
    drawZeroLine(cairo, plot.area);
    // Builds a rising edge to each top and a vertical drop to a floor that sinks from -0.55 to
    // -0.85 over the four teeth. The start plus the four lengths has to stay within 1, the right
    // end of the plot; both calls end at 0.98.
    const auto teeth = [](const double(&lengths)[4], const double(&tops)[4], double start) {
        std::vector<PlotPoint> points{{start, -0.8}};
        double t = start;
        for (int i = 0; i < 4; ++i) {
            t += lengths[i];
            points.push_back({t, tops[i]});
            points.push_back({t, -0.55 - 0.1 * i});
        }
        return points;
    };
    plot.path(cairo, teeth({0.27, 0.21, 0.25, 0.19}, {0.7, 1.0, 0.55, 0.9}, 0.06));
    strokeTrace(cairo, Theme::GREY.withAlpha(0.45), 1.6);
    plot.path(cairo, teeth({0.30, 0.18, 0.28, 0.22}, {0.95, 0.65, 1.0, 0.7}, 0.0));
    strokeTrace(cairo);
}

// Noise with a pitch in it: a sine roughened by low-passed noise.
void drawPitchedNoise(cairo_t* cairo, double width, double height) {
    PictureRandom random(6);
    // 97 values make 96 intervals, so the 480 steps below give five per interval: straight ramps
    // between random levels, smoother than fresh noise at each sample.
    std::vector<double> noise(97);
    for (double& value : noise) value = 2.0 * random.next() - 1.0;
    drawItemTile(cairo, width, height);
    const Plot plot = wavePlot(width, height);
    drawZeroLine(cairo, plot.area);
    plot.path(
        cairo,
        [&noise](double t) {
            const double position = t * (noise.size() - 1);
            // At t = 1 the position is 96, and index + 1 would run past the table; clamping to 95
            // gives a blend of exactly 1 instead, which yields the last value.
            const auto index = std::min<std::size_t>(std::size_t(position), noise.size() - 2);
            const double rough = noise[index] + (noise[index + 1] - noise[index]) * (position - index);
            return 0.72 * std::sin(TAU * 2.0 * t) + 0.28 * rough;
        },
        480);
    strokeTrace(cairo, Theme::ORANGE, 1.6);
}

// FM at carrier : modulator = c : m, over one period of both, the ratio written under it.
std::optional<PictureDrawing> fmPicture(std::string_view name) {
    // "fm_<carrier>_<modulator>"
    constexpr std::string_view PREFIX = "fm_";
    if (!name.starts_with(PREFIX)) return std::nullopt;
    const std::string_view parts = name.substr(PREFIX.size());
    const auto separator = parts.find('_');
    if (separator == std::string_view::npos) return std::nullopt;
    int carrier = 0, modulator = 0;
    // The whole text must be a number from 1 to 16: the end check turns away trailing characters,
    // so "fm_1_2_3" fails on its second part, "2_3". An empty part fails through the error code,
    // and the range check refuses zero and negative numbers.
    const auto parse = [](std::string_view text, int& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 16;
    };
    if (!parse(parts.substr(0, separator), carrier) || !parse(parts.substr(separator + 1), modulator)) {
        return std::nullopt;
    }
    // Written from the parsed numbers, not from the name, so leading zeros disappear: "fm_01_2"
    // reads 1:2.
    const std::string ratio = std::to_string(carrier) + ":" + std::to_string(modulator);
    return [carrier, modulator, ratio](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Area content = itemContent(width, height);
        const Plot plot{Area{content.x, content.y, content.width, content.height * 0.74}.inset(0.0, 3.0)};
        drawZeroLine(cairo, plot.area);
        // A deeper index for the slow modulators, so every ratio shows its bends.
        const double index = modulator < carrier ? 1.6 : 1.1;
        // Whole numbers of cycles over t = 0..1 bring the curve back to its starting value, 0.
        // With a carrier of 16, 720 samples still give 45 per carrier cycle.
        plot.path(
            cairo, [=](double t) { return std::sin(TAU * carrier * t + index * std::sin(TAU * modulator * t)); }, 720);
        strokeTrace(cairo, Theme::ORANGE, 1.7);
        setColour(cairo, Theme::LIGHT);
        drawCentredText(cairo, ratio, {TextStyle::Face::SansCondensedBold, 11.0}, content.centreX(),
                        content.bottom() - 5.0);
    };
}

// The physical models' instruments. Each draws in the content square, scaled from a 48-point
// design.
using SymbolDrawing = void (*)(cairo_t* cairo);

PictureDrawing symbol(SymbolDrawing draw) {
    return [draw](cairo_t* cairo, double width, double height) {
        drawItemTile(cairo, width, height);
        const Area content = itemContent(width, height);
        const double side = std::min(content.width, content.height);
        cairo_save(cairo);
        // Translation comes before scaling so the offset is in tile units. For content 60 by 36
        // the square's side is 36, it starts 12 from the content's left edge, and design units
        // shrink by 0.75; line widths shrink with them, so a stroke 2 wide comes out 1.5 wide.
        cairo_translate(cairo, content.centreX() - side / 2.0, content.centreY() - side / 2.0);
        cairo_scale(cairo, side / 48.0, side / 48.0);
        draw(cairo);
        cairo_restore(cairo);
    };
}

// Expects an empty path: with a current point left over, cairo_arc would first draw a line to the
// disc. The callers stroke before placing their pegs.
void peg(cairo_t* cairo, double x, double y) {
    cairo_arc(cairo, x, y, 2.6, 0.0, TAU);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
}

// A string stretched between its two pegs.
void drawString(cairo_t* cairo, double y) {
    cairo_move_to(cairo, 3.0, y);
    cairo_line_to(cairo, 45.0, y);
    strokeTrace(cairo);
    peg(cairo, 3.0, y);
    peg(cairo, 45.0, y);
}

void restingString(cairo_t* cairo, double y) {
    const double dashes[] = {1.5, 2.0};
    cairo_save(cairo);
    cairo_set_dash(cairo, dashes, 2, 0.0);
    cairo_move_to(cairo, 3.0, y);
    cairo_line_to(cairo, 45.0, y);
    setColour(cairo, Theme::GREY.withAlpha(0.5));
    cairo_set_line_width(cairo, 1.0);
    cairo_stroke(cairo);
    cairo_restore(cairo);
}

void drawPluckedString(cairo_t* cairo) {
    restingString(cairo, 32.0);
    cairo_move_to(cairo, 3.0, 32.0);
    cairo_line_to(cairo, 16.0, 22.0);
    cairo_line_to(cairo, 45.0, 32.0);
    strokeTrace(cairo);
    peg(cairo, 3.0, 32.0);
    peg(cairo, 45.0, 32.0);
    // The plectrum, its tip on the string where it is pulled.
    cairo_move_to(cairo, 16.0, 21.0);
    cairo_curve_to(cairo, 10.0, 15.0, 8.0, 9.0, 11.5, 6.5);
    cairo_curve_to(cairo, 14.0, 4.5, 18.0, 4.5, 20.5, 6.5);
    cairo_curve_to(cairo, 24.0, 9.0, 22.0, 15.0, 16.0, 21.0);
    cairo_close_path(cairo);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
}

void drawStruckString(cairo_t* cairo) {
    drawString(cairo, 20.0);
    // The hammer: a felt head on a slanted shank, striking from below.
    cairo_move_to(cairo, 24.0, 30.0);
    cairo_line_to(cairo, 34.0, 46.0);
    setColour(cairo, Theme::LIGHT);
    cairo_set_line_width(cairo, 3.0);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cairo);
    // Points are transformed as they enter the path, so the rotation can be undone before the
    // fill. The turn of -0.56 radians sets the head at a right angle to the shank, whose run of 10
    // by 16 leans by atan(10 / 16) = 0.56.
    cairo_save(cairo);
    cairo_translate(cairo, 23.0, 26.5);
    cairo_rotate(cairo, -0.56);
    cairo_new_sub_path(cairo);
    // Two half circles joined by straight sides: a capsule 19 long and 9 high. Where the end angle
    // is below the start, cairo_arc adds a full turn, so the right cap bulges outwards.
    cairo_arc(cairo, -5.0, 0.0, 4.5, TAU / 4.0, 3.0 * TAU / 4.0);
    cairo_arc(cairo, 5.0, 0.0, 4.5, 3.0 * TAU / 4.0, TAU / 4.0);
    cairo_close_path(cairo);
    cairo_restore(cairo);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
    // The ring of the strike.
    for (double x : {14.0, 32.0}) {
        cairo_move_to(cairo, x, 14.0);
        cairo_line_to(cairo, x + (x < 20.0 ? -2.5 : 2.5), 9.0);
    }
    strokeTrace(cairo, Theme::YELLOW, 1.6);
}

void drawBowedString(cairo_t* cairo) {
    // The string swinging: its resting line and the lens its motion fills.
    cairo_move_to(cairo, 3.0, 24.0);
    // Out along the top and back along the bottom, mirrored about y = 24, where the string itself
    // is then laid over the lens.
    cairo_curve_to(cairo, 16.0, 17.0, 32.0, 17.0, 45.0, 24.0);
    cairo_curve_to(cairo, 32.0, 31.0, 16.0, 31.0, 3.0, 24.0);
    setColour(cairo, Theme::ORANGE.withAlpha(0.25));
    cairo_fill_preserve(cairo);
    strokeTrace(cairo, Theme::ORANGE.withAlpha(0.6), 1.0);
    drawString(cairo, 24.0);
    // The bow across it: a curved stick over straight hair, the frog at the lower end.
    cairo_move_to(cairo, 8.0, 44.0);
    cairo_line_to(cairo, 42.0, 4.0);
    strokeTrace(cairo, Theme::LIGHT, 1.3);
    cairo_move_to(cairo, 11.0, 45.5);
    cairo_curve_to(cairo, 24.0, 32.0, 34.0, 20.0, 44.0, 5.5);
    strokeTrace(cairo, Theme::LIGHT, 2.4);
    cairo_save(cairo);
    cairo_translate(cairo, 9.5, 44.5);
    // Turns the frog to the line of the hair, which runs 34 across and 40 up: atan(40 / 34) is
    // about 0.87.
    cairo_rotate(cairo, -0.87);
    cairo_rectangle(cairo, -3.5, -1.0, 7.0, 4.5);
    cairo_restore(cairo);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
}

// Organ pipes: bodies, mouths and feet, and breath at the mouths.
void drawBlownPipe(cairo_t* cairo) {
    struct Pipe {
        double x, top;
    };
    // Three bodies 9 wide at steps of 13.5 span 6 to 42, centred in the design. Within a pipe the
    // mouth is painted last because it lies over the filled body.
    for (const Pipe pipe : {Pipe{6.0, 14.0}, Pipe{19.5, 3.0}, Pipe{33.0, 10.0}}) {
        const double w = 9.0, mouth = 34.0, foot = 46.0;
        cairo_rectangle(cairo, pipe.x, pipe.top, w, mouth - pipe.top);
        setColour(cairo, Theme::ORANGE.withAlpha(0.22));
        cairo_fill_preserve(cairo);
        strokeTrace(cairo, Theme::ORANGE, 1.8);
        cairo_move_to(cairo, pipe.x, mouth);
        cairo_line_to(cairo, pipe.x + w / 2.0 - 1.2, foot);
        cairo_line_to(cairo, pipe.x + w / 2.0 + 1.2, foot);
        cairo_line_to(cairo, pipe.x + w, mouth);
        strokeTrace(cairo, Theme::ORANGE, 1.8);
        // The mouth: a dark cut with its upper lip.
        cairo_rectangle(cairo, pipe.x + 2.0, mouth - 5.5, w - 4.0, 3.5);
        setColour(cairo, Theme::CONTAINER);
        cairo_fill_preserve(cairo);
        strokeTrace(cairo, Theme::LIGHT, 1.0);
    }
}

void drawBell(cairo_t* cairo) {
    cairo_move_to(cairo, 24.0, 5.0);
    // The left side from crown to rim, then the right side as its mirror about x = 24: a change to
    // one half needs the same change in the other.
    cairo_curve_to(cairo, 15.0, 5.0, 14.0, 12.0, 13.5, 20.0);
    cairo_curve_to(cairo, 13.0, 28.0, 11.0, 33.0, 6.0, 37.0);
    cairo_line_to(cairo, 42.0, 37.0);
    cairo_curve_to(cairo, 37.0, 33.0, 35.0, 28.0, 34.5, 20.0);
    cairo_curve_to(cairo, 34.0, 12.0, 33.0, 5.0, 24.0, 5.0);
    cairo_close_path(cairo);
    setColour(cairo, Theme::ORANGE.withAlpha(0.3));
    cairo_fill_preserve(cairo);
    strokeTrace(cairo);
    // The clapper under the lip, the loop on the crown.
    cairo_arc(cairo, 24.0, 41.5, 3.3, 0.0, TAU);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
    cairo_arc(cairo, 24.0, 3.0, 2.2, 0.0, TAU);
    strokeTrace(cairo, Theme::LIGHT, 1.4);
    // The ring of it, either side.
    for (double side : {-1.0, 1.0}) {
        for (double r : {5.0, 9.0}) {
            cairo_new_sub_path(cairo);
            const double centre = side < 0 ? 0.0 : std::numbers::pi;
            cairo_arc(cairo, 24.0 + side * (16.0 + r), 22.0, r, centre - 0.55, centre + 0.55);
        }
    }
    strokeTrace(cairo, Theme::YELLOW, 1.3);
}

void drawRobot(cairo_t* cairo) {
    // Antenna.
    cairo_move_to(cairo, 24.0, 12.0);
    cairo_line_to(cairo, 24.0, 5.5);
    strokeTrace(cairo, Theme::LIGHT, 1.6);
    cairo_arc(cairo, 24.0, 4.0, 2.5, 0.0, TAU);
    setColour(cairo, Theme::YELLOW);
    cairo_fill(cairo);
    // Ears.
    cairo_rectangle(cairo, 5.0, 21.0, 4.0, 10.0);
    // The ears end exactly at the head's sides, 9 and 39, and are filled before it so its outline
    // covers the seams.
    cairo_rectangle(cairo, 39.0, 21.0, 4.0, 10.0);
    setColour(cairo, Theme::LIGHT);
    cairo_fill(cairo);
    // Head.
    const double x = 9.0, y = 12.0, w = 30.0, h = 30.0, r = 5.0;
    cairo_new_sub_path(cairo);
    // Four quarter arcs clockwise from the top right; cairo joins the end of one to the start of
    // the next, which supplies the straight sides.
    cairo_arc(cairo, x + w - r, y + r, r, -TAU / 4.0, 0.0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0.0, TAU / 4.0);
    cairo_arc(cairo, x + r, y + h - r, r, TAU / 4.0, TAU / 2.0);
    cairo_arc(cairo, x + r, y + r, r, TAU / 2.0, 3.0 * TAU / 4.0);
    cairo_close_path(cairo);
    setColour(cairo, Theme::ORANGE.withAlpha(0.22));
    cairo_fill_preserve(cairo);
    strokeTrace(cairo);
    // Eyes.
    for (double eye : {17.5, 30.5}) cairo_arc(cairo, eye, 22.5, 3.6, 0.0, TAU);
    // The two eyes form one subpath, but the line joining them runs along y = 22.5 and encloses no
    // area, so the fill shows two separate discs. A stroke would reveal it.
    setColour(cairo, Theme::YELLOW);
    cairo_fill(cairo);
    // A grille mouth.
    cairo_rectangle(cairo, 15.0, 31.0, 18.0, 6.0);
    strokeTrace(cairo, Theme::LIGHT, 1.4);
    // Bars at 19.5, 24 and 28.5 split the mouth, 15 to 33, into four equal gaps; the next, 33, is
    // its right edge and fails the test.
    for (double bar = 19.5; bar < 32.0; bar += 4.5) {
        cairo_move_to(cairo, bar, 31.0);
        cairo_line_to(cairo, bar, 37.0);
    }
    strokeTrace(cairo, Theme::LIGHT, 1.2);
}

// Breath: gusts that curl at their ends.
void drawBreath(cairo_t* cairo) {
    cairo_move_to(cairo, 3.0, 17.0);
    cairo_line_to(cairo, 32.0, 17.0);
    // The large arc starts where the line ended, (32, 17), and stops after three quarters of a
    // turn at (26, 11), where the tighter arc takes over, so no joining line shows.
    cairo_arc_negative(cairo, 32.0, 11.0, 6.0, TAU / 4.0, -TAU / 2.0);
    cairo_arc_negative(cairo, 29.5, 11.0, 3.5, -TAU / 2.0, -TAU / 4.0 - 1.2);
    cairo_move_to(cairo, 8.0, 26.0);
    cairo_line_to(cairo, 40.0, 26.0);
    cairo_move_to(cairo, 3.0, 35.0);
    cairo_line_to(cairo, 26.0, 35.0);
    cairo_arc(cairo, 26.0, 40.5, 5.5, -TAU / 4.0, TAU / 2.0);
    cairo_arc(cairo, 23.5, 40.5, 3.0, TAU / 2.0, TAU / 4.0 + 1.2);
    strokeTrace(cairo, Theme::ORANGE, 2.6);
}

const NamedPictures& namedOscillatorPictures() {
    // Built on the first call and kept for later ones, which avoids depending on the start-up
    // order of globals.
    static const NamedPictures pictures{
        {"basic_saw", waveform([](double t) { return saw(2.0 * t); })},
        {"basic_pulse", polyline({{0.0, -1.0},
                                  {0.08, -1.0},
                                  {0.08, 1.0},
                                  {0.22, 1.0},
                                  {0.22, -1.0},
                                  {0.58, -1.0},
                                  {0.58, 1.0},
                                  {0.72, 1.0},
                                  {0.72, -1.0},
                                  {1.0, -1.0}})},
        {"basic_triangle",
         polyline({{0.0, 0.0}, {0.125, 1.0}, {0.375, -1.0}, {0.625, 1.0}, {0.875, -1.0}, {1.0, 0.0}})},
        {"basic_3xsaw", stacked(saw)},
        {"basic_3xsqu", stacked(square)},
        {"basic_fmsaw", waveform([](double t) { return saw(2.5 * t + 0.05 * std::sin(TAU * 10.0 * t)); })},
        {"basic_syncsaw", drawSyncSaw},
        {"basic_am", drawAm},
        {"basic_unstable", drawUnstable},
        {"basic_pitchnoise", drawPitchedNoise},
        {"pyscl_plkstr", symbol(drawPluckedString)},
        {"pyscl_strkstr", symbol(drawStruckString)},
        {"pyscl_bowstr", symbol(drawBowedString)},
        {"pyscl_blwpipe", symbol(drawBlownPipe)},
        {"pyscl_bell", symbol(drawBell)},
        {"pyscl_robot", symbol(drawRobot)},
        {"pyscl_breath", symbol(drawBreath)},
    };
    return pictures;
}

}  // namespace

std::optional<PictureDrawing> oscillatorPicture(std::string_view name) {
    // The table goes first; what it lacks is tried as an FM name, whose picture is built afresh on
    // each lookup. That spares a table entry for each of the 256 ratios.
    if (auto picture = findPicture(namedOscillatorPictures(), name)) return picture;
    return fmPicture(name);
}

}  // namespace Drevik::Host
