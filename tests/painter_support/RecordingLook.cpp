/*
 * Notes the calls made to a painter look and passes them on to another look, so a test can check
 * what was asked for while the drawing still takes place. Each painter method first puts its name
 * and arguments in calls_ through record, then returns or runs the same method of answering_.
 * callsTo picks entries out by name, and the stream operators turn them into readable failure
 * messages. The two scoped classes put a look into the shared Drevik_Painter and bring the earlier
 * one back when they end, so code that draws through the shared painter needs no change.
 */
#include "tests/painter_support/RecordingLook.hpp"

#include <utility>

#include "painter/Drevik_Painter.hpp"

namespace Drevik::Test {

namespace {

using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UIImage;

// Writes a value so that its type can be read from the text: 1 is an int, 1f a float, 1u a control
// state and true a bool. Without these marks, two calls that differ just in an argument's type
// could look the same in a failure message.
void printArgument(std::ostream& out, const PainterArgument& argument) {
    std::visit(
        [&out](const auto& value) {
            using Type = std::decay_t<decltype(value)>;
            // decay_t strips the const and the reference from the deduced type; without it none of
            // these comparisons would match. The branches not taken are dropped at compile time,
            // so value.origin need exist for CGRect alone.
            if constexpr (std::is_same_v<Type, bool>) {
                out << (value ? "true" : "false");
            } else if constexpr (std::is_same_v<Type, float>) {
                // Streams print six significant digits by default, so floats that differ beyond
                // that look alike here though they compare as different.
                out << value << "f";
            } else if constexpr (std::is_same_v<Type, UIKit::UIControlState>) {
                out << value << "u";
            } else if constexpr (std::is_same_v<Type, std::string>) {
                // The quotes keep an empty string visible and set text apart from numbers.
                out << '"' << value << '"';
            } else if constexpr (std::is_same_v<Type, CGRect>) {
                out << "(" << value.origin.x << ", " << value.origin.y << ", " << value.size.width << ", "
                    << value.size.height << ")";
            } else if constexpr (std::is_same_v<Type, UIColor>) {
                out << "rgba(" << value.red() << ", " << value.green() << ", " << value.blue() << ", " << value.alpha()
                    << ")";
            } else {
                // Takes the remaining types of the variant, such as int and double. A type added
                // to PainterArgument lands here and must have its own stream operator, or this
                // fails to compile.
                out << value;
            }
        },
        argument);
}

}  // namespace

// Writes the entry like a call in source, for example drawSideEdgeButtonWithFrame((900, 500, 24,
// 80), true). A call without arguments gives an empty pair of brackets, as in tintColor().
std::ostream& operator<<(std::ostream& out, const PainterCall& call) {
    out << call.selector << "(";
    for (std::size_t index = 0; index < call.arguments.size(); ++index) {
        if (index > 0) out << ", ";
        printArgument(out, call.arguments[index]);
    }
    return out << ")";
}

// GoogleTest looks for a function of this name in the namespace of the printed type, so it has to
// stay beside PainterCall. It is what shows the calls when an expectation on them fails.
void PrintTo(const PainterCall& call, std::ostream* out) { *out << call; }

// A null argument is replaced by a plain Drevik_PainterImplementation, so the methods below can
// use answering_ without a check. The test for null is complete before the pointer is moved from.
RecordingLook::RecordingLook(std::shared_ptr<Drevik_PainterImplementation> answering)
    : answering_(answering ? std::move(answering) : std::make_shared<Drevik_PainterImplementation>()) {}

// Returns copies in the order the calls came, so later calls do not change a result already taken.
// The name must match exactly; an unknown or misspelt one gives an empty list, not an error.
std::vector<PainterCall> RecordingLook::callsTo(const std::string& selector) const {
    std::vector<PainterCall> matching;
    for (const PainterCall& call : calls_) {
        if (call.selector == selector) matching.push_back(call);
    }
    return matching;
}

// Both parameters are taken by value and moved into the new entry. Entries are added at the end,
// which gives calls_ the order of the calls.
void RecordingLook::record(std::string selector, std::vector<PainterArgument> arguments) {
    calls_.push_back({std::move(selector), std::move(arguments)});
}

// The pattern of the methods that follow: record, then forward. The entry goes in first, so it
// stays even if the answering look throws. Calls which the answering look makes on itself go to
// that other object and leave no entry here. The name is a hand-written string, so renaming a
// method means changing its string and the tests that search for it.
UIColor RecordingLook::containerBackgroundColor() {
    record("containerBackgroundColor", {});
    return answering_->containerBackgroundColor();
}

UIColor RecordingLook::labelTextColor() {
    record("labelTextColor", {});
    return answering_->labelTextColor();
}

UIColor RecordingLook::headerColor() {
    record("headerColor", {});
    return answering_->headerColor();
}

// The image pointer is handed on as it comes, null included, and the answer itself is not
// recorded.
std::shared_ptr<UIImage> RecordingLook::headerTitleImage() {
    record("headerTitleImage", {});
    return answering_->headerTitleImage();
}

UIColor RecordingLook::soundPresetButtonBackgroundColor() {
    record("soundPresetButtonBackgroundColor", {});
    return answering_->soundPresetButtonBackgroundColor();
}

UIColor RecordingLook::soundPresetButtonForegroundColor() {
    record("soundPresetButtonForegroundColor", {});
    return answering_->soundPresetButtonForegroundColor();
}

UIColor RecordingLook::editorContainerBackgroundColor() {
    record("editorContainerBackgroundColor", {});
    return answering_->editorContainerBackgroundColor();
}

UIColor RecordingLook::keyboardBackgroundColor() {
    record("keyboardBackgroundColor", {});
    return answering_->keyboardBackgroundColor();
}

// A number, not a colour or an image, so layout that depends on it follows the answering look.
int RecordingLook::keyboardScrollBarHeight() {
    record("keyboardScrollBarHeight", {});
    return answering_->keyboardScrollBarHeight();
}

UIColor RecordingLook::popoverBackgroundColor() {
    record("popoverBackgroundColor", {});
    return answering_->popoverBackgroundColor();
}

UIColor RecordingLook::popoverHeaderColor() {
    record("popoverHeaderColor", {});
    return answering_->popoverHeaderColor();
}

std::shared_ptr<UIImage> RecordingLook::commonParmBackgroundImage() {
    record("commonParmBackgroundImage", {});
    return answering_->commonParmBackgroundImage();
}

UIColor RecordingLook::commonParmBackgroundColor() {
    record("commonParmBackgroundColor", {});
    return answering_->commonParmBackgroundColor();
}

UIColor RecordingLook::commonParmLabelColor() {
    record("commonParmLabelColor", {});
    return answering_->commonParmLabelColor();
}

UIColor RecordingLook::commonParmButtonTextColor() {
    record("commonParmButtonTextColor", {});
    return answering_->commonParmButtonTextColor();
}

std::shared_ptr<UIImage> RecordingLook::arpeggiatorBackgroundImage() {
    record("arpeggiatorBackgroundImage", {});
    return answering_->arpeggiatorBackgroundImage();
}

UIColor RecordingLook::arpeggiatorContainerBackgroundColor() {
    record("arpeggiatorContainerBackgroundColor", {});
    return answering_->arpeggiatorContainerBackgroundColor();
}

UIColor RecordingLook::arpeggiatorContainerHeaderColor() {
    record("arpeggiatorContainerHeaderColor", {});
    return answering_->arpeggiatorContainerHeaderColor();
}

UIColor RecordingLook::arpeggiatorNumericIndicatorColor() {
    record("arpeggiatorNumericIndicatorColor", {});
    return answering_->arpeggiatorNumericIndicatorColor();
}

UIColor RecordingLook::tintColor() {
    record("tintColor", {});
    return answering_->tintColor();
}

// The icon methods record the frame at index 0, the foreground colour at 1 and pressed at 2. The
// variant stores values, so an entry does not refer to the caller's frame after the call. Record
// and forward list the arguments separately; a change to the signature has to be made in both.
void RecordingLook::drawIconNewFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconNewFileWithFrame", {frame, foreground, pressed});
    answering_->drawIconNewFileWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconSaveFileWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconSaveFileWithFrame", {frame, foreground, pressed});
    answering_->drawIconSaveFileWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconNewFolderWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconNewFolderWithFrame", {frame, foreground, pressed});
    answering_->drawIconNewFolderWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconRenameWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconRenameWithFrame", {frame, foreground, pressed});
    answering_->drawIconRenameWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconGoBackWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconGoBackWithFrame", {frame, foreground, pressed});
    answering_->drawIconGoBackWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconGoForwardWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconGoForwardWithFrame", {frame, foreground, pressed});
    answering_->drawIconGoForwardWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconSettingsWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconSettingsWithFrame", {frame, foreground, pressed});
    answering_->drawIconSettingsWithFrame(frame, foreground, pressed);
}

