/*
 * Draws the kit's controls into small pictures and reads single pixels back, which pins down
 * colours, geometry and the order of layers. Most tests run a table of states, make one picture
 * per row and probe it at points chosen to lie well inside a shape, away from blended edges. The
 * knob tests share a drawing helper and work in angles, while results of a translucent veil over
 * an opaque colour are computed by a small blending helper. Kit colours and the shapers' label
 * strings are checked directly, without a picture. Probe points are written for the fixed frame
 * sizes used here, so a change of frame or artwork geometry means moving them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "painter/artwork/ShaperLabels.hpp"
#include "platform/ui/CGContext.hpp"
#include "tests/painter/ArtworkProbes.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Test::boundingBoxOfColor;
using Test::boundingBoxOfInk;
using Test::boxWhere;
using Test::colorAt;
using Test::colorAtIs;
using Test::colorsMatch;
using Test::countOfColor;
using Test::drawPicture;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Kit = Drevik_StyleKit;

UIColor rgba(double red, double green, double blue, double alpha = 1) {
    return UIColor::colorWithRed(red, green, blue, alpha);
}

// A colour laid over another with its alpha.
UIColor over(const UIColor& top, const UIColor& below) {
    // The result is given alpha 1, so the lower colour must be opaque for this to hold. Black at
    // alpha 0.504 over a grey of 0.8 gives 0 * 0.504 + 0.8 * 0.496, about 0.397 in each component.
    const double a = top.alpha();
    return rgba(top.red() * a + below.red() * (1 - a), top.green() * a + below.green() * (1 - a),
                top.blue() * a + below.blue() * (1 - a), 1);
}

// ---- Kit colours

TEST(StyleKitColours, HaveTheirValuesAndEachIsItsOwnObject) {
    // The getter is stored as a pointer to a function returning a reference, so the loop can
    // compare the address of the colour as well as its value.
    struct Row {
        const char* name;
        const UIColor& (*getter)();
        double red, green, blue;
    };
    const Row rows[] = {
        {"baseColor_", Kit::baseColor_, 0.385, 0.385, 0.385},
        {"baseColor_pressed_", Kit::baseColor_pressed_, 0.092, 0.286, 0.371},
        {"baseColor_disabled_", Kit::baseColor_disabled_, 0.508, 0.694, 0.824},
        {"topColor_", Kit::topColor_, 0.711, 0.711, 0.711},
        {"topColor_pressed_", Kit::topColor_pressed_, 0.224, 0.216, 0.216},
        {"topColor_selected_", Kit::topColor_selected_, 0.759, 0.829, 0.867},
        {"topFrameColor_", Kit::topFrameColor_, 0.392, 0.392, 0.392},
        {"labelColor_", Kit::labelColor_, 0.362, 0.461, 0.513},
        {"labelColor_selected_", Kit::labelColor_selected_, 0.155, 0.198, 0.22},
        {"markColor_", Kit::markColor_, 1, 0.427, 0.157},
        {"markColor_disabled_", Kit::markColor_disabled_, 0.47, 0.47, 0.47},
        {"lampColor_on_", Kit::lampColor_on_, 1, 0.427, 0.157},
        {"lampColor_off_", Kit::lampColor_off_, 0.47, 0.47, 0.47},
        {"lampColor_lighted_", Kit::lampColor_lighted_, 1, 0.809, 0},
        {"gaugeBaseColor_", Kit::gaugeBaseColor_, 0.85, 0.85, 0.85},
        {"guageTopColor_", Kit::guageTopColor_, 1, 0.427, 0.157},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.getter(), rgba(row.red, row.green, row.blue));
        // Two calls must hand back the same object, not an equal copy made anew each time.
        EXPECT_EQ(&row.getter(), &row.getter());
    }
    // The colours in these three pairs have equal components in the table above, so a comparison
    // by value could not tell them apart. Comparing addresses fails if two getters are ever folded
    // into one shared object.
    EXPECT_NE(&Kit::markColor_(), &Kit::lampColor_on_());
    EXPECT_NE(&Kit::markColor_(), &Kit::guageTopColor_());
    EXPECT_NE(&Kit::markColor_disabled_(), &Kit::lampColor_off_());
}

// ---- Knob

const UIColor kBase = rgba(0.2, 0.2, 0.2), kTop = rgba(0.8, 0.8, 0.8), kMark = rgba(1, 0, 0);

// Colours are fixed to three that are easy to tell apart: dark grey base, light grey top, pure red
// mark. Note that the order of the last two flags differs here from the kit's call, which takes
// disabled before bipolar.
std::shared_ptr<UIKit::UIImage> knob(double value, bool bipolar, bool disabled = false) {
    // At scale 2 in a 100 x 100 frame the canvas is the frame.
    return drawPicture({100, 100}, 2, [&] {
        Kit::drawKnobWithFrame(CGRectMake(0, 0, 100, 100), kBase, kTop, kMark, value, disabled, bipolar);
    });
}

// The centre is (50, 50), the middle of the frame that knob() uses. Since y grows downwards,
// angles grow clockwise: -90 is the top and 90 the bottom, so radius 47.5 at -90 gives (50, 2.5).
CGPoint onCircle(double radius, double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {50 + radius * std::cos(angle), 50 + radius * std::sin(angle)};
}

// The angles (whole degrees, -180..179) at which the picture shows the colour on the circle.
std::vector<int> anglesOf(const UIKit::UIImage& picture, double radius, const UIColor& color) {
    // Angles come out in ascending order, so a patch that crosses the left side of the circle is
    // split between the two ends of the list, near -180 and near 179. Callers must not take a
    // plain average of them.
    std::vector<int> angles;
    for (int degrees = -180; degrees < 180; ++degrees)
        if (colorsMatch(colorAt(picture, onCircle(radius, degrees)), color, 0.05)) angles.push_back(degrees);
    return angles;
}

// Whether the angle lies on the clockwise sweep from `from` to `to` (degrees), with a margin.
bool onSweep(double degrees, double from, double to, double margin) {
    // std::fmod keeps the sign of its first argument, hence the added 360 and the second call. For
    // a sweep from 135 to -157.5 the difference is -292.5, which wraps to 67.5 degrees clockwise.
    const auto wrap = [](double a) { return std::fmod(std::fmod(a, 360) + 360, 360); };
    const double sweep = wrap(to - from), offset = wrap(degrees - from);
    // A positive margin trims both ends of the sweep. With a sweep of 67.5 and a margin of 2,
    // offsets from 2 to 65.5 are accepted.
    return offset >= margin && offset <= sweep - margin;
}

TEST(StyleKitKnob, MarkSectorAndPointerFollowTheValue) {
    struct Case {
        double value;
        bool bipolar;
        std::optional<std::pair<double, double>> sector;  // clockwise from, to; none for no mark
        double pointer;
    };
    // The pointer's angle is 135 + 270 * value, folded into -180..180: 0.25 gives 202.5, or
    // -157.5, and 1 gives 405, or 45. A unipolar sector starts at 135. A bipolar one has one end
    // at -90, the angle of value 0.5, and its ends are swapped below the middle so that the pair
    // still reads clockwise; at exactly 0.5 nothing is left to mark.
    const Case cases[] = {
        {0, false, std::nullopt, 135},
        {0.25, false, std::pair{135.0, -157.5}, -157.5},
        {0.25, true, std::pair{-157.5, -90.0}, -157.5},
        {0.5, false, std::pair{135.0, -90.0}, -90},
        {0.5, true, std::nullopt, -90},
        {0.75, true, std::pair{-90.0, -22.5}, -22.5},
        {1, false, std::pair{135.0, 45.0}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << (c.bipolar ? " bipolar" : ""));
        const auto picture = knob(c.value, c.bipolar);
        // The mark ring lies between the top disc (radius 40) and the mark's radius 45; the pointer
        // shows there too, so its angles are left out.
        for (int degrees : anglesOf(*picture, 42.5, kMark)) {
            // std::remainder folds the difference into -180..180, so 179 and -180 count as one
            // degree apart and not 359. Without it the pointer could not be recognised across that
            // seam.
            if (std::abs(std::remainder(degrees - c.pointer, 360.0)) < 6) continue;
            // When the case has no sector the left operand is false, so a mark-coloured pixel at
            // this radius, away from the pointer, fails the test.
            EXPECT_TRUE(c.sector && onSweep(degrees, c.sector->first, c.sector->second, -1.5)) << "mark at " << degrees;
        }
        // The loop above shows that no mark lies outside the sector; this one shows that the
        // sector is really filled. The margin of 2 degrees keeps the probes off its blended ends.
        if (c.sector) {
            for (int degrees = -180; degrees < 180; degrees += 3) {
                if (onSweep(degrees, c.sector->first, c.sector->second, 2)) {
                    EXPECT_TRUE(colorAtIs(*picture, onCircle(42.5, degrees), kMark)) << "at " << degrees;
                }
            }
        }
        // On the top disc only the pointer is in the mark colour, centred on the value's angle.
        const std::vector<int> pointer = anglesOf(*picture, 30, kMark);
        // With no angles both sums would stay 0 and std::atan2 would return 0, a direction that
        // means nothing. The assertion leaves the whole test, so the remaining cases do not run
        // after it fails.
        ASSERT_FALSE(pointer.empty());
        // The angles are averaged as unit vectors because a plain mean breaks at the seam: 179 and
        // -179 would average to 0 instead of 180.
        double sumSin = 0, sumCos = 0;
        for (int degrees : pointer) {
            sumSin += std::sin(degrees * std::numbers::pi / 180);
            sumCos += std::cos(degrees * std::numbers::pi / 180);
        }
        EXPECT_NEAR(std::remainder(std::atan2(sumSin, sumCos) * 180 / std::numbers::pi - c.pointer, 360.0), 0, 1.5);
        // Bounds the pointer's width: at radius 30 one degree is about 0.52 points, so 14 samples
        // span some 7.3 points. A wide patch centred on the right angle would pass the check above
        // but not this one.
        EXPECT_LE(pointer.size(), 14u);
        EXPECT_TRUE(colorAtIs(*picture, onCircle(20, c.pointer + 90), kTop));
        // The base ring is open at the bottom.
        EXPECT_TRUE(colorAtIs(*picture, onCircle(47.5, 90), UIColor::clearColor()));
        // Radius 47.5 lies halfway between the mark's radius of 45 and the frame's edge at 50, so
        // this probe and the one before it see the base ring or nothing.
        EXPECT_TRUE(colorAtIs(*picture, onCircle(47.5, -90), kBase));
    }
}

TEST(StyleKitKnob, DisabledKnobIsVeiled) {
    // At 0.5 the pointer stands straight up, so (50, 70) below the centre and (30, 30) to the
    // upper left both hit bare top disc. That makes the veil the one difference between the two
    // pictures at those points.
    const auto plain = knob(0.5, false), veiled = knob(0.5, false, true);
    const UIColor veil = rgba(0, 0, 0, 0.504);
    EXPECT_TRUE(colorAtIs(*veiled, {50, 70}, over(veil, kTop)));
    EXPECT_TRUE(colorAtIs(*veiled, {30, 30}, over(veil, kTop)));
    EXPECT_TRUE(colorAtIs(*plain, {50, 70}, kTop));
    // The veil follows the knob's outline: nothing below its open bottom, nothing in the corners.
    EXPECT_TRUE(colorAtIs(*veiled, {50, 95}, UIColor::clearColor()));
    // A veil painted as a plain rectangle over the frame would darken this corner.
    EXPECT_TRUE(colorAtIs(*veiled, {2, 2}, UIColor::clearColor()));
}

TEST(StyleKitKnob, StretchesToItsFrame) {
    // The frame is twice as wide as high and does not start at the origin, so an artwork that
    // ignores the frame's position or keeps its own proportions fails here.
    const auto picture = drawPicture({120, 60}, 1, [] {
        Kit::drawKnobWithFrame(CGRectMake(10, 5, 100, 50), kBase, kTop, kMark, 0.5, false, false);
    });
    const CGRect box = boundingBoxOfInk(*picture);
    EXPECT_NEAR(box.origin.x, 10, 1);
    EXPECT_NEAR(box.size.width, 100, 1);
    EXPECT_NEAR(box.origin.y, 5, 1);
    // The bottom has an upper limit in place of a near match, since the base ring is open there
    // and the ink need not reach the frame's lower edge at 55.
    EXPECT_LE(box.origin.y + box.size.height, 55.5);
}

// ---- Slider

TEST(StyleKitSlider, HandleAndGaugeFollowTheValue) {
    const UIColor base = rgba(0.1, 0.1, 0.1), top = rgba(0.9, 0.9, 0.9), frame = rgba(0, 0, 0.5), gauge = rgba(1, 0, 0);
    struct Case {
        double value;
        bool bipolar;
        double handleTop;
        double gaugeFrom, gaugeTo;
    };
    // The handle's top follows 190.4 - 187.2 * value: 0.25 gives 143.6 and 1 gives 3.2. A unipolar
    // gauge runs from there down to 198. A bipolar one joins the handle's top and the middle at
    // 100, so the order of its two ends depends on which side of 0.5 the value lies.
    const Case cases[] = {
        {0.25, false, 143.6, 143.6, 198}, {1, false, 3.2, 3.2, 198},    {0.25, true, 143.6, 100, 143.6},
        {0.75, true, 50, 50, 100},        {0.5, true, 96.8, 96.8, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << (c.bipolar ? " bipolar" : ""));
        const auto picture = drawPicture({50, 200}, 2, [&] {
            Kit::drawSliderWithFrame(CGRectMake(0, 0, 50, 200), base, top, frame, gauge, c.value, c.bipolar);
        });
        // Both probes sit 3.2 points below the handle's top; x 20 falls on its face and x 15.4 on
        // the frame colour at its left.
        EXPECT_TRUE(colorAtIs(*picture, {20, c.handleTop + 3.2}, top));
        EXPECT_TRUE(colorAtIs(*picture, {15.4, c.handleTop + 3.2}, frame));
        // The groove's inside shows between its outline's edges, in the gauge colour where the gauge
        // runs and in the kit's gauge base colour elsewhere.
        for (double y = 6; y < 196; y += 1) {
            // Rows near the handle are skipped because it covers the groove there. At a bipolar
            // 0.5 this hides the whole gauge, which spans just 96.8 to 100, so that case checks
            // that the rest of the groove shows the gauge base colour.
            if (std::abs(y - (c.handleTop + 3.2)) < 5.5) continue;
            // Rows within half a point of a gauge end are neither inside nor outside, as the
            // pixels there may blend both colours. For the bipolar 0.75 case, whose gauge ends at
            // 100, row 100 is left unchecked.
            const bool inGauge = y > c.gaugeFrom + 0.5 && y < c.gaugeTo - 0.5;
            const bool outside = y < c.gaugeFrom - 0.5 || y > c.gaugeTo + 0.5;
            if (inGauge) {
                EXPECT_TRUE(colorAtIs(*picture, {25, y}, gauge)) << "at " << y;
            }
            if (outside) {
                EXPECT_TRUE(colorAtIs(*picture, {25, y}, Kit::gaugeBaseColor_())) << "at " << y;
            }
        }
        // Row 60 misses the handle in each case; the closest is value 0.75, whose handle is probed
        // at 53.2, which is 6.8 points higher.
        EXPECT_TRUE(colorAtIs(*picture, {21, 60}, base));
    }
}

// ---- Push switch, button, lamp

TEST(StyleKitSwitches, BodyAndLampShowTheState) {
    const UIColor top = rgba(0.7, 0.7, 0.7), pressedTop = rgba(0.2, 0.2, 0.2), selectedTop = rgba(0.7, 0.8, 0.9);
    const UIColor on = rgba(1, 0.4, 0.1), off = rgba(0.4, 0.4, 0.4);
    struct Case {
        bool selected, pressed;
        UIColor switchBody, lamp, buttonBody;
    };
    // On the push switch the two states are independent: pressing changes the body and selecting
    // changes the lamp. On the button they compete for one body colour, and the last row shows
    // that selected wins over pressed.
    const Case cases[] = {
        {false, false, top, off, top},
        {true, false, top, on, selectedTop},
        {false, true, pressedTop, off, pressedTop},
        {true, true, pressedTop, on, selectedTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " pressed " << c.pressed);
        // Both controls go into one picture, the switch in the top 60 rows and the button in the
        // lower 60. The button probe at y 81 is therefore 21 points below the button's own top,
        // the same place where the switch has its lamp.
        const auto picture = drawPicture({150, 120}, 1, [&] {
            Kit::drawPushSwitchWithFrame(CGRectMake(0, 0, 150, 60), top, pressedTop, on, off, c.selected, c.pressed);
            Kit::drawButtonWithFrame(CGRectMake(0, 60, 150, 60), top, pressedTop, selectedTop, c.selected, c.pressed);
        });
        EXPECT_TRUE(colorAtIs(*picture, {30, 30}, c.switchBody));
        EXPECT_TRUE(colorAtIs(*picture, {75, 21}, c.lamp));
        EXPECT_TRUE(colorAtIs(*picture, {75, 45}, c.switchBody));
        // The switch does not fill its frame sideways, so two points in from the left is still
        // unpainted.
        EXPECT_TRUE(colorAtIs(*picture, {2, 30}, UIColor::clearColor()));
        EXPECT_TRUE(colorAtIs(*picture, {75, 81}, c.buttonBody));
    }
}

TEST(StyleKitLamp, ColourRunsFromDarkBrownToRed) {
    // The middle row matters because the run is not a straight blend of the two ends. Halfway
    // between red 0.3 and 1 would be 0.65, while 0.8 is expected; green does go evenly through
    // 0.2, 0.4 and 0.6.
    const struct {
        double value;
        UIColor color;
    } cases[] = {{0, rgba(0.3, 0.2, 0)}, {0.5, rgba(0.8, 0.4, 0.05)}, {1, rgba(1, 0.6, 0.1)}};
    for (const auto& c : cases) {
        const auto picture =
            drawPicture({40, 40}, 1, [&] { Kit::drawLampWithFrame(CGRectMake(0, 0, 40, 40), c.value); });
        EXPECT_TRUE(colorAtIs(*picture, {20, 20}, c.color)) << "value " << c.value;
        EXPECT_TRUE(colorAtIs(*picture, {1, 1}, UIColor::clearColor()));
    }
}

// ---- Keys

TEST(StyleKitKeys, PressedKeysDarkenAndReachUpHeldKeysShowAMark) {
    const UIColor held = rgba(1, 0.711, 0);
    struct Case {
        bool black, pressed, isHeld, low;
        UIColor face;
    };
    // The rows are a selection and not all sixteen combinations. Between them they cover both key
    // kinds pressed and released, a held mark on each kind, and the low placement on a white key.
    const Case cases[] = {
        {true, false, false, false, rgba(0.109, 0.109, 0.109)},
        {true, true, true, false, rgba(0.3, 0.3, 0.3)},
        {false, false, true, true, rgba(1, 1, 1)},
        {false, true, false, false, rgba(0.8, 0.8, 0.8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.black ? "black" : "white") << " pressed " << c.pressed << " held "
                                        << c.isHeld << " low " << c.low);
        // A 20 x 60 key at (10, 20) in a picture with room above it.
        const CGRect frame = CGRectMake(10, 20, 20, 60);
        const auto picture = drawPicture({40, 90}, 2, [&] {
            if (c.black)
                Kit::drawKeyBlackWithFrame(frame, 20 / 6.0, c.pressed, c.isHeld, c.low);
            else
                Kit::drawKeyWhiteWithFrame(frame, 20 / 6.0, c.pressed, c.isHeld, c.low);
        });
        // Row 40 lies above the held mark in both placements, whose tops are at 52 and 65, so the
        // face colour is expected here even when the key is held.
        EXPECT_TRUE(colorAtIs(*picture, {20, 40}, c.face));
        // One point is left free on each side; the bottom corners are rounded.
        EXPECT_TRUE(colorAtIs(*picture, {10.5, 40}, UIColor::clearColor()));
        // The key's frame ends at y 80, so this point is 0.3 above the bottom and 1.3 in from the
        // left. A square corner would paint it.
        EXPECT_TRUE(colorAtIs(*picture, {11.3, 79.7}, UIColor::clearColor()));
        // A pressed key reaches 13 points above its frame.
        EXPECT_TRUE(colorAtIs(*picture, {20, 12}, c.pressed ? c.face : UIColor::clearColor()));
        // The held mark: 10 across, its left edge 5 in, its top 28 (or 15, on a short key) above the bottom.
        const double top = c.low ? 80 - 15 : 80 - 28;
        // Five points below the mark's top on the key's centre line. When the key is not held the
        // same point must show the plain face, which proves that the mark is absent.
        EXPECT_TRUE(colorAtIs(*picture, {20, top + 5}, c.isHeld ? held : c.face));
        if (c.isHeld) {
            const CGRect mark = boundingBoxOfColor(*picture, held, 0.05);
            EXPECT_NEAR(mark.origin.x, 15, 0.6);
            EXPECT_NEAR(mark.origin.y, top, 0.6);
            // The width depends on two edges, each allowed 0.6 by the checks above, so its
            // tolerance is twice as large.
            EXPECT_NEAR(mark.size.width, 10, 1.2);
        }
    }
}

// ---- MIDI-assignment badge

TEST(StyleKitBadge, ColoursShowTheStateAndTheTitleIsCentred) {
    const UIColor red = rgba(1, 0.178, 0), amber = rgba(1, 0.72, 0);
    struct Case {
        bool selected, pressed;
        std::string title;
        UIColor inside, edge;
    };
    // Where two translucent layers overlap, their alphas combine as a + b * (1 - a). A pressed
    // badge adds a layer of 0.5 to the plate's 0.1 and gets 0.55, and on the edge 0.5 + 0.354 *
    // 0.5 = 0.677. A title brings a near-white layer of 0.75, which gives 0.775.
    const Case cases[] = {
        {false, false, "", red.colorWithAlphaComponent(0.1), red.colorWithAlphaComponent(0.354)},
        {true, false, "", amber.colorWithAlphaComponent(0.1), amber.colorWithAlphaComponent(0.354)},
        {false, true, "", rgba(1, 0.178, 0, 0.55), rgba(1, 0.178, 0, 0.5 + 0.354 * 0.5)},
        {false, false, "CC:74", rgba(1, 0.987, 0.987, 0.75 + 0.1 * 0.25), red.colorWithAlphaComponent(0.354)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " pressed " << c.pressed << " title "
                                        << c.title);
        const CGRect frame = CGRectMake(10, 10, 80, 40);
        const auto picture =
            drawPicture({100, 60}, 2, [&] { Kit::drawControlStatusWithFrame(frame, c.title, c.selected, c.pressed); });
        // This point is near the plate's upper left, away from the centred title, so the same
        // probe serves titled and untitled badges.
        EXPECT_TRUE(colorAtIs(*picture, {24, 20}, c.inside, 0.03));
        // The outer half of the 6-point edge around the plate (10 + 4 inset).
        EXPECT_TRUE(colorAtIs(*picture, {12.5, 30}, c.edge, 0.03));
        // The edge is 6 points wide and centred on x 14, so it covers 11 to 17. At 10.5 the
        // picture must still be empty.
        EXPECT_TRUE(colorAtIs(*picture, {10.5, 30}, UIColor::clearColor()));
        // Text is found as dark, nearly opaque pixels. The badge's own colours have a red
        // component of 1 and cannot be mistaken for it.
        const CGRect text = boxWhere(*picture, frame, [](const UIColor& color) {
            return color.alpha() > 0.8 && color.red() < 0.5 && color.green() < 0.5;
        });
        if (c.title.empty()) {
            // With no dark pixel the search returns the null rectangle, which has no usable
            // centre, so the position checks are skipped.
            EXPECT_TRUE(UIKit::CGRectIsNull(text));
            continue;
        }
        ASSERT_FALSE(UIKit::CGRectIsNull(text));
        EXPECT_NEAR(UIKit::CGRectGetMidX(text), 50, 1.5);
        EXPECT_NEAR(UIKit::CGRectGetMidY(text), 30, 2);
    }
}

// ---- Side-edge button

TEST(StyleKitSideEdge, TabIsGreyDarkWhenPressedWithABlackSlot) {
    // The two upper corners are treated differently: the right one is cut away, while the left one
    // is filled with the face colour right up to the frame.
    for (bool pressed : {false, true}) {
        const auto picture =
            drawPicture({60, 200}, 1, [&] { Kit::drawSideEdgeButtonWithFrame(CGRectMake(0, 0, 60, 200), pressed); });
        const UIColor face = pressed ? UIColor::darkGrayColor() : UIColor::grayColor();
        EXPECT_TRUE(colorAtIs(*picture, {10, 100}, face));
        EXPECT_TRUE(colorAtIs(*picture, {30, 100}, UIColor::blackColor()));
        EXPECT_TRUE(colorAtIs(*picture, {59.5, 1}, UIColor::clearColor()));
        EXPECT_TRUE(colorAtIs(*picture, {0.5, 0.5}, face));
    }
}

// ---- Arpeggiator step key

TEST(StyleKitStepKey, LayersStackInTheirOrder) {
    const UIColor base = rgba(0.3, 0.3, 0.3), basePressed = rgba(0.1, 0.2, 0.4), top = rgba(0.7, 0.7, 0.7),
                  topPressed = rgba(0.2, 0.2, 0.2), on = rgba(1, 0.4, 0.1), lighted = rgba(1, 0.8, 0);
    const UIColor veil = rgba(0, 0, 0, 0.504);
    struct Case {
        bool selected, pressed, isLighted, disabled;
        UIColor corner, centre;
    };
    // The corner shows the base layer and the centre what lies above it. Pressing changes the base
    // and the top, but selected or lighted covers the top, so the last row has a pressed corner
    // and a lit centre. Lighted wins over selected and works without it. The disabled veil comes
    // last and darkens corner and centre alike.
    const Case cases[] = {
        {false, false, false, false, base, top},
        {false, true, false, false, basePressed, topPressed},
        {true, false, false, false, base, on},
        {true, false, true, false, base, lighted},
        {false, false, true, true, over(veil, base), over(veil, lighted)},
        {true, true, false, true, over(veil, basePressed), over(veil, on)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " pressed " << c.pressed << " lighted "
                                        << c.isLighted << " disabled " << c.disabled);
        const auto picture = drawPicture({60, 60}, 2, [&] {
            Kit::drawStepButtonWithFrame(CGRectMake(0, 0, 60, 60), base, basePressed, top, topPressed, on, lighted,
                                         c.selected, c.pressed, c.isLighted, c.disabled);
        });
        EXPECT_TRUE(colorAtIs(*picture, {0.5, 0.5}, c.corner));
        EXPECT_TRUE(colorAtIs(*picture, {30, 30}, c.centre));
    }
}

// ---- Arpeggiator program slider

TEST(StyleKitProgramSlider, MarksBarsAndHandleFollowTheSwitchPosition) {
    const UIColor track = rgba(0.3, 0.3, 0.3), trackDisabled = rgba(0.5, 0.7, 0.8);
    const UIColor top = rgba(0.6, 0.6, 0.6), topSelected = rgba(0.8, 0.9, 0.95);
    const UIColor label = rgba(0.3, 0.4, 0.5), labelSelected = rgba(0.1, 0.2, 0.2);
    const UIColor on = rgba(1, 0.4, 0.1), off = rgba(0.45, 0.45, 0.45), mark = rgba(1, 0, 0),
                  markDisabled = rgba(0.5, 0.5, 0.5);
    // Marks top to bottom and the gaps between marks where each bar shows, bottom bar first.
    const double markTops[] = {2.87, 22.12, 40.11, 59.11, 78.14, 97, 116};
    // The first four samples lie in the gaps between the lower five marks, from the bottom up;
    // 112.5, for example, is between the marks at 97 and 116. The last, 18.5, is between the top
    // two. The gap between the second and third mark from the top has no entry.
    const double barGaps[] = {112.5, 93.5, 74.6, 55.6, 18.5};
    struct Case {
        double pos;
        bool disabled;
        std::vector<bool> lit;   // marks, top to bottom
        std::vector<bool> bars;  // bottom to top, then the top pair's bar
    };
    // Positions 0 to below 5 fill upwards from the bottom mark: 3 lights four marks and three
    // bars, and 4.5 lights no more marks than five. The top two marks form a group of their own
    // that fills downwards from the top, so 5 lights both with their bar and 6 just the topmost.
    const Case cases[] = {
        {0, false, {false, false, false, false, false, false, true}, {false, false, false, false, false}},
        {3, false, {false, false, false, true, true, true, true}, {true, true, true, false, false}},
        {4.5, false, {false, false, true, true, true, true, true}, {true, true, true, true, false}},
        {5, false, {true, true, false, false, false, false, false}, {false, false, false, false, true}},
        {6, false, {true, false, false, false, false, false, false}, {false, false, false, false, false}},
        {2, true, {false, false, false, false, true, true, true}, {true, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << (c.disabled ? " disabled" : ""));
        // The slider takes the same setting twice, as a switch position from 0 to 6 and as a
        // fraction of the full travel. The handle is checked against the fraction, the marks and
        // bars against the position.
        const double value = c.pos / 6;
        const auto picture = drawPicture({32, 130}, 2, [&] {
            Kit::drawArpPgSliderWithBaseColor(track, trackDisabled, top, topSelected, label, labelSelected, on, off,
                                              mark, markDisabled, value, c.pos, c.disabled);
        });
        for (int m = 0; m < 7; ++m)
            EXPECT_TRUE(colorAtIs(*picture, {11.3, markTops[m] + 6}, c.lit[m] ? topSelected : top)) << "mark " << m;
        for (int b = 0; b < 5; ++b) {
            // Disabling swaps the colours of both the filled bars and the bare track, but the lit
            // marks checked above keep their colour.
            const UIColor bar = c.disabled ? off : on;
            EXPECT_TRUE(colorAtIs(*picture, {16, barGaps[b]}, c.bars[b] ? bar : (c.disabled ? trackDisabled : track)))
                << "bar " << b;
        }
        // The handle's outline sits on the mark of the position, counted from the bottom.
        const double handleTop = 116 - 113 * value;
        EXPECT_TRUE(colorAtIs(*picture, {2.5, handleTop + 6}, c.disabled ? markDisabled : mark));
        EXPECT_TRUE(colorAtIs(*picture, {29.5, handleTop + 6}, c.disabled ? markDisabled : mark));
        // At 4.5 the handle rests between two marks, so the comparison is for whole positions.
        // Marks are stored from the top, hence 6 - pos. Position 3 gives 116 - 56.5 = 59.5 against
        // a mark at 59.11, which is the largest difference in the table and just within 0.4.
        if (c.pos == std::floor(c.pos)) {
            EXPECT_NEAR(handleTop, markTops[6 - static_cast<int>(c.pos)], 0.4);
        }
    }
}

TEST(StyleKitProgramSlider, MarkTextIsCentredInTheLabelColour) {
    const UIColor top = rgba(0.6, 0.6, 0.6), label = rgba(0, 0, 0.8);
    const auto picture = drawPicture({100, 100}, 1, [&] {
        // The mark is unselected, so the first colour of each pair, top and label, must be used;
        // white and black stand for the selected look and must not appear in these places.
        Kit::drawArpPgSdMarkWithTopColor(top, UIColor::whiteColor(), label, UIColor::blackColor(), false, "4");
    });
    const CGRect text = boundingBoxOfColor(*picture, label, 0.05);
    ASSERT_FALSE(UIKit::CGRectIsNull(text));
    EXPECT_NEAR(UIKit::CGRectGetMidX(text), 50, 3);
    EXPECT_NEAR(UIKit::CGRectGetMidY(text), 50, 6);
    EXPECT_GT(text.size.height, 50);
    EXPECT_TRUE(colorAtIs(*picture, {50, 3}, top));
}

// ---- Shapers

TEST(StyleKitShaper, LabelsArePercentagesAndMidiNumbers) {
    EXPECT_EQ(ShaperLabels::percent(0.5), "50%");
    EXPECT_EQ(ShaperLabels::percent(0.25), "25%");
    EXPECT_EQ(ShaperLabels::percent(1), "100%");
    // 12.5 must round up to 13; rounding halves to the nearest even number would give 12.
    EXPECT_EQ(ShaperLabels::percent(0.125), "13%");
    // The value is -0.1 percent, which rounds to zero, and the label must not keep a minus sign.
    EXPECT_EQ(ShaperLabels::percent(-0.001), "0%");
    EXPECT_EQ(ShaperLabels::midiNumber(1), "127");
    EXPECT_EQ(ShaperLabels::midiNumber(0), "0");
    // The scale runs to 127, so 0.5 is 63.5 and rounds to 64, and 0.1 is 12.7 and rounds to 13.
    EXPECT_EQ(ShaperLabels::midiNumber(0.5), "64");
    EXPECT_EQ(ShaperLabels::midiNumber(0.1), "13");
}

// The low alpha limit lets the soft edges of the glyphs count as ink, while the limits on red and
// blue keep out the black curve and the light grey grid.
bool isBlue(const UIColor& color) { return color.alpha() > 0.3 && color.blue() > 0.6 && color.red() < 0.35; }

TEST(StyleKitShaper, LabelsSitInTheirBoxesByTheirPoints) {
    // lo 0.5, mid 0.25, hi 1: the points at y 52.5, 78.75 and 0 of the 340 x 115 canvas.
    const auto picture =
        drawPicture({340, 115}, 2, [] { Kit::drawShaperWithFrame(CGRectMake(0, 0, 340, 115), false, 0.5, 0.25, 1); });
    struct Label {
        CGRect box;
        bool leftAligned;
    };
    // The first label starts at the left edge of its box and the other two end at the right edge
    // of theirs. The flag selects which edge is compared with the ink.
    const Label labels[] = {{CGRectMake(15, 52.96, 31, 9.54), true},
                            {CGRectMake(129, 78.75, 31, 9.54), false},
                            {CGRectMake(294, 0, 31, 9.54), false}};
    for (const Label& label : labels) {
        SCOPED_TRACE(testing::Message() << "label at " << label.box.origin.x);
        // Negative insets enlarge the search area by 6 points on each side. Searching the box
        // alone would make the clipping checks below pass whatever was drawn around it.
        const CGRect ink = boxWhere(*picture, UIKit::CGRectInset(label.box, -6, -6), isBlue);
        ASSERT_FALSE(UIKit::CGRectIsNull(ink));
        // Clipped to the box.
        EXPECT_GE(ink.origin.x, label.box.origin.x - 0.01);
        EXPECT_GE(ink.origin.y, label.box.origin.y - 0.01);
        EXPECT_LE(UIKit::CGRectGetMaxX(ink), UIKit::CGRectGetMaxX(label.box) + 0.01);
        EXPECT_LE(UIKit::CGRectGetMaxY(ink), UIKit::CGRectGetMaxY(label.box) + 0.01);
        if (label.leftAligned)
            EXPECT_NEAR(ink.origin.x, label.box.origin.x, 1.5);
        else
            EXPECT_NEAR(UIKit::CGRectGetMaxX(ink), UIKit::CGRectGetMaxX(label.box), 1.5);
        EXPECT_GT(ink.size.height, 5);
    }
    // The dots and the curve are black; the grid light grey.
    EXPECT_TRUE(colorAtIs(*picture, {5, 57.5}, UIColor::blackColor()));
    // A dot's centre is 5 points below the y given for its point: 78.75 becomes 83.75 here, and 0
    // becomes 5 for the last one.
    EXPECT_TRUE(colorAtIs(*picture, {170, 83.75}, UIColor::blackColor()));
    EXPECT_TRUE(colorAtIs(*picture, {335, 5}, UIColor::blackColor()));
    EXPECT_TRUE(colorAtIs(*picture, {169.5, 30}, UIColor::lightGrayColor(), 0.05));
}

TEST(StyleKitShaper, VeilCoversTheCurveButNotTheIntegerRangeLabels) {
    const UIColor rangeText = rgba(0.353, 0.641, 1);
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        const auto shaper = drawPicture(
            {340, 115}, 1, [&] { Kit::drawShaperWithFrame(CGRectMake(0, 0, 340, 115), disabled, 0.5, 0.25, 1); });
        const auto integer = drawPicture(
            {340, 115}, 1, [&] { Kit::drawIntShaperWithFrame(CGRectMake(0, 0, 340, 115), disabled, 1, 0, 0.2, 0.8); });
        const UIColor veil = rgba(0.667, 0.667, 0.667, 0.852);
        // The shaper paints no ground at this point, so an enabled one leaves it clear and a
        // disabled one shows the veil's own translucent colour, not blended with anything.
        EXPECT_TRUE(colorAtIs(*shaper, {100, 30}, disabled ? veil : UIColor::clearColor()));
        // The comparison with !disabled tests both directions at once: pure blue must be present
        // when enabled and gone when disabled, because the veil tints it beyond the tolerance.
        EXPECT_EQ(countOfColor(*shaper, UIColor::blueColor(), 0.1) > 0, !disabled);
        EXPECT_EQ(countOfColor(*integer, UIColor::blueColor(), 0.1) > 0, !disabled);
        // This check does not depend on the flag. The range labels must keep their exact colour
        // under a disabled shaper, which requires them to be drawn after the veil.
        EXPECT_GT(countOfColor(*integer, rangeText, 0.05), 10);
        // The range band between the normalised bounds 0.2 and 0.8 (y 26 to 89), over the grey ground.
        const UIColor band = rgba(0.788, 0.973, 1), ground = rgba(0.907, 0.907, 0.907);
        // The band's limits follow from 5 + 105 * (1 - bound): 0.8 gives 26 and 0.2 gives 89. So y
        // 40 is inside the band and y 100 is below it, on the ground.
        EXPECT_TRUE(colorAtIs(*integer, {60, 40}, disabled ? over(veil, band) : band));
        EXPECT_TRUE(colorAtIs(*integer, {60, 100}, disabled ? over(veil, ground) : ground));
    }
}

}  // namespace
}  // namespace Drevik
