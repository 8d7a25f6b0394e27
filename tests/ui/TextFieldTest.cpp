/*
 * Checks a text field's editing life: a tap starts it, typed characters change the text, and
 * Return, the clear button or a resign request is answered by the field and its delegate. The
 * delegate writes its calls into a log owned by the fixture, and a recorder keeps the control
 * events. One test lets the recorder write into the same log, which shows how the two kinds of
 * notice interleave. The last test compares pictures taken before editing, during it and after
 * typing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITextField.hpp"
#include "tests/ui_support/EventRecorders.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::ControlEventRecorder;
using Test::UIHarness;

// Writes down the delegate calls into the same list as the control events, and answers as told.
class FieldDelegate : public NSObject, public UITextFieldDelegate {
public:
    explicit FieldDelegate(std::vector<std::string>& log) : log_(log) {}
    bool textFieldShouldBeginEditing(UITextField&) override { return note("shouldBegin", true); }
    void textFieldDidBeginEditing(UITextField&) override { note("didBegin", true); }
    bool textFieldShouldEndEditing(UITextField&) override { return note("shouldEnd", allowEnd); }
    void textFieldDidEndEditing(UITextField& field) override { note("didEnd " + field.text(), true); }
    bool textFieldShouldReturn(UITextField&) override { return note("shouldReturn", allowReturn); }

    bool allowEnd = true;
    bool allowReturn = true;

private:
    // Logs the call and passes the answer through, so each delegate method can record and reply in
    // one expression.
    bool note(const std::string& call, bool answer) {
        log_.push_back(call);
        return answer;
    }
    // Refers to the fixture's list, which therefore has to outlive the delegate.
    std::vector<std::string>& log_;
};

// Shows a field 200 by 30 points at (10, 10), so the taps at (60, 25) land inside it at half its
// height. Delegate and recorder are attached last, so nothing from the setup reaches them.
class TextFieldEditing : public ::testing::Test {
protected:
    void SetUp() override {
        field->setBorderStyle(UITextBorderStyle::RoundedRect);
        field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
        field->setPlaceholder("Name");
        harness.show(field);
        field->setDelegate(delegate.get());
        events->listenTo(*field);
    }

    UIHarness harness{{300, 100}};
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRectMake(10, 10, 200, 30));
    // Must be declared before the delegate, whose initializer binds a reference to it: members are
    // initialized in the order of declaration.
    std::vector<std::string> log;
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>(log);
    std::shared_ptr<ControlEventRecorder> events = std::make_shared<ControlEventRecorder>();
};

TEST_F(TextFieldEditing, ATapBeginsEditingTypingGoesToTheEndAndReturnEndsIt) {
    // Runs for each recorded event. Its return value is stored in events->values, and its side
    // effect marks the event's place among the delegate calls.
    events->valueOf = [this](UIControl&) {
        log.push_back("event");
        return field->text();
    };
    harness.tap({60, 25});
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->isFirstResponder());
    // Editing begins as the finger lifts, before the control's touch-up event.
    EXPECT_EQ(log, (std::vector<std::string>{"event", "shouldBegin", "didBegin", "event", "event"}));
    EXPECT_EQ(events->events, (std::vector<std::string>{"touchDown", "editingDidBegin", "touchUpInside"}));

    log.clear();
    events->events.clear();
    events->values.clear();
    EXPECT_TRUE(harness.type("Pad 1"));
    // A backspace and then a character count as two changes, giving "Pad " and "Pad 2", while the
    // whole string typed above counted as one.
    EXPECT_TRUE(harness.type("\b2"));
    EXPECT_EQ(field->text(), "Pad 2");
    EXPECT_EQ(events->events, (std::vector<std::string>{"editingChanged", "editingChanged", "editingChanged"}));
    EXPECT_EQ(events->values, (std::vector<std::string>{"Pad 1", "Pad ", "Pad 2"}));

    log.clear();
    events->events.clear();
    EXPECT_TRUE(harness.type("\n"));
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(field->isFirstResponder());
    // The first "event" is editingDidEndOnExit and comes before the field asks whether it may end;
    // the second is editingDidEnd and follows the delegate's didEnd.
    EXPECT_EQ(log, (std::vector<std::string>{"shouldReturn", "event", "shouldEnd", "didEnd Pad 2", "event"}));
    EXPECT_EQ(events->events, (std::vector<std::string>{"editingDidEndOnExit", "editingDidEnd"}));
    // With nobody editing, typing goes nowhere.
    EXPECT_FALSE(harness.type("lost"));
    EXPECT_EQ(field->text(), "Pad 2");
}

TEST_F(TextFieldEditing, TheDelegateMayKeepEditingGoingAndTextSetInCodeSendsNothing) {
    harness.tap({60, 25});
    delegate->allowReturn = false;
    harness.type("x\n");
    EXPECT_TRUE(field->isEditing());
    delegate->allowReturn = true;
    delegate->allowEnd = false;
    // Return is now allowed but ending is not, so the field passes the first question and stops at
    // the second. A direct resign meets the same refusal and reports false.
    harness.type("\n");
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(field->resignFirstResponder());
    delegate->allowEnd = true;
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isEditing());

    events->events.clear();
    // The tab is dropped and not turned into a space, so the two words run together.
    field->setText("set\tin code");  // what one line cannot hold is left out
    EXPECT_EQ(field->text(), "setin code");
    EXPECT_TRUE(events->events.empty());
    field->setSecureTextEntry(true);
    // Bullets are counted by character: the two bytes C3 A4 are one letter and give one bullet,
    // four in all.
    field->setText("p\xC3\xA4ss");  // four characters, five bytes
    EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022\u2022");
}

TEST_F(TextFieldEditing, TheClearButtonShowsWhileEditingWithTextAndEmptiesIt) {
    field->setText("Bass");
    // There is text but no editing yet, and the mode chosen in SetUp needs both.
    EXPECT_FALSE(field->isClearButtonShown());
    harness.tap({60, 25});
    ASSERT_TRUE(field->isClearButtonShown());
    // The button's rectangle is in the field's own coordinates; converting to nullptr gives window
    // coordinates, which the tap needs. The comparison below stays in the field's coordinates on
    // both sides.
    const CGRect button = field->convertRectToView(field->clearButtonRect(), nullptr);
    EXPECT_LT(CGRectGetMaxX(field->textRect()), CGRectGetMinX(field->clearButtonRect()));
    events->events.clear();
    harness.tap({CGRectGetMidX(button), CGRectGetMidY(button)});
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(field->isClearButtonShown());
    EXPECT_EQ(events->events, (std::vector<std::string>{"touchDown", "editingChanged", "touchUpInside"}));
}

TEST_F(TextFieldEditing, TheWellThePlaceholderAndTheCaretAreDrawn) {
    const auto idle = harness.picture(2);
    EXPECT_TRUE(Drevik::Test::colorAtIs(*idle, {20, 15}, Chrome::fieldFill()));
    // The placeholder's grey shows in the text area while the text is empty.
    const CGRect textArea = field->convertRectToView(field->textRect(), nullptr);
    EXPECT_GT(Drevik::Test::countOfColor(*idle, Chrome::placeholderText(), 0.05), 10);
    // No tint colour may show while idle, otherwise finding it later would not prove that editing
    // brought it.
    EXPECT_EQ(Drevik::Test::countOfColor(*idle, field->tintColor(), 0.05), 0);

    harness.tap({60, 25});
    const auto editing = harness.picture(2);
    // The caret, in the tint colour, sits at the start of the empty text; the outline is lit.
    const CGRect caret = Drevik::Test::boundingBoxOfColor(*editing, field->tintColor(), 0.05);
    ASSERT_FALSE(CGRectIsNull(caret));
    // The box above only proves that the tint colour occurs somewhere. This sample, one point
    // inside the left edge of the text area, pins it to the caret's place.
    EXPECT_TRUE(
        Drevik::Test::colorAtIs(*editing, {CGRectGetMinX(textArea) + 1, CGRectGetMidY(textArea)}, field->tintColor()));
    harness.type("Lead");
    const auto typed = harness.picture(2);
    const CGRect ink = Drevik::Test::boundingBoxOfColor(*typed, Chrome::fieldText(), 0.05);
    ASSERT_FALSE(CGRectIsNull(ink));
    EXPECT_GE(CGRectGetMinX(ink), CGRectGetMinX(textArea) - 1);
    EXPECT_GT(Drevik::Test::countOfColor(*typed, Chrome::placeholderText(), 0.02), 0);  // the clear button's grey
}

}  // namespace
}  // namespace Drevik::UIKit
