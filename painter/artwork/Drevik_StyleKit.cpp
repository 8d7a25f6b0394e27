#include "painter/artwork/Drevik_StyleKit.hpp"

namespace Drevik {

using UIKit::CGRect;
using UIKit::UIColor;

const UIColor& Drevik_StyleKit::baseColor_() {
    static const UIColor color = UIColor::colorWithRed(0.385, 0.385, 0.385, 1);
    return color;
}

const UIColor& Drevik_StyleKit::baseColor_pressed_() {
    static const UIColor color = UIColor::colorWithRed(0.092, 0.286, 0.371, 1);
    return color;
}

const UIColor& Drevik_StyleKit::baseColor_disabled_() {
    static const UIColor color = UIColor::colorWithRed(0.508, 0.694, 0.824, 1);
    return color;
}

const UIColor& Drevik_StyleKit::topColor_() {
    static const UIColor color = UIColor::colorWithRed(0.711, 0.711, 0.711, 1);
    return color;
}

const UIColor& Drevik_StyleKit::topColor_pressed_() {
    static const UIColor color = UIColor::colorWithRed(0.224, 0.216, 0.216, 1);
    return color;
}

const UIColor& Drevik_StyleKit::topColor_selected_() {
    static const UIColor color = UIColor::colorWithRed(0.759, 0.829, 0.867, 1);
    return color;
}

const UIColor& Drevik_StyleKit::topFrameColor_() {
    static const UIColor color = UIColor::colorWithRed(0.392, 0.392, 0.392, 1);
    return color;
}

const UIColor& Drevik_StyleKit::labelColor_() {
    static const UIColor color = UIColor::colorWithRed(0.362, 0.461, 0.513, 1);
    return color;
}

const UIColor& Drevik_StyleKit::labelColor_selected_() {
    static const UIColor color = UIColor::colorWithRed(0.155, 0.198, 0.22, 1);
    return color;
}

const UIColor& Drevik_StyleKit::markColor_() {
    static const UIColor color = UIColor::colorWithRed(1, 0.427, 0.157, 1);
    return color;
}

const UIColor& Drevik_StyleKit::markColor_disabled_() {
    static const UIColor color = UIColor::colorWithRed(0.47, 0.47, 0.47, 1);
    return color;
}

const UIColor& Drevik_StyleKit::lampColor_on_() {
    static const UIColor color = UIColor::colorWithRed(1, 0.427, 0.157, 1);
    return color;
}

const UIColor& Drevik_StyleKit::lampColor_off_() {
    static const UIColor color = UIColor::colorWithRed(0.47, 0.47, 0.47, 1);
    return color;
}

const UIColor& Drevik_StyleKit::lampColor_lighted_() {
    static const UIColor color = UIColor::colorWithRed(1, 0.809, 0, 1);
    return color;
}

const UIColor& Drevik_StyleKit::gaugeBaseColor_() {
    static const UIColor color = UIColor::colorWithRed(0.85, 0.85, 0.85, 1);
    return color;
}

const UIColor& Drevik_StyleKit::guageTopColor_() {
    static const UIColor color = UIColor::colorWithRed(1, 0.427, 0.157, 1);
    return color;
}

void Drevik_StyleKit::drawKnobWithFrame(const CGRect& /*frame*/, const UIColor& /*baseColor*/,
                                        const UIColor& /*topColor*/, const UIColor& /*markColor*/, double /*value*/,
                                        bool /*disabled*/, bool /*isBipole*/) {}

void Drevik_StyleKit::drawKnobSymbolWithBaseColor(const UIColor& /*baseColor*/, const UIColor& /*topColor*/,
                                                  const UIColor& /*markColor*/, double /*value*/, bool /*disabled*/,
                                                  bool /*isBipole*/) {}

void Drevik_StyleKit::drawSliderWithFrame(const CGRect& /*frame*/, const UIColor& /*baseColor*/,
                                          const UIColor& /*topColor*/, const UIColor& /*topFrameColor*/,
                                          const UIColor& /*guageTopColor*/, double /*value*/, bool /*isBipole*/) {}

void Drevik_StyleKit::drawSliderSymbolWithBaseColor(const UIColor& /*baseColor*/, const UIColor& /*topColor*/,
                                                    const UIColor& /*topFrameColor*/, const UIColor& /*guageTopColor*/,
                                                    double /*value*/, bool /*isBipole*/,
                                                    const CGRect& /*sliderContainerRect*/) {}

void Drevik_StyleKit::drawPushSwitchWithFrame(const CGRect& /*frame*/, const UIColor& /*topColor*/,
                                              const UIColor& /*topColor_pressed*/, const UIColor& /*lampColor_on*/,
                                              const UIColor& /*lampColor_off*/, bool /*selected*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawPushSwitchSymbolWithTopColor(const UIColor& /*topColor*/, const UIColor& /*topColor_pressed*/,
                                                       const UIColor& /*lampColor_on*/,
                                                       const UIColor& /*lampColor_off*/, bool /*selected*/,
                                                       bool /*pressed*/) {}

void Drevik_StyleKit::drawButtonWithFrame(const CGRect& /*frame*/, const UIColor& /*topColor*/,
                                          const UIColor& /*topColor_pressed*/, const UIColor& /*topColor_selected*/,
                                          bool /*selected*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawButtonSymbolWithTopColor(const UIColor& /*topColor*/, const UIColor& /*topColor_pressed*/,
                                                   const UIColor& /*topColor_selected*/, bool /*selected*/,
                                                   bool /*pressed*/) {}

void Drevik_StyleKit::drawLampWithFrame(const CGRect& /*frame*/, double /*value*/) {}

void Drevik_StyleKit::drawLampSymbolWithValue(double /*value*/) {}

void Drevik_StyleKit::drawSideEdgeButtonWithFrame(const CGRect& /*frame*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawSideEdgeButtonSymbolWithPressed(bool /*pressed*/) {}

void Drevik_StyleKit::drawShaperWithFrame(const CGRect& /*frame*/, bool /*disabled*/, double /*shaper_lo*/,
                                          double /*shaper_mid*/, double /*shaper_hi*/) {}

void Drevik_StyleKit::drawShaperSymbolWithDisabled(bool /*disabled*/, double /*shaper_lo*/, double /*shaper_mid*/,
                                                   double /*shaper_hi*/) {}

void Drevik_StyleKit::drawIntShaperWithFrame(const CGRect& /*frame*/, bool /*disabled*/, double /*shaper_lo*/,
                                             double /*shaper_hi*/, double /*shaper_min*/, double /*shaper_max*/) {}

void Drevik_StyleKit::drawIntShaperSymbolWithDisabled(bool /*disabled*/, double /*shaper_lo*/, double /*shaper_hi*/,
                                                      double /*shaper_min*/, double /*shaper_max*/) {}

void Drevik_StyleKit::drawKeyBlackWithFrame(const CGRect& /*frame*/, double /*keyboardRadius*/, bool /*pressed*/,
                                            bool /*held*/, bool /*heldLowPos*/) {}

void Drevik_StyleKit::drawKeyWhiteWithFrame(const CGRect& /*frame*/, double /*keyboardRadius*/, bool /*pressed*/,
                                            bool /*held*/, bool /*heldLowPos*/) {}

void Drevik_StyleKit::drawControlStatusWithFrame(const CGRect& /*frame*/, const std::string& /*title*/,
                                                 bool /*selected*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawStepButtonWithFrame(const CGRect& /*frame*/, const UIColor& /*baseColor*/,
                                              const UIColor& /*baseColor_pressed*/, const UIColor& /*topColor*/,
                                              const UIColor& /*topColor_pressed*/, const UIColor& /*lampColor_on*/,
                                              const UIColor& /*lampColor_lighted*/, bool /*selected*/, bool /*pressed*/,
                                              bool /*lighted*/, bool /*disabled*/) {}

void Drevik_StyleKit::drawArpPgSliderWithBaseColor(const UIColor& /*baseColor*/, const UIColor& /*baseColor_disabled*/,
                                                   const UIColor& /*topColor*/, const UIColor& /*topColor_selected*/,
                                                   const UIColor& /*labelColor*/,
                                                   const UIColor& /*labelColor_selected*/,
                                                   const UIColor& /*lampColor_on*/, const UIColor& /*lampColor_off*/,
                                                   const UIColor& /*markColor*/, const UIColor& /*markColor_disabled*/,
                                                   double /*value*/, double /*switchPos*/, bool /*disabled*/) {}

void Drevik_StyleKit::drawArpPgSdMarkWithTopColor(const UIColor& /*topColor*/, const UIColor& /*topColor_selected*/,
                                                  const UIColor& /*labelColor*/, const UIColor& /*labelColor_selected*/,
                                                  bool /*selected*/, const std::string& /*arpPgFdMrkTxt*/) {}

void Drevik_StyleKit::drawIconPressed() {}

void Drevik_StyleKit::drawIconNewFileWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                               bool /*pressed*/) {}

