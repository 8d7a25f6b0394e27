#ifndef DREVIK_PAINTER_ARTWORK_DREVIK_STYLEKIT_HPP
#define DREVIK_PAINTER_ARTWORK_DREVIK_STYLEKIT_HPP

#include <string>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"

namespace Drevik {

// The default look's artwork: the kit colours, the control symbols and the command icons. Class
// methods only; each draws into the current graphics context (nothing without one) and validates
// nothing: values outside their ranges draw as they come.
//
// Angles of the artwork run clockwise on screen from 3 o'clock. Frame methods lay their symbol out
// on a fixed canvas and stretch it to the frame, x and y independently, inside a saved graphics
// state clipped to the frame. Icons are laid out in fractions of their frame, in the foreground
// colour only; pressed puts the light-grey plate under them and changes nothing else.
class Drevik_StyleKit {
public:
    Drevik_StyleKit() = delete;

    using CGRect = UIKit::CGRect;
    using UIColor = UIKit::UIColor;

    // ---- Kit colours: one opaque colour each, made once for the process.
    static const UIColor& baseColor_();
    static const UIColor& baseColor_pressed_();
    static const UIColor& baseColor_disabled_();
    static const UIColor& topColor_();
    static const UIColor& topColor_pressed_();
    static const UIColor& topColor_selected_();
    static const UIColor& topFrameColor_();
    static const UIColor& labelColor_();
    static const UIColor& labelColor_selected_();
    static const UIColor& markColor_();
    static const UIColor& markColor_disabled_();
    static const UIColor& lampColor_on_();
    static const UIColor& lampColor_off_();
    static const UIColor& lampColor_lighted_();
    static const UIColor& gaugeBaseColor_();
    static const UIColor& guageTopColor_();

    // ---- Control symbols. Frame methods (canvas in brackets) and the symbols they scale.

    // Knob [100 x 100]: a 270-degree base open at the bottom, the value mark (from the lower left,
    // or from 12 o'clock when bipolar), the top disc, the pointer and, when disabled, a veil.
    static void drawKnobWithFrame(const CGRect& frame, const UIColor& baseColor, const UIColor& topColor,
                                  const UIColor& markColor, double value, bool disabled, bool isBipole);
    static void drawKnobSymbolWithBaseColor(const UIColor& baseColor, const UIColor& topColor, const UIColor& markColor,
                                            double value, bool disabled, bool isBipole);

    // Vertical slider [50 x 200]: groove, gauge, groove outline and handle.
    static void drawSliderWithFrame(const CGRect& frame, const UIColor& baseColor, const UIColor& topColor,
                                    const UIColor& topFrameColor, const UIColor& guageTopColor, double value,
                                    bool isBipole);
    static void drawSliderSymbolWithBaseColor(const UIColor& baseColor, const UIColor& topColor,
                                              const UIColor& topFrameColor, const UIColor& guageTopColor, double value,
                                              bool isBipole, const CGRect& sliderContainerRect);

    // Push switch [150 x 60]: a body with a round lamp.
    static void drawPushSwitchWithFrame(const CGRect& frame, const UIColor& topColor, const UIColor& topColor_pressed,
                                        const UIColor& lampColor_on, const UIColor& lampColor_off, bool selected,
                                        bool pressed);
    static void drawPushSwitchSymbolWithTopColor(const UIColor& topColor, const UIColor& topColor_pressed,
                                                 const UIColor& lampColor_on, const UIColor& lampColor_off,
                                                 bool selected, bool pressed);

    // Button [150 x 60]: the switch's body; selected shows the selected colour, pressed or not.
    static void drawButtonWithFrame(const CGRect& frame, const UIColor& topColor, const UIColor& topColor_pressed,
                                    const UIColor& topColor_selected, bool selected, bool pressed);
    static void drawButtonSymbolWithTopColor(const UIColor& topColor, const UIColor& topColor_pressed,
                                             const UIColor& topColor_selected, bool selected, bool pressed);

    // Lamp [100 x 100]: a disc from dark brown (0) to bright red (1).
    static void drawLampWithFrame(const CGRect& frame, double value);
    static void drawLampSymbolWithValue(double value);

