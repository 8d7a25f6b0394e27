/*
 * Draws the controls as vector shapes and text into the current graphics context, which therefore
 * has to exist before a drawing method is called. Knobs, sliders, switches, buttons, lamps and
 * shapers come in pairs: the WithFrame method sets up a canvas of fixed size stretched to the
 * frame, and the Symbol method draws in that canvas's units. Keys, the status badge and the step
 * button work directly in frame coordinates, while the program slider uses fixed coordinates from
 * the context's origin. Shapes are painted back to front, so the order of the fill and stroke
 * calls decides what stays visible.
 */
#include "painter/artwork/Drevik_StyleKit.hpp"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "painter/artwork/ShaperLabels.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIFont.hpp"

namespace Drevik {

using UIKit::CGContextRef;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::NSStringAttributes;
using UIKit::NSTextAlignment;
using UIKit::UIBezierPath;
using UIKit::UIColor;
using UIKit::UIFont;
using UIKit::UIGraphicsGetCurrentContext;

namespace {

// The sixteen kit colours, made together on first use.
struct KitColours {
    // The initialisers run in declaration order when the one instance is built; rgb is static, so
    // they can call it before the object is complete.
    UIColor base = rgb(0.385, 0.385, 0.385);
    UIColor basePressed = rgb(0.092, 0.286, 0.371);
    UIColor baseDisabled = rgb(0.508, 0.694, 0.824);
    UIColor top = rgb(0.711, 0.711, 0.711);
    UIColor topPressed = rgb(0.224, 0.216, 0.216);
    UIColor topSelected = rgb(0.759, 0.829, 0.867);
    UIColor topFrame = rgb(0.392, 0.392, 0.392);
    UIColor label = rgb(0.362, 0.461, 0.513);
    UIColor labelSelected = rgb(0.155, 0.198, 0.22);
    // The mark, the lit lamp and the top gauge share one orange but are separate fields, so one
    // can be changed without moving the others. The same holds for markDisabled and lampOff.
    UIColor mark = rgb(1, 0.427, 0.157);
    UIColor markDisabled = rgb(0.47, 0.47, 0.47);
    UIColor lampOn = rgb(1, 0.427, 0.157);
    UIColor lampOff = rgb(0.47, 0.47, 0.47);
    UIColor lampLighted = rgb(1, 0.809, 0);
    UIColor gaugeBase = rgb(0.85, 0.85, 0.85);
    UIColor gaugeTop = rgb(1, 0.427, 0.157);