void Drevik_StyleKit::drawIconSaveFileWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                bool /*pressed*/) {}

void Drevik_StyleKit::drawIconNewFolderWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                 bool /*pressed*/) {}

void Drevik_StyleKit::drawIconRenameWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                              bool /*pressed*/) {}

void Drevik_StyleKit::drawIconGoBackWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                              bool /*pressed*/) {}

void Drevik_StyleKit::drawIconGoForwardWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                 bool /*pressed*/) {}

void Drevik_StyleKit::drawIconSettingsWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                bool /*pressed*/) {}

void Drevik_StyleKit::drawIconMIDIWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*selected*/,
                                            bool /*pressed*/) {}

void Drevik_StyleKit::drawIconArpeggioWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                bool /*pressed*/) {}

void Drevik_StyleKit::drawIconCloseWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {
}

void Drevik_StyleKit::drawIconTempoWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {
}

void Drevik_StyleKit::drawIconSendWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawIconDeleteWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                              bool /*pressed*/) {}

void Drevik_StyleKit::drawIconAltWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*selected*/,
                                           bool /*pressed*/) {}

void Drevik_StyleKit::drawIconHomeWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawIconTuneWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawIconCopyWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawIconPasteWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {
}

void Drevik_StyleKit::drawIconRecallWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                              bool /*pressed*/) {}

void Drevik_StyleKit::drawIconShaperWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                              bool /*pressed*/) {}

void Drevik_StyleKit::drawIconSoundOffWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                bool /*pressed*/) {}

void Drevik_StyleKit::drawIconSoundOnWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                               bool /*pressed*/) {}

void Drevik_StyleKit::drawIconDuplicateWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                 bool /*pressed*/) {}

void Drevik_StyleKit::drawIconMoveWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/, bool /*pressed*/) {}

void Drevik_StyleKit::drawIconCommonParamWithFrame(const CGRect& /*frame*/, const UIColor& /*foreground*/,
                                                   bool /*pressed*/) {}

}  // namespace Drevik
