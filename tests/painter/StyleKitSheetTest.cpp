/*
 * Draws the style kit's icons and controls as cells of one large picture, then draws the cells
 * again one by one and expects ink in each. everyIcon gives the icon functions a common signature,
 * and sheetCells turns them and the control drawings into labelled cells with a frame and a
 * callback. The callbacks hold their own copies of colours, values and flags, so the list can
 * outlive the function that built it. The test proves that something shows, not that two states
 * look different.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Kit = Drevik_StyleKit;

struct NamedIcon {
    const char* name;
    std::function<void(const CGRect&, const UIColor&, bool)> draw;
};

// List order fixes the place on the sheet: nine icons to a row, so these 27 entries fill three
// rows. A 28th would start a row at y = 382 and run into the controls, which begin at 392. MIDI
// and Alt take one more flag before pressed, so each has two entries that fix it to false and to
// true.
std::vector<NamedIcon> everyIcon() {
    std::vector<NamedIcon> icons = {
        {"NewFile", Kit::drawIconNewFileWithFrame},
        {"SaveFile", Kit::drawIconSaveFileWithFrame},
        {"NewFolder", Kit::drawIconNewFolderWithFrame},
        {"Rename", Kit::drawIconRenameWithFrame},
        {"GoBack", Kit::drawIconGoBackWithFrame},
        {"GoForward", Kit::drawIconGoForwardWithFrame},
        {"Settings", Kit::drawIconSettingsWithFrame},
        {"MIDI", [](const CGRect& f, const UIColor& c, bool p) { Kit::drawIconMIDIWithFrame(f, c, false, p); }},
        {"MIDI sel", [](const CGRect& f, const UIColor& c, bool p) { Kit::drawIconMIDIWithFrame(f, c, true, p); }},
        {"Arpeggio", Kit::drawIconArpeggioWithFrame},
        {"Close", Kit::drawIconCloseWithFrame},
        {"Tempo", Kit::drawIconTempoWithFrame},
        {"Send", Kit::drawIconSendWithFrame},
        {"Delete", Kit::drawIconDeleteWithFrame},
        {"Alt", [](const CGRect& f, const UIColor& c, bool p) { Kit::drawIconAltWithFrame(f, c, false, p); }},
        {"Alt sel", [](const CGRect& f, const UIColor& c, bool p) { Kit::drawIconAltWithFrame(f, c, true, p); }},
        {"Home", Kit::drawIconHomeWithFrame},
        {"Tune", Kit::drawIconTuneWithFrame},
        {"Copy", Kit::drawIconCopyWithFrame},
        {"Paste", Kit::drawIconPasteWithFrame},
        {"Recall", Kit::drawIconRecallWithFrame},
        {"Shaper", Kit::drawIconShaperWithFrame},
        {"SoundOff", Kit::drawIconSoundOffWithFrame},
        {"SoundOn", Kit::drawIconSoundOnWithFrame},
        {"Duplicate", Kit::drawIconDuplicateWithFrame},
        {"Move", Kit::drawIconMoveWithFrame},
        {"CommonParam", Kit::drawIconCommonParamWithFrame},
    };
    return icons;
}

// One picture of a symbol in one state, in its place on the sheet.
struct Cell {
    // The text up to the first space is the family, which decides where captions go.
    std::string label;
    // In sheet coordinates, also when the cell is drawn alone.
    CGRect frame;
    std::function<void(const CGRect&)> draw;
};

void caption(const std::string& text, double x, double y) {
    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::systemFontOfSize(8);
    UIKit::drawAtPoint(text, {x, y}, attributes);
}

// Every icon plain, pressed, stretched and small; every control symbol in its states.
std::vector<Cell> sheetCells() {
    std::vector<Cell> cells;
    const UIColor blue = UIColor::colorWithRed(0, 0.49, 0.96, 1);
    const auto icons = everyIcon();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // The remainder picks the column and the integer division the row: i = 10 gives x = 118
        // and y = 142.
        const double x = 10 + (i % 9) * 108.0, y = 22 + (i / 9) * 120.0;
        // Copies for the lambdas to capture, because icons ends with this function while the cells
        // are called later from the test.
        const auto draw = icons[i].draw;
        const std::string name = icons[i].name;
        cells.push_back({name, CGRectMake(x, y, 44, 44), [=](const CGRect& f) { draw(f, blue, false); }});
        cells.push_back(
            {name + " pressed", CGRectMake(x + 52, y, 44, 44), [=](const CGRect& f) { draw(f, blue, true); }});
        cells.push_back({name + " 2:1", CGRectMake(x, y + 52, 64, 32), [=](const CGRect& f) { draw(f, blue, false); }});
        cells.push_back(
            {name + " 32", CGRectMake(x + 70, y + 58, 32, 32), [=](const CGRect& f) { draw(f, blue, false); }});
    }
    // The third icon row starts at 262 and its lowest cell ends at 262 + 58 + 32 = 352, which
    // leaves room for captions.
    double y = 392;
    const double values[] = {0, 0.25, 0.5, 0.75, 1};
    for (int k = 0; k < 5; ++k) {
        const double value = values[k], x = 10 + k * 70.0;
        // to_string gives six decimals, so 0.25 becomes "0.250000" and is cut to "0.25".
        const std::string name = "knob " + std::to_string(value).substr(0, 4);
        // Three knobs share a column at y, y + 68 and y + 118. With heights of 60, 44 and 28 they
        // stay 8 and 6 apart.
        cells.push_back({name, CGRectMake(x, y, 60, 60), [=](const CGRect& f) {
                             Kit::drawKnobWithFrame(f, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), value,
                                                    false, false);
                         }});
        cells.push_back({name + " bipolar", CGRectMake(x, y + 68, 44, 44), [=](const CGRect& f) {
                             Kit::drawKnobWithFrame(f, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), value,
                                                    false, true);
                         }});
        cells.push_back({name + " disabled", CGRectMake(x, y + 118, 28, 28), [=](const CGRect& f) {
                             Kit::drawKnobWithFrame(f, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), value,
                                                    true, false);
                         }});
        cells.push_back({"slider", CGRectMake(370 + k * 30.0, y, 25, 100), [=](const CGRect& f) {
                             Kit::drawSliderWithFrame(f, Kit::baseColor_(), Kit::topColor_(), Kit::topFrameColor_(),
                                                      Kit::guageTopColor_(), value, k % 2 == 1);
                         }});
    }
    for (int k = 0; k < 4; ++k) {
        // The two low bits of k run through the four combinations: 0 neither, 1 selected, 2
        // pressed, 3 both.
        const bool selected = k & 1, pressed = k & 2;
        cells.push_back({"switch", CGRectMake(530, y + k * 30.0, 75, 30), [=](const CGRect& f) {
                             Kit::drawPushSwitchWithFrame(f, Kit::topColor_(), Kit::topColor_pressed_(),
                                                          Kit::lampColor_on_(), Kit::lampColor_off_(), selected,
                                                          pressed);
                         }});
        cells.push_back({"button", CGRectMake(610, y + k * 30.0, 75, 30), [=](const CGRect& f) {
                             Kit::drawButtonWithFrame(f, Kit::topColor_(), Kit::topColor_pressed_(),
                                                      Kit::topColor_selected_(), selected, pressed);
                         }});
        // Dividing by 3.0 keeps the fraction: the lamps get 0, 0.33, 0.67 and 1, where k / 3 would
        // give 0, 0, 0 and 1.
        cells.push_back({"lamp", CGRectMake(690, y + k * 30.0, 24, 24),
                         [=](const CGRect& f) { Kit::drawLampWithFrame(f, k / 3.0); }});
        // One flag at a time, unlike the switches; k = 0 has none set.
        cells.push_back({"step key", CGRectMake(720 + k * 55.0, y, 50, 50), [=](const CGRect& f) {
                             Kit::drawStepButtonWithFrame(f, Kit::baseColor_(), Kit::baseColor_pressed_(),
                                                          Kit::topColor_(), Kit::topColor_pressed_(),
                                                          Kit::lampColor_on_(), Kit::lampColor_lighted_(), k == 1,
                                                          k == 2, k == 3, false);
                         }});
        const std::string title = k == 3 ? "After\nTouch" : (k == 2 ? "CC:74" : "");
        cells.push_back({"badge", CGRectMake(720 + k * 65.0, y + 58, 60, 40),
                         [=](const CGRect& f) { Kit::drawControlStatusWithFrame(f, title, k == 1, k == 2); }});
        cells.push_back({"white key", CGRectMake(10 + k * 26.0, y + 160, 24, 100),
                         [=](const CGRect& f) { Kit::drawKeyWhiteWithFrame(f, 4, k & 1, k & 2, false); }});
        // The second argument is a sixth of the key's width: 20 / 6.0 here, and 24 / 6 = 4 for the
        // white keys.
        cells.push_back({"black key", CGRectMake(120 + k * 22.0, y + 160, 20, 60),
                         [=](const CGRect& f) { Kit::drawKeyBlackWithFrame(f, 20 / 6.0, k & 1, k & 2, false); }});
    }
    for (bool pressed : {false, true})
        cells.push_back({"side edge", CGRectMake(900 + pressed * 30.0, y + 108, 24, 80),
                         [=](const CGRect& f) { Kit::drawSideEdgeButtonWithFrame(f, pressed); }});
    // Divided by 6 below to give a value from 0 to 1; 4.5 gives 0.75 and lies between two whole
    // positions.
    const double positions[] = {0, 2, 3, 4.5, 5, 6};
    for (int k = 0; k < 6; ++k) {
        const double pos = positions[k];
        cells.push_back({"program slider", CGRectMake(230 + k * 40.0, y + 160, 32, 130), [=](const CGRect& f) {
                             UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
                             UIKit::CGContextSaveGState(context);
                             // This drawing takes no frame, so the context is moved to the cell's
                             // origin first. The save and restore around it keep the shift from
                             // reaching cells drawn later.
                             UIKit::CGContextTranslateCTM(context, f.origin.x, f.origin.y);
                             Kit::drawArpPgSliderWithBaseColor(
                                 Kit::baseColor_(), Kit::baseColor_disabled_(), Kit::topColor_(),
                                 Kit::topColor_selected_(), Kit::labelColor_(), Kit::labelColor_selected_(),
                                 Kit::lampColor_on_(), Kit::lampColor_off_(), Kit::markColor_(),
                                 Kit::markColor_disabled_(), pos / 6, pos, k == 1);
                             UIKit::CGContextRestoreGState(context);
                         }});
    }
    // Frames made so far keep the old y; the move to 552 affects just the shapers.
    y += 160;
    for (bool disabled : {false, true}) {
        // The enabled shapers stand one above the other at y = 552 and 677. The disabled ones,
        // about half as large, lie side by side at y = 732, below the program sliders that end at
        // 682.
        const double x = disabled ? 10 : 480, height = disabled ? 57 : 115, width = disabled ? 170 : 340;
        const double top = disabled ? y + 180 : y;
        cells.push_back({"shaper", CGRectMake(x, top, width, height),
                         [=](const CGRect& f) { Kit::drawShaperWithFrame(f, disabled, 0.5, 0.25, 1); }});
        cells.push_back({"integer shaper", CGRectMake(disabled ? 200 : 480, disabled ? top : y + 125, width, height),
                         [=](const CGRect& f) { Kit::drawIntShaperWithFrame(f, disabled, 1, 0.2, 0.1, 0.8); }});
    }
    return cells;
}

TEST(StyleKitSheet, EverySymbolInEveryStateIsVisible) {
    const auto cells = sheetCells();
    const auto sheet = Drevik::Test::drawPicture({1000, 900}, 2, [&] {
        UIColor::whiteColor().setFill();
        UIKit::CGContextFillRect(UIKit::UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 1000, 900));
        std::string previous;
        for (const Cell& cell : cells) {
            // One caption per icon and per control family.
            const std::string family = cell.label.substr(0, cell.label.find(' '));
            // The comparison is with the cell just before, so list order matters. "MIDI" and "MIDI
            // sel" share a caption, while the sliders between the knobs give each knob value its
            // own, such as "knob 0.25".
            if (family != previous) caption(cell.label, cell.frame.origin.x, cell.frame.origin.y - 11);
            previous = family;
            cell.draw(cell.frame);
        }
    });
    // Each cell alone, on nothing: something is drawn inside its frame.
    for (const Cell& cell : cells) {
        const auto alone = Drevik::Test::drawPicture(cell.frame.size, 1, [&] {
            // The cell still draws at its sheet position, so the opposite shift brings its corner
            // to (0, 0) of a picture as large as the frame. Ink outside the frame falls off the
            // picture and does not count.
            UIKit::CGContextTranslateCTM(UIKit::UIGraphicsGetCurrentContext(), -cell.frame.origin.x,
                                         -cell.frame.origin.y);
            cell.draw(cell.frame);
        });
        const CGRect ink = Drevik::Test::boundingBoxOfInk(*alone, 0.1);
        // EXPECT lets the loop go on after a failure. Some labels repeat, such as the five
        // sliders, so a message can name the family without telling the state.
        EXPECT_FALSE(UIKit::CGRectIsNull(ink)) << cell.label;
    }
    // For review: DREVIK_STYLEKIT_SHEET=FILE.png writes the sheet.
    if (const char* out = std::getenv("DREVIK_STYLEKIT_SHEET")) {
        // An unset variable gives null and skips this; a failed write fails the test.
        EXPECT_TRUE(sheet->writePNGToFile(out));
    }
}

}  // namespace
}  // namespace Drevik