// Takes no selected flag, unlike the Alt icon below, so an entry has three arguments.
void RecordingLook::drawIconMIDIWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconMIDIWithFrame", {frame, foreground, pressed});
    answering_->drawIconMIDIWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconArpeggioWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconArpeggioWithFrame", {frame, foreground, pressed});
    answering_->drawIconArpeggioWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconCloseWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconCloseWithFrame", {frame, foreground, pressed});
    answering_->drawIconCloseWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconTempoWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconTempoWithFrame", {frame, foreground, pressed});
    answering_->drawIconTempoWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconSendWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconSendWithFrame", {frame, foreground, pressed});
    answering_->drawIconSendWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconDeleteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconDeleteWithFrame", {frame, foreground, pressed});
    answering_->drawIconDeleteWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconHomeWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconHomeWithFrame", {frame, foreground, pressed});
    answering_->drawIconHomeWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconTuneWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconTuneWithFrame", {frame, foreground, pressed});
    answering_->drawIconTuneWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconCopyWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconCopyWithFrame", {frame, foreground, pressed});
    answering_->drawIconCopyWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconPasteWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconPasteWithFrame", {frame, foreground, pressed});
    answering_->drawIconPasteWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconRecallWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconRecallWithFrame", {frame, foreground, pressed});
    answering_->drawIconRecallWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconShaperWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconShaperWithFrame", {frame, foreground, pressed});
    answering_->drawIconShaperWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconSoundOffWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconSoundOffWithFrame", {frame, foreground, pressed});
    answering_->drawIconSoundOffWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconSoundOnWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconSoundOnWithFrame", {frame, foreground, pressed});
    answering_->drawIconSoundOnWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconDuplicateWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconDuplicateWithFrame", {frame, foreground, pressed});
    answering_->drawIconDuplicateWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconMoveWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconMoveWithFrame", {frame, foreground, pressed});
    answering_->drawIconMoveWithFrame(frame, foreground, pressed);
}

