#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"
#include "tests/ui_support/EventRecorders.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::ControlEventRecorder;
using Test::TouchRecordingView;
using Test::UIHarness;

// Writes down what its scroll view tells it.
class ScrollLog : public NSObject, public UIScrollViewDelegate {
public:
    void scrollViewDidScroll(UIScrollView& scrollView) override { offsets.push_back(scrollView.contentOffset()); }
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { calls.push_back("didEndDragging"); }

    std::vector<CGPoint> offsets;
    std::vector<std::string> calls;
};

// A 200 x 200 scroll view over 600 x 400 points of content that writes down its touches.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override {
        scrollView->setContentSize({600, 400});
        scrollView->addSubview(content);
        scrollView->setDelegate(log.get());
        harness.show(scrollView);
    }

    UIHarness harness{{300, 300}};
    std::shared_ptr<UIScrollView> scrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, 200, 200));
    std::shared_ptr<TouchRecordingView> content = std::make_shared<TouchRecordingView>(CGRectMake(0, 0, 600, 400));
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
};

TEST_F(Scrolling, AFingerScrollsTheContentAndIsHeldToItsEdges) {
    harness.down({150, 150});
    // The first step of 11 points starts the pan; from there the content follows the finger.
    harness.slide({50, 100});
    EXPECT_TRUE(scrollView->isDragging());
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{90, 45}));
    harness.up();
    EXPECT_FALSE(scrollView->isDragging());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
    EXPECT_EQ(log->offsets.back(), (CGPoint{90, 45}));
    EXPECT_EQ(scrollView->bounds().origin, scrollView->contentOffset());
    // The content never saw the touch: it was held back and then taken for scrolling.
    EXPECT_TRUE(content->touches.empty());

    const struct {
        CGPoint to;
        CGPoint offset;
    } cases[] = {
        {{-600, -600}, {400, 200}},  // as far as the content's far corner
        {{900, 900}, {0, 0}},        // and back to its start
    };
    for (const auto& c : cases) {
        harness.drag({150, 150}, c.to);
        EXPECT_EQ(scrollView->contentOffset(), c.offset);
    }
    // An offset set in code is not held to the content, and tells the delegate too.
    scrollView->setContentOffset({-30, 700}, true);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{-30, 700}));
    EXPECT_EQ(log->offsets.back(), (CGPoint{-30, 700}));
}

TEST_F(Scrolling, ADragThatBeginsOnAControlMovesTheControlAndNotTheContent) {
    // A slider whose thumb sits at (34, 35): 132 points of travel for 0..132.
    auto slider = std::make_shared<UISlider>(CGRectMake(20, 20, 160, 31));
    slider->setMaximumValue(132);
    content->addSubview(slider);
    auto events = std::make_shared<ControlEventRecorder>();
    events->listenTo(*slider);

    harness.down({34, 35});
    // The slider has the touch at once: scrolling can never take it.
    EXPECT_EQ(events->events, std::vector<std::string>{"touchDown"});
    harness.slide({94, 85});
    harness.up();
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    EXPECT_FLOAT_EQ(slider->value(), 60);
    EXPECT_EQ(events->events.back(), "touchUpInside");
    EXPECT_TRUE(log->offsets.empty());

    // Beside the slider the same drag scrolls.
    harness.drag({150, 150}, {100, 150});
    // Steps of 5 points: the pan begins at 10, and the content follows from there.
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 60);
}

TEST_F(Scrolling, SwitchingScrollingOffMidDragStopsItAtOnce) {
    harness.down({150, 150});
    harness.slide({100, 150});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));
    scrollView->setScrollEnabled(false);
    EXPECT_FALSE(scrollView->isDragging());
    harness.slide({20, 150});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));
    // Switched on again, it waits for the next finger.
    scrollView->setScrollEnabled(true);
    harness.slide({0, 150});
    harness.up();
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willBeginDragging", "didEndDragging"}));
}

// Content that switches its scroll view off while it is touched, as the keyboard's keys do.
class HoldingView : public TouchRecordingView {
public:
    using TouchRecordingView::TouchRecordingView;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override {
        TouchRecordingView::touchesBegan(touches, event);
        scroller()->setScrollEnabled(false);
    }
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override {
        TouchRecordingView::touchesEnded(touches, event);
        scroller()->setScrollEnabled(true);
    }

private:
    UIScrollView* scroller() const { return static_cast<UIScrollView*>(superview()); }
};

TEST_F(Scrolling, ContentThatIsSentTouchesAtOnceAndNeverCancelledKeepsThem) {
    scrollView->setDelaysContentTouches(false);
    scrollView->setCanCancelContentTouches(false);
    content->removeFromSuperview();
    auto keys = std::make_shared<HoldingView>(CGRectMake(0, 40, 600, 360));
    scrollView->addSubview(keys);

    harness.down({150, 150});
    EXPECT_EQ(keys->touches, std::vector<std::string>{"began"});
    harness.slide({50, 150});
    harness.up();
    EXPECT_EQ(keys->phases(), (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);

    // The strip above the keys belongs to the scroll view; a drag there scrolls.
    harness.drag({150, 20}, {50, 20});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{90, 0}));
    EXPECT_EQ(keys->phases().size(), 2u);
}

