// The product's artwork, by the colours at the points its geometry puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "painter/artwork/StyleKit.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Test::colorAtIs;
using Test::drawPicture;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;

UIColor opaque(double red, double green, double blue) { return UIColor::colorWithRed(red, green, blue, 1); }

// What shows where the colour above, at the alpha, is laid over the one below.
UIColor over(const UIColor& below, const UIColor& above, double alpha) {
    // Source-over on components not multiplied by their alpha; the upper colour's own alpha is not
    // read. Over an opaque colour total is 1; over a half-clear one at 0.633 it is 0.633 + 0.5 *
    // 0.367 = 0.8165.
    const double belowAlpha = below.alpha(), total = alpha + belowAlpha * (1 - alpha);
    // Dividing by total gives back a plain component, so one of the layers must have some alpha.
    // Black at 0.312 over 0.141 gives 0.141 * 0.688 = 0.097.
    const auto mix = [&](double b, double a) { return (a * alpha + b * belowAlpha * (1 - alpha)) / total; };
    return UIColor::colorWithRed(mix(below.red(), above.red()), mix(below.green(), above.green()),
                                 mix(below.blue(), above.blue()), total);
}

const UIColor kGrey = opaque(0.431, 0.431, 0.431);
const UIColor kDarkGrey = opaque(0.2155, 0.2155, 0.2155);
const UIColor kOrange = opaque(1, 0.427, 0.157);
// A fifth of kOrange, 0.427 * 0.2 = 0.0854 for green, as kDarkGrey is half of kGrey.
const UIColor kDimOrange = opaque(0.2, 0.0854, 0.0314);
const UIColor kBlueLamp = opaque(0.427, 0.706, 0.91);

// A point of the 100 x 100 knob at an angle clockwise from 3 o'clock.
CGPoint onKnob(double degrees, double radius) {
    const double angle = degrees * std::numbers::pi / 180;
    // y grows downwards, so 90 is the bottom and -90 is 12 o'clock. Angles a full turn apart, such
    // as -225 and 135, give the same point.
    return {50 + radius * std::cos(angle), 50 + radius * std::sin(angle)};
}

// Between the body (37.21) and the arc's rim (41.5).
constexpr double kArcRing = 39.5;

// The value's angle is 270 * value - 225: 0 lies at 135, lower left, 0.5 at 12 o'clock, 1 at 45,
// lower right. At 0.25 it is -157.5, so the plain arc, from 135, lights -165 but not -150; the
// bipolar arc, between there and 12 o'clock, lights -150 but not 180.
TEST(ProductArtwork, KnobArcRunsFromTheStartOrFromTwelveToTheValue) {
    struct Case {
        const char* name;
        double value;
        bool bipolar;
        std::vector<double> lit, unlit;  // angles on the arc's ring
    };
    const Case cases[] = {
        {"at 0", 0, false, {}, {150, 180, -100, -80, 30}},
        {"at 0.0005, under the threshold", 0.0005, false, {}, {140, 150}},
        {"at 0.25", 0.25, false, {142, 180, -165}, {-150, -100}},
        {"at 0.5", 0.5, false, {180, -100}, {-80, 30}},
        {"at 1", 1, false, {150, -80, 40}, {}},
        {"bipolar at 0.25", 0.25, true, {-150, -100}, {180, -80}},
        {"bipolar at 0.5", 0.5, true, {}, {-100, -80}},
        {"bipolar at 0.75", 0.75, true, {-80, -30}, {-100, -10}},
    };
    const UIColor red = opaque(1, 0.407, 0.385);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = drawPicture({100, 100}, 2, [&] {
            StyleKit::drawKnobWithFrame(CGRectMake(0, 0, 100, 100), c.value, false, c.bipolar, 0);
        });
        for (const double angle : c.lit) EXPECT_TRUE(colorAtIs(*picture, onKnob(angle, kArcRing), red)) << angle;
        // Rules out red alone; what the unlit ring shows is not checked.
        for (const double angle : c.unlit) EXPECT_FALSE(colorAtIs(*picture, onKnob(angle, kArcRing), red)) << angle;
        // The pointer's dot sits at the value's angle near the rim.
        EXPECT_TRUE(colorAtIs(*picture, onKnob(270 * c.value - 225, 47), red));
    }
}

