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

void caption(const std::string& text, double x, double y) {
    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::systemFontOfSize(8);
    UIKit::drawAtPoint(text, {x, y}, attributes);
}

void drawSheet() {
    UIColor::whiteColor().setFill();
    UIKit::CGContextFillRect(UIKit::UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 1000, 900));
    const UIColor blue = UIColor::colorWithRed(0, 0.49, 0.96, 1);
    const auto icons = everyIcon();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const double x = 10 + (i % 9) * 108.0, y = 10 + (i / 9) * 120.0;
        caption(icons[i].name, x, y);
        icons[i].draw(CGRectMake(x, y + 12, 44, 44), blue, false);
        icons[i].draw(CGRectMake(x + 52, y + 12, 44, 44), blue, true);
        icons[i].draw(CGRectMake(x, y + 64, 64, 32), blue, false);
        icons[i].draw(CGRectMake(x + 70, y + 70, 32, 32), blue, false);
    }
    double y = 380;
    const double knobValues[] = {0, 0.25, 0.5, 0.75, 1};
    for (int k = 0; k < 5; ++k) {
        caption("knob " + std::to_string(knobValues[k]).substr(0, 4), 10 + k * 70.0, y);
        Kit::drawKnobWithFrame(CGRectMake(10 + k * 70.0, y + 12, 60, 60), Kit::baseColor_(), Kit::topColor_(),
                               Kit::markColor_(), knobValues[k], false, false);
        Kit::drawKnobWithFrame(CGRectMake(10 + k * 70.0, y + 80, 44, 44), Kit::baseColor_(), Kit::topColor_(),
                               Kit::markColor_(), knobValues[k], false, true);
        Kit::drawKnobWithFrame(CGRectMake(10 + k * 70.0, y + 130, 28, 28), Kit::baseColor_(), Kit::topColor_(),
                               Kit::markColor_(), knobValues[k], k == 2, false);
    }
    for (int k = 0; k < 5; ++k) {
        Kit::drawSliderWithFrame(CGRectMake(370 + k * 30.0, y + 12, 25, 100), Kit::baseColor_(), Kit::topColor_(),
                                 Kit::topFrameColor_(), Kit::guageTopColor_(), knobValues[k], k % 2 == 1);
    }
    for (int k = 0; k < 4; ++k) {
        const bool selected = k & 1, pressed = k & 2;
        Kit::drawPushSwitchWithFrame(CGRectMake(530, y + 12 + k * 30.0, 75, 30), Kit::topColor_(),
                                     Kit::topColor_pressed_(), Kit::lampColor_on_(), Kit::lampColor_off_(), selected,
                                     pressed);
        Kit::drawButtonWithFrame(CGRectMake(610, y + 12 + k * 30.0, 75, 30), Kit::topColor_(), Kit::topColor_pressed_(),
                                 Kit::topColor_selected_(), selected, pressed);
        Kit::drawLampWithFrame(CGRectMake(690, y + 12 + k * 30.0, 24, 24), k / 3.0);
        Kit::drawStepButtonWithFrame(CGRectMake(720 + k * 55.0, y + 12, 50, 50), Kit::baseColor_(),
                                     Kit::baseColor_pressed_(), Kit::topColor_(), Kit::topColor_pressed_(),
                                     Kit::lampColor_on_(), Kit::lampColor_lighted_(), k == 1, k == 2, k == 3, false);
        Kit::drawControlStatusWithFrame(CGRectMake(720 + k * 65.0, y + 70, 60, 40),
                                        k == 3 ? "After\nTouch" : (k == 2 ? "CC:74" : ""), k == 1, k == 2);
    }
    Kit::drawSideEdgeButtonWithFrame(CGRectMake(900, y + 120, 24, 80), false);
    Kit::drawSideEdgeButtonWithFrame(CGRectMake(930, y + 120, 24, 80), true);
    y = 560;
    for (int k = 0; k < 4; ++k) {
        const double x = 10 + k * 26.0;
        Kit::drawKeyWhiteWithFrame(CGRectMake(x, y, 24, 100), 4, k & 1, k & 2, false);
        Kit::drawKeyBlackWithFrame(CGRectMake(120 + k * 22.0, y, 20, 60), 20 / 6.0, k & 1, k & 2, false);
    }
    const double positions[] = {0, 2, 3, 4.5, 5, 6};
    for (int k = 0; k < 6; ++k) {
        UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
        UIKit::CGContextSaveGState(context);
        UIKit::CGContextTranslateCTM(context, 230 + k * 40.0, y);
        Kit::drawArpPgSliderWithBaseColor(Kit::baseColor_(), Kit::baseColor_disabled_(), Kit::topColor_(),
                                          Kit::topColor_selected_(), Kit::labelColor_(), Kit::labelColor_selected_(),
                                          Kit::lampColor_on_(), Kit::lampColor_off_(), Kit::markColor_(),
                                          Kit::markColor_disabled_(), positions[k] / 6, positions[k], k == 1);
        UIKit::CGContextRestoreGState(context);
    }
    Kit::drawShaperWithFrame(CGRectMake(480, y, 340, 115), false, 0.5, 0.25, 1);
    Kit::drawIntShaperWithFrame(CGRectMake(480, y + 125, 340, 115), false, 1, 0.2, 0.1, 0.8);
    Kit::drawShaperWithFrame(CGRectMake(10, y + 180, 170, 57), true, 0, 0.75, 0.3);
    Kit::drawIntShaperWithFrame(CGRectMake(200, y + 180, 170, 57), true, 0.3, 0.9, 0.2, 1);
}

TEST(StyleKitSheet, Draws) {
    const auto sheet = Drevik::Test::drawPicture({1000, 900}, 2, drawSheet);
    if (const char* out = std::getenv("DREVIK_STYLEKIT_SHEET")) sheet->writePNGToFile(out);
}

}  // namespace
}  // namespace Drevik
