// The base of every screen: sub-screens modally over a dimmed backdrop, or as popovers that stay
// popovers in a phone-sized window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/foundation/NSProcessInfo.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"
#include "screens/ScreensSetup.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Drevik::Test::colorAtIs;
using Drevik::Test::LoggingScreen;
using Drevik::Test::PresentedController;
using Drevik::Test::presentedControllers;
using Drevik::Test::UIHarness;

// A screen filled with one colour, with a button-sized anchor near its top-left corner.
class ColouredScreen : public Drevik_Basic_ViewController {
public:
    explicit ColouredScreen(UIColor colour) : colour_(colour) {}
    void loadView() override {
        // The first test probes the colour at (200, 150), outside this 100 by 100 frame, so it
        // relies on the root view being resized to the window.
        auto root = std::make_shared<UIView>(CGRectMake(0, 0, 100, 100));
        root->setBackgroundColor(colour_);
        // Covers x from 40 to 100 and y from 30 to 70.
        anchor = std::make_shared<UIView>(CGRectMake(40, 30, 60, 40));
        root->addSubview(anchor);
        setView(root);
    }
    // Null until loadView has run; the popover test reads it after calling view(), which loads the
    // view if need be.
    std::shared_ptr<UIView> anchor;

private:
    UIColor colour_;
};

class ScreenBasesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this registration is repeated and has to
    // tolerate that.
    ScreenBasesTest() { registerScreensClasses(); }
    // As a fixture member it outlives the harness and the screens, which are locals of the test
    // bodies.
    std::vector<std::string> log;
};

TEST_F(ScreenBasesTest, AModalSubScreenShowsTheScreenBelowThroughABlackBackdropOfAlphaSixTenths) {
    UIHarness harness({400, 300});
    const auto screen = std::make_shared<ColouredScreen>(UIColor::redColor());
    harness.setRootViewController(screen);
    const auto sub = std::make_shared<LoggingScreen>("sub", log);
    screen->modalViewController(sub);

    EXPECT_EQ(screen->presentedViewController(), sub);
    EXPECT_EQ(sub->modalPresentationStyle(), UIModalPresentationStyle::OverCurrentContext);
    EXPECT_EQ(sub->modalTransitionStyle(), UIModalTransitionStyle::CrossDissolve);
    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].frame, harness.window().bounds());
    ASSERT_TRUE(sub->view()->backgroundColor());
    // EXPECT_EQ compares exactly, so the expected value starts as a float too: 0.6f is about
    // 0.60000002, which as a double differs from 0.6.
    EXPECT_EQ(sub->view()->backgroundColor()->alpha(), static_cast<CGFloat>(0.6f));
    // Red under 60 % black.
    EXPECT_TRUE(colorAtIs(*harness.picture(), {200, 150}, UIColor::colorWithRed(0.4, 0, 0, 1)));
}

TEST_F(ScreenBasesTest, APopoverInAPhoneSizedWindowStaysAPopoverPointingAtItsAnchor) {
    UIHarness harness({375, 667});
    const auto screen = std::make_shared<ColouredScreen>(UIColor::blueColor());
    harness.setRootViewController(screen);
    // A strip across the full width at the bottom of the window, from y 600 to 667.
    const auto passthrough = std::make_shared<UIView>(CGRectMake(0, 600, 375, 67));
    screen->view()->addSubview(passthrough);
    const auto sub = std::make_shared<LoggingScreen>("sub", log);
    screen->popoverViewController(sub, {200, 150}, screen->anchor.get(), {passthrough}, UIPopoverArrowDirectionAny,
                                  UIColor::whiteColor());

    const std::vector<PresentedController> shown = presentedControllers(harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].isPopover);
    // The call allows any direction. Above the anchor only 30 points are free, too few for a
    // height of 150, while 667 - 70 = 597 lie below it, so the popover hangs underneath with its
    // arrow up.
    EXPECT_EQ(shown[0].arrowDirection, UIPopoverArrowDirectionUp);
    EXPECT_EQ(shown[0].frame.size, (CGSize{200, 150}));
    UIPopoverPresentationController* popover = sub->popoverPresentationController();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->sourceView(), screen->anchor.get());
    EXPECT_EQ(popover->sourceRect(), screen->anchor->bounds());
    EXPECT_TRUE(popover->canOverlapSourceViewRect());
    EXPECT_EQ(popover->backgroundColor(), UIColor::whiteColor());
    // Below the anchor, which ends 70 points down.
    EXPECT_GE(shown[0].frame.origin.y, 70.0);

    // A touch on the passthrough view leaves it open; one elsewhere outside dismisses it.
    harness.tap({100, 630});
    EXPECT_EQ(screen->presentedViewController(), sub);
    // This tap has to come second, because it closes the popover that the passthrough tap must
    // leave open. At y 500 it misses the strip, which starts at 600.
    harness.tap({300, 500});
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(ScreenBasesTest, TheSafeAreaCorrectionMovesOnlySheetsAndPopoversFromSystemThirteenOn) {
    UIHarness harness({400, 300});
    // The insets are top 20, left 10, bottom 0 and right 5; different numbers show which edge each
    // change of the frame comes from.
    harness.window().setSafeAreaInsets({20, 10, 0, 5});
    Foundation::NSProcessInfo& process = Foundation::NSProcessInfo::processInfo();
    // The process info is shared by the whole test program, so the version is kept here and put
    // back after the loop.
    const Foundation::NSOperatingSystemVersion system = process.operatingSystemVersion();
    struct Case {
        Foundation::NSOperatingSystemVersion system;
        UIModalPresentationStyle style;
        CGRect expected;
    };
    const CGRect plain = CGRectMake(0, 0, 400, 300);
    // The expected frame moves right by 10 and down by 20 and ends up 5 wider and 20 taller than
    // the plain one. The third case changes just the style and the fourth just the system version,
    // so each condition is seen to matter alone.
    for (const Case& check : std::vector<Case>{
             {{13, 0, 0}, UIModalPresentationStyle::Popover, CGRectMake(10, 20, 405, 320)},
             {{13, 0, 0}, UIModalPresentationStyle::FormSheet, CGRectMake(10, 20, 405, 320)},
             {{13, 0, 0}, UIModalPresentationStyle::FullScreen, plain},
             {{12, 4, 0}, UIModalPresentationStyle::Popover, plain},
         }) {
        process.setOperatingSystemVersion(check.system);
        const auto screen = std::make_shared<ColouredScreen>(UIColor::redColor());
        harness.setRootViewController(screen);
        // Set after the screen becomes the root, so the correction starts from the same frame in
        // each case, whatever size the window gave the view.
        screen->view()->setFrame(plain);
        screen->setModalPresentationStyle(check.style);
        adjustPopoverSize(*screen);
        // EXPECT_EQ lets the loop go on after a mismatch, so the version is still restored below;
        // ASSERT_EQ would return before that.
        EXPECT_EQ(screen->view()->frame(), check.expected) << int(check.style);
    }
    process.setOperatingSystemVersion(system);
}

}  // namespace
}  // namespace Drevik