void RecordingLook::drawIconCommonParamWithFrame(const CGRect& frame, const UIColor& foreground, bool pressed) {
    record("drawIconCommonParamWithFrame", {frame, foreground, pressed});
    answering_->drawIconCommonParamWithFrame(frame, foreground, pressed);
}

// selected comes before pressed, which moves pressed to index 3 here. Both are bool, so swapping
// them in one of the two lines would still compile and make the log disagree with the drawing.
void RecordingLook::drawIconAltWithFrame(const CGRect& frame, const UIColor& foreground, bool selected, bool pressed) {
    record("drawIconAltWithFrame", {frame, foreground, selected, pressed});
    answering_->drawIconAltWithFrame(frame, foreground, selected, pressed);
}

// The style object is not stored; its image name and variation represent it in the entry, followed
// by the state. Two buttons that agree in both therefore give equal entries for the same state.
// The answering look still receives the whole object.
UIColor RecordingLook::commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                             UIKit::UIControlState state) {
    record("commandButtonForegroundColorWithState", {button.imageName(), button.variation(), state});
    return answering_->commandButtonForegroundColorWithState(button, state);
}

UIColor RecordingLook::commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                             UIKit::UIControlState state) {
    record("commandButtonBackgroundColorWithState", {button.imageName(), button.variation(), state});
    return answering_->commandButtonBackgroundColorWithState(button, state);
}

// Three ints stand in a row at indexes 2 to 4: channel, status, number. The compiler cannot notice
// a mix-up among them, so the order must be kept by hand.
void RecordingLook::drawControlStatusWithFrame(const CGRect& frame, bool showDetailInfo, int midiCh, int midiStatus,
                                               int midiNumber, bool selected, bool pressed) {
    record("drawControlStatusWithFrame", {frame, showDetailInfo, midiCh, midiStatus, midiNumber, selected, pressed});
    answering_->drawControlStatusWithFrame(frame, showDetailInfo, midiCh, midiStatus, midiNumber, selected, pressed);
}

void RecordingLook::drawLampWithFrame(const CGRect& frame, float value, int variation) {
    record("drawLampWithFrame", {frame, value, variation});
    answering_->drawLampWithFrame(frame, value, variation);
}

// Buttons and switches record the same list of arguments, so the name alone tells their entries
// apart.
void RecordingLook::drawButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool disabled,
                                        int variation) {
    record("drawButtonWithFrame", {frame, selected, pressed, disabled, variation});
    answering_->drawButtonWithFrame(frame, selected, pressed, disabled, variation);
}

void RecordingLook::drawSwitchWithFrame(const CGRect& frame, bool selected, bool pressed, bool disabled,
                                        int variation) {
    record("drawSwitchWithFrame", {frame, selected, pressed, disabled, variation});
    answering_->drawSwitchWithFrame(frame, selected, pressed, disabled, variation);
}

// An int value takes the place that selected has in the two methods above; pressed, disabled and
// variation keep their indexes 2, 3 and 4.
void RecordingLook::drawSwitchSelectorWithFrame(const CGRect& frame, int value, bool pressed, bool disabled,
                                                int variation) {
    record("drawSwitchSelectorWithFrame", {frame, value, pressed, disabled, variation});
    answering_->drawSwitchSelectorWithFrame(frame, value, pressed, disabled, variation);
}

