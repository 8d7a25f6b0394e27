/*
 * Paints control artwork into the current graphics context, as layers of filled and stroked paths
 * where a later layer covers an earlier one. Some frame methods go through drawOnCanvas, which
 * maps a fixed canvas onto the frame and runs a symbol method in canvas units; others work out
 * rectangles from the frame and fill them directly. States such as selected, pressed or disabled
 * are shown by picking a colour or adding a layer, so the order of the fills is part of the
 * result. Nothing is remembered between calls but one constant colour, and a current context must
 * exist before a drawing method is called.
 */
#include "painter/artwork/StyleKit.hpp"

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIFont.hpp"

namespace Drevik {

namespace {

using UIKit::CGFloat;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIBezierPath;
using UIKit::UIColor;

UIColor opaque(CGFloat red, CGFloat green, CGFloat blue) { return UIColor::colorWithRed(red, green, blue, 1.0); }

// The colours several symbols share.
UIColor grey() { return opaque(0.431, 0.431, 0.431); }
// Half of grey() in each component, 0.431 / 2 = 0.2155; change the two together to keep the
// pressed look.
UIColor darkGrey() { return opaque(0.2155, 0.2155, 0.2155); }
UIColor orange() { return opaque(1.0, 0.427, 0.157); }
// A fifth of orange() in each component: 0.427 x 0.2 = 0.0854.
UIColor dimOrange() { return opaque(0.2, 0.0854, 0.0314); }
UIColor blueLamp() { return opaque(0.427, 0.706, 0.91); }

// The tables and formulas here work in degrees, while paths and context rotation take radians, so
// angles are converted at the call.
CGFloat radians(CGFloat degrees) { return degrees * std::numbers::pi / 180.0; }

// Leaves the colour set in the context, so each layer must name its own colour and not rely on the
// one before.
void fill(const UIBezierPath& path, const UIColor& color) {
    color.setFill();
    path.fill();
}

void fillOval(const CGRect& rect, const UIColor& color) { fill(UIBezierPath::bezierPathWithOvalInRect(rect), color); }

void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) {
    fill(UIBezierPath::bezierPathWithRoundedRect(rect, radius), color);
}

// A sector of a circle, closed through its centre, clockwise from one angle to the other.
UIBezierPath sector(CGPoint center, CGFloat radius, CGFloat fromDegrees, CGFloat toDegrees) {
    UIBezierPath path;
    // Starting at the centre makes the arc call add the first straight side, and closing adds the
    // second. Without this move the closing line would be a chord across the circle.
    path.moveToPoint(center);
    // The sweep is clockwise even when the end angle is the smaller number: 135 to 45 runs 270
    // degrees over the top, not 90 back.
    path.addArcWithCenter(center, radius, radians(fromDegrees), radians(toDegrees), true);
    path.closePath();
    return path;
}

// Draws on a canvas of the size stretched to the frame and clipped to it.
void drawOnCanvas(const CGRect& frame, CGFloat canvasWidth, CGFloat canvasHeight,
                  const std::function<void()>& drawing) {
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    // The clip comes before the transforms because the frame is given in the caller's coordinates.
    UIKit::CGContextClipToRect(context, frame);
    // Moving before scaling keeps the origin unscaled. With a 100 x 100 canvas and a 50 x 200
    // frame at (10, 20), the scales are 0.5 and 2 and canvas point (50, 50) lands on (35, 120).
    UIKit::CGContextTranslateCTM(context, frame.origin.x, frame.origin.y);
    UIKit::CGContextScaleCTM(context, frame.size.width / canvasWidth, frame.size.height / canvasHeight);
    drawing();
    UIKit::CGContextRestoreGState(context);
}

// The part of the frame between two fractions of its width and two of its height, on whole points.
CGRect fractionOfFrame(const CGRect& frame, CGFloat left, CGFloat right, CGFloat top, CGFloat bottom) {
    // Rounds each edge, not the size, so pieces that share a fraction share an edge. For a length
    // of 30, fractions 0.04 and 0.96 give 1.2 and 28.8, so edges 1 and 29 and a size of 28. The
    // frame's origin is added unrounded, so edges lie on whole points if the origin does.
    const auto edge = [](CGFloat fraction, CGFloat length) { return std::floor(fraction * length + 0.5); };
    const CGFloat width = frame.size.width, height = frame.size.height;
    return CGRectMake(frame.origin.x + edge(left, width), frame.origin.y + edge(top, height),
                      edge(right, width) - edge(left, width), edge(bottom, height) - edge(top, height));
}

// The two button and push-switch styles: the face's place in the frame and its lamp bar's.
struct SwitchGeometry {
    CGRect face;
    CGRect lamp;
};

// In a 100 x 80 frame at the origin the face spans x 4 to 96 and y 20 to 60, and the lamp x 13 to
// 88 and y 35 to 45, a quarter of the face's height.
SwitchGeometry firstStyle(const CGRect& frame) {
    return {fractionOfFrame(frame, 0.04, 0.96, 0.25, 0.75), fractionOfFrame(frame, 0.125, 0.875, 0.4375, 0.5625)};
}

// In a 200 x 80 frame at the origin the face is the whole frame and the lamp spans x 15 to 185 and
// y 25 to 55.
SwitchGeometry secondStyle(const CGRect& frame) {
    return {fractionOfFrame(frame, 0, 1, 0, 1), fractionOfFrame(frame, 0.075, 0.925, 0.3125, 0.6875)};
}

// Both radii are in frame units and do not grow with the frame, unlike corners drawn on a
// stretched canvas.
constexpr CGFloat kFaceRadius = 20;
constexpr CGFloat kLampBarRadius = 5;

void drawFace(const SwitchGeometry& geometry, bool pressed) {
    fillRoundedRect(geometry.face, kFaceRadius, pressed ? darkGrey() : grey());
}

// The orange is opaque and has the face's own shape, so the pressed grey shows on an unselected
// button alone. The lamp rectangle is not used here.
void drawButton(const SwitchGeometry& geometry, bool selected, bool pressed) {
    drawFace(geometry, pressed);
    if (selected) fillRoundedRect(geometry.face, kFaceRadius, orange());
}

// Pressing darkens the face and selecting changes the lamp bar, so both states can be read at
// once, unlike on the plain button.
void drawPushSwitch(const SwitchGeometry& geometry, bool selected, bool pressed) {
    drawFace(geometry, pressed);
    fillRoundedRect(geometry.lamp, kLampBarRadius, dimOrange());
    if (selected) fillRoundedRect(geometry.lamp, kLampBarRadius, orange());
}

void drawSwitchSelector(const SwitchGeometry& geometry, bool pressed, double value) {
    drawFace(geometry, pressed);
    // The comparisons are exact: the value is a position number, not a level, and 0.999 already
    // gives blue.
    const UIColor lamp = value == 0 ? dimOrange() : value == 1 ? orange() : blueLamp();
    fillRoundedRect(geometry.lamp, kLampBarRadius, lamp);
}

// The knob's colours by style.
struct KnobColors {
    // The mark colour serves the value arc and the pointer's dot; the line colour serves the
    // ticks, the body and the pointer. knobColors fills these by position, so their order matters.
    UIColor mark, line, outerDisc, innerDisc;
};

// Styles are matched exactly, so a variation between 0 and 1, such as 0.5, takes the grey and
// white set.
KnobColors knobColors(double variation) {
    if (variation == 0) {
        return {opaque(1, 0.407, 0.385), opaque(0.278, 0.165, 0.161), opaque(0.431, 0.251, 0.243),
                opaque(0.141, 0.11, 0.122)};
    }
    if (variation == 1) {
        return {opaque(0.38, 0.773, 1), opaque(0.149, 0.212, 0.255), opaque(0.267, 0.373, 0.451),
                opaque(0.11, 0.11, 0.141)};
    }
    return {opaque(1, 1, 1), opaque(0.255, 0.255, 0.255), opaque(0.451, 0.451, 0.451), opaque(0.141, 0.141, 0.141)};
}

void strokeKnobLine(UIBezierPath path, const UIColor& color) {
    // The width is in canvas units and scales with the drawing: on a 200 x 200 frame the line is
    // 2.86 wide.
    path.setLineWidth(1.43);
    path.setLineJoinStyle(UIKit::CGLineJoin::Round);
    color.setStroke();
    path.stroke();
}

// Red climbs fastest, then green, then blue, which warms the tint as it brightens: 0 gives (0.15,
// 0.15, 0.1) and 0.5 gives (0.65, 0.45, 0.15).
UIColor lampColor(double value) { return opaque(value + 0.15, 0.15 + 0.6 * value, 0.1 + 0.1 * value); }

// One numbered mark of the program slider, lit or not.
struct ProgramMark {
    // Top edge of the mark's 12 x 12 square in slider coordinates.
    CGFloat y;
    const char* text;
    // Plain function pointers, which lambdas without captures convert to, let the table be
    // constexpr.
    bool (*lit)(double position);
};

// Listed from the top down. Positions 0 to 4 light a stack growing from the bottom mark: 2 lights
// the lowest three. Position 5 lights the top two marks and 6 the top one alone. The ranges take
// fractions too, so 2.5 lights the same marks as 2.
constexpr ProgramMark kProgramMarks[] = {
    {2.87, "1", [](double p) { return p >= 5; }},           {22.12, "2", [](double p) { return p == 5; }},
    {40.11, "5", [](double p) { return 4 <= p && p < 5; }}, {59.11, "4", [](double p) { return 3 <= p && p < 5; }},
    {78.14, "3", [](double p) { return 2 <= p && p < 5; }}, {97, "2", [](double p) { return 1 <= p && p < 5; }},
    {116, "1", [](double p) { return 0 <= p && p < 5; }},
};

// The bars that join lit marks.
struct ProgramBar {
    CGFloat y;
    bool (*shown)(double position);
};

// A bar's condition holds when the marks at both its ends are lit, so the two tables must change
// together. Position 3 lights four lower marks and shows the three bars between them; 0 and 6
// light one mark and show no bar.
constexpr ProgramBar kProgramBars[] = {
    {105, [](double p) { return 1 <= p && p < 5; }},   {86.41, [](double p) { return 2 <= p && p < 5; }},
    {65.99, [](double p) { return 3 <= p && p < 5; }}, {47.56, [](double p) { return 4 <= p && p < 5; }},
    {10.85, [](double p) { return p == 5; }},
};

}  // namespace