    static UIColor rgb(double red, double green, double blue) { return UIColor::colorWithRed(red, green, blue, 1); }
};

// The function-local static is initialised once, even if several threads arrive together. Callers
// get references into it, which stay valid because the object lives until the program ends.
const KitColours& kit() {
    static const KitColours colours;
    return colours;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Runs a symbol laid out on a canvas of the given size, stretched to the frame.
template <typename Drawing>
void drawOnCanvas(const CGRect& frame, double canvasWidth, double canvasHeight, Drawing&& drawing) {
    // The context is saved first because clip and transform would otherwise leak into whatever the
    // caller draws next.
    CGContextRef context = UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    // Clipping comes before the transform, since the frame is given in the caller's coordinates
    // and not in canvas units.
    UIKit::CGContextClipToRect(context, frame);
    // Translating before scaling keeps the frame's origin unscaled. For a 50 by 50 frame at (20,
    // 10) and a 100 by 100 canvas the scale is 0.5, and the canvas point (50, 50) lands at (45,
    // 35). Width and height scale separately, so a frame of other proportions distorts the symbol.
    UIKit::CGContextTranslateCTM(context, UIKit::CGRectGetMinX(frame), UIKit::CGRectGetMinY(frame));
    UIKit::CGContextScaleCTM(context, UIKit::CGRectGetWidth(frame) / canvasWidth,
                             UIKit::CGRectGetHeight(frame) / canvasHeight);
    // The drawing runs before this function returns, which is why callers can pass lambdas that
    // capture their arguments by reference.
    drawing();
    UIKit::CGContextRestoreGState(context);
}

void fill(const UIBezierPath& path, const UIColor& color) {
    color.setFill();
    path.fill();
}

// Taking the path by value lets a caller fill and stroke the same const path, as the slider's
// handle does, because the line width is set on the copy. Half of the line falls on each side of
// the path.
void stroke(UIBezierPath path, const UIColor& color, double lineWidth) {
    color.setStroke();
    path.setLineWidth(lineWidth);
    path.stroke();
}

UIBezierPath line(CGPoint from, CGPoint to) {
    UIBezierPath path;
    path.moveToPoint(from);
    path.addLineToPoint(to);
    return path;
}

// A sector of a circle from one angle clockwise to another (degrees), closed through the centre.
// A sweep that is a whole number of turns other than none draws nothing either, as at value 0.
UIBezierPath sector(CGPoint centre, double radius, double fromDegrees, double toDegrees) {
    UIBezierPath path;
    // A knob at value 0 asks for 135 to -225 degrees, a sweep of -360, whose remainder is 0, so
    // the path stays empty instead of becoming a full disc. At value 1 the sweep is 45 - 135 =
    // -90, and the clockwise arc covers 270 degrees. NaN or infinite angles leave a non-finite
    // remainder and also give an empty path.
    const double sweep = std::fmod(toDegrees - fromDegrees, 360.0);
    if (sweep == 0.0 || !std::isfinite(sweep)) return path;
    path.addArcWithCenter(centre, radius, radians(fromDegrees), radians(toDegrees), true);
    // Without the line to the centre the closed arc would be a circle segment cut off by its
    // chord, not a pie slice.
    path.addLineToPoint(centre);
    path.closePath();
    return path;
}

NSStringAttributes textAttributes(const UIFont& font, const UIColor& color, NSTextAlignment alignment) {
    NSStringAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    attributes.alignment = alignment;
    return attributes;
}

// A font name the system does not know falls back to the system font at the same size, so text is
// still drawn.
UIFont namedFont(const char* name, double size) {
    return UIFont::fontWithName(name, size).value_or(UIFont::systemFontOfSize(size));
}

// Text vertically centred in a box (its height measured for the box's width) and clipped to it.
void drawCentredVertically(const std::string& text, const CGRect& box, const NSStringAttributes& attributes) {
    if (text.empty()) return;
    // The height limit is effectively infinite so that the measurement reflects the wrapped text
    // and not the box. The width is the box's, because it determines where lines wrap.
    const double height =
        UIKit::boundingRectWithSize(text, {box.size.width, std::numeric_limits<double>::max()}, attributes).size.height;
    CGContextRef context = UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextClipToRect(context, box);
    // Text taller than the box gets a negative offset and spills equally above and below: 12 units
    // of text in a box of 9.54 start 1.23 above it. The clip set before this call cuts off both
    // overhangs.
    UIKit::drawInRect(text,
                      CGRectMake(box.origin.x, box.origin.y + (box.size.height - height) / 2, box.size.width, height),
                      attributes);
    UIKit::CGContextRestoreGState(context);
}

// A piano key: the key colour, or the same hue at another brightness when pressed; the pressed key
// is drawn longer upwards so its upper corners fall outside the frame.
void drawKey(const CGRect& frame, const UIColor& keyColor, double pressedBrightness, double radius, bool pressed,
             bool held, bool heldLowPos) {
    // Coordinates here are the frame's own, with no canvas scaling, so the radius, the margins and
    // the dot keep their size however large the key is.
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    if (pressed) {
        double hue = 0, saturation = 0, brightness = 0, alpha = 0;
        // Only the brightness is replaced, so hue, saturation and alpha of the key colour carry
        // over to the pressed key.
        keyColor.getHue(&hue, &saturation, &brightness, &alpha);
        // This shape rounds all four corners, whereas the unpressed key below rounds just the
        // lower two. Nothing here clips, so the 13 extra units at the top are hidden only where
        // the caller's context cuts them off.
        fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(x + 1, y - 13, w - 2, h + 13), radius),
             UIColor::colorWithHue(hue, saturation, pressedBrightness, alpha));
    } else {
        fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(x + 1, y, w - 2, h),
                                                     UIKit::UIRectCorner::BottomLeft | UIKit::UIRectCorner::BottomRight,
                                                     {radius, radius}),
             keyColor);
    }
    if (held) {
        // Centres the 10-unit dot and rounds its offset to a whole unit: a key 23 wide gives
        // floor(6.5 + 0.5) = 7.
        const double left = x + std::floor((w - 10) * 0.5 + 0.5);
        // The low position leaves 5 units between dot and lower edge, the normal one 18.
        const double top = heldLowPos ? y + h - 15 : y + h - 28;
        fill(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(left, top, 10, 10)),
             UIColor::colorWithRed(1, 0.711, 0, 1));
    }
}

// The push switch's and the button's body.
UIBezierPath switchBody() { return UIBezierPath::bezierPathWithRoundedRect(CGRectMake(6, 6, 138, 48), 20); }

}  // namespace