// Only exactly 0 and 1 pick a coloured style. The 0.5 row must look like 3 and -1, so the
// variation may not be rounded or cut to a whole number.
TEST(ProductArtwork, KnobStyleFollowsTheVariationExactly) {
    struct Case {
        double variation;
        UIColor mark, innerDisc;
    };
    const Case cases[] = {
        {0, opaque(1, 0.407, 0.385), opaque(0.141, 0.11, 0.122)},
        {1, opaque(0.38, 0.773, 1), opaque(0.11, 0.11, 0.141)},
        {3, opaque(1, 1, 1), opaque(0.141, 0.141, 0.141)},
        {-1, opaque(1, 1, 1), opaque(0.141, 0.141, 0.141)},
        {0.5, opaque(1, 1, 1), opaque(0.141, 0.141, 0.141)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variation);
        const auto picture = drawPicture({100, 100}, 2, [&] {
            StyleKit::drawKnobWithFrame(CGRectMake(0, 0, 100, 100), 0.75, false, false, c.variation);
        });
        // At 0.75 the arc ends at -22.5, so -40 is on its lit part.
        EXPECT_TRUE(colorAtIs(*picture, onKnob(-40, kArcRing), c.mark));
        EXPECT_TRUE(colorAtIs(*picture, {65, 50}, c.innerDisc));
    }
}

// The arc leaves 45 to 135 degrees open, so 46 points below the centre nothing lies under the veil
// and its own alpha of 0.312 remains.
TEST(ProductArtwork, DisabledKnobIsVeiledAndTheCanvasStretchesToTheFrame) {
    const auto veiled = drawPicture(
        {100, 100}, 2, [] { StyleKit::drawKnobWithFrame(CGRectMake(0, 0, 100, 100), 0.5, true, false, 0); });
    // The open bottom of the knob shows the veil alone.
    EXPECT_TRUE(colorAtIs(*veiled, {50, 96}, UIColor::blackColor().colorWithAlphaComponent(0.312)));
    EXPECT_TRUE(colorAtIs(*veiled, {65, 50}, over(opaque(0.141, 0.11, 0.122), UIColor::blackColor(), 0.312)));

    // The 100 x 100 canvas is stretched, so x doubles and y stays: the pointer's dot at (50, 3)
    // for 0.5 lands at (100, 3), and the inner disc's (65, 50) at (130, 50).
    const auto wide = drawPicture(
        {200, 100}, 1, [] { StyleKit::drawKnobWithFrame(CGRectMake(0, 0, 200, 100), 0.5, false, false, 0); });
    EXPECT_TRUE(colorAtIs(*wide, {100, 3}, opaque(1, 0.407, 0.385)));
    EXPECT_TRUE(colorAtIs(*wide, {130, 50}, opaque(0.141, 0.11, 0.122)));
}

TEST(ProductArtwork, ButtonsAndSwitchesShowTheirFaceAndLamp) {
    const CGRect frame = CGRectMake(0, 0, 100, 40);
    struct Case {
        const char* name;
        // A plain function pointer lets one loop run artwork with different argument lists; the
        // lambdas convert to it only because they capture nothing.
        void (*draw)(const CGRect&);
        CGPoint point;
        UIColor expected;
    };
    // On a button selection wins over pressing: both together give plain orange. On a push switch
    // they act on separate parts, pressing darkening the face and selection lighting the lamp. A
    // selector's lamp is dim at 0, orange at 1 and blue at both 2 and -1.
    const Case cases[] = {
        {"button face, middle half of the height",
         [](const CGRect& f) { StyleKit::drawButtonWithFrame(f, false, false); },
         {50, 20},
         kGrey},
        {"button above its face",
         [](const CGRect& f) { StyleKit::drawButtonWithFrame(f, false, false); },
         {50, 7},
         UIColor::clearColor()},
        {"button pressed", [](const CGRect& f) { StyleKit::drawButtonWithFrame(f, false, true); }, {50, 20}, kDarkGrey},
        {"button selected and pressed",
         [](const CGRect& f) { StyleKit::drawButtonWithFrame(f, true, true); },
         {50, 20},
         kOrange},
        {"second button, whole frame",
         [](const CGRect& f) { StyleKit::drawButton2WithFrame(f, false, false); },
         {50, 3},
         kGrey},
        {"push switch off",
         [](const CGRect& f) { StyleKit::drawPushSwitchWithFrame(f, false, false); },
         {50, 20},
         kDimOrange},
        {"push switch face around the lamp",
         [](const CGRect& f) { StyleKit::drawPushSwitchWithFrame(f, false, false); },
         {50, 13},
         kGrey},
        {"push switch selected and pressed: dark face",
         [](const CGRect& f) { StyleKit::drawPushSwitchWithFrame(f, true, true); },
         {50, 13},
         kDarkGrey},
        {"push switch selected and pressed: lit lamp",
         [](const CGRect& f) { StyleKit::drawPushSwitchWithFrame(f, true, true); },
         {50, 20},
         kOrange},
        {"second push switch, taller lamp",
         [](const CGRect& f) { StyleKit::drawPushSwitch2WithFrame(f, true, false); },
         {50, 14},
         kOrange},
        {"second push switch, face over the frame",
         [](const CGRect& f) { StyleKit::drawPushSwitch2WithFrame(f, true, false); },
         {50, 4},
         kGrey},
        {"selector at 0, pressed",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelectorWithFrame(f, true, 0); },
         {50, 20},
         kDimOrange},
        {"selector at 0, pressed face",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelectorWithFrame(f, true, 0); },
         {50, 13},
         kDarkGrey},
        {"selector at 1",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelectorWithFrame(f, false, 1); },
         {50, 20},
         kOrange},
        {"selector at 2",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelectorWithFrame(f, false, 2); },
         {50, 20},
         kBlueLamp},
        {"selector at -1",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelectorWithFrame(f, false, -1); },
         {50, 20},
         kBlueLamp},
        {"second selector at 1",
         [](const CGRect& f) { StyleKit::drawPushSwitchSelector2WithFrame(f, false, 1); },
         {50, 14},
         kOrange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = drawPicture({100, 40}, 2, [&] { c.draw(frame); });
        EXPECT_TRUE(colorAtIs(*picture, c.point, c.expected));
    }
}