// Knob and slider share this order, with the value at index 1 and disabled at 2, and have no
// pressed flag.
void RecordingLook::drawKnobWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole, int variation) {
    record("drawKnobWithFrame", {frame, value, disabled, isBipole, variation});
    answering_->drawKnobWithFrame(frame, value, disabled, isBipole, variation);
}

void RecordingLook::drawSliderWithFrame(const CGRect& frame, float value, bool disabled, bool isBipole, int variation) {
    record("drawSliderWithFrame", {frame, value, disabled, isBipole, variation});
    answering_->drawSliderWithFrame(frame, value, disabled, isBipole, variation);
}

void RecordingLook::drawSideEdgeButtonWithFrame(const CGRect& frame, bool pressed) {
    record("drawSideEdgeButtonWithFrame", {frame, pressed});
    answering_->drawSideEdgeButtonWithFrame(frame, pressed);
}

// lighted sits between pressed and disabled, so disabled is at index 4 here, not at 3 as for a
// button.
void RecordingLook::drawStepButtonWithFrame(const CGRect& frame, bool selected, bool pressed, bool lighted,
                                            bool disabled, int variation) {
    record("drawStepButtonWithFrame", {frame, selected, pressed, lighted, disabled, variation});
    answering_->drawStepButtonWithFrame(frame, selected, pressed, lighted, disabled, variation);
}

// There is no frame, so the value is at index 0 and the entry does not tell where the slider was
// drawn.
void RecordingLook::drawArpPgSliderWithValue(float value, float switchPos, bool disabled) {
    record("drawArpPgSliderWithValue", {value, switchPos, disabled});
    answering_->drawArpPgSliderWithValue(value, switchPos, disabled);
}

void RecordingLook::drawKeyBlackWithFrame(const CGRect& frame, bool pressed, bool held) {
    record("drawKeyBlackWithFrame", {frame, pressed, held});
    answering_->drawKeyBlackWithFrame(frame, pressed, held);
}

void RecordingLook::drawKeyWhiteWithFrame(const CGRect& frame, bool pressed, bool held) {
    record("drawKeyWhiteWithFrame", {frame, pressed, held});
    answering_->drawKeyWhiteWithFrame(frame, pressed, held);
}

// Has ints at indexes 1, 5 and 6, for value, badge and variation, with the three flags between
// them.
void RecordingLook::drawImageWithFrame(const CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                                       int badge, int variation) {
    record("drawImageWithFrame", {frame, value, selected, pressed, disabled, badge, variation});
    answering_->drawImageWithFrame(frame, value, selected, pressed, disabled, badge, variation);
}

// The three numbers are doubles and print without the f of the knob values. They are recorded and
// passed on as given, with no limit or ordering applied.
void RecordingLook::drawShaperWithFrame(const CGRect& frame, bool disabled, double lo, double mid, double hi) {
    record("drawShaperWithFrame", {frame, disabled, lo, mid, hi});
    answering_->drawShaperWithFrame(frame, disabled, lo, mid, hi);
}

// hi is at index 3 here but at index 4 in drawShaperWithFrame, so a test cannot read both kinds of
// entry with the same index.
void RecordingLook::drawIntShaperWithFrame(const CGRect& frame, bool disabled, double lo, double hi, double min,
                                           double max) {
    record("drawIntShaperWithFrame", {frame, disabled, lo, hi, min, max});
    answering_->drawIntShaperWithFrame(frame, disabled, lo, hi, min, max);
}

// The current look is read in the initializer, before the body replaces it. Done the other way
// round, previous_ would hold the new look and the destructor would restore nothing.
ScopedPainterLook::ScopedPainterLook(std::shared_ptr<Drevik_PainterImplementation> look)
    : previous_(Drevik_Painter::sharedInstance().impl()) {
    Drevik_Painter::setImplimatation(std::move(look));
}

// Nested scopes must end in reverse order. If A is followed by B, B remembers A's look; should A
// end first, B's end would put A's look back in place. Objects on the stack follow this order by
// themselves.
ScopedPainterLook::~ScopedPainterLook() { Drevik_Painter::setImplimatation(previous_); }

// The same recorder is kept in look_ for the test to read and handed to installation_ for the
// painter to use. Members are set up in the order of their declaration, so look_ has to be
// declared before installation_. A null answering is fine, because RecordingLook replaces it.
ScopedRecordingLook::ScopedRecordingLook(std::shared_ptr<Drevik_PainterImplementation> answering)
    : look_(std::make_shared<RecordingLook>(std::move(answering))), installation_(look_) {}

}  // namespace Drevik::Test