// The accessors from here on return references into the shared colour set, so a caller can keep
// one without copying; the first call to one of them builds the whole set.
const UIColor& Drevik_StyleKit::baseColor_() { return kit().base; }
const UIColor& Drevik_StyleKit::baseColor_pressed_() { return kit().basePressed; }
const UIColor& Drevik_StyleKit::baseColor_disabled_() { return kit().baseDisabled; }
const UIColor& Drevik_StyleKit::topColor_() { return kit().top; }
const UIColor& Drevik_StyleKit::topColor_pressed_() { return kit().topPressed; }
const UIColor& Drevik_StyleKit::topColor_selected_() { return kit().topSelected; }
const UIColor& Drevik_StyleKit::topFrameColor_() { return kit().topFrame; }
const UIColor& Drevik_StyleKit::labelColor_() { return kit().label; }
const UIColor& Drevik_StyleKit::labelColor_selected_() { return kit().labelSelected; }
const UIColor& Drevik_StyleKit::markColor_() { return kit().mark; }
const UIColor& Drevik_StyleKit::markColor_disabled_() { return kit().markDisabled; }
const UIColor& Drevik_StyleKit::lampColor_on_() { return kit().lampOn; }
const UIColor& Drevik_StyleKit::lampColor_off_() { return kit().lampOff; }
const UIColor& Drevik_StyleKit::lampColor_lighted_() { return kit().lampLighted; }
const UIColor& Drevik_StyleKit::gaugeBaseColor_() { return kit().gaugeBase; }
// The accessor's spelling differs from that of the field it reads, and callers have to use it as
// written.
const UIColor& Drevik_StyleKit::guageTopColor_() { return kit().gaugeTop; }

// ---- Knob

void Drevik_StyleKit::drawKnobWithFrame(const CGRect& frame, const UIColor& baseColor, const UIColor& topColor,
                                        const UIColor& markColor, double value, bool disabled, bool isBipole) {
    drawOnCanvas(frame, 100, 100,
                 [&] { drawKnobSymbolWithBaseColor(baseColor, topColor, markColor, value, disabled, isBipole); });
}

// Layers the knob from the outside in: a base disc of radius 50, the value arc of radius 45, a cap
// of radius 40 and the pointer. The cap hides the inner parts of the two sectors, leaving a value
// ring 5 units wide inside a base rim of the same width. The value is expected from 0 to 1 and is
// not clamped here.
void Drevik_StyleKit::drawKnobSymbolWithBaseColor(const UIColor& baseColor, const UIColor& topColor,
                                                  const UIColor& markColor, double value, bool disabled,
                                                  bool isBipole) {
    const CGPoint centre{50, 50};
    // Maps 0 to 1 onto -225 to 45 degrees, with angles growing clockwise and -90 at the top. A
    // value of 0.5 gives 135 - 225 = -90, straight up.
    const double angle = 270 * value - 225;

    // The slice runs clockwise from lower left to lower right and leaves a 90-degree gap at the
    // bottom.
    fill(sector(centre, 50, 135, 45), baseColor);
    // A unipolar arc starts at the lower left end. A bipolar one starts at the top: 0.75 fills
    // from -90 to -22.5 and 0.25 from -157.5 to -90. The ends are swapped below the middle because
    // sectors run clockwise, and at exactly 0.5 no arc is drawn.
    if (!isBipole)
        fill(sector(centre, 45, 135, angle), markColor);
    else if (value > 0.5)
        fill(sector(centre, 45, -90, angle), markColor);
    else if (value < 0.5)
        fill(sector(centre, 45, angle, -90), markColor);
    fill(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(10, 10, 80, 80)), topColor);

    // Moving the origin to the knob's centre makes the rotation turn the pointer about that point
    // instead of the canvas corner. Value 0 turns it by -135 degrees and value 1 by 135.
    CGContextRef context = UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextTranslateCTM(context, centre.x, centre.y);
    // The bar points up (-90 degrees) before it is turned.
    UIKit::CGContextRotateCTM(context, radians(angle + 90));
    fill(UIBezierPath::bezierPathWithRect(CGRectMake(-3, -45, 6, 45)), markColor);
    UIKit::CGContextRestoreGState(context);

    // The half-transparent black shape goes on last so that it darkens ring, cap and pointer
    // together. Its outline follows the ring outside and the cap's lower edge inside, leaving the
    // gap at the bottom untouched.
    if (disabled) {
        UIBezierPath veil;
        veil.moveToPoint({83.46, 12.68});
        veil.addCurveToPoint({87.16, 82.43}, {103.98, 30.93}, {105.63, 62.16});
        veil.addCurveToPoint({83.46, 86.08}, {85.99, 83.71}, {84.75, 84.93});
        veil.addCurveToPoint({76.76, 78.74}, {83.46, 86.08}, {80.7, 83.06});
        veil.addCurveToPoint({50, 88.89}, {69.68, 85.05}, {60.29, 88.89});
        veil.addCurveToPoint({23.23, 78.74}, {39.71, 88.89}, {30.32, 85.05});
        veil.addCurveToPoint({16.54, 86.08}, {19.3, 83.06}, {16.54, 86.08});
        veil.addCurveToPoint({5.07, 27.69}, {-0.44, 70.98}, {-4.5, 47});
        veil.addCurveToPoint({12.84, 16.34}, {7.06, 23.66}, {9.65, 19.84});
        veil.addCurveToPoint({83.46, 12.68}, {31.32, -3.93}, {62.93, -5.57});
        veil.closePath();
        fill(veil, UIColor::colorWithRed(0, 0, 0, 0.504));
    }
}