UIColor StyleKit::displayBoxColor() {
    static const UIColor color = opaque(0.216, 0.31, 0.392);
    return color;
}

// ---- Knob

void StyleKit::drawKnobWithFrame(const CGRect& frame, double value, bool disabled, bool isBipole, double variation) {
    // Capturing by reference works because drawOnCanvas runs the drawing before it returns.
    drawOnCanvas(frame, 100, 100, [&] { drawKnobSymbolWithValue(value, disabled, isBipole, variation); });
}

void StyleKit::drawKnobSymbolWithValue(double value, bool disabled, bool isBipole, double variation) {
    const KnobColors colors = knobColors(variation);
    // The range covers 270 degrees: 0 gives -225 (the same direction as 135, lower left), 0.5
    // gives -90 (straight up) and 1 gives 45 (lower right).
    const double angle = 270 * value - 225;
    const CGPoint center{50, 50};

    // The ends and the middle of the range.
    UIBezierPath ticks;
    // The lines run right to the centre; the body and discs painted later cover their inner parts
    // and leave short ticks at the rim.
    const CGPoint tickCenter{50.01, 49.55};
    for (const CGPoint end : {CGPoint{14.45, 85.11}, CGPoint{50.01, 0}, CGPoint{85.55, 85.09}}) {
        ticks.moveToPoint(end);
        ticks.addLineToPoint(tickCenter);
    }
    strokeKnobLine(ticks, colors.line);

    constexpr CGFloat arcRadius = 41.5;
    if (isBipole && value < 0.5) {
        // sector() sweeps clockwise, so below the middle the value's angle comes first and the top
        // second. For 0.25 that is -157.5 to -90, and for 0.75 the other branch runs -90 to -22.5,
        // both 67.5 degrees. Exactly 0.5 draws no arc.
        fill(sector(center, arcRadius, angle, -90), colors.mark);
    } else if (isBipole && value > 0.5) {
        fill(sector(center, arcRadius, -90, angle), colors.mark);
    } else if (!isBipole && value > 0.001) {
        // At 0 the start and end point the same way, so the threshold skips a sector with next to
        // no sweep. At 1 it covers the full 270 degrees.
        fill(sector(center, arcRadius, 135, angle), colors.mark);
    }

    // Covers the value sector out to a radius of 37.21, so what stays visible of it is a ring
    // about 4 units wide.
    UIBezierPath body = sector({50, 49.78}, 37.21, 135, 45);
    body.setUsesEvenOddFillRule(true);
    fill(body, colors.line);
    fillOval(CGRectMake(18.1, 18.15, 63.8, 63.7), colors.outerDisc);
    fillOval(CGRectMake(23.86, 23.95, 52.3, 52.1), colors.innerDisc);

    // The pointer is drawn pointing up and turned to the value's angle.
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    // The origin moves to the centre first so that the rotation turns about the knob's middle. Up
    // is -90 degrees, hence the added 90: value 0 turns the pointer by -135 degrees, 0.5 by 0 and
    // 1 by 135.
    UIKit::CGContextTranslateCTM(context, center.x, center.y);
    UIKit::CGContextRotateCTM(context, radians(angle + 90));
    UIBezierPath pointer;
    pointer.moveToPoint({0, -48});
    pointer.addLineToPoint({0, 2});
    strokeKnobLine(pointer, colors.line);
    fillOval(CGRectMake(-3.01, -50, 6, 6), colors.mark);
    // Restored before the veil, whose oval is given in canvas coordinates.
    UIKit::CGContextRestoreGState(context);

    // Painted last so that it dims every layer, the pointer included.
    if (disabled) fillOval(CGRectMake(0, 0, 100, 100), UIColor::blackColor().colorWithAlphaComponent(0.312));
}