TEST_F(Scrolling, DelayedContentTouchesReachTheContentUnlessTheyScroll) {
    // A quick tap reaches the content whole, at its end.
    harness.down({150, 150});
    EXPECT_TRUE(content->touches.empty());
    harness.up();
    EXPECT_EQ(content->touches, (std::vector<std::string>{"began", "ended"}));

    // A finger that rests reaches it after the delay, and is taken back when it scrolls.
    content->touches.clear();
    harness.advance(1);
    harness.down({150, 150});
    harness.advance(UIScrollView::kContentTouchDelay + 0.01);
    EXPECT_EQ(content->touches, std::vector<std::string>{"began"});
    harness.slide({100, 150});
    harness.up();
    EXPECT_EQ(content->phases(), (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));

    // Without cancelling, content that has the touch keeps it and nothing scrolls.
    scrollView->setCanCancelContentTouches(false);
    content->touches.clear();
    harness.down({150, 150});
    harness.advance(UIScrollView::kContentTouchDelay + 0.01);
    harness.slide({100, 150});
    harness.up();
    EXPECT_EQ(content->phases(), (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{40, 0}));
}

TEST_F(Scrolling, InsetsWidenTheRangeAndTheSafeAreaAddsToThemAsTheBehaviourSays) {
    scrollView->setContentInset({10, 20, 30, 40});
    harness.window().setSafeAreaInsets({24, 0, 0, 0});
    harness.window().layoutWindowIfNeeded();
    // Automatic: the content scrolls vertically, so the top safe area is added.
    EXPECT_EQ(scrollView->adjustedContentInset(), (UIEdgeInsets{34, 20, 30, 40}));
    EXPECT_EQ(scrollView->minimumContentOffset(), (CGPoint{-20, -34}));
    EXPECT_EQ(scrollView->maximumContentOffset(), (CGPoint{440, 230}));
    harness.drag({150, 150}, {-900, -900});
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{440, 230}));

    scrollView->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::Never);
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(scrollView->adjustedContentInset(), (UIEdgeInsets{10, 20, 30, 40}));
    scrollView->setContentSize({100, 100});  // smaller than the view: the range shrinks to its start
    EXPECT_EQ(scrollView->maximumContentOffset(), (CGPoint{-20, -10}));

    // Resting at the top, the content stays at the top when the adjusted inset grows.
    scrollView->setContentOffset({0, -10});
    scrollView->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::Always);
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, -34}));
}

TEST_F(Scrolling, AFingerAcrossAnAxisThatCannotScrollIsLeftToOthers) {
    scrollView->setContentSize({200, 400});  // a list: it scrolls up and down only
    auto swipe = std::make_shared<UISwipeGestureRecognizer>();
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
    content->addGestureRecognizer(swipe);
    harness.swipe({180, 100}, {60, 100});
    // Nothing scrolled, and the content never saw the touch: the swipe took it.
    EXPECT_EQ(scrollView->contentOffset(), CGPointZero);
    EXPECT_TRUE(content->touches.empty());
    harness.advance(1);
    harness.drag({100, 180}, {110, 60});
    EXPECT_EQ(scrollView->contentOffset().x, 0);
    EXPECT_GT(scrollView->contentOffset().y, 100);
}

TEST_F(Scrolling, ScrollingARectangleIntoViewMovesAsLittleAsItTakes) {
    const struct {
        CGRect rect;
        CGPoint offset;
    } cases[] = {
        {{{250, 0}, {50, 50}}, {100, 0}},        // right of the view: its right edge comes to the view's
        {{{120, 300}, {50, 50}}, {100, 150}},    // below: its bottom edge comes in; x already shows
        {{{0, 0}, {10, 10}}, {0, 0}},            // back to the start
        {{{0, 0}, {500, 10}}, {0, 0}},           // longer than the view: its start shows
        {{{550, 380}, {100, 100}}, {400, 200}},  // beyond the content: held to the range
    };
    for (const auto& c : cases) {
        scrollView->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(scrollView->contentOffset(), c.offset) << c.rect.origin.x << ", " << c.rect.origin.y;
    }
}

TEST_F(Scrolling, IndicatorsShowOnlyWhileDragging) {
    const std::size_t before = scrollView->subviews().size();
    harness.down({150, 150});
    harness.slide({100, 100});
    // Both directions scroll, so both indicators show above the content, taking no touches.
    ASSERT_EQ(scrollView->subviews().size(), before + 2);
    const UIView& last = *scrollView->subviews().back();
    EXPECT_FALSE(last.isUserInteractionEnabled());
    EXPECT_TRUE(CGRectContainsRect(scrollView->bounds(), last.frame()));
    harness.up();
    EXPECT_EQ(scrollView->subviews().size(), before);

    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setContentSize({600, 100});  // nothing to scroll vertically
    harness.down({150, 150});
    harness.slide({100, 150});
    EXPECT_EQ(scrollView->subviews().size(), before);
    harness.up();
}

}  // namespace
}  // namespace Drevik::UIKit
