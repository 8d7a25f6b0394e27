/*
 * Lets a test see what drawing code asks of a look. Code under test reaches the painter through
 * its facade; the recorder installed there notes the operation and its arguments in order, and the
 * wrapped look supplies the answer. A test then compares the noted calls with calls it builds
 * itself, so equality and printing of a call matter as much as recording it. Installation is tied
 * to object lifetime, so the former look returns when the scope ends, even after an assertion that
 * leaves the test early.
 */
#ifndef DREVIK_TESTS_PAINTER_SUPPORT_RECORDINGLOOK_HPP
#define DREVIK_TESTS_PAINTER_SUPPORT_RECORDINGLOOK_HPP

#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "painter/Drevik_PainterImplementation.hpp"

namespace Drevik::Test {

// What a look reads of a command button, for tests that have no button.
struct CommandButtonStub : Drevik_CmndButtonStyle {
    // Both values have defaults, so a test that does not care about the button can write
    // CommandButtonStub{}. The constructor is explicit, so a bare string never turns into a button
    // by accident.
    explicit CommandButtonStub(std::string name = {}, int style = 0) : name(std::move(name)), style(style) {}
    std::string imageName() const override { return name; }
    int variation() const override { return style; }
    std::string name;
    int style;
};

// One argument of a painter call. Write expected arguments in the operation's own types: 0.5f
// for a float, 0.5 for a double, 5u for a command button's state. A command button
// is recorded as its image name and its variation.
using PainterArgument =
    std::variant<bool, int, float, double, UIKit::UIControlState, std::string, UIKit::CGRect, UIKit::UIColor>;

// A call that reached the look: the operation's name as the code calls it
// ("drawLampWithFrame") and its arguments in order.
struct PainterCall {
    std::string selector;
    // A variant compares the held type before the value, so an argument of 1 does not equal true,
    // and 0.5 does not equal 0.5f. An expected list must therefore match in type, in length and in
    // order.
    std::vector<PainterArgument> arguments;
    // The defaulted comparison needs an equality operator on every alternative of PainterArgument.
    // Floating-point arguments compare exactly, so an expected value has to be computed the way
    // the drawing code computes it.
    bool operator==(const PainterCall&) const = default;
};
// GoogleTest finds this overload through the namespace of PainterCall, so it has to stay in
// Drevik::Test. With it a failed comparison of calls shows readable text instead of raw bytes.
void PrintTo(const PainterCall& call, std::ostream* out);
std::ostream& operator<<(std::ostream& out, const PainterCall& call);

// A look that writes down every call made to it, then answers and draws as the look it wraps
// (a default look unless another is given, such as the product look). Calls the wrapped look
// makes to itself are not recorded, so a control's drawing pass shows as exactly the calls the
// control made.
class RecordingLook : public Drevik_PainterImplementation {
public:
    explicit RecordingLook(std::shared_ptr<Drevik_PainterImplementation> answering = nullptr);

    // Refers to the live list, not to a snapshot. A further painter call may reallocate it and
    // leave references to its elements dangling, so copy what must outlast the next drawing pass.
    const std::vector<PainterCall>& calls() const { return calls_; }
    // Lets a test drop the calls made during setup and compare just the pass that follows. The
    // wrapped look stays as it is.
    void clearCalls() { calls_.clear(); }
    // The calls of one operation.
    std::vector<PainterCall> callsTo(const std::string& selector) const;