// ---- Buttons and switches

void StyleKit::drawButtonWithFrame(const CGRect& frame, bool selected, bool pressed) {
    drawButton(firstStyle(frame), selected, pressed);
}

void StyleKit::drawButton2WithFrame(const CGRect& frame, bool selected, bool pressed) {
    drawButton(secondStyle(frame), selected, pressed);
}

void StyleKit::drawPushSwitchWithFrame(const CGRect& frame, bool selected, bool pressed) {
    drawPushSwitch(firstStyle(frame), selected, pressed);
}

void StyleKit::drawPushSwitch2WithFrame(const CGRect& frame, bool selected, bool pressed) {
    drawPushSwitch(secondStyle(frame), selected, pressed);
}

void StyleKit::drawPushSwitchSelectorWithFrame(const CGRect& frame, bool pressed, double selectSwValue) {
    drawSwitchSelector(firstStyle(frame), pressed, selectSwValue);
}

void StyleKit::drawPushSwitchSelector2WithFrame(const CGRect& frame, bool pressed, double selectSwValue) {
    drawSwitchSelector(secondStyle(frame), pressed, selectSwValue);
}

void StyleKit::drawCendrovaSwitchWithFrame(const CGRect& frame, bool selected, bool pressed) {
    drawOnCanvas(frame, 100, 100, [&] { drawCendrovaSwitchSymbolWithSelected(selected, pressed); });
}