TEST(ProductArtwork, RoundSwitchAndLamps) {
    const CGRect frame = CGRectMake(0, 0, 100, 100);
    struct Case {
        const char* name;
        void (*draw)(const CGRect&);
        CGPoint point;
        UIColor expected;
    };
    // The light when it is on. The off row is 0.3 of it, 0.717 * 0.3 = 0.2151, and the pressed rim
    // is 0.7 of the plain rim, 0.459 * 0.7 = 0.3213.
    const UIColor amber = opaque(1, 0.717, 0);
    // The switch is probed at its rim, ring, centre disc and light. The lamp colours fit straight
    // lines in the value: red 0.15 + value, green 0.15 + 0.6 * value, blue 0.1 + 0.1 * value. At
    // 0.5 that is 0.65, 0.45, 0.15; at 1 red would be 1.15 and is drawn as 1.
    const Case cases[] = {
        {"switch rim",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, false, false); },
         {6, 50},
         opaque(0.459, 0.459, 0.459)},
        {"switch rim pressed",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, false, true); },
         {6, 50},
         opaque(0.3213, 0.3213, 0.3213)},
        {"switch ring",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, true, false); },
         {20, 50},
         opaque(0.145, 0.145, 0.145)},
        {"switch centre disc",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, true, false); },
         {50, 38.5},
         opaque(0.11, 0.11, 0.145)},
        {"switch light on",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, true, false); },
         {50, 50},
         amber},
        {"switch light off",
         [](const CGRect& f) { StyleKit::drawCendrovaSwitchWithFrame(f, false, true); },
         {50, 50},
         opaque(0.3, 0.2151, 0)},
        {"lamp at 0", [](const CGRect& f) { StyleKit::drawLampWithFrame(f, 0); }, {50, 50}, opaque(0.15, 0.15, 0.1)},
        {"lamp at 1, red past 1 drawn full",
         [](const CGRect& f) { StyleKit::drawLampWithFrame(f, 1); },
         {50, 50},
         opaque(1, 0.75, 0.2)},
        {"lamp is a dot in the middle",
         [](const CGRect& f) { StyleKit::drawLampWithFrame(f, 1); },
         {15, 50},
         UIColor::clearColor()},
        {"second lamp fills the frame",
         [](const CGRect& f) { StyleKit::drawLamp2WithFrame(f, 0.5); },
         {15, 50},
         opaque(0.65, 0.45, 0.15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = drawPicture({100, 100}, 2, [&] { c.draw(frame); });
        EXPECT_TRUE(colorAtIs(*picture, c.point, c.expected));
    }
}

TEST(ProductArtwork, StepKeyLayersBodySelectionVeilThenLight) {
    struct Case {
        bool selected, pressed, lighted, disabled;
    };
    const Case cases[] = {
        {false, false, false, false}, {false, true, false, false}, {true, false, false, false},
        {true, true, true, false},    {false, false, true, true},  {true, false, false, true},
    };
    const UIColor yellow = opaque(1, 0.86, 0.269);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "selected " << c.selected << " pressed " << c.pressed << " lighted "
                                          << c.lighted << " disabled " << c.disabled);
        UIColor expected = c.pressed ? kDarkGrey : opaque(0.25, 0.249, 0.249);
        // Selection replaces the body colour whether or not the key is pressed, so it has to come
        // after the pressed choice.
        if (c.selected) expected = kOrange;
        if (c.disabled) expected = over(expected, UIColor::blackColor(), 0.392);
        if (c.lighted) expected = over(expected, yellow, 0.694);
        const auto picture = drawPicture({60, 50}, 2, [&] {
            StyleKit::drawStepButtonWithFrame(CGRectMake(10, 5, 40, 40), c.selected, c.pressed, c.lighted, c.disabled);
        });
        EXPECT_TRUE(colorAtIs(*picture, {30, 25}, expected));
        // Inside the frame but only 3 points from two of its edges. It stays clear in the disabled
        // rows too, so the veil does not fill the frame's corner.
        EXPECT_TRUE(colorAtIs(*picture, {13, 8}, UIColor::clearColor()));
    }
}