// ---- Slider

void Drevik_StyleKit::drawSliderWithFrame(const CGRect& frame, const UIColor& baseColor, const UIColor& topColor,
                                          const UIColor& topFrameColor, const UIColor& guageTopColor, double value,
                                          bool isBipole) {
    drawOnCanvas(frame, 50, 200, [&] {
        drawSliderSymbolWithBaseColor(baseColor, topColor, topFrameColor, guageTopColor, value, isBipole,
                                      CGRectMake(0, 0, 50, 200));
    });
}

void Drevik_StyleKit::drawSliderSymbolWithBaseColor(const UIColor& baseColor, const UIColor& topColor,
                                                    const UIColor& topFrameColor, const UIColor& guageTopColor,
                                                    double value, bool isBipole, const CGRect& sliderContainerRect) {
    const double y = sliderContainerRect.origin.y, w = sliderContainerRect.size.width,
                 h = sliderContainerRect.size.height;
    // Track, gauge and handle are placed symmetrically about this vertical line.
    const double cx = sliderContainerRect.origin.x + w / 2;
    // The handle's top, from the canvas top.
    const double handle = (h - 12.8) * (1 - value) + 3.2;

    fill(UIBezierPath::bezierPathWithRect(CGRectMake(cx - 3, y + 2, 6, h - 2)), gaugeBaseColor_());
    // The unipolar gauge reaches from the handle down to the track's end. With h at 200, value 1
    // puts the handle at 3.2 and value 0 at 190.4; its 6.4 units of height plus the outline then
    // still fit the canvas.
    double gaugeTop = handle, gaugeBottom = h - 2;
    if (isBipole) {
        // The bipolar gauge spans the middle and the handle, and swapping the ends at 0.5 keeps
        // its height from going negative. With h at 200, value 0.75 fills 50 to 100 and value 0.25
        // fills 100 to 143.6.
        gaugeTop = value >= 0.5 ? handle : h / 2;
        gaugeBottom = value >= 0.5 ? h / 2 : handle;
    }
    fill(UIBezierPath::bezierPathWithRect(CGRectMake(cx - 3, gaugeTop, 6, gaugeBottom - gaugeTop)), guageTopColor);
    // The outline is drawn over the gauge, and its 4-unit line covers 2 units inside each long
    // side, so a strip 2 units wide remains visible of the 6-unit gauge.
    stroke(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(cx - 3, y + 2, 6, h - 4), 3), baseColor, 4);
    const UIBezierPath knob = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(cx - 9.4, handle, 18.8, 6.4), 3.2);
    fill(knob, topColor);
    stroke(knob, topFrameColor, 3.2);
}

// ---- Push switch and button

void Drevik_StyleKit::drawPushSwitchWithFrame(const CGRect& frame, const UIColor& topColor,
                                              const UIColor& topColor_pressed, const UIColor& lampColor_on,
                                              const UIColor& lampColor_off, bool selected, bool pressed) {
    // Shares its 150 by 60 canvas with the button below, because both use the body from
    // switchBody, which leaves a margin of 6 units around itself.
    drawOnCanvas(frame, 150, 60, [&] {
        drawPushSwitchSymbolWithTopColor(topColor, topColor_pressed, lampColor_on, lampColor_off, selected, pressed);
    });
}

void Drevik_StyleKit::drawPushSwitchSymbolWithTopColor(const UIColor& topColor, const UIColor& topColor_pressed,
                                                       const UIColor& lampColor_on, const UIColor& lampColor_off,
                                                       bool selected, bool pressed) {
    // Pressed changes the body and selected the lamp, so the four combinations look different as
    // long as the colours passed in differ.
    fill(switchBody(), pressed ? topColor_pressed : topColor);
    // A radius of half the side turns the 18-unit square into a circle, centred at x = 75, the
    // middle of the canvas.
    fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(66, 12, 18, 18), 9),
         selected ? lampColor_on : lampColor_off);
}

