/*
 * Passes each request for a colour, picture, measure or drawing on to the current look, a
 * Drevik_PainterImplementation. Every forwarding method gives ask a pointer to the look's member
 * of the same name, with its arguments unchanged and in the same order, so nothing here decides
 * how something appears. Code that draws reaches the common painter through sharedInstance, and
 * setImplimatation changes the look of that same object. Only drawIconNamed adds a step of its
 * own: it finds the icon method for a name, which then forwards like a direct call.
 */
#include "painter/Drevik_Painter.hpp"

#include <utility>

namespace Drevik {

namespace {

using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UIImage;
using Look = Drevik_PainterImplementation;

// The icons that take no selected flag, by the image name a command button shows.
struct NamedIcon {
    // Matched exactly, with upper and lower case distinct: "MIDI" finds its icon, "Midi" does not.
    const char* name;
    // Points at the painter's method rather than the look's, so a named icon takes the same path
    // as a direct call and follows a change of look. The signature has one flag, pressed, which is
    // why "Alt" cannot have a row.
    void (Drevik_Painter::*draw)(const CGRect&, const UIColor&, bool) const;
};
// A new icon of this signature needs a row here besides its forwarding method; without the row
// drawIconNamed answers false for its name. The rows are searched from the top, so of two with the
// same name the first would win.
constexpr NamedIcon kNamedIcons[] = {
    {"NewFile", &Drevik_Painter::drawIconNewFileWithFrame},
    {"SaveFile", &Drevik_Painter::drawIconSaveFileWithFrame},
    {"NewFolder", &Drevik_Painter::drawIconNewFolderWithFrame},
    {"Rename", &Drevik_Painter::drawIconRenameWithFrame},
    {"GoBack", &Drevik_Painter::drawIconGoBackWithFrame},
    {"GoForward", &Drevik_Painter::drawIconGoForwardWithFrame},
    {"Settings", &Drevik_Painter::drawIconSettingsWithFrame},
    {"MIDI", &Drevik_Painter::drawIconMIDIWithFrame},
    {"Arpeggio", &Drevik_Painter::drawIconArpeggioWithFrame},
    {"Close", &Drevik_Painter::drawIconCloseWithFrame},
    {"Tempo", &Drevik_Painter::drawIconTempoWithFrame},
    {"Send", &Drevik_Painter::drawIconSendWithFrame},
    {"Delete", &Drevik_Painter::drawIconDeleteWithFrame},
    {"Home", &Drevik_Painter::drawIconHomeWithFrame},
    {"Tune", &Drevik_Painter::drawIconTuneWithFrame},
    {"Copy", &Drevik_Painter::drawIconCopyWithFrame},
    {"Paste", &Drevik_Painter::drawIconPasteWithFrame},
    {"Recall", &Drevik_Painter::drawIconRecallWithFrame},
    {"Shaper", &Drevik_Painter::drawIconShaperWithFrame},
    {"SoundOff", &Drevik_Painter::drawIconSoundOffWithFrame},
    {"SoundOn", &Drevik_Painter::drawIconSoundOnWithFrame},
    {"Duplicate", &Drevik_Painter::drawIconDuplicateWithFrame},
    {"Move", &Drevik_Painter::drawIconMoveWithFrame},
    {"CommonParam", &Drevik_Painter::drawIconCommonParamWithFrame},
};

}  // namespace

// Starts with a plain Drevik_PainterImplementation, so there is a look to ask before
// setImplimatation is first called.
Drevik_Painter::Drevik_Painter() : impl_(std::make_shared<Drevik_PainterImplementation>()) {}

// Hands out the same object on each call, so a reference kept by a caller also sees a later change
// of look.
Drevik_Painter& Drevik_Painter::sharedInstance() {
    // Built on the first call, which C++ guarantees to happen once even if threads meet here. It
    // is never deleted, so code that runs during the program's exit can still use it, whatever the
    // order in which static objects are destroyed.
    static Drevik_Painter* const instance = new Drevik_Painter();
    return *instance;
}

// Static, so it needs no painter at hand: it acts on the shared one and creates it if this is the
// first use. The look is held by shared pointer, so the caller may keep its own pointer to it or
// let it go.
void Drevik_Painter::setImplimatation(std::shared_ptr<Drevik_PainterImplementation> look) {
    sharedInstance().setImpl(std::move(look));
}

// ---- Colours and pictures

UIColor Drevik_Painter::containerBackgroundColor() const { return ask(&Look::containerBackgroundColor); }
// These getters store no answer. A colour is returned by value, so one fetched before a change of
// look keeps its old value until the caller asks again.
UIColor Drevik_Painter::labelTextColor() const { return ask(&Look::labelTextColor); }
UIColor Drevik_Painter::headerColor() const { return ask(&Look::headerColor); }
// The shared pointer keeps the picture alive for the caller even if the look that supplied it is
// replaced meanwhile.
std::shared_ptr<UIImage> Drevik_Painter::headerTitleImage() const { return ask(&Look::headerTitleImage); }
UIColor Drevik_Painter::soundPresetButtonBackgroundColor() const {
    return ask(&Look::soundPresetButtonBackgroundColor);
}
UIColor Drevik_Painter::soundPresetButtonForegroundColor() const {
    return ask(&Look::soundPresetButtonForegroundColor);
}
UIColor Drevik_Painter::editorContainerBackgroundColor() const { return ask(&Look::editorContainerBackgroundColor); }
UIColor Drevik_Painter::keyboardBackgroundColor() const { return ask(&Look::keyboardBackgroundColor); }
// The one measure among the getters, which otherwise answer colours and pictures. It is an int, so
// a look cannot ask for a fraction.
int Drevik_Painter::keyboardScrollBarHeight() const { return ask(&Look::keyboardScrollBarHeight); }
UIColor Drevik_Painter::popoverBackgroundColor() const { return ask(&Look::popoverBackgroundColor); }
UIColor Drevik_Painter::popoverHeaderColor() const { return ask(&Look::popoverHeaderColor); }
// The background's picture and its colour are two separate requests. Nothing here chooses between
// them or combines them; that is left to the caller. The arpeggiator's pair below works the same
// way.
std::shared_ptr<UIImage> Drevik_Painter::commonParmBackgroundImage() const {
    return ask(&Look::commonParmBackgroundImage);
}
UIColor Drevik_Painter::commonParmBackgroundColor() const { return ask(&Look::commonParmBackgroundColor); }
UIColor Drevik_Painter::commonParmLabelColor() const { return ask(&Look::commonParmLabelColor); }
UIColor Drevik_Painter::commonParmButtonTextColor() const { return ask(&Look::commonParmButtonTextColor); }
std::shared_ptr<UIImage> Drevik_Painter::arpeggiatorBackgroundImage() const {
    return ask(&Look::arpeggiatorBackgroundImage);
}
UIColor Drevik_Painter::arpeggiatorContainerBackgroundColor() const {
    return ask(&Look::arpeggiatorContainerBackgroundColor);
}
UIColor Drevik_Painter::arpeggiatorContainerHeaderColor() const { return ask(&Look::arpeggiatorContainerHeaderColor); }
UIColor Drevik_Painter::arpeggiatorNumericIndicatorColor() const {
    return ask(&Look::arpeggiatorNumericIndicatorColor);
}
UIColor Drevik_Painter::tintColor() const { return ask(&Look::tintColor); }

// ---- Icons

void Drevik_Painter::drawIconNewFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    // In the icon methods the foreground colour comes from the caller, not from the look, so one
    // icon can appear in different colours. The frame and the colour are passed by reference for
    // the length of the call.
    ask(&Look::drawIconNewFileWithFrame, frame, foreground, pressed);
}
// No drawing target is among the arguments, here or in the other drawing methods; the look has to
// find it by itself.
void Drevik_Painter::drawIconSaveFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconSaveFileWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconNewFolderWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconNewFolderWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconRenameWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconRenameWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconGoBackWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconGoBackWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconGoForwardWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconGoForwardWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconSettingsWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconSettingsWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconMIDIWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconMIDIWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconArpeggioWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconArpeggioWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconCloseWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconCloseWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconTempoWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconTempoWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconSendWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconSendWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconDeleteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconDeleteWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconHomeWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconHomeWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconTuneWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconTuneWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconCopyWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconCopyWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconPasteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconPasteWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconRecallWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconRecallWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconShaperWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconShaperWithFrame, frame, foreground, pressed);
}
// Sound off and sound on are two icons with two names, not one icon with a flag. A caller shows
// the other state by asking for the other name.
void Drevik_Painter::drawIconSoundOffWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconSoundOffWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconSoundOnWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconSoundOnWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconDuplicateWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconDuplicateWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconMoveWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconMoveWithFrame, frame, foreground, pressed);
}
void Drevik_Painter::drawIconCommonParamWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) const {
    ask(&Look::drawIconCommonParamWithFrame, frame, foreground, pressed);
}
// The selected flag comes before pressed. Both are bool, so swapping them would compile and show
// the wrong state.
void Drevik_Painter::drawIconAltWithFrame(const CGRect& frame, const UIColor& foreground, bool selected,
                                          bool pressed) const {
    ask(&Look::drawIconAltWithFrame, frame, foreground, selected, pressed);
}