// Mark index i stands for position 6 - i. Up to 4.5 the marks are lit from the bottom to the
// position, at 5 and 6 from the position to the top; at 4.5 the indexes with 6 - i <= 4.5 are 2 to
// 6. A bar shows when both marks it joins are lit. No bar joins indexes 1 and 2, so the two top
// marks form a group of their own.
TEST(ProductArtwork, ProgramSliderLightsTheMarksAndBarsOfItsPosition) {
    // Top to bottom.
    const double markTops[] = {2.87, 22.12, 40.11, 59.11, 78.14, 97, 116};
    // Only names the bar in a failure message; the colours are read at barProbes.
    const double barTops[] = {10.85, 47.56, 65.99, 86.41, 105};
    // Where a bar shows between the marks it joins.
    const double barProbes[] = {18.5, 55.6, 74.6, 93.5, 112.5};
    struct Case {
        double position;
        std::vector<int> litMarks;  // indexes into markTops
        std::vector<int> bars;      // indexes into barTops
    };
    const Case cases[] = {
        {0, {6}, {}}, {3, {3, 4, 5, 6}, {2, 3, 4}}, {4.5, {2, 3, 4, 5, 6}, {1, 2, 3, 4}}, {5, {0, 1}, {0}},
        {6, {0}, {}},
    };
    const UIColor lit = opaque(0.696, 0.696, 0.696), unlit = opaque(0.392, 0.392, 0.392);
    const UIColor track = opaque(0.33, 0.33, 0.33);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The handle's top is 116 - 113 * value, so position 0 puts it at 116, 3 at 59.5 and 6 at
        // 3.
        const double value = c.position / 6;
        const auto picture =
            drawPicture({32, 130}, 4, [&] { StyleKit::drawArpPgSliderWithValue(value, c.position, false); });
        for (int mark = 0; mark < 7; ++mark) {
            const bool isLit = std::find(c.litMarks.begin(), c.litMarks.end(), mark) != c.litMarks.end();
            // Beside the number, inside the mark's disc.
            EXPECT_TRUE(colorAtIs(*picture, {11.5, markTops[mark] + 6}, isLit ? lit : unlit)) << "mark " << mark;
        }
        for (int bar = 0; bar < 5; ++bar) {
            const bool shown = std::find(c.bars.begin(), c.bars.end(), bar) != c.bars.end();
            EXPECT_TRUE(colorAtIs(*picture, {16, barProbes[bar]}, shown ? kOrange : track))
                << "bar at " << barTops[bar];
        }
        // The handle's outline on the mark of its position.
        EXPECT_TRUE(colorAtIs(*picture, {2.5, 116 - 113 * value + 6}, kOrange));
    }
}

TEST(ProductArtwork, DisabledProgramSliderVeilsTheTrackAndDarkensBarsAndHandle) {
    const auto picture = drawPicture({32, 130}, 4, [] { StyleKit::drawArpPgSliderWithValue(2.0 / 6, 2, true); });
    const UIColor black = UIColor::blackColor();
    const UIColor darkBar = opaque(0.235, 0.235, 0.235);
    // Here the track itself is half clear, so the veiled result is not opaque: 0.33 * 0.5 * 0.367
    // / 0.8165 = 0.074 at alpha 0.8165.
    const UIColor veiledTrack = over(UIColor::colorWithRed(0.33, 0.33, 0.33, 0.5), black, 0.633);
    EXPECT_TRUE(colorAtIs(*picture, {11, 60}, veiledTrack));
    // Position 2 lights indexes 4 to 6, so the bar between 4 and 5 shows at 93.5, while 74.6,
    // between 3 and 4, has only the track.
    EXPECT_TRUE(colorAtIs(*picture, {16, 93.5}, over(darkBar, black, 0.633)));
    EXPECT_TRUE(colorAtIs(*picture, {16, 74.6}, veiledTrack));
    // Marks "1" to "3" lit under the veil, "4" not.
    EXPECT_TRUE(colorAtIs(*picture, {11.5, 78.14 + 6}, over(opaque(0.696, 0.696, 0.696), black, 0.633)));
    EXPECT_TRUE(colorAtIs(*picture, {11.5, 59.11 + 6}, over(opaque(0.392, 0.392, 0.392), black, 0.633)));
    // Compared with the dark colour itself, without over(), so the handle must not be dimmed by
    // the veil. The probe is at 116 - 37.67 + 6 = 84.33.
    EXPECT_TRUE(colorAtIs(*picture, {2.5, 116 - 113 * (2.0 / 6) + 6}, darkBar));
}

}  // namespace
}  // namespace Drevik