    // An operation added to the base class needs an override here as well. An inherited body would
    // run on the recorder itself, so the call would be missing from the list and would not be
    // answered by the wrapped look.
    UIKit::UIColor containerBackgroundColor() override;
    UIKit::UIColor labelTextColor() override;
    UIKit::UIColor headerColor() override;
    std::shared_ptr<UIKit::UIImage> headerTitleImage() override;
    UIKit::UIColor soundPresetButtonBackgroundColor() override;
    UIKit::UIColor soundPresetButtonForegroundColor() override;
    UIKit::UIColor editorContainerBackgroundColor() override;
    UIKit::UIColor keyboardBackgroundColor() override;
    int keyboardScrollBarHeight() override;
    UIKit::UIColor popoverBackgroundColor() override;
    UIKit::UIColor popoverHeaderColor() override;
    std::shared_ptr<UIKit::UIImage> commonParmBackgroundImage() override;
    UIKit::UIColor commonParmBackgroundColor() override;
    UIKit::UIColor commonParmLabelColor() override;
    UIKit::UIColor commonParmButtonTextColor() override;
    std::shared_ptr<UIKit::UIImage> arpeggiatorBackgroundImage() override;
    UIKit::UIColor arpeggiatorContainerBackgroundColor() override;
    UIKit::UIColor arpeggiatorContainerHeaderColor() override;
    UIKit::UIColor arpeggiatorNumericIndicatorColor() override;
    UIKit::UIColor tintColor() override;
    // The icon operations share one shape, a frame, a colour and a pressed flag, so the selector
    // is what tells two such calls apart in a comparison.
    void drawIconNewFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconSaveFileWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconNewFolderWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                                    bool pressed) override;
    void drawIconRenameWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconGoBackWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconGoForwardWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                                    bool pressed) override;
    void drawIconSettingsWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconMIDIWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconArpeggioWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconCloseWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconTempoWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconSendWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconDeleteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconHomeWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconTuneWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconCopyWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconPasteWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconRecallWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconShaperWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconSoundOffWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconSoundOnWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconDuplicateWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                                    bool pressed) override;
    void drawIconMoveWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool pressed) override;
    void drawIconCommonParamWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground,
                                      bool pressed) override;
    // Unlike the other icons this one takes two flags, selected before pressed. Both are bool, so
    // swapping them when forwarding would compile without complaint.
    void drawIconAltWithFrame(const UIKit::CGRect& frame, const UIKit::UIColor& foreground, bool selected,
                              bool pressed) override;
    // The button arrives as a reference to an interface, which a variant cannot hold, so its two
    // readings stand in for it. A stub with name "play" and style 2 in state 1u gives the
    // arguments "play", 2, 1u.
    UIKit::UIColor commandButtonForegroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                         UIKit::UIControlState state) override;
    UIKit::UIColor commandButtonBackgroundColorWithState(const Drevik_CmndButtonStyle& button,
                                                         UIKit::UIControlState state) override;
    void drawControlStatusWithFrame(const UIKit::CGRect& frame, bool showDetailInfo, int midiCh, int midiStatus,
                                    int midiNumber, bool selected, bool pressed) override;
    // The value is a float, so an expected call needs 0.5f here; the shaper operations below take
    // doubles and need 0.5.
    void drawLampWithFrame(const UIKit::CGRect& frame, float value, int variation) override;
    void drawButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) override;
    void drawSwitchWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool disabled,
                             int variation) override;
    void drawSwitchSelectorWithFrame(const UIKit::CGRect& frame, int value, bool pressed, bool disabled,
                                     int variation) override;
    void drawKnobWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                           int variation) override;
    void drawSliderWithFrame(const UIKit::CGRect& frame, float value, bool disabled, bool isBipole,
                             int variation) override;
    void drawSideEdgeButtonWithFrame(const UIKit::CGRect& frame, bool pressed) override;
    void drawStepButtonWithFrame(const UIKit::CGRect& frame, bool selected, bool pressed, bool lighted, bool disabled,
                                 int variation) override;
    // Takes no frame, so its recorded arguments start with the two floats.
    void drawArpPgSliderWithValue(float value, float switchPos, bool disabled) override;
    void drawKeyBlackWithFrame(const UIKit::CGRect& frame, bool pressed, bool held) override;
    void drawKeyWhiteWithFrame(const UIKit::CGRect& frame, bool pressed, bool held) override;
    // Three of the seven arguments are int: value in second place, badge in sixth and variation in
    // seventh. Mixing them up is not caught by the compiler.
    void drawImageWithFrame(const UIKit::CGRect& frame, int value, bool selected, bool pressed, bool disabled,
                            int badge, int variation) override;
    void drawShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double mid, double hi) override;
    // Four doubles follow each other as lo, hi, min, max. Distinct numbers in a test make a
    // swapped pair visible.
    void drawIntShaperWithFrame(const UIKit::CGRect& frame, bool disabled, double lo, double hi, double min,
                                double max) override;

private:
    // Takes its arguments by value, so an entry holds its own copies and stays valid after the
    // caller's frame and colour are gone.
    void record(std::string selector, std::vector<PainterArgument> arguments);

    // The pointer is const, so one recorder answers from the same look for its whole life, and the
    // share it holds keeps that look alive.
    const std::shared_ptr<Drevik_PainterImplementation> answering_;
    std::vector<PainterCall> calls_;
};

// Installs a look in the painter facade while it lives and puts back the look that was installed
// before.
class ScopedPainterLook {
public:
    explicit ScopedPainterLook(std::shared_ptr<Drevik_PainterImplementation> look);
    // Scopes must end in reverse order of their start. If B is installed over A, B puts A back and
    // then A puts back what came before; were A to end first, B would later reinstall A's look.
    ~ScopedPainterLook();
    // A copy would put the previous look back a second time, possibly over a look installed since.
    ScopedPainterLook(const ScopedPainterLook&) = delete;
    ScopedPainterLook& operator=(const ScopedPainterLook&) = delete;

private:
    // Holds a share of the replaced look so that it survives until it is put back.
    const std::shared_ptr<Drevik_PainterImplementation> previous_;
};

// A recording look installed for a test's duration, over a default look or the one given.
class ScopedRecordingLook {
public:
    explicit ScopedRecordingLook(std::shared_ptr<Drevik_PainterImplementation> answering = nullptr);

    // Gives a mutable recorder from a const method, because the constness of a shared pointer does
    // not extend to what it points to. clearCalls below relies on the same rule.
    RecordingLook& look() const { return *look_; }
    const std::vector<PainterCall>& calls() const { return look_->calls(); }
    void clearCalls() const { look_->clearCalls(); }

private:
    // Must stay declared before installation_. Members are built in this order and destroyed in
    // reverse, so the recorder exists before it is installed and is released after the former look
    // is back.
    const std::shared_ptr<RecordingLook> look_;
    // Its deleted copy operations make the enclosing class uncopyable too.
    const ScopedPainterLook installation_;
};

}  // namespace Drevik::Test

#endif
