/*
 * Checks a navigation controller in a 400 by 300 window: its stack, the order of appearance
 * callbacks and the bar above the top controller's view. The pages write their callbacks into a
 * log shared with the test, which clears it before the step it wants to look at. Stack, log and
 * titles are compared straight after a push or pop, even an animated one, whereas frames are
 * compared after a layout pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIButton.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::colorAtIs;
using Page = Test::LoggingScreen;
using Test::UIHarness;

// The log is declared first and so destroyed last, because the pages go on writing to it for as
// long as they live.
struct NavigationStage {
    NavigationStage() : harness({400, 300}) {
        settings = std::make_shared<Page>("settings", log);
        settings->setTitle("Settings");
        navigation = std::make_shared<UINavigationController>(settings);
        harness.setRootViewController(navigation);
        // Showing the first page has already logged its own appearance; clearing that lets a test
        // compare the log with just its own steps.
        log.clear();
    }

    std::vector<std::string> log;
    UIHarness harness;
    std::shared_ptr<Page> settings;
    std::shared_ptr<UINavigationController> navigation;
};

TEST(Navigation, APushAndAPopCallTheAppearanceCallbacksInTheirOrderAndTheBarFollows) {
    NavigationStage stage;
    UINavigationBar& bar = stage.navigation->navigationBar();
    EXPECT_EQ(bar.titleLabel().text(), "Settings");
    EXPECT_EQ(bar.backButton(), nullptr);

    auto about = std::make_shared<Page>("about", stage.log);
    about->setTitle("About");
    stage.navigation->pushViewController(about, true);
    // The outgoing page has fully disappeared before the incoming one is told that it did appear.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"settings willDisappear", "about willAppear",
                                                   "settings didDisappear", "about didAppear"}));
    EXPECT_EQ(stage.navigation->viewControllers(),
              (std::vector<std::shared_ptr<UIViewController>>{stage.settings, about}));
    EXPECT_EQ(about->navigationController(), stage.navigation.get());
    EXPECT_EQ(about->parentViewController(), stage.navigation.get());
    // The covered page stays in the stack, but its view leaves the window.
    EXPECT_EQ(stage.settings->view()->window(), nullptr);
    // Below the 44-point bar, which shows the title and a way back to the settings.
    stage.harness.window().layoutWindowIfNeeded();
    // The bar takes the top 44 points, leaving 300 - 44 = 256 for the page.
    EXPECT_EQ(about->view()->frame(), CGRectMake(0, 44, 400, 256));
    EXPECT_EQ(bar.frame(), CGRectMake(0, 0, 400, 44));
    EXPECT_EQ(bar.titleLabel().text(), "About");
    ASSERT_NE(bar.backButton(), nullptr);
    EXPECT_EQ(bar.backButton()->currentTitle(), "Settings");
    // A new title shows at once.
    about->setTitle("About Drevik");
    EXPECT_EQ(bar.titleLabel().text(), "About Drevik");

    stage.log.clear();
    // The tap is aimed at the button's centre, so the bar must be laid out with its current title
    // first.
    stage.harness.window().layoutWindowIfNeeded();
    stage.harness.tap(stage.harness.centerOf(*bar.backButton()));
    EXPECT_EQ(stage.log, (std::vector<std::string>{"about willDisappear", "settings willAppear", "about didDisappear",
                                                   "settings didAppear"}));
    EXPECT_EQ(stage.navigation->viewControllers().size(), 1u);
    EXPECT_EQ(about->parentViewController(), nullptr);
    EXPECT_EQ(about->navigationController(), nullptr);
    EXPECT_EQ(bar.titleLabel().text(), "Settings");
    EXPECT_EQ(bar.backButton(), nullptr);
    // The root stays.
    EXPECT_EQ(stage.navigation->popViewControllerAnimated(false), nullptr);
}

TEST(Navigation, TheBackButtonSaysBackBelowAnUntitledControllerAndPopToRootTellsOnlyTheTop) {
    NavigationStage stage;
    auto untitled = std::make_shared<Page>("untitled", stage.log);
    auto last = std::make_shared<Page>("last", stage.log);
    stage.navigation->pushViewController(untitled, false);
    stage.navigation->pushViewController(last, false);
    // Pushing one in the stack already is refused.
    stage.navigation->pushViewController(untitled, false);
    EXPECT_EQ(stage.navigation->viewControllers().size(), 3u);
    ASSERT_NE(stage.navigation->navigationBar().backButton(), nullptr);
    // The button is named after the controller just below the top, which has no title, so the
    // general word stands in. It does not look further down to "Settings".
    EXPECT_EQ(stage.navigation->navigationBar().backButton()->currentTitle(), "Back");

    stage.log.clear();
    const auto popped = stage.navigation->popToRootViewControllerAnimated(true);
    // The popped controllers come back in stack order, lowest first.
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<UIViewController>>{untitled, last}));
    // The untitled page was covered and not on screen, so it leaves the stack without any
    // callback.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"last willDisappear", "settings willAppear", "last didDisappear",
                                                   "settings didAppear"}));
    EXPECT_EQ(stage.navigation->topViewController(), stage.settings.get());
}

TEST(Navigation, AHiddenBarGivesTheWholeViewToTheTopControllerAndTheBarTakesItsColours) {
    NavigationStage stage;
    stage.settings->view()->setBackgroundColor(UIColor::whiteColor());
    UINavigationBar& bar = stage.navigation->navigationBar();
    bar.setBackgroundColor(UIColor::blueColor());
    bar.setTranslucent(false);
    auto picture = stage.harness.picture();
    // The point at y = 20 lies within the bar and the one at y = 60 in the page below it, so
    // together they tell which of the two is drawn where.
    EXPECT_TRUE(colorAtIs(*picture, {200, 20}, UIColor::blueColor()));
    EXPECT_TRUE(colorAtIs(*picture, {200, 60}, UIColor::whiteColor()));
    // The tint wins over the background colour set earlier, which is still blue.
    bar.setBarTintColor(UIColor::greenColor());
    EXPECT_TRUE(colorAtIs(*stage.harness.picture(), {200, 20}, UIColor::greenColor()));

    stage.navigation->setNavigationBarHidden(true, false);
    EXPECT_TRUE(stage.navigation->isNavigationBarHidden());
    stage.harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(stage.settings->view()->frame(), CGRectMake(0, 0, 400, 300));
    // The same point that was bar before now shows the page, whose view has moved up to y = 0.
    EXPECT_TRUE(colorAtIs(*stage.harness.picture(), {200, 20}, UIColor::whiteColor()));
    stage.navigation->setNavigationBarHidden(false, false);
    stage.harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(stage.settings->view()->frame(), CGRectMake(0, 44, 400, 256));
}

}  // namespace
}  // namespace Drevik::UIKit