void StyleKit::drawCendrovaSwitchSymbolWithSelected(bool selected, bool pressed) {
    const CGRect whole = CGRectMake(0, 0, 100, 100);
    // The ovals share the centre (50, 50) and go from largest to smallest, since each would hide a
    // smaller one drawn before it.
    fillOval(whole, opaque(0.459, 0.459, 0.459));
    if (pressed) fillOval(whole, opaque(0.3213, 0.3213, 0.3213));
    fillOval(CGRectMake(13.35, 13.35, 73.3, 73.3), opaque(0.145, 0.145, 0.145));
    fillOval(CGRectMake(36.4, 36.4, 27.2, 27.2), opaque(0.11, 0.11, 0.145));
    // The unlit amber is three tenths of the lit one: 0.717 x 0.3 = 0.2151.
    fillOval(CGRectMake(40.6, 40.6, 18.8, 18.8), selected ? opaque(1, 0.717, 0) : opaque(0.3, 0.2151, 0));
}

// ---- Lamps

void StyleKit::drawLampWithFrame(const CGRect& frame, double value) {
    drawOnCanvas(frame, 100, 100, [&] { drawLampSymbolWithValue(value); });
}

void StyleKit::drawLamp2WithFrame(const CGRect& frame, double value) {
    drawOnCanvas(frame, 100, 100, [&] { drawLampSymbol2WithValue(value); });
}

void StyleKit::drawLampSymbolWithValue(double value) { fillOval(CGRectMake(20, 20, 60, 60), lampColor(value)); }

void StyleKit::drawLampSymbol2WithValue(double value) { fillOval(CGRectMake(0, 0, 100, 100), lampColor(value)); }

// ---- Arpeggiator