    // Side-edge button [60 x 200]: a tab rounded on the right with a slot.
    static void drawSideEdgeButtonWithFrame(const CGRect& frame, bool pressed);
    static void drawSideEdgeButtonSymbolWithPressed(bool pressed);

    // MIDI-mapping curves [340 x 115]: three break points with percentages, or two end points with
    // MIDI numbers over the parameter's range band.
    static void drawShaperWithFrame(const CGRect& frame, bool disabled, double shaper_lo, double shaper_mid,
                                    double shaper_hi);
    static void drawShaperSymbolWithDisabled(bool disabled, double shaper_lo, double shaper_mid, double shaper_hi);
    static void drawIntShaperWithFrame(const CGRect& frame, bool disabled, double shaper_lo, double shaper_hi,
                                       double shaper_min, double shaper_max);
    static void drawIntShaperSymbolWithDisabled(bool disabled, double shaper_lo, double shaper_hi, double shaper_min,
                                                double shaper_max);

    // ---- Symbols drawn directly in their frame; they leave the fill and stroke colours changed.

    // Piano keys; the held mark sits lower on short keys (heldLowPos).
    static void drawKeyBlackWithFrame(const CGRect& frame, double keyboardRadius, bool pressed, bool held,
                                      bool heldLowPos);
    static void drawKeyWhiteWithFrame(const CGRect& frame, double keyboardRadius, bool pressed, bool held,
                                      bool heldLowPos);

    // The MIDI-assignment badge of the control-status overlay, with its title centred.
    static void drawControlStatusWithFrame(const CGRect& frame, const std::string& title, bool selected, bool pressed);

    // Arpeggiator step key.
    static void drawStepButtonWithFrame(const CGRect& frame, const UIColor& baseColor, const UIColor& baseColor_pressed,
                                        const UIColor& topColor, const UIColor& topColor_pressed,
                                        const UIColor& lampColor_on, const UIColor& lampColor_lighted, bool selected,
                                        bool pressed, bool lighted, bool disabled);

    // Arpeggiator program slider, at fixed coordinates (about 32 x 130): track, bars, seven numbered
    // marks lit by the switch position, and the handle at the value.
    static void drawArpPgSliderWithBaseColor(const UIColor& baseColor, const UIColor& baseColor_disabled,
                                             const UIColor& topColor, const UIColor& topColor_selected,
                                             const UIColor& labelColor, const UIColor& labelColor_selected,
                                             const UIColor& lampColor_on, const UIColor& lampColor_off,
                                             const UIColor& markColor, const UIColor& markColor_disabled, double value,
                                             double switchPos, bool disabled);
    // One numbered mark [100 x 100, placed and scaled by the slider].
    static void drawArpPgSdMarkWithTopColor(const UIColor& topColor, const UIColor& topColor_selected,
                                            const UIColor& labelColor, const UIColor& labelColor_selected,
                                            bool selected, const std::string& arpPgFdMrkTxt);

    // ---- Command icons.

    // The pressed plate: a 60 x 60 rounded square in light grey, in the current user space.
    static void drawIconPressed();

    static void drawIconNewFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconSaveFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconNewFolderWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconRenameWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconGoBackWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconGoForwardWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconSettingsWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    // Not selected: a solid connector face with pin holes; selected: a ring with solid pins.
    static void drawIconMIDIWithFrame(const CGRect& frame, const UIColor& foreground, bool selected, bool pressed);
    static void drawIconArpeggioWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    // Stroked 2 points wide, whatever the frame's size.
    static void drawIconCloseWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    // Stroked 2 and 1 points wide; its plate lies half a point inside the frame.
    static void drawIconTempoWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconSendWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconDeleteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    // Selected: the sign cut out of a solid rounded square.
    static void drawIconAltWithFrame(const CGRect& frame, const UIColor& foreground, bool selected, bool pressed);
    static void drawIconHomeWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconTuneWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconCopyWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconPasteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconRecallWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconShaperWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconSoundOffWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconSoundOnWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconDuplicateWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconMoveWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
    static void drawIconCommonParamWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed);
};

}  // namespace Drevik

#endif
