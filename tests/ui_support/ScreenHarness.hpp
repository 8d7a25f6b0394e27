#ifndef DREVIK_TESTS_UI_SUPPORT_SCREENHARNESS_HPP
#define DREVIK_TESTS_UI_SUPPORT_SCREENHARNESS_HPP

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UICollectionView.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UITableView.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::Test {

// A controller that writes its appearance callbacks ("NAME willAppear", "NAME didDisappear", ...)
// into a log, with a 100-point view of the colour (clear for none).
class LoggingScreen : public UIKit::UIViewController {
public:
    LoggingScreen(std::string name, std::vector<std::string>& log, std::optional<UIKit::UIColor> color = std::nullopt);

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::string name_;
    std::vector<std::string>& log_;
    std::optional<UIKit::UIColor> color_;
};

// One controller on show over the window's root controller.
struct PresentedController {
    UIKit::UIViewController* controller = nullptr;
    UIKit::UIModalPresentationStyle style = UIKit::UIModalPresentationStyle::FullScreen;  // as shown
    UIKit::CGRect frame;                                                                  // its view, window points
    bool isPopover = false;
    UIKit::UIPopoverArrowDirection arrowDirection = UIKit::UIPopoverArrowDirectionUnknown;
};

// What the harness's window shows presented, from the root controller up: each controller the
// one below presents.
std::vector<PresentedController> presentedControllers(const UIHarness& harness);
// The top one, or none when nothing is presented.
UIKit::UIViewController* topPresentedController(const UIHarness& harness);

// ---- Alerts: the top presented controller when it is an alert.
UIKit::UIAlertController* topAlert(const UIHarness& harness);
// Taps the button of the top alert's action with the title (scrolled into view first); false when
// there is no alert or it shows no such button.
bool pressAlertButton(UIHarness& harness, const std::string& title);
// The same for the action at that place in the alert's list, for sheets whose titles repeat.
bool pressAlertAction(UIHarness& harness, std::size_t index);
// Taps the top alert's text field of the index and types the text into it; false when there is
// no such field or the typing found no field to take it.
bool typeIntoAlertTextField(UIHarness& harness, std::size_t index, const std::string& text);

// ---- Tables: the row is scrolled into view first; false for a row the table does not have.
bool tapRow(UIHarness& harness, UIKit::UITableView& table, const UIKit::NSIndexPath& row);
// Swipes the row to the left and presses the delete button that shows; false when none shows.
bool swipeDeleteRow(UIHarness& harness, UIKit::UITableView& table, const UIKit::NSIndexPath& row);

// ---- Collections: taps the item, scrolled into view first; false for an item it does not have.
bool tapItem(UIHarness& harness, UIKit::UICollectionView& collection, const UIKit::NSIndexPath& item);

}  // namespace Drevik::Test

#endif