void StyleKit::drawArpPgSliderWithValue(double value, double arpPgFdSwPos, bool disabled) {
    // Used for the bars and the handle's outline. The marks keep their lit and unlit colours when
    // disabled and are dimmed by the veil instead.
    const UIColor bar = disabled ? opaque(0.235, 0.235, 0.235) : orange();
    const UIColor track = UIColor::colorWithRed(0.33, 0.33, 0.33, disabled ? 0.5 : 1.0);
    constexpr CGFloat trackRadius = 7;
    // The lower track holds the five marks for positions 0 to 4 and the upper one the top two,
    // with a gap of 3 between them.
    fillRoundedRect(CGRectMake(9, 39, 14, 90), trackRadius, track);
    fillRoundedRect(CGRectMake(9, 1, 14, 35), trackRadius, track);

    // Bars go down before the marks so that the discs cover the bars' ends.
    for (const ProgramBar& programBar : kProgramBars) {
        if (programBar.shown(arpPgFdSwPos)) fillRoundedRect(CGRectMake(13, programBar.y, 6, 16.42), 3, bar);
    }

    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    for (const ProgramMark& mark : kProgramMarks) {
        // Saved and restored for each mark, as otherwise the shifts and scales would pile up from
        // one mark to the next. The scale of 0.12 brings the 100-unit canvas down to 12 points.
        UIKit::CGContextSaveGState(context);
        UIKit::CGContextClipToRect(context, CGRectMake(10, mark.y, 12, 12));
        UIKit::CGContextTranslateCTM(context, 10, mark.y);
        UIKit::CGContextScaleCTM(context, 0.12, 0.12);
        drawCanvas2WithSelected(mark.lit(arpPgFdSwPos), mark.text);
        UIKit::CGContextRestoreGState(context);
    }

    if (disabled) {
        // Comes after the marks, to darken them, and before the handle, which keeps its full grey.
        const UIColor veil = UIColor::blackColor().colorWithAlphaComponent(0.633);
        fillRoundedRect(CGRectMake(9, 39.11, 14, 90), trackRadius, veil);
        fillRoundedRect(CGRectMake(9, 1.11, 14, 35), trackRadius, veil);
    }

    // Value 0 puts the handle's top at 116, on the lowest mark, and value 1 at 3, beside the top
    // mark's 2.87. It is an outline, so the mark beneath stays readable. The lit marks follow
    // arpPgFdSwPos instead; keeping the two in step is up to the caller.
    UIBezierPath handle = UIBezierPath::bezierPathWithRoundedRect(CGRectMake(2.5, 116 - 113 * value, 27, 12), 6);
    handle.setLineWidth(3);
    bar.setStroke();
    handle.stroke();
}

void StyleKit::drawCanvas2WithSelected(bool selected, const std::string& arpPgFdMrkTxt) {
    const CGRect canvas = CGRectMake(0, 0, 100, 100);
    fillOval(canvas, selected ? opaque(0.696, 0.696, 0.696) : opaque(0.392, 0.392, 0.392));

    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::fontWithName("Helvetica-Bold", 100);
    attributes.foregroundColor = selected ? opaque(0.1392, 0.1392, 0.1392) : opaque(0.2352, 0.2352, 0.2352);
    attributes.alignment = UIKit::NSTextAlignment::Center;
    // Text is laid out from the top of its rectangle, so its height is measured first, with no
    // limit on height, and the rectangle is then centred. A measured height of 115 would start it
    // at -7.5, and the clip trims what leaves the canvas.
    const CGFloat height =
        UIKit::boundingRectWithSize(arpPgFdMrkTxt, {canvas.size.width, INFINITY}, attributes).size.height;
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    UIKit::CGContextSaveGState(context);
    UIKit::CGContextClipToRect(context, canvas);
    UIKit::drawInRect(arpPgFdMrkTxt, CGRectMake(0, (canvas.size.height - height) / 2, canvas.size.width, height),
                      attributes);
    UIKit::CGContextRestoreGState(context);
}

void StyleKit::drawStepButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool lighted, bool disabled) {
    const CGFloat x = frame.origin.x, y = frame.origin.y, width = frame.size.width, height = frame.size.height;
    constexpr CGFloat radius = 12.5;
    // For whole sizes this matches the inner rectangle: a width of 50 gives floor(45.5) = 45, the
    // same as 50 - 5.
    fillRoundedRect(CGRectMake(x + 2.5, y + 2.5, std::floor(width - 4.5), std::floor(height - 4.5)), radius,
                    pressed ? darkGrey() : opaque(0.25, 0.249, 0.249));
    const CGRect inner = CGRectMake(x + 2.5, y + 2.5, width - 5, height - 5);
    if (selected) fillRoundedRect(inner, radius, orange());
    // The veil goes over the orange so that a selected key still looks selected but dimmer. The
    // playing light follows and is part transparent, so the key's state shows through it.
    if (disabled) fillRoundedRect(inner, radius, UIColor::blackColor().colorWithAlphaComponent(0.392));
    if (lighted) fillRoundedRect(inner, radius, UIColor::colorWithRed(1, 0.86, 0.269, 0.694));
}

}  // namespace Drevik
