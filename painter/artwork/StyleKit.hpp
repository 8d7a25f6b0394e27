#ifndef DREVIK_PAINTER_ARTWORK_STYLEKIT_HPP
#define DREVIK_PAINTER_ARTWORK_STYLEKIT_HPP

#include <string>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"

namespace Drevik {

// The product's control artwork: the dark knob in three colour styles, two button and two
// push-switch styles, the selector switch with its three-way lamp, two lamps, the product's
// round switch, the arpeggiator's program slider with its numbered marks and its step key.
// Every colour is fixed here. Angles run clockwise on the screen from 3 o'clock.
//
// Frame methods over a canvas stretch the canvas to the frame (x and y apart), clip to it and
// leave the graphics state as they found it; the methods that draw straight into the frame put
// edges on whole points (an edge at fraction f of the width lies at X + floor(f W + 0.5)) and
// leave the context's fill colour changed. Nothing is checked: values outside their ranges draw
// as they come. Main thread, inside a drawing pass.
class StyleKit {
public:
    StyleKit() = delete;

    // A blue-grey for read-outs, made once.
    static UIKit::UIColor displayBoxColor();

    // Knob on a 100 x 100 canvas. Variation 0 is the red style, 1 the blue one, anything else
    // grey and white. A value of 0.001 or less shows no arc unless bipolar; bipolar arcs start at
    // 12 o'clock.
    static void drawKnobWithFrame(const UIKit::CGRect& frame, double value, bool disabled, bool isBipole,
                                  double variation);
    static void drawKnobSymbolWithValue(double value, bool disabled, bool isBipole, double variation);

    // A grey face (dark grey while pressed), orange once selected: a bar across the middle half of
    // the frame, or the whole frame.
    static void drawButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed);
    static void drawButton2WithFrame(const UIKit::CGRect& frame, bool selected, bool pressed);

    // The button faces with a lamp bar, dim orange, orange when selected.
    static void drawPushSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed);
    static void drawPushSwitch2WithFrame(const UIKit::CGRect& frame, bool selected, bool pressed);
    // The round switch with its amber light, on a 100 x 100 canvas.
    static void drawCendrovaSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed);
    static void drawCendrovaSwitchSymbolWithSelected(bool selected, bool pressed);

    // The push switches with a three-way lamp: dim for 0, orange for 1, blue for any other value.
    static void drawPushSwitchSelectorWithFrame(const UIKit::CGRect& frame, bool pressed, double selectSwValue);
    static void drawPushSwitchSelector2WithFrame(const UIKit::CGRect& frame, bool pressed, double selectSwValue);

    // Lamps glowing from dark olive (0) to amber (1), on a 100 x 100 canvas: a small dot, or
    // the whole canvas.
    static void drawLampWithFrame(const UIKit::CGRect& frame, double value);
    static void drawLamp2WithFrame(const UIKit::CGRect& frame, double value);
    static void drawLampSymbolWithValue(double value);
    static void drawLampSymbol2WithValue(double value);

    // The arpeggiator's program slider at fixed coordinates (a view about 32 x 130 points): the
    // handle at value 0..1 from the bottom mark to the top one, and the marks and bars that the
    // switch position 0..6 lights.
    static void drawArpPgSliderWithValue(double value, double arpPgFdSwPos, bool disabled);
    // One numbered mark on a 100 x 100 canvas.
    static void drawCanvas2WithSelected(bool selected, const std::string& arpPgFdMrkTxt);

    // An arpeggiator step key: dark body, orange when on, veiled when disabled, and the yellow
    // light of the playing step over everything.
    static void drawStepButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool lighted,
                                        bool disabled);
};

}  // namespace Drevik

#endif