void Drevik_StyleKit::drawButtonWithFrame(const CGRect& frame, const UIColor& topColor, const UIColor& topColor_pressed,
                                          const UIColor& topColor_selected, bool selected, bool pressed) {
    drawOnCanvas(frame, 150, 60, [&] {
        drawButtonSymbolWithTopColor(topColor, topColor_pressed, topColor_selected, selected, pressed);
    });
}

void Drevik_StyleKit::drawButtonSymbolWithTopColor(const UIColor& topColor, const UIColor& topColor_pressed,
                                                   const UIColor& topColor_selected, bool selected, bool pressed) {
    fill(switchBody(), pressed ? topColor_pressed : topColor);
    // The selected colour is painted over the same body, so an opaque one, such as the kit's own,
    // hides whether the button is pressed.
    if (selected) fill(switchBody(), topColor_selected);
}

// ---- Lamp

void Drevik_StyleKit::drawLampWithFrame(const CGRect& frame, double value) {
    drawOnCanvas(frame, 100, 100, [&] { drawLampSymbolWithValue(value); });
}

// The value blends the disc from a dull brown to a bright orange: 0 gives red 0.3, green 0.2 and
// blue 0, and 0.5 gives 0.8, 0.4 and 0.05. Alpha stays 1, so an unlit lamp still covers what lies
// beneath it.
void Drevik_StyleKit::drawLampSymbolWithValue(double value) {
    fill(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(0, 0, 100, 100)),
         UIColor::colorWithRed(value + 0.3, 0.2 + 0.4 * value, 0.1 * value, 1));
}

// ---- Side-edge button

void Drevik_StyleKit::drawSideEdgeButtonWithFrame(const CGRect& frame, bool pressed) {
    drawOnCanvas(frame, 60, 200, [&] { drawSideEdgeButtonSymbolWithPressed(pressed); });
}

void Drevik_StyleKit::drawSideEdgeButtonSymbolWithPressed(bool pressed) {
    // The outline goes clockwise from the upper right corner. The two right corners are curved,
    // while the left side is a straight line at x = 0.
    UIBezierPath tab;
    tab.moveToPoint({46.6, 1.31});
    tab.addLineToPoint({47.37, 1.5});
    tab.addCurveToPoint({58.5, 12.63}, {52.54, 3.38}, {56.62, 7.46});
    tab.addCurveToPoint({60, 30.57}, {60, 17.37}, {60, 21.77});
    tab.addCurveToPoint({60, 169.43}, {60, 68.22}, {60, 131.78});
    tab.addCurveToPoint({58.69, 186.6}, {60, 178.23}, {60, 182.63});
    tab.addLineToPoint({58.5, 187.37});
    tab.addCurveToPoint({47.37, 198.5}, {56.62, 192.54}, {52.54, 196.62});
    tab.addCurveToPoint({29.43, 200}, {42.63, 200}, {38.23, 200});
    tab.addLineToPoint({0, 200});
    tab.addLineToPoint({0, 0});
    tab.addLineToPoint({29.43, 0});
    tab.addCurveToPoint({46.6, 1.31}, {38.23, 0}, {42.63, 0});
    tab.closePath();
    fill(tab, UIColor::grayColor());
    // Pressed repaints the same outline in a darker grey, and it has to come before the slot,
    // which would otherwise be covered.
    if (pressed) fill(tab, UIColor::darkGrayColor());
    fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(23, 20, 14, 160), 7), UIColor::blackColor());
}

// ---- Shapers

void Drevik_StyleKit::drawShaperWithFrame(const CGRect& frame, bool disabled, double shaper_lo, double shaper_mid,
                                          double shaper_hi) {
    drawOnCanvas(frame, 340, 115, [&] { drawShaperSymbolWithDisabled(disabled, shaper_lo, shaper_mid, shaper_hi); });
}

namespace {

// The plot area runs from 5 to 335 across and 5 to 110 down, leaving a 5-unit border in which dots
// at the edges can be drawn whole.
void drawShaperGrid() {
    const UIColor grid = UIColor::lightGrayColor();
    stroke(UIBezierPath::bezierPathWithRect(CGRectMake(5, 5, 330, 105)), grid, 1);
    stroke(line({169.5, 5}, {169.5, 110}), grid, 1);
    stroke(line({5, 58}, {335, 57}), grid, 1);
}

// The position is the corner of the dot's box, so the dot's centre lies 5 units further right and
// down.
void drawShaperDot(double x, double y) {
    fill(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(x, y, 10, 10)), UIColor::blackColor());
}

// Covers the complete canvas and not just the plot area, because dots reach into the border as
// well.
void fillShaperCanvasVeil() {
    fill(UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 340, 115)),
         UIColor::colorWithRed(0.667, 0.667, 0.667, 0.852));
}

}  // namespace