// Draws an icon chosen at run time by its image name and answers whether the name was known.
// "Home" passes the test for "Alt", matches the table's fourteenth row and ends in
// drawIconHomeWithFrame; "home" matches nothing and answers false.
bool Drevik_Painter::drawIconNamed(const std::string& imageName, const CGRect& frame, const UIColor& foreground,
                                   bool selected, bool pressed) const {
    // Handled ahead of the table because this icon needs the selected flag as well, which the
    // table's method pointers have no place for.
    if (imageName == "Alt") {
        drawIconAltWithFrame(frame, foreground, selected, pressed);
        return true;
    }
    for (const NamedIcon& icon : kNamedIcons) {
        // Compares the characters, not the pointers, as the left side is a std::string.
        if (imageName == icon.name) {
            (this->*icon.draw)(frame, foreground, pressed);
            // For the icons of the table the selected flag has no effect: it is not passed on.
            return true;
        }
    }
    // Nothing has been drawn at this point, so the caller can still show something else. A button
    // without an image name ends here too.
    return false;
}

// ---- Command-button colours

UIColor Drevik_Painter::commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                              UIKit::UIControlState state) const {
    // The look gets the button as a Drevik_CmndButtonStyle and can read its image name and style
    // number during the call. The control state travels as its own argument because that interface
    // does not carry it.
    return ask(&Look::commandButtonForegroundColorWithState, button, state);
}

