/*
 * Checks how view controllers present others over a window, full screen, as overlays, as form
 * sheets and as popovers, and how they are dismissed. Each stage puts a red root screen in a
 * window and gathers appearance callbacks in a log, which is cleared before the step under test.
 * The tests then compare the log, the presented controllers and their frames, single pixels of a
 * drawn picture and the touches counted by small pads. The popover tests add an anchor and two
 * more pads, and the last one checks the placement arithmetic by itself, without a window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::colorAtIs;
using Screen = Test::LoggingScreen;
using Test::presentedControllers;
using Test::UIHarness;

// A view that counts the touches that begin on it.
class Pad : public UIView {
public:
    using UIView::UIView;
    // The touch is counted and not handed to the base class, so it ends at this view.
    void touchesBegan(const UITouchSet&, UIEvent*) override { ++touches; }
    int touches = 0;
};

// The screens write into log until they are destroyed, so it is declared ahead of them and of the
// harness. The red root makes it easy to tell by a pixel whether the screen below shows.
struct Stage {
    explicit Stage(CGSize size = {800, 600}) : harness(size) {
        root = std::make_shared<Screen>("root", log, UIColor::redColor());
        harness.setRootViewController(root);
        log.clear();
    }
    void addPad(const std::shared_ptr<Pad>& pad) {
        root->view()->addSubview(pad);
        // Taps are aimed by position, so a new pad is laid out before a test touches it.
        harness.window().layoutWindowIfNeeded();
    }

    std::vector<std::string> log;
    UIHarness harness;
    std::shared_ptr<Screen> root;
};

TEST(Presentation, FullScreenTakesThePresentersViewAwayWithTheCallbacksInThePlatformsOrder) {
    Stage stage;
    auto sheet = std::make_shared<Screen>("sheet", stage.log, UIColor::blueColor());
    sheet->setModalPresentationStyle(UIModalPresentationStyle::FullScreen);
    std::vector<std::string> completions;
    stage.root->presentViewController(sheet, true, [&] { completions.push_back("presented"); });
    // Unlike a navigation push, the arriving screen has appeared before the leaving one is told
    // that it did disappear.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"root willDisappear", "sheet willAppear", "sheet didAppear",
                                                   "root didDisappear"}));
    EXPECT_EQ(completions, std::vector<std::string>{"presented"});
    // Full screen removes the presenter's view from the window, yet the presenter remains the next
    // responder after the sheet.
    EXPECT_EQ(stage.root->view()->window(), nullptr);
    EXPECT_EQ(sheet->nextResponder(), stage.root.get());
    EXPECT_TRUE(colorAtIs(*stage.harness.picture(), {400, 300}, UIColor::blueColor()));

    stage.log.clear();
    // Dismissal is asked of the presented controller itself and still ends the presentation held
    // by its presenter.
    sheet->dismissViewControllerAnimated(true, [&] {
        completions.push_back("dismissed");
        // The completion runs once everything has moved.
        EXPECT_EQ(stage.log.size(), 4u);
    });
    EXPECT_EQ(stage.log, (std::vector<std::string>{"sheet willDisappear", "root willAppear", "root didAppear",
                                                   "sheet didDisappear"}));
    EXPECT_EQ(completions, (std::vector<std::string>{"presented", "dismissed"}));
    // The presenter's view is back where it was, below anything else in the window.
    EXPECT_EQ(stage.harness.window().subviews().front(), stage.root->view());
    EXPECT_EQ(stage.harness.window().subviews().size(), 1u);
    EXPECT_EQ(stage.root->presentedViewController(), nullptr);
    EXPECT_TRUE(colorAtIs(*stage.harness.picture(), {400, 300}, UIColor::redColor()));
}

TEST(Presentation, OverCurrentContextCoversTheWindowWithItsBackgroundAndTakesItsTouches) {
    Stage stage;
    auto pad = std::make_shared<Pad>(CGRectMake(0, 0, 100, 100));
    stage.addPad(pad);
    // A dimmed modal screen: black at 0.6 over the screen below, which stays.
    auto modal = std::make_shared<Screen>("modal", stage.log, UIColor::colorWithWhite(0.0, 0.6));
    modal->setModalPresentationStyle(UIModalPresentationStyle::OverCurrentContext);
    modal->setModalTransitionStyle(UIModalTransitionStyle::CrossDissolve);
    stage.root->presentViewController(modal, true, nullptr);
    // The root logs nothing here, since its view stays in the window beneath the modal one.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"modal willAppear", "modal didAppear"}));

    const auto shown = presentedControllers(stage.harness);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].style, UIModalPresentationStyle::OverCurrentContext);
    EXPECT_EQ(shown[0].frame, CGRectMake(0, 0, 800, 600));
    const auto picture = stage.harness.picture();
    for (const CGPoint point : {CGPoint{1, 1}, CGPoint{400, 300}, CGPoint{799, 599}}) {
        // Black at 0.6 lets 0.4 of the red through, giving 0.4, 0, 0. Two near-corner points and
        // the middle show that the dimming covers the whole window.
        EXPECT_TRUE(colorAtIs(*picture, point, UIColor::colorWithRed(0.4, 0.0, 0.0, 1.0))) << point.x;
    }
    // The screen below is seen but not touched.
    stage.harness.tap({50, 50});
    EXPECT_EQ(pad->touches, 0);
    EXPECT_EQ(stage.root->presentedViewController(), modal);

    stage.log.clear();
    stage.root->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(stage.log, (std::vector<std::string>{"modal willDisappear", "modal didDisappear"}));
    stage.harness.tap({50, 50});
    EXPECT_EQ(pad->touches, 1);
}

TEST(Presentation, AControllerPresentedBeforeItsPresenterIsInAWindowShowsWhenThePresenterAppears) {
    std::vector<std::string> log;
    UIHarness harness({400, 300});
    auto root = std::make_shared<Screen>("root", log);
    auto sheet = std::make_shared<Screen>("sheet", log, UIColor::greenColor());
    sheet->setModalPresentationStyle(UIModalPresentationStyle::OverFullScreen);
    root->presentViewController(sheet, false, nullptr);
    // The presenter has no window yet, so the presentation is remembered but no callback runs.
    EXPECT_EQ(log, std::vector<std::string>{});
    harness.setRootViewController(root);
    // The sheet starts to appear once the root has finished appearing, so the two pairs do not
    // interleave.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root willAppear", "root didAppear", "sheet willAppear", "sheet didAppear"}));
    EXPECT_TRUE(colorAtIs(*harness.picture(), {200, 150}, UIColor::greenColor()));
}

TEST(Presentation, AChildPresentsAndIsDismissedThroughItsParentAndAStackGoesAtOnce) {
    Stage stage;
    auto child = std::make_shared<Screen>("child", stage.log);
    stage.root->addChildViewController(child);
    stage.root->view()->addSubview(child->view());
    // Completes the containment begun by addChildViewController; the callbacks it may log are
    // cleared before the part under test.
    child->didMoveToParentViewController(stage.root.get());
    stage.log.clear();

    auto first = std::make_shared<Screen>("first", stage.log);
    first->setModalPresentationStyle(UIModalPresentationStyle::FullScreen);
    child->presentViewController(first, false, nullptr);
    // The child's request is carried out by its parent: both name the same presented controller,
    // while the presenter recorded on it is the root.
    EXPECT_EQ(stage.root->presentedViewController(), first);
    EXPECT_EQ(child->presentedViewController(), first);
    EXPECT_EQ(first->presentingViewController(), stage.root);
    auto second = std::make_shared<Screen>("second", stage.log);
    second->setModalPresentationStyle(UIModalPresentationStyle::FormSheet);
    first->presentViewController(second, false, nullptr);
    // A form sheet is centred over a dimmed window, the controller below staying.
    const auto shown = presentedControllers(stage.harness);
    ASSERT_EQ(shown.size(), 2u);
    // Centred in 800 by 600: (800 - 540) / 2 = 130 and (600 - 560) / 2 = 20.
    EXPECT_EQ(shown[1].frame, CGRectMake(130, 20, 540, 560));

    stage.log.clear();
    child->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(stage.root->presentedViewController(), nullptr);
    EXPECT_EQ(first->presentedViewController(), nullptr);
    // The stack goes from the top down: the form sheet leaves first, and the screen under it does
    // not appear again in between. As the root returns, its child is told willAppear after it but
    // didAppear before it.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"second willDisappear", "second didDisappear", "first willDisappear",
                                                   "root willAppear", "child willAppear", "child didAppear",
                                                   "root didAppear", "first didDisappear"}));
    EXPECT_EQ(stage.harness.window().subviews().size(), 1u);
}

// ---- Popovers

struct PopoverStage : Stage {
    PopoverStage() {
        anchor = std::make_shared<Pad>(CGRectMake(700, 280, 60, 40));
        passthrough = std::make_shared<Pad>(CGRectMake(20, 20, 60, 40));
        other = std::make_shared<Pad>(CGRectMake(20, 520, 60, 40));
        for (const auto& pad : {anchor, passthrough, other}) addPad(pad);
        content = std::make_shared<Screen>("content", log, UIColor::clearColor());
    }
    // Presents the content as a popover from the anchor, with the given arrow directions and an
    // optional delegate. The style is set before the popover controller is asked for, and
    // everything is set up before the presentation begins. Clearing the log at the end leaves just
    // the later callbacks to compare.
    void present(UIPopoverArrowDirection directions, UIPopoverPresentationControllerDelegate* delegate = nullptr) {
        content->setModalPresentationStyle(UIModalPresentationStyle::Popover);
        content->setPreferredContentSize({300, 200});
        UIPopoverPresentationController* const popover = content->popoverPresentationController();
        ASSERT_NE(popover, nullptr);
        popover->setDelegate(delegate);
        popover->setPassthroughViews({passthrough});
        popover->setPermittedArrowDirections(directions);
        popover->setSourceView(anchor.get());
        popover->setSourceRect(anchor->bounds());
        popover->setCanOverlapSourceViewRect(true);
        popover->setBackgroundColor(UIColor::greenColor());
        root->presentViewController(content, true, nullptr);
        log.clear();
    }

    std::shared_ptr<Pad> anchor, passthrough, other;
    std::shared_ptr<Screen> content;
};

TEST(Popover, SitsOnTheFirstPermittedSideWithRoomWithinTheWindow) {
    PopoverStage stage;
    // Left and right permitted: to the anchor's right there is no room, so the popover goes left of
    // it with the arrow pointing right at the anchor's middle.
    stage.present(UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight);
    UIPopoverPresentationController* const popover = stage.content->popoverPresentationController();
    EXPECT_EQ(popover->arrowDirection(), UIPopoverArrowDirectionRight);
    const CGRect panel = popover->panelFrame();
    // The arrow takes 12 points between panel and anchor, so x = 388; centring 200 points on the
    // anchor's middle, y = 300, starts the panel at 200.
    EXPECT_EQ(panel, CGRectMake(700 - 12 - 300, 200, 300, 200));
    // A null target converts to window coordinates, which shows that the content fills the panel
    // exactly.
    EXPECT_EQ(stage.content->view()->convertRectToView(stage.content->view()->bounds(), nullptr), panel);
    const CGRect arrow = popover->arrowFrame();
    EXPECT_DOUBLE_EQ(CGRectGetMaxX(arrow), 700.0);
    EXPECT_DOUBLE_EQ(CGRectGetMidY(arrow), 300.0);
    EXPECT_TRUE(CGRectContainsRect(stage.harness.window().bounds(), CGRectUnion(panel, arrow)));
    // A listing of the window says what is presented and how.
    Foundation::PropertyList entry;
    stage.harness.window().subviews().back()->describe(entry);
    EXPECT_EQ(entry["presented"], "UIViewController");
    // The listing gives the enum values as numbers: 7 is the popover style and 8 the arrow
    // pointing right.
    EXPECT_EQ(entry["presentationStyle"], 7);
    EXPECT_EQ(entry["arrowDirection"], 8);

    // Drawn in its colour, arrow included, over the screen below.
    const auto picture = stage.harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {CGRectGetMidX(panel), CGRectGetMidY(panel)}, UIColor::greenColor()));
    // The arrow spans x from 688 to 700. At x = 696 it is green on its middle line, but 15 points
    // higher the root shows through, so the arrow narrows to a tip. The point at 380 lies just
    // left of the panel.
    EXPECT_TRUE(colorAtIs(*picture, {696, 300}, UIColor::greenColor()));
    EXPECT_TRUE(colorAtIs(*picture, {696, 285}, UIColor::redColor()));
    EXPECT_TRUE(colorAtIs(*picture, {380, 300}, UIColor::redColor()));
}

TEST(Popover, ATouchOnAPassthroughViewGoesThroughAndAnyOtherOutsideDismissesItAndIsConsumed) {
    PopoverStage stage;
    stage.present(UIPopoverArrowDirectionAny);
    stage.harness.tap(stage.harness.centerOf(*stage.passthrough));
    // The pad gets its touch and the popover stays open.
    EXPECT_EQ(stage.passthrough->touches, 1);
    EXPECT_EQ(stage.root->presentedViewController(), stage.content);
    // Inside the popover the content is touched as usual.
    auto inner = std::make_shared<Pad>(CGRectMake(0, 0, 300, 200));
    stage.content->view()->addSubview(inner);
    stage.harness.tap(stage.harness.centerOf(*inner));
    EXPECT_EQ(inner->touches, 1);
    EXPECT_EQ(stage.root->presentedViewController(), stage.content);

    stage.harness.tap(stage.harness.centerOf(*stage.other));
    // The tap that closes the popover does not also count for the pad under it; it takes a second
    // tap to reach that pad.
    EXPECT_EQ(stage.other->touches, 0);
    EXPECT_EQ(stage.root->presentedViewController(), nullptr);
    EXPECT_EQ(stage.log, (std::vector<std::string>{"content willDisappear", "content didDisappear"}));
    EXPECT_EQ(stage.harness.window().subviews().size(), 1u);
    stage.harness.tap(stage.harness.centerOf(*stage.other));
    EXPECT_EQ(stage.other->touches, 1);
}

// Answers None when asked how to adapt, which keeps the popover a popover on a phone.
class StaysAPopover : public NSObject, public UIPopoverPresentationControllerDelegate {
public:
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(UIPresentationController&) override {
        return UIModalPresentationStyle::None;
    }
};

TEST(Popover, OnAPhoneStaysAPopoverOnlyWhenItsDelegateAnswersNone) {
    // The idiom belongs to the shared device object, so it is set before the stages present and
    // outlives each of them.
    Foundation::UIDevice::currentDevice().setUserInterfaceIdiom(Foundation::UIUserInterfaceIdiom::Phone);
    {
        PopoverStage stage;
        auto delegate = std::make_shared<StaysAPopover>();
        stage.present(UIPopoverArrowDirectionAny, delegate.get());
        ASSERT_EQ(presentedControllers(stage.harness).size(), 1u);
        EXPECT_TRUE(presentedControllers(stage.harness)[0].isPopover);
        EXPECT_EQ(stage.content->popoverPresentationController()->arrowDirection(), UIPopoverArrowDirectionUp);
    }
    {
        PopoverStage stage;
        stage.present(UIPopoverArrowDirectionAny);
        const auto shown = presentedControllers(stage.harness);
        ASSERT_EQ(shown.size(), 1u);
        // Without a delegate the popover becomes a full-screen presentation, which has no arrow
        // and so an unknown direction.
        EXPECT_EQ(shown[0].style, UIModalPresentationStyle::FullScreen);
        EXPECT_EQ(shown[0].frame, stage.harness.window().bounds());
        EXPECT_EQ(stage.content->popoverPresentationController()->arrowDirection(), UIPopoverArrowDirectionUnknown);
    }
    // Back to Pad for the tests that follow: the popover tests without a delegate would otherwise
    // find a full-screen presentation.
    Foundation::UIDevice::currentDevice().setUserInterfaceIdiom(Foundation::UIUserInterfaceIdiom::Pad);
}

TEST(Popover, PlacementFollowsThePermittedDirectionsTheRoomAndTheOverlapRule) {
    // The area ends at x = 790 and y = 590. The middle source spans 380 to 420 across and 280 to
    // 320 down, so its centre is (400, 300).
    const CGRect area = CGRectMake(10, 10, 780, 580);
    const CGRect middle = CGRectMake(380, 280, 40, 40);
    // One call of place and its expected result. An empty source means that there is nothing to
    // point at, and permitted holds arrow directions, so Down asks for a panel above the source.
    struct Case {
        const char* name;
        CGSize size;
        std::optional<CGRect> source;
        UIPopoverArrowDirection permitted;
        bool canOverlap;
        CGRect panel;
        UIPopoverArrowDirection direction;
    };
    // Below the middle source a panel starts at 320 + 12 = 332; above it, one 100 high starts at
    // 280 - 12 - 100 = 168. At 500 high neither side has room: with overlap allowed the panel is
    // moved up to end at 590, so y = 90 and there is no arrow; without it the height is cut to 590
    // - 332 = 258. Without a source the panel is centred in the area, with its width cut from 2000
    // to 780.
    const std::vector<Case> cases = {
        {"any: below first",
         {200, 100},
         middle,
         UIPopoverArrowDirectionAny,
         false,
         {300, 332, 200, 100},
         UIPopoverArrowDirectionUp},
        {"down only: above",
         {200, 100},
         middle,
         UIPopoverArrowDirectionDown,
         false,
         {300, 168, 200, 100},
         UIPopoverArrowDirectionDown},
        {"none counts as any", {200, 100}, middle, 0, false, {300, 332, 200, 100}, UIPopoverArrowDirectionUp},
        {"near the bottom: above",
         {200, 100},
         CGRect{{380, 540}, {40, 40}},
         UIPopoverArrowDirectionAny,
         false,
         {300, 428, 200, 100},
         UIPopoverArrowDirectionDown},
        {"held across within the area",
         {200, 100},
         CGRect{{0, 280}, {20, 40}},
         UIPopoverArrowDirectionUp,
         false,
         {10, 332, 200, 100},
         UIPopoverArrowDirectionUp},
        {"no room anywhere, overlapping: moved in",
         {300, 500},
         middle,
         UIPopoverArrowDirectionUp | UIPopoverArrowDirectionDown,
         true,
         {250, 90, 300, 500},
         UIPopoverArrowDirectionUnknown},
        {"no room anywhere, not overlapping: shrunk",
         {300, 500},
         middle,
         UIPopoverArrowDirectionUp | UIPopoverArrowDirectionDown,
         false,
         {250, 332, 300, 258},
         UIPopoverArrowDirectionUp},
        {"larger than the window: held to it",
         {2000, 100},
         std::nullopt,
         UIPopoverArrowDirectionAny,
         false,
         {10, 250, 780, 100},
         UIPopoverArrowDirectionUnknown},
    };
    for (const Case& c : cases) {
        // place gets all it needs as arguments, so the rules can be tried without a controller or
        // a window.
        const auto placement =
            UIPopoverPresentationController::place(c.size, c.source, area, c.permitted, c.canOverlap);
        EXPECT_EQ(placement.panel, c.panel) << c.name;
        EXPECT_EQ(placement.direction, c.direction) << c.name;
        if (placement.direction != UIPopoverArrowDirectionUnknown) {
            EXPECT_TRUE(CGRectContainsRect(area, placement.panel)) << c.name;
        }
    }
}

}  // namespace
}  // namespace Drevik::UIKit