void Drevik_StyleKit::drawShaperSymbolWithDisabled(bool disabled, double shaper_lo, double shaper_mid,
                                                   double shaper_hi) {
    // These are the tops of the dots, flipped because y grows downwards: 1 gives 0, 0 gives 105
    // and 0.25 gives 78.75. Adding the dot's radius of 5 yields its centre in the plot, here
    // 83.75.
    const double yl = (1 - shaper_lo) * 105, ym = (1 - shaper_mid) * 105, yh = (1 - shaper_hi) * 105;

    drawShaperGrid();
    // The two segments end within half a unit of the dot centres, and the dots drawn afterwards
    // cover the joints.
    stroke(line({5, yl + 5.5}, {170.5, ym + 4.5}), UIColor::blackColor(), 1);
    stroke(line({169.5, ym + 4.5}, {334.5, yh + 4.5}), UIColor::blackColor(), 1);
    drawShaperDot(0, yl);
    drawShaperDot(165, ym);
    drawShaperDot(330, yh);

    const UIFont font = UIFont::systemFontOfSize(10);
    // The low label starts 5 units to the right of its dot, while the other two are right-aligned
    // and end 5 units before theirs, so the texts stay clear of the dots. At value 0 this box ends
    // just inside the canvas's 115 units.
    drawCentredVertically(ShaperLabels::percent(shaper_lo), CGRectMake(15, yl + 0.456692913386, 31, 9.54),
                          textAttributes(font, UIColor::blueColor(), NSTextAlignment::Left));
    drawCentredVertically(ShaperLabels::percent(shaper_mid), CGRectMake(129, ym, 31, 9.54),
                          textAttributes(font, UIColor::blueColor(), NSTextAlignment::Right));
    drawCentredVertically(ShaperLabels::percent(shaper_hi), CGRectMake(294, yh, 31, 9.54),
                          textAttributes(font, UIColor::blueColor(), NSTextAlignment::Right));
    // Drawn last, so that curve, dots and labels fade together.
    if (disabled) fillShaperCanvasVeil();
}

void Drevik_StyleKit::drawIntShaperWithFrame(const CGRect& frame, bool disabled, double shaper_lo, double shaper_hi,
                                             double shaper_min, double shaper_max) {
    drawOnCanvas(frame, 340, 115,
                 [&] { drawIntShaperSymbolWithDisabled(disabled, shaper_lo, shaper_hi, shaper_min, shaper_max); });
}

// Unlike the three-point shaper, this one is a single straight line between two ends, drawn over a
// band that shows the output range.
void Drevik_StyleKit::drawIntShaperSymbolWithDisabled(bool disabled, double shaper_lo, double shaper_hi,
                                                      double shaper_min, double shaper_max) {
    const double yl = (1 - shaper_lo) * 105, yh = (1 - shaper_hi) * 105;
    // The extra 5 turns the bounds into plot coordinates, whereas yl and yh remain dot tops.
    // Bounds of 0.25 and 0.75 give 83.75 and 31.25, hence a band 52.5 units high.
    const double ymin = (1 - shaper_min) * 105 + 5, ymax = (1 - shaper_max) * 105 + 5;

    fill(UIBezierPath::bezierPathWithRect(CGRectMake(5, 5, 330, 105)), UIColor::colorWithRed(0.907, 0.907, 0.907, 1));
    // The band lies over the grey background but under the grid, which keeps the grid lines
    // visible across it. Its height is positive while shaper_max is above shaper_min.
    fill(UIBezierPath::bezierPathWithRect(CGRectMake(4.5, ymax, 330, ymin - ymax)),
         UIColor::colorWithRed(0.788, 0.973, 1, 1));
    drawShaperGrid();
    stroke(line({5, yl + 5.5}, {335, yh + 5}), UIColor::blackColor(), 1);
    drawShaperDot(0, yl);
    drawShaperDot(330, yh);

    const UIFont font = UIFont::systemFontOfSize(UIFont::smallSystemFontSize());
    drawCentredVertically(ShaperLabels::midiNumber(shaper_lo), CGRectMake(15, yl, 31, 12),
                          textAttributes(font, UIColor::blueColor(), NSTextAlignment::Left));
    drawCentredVertically(ShaperLabels::midiNumber(shaper_hi), CGRectMake(294, yh, 31, 12),
                          textAttributes(font, UIColor::blueColor(), NSTextAlignment::Right));
    if (disabled) fillShaperCanvasVeil();
    // The range bounds stay readable on a disabled curve.
    const UIColor rangeText = UIColor::colorWithRed(0.353, 0.641, 1, 1);
    // The upper bound is written to the right of the centre line and the lower bound to its left,
    // so the two texts do not collide even when the bounds are equal.
    drawCentredVertically(ShaperLabels::midiNumber(shaper_max), CGRectMake(190, ymax - 5, 31, 12),
                          textAttributes(font, rangeText, NSTextAlignment::Left));
    drawCentredVertically(ShaperLabels::midiNumber(shaper_min), CGRectMake(118, ymin - 5, 31, 12),
                          textAttributes(font, rangeText, NSTextAlignment::Right));
}