UIColor Drevik_Painter::commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                              UIKit::UIControlState state) const {
    // Asked apart from the foreground, so a look may let the state change one colour and leave the
    // other. A button that changes state has to ask for both again.
    return ask(&Look::commandButtonBackgroundColorWithState, button, state);
}

// ---- Controls

void Drevik_Painter::drawControlStatusWithFrame(const CGRect& frame, bool showDetailInfo, int midiCh, int midiStatus,
                                                int midiNumber, bool selected, bool pressed) const {
    // Channel, status and number are three neighbouring ints passed on as given, so their order is
    // the only thing that tells them apart.
    ask(&Look::drawControlStatusWithFrame, frame, showDetailInfo, midiCh, midiStatus, midiNumber, selected, pressed);
}

void Drevik_Painter::drawLampWithFrame(const CGRect& frame, float value, int variation) const {
    // A lamp has a float value where buttons have a selected flag, so a look can show steps
    // between off and on.
    ask(&Look::drawLampWithFrame, frame, value, variation);
}

void Drevik_Painter::drawButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool disabled,
                                         int variation) const {
    // The flags run selected, pressed, disabled, and the switch below keeps that order. The
    // compiler cannot notice two of them exchanged.
    ask(&Look::drawButtonWithFrame, frame, selected, pressed, disabled, variation);
}

