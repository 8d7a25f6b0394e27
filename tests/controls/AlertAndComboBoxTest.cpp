/*
 * Checks what the alert helper and the combo box put on screen and what comes back once a button
 * or a choice is pressed. A test presents through the fixture's view controller, reads the top
 * alert from the harness, presses an action by its title, then compares what the callbacks or the
 * action log recorded. The combo box tests build on the alert fixture, since a list of choices is
 * read and pressed just like an alert. The root controller must be in place first: with no
 * controller to present from, nothing is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Alert.hpp"
#include "controls/Drevik_Ctrl_ComboBox.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UITextField.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

class Alerts : public ControlsTest {
protected:
    // A window of the plug-in's size class, where popovers stay popovers.
    Alerts() {
        harness.window().setFrame(CGRectMake(0, 0, 800, 600));
        harness.setRootViewController(screen);
    }

    // Titles and styles of the top alert's actions, in order.
    std::vector<std::pair<std::string, UIAlertActionStyle>> shownActions() const {
        // Stays empty when no alert is up, so a comparison with expected buttons fails cleanly
        // instead of following a null pointer.
        std::vector<std::pair<std::string, UIAlertActionStyle>> shown;
        if (const UIAlertController* alert = topAlert(harness)) {
            for (const auto& action : alert->actions()) shown.emplace_back(action->title(), action->style());
        }
        return shown;
    }

    // Member initialisers run before the constructor's body, so the root controller already exists
    // when it is handed to the harness.
    std::shared_ptr<UIViewController> screen = std::make_shared<UIViewController>();
    std::vector<std::string> calls;
};

TEST_F(Alerts, ANoticeHasItsTitleMessageAndOneOK) {
    Drevik_Alert::showAlertWithTitle(
        "Error", "It can not be saved here.", [&] { calls.push_back("ok"); }, screen.get());
    // A fatal check, because the following lines dereference the alert.
    ASSERT_NE(topAlert(harness), nullptr);
    EXPECT_EQ(topAlert(harness)->title(), "Error");
    EXPECT_EQ(topAlert(harness)->message(), "It can not be saved here.");
    EXPECT_EQ(topAlert(harness)->preferredStyle(), UIAlertControllerStyle::Alert);
    EXPECT_EQ(shownActions(),
              (std::vector<std::pair<std::string, UIAlertActionStyle>>{{"OK", UIAlertActionStyle::Default}}));
    EXPECT_TRUE(pressAlertButton(harness, "OK"));
    // One press has to do both: take the alert down and run the block.
    EXPECT_EQ(topAlert(harness), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
}

TEST_F(Alerts, AQuestionOffersCancelThenOKAndCallsTheOnePressed) {
    // The log is not cleared between the rounds, so the final comparison also shows that each
    // press ran its own block and not the other's.
    for (const char* pressed : {"Cancel", "OK"}) {
        Drevik_Alert::showAlertWithTitle(
            "Delete", "Delete the selected file?", [&] { calls.push_back("ok"); }, [&] { calls.push_back("cancel"); },
            screen.get());
        // Cancel is listed first although its block is passed after the one for OK.
        EXPECT_EQ(shownActions(), (std::vector<std::pair<std::string, UIAlertActionStyle>>{
                                      {"Cancel", UIAlertActionStyle::Cancel}, {"OK", UIAlertActionStyle::Default}}));
        EXPECT_TRUE(pressAlertButton(harness, pressed));
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "ok"}));
}

TEST_F(Alerts, ATextPromptPassesWhatWasTypedToEitherButton) {
    std::vector<std::pair<std::string, std::string>> answers;
    for (const char* pressed : {"Cancel", "OK"}) {
        Drevik_Alert::showTextInputAlertWithTitle(
            "New Folder", "Name", "Untitled", [&](const std::string& text) { answers.emplace_back("ok", text); },
            [&](const std::string& text) { answers.emplace_back("cancel", text); }, screen.get());
        ASSERT_NE(topAlert(harness), nullptr);
        ASSERT_EQ(topAlert(harness)->textFields().size(), 1u);
        const UITextField& field = *topAlert(harness)->textFields()[0];
        EXPECT_EQ(field.text(), "Untitled");
        EXPECT_EQ(field.clearButtonMode(), UITextFieldViewMode::WhileEditing);
        EXPECT_EQ(shownActions(), (std::vector<std::pair<std::string, UIAlertActionStyle>>{
                                      {"Cancel", UIAlertActionStyle::Cancel}, {"OK", UIAlertActionStyle::Default}}));
        // The typed text lands after the default: "Untitled" plus " Cancel" gives "Untitled
        // Cancel", so the answer proves that the edited text was passed and not the initial one.
        EXPECT_TRUE(typeIntoAlertTextField(harness, 0, std::string(" ") + pressed));
        EXPECT_TRUE(pressAlertButton(harness, pressed));
    }
    EXPECT_EQ(answers,
              (std::vector<std::pair<std::string, std::string>>{{"cancel", "Untitled Cancel"}, {"ok", "Untitled OK"}}));
}

TEST_F(Alerts, EmptyBlocksCloseQuietlyAndNoControllerShowsNothing) {
    // Both buttons must still be there and close the alert when their blocks are null.
    Drevik_Alert::showAlertWithTitle("A", "B", nullptr, nullptr, screen.get());
    EXPECT_TRUE(pressAlertButton(harness, "OK"));
    Drevik_Alert::showTextInputAlertWithTitle("A", "B", "", nullptr, nullptr, screen.get());
    EXPECT_TRUE(pressAlertButton(harness, "Cancel"));
    EXPECT_EQ(topAlert(harness), nullptr);
    // The OK block is a real one here, so the empty log at the end shows that it is not called
    // when there is no controller to present from.
    Drevik_Alert::showAlertWithTitle(
        "A", "B", [&] { calls.push_back("ok"); }, nullptr);
    EXPECT_EQ(topAlert(harness), nullptr);
    EXPECT_TRUE(calls.empty());
}

// Puts the combo box into the root controller's view, where it can find a controller to present
// its list from, and records its actions and delegate calls.
class ComboBoxes : public Alerts {
protected:
    ComboBoxes() {
        screen->view()->addSubview(combo);
        actions->listenTo(*combo);
        combo->setDelegate(delegate.get());
    }
    // Gives the titles of the open list, with the current choice marked in the text. An empty
    // result means either that no list is open or that it has no entries.
    std::vector<std::string> choices() const {
        std::vector<std::string> titles;
        if (const UIAlertController* list = topAlert(harness)) {
            for (const auto& action : list->actions()) {
                titles.push_back(action->title() + (action->isChecked() ? " (checked)" : ""));
            }
        }
        return titles;
    }

    std::shared_ptr<Drevik_Ctrl_ComboBox> combo = std::make_shared<Drevik_Ctrl_ComboBox>(CGRectMake(40, 40, 80, 30));
};

TEST_F(ComboBoxes, ATapListsTheRangeInAPopoverWithTheCurrentChoiceChecked) {
    combo->setMin(2);
    combo->setMax(4);
    combo->setValue(3);
    EXPECT_EQ(combo->choiceTitle(), "item-3");
    harness.tap(harness.centerOf(*combo));
    EXPECT_EQ(choices(), (std::vector<std::string>{"item-2", "item-3 (checked)", "item-4"}));
    const auto shown = presentedControllers(harness);
    // Stops here if there is not exactly one, as the next line indexes the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isPopover);
    EXPECT_EQ(topAlert(harness)->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    EXPECT_EQ(topAlert(harness)->title(), "");
    // Opening the list alone must not report a change.
    EXPECT_TRUE(actions->changes.empty());
    EXPECT_TRUE(pressAlertButton(harness, "item-4"));
    EXPECT_EQ(combo->value(), 4.0f);
    EXPECT_EQ(actions->values(), (std::vector<float>{4.0f}));
    // A choice is one finished change, not a drag: a single action with gesture state 4, the state
    // that sendActions_SetValue reports in the base control's tests.
    EXPECT_EQ(actions->gestureStates(), (std::vector<int>{4}));
    EXPECT_FALSE(combo->pressed());
}

TEST_F(ComboBoxes, AWideRangeOffersAtMost128ChoicesAndAnUpsideDownOneNone) {
    // The minimum is still 0, so 100001 values are cut to the first 128, item-0 to item-127.
    combo->setMax(100000);
    harness.tap(harness.centerOf(*combo));
    const std::vector<std::string> listed = choices();
    ASSERT_EQ(listed.size(), 128u);
    EXPECT_EQ(listed.front(), "item-0 (checked)");
    EXPECT_EQ(listed.back(), "item-127");
    // Closed without a choice, so the value is unchanged and the next tap reaches the combo box
    // again.
    topPresentedController(harness)->dismissViewControllerAnimated(false, {});
    // These limits span 16 values ending at the largest 32-bit number. A 32-bit counter running
    // while it is not above the maximum would wrap to 0 here and never finish.
    combo->setMin(0xFFFFFFF0u);
    combo->setMax(0xFFFFFFFFu);
    harness.tap(harness.centerOf(*combo));
    EXPECT_EQ(choices().size(), 16u);  // to the top of the unsigned range, not around it
    topPresentedController(harness)->dismissViewControllerAnimated(false, {});
    // A minimum of 5 above a maximum of 4 leaves no value to offer.
    combo->setMin(5);
    combo->setMax(4);
    harness.tap(harness.centerOf(*combo));
    EXPECT_TRUE(choices().empty());
    EXPECT_TRUE(actions->changes.empty());
}

TEST_F(ComboBoxes, DismissingTheListChangesNothingAndWithoutAControllerNothingOpens) {
    harness.tap(harness.centerOf(*combo));
    ASSERT_NE(topAlert(harness), nullptr);
    harness.tap({5, 5});  // outside the popover
    EXPECT_EQ(topAlert(harness), nullptr);
    EXPECT_EQ(combo->value(), 0.0f);
    EXPECT_TRUE(actions->changes.empty());

    // This combo box sits in a plain view shown without a view controller, so it has nothing to
    // present from.
    const auto loose = std::make_shared<Drevik_Ctrl_ComboBox>(CGRectMake(0, 0, 10, 10));
    const auto window = std::make_shared<UIView>(CGRectMake(0, 0, 50, 50));
    window->addSubview(loose);
    UIHarness other({50, 50});
    other.show(window);
    other.tap(other.centerOf(*loose));
    EXPECT_EQ(topAlert(other), nullptr);
    // The tap must not leave the control looking held down even though no list came up.
    EXPECT_FALSE(loose->pressed());
}

}  // namespace
}  // namespace Drevik::Test