// ---- Keys

void Drevik_StyleKit::drawKeyBlackWithFrame(const CGRect& frame, double keyboardRadius, bool pressed, bool held,
                                            bool heldLowPos) {
    // Pressing brightens this key from 0.109 to 0.3, since darkening a nearly black key would
    // hardly show.
    drawKey(frame, UIColor::colorWithRed(0.109, 0.109, 0.109, 1), 0.3, keyboardRadius, pressed, held, heldLowPos);
}

void Drevik_StyleKit::drawKeyWhiteWithFrame(const CGRect& frame, double keyboardRadius, bool pressed, bool held,
                                            bool heldLowPos) {
    // Pressing takes the brightness from 1 down to 0.8, the opposite direction to the black key.
    drawKey(frame, UIColor::colorWithRed(1, 1, 1, 1), 0.8, keyboardRadius, pressed, held, heldLowPos);
}

// ---- MIDI-assignment badge

void Drevik_StyleKit::drawControlStatusWithFrame(const CGRect& frame, const std::string& title, bool selected,
                                                 bool pressed) {
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    // The plate is inset by 4 units because its 6-unit edge extends 3 units outwards, which leaves
    // 1 unit free inside the frame.
    const UIBezierPath plate = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(x + 4, y + 4, w - 8, h - 8), 6);
    const auto paint = [&](const UIColor& inside, const UIColor& edge) {
        fill(plate, inside);
        stroke(plate, edge, 6);
    };
    const UIColor assigned = UIColor::colorWithRed(1, 0.178, 0, 1), chosen = UIColor::colorWithRed(1, 0.72, 0, 1);
    // The tints are translucent and add up. An unselected pressed badge gets the faint red and
    // then the stronger one, while a selected pressed badge gets the strong red beneath the
    // yellow.
    if (!selected) paint(assigned.colorWithAlphaComponent(0.1), assigned.colorWithAlphaComponent(0.354));
    if (pressed) paint(assigned.colorWithAlphaComponent(0.5), assigned.colorWithAlphaComponent(0.5));
    if (selected) paint(chosen.colorWithAlphaComponent(0.1), chosen.colorWithAlphaComponent(0.354));
    if (title.empty()) return;
    // The pale wash goes over the tints to make black text legible. It fills the plate only, so
    // the outer half of the coloured edge keeps its full tint.
    fill(plate, UIColor::colorWithRed(1, 0.987, 0.987, 0.75));
    drawCentredVertically(
        title, frame, textAttributes(namedFont("HelveticaNeue", 10), UIColor::blackColor(), NSTextAlignment::Center));
}

// ---- Arpeggiator step key and program slider

void Drevik_StyleKit::drawStepButtonWithFrame(const CGRect& frame, const UIColor& baseColor,
                                              const UIColor& baseColor_pressed, const UIColor& topColor,
                                              const UIColor& topColor_pressed, const UIColor& lampColor_on,
                                              const UIColor& lampColor_lighted, bool selected, bool pressed,
                                              bool lighted, bool disabled) {
    const double x = frame.origin.x, y = frame.origin.y, w = frame.size.width, h = frame.size.height;
    // Rounds the size to whole units, 30.6 becoming 31, while the origin is left as it was passed.
    fill(UIBezierPath::bezierPathWithRect(CGRectMake(x, y, std::floor(w + 0.5), std::floor(h + 0.5))),
         pressed ? baseColor_pressed : baseColor);
    // The cap covers roughly the span from one twelfth to eleven twelfths of the key. A width of
    // 50 gives 4 and 45, so the cap starts 4.5 units in and is 41 wide.
    const double left = std::floor(w * 0.08333), right = std::floor(w * 0.91667);
    const double top = std::floor(h * 0.08333), bottom = std::floor(h * 0.91667);
    fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(x + left + 0.5, y + top + 0.5, right - left, bottom - top),
                                                 12.5),
         pressed ? topColor_pressed : topColor);
    // On a key 50 units wide and high this shape is larger than the cap, so an opaque lamp colour
    // hides it and the pressed state shows only in the base around it.
    const UIBezierPath lamp = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(x + 2.5, y + 2.5, w - 5, h - 5), 12.5);
    if (selected) fill(lamp, lampColor_on);
    // Comes after the selected fill, so an opaque lighted colour wins when both flags are set.
    if (lighted) fill(lamp, lampColor_lighted);
    if (disabled)
        fill(UIBezierPath::bezierPathWithRect(CGRectMake(x, y, w, std::floor(h + 0.5))),
             UIColor::colorWithRed(0, 0, 0, 0.504));
}