void Drevik_Painter::drawSwitchWithFrame(const CGRect& frame, bool selected, bool pressed, bool disabled,
                                         int variation) const {
    // Takes the same arguments as a button but asks a different member, so a look can draw the two
    // differently.
    ask(&Look::drawSwitchWithFrame, frame, selected, pressed, disabled, variation);
}

void Drevik_Painter::drawSwitchSelectorWithFrame(const CGRect& frame, int value, bool pressed, bool disabled,
                                                 int variation) const {
    // The int value stands where drawSwitchWithFrame has its selected flag. The two lists are
    // otherwise alike, so calling the plain switch by mistake would compile and turn positions 1
    // and 2 alike into true.
    ask(&Look::drawSwitchSelectorWithFrame, frame, value, pressed, disabled, variation);
}

void Drevik_Painter::drawKnobWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole,
                                       int variation) const {
    // There is no pressed or selected flag here; disabled is followed by isBipole, a property of
    // the knob rather than a momentary state.
    ask(&Look::drawKnobWithFrame, frame, value, disabled, isBipole, variation);
}

void Drevik_Painter::drawSliderWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole,
                                         int variation) const {
    // The list matches the knob's argument for argument, so a control can change between the two
    // forms without converting its value.
    ask(&Look::drawSliderWithFrame, frame, value, disabled, isBipole, variation);
}

void Drevik_Painter::drawSideEdgeButtonWithFrame(const CGRect& frame, bool pressed) const {
    ask(&Look::drawSideEdgeButtonWithFrame, frame, pressed);
}

void Drevik_Painter::drawStepButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool lighted,
                                             bool disabled, int variation) const {
    // The lighted flag sits between pressed and disabled, so the third flag does not mean what it
    // means for a button. A step can be lighted without being selected, and the look receives both
    // facts.
    ask(&Look::drawStepButtonWithFrame, frame, selected, pressed, lighted, disabled, variation);
}

void Drevik_Painter::drawArpPgSliderWithValue(float value, float switchPos, bool disabled) const {
    // The only drawing method without a frame: a caller cannot place the slider through this call,
    // so position and size have to be settled outside it.
    ask(&Look::drawArpPgSliderWithValue, value, switchPos, disabled);
}

void Drevik_Painter::drawKeyBlackWithFrame(const CGRect& frame, bool pressed, bool held) const {
    // Pressed and held are independent, which gives a look four cases to tell apart, among them a
    // key that is held but not pressed.
    ask(&Look::drawKeyBlackWithFrame, frame, pressed, held);
}

void Drevik_Painter::drawKeyWhiteWithFrame(const CGRect& frame, bool pressed, bool held) const {
    ask(&Look::drawKeyWhiteWithFrame, frame, pressed, held);
}

void Drevik_Painter::drawImageWithFrame(const CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                                        int badge, int variation) const {
    // The value comes first, while badge and variation are neighbouring ints at the end;
    // exchanging those two would compile unnoticed.
    ask(&Look::drawImageWithFrame, frame, value, selected, pressed, disabled, badge, variation);
}

void Drevik_Painter::drawShaperWithFrame(const CGRect& frame, bool disabled, double lo, double mid, double hi) const {
    // The three points are doubles, unlike the float value of knobs and sliders, and reach the
    // look without being narrowed.
    ask(&Look::drawShaperWithFrame, frame, disabled, lo, mid, hi);
}

void Drevik_Painter::drawIntShaperWithFrame(const CGRect& frame, bool disabled, double lo, double hi, double min,
                                            double max) const {
    // Has no middle point but brings the limits of the scale along. The order is the two points
    // first and then the limits, not ascending: a range of 2 to 5 on a scale of 0 to 8 is passed
    // as 2, 5, 0, 8.
    ask(&Look::drawIntShaperWithFrame, frame, disabled, lo, hi, min, max);
}

}  // namespace Drevik
