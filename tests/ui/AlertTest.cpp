/*
 * Drives alert controllers in a harness window and checks what a user would meet: a text prompt,
 * the order of buttons, a choice list in a popover and a list too long for the window. Each test
 * builds its own stage and presents a controller from the stage's root view controller. The
 * harness then types, taps or presses, and the action handlers write what they saw into the
 * stage's list. Button frames come from layout, so the tests that compare positions lay the window
 * out before they read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/ChromeGlyphView.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITextField.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::pressAlertButton;
using Test::topAlert;
using Test::typeIntoAlertTextField;
using Test::UIHarness;

// The handlers capture the stage by reference, so it has to outlive the alerts it shows. The tests
// declare it first, which makes it the last local to be destroyed.
struct AlertStage {
    AlertStage() : harness({800, 600}) {
        root = std::make_shared<UIViewController>();
        harness.setRootViewController(root);
    }
    // What a handler saw: its name, the field's text and whether the alert was still presented.
    void note(const std::string& name, const std::shared_ptr<UIAlertController>& alert) {
        // The alert is used without a check, so the caller has to pass a live one. An alert
        // without text fields logs an empty text, as in "ok:".
        const std::string text = alert->textFields().empty() ? "" : alert->textFields()[0]->text();
        seen.push_back(name + ":" + text + (root->presentedViewController() ? " (still shown)" : ""));
    }

    // Declared first, so it is built before the root controller and destroyed after the stage has
    // let go of its own reference to that controller.
    UIHarness harness;
    std::shared_ptr<UIViewController> root;
    // Filled in the order the handlers run, so one comparison checks both the entries and their
    // sequence.
    std::vector<std::string> seen;
};

// The text prompt the screens ask names with: Cancel and OK both pass on the field's text.
std::shared_ptr<UIAlertController> textPrompt(AlertStage& stage) {
    auto alert = UIAlertController::alertControllerWithTitle("Save", "Enter a name for the sound presets data.",
                                                             UIAlertControllerStyle::Alert);
    // The alert keeps its actions and they keep their handlers, so a strong pointer captured here
    // would close a cycle and the alert would never be freed. The weak one is locked when a
    // handler runs, which needs somebody else to hold the alert until then: the test's local
    // variable does.
    const Weak<UIAlertController> weak(alert);
    alert->addAction(UIAlertAction::actionWithTitle(
        "Cancel", UIAlertActionStyle::Cancel, [&stage, weak](UIAlertAction&) { stage.note("cancel", weak.lock()); }));
    alert->addAction(UIAlertAction::actionWithTitle("OK", UIAlertActionStyle::Default,
                                                    [&stage, weak](UIAlertAction&) { stage.note("ok", weak.lock()); }));
    // The field starts with text of its own, so what is typed later is added to "Init" and does
    // not stand alone.
    alert->addTextFieldWithConfigurationHandler([](UITextField& field) {
        field.setText("Init");
        field.setClearButtonMode(UITextFieldViewMode::WhileEditing);
    });
    return alert;
}

// Runs the same prompt twice on one stage, so the second round also shows that a dismissed alert
// leaves the root free to present another. Text arrives by two routes, plain typing into the
// focused field and the helper that addresses field 0: "Init", then " Bass", then " 2" gives "Init
// Bass 2".
TEST(Alert, TextTypedIntoItsFieldReachesEitherHandlerWhichRunsOnceTheAlertIsGone) {
    AlertStage stage;
    for (const std::string button : {"OK", "Cancel"}) {
        auto alert = textPrompt(stage);
        stage.root->presentViewController(alert, true, nullptr);
        // Ends the test if something else is on top, since the typing and pressing below would
        // then go to the wrong place.
        ASSERT_EQ(topAlert(stage.harness), alert.get());
        // The field takes typing as soon as the alert shows.
        EXPECT_TRUE(alert->textFields()[0]->isFirstResponder());
        EXPECT_TRUE(stage.harness.type(" Bass"));
        EXPECT_TRUE(typeIntoAlertTextField(stage.harness, 0, " 2"));
        EXPECT_TRUE(pressAlertButton(stage.harness, button));
        EXPECT_EQ(stage.root->presentedViewController(), nullptr);
        // The local pointer keeps the dismissed alert alive, so its field can still be asked
        // whether it gave up the focus.
        EXPECT_FALSE(alert->textFields()[0]->isFirstResponder());
    }
    // One entry for each press: a handler that ran twice or not at all would change the length,
    // and one that ran before the dismissal would carry the "(still shown)" suffix.
    EXPECT_EQ(stage.seen, (std::vector<std::string>{"ok:Init Bass 2", "cancel:Init Bass 2"}));
}

TEST(Alert, TwoActionsSitSideBySideAndMoreAreStackedWithCancelLast) {
    AlertStage stage;
    auto alert = UIAlertController::alertControllerWithTitle("Delete", "Are you sure?", UIAlertControllerStyle::Alert);
    auto cancel = UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyle::Cancel, nullptr);
    auto ok = UIAlertAction::actionWithTitle("OK", UIAlertActionStyle::Default, nullptr);
    alert->addAction(cancel);
    alert->addAction(ok);
    // A second cancel action is refused.
    alert->addAction(UIAlertAction::actionWithTitle("Never", UIAlertActionStyle::Cancel, nullptr));
    EXPECT_EQ(alert->actions().size(), 2u);
    stage.root->presentViewController(alert, true, nullptr);
    stage.harness.window().layoutWindowIfNeeded();
    // Answers a button's frame in window coordinates, which is what a null target view stands for.
    // Buttons compared this way need not share a superview.
    const auto frameOf = [&](const UIAlertAction& action) {
        UIButton* const button = alert->buttonForAction(action);
        return button->convertRectToView(button->bounds(), nullptr);
    };
    EXPECT_EQ(frameOf(*cancel).origin.y, frameOf(*ok).origin.y);
    EXPECT_LT(frameOf(*cancel).origin.x, frameOf(*ok).origin.x);
    // The widths add up to the whole alert, so the row has neither a gap between the buttons nor a
    // margin beside them.
    EXPECT_DOUBLE_EQ(frameOf(*cancel).size.width + frameOf(*ok).size.width, UIAlertController::kAlertWidth);
    // Centred in the window, over a dimmed screen.
    const CGRect both = CGRectUnion(frameOf(*cancel), frameOf(*ok));
    // The window is 800 wide, so its middle is at 400.
    EXPECT_DOUBLE_EQ(CGRectGetMidX(both), 400.0);

    auto destroy = UIAlertAction::actionWithTitle("Delete All", UIAlertActionStyle::Destructive, nullptr);
    // Added while the alert is on the screen, so the next layout pass has to turn the row into a
    // column.
    alert->addAction(destroy);
    stage.harness.window().layoutWindowIfNeeded();
    // From the top the column reads OK, Delete All, Cancel. Cancel was added before both, so its
    // place follows from its style and not from the order of adding.
    EXPECT_LT(frameOf(*ok).origin.y, frameOf(*destroy).origin.y);
    EXPECT_LT(frameOf(*destroy).origin.y, frameOf(*cancel).origin.y);
    EXPECT_EQ(frameOf(*ok).size.height, UIAlertController::kButtonHeight);
    EXPECT_EQ(alert->buttonForAction(*destroy)->currentTitleColor(), UIColor::systemRedColor());
}

// The choice list the combo box shows: an action sheet in a popover, the current value checked.
TEST(Alert, AnActionSheetInAPopoverLeavesCancelToATouchOutsideAndMarksTheCheckedChoice) {
    AlertStage stage;
    auto anchor = std::make_shared<UIView>(CGRectMake(100, 100, 80, 40));
    stage.root->view()->addSubview(anchor);
    auto sheet = UIAlertController::alertControllerWithTitle("", "", UIAlertControllerStyle::ActionSheet);
    std::vector<std::shared_ptr<UIAlertAction>> choices;
    // Values 2, 3 and 4 land at indices 0, 1 and 2 of choices, and only value 3, at index 1, is
    // checked.
    for (int value = 2; value <= 4; ++value) {
        auto choice = UIAlertAction::actionWithTitle(
            std::to_string(value), UIAlertActionStyle::Default,
            [&stage, value](UIAlertAction&) { stage.seen.push_back("chose " + std::to_string(value)); });
        EXPECT_TRUE(choice->setValueForKey(value == 3, "checked"));
        sheet->addAction(choice);
        choices.push_back(choice);
    }
    // The answer tells whether the value was taken: an alignment fits this key, while a bool is
    // refused here and for "image".
    EXPECT_TRUE(choices[0]->setValueForKey(NSTextAlignment::Left, "titleTextAlignment"));
    EXPECT_FALSE(choices[0]->setValueForKey(true, "titleTextAlignment"));
    EXPECT_FALSE(choices[0]->setValueForKey(true, "image"));
    choices[2]->setEnabled(false);
    sheet->addAction(UIAlertAction::actionWithTitle("Cancel", UIAlertActionStyle::Cancel,
                                                    [&stage](UIAlertAction&) { stage.seen.push_back("cancelled"); }));
    // Set before the popover controller is asked for, because UIKit provides that controller for
    // this presentation style. The anchor is then given before the sheet is presented.
    sheet->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    UIPopoverPresentationController* const popover = sheet->popoverPresentationController();
    popover->setSourceView(anchor.get());
    popover->setSourceRect(anchor->bounds());
    popover->setCanOverlapSourceViewRect(true);
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    stage.root->presentViewController(sheet, true, nullptr);
    stage.harness.window().layoutWindowIfNeeded();

    // Three rows of choices fill the popover; the cancel action has no button there.
    EXPECT_EQ(popover->panelFrame().size,
              (CGSize{UIAlertController::kSheetWidth, 3 * UIAlertController::kButtonHeight}));
    // Cancel was added last, so it is the action at the back: it still belongs to the sheet though
    // it has no row.
    EXPECT_EQ(sheet->buttonForAction(*sheet->actions().back()), nullptr);
    EXPECT_FALSE(pressAlertButton(stage.harness, "Cancel"));
    // Counts only a visible glyph directly inside the button, so a hidden checkmark and a missing
    // one give the same answer.
    const auto checkmarkShown = [&](int index) {
        UIButton* const button = sheet->buttonForAction(*choices[static_cast<std::size_t>(index)]);
        return std::any_of(button->subviews().begin(), button->subviews().end(), [](const auto& view) {
            return dynamic_cast<const ChromeGlyphView*>(view.get()) && !view->isHidden();
        });
    };
    EXPECT_FALSE(checkmarkShown(0));
    EXPECT_TRUE(checkmarkShown(1));
    EXPECT_EQ(sheet->buttonForAction(*choices[0])->contentHorizontalAlignment(),
              UIControlContentHorizontalAlignment::Left);

    // A disabled choice does nothing; a touch outside stands for Cancel, after the dismissal.
    EXPECT_TRUE(pressAlertButton(stage.harness, "4"));
    // The press is reported as delivered, yet the sheet stays up and no "chose 4" turns up in the
    // final list.
    EXPECT_EQ(stage.root->presentedViewController(), sheet);
    stage.harness.tap({700, 500});
    EXPECT_EQ(stage.root->presentedViewController(), nullptr);
    EXPECT_EQ(stage.seen, std::vector<std::string>{"cancelled"});
}

// Without a popover or a cancel action, thirty rows have to share a window 600 points high.
TEST(Alert, ActionsThatDoNotFitTheWindowScrollAndStayWithinIt) {
    AlertStage stage;
    auto sheet = UIAlertController::alertControllerWithTitle("Move", "Please select the destination folder.",
                                                             UIAlertControllerStyle::ActionSheet);
    for (int folder = 0; folder < 30; ++folder) {
        const std::string name = "Folder " + std::to_string(folder);
        sheet->addAction(UIAlertAction::actionWithTitle(
            name, UIAlertActionStyle::Default, [&stage, name](UIAlertAction&) { stage.seen.push_back(name); }));
    }
    stage.root->presentViewController(sheet, true, nullptr);
    stage.harness.window().layoutWindowIfNeeded();
    UIButton* const last = sheet->buttonForAction(*sheet->actions().back());
    // The cast gives null unless the row lies directly in a scroll view, and the check below then
    // ends the test before area is used.
    auto* const area = dynamic_cast<UIScrollView*>(last->superview());
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isScrollEnabled());
    // Only the visible area has to lie within the window; its content may be longer.
    EXPECT_TRUE(CGRectContainsRect(stage.harness.window().bounds(), area->convertRectToView(area->bounds(), nullptr)));
    EXPECT_TRUE(pressAlertButton(stage.harness, "Folder 29"));
    EXPECT_EQ(stage.seen, std::vector<std::string>{"Folder 29"});
}

}  // namespace
}  // namespace Drevik::UIKit