void Drevik_StyleKit::drawArpPgSliderWithBaseColor(const UIColor& baseColor, const UIColor& baseColor_disabled,
                                                   const UIColor& topColor, const UIColor& topColor_selected,
                                                   const UIColor& labelColor, const UIColor& labelColor_selected,
                                                   const UIColor& lampColor_on, const UIColor& lampColor_off,
                                                   const UIColor& markColor, const UIColor& markColor_disabled,
                                                   double value, double switchPos, bool disabled) {
    // Disabled swaps the colours of track, bars and handle; the marks below keep their colours, so
    // the chosen position remains readable.
    const UIColor& track = disabled ? baseColor_disabled : baseColor;
    const UIColor& bar = disabled ? lampColor_off : lampColor_on;
    const UIColor& handle = disabled ? markColor_disabled : markColor;
    const double pos = switchPos;

    // The two tracks are separated by a gap of 3 units, from 36 to 39. Tracks, bars, marks and
    // handle are centred on x = 16.
    fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(9, 39, 14, 90), 7), track);
    fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(9, 1, 14, 35), 7), track);

    // The bars join the lit marks: positions 1 to 4 light the lower marks cumulatively, 5 the top pair.
    struct Bar {
        double y;
        bool lit;
    };
    // Separates the two groups: a position below 5 can light the lower track's parts, and from 5
    // on they go dark.
    const bool lower = pos < 5;
    const Bar bars[] = {{105, 1 <= pos && lower},
                        {86.41, 2 <= pos && lower},
                        {65.99, 3 <= pos && lower},
                        {47.56, 4 <= pos && lower},
                        {10.85, pos == 5}};
    for (const Bar& each : bars)
        if (each.lit) fill(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(13, each.y, 6, 16.42), 3), bar);

    struct Mark {
        double y;
        const char* text;
        bool selected;
    };
    // The lower group lights one mark more than it has bars lit. Position 0 lights just the bottom
    // mark, and position 3 lights three bars and the four marks from the bottom up. Position 5
    // lights the top two marks, and a negative position lights nothing.
    const Mark marks[] = {{2.87, "1", pos >= 5},           {22.12, "2", pos == 5},
                          {40.11, "5", 4 <= pos && lower}, {59.11, "4", 3 <= pos && lower},
                          {78.14, "3", 2 <= pos && lower}, {97, "2", 1 <= pos && lower},
                          {116, "1", 0 <= pos && lower}};
    CGContextRef context = UIGraphicsGetCurrentContext();
    for (const Mark& mark : marks) {
        // Saving and restoring around each mark keeps the translation, scale and clip from
        // accumulating. The clip is set first, while coordinates are still the slider's.
        UIKit::CGContextSaveGState(context);
        UIKit::CGContextClipToRect(context, CGRectMake(10, mark.y, 12, 12));
        UIKit::CGContextTranslateCTM(context, 10, mark.y);
        // The mark is laid out on a 100-unit canvas, so a factor of 0.12 brings it to the 12 units
        // of the clip.
        UIKit::CGContextScaleCTM(context, 0.12, 0.12);
        drawArpPgSdMarkWithTopColor(topColor, topColor_selected, labelColor, labelColor_selected, mark.selected,
                                    mark.text);
        UIKit::CGContextRestoreGState(context);
    }

    // The handle is an outline without a fill, so the mark beneath shows through. Value 0 puts it
    // at 116 over the bottom mark, 1 at 3 over the top one and 0.5 at 59.5. It follows value
    // alone, independently of switchPos.
    stroke(UIBezierPath::bezierPathWithRoundedRect(CGRectMake(2.5, 116 - 113 * value, 27, 12), 6), handle, 3);
}

// Draws in a 100 by 100 space and relies on its caller to scale and place it; the 100-unit font
// thus comes out at 12 units on the slider.
void Drevik_StyleKit::drawArpPgSdMarkWithTopColor(const UIColor& topColor, const UIColor& topColor_selected,
                                                  const UIColor& labelColor, const UIColor& labelColor_selected,
                                                  bool selected, const std::string& arpPgFdMrkTxt) {
    fill(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(0, 0, 100, 100)), selected ? topColor_selected : topColor);
    drawCentredVertically(arpPgFdMrkTxt, CGRectMake(0, 0, 100, 100),
                          textAttributes(namedFont("Helvetica-Bold", 100), selected ? labelColor_selected : labelColor,
                                         NSTextAlignment::Center));
}

}  // namespace Drevik
