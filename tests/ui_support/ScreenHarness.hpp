#ifndef DREVIK_TESTS_UI_SUPPORT_SCREENHARNESS_HPP
#define DREVIK_TESTS_UI_SUPPORT_SCREENHARNESS_HPP

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIPopoverPresentationController.hpp"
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
    bool isAlert = false;
};

// What the harness's window shows presented, from the root controller up: each controller the
// one below presents.
std::vector<PresentedController> presentedControllers(const UIHarness& harness);
// The top one, or none when nothing is presented.
UIKit::UIViewController* topPresentedController(const UIHarness& harness);

}  // namespace Drevik::Test

#endif
