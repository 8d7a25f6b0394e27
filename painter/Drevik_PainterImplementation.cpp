/*
 * Gives the default look's answers: fixed colours, absent pictures, and drawings handed to the
 * style kit. Most drawing methods add only what the kit cannot know, namely the kit colours to
 * use, a badge title, a lamp colour or a key's proportions, and then make a single kit call. The
 * image placeholder is the exception and paints straight into the current graphics context. Small
 * helpers in the unnamed namespace hold the decisions about state bits, titles, key shape and grey
 * level. Nothing is stored between calls, so a result depends only on the arguments and on the
 * virtual colour methods a subclass may override.
 */
#include "painter/Drevik_PainterImplementation.hpp"

#include <string>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"

namespace Drevik {

namespace {

using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UIImage;
using Kit = Drevik_StyleKit;
using Palette = UIColor_Drevik;

// A control state is a set of bits that can be on together, so each bit is tested by masking;
// comparing with == would miss a button that is both selected and highlighted.
bool has(UIKit::UIControlState state, UIKit::UIControlState bit) { return (state & bit) != 0; }

// The badge's title: the kind of the assigned message and its number.
std::string controlStatusTitle(bool showDetailInfo, int midiStatus, int midiNumber) {
    // Without detail the title is empty whatever the status and number say; the badge itself is
    // still drawn, since the caller passes the empty title on.
    if (!showDetailInfo) return {};
    // The low four bits of a MIDI channel message's status byte carry the channel, so they are
    // masked off: 0xB0 and 0xB5 both become 0xB0 and give the same title.
    switch (midiStatus & 0xF0) {
        // Channel pressure carries no controller number, so midiNumber is left out. The title has
        // two lines.
        case 0xD0:
            return "After\nTouch";
        // Control change: the number tells the controllers apart, so status 0xB2 with number 74
        // reads "CC:74".
        case 0xB0:
            return "CC:" + std::to_string(midiNumber);
        // Every other status ends here, including notes, pitch bend and a status of 0.
        default:
            return "?";
    }
}

// A key's corners are a sixth of its width; short keys put the held mark lower.
CGFloat keyboardRadius(const CGRect& frame) { return frame.size.width / 6; }
// The ratio of height to width decides: a key 40 wide and 70 high gives 1.75 and counts as short,
// while 40 by 80 gives exactly 2 and does not.
bool heldLowPosition(const CGRect& frame) { return frame.size.height / frame.size.width < 2; }

// The placeholder's grey: lighter when idle, darker when pressed and when disabled.
float placeholderLevel(bool pressed, bool disabled) {
    // The combined case must be tested first; below either single test it would never be reached,
    // and a key both pressed and disabled would get 0.4 or 0.6.
    if (pressed && disabled) return 0.2f;
    if (disabled) return 0.4f;
    if (pressed) return 0.6f;
    return 0.8f;
}

}  // namespace

// ---- Colours and pictures

UIColor Drevik_PainterImplementation::containerBackgroundColor() { return UIColor::lightGrayColor(); }
UIColor Drevik_PainterImplementation::labelTextColor() { return UIColor::blackColor(); }
UIColor Drevik_PainterImplementation::headerColor() { return Palette::drevikUltraLightGrayColor(); }
// A null pointer means there is no picture, so whoever asks has to check before using it. The
// other two background pictures below answer the same way.
std::shared_ptr<UIImage> Drevik_PainterImplementation::headerTitleImage() { return nullptr; }
// The same grey as the default container background, but named directly, so overriding
// containerBackgroundColor leaves this one unchanged.
UIColor Drevik_PainterImplementation::soundPresetButtonBackgroundColor() { return UIColor::lightGrayColor(); }
// A virtual call rather than a fixed black, so a subclass that changes only the label text colour
// changes this one with it.
UIColor Drevik_PainterImplementation::soundPresetButtonForegroundColor() { return labelTextColor(); }
UIColor Drevik_PainterImplementation::editorContainerBackgroundColor() { return containerBackgroundColor(); }
// Named directly, so it stays black even when a subclass changes the label text colour.
UIColor Drevik_PainterImplementation::keyboardBackgroundColor() { return UIColor::blackColor(); }
int Drevik_PainterImplementation::keyboardScrollBarHeight() { return 15; }
UIColor Drevik_PainterImplementation::popoverBackgroundColor() { return containerBackgroundColor(); }
UIColor Drevik_PainterImplementation::popoverHeaderColor() {
    // The float literals matter: 230.0f / 255.0f is about 0.902, a light grey, while the integer
    // division 230 / 255 would give 0 and so black.
    constexpr float grey = 230.0f / 255.0f;
    return UIColor::colorWithRed(grey, grey, grey, 1.0);
}
std::shared_ptr<UIImage> Drevik_PainterImplementation::commonParmBackgroundImage() { return nullptr; }
// Clear, so whatever lies behind the view shows through unless a subclass gives a colour or a
// picture.
UIColor Drevik_PainterImplementation::commonParmBackgroundColor() { return UIColor::clearColor(); }
UIColor Drevik_PainterImplementation::commonParmLabelColor() { return labelTextColor(); }
UIColor Drevik_PainterImplementation::commonParmButtonTextColor() { return labelTextColor(); }
std::shared_ptr<UIImage> Drevik_PainterImplementation::arpeggiatorBackgroundImage() { return nullptr; }
UIColor Drevik_PainterImplementation::arpeggiatorContainerBackgroundColor() { return containerBackgroundColor(); }
// The same colour as the arpeggiator container by default, so the header does not stand out;
// override this method alone to set it apart.
UIColor Drevik_PainterImplementation::arpeggiatorContainerHeaderColor() { return containerBackgroundColor(); }
UIColor Drevik_PainterImplementation::arpeggiatorNumericIndicatorColor() { return labelTextColor(); }
UIColor Drevik_PainterImplementation::tintColor() { return Palette::drevikBlueColor(); }

// ---- Icons

void Drevik_PainterImplementation::drawIconNewFileWithFrame(const CGRect& frame, const UIColor& foreground,
                                                            bool pressed) {
    // The foreground is used as given: icons do not look up the command-button colours, so the
    // caller has to choose the colour that suits the control state first. The icon methods below
    // work the same way.
    Kit::drawIconNewFileWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconSaveFileWithFrame(const CGRect& frame, const UIColor& foreground,
                                                             bool pressed) {
    Kit::drawIconSaveFileWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconNewFolderWithFrame(const CGRect& frame, const UIColor& foreground,
                                                              bool pressed) {
    Kit::drawIconNewFolderWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconRenameWithFrame(const CGRect& frame, const UIColor& foreground,
                                                           bool pressed) {
    Kit::drawIconRenameWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconGoBackWithFrame(const CGRect& frame, const UIColor& foreground,
                                                           bool pressed) {
    Kit::drawIconGoBackWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconGoForwardWithFrame(const CGRect& frame, const UIColor& foreground,
                                                              bool pressed) {
    Kit::drawIconGoForwardWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconSettingsWithFrame(const CGRect& frame, const UIColor& foreground,
                                                             bool pressed) {
    Kit::drawIconSettingsWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconMIDIWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    // The kit's MIDI icon also takes a selected flag, which this interface has no parameter for,
    // so false is fixed here. Mind the order: selected comes before pressed.
    Kit::drawIconMIDIWithFrame(frame, foreground, false, pressed);
}
void Drevik_PainterImplementation::drawIconArpeggioWithFrame(const CGRect& frame, const UIColor& foreground,
                                                             bool pressed) {
    Kit::drawIconArpeggioWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconCloseWithFrame(const CGRect& frame, const UIColor& foreground,
                                                          bool pressed) {
    Kit::drawIconCloseWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconTempoWithFrame(const CGRect& frame, const UIColor& foreground,
                                                          bool pressed) {
    Kit::drawIconTempoWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconSendWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    Kit::drawIconSendWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconDeleteWithFrame(const CGRect& frame, const UIColor& foreground,
                                                           bool pressed) {
    Kit::drawIconDeleteWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconHomeWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    Kit::drawIconHomeWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconTuneWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    Kit::drawIconTuneWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconCopyWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    Kit::drawIconCopyWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconPasteWithFrame(const CGRect& frame, const UIColor& foreground,
                                                          bool pressed) {
    Kit::drawIconPasteWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconRecallWithFrame(const CGRect& frame, const UIColor& foreground,
                                                           bool pressed) {
    Kit::drawIconRecallWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconShaperWithFrame(const CGRect& frame, const UIColor& foreground,
                                                           bool pressed) {
    Kit::drawIconShaperWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconSoundOffWithFrame(const CGRect& frame, const UIColor& foreground,
                                                             bool pressed) {
    Kit::drawIconSoundOffWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconSoundOnWithFrame(const CGRect& frame, const UIColor& foreground,
                                                            bool pressed) {
    Kit::drawIconSoundOnWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconDuplicateWithFrame(const CGRect& frame, const UIColor& foreground,
                                                              bool pressed) {
    Kit::drawIconDuplicateWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconMoveWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    Kit::drawIconMoveWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconCommonParamWithFrame(const CGRect& frame, const UIColor& foreground,
                                                                bool pressed) {
    Kit::drawIconCommonParamWithFrame(frame, foreground, pressed);
}
void Drevik_PainterImplementation::drawIconAltWithFrame(const CGRect& frame, const UIColor& foreground, bool selected,
                                                        bool pressed) {
    // Here the selected flag comes from the caller and reaches the kit, unlike the MIDI icon's
    // fixed false.
    Kit::drawIconAltWithFrame(frame, foreground, selected, pressed);
}

// ---- Command-button colours

UIColor Drevik_PainterImplementation::commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                                            UIKit::UIControlState state) {
    // Read once for the enabled branches below; a disabled button ignores it.
    const bool highlighted = has(state, UIKit::UIControlStateHighlighted);
    // Disabled is tested before selected, so it wins over the other bits: disabled and selected
    // together give the ultra light grey, never the red of a selected button.
    if (has(state, UIKit::UIControlStateDisabled)) {
        return has(state, UIKit::UIControlStateSelected) ? Palette::drevikUltraLightGrayColor()
                                                         : Palette::drevikLightGrayColor();
    }
    // Only enabled buttons get this far. The button's image name matters in this branch alone.
    if (has(state, UIKit::UIControlStateSelected)) {
        // The mode key reads as pressed down, not alarmed.
        if (button.imageName() == "Alt") {
            // The same two colours as for an unselected button, so a selected "Alt" is told apart
            // by the light grey background that commandButtonBackgroundColorWithState gives.
            return highlighted ? Palette::drevikUltraLightGrayColor() : Palette::drevikDarkBlueColor();
        }
        // Other selected buttons are red at rest and turn orange while highlighted.
        return highlighted ? Palette::drevikOrangeColor() : Palette::drevikRedColor();
    }
    return highlighted ? Palette::drevikUltraLightGrayColor() : Palette::drevikDarkBlueColor();
}

// The style is not consulted, so every button gets the same background for a given state.
// Highlighting has no effect either: selected with highlighted gives light grey, selected with
// disabled gives clear.
UIColor Drevik_PainterImplementation::commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle&,
                                                                            UIKit::UIControlState state) {
    const bool selectedAndEnabled =
        has(state, UIKit::UIControlStateSelected) && !has(state, UIKit::UIControlStateDisabled);
    return selectedAndEnabled ? Palette::drevikLightGrayColor() : UIColor::clearColor();
}

// ---- Controls

void Drevik_PainterImplementation::drawControlStatusWithFrame(const CGRect& frame, bool showDetailInfo, int,
                                                              int midiStatus, int midiNumber, bool selected,
                                                              bool pressed) {
    // The title is worked out here because the kit takes finished text. The MIDI channel is
    // unnamed above and does not appear in the badge.
    Kit::drawControlStatusWithFrame(frame, controlStatusTitle(showDetailInfo, midiStatus, midiNumber), selected,
                                    pressed);
}

// The value goes to the kit unclamped, and the variation, unnamed here, does not change this look;
// it is there for subclasses.
void Drevik_PainterImplementation::drawLampWithFrame(const CGRect& frame, float value, int) {
    Kit::drawLampWithFrame(frame, value);
}

void Drevik_PainterImplementation::drawButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool, int) {
    // The three top colours are passed in the order idle, pressed, selected. Both flags go along
    // too, so the kit settles which one shows when a button is selected and pressed at once.
    Kit::drawButtonWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), Kit::topColor_selected_(), selected,
                             pressed);
}

void Drevik_PainterImplementation::drawSwitchWithFrame(const CGRect& frame, bool selected, bool pressed, bool, int) {
    // Unlike the plain button, a switch gets no selected top colour; it gets a pair of lamp
    // colours, on and then off.
    Kit::drawPushSwitchWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), Kit::lampColor_on_(),
                                 Kit::lampColor_off_(), selected, pressed);
}

void Drevik_PainterImplementation::drawSwitchSelectorWithFrame(const CGRect& frame, int value, bool pressed, bool,
                                                               int) {
    // Amber for the first choice, red for the others; off (unselected) at 0.
    const UIColor lampOn = UIColor::colorWithRed(1.0, value == 1 ? 0.8f : 0.0f, 0.0, 1.0);
    // Value 0 is passed as unselected, anything else as selected. So 1 gives a lit lamp of red 1.0
    // and green 0.8, 2 gives pure red, and a negative value would also count as lit.
    Kit::drawPushSwitchWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), lampOn, Kit::lampColor_off_(),
                                 value != 0, pressed);
}

void Drevik_PainterImplementation::drawKnobWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole,
                                                     int) {
    // The knob passes its disabled flag on to the kit, and the value goes through without being
    // clamped to 0..1.
    Kit::drawKnobWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), value, disabled, isBipole);
}

void Drevik_PainterImplementation::drawSliderWithFrame(const CGRect& frame, float value, bool, bool isBipole, int) {
    // The kit's slider call takes no disabled flag, so that argument is unnamed above and the
    // drawing is the same with or without it.
    Kit::drawSliderWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::topFrameColor_(), Kit::guageTopColor_(),
                             value, isBipole);
}

void Drevik_PainterImplementation::drawSideEdgeButtonWithFrame(const CGRect& frame, bool pressed) {
    // No colours are passed here, so a subclass that wants others has to override the whole
    // method.
    Kit::drawSideEdgeButtonWithFrame(frame, pressed);
}

void Drevik_PainterImplementation::drawStepButtonWithFrame(const CGRect& frame, bool selected, bool pressed,
                                                           bool lighted, bool disabled, int) {
    // Selected and lighted are separate flags, so a step can be both at once; the kit receives a
    // lamp colour for each of the two names and combines them.
    Kit::drawStepButtonWithFrame(frame, Kit::baseColor_(), Kit::baseColor_pressed_(), Kit::topColor_(),
                                 Kit::topColor_pressed_(), Kit::lampColor_on_(), Kit::lampColor_lighted_(), selected,
                                 pressed, lighted, disabled);
}

void Drevik_PainterImplementation::drawArpPgSliderWithValue(float value, float switchPos, bool disabled) {
    // The ten colours are matched by position, in pairs of a colour and its variant: base, top,
    // label, lamp and mark. Swapping two would still compile and only show on screen, so keep the
    // order in step with the kit.
    Kit::drawArpPgSliderWithBaseColor(Kit::baseColor_(), Kit::baseColor_disabled_(), Kit::topColor_(),
                                      Kit::topColor_selected_(), Kit::labelColor_(), Kit::labelColor_selected_(),
                                      Kit::lampColor_on_(), Kit::lampColor_off_(), Kit::markColor_(),
                                      Kit::markColor_disabled_(), value, switchPos, disabled);
}

void Drevik_PainterImplementation::drawKeyBlackWithFrame(const CGRect& frame, bool pressed, bool held) {
    // Radius and mark position both follow from the frame: a key 36 wide and 60 high gets radius 6
    // and, at a ratio of about 1.67, the low mark; at 36 by 100 the radius stays 6 and the mark is
    // not low.
    Kit::drawKeyBlackWithFrame(frame, keyboardRadius(frame), pressed, held, heldLowPosition(frame));
}

void Drevik_PainterImplementation::drawKeyWhiteWithFrame(const CGRect& frame, bool pressed, bool held) {
    // White keys use the same two shape rules as black ones, so a change to either helper affects
    // both kinds.
    Kit::drawKeyWhiteWithFrame(frame, keyboardRadius(frame), pressed, held, heldLowPosition(frame));
}

// The selected flag is unnamed and leaves no trace in the placeholder; pressed and disabled show
// only through the grey level.
void Drevik_PainterImplementation::drawImageWithFrame(const CGRect& frame, int value, bool, bool pressed, bool disabled,
                                                      int badge, int variation) {
    // UIKit has a current context only while a drawing pass or an image context is active, so this
    // must be called from within one.
    UIKit::CGContextRef context = UIKit::UIGraphicsGetCurrentContext();
    const float level = placeholderLevel(pressed, disabled);
    UIKit::CGContextSetFillColorWithColor(context, UIColor::colorWithRed(level, level, level, 1.0));
    UIKit::CGContextFillRect(context, frame);
    // This has to follow the fill: set() also replaces the context's fill colour, so one line
    // earlier it would turn the grey rectangle black.
    UIColor::blackColor().set();
    // At the view's origin, not the frame's: the placeholder is a debugging aid.
    UIKit::NSStringAttributes attributes;
    attributes.font = UIKit::UIFont::systemFontOfSize(10);
    attributes.foregroundColor = UIColor::blackColor();
    // Value 12 with badge 0 and variation 3 reads "img:12:0,3".
    const std::string text =
        "img:" + std::to_string(value) + ":" + std::to_string(badge) + "," + std::to_string(variation);
    UIKit::drawAtPoint(text, UIKit::CGPointZero, attributes);
}

void Drevik_PainterImplementation::drawShaperWithFrame(const CGRect& frame, bool disabled, double lo, double mid,
                                                       double hi) {
    // The three points go on unchecked and in the order lo, mid, hi; being plain doubles, they can
    // be swapped without the compiler noticing.
    Kit::drawShaperWithFrame(frame, disabled, lo, mid, hi);
}

void Drevik_PainterImplementation::drawIntShaperWithFrame(const CGRect& frame, bool disabled, double lo, double hi,
                                                          double min, double max) {
    // The current pair lo and hi comes before the limits min and max. Nothing here clamps the pair
    // to the limits or checks that min is below max.
    Kit::drawIntShaperWithFrame(frame, disabled, lo, hi, min, max);
}

}  // namespace Drevik
