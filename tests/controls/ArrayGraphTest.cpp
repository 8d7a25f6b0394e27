// The array graph driven by a finger in a scroll view: the element and value under the finger,
// the double tap's default, the precise mode after a rest, the scroll view held still while a
// finger draws, and the graphs and positions that give nothing to report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_ArrayGraphView.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGPoint;
using UIKit::CGRectMake;
using UIKit::UIColor;

struct Report {
    int index;
    float value;
    bool relative;
};

// An observer that keeps the array and draws it as bars behind the graph, as a step editor would.
class StepBars : public UIKit::UIView, public Drevik_ArrayGraphView_Observer {
public:
    explicit StepBars(const UIKit::CGRect& frame) : UIView(frame), steps(8, 0.5f) {
        setBackgroundColor(UIColor::colorWithWhite(0.15, 1));
    }

    void didChangeArrayGraphView(Drevik_ArrayGraphView& /*view*/, int index, float value, bool relative) override {
        reports.push_back({index, value, relative});
        if (index < 0 || index >= static_cast<int>(steps.size())) return;
        float& step = steps[static_cast<std::size_t>(index)];
        step = std::clamp(relative ? step + value : value, 0.0f, 1.0f);
        setNeedsDisplay();
    }

    void drawRect(const UIKit::CGRect& /*rect*/) override {
        const double width = bounds().size.width / static_cast<double>(steps.size());
        const double height = bounds().size.height;
        UIColor::colorWithRed(0.95, 0.6, 0.1, 1).setFill();
        for (std::size_t index = 0; index < steps.size(); ++index) {
            const double bar = steps[index] * height;
            UIKit::UIBezierPath::bezierPathWithRect(CGRectMake(index * width + 2, height - bar, width - 4, bar)).fill();
        }
    }

    std::vector<float> steps;
    std::vector<Report> reports;
};

// A graph of 8 elements, 160 x 100, at (20, 30) in a scroll view at (40, 40), over its bars.
class ArrayGraph : public ControlsTest {
protected:
    ArrayGraph() {
        scrollView->setContentSize({400, 400});
        scrollView->setDelaysContentTouches(false);
        harness.show(scrollView);
        scrollView->addSubview(bars);
        scrollView->addSubview(graph);
        graph->setSize(8);
        graph->addObserver(bars);
    }

    // The point of the graph's coordinates in the window's.
    CGPoint at(UIKit::CGFloat x, UIKit::CGFloat y) const { return {60 + x, 70 + y}; }
    // A finger down at one place and moved to another, still down.
    void press(CGPoint from, CGPoint to) {
        harness.down(at(from.x, from.y));
        harness.move(at(to.x, to.y));
    }
    const Report& last() const { return bars->reports.back(); }

    std::shared_ptr<UIKit::UIScrollView> scrollView =
        std::make_shared<UIKit::UIScrollView>(CGRectMake(40, 40, 300, 200));
    std::shared_ptr<StepBars> bars = std::make_shared<StepBars>(CGRectMake(20, 30, 160, 100));
    std::shared_ptr<Drevik_ArrayGraphView> graph =
        std::make_shared<Drevik_ArrayGraphView>(CGRectMake(20, 30, 160, 100));
};

TEST_F(ArrayGraph, TheFingersPlacePicksTheElementAndItsHeightTheValue) {
    struct Case {
        double x;
        int index;
    };
    // Columns of 20 points; beyond the area the outer elements.
    for (const Case& column : {Case{45, 2}, Case{170, 7}, Case{-5, 0}, Case{159.9, 7}, Case{20, 1}}) {
        press({80, 50}, {column.x, 50});
        EXPECT_EQ(last().index, column.index) << column.x;
        EXPECT_EQ(graph->currentOperationIndex(), column.index);
        harness.up();
        EXPECT_EQ(graph->currentOperationIndex(), -1);
    }
    struct Height {
        double y;
        float unipolar, bipolar;
    };
    for (const bool bipole : {false, true}) {
        graph->setBipole(bipole);
        for (const Height& height :
             {Height{0, 1, 1}, Height{100, 0, -1}, Height{50, 0.5f, 0}, Height{-30, 1, 1}, Height{130, 0, -1}}) {
            press({80, 20}, {80, height.y});
            EXPECT_FLOAT_EQ(last().value, bipole ? height.bipolar : height.unipolar) << height.y;
            EXPECT_FALSE(last().relative);
            harness.up();
        }
    }
}

TEST_F(ArrayGraph, ATapReportsNothingAndADoubleTapTheDefaultOfTheElementUnderTheFinger) {
    graph->setDefaultValue(0.4f);
    harness.tap(at(45, 80));
    EXPECT_TRUE(bars->reports.empty());
    harness.advance(0.1);
    harness.tap(at(45, 80));
    ASSERT_EQ(bars->reports.size(), 1u);
    EXPECT_EQ(last().index, 2);
    EXPECT_EQ(last().value, 0.4f);
    EXPECT_FALSE(last().relative);
}

TEST_F(ArrayGraph, ARestTurnsThePreciseModeOnForTheElementPickedUntilTheNextTouch) {
    graph->setAllowPreciseMode(true);
    press({45, 50}, {46, 50});
    harness.advance(0.3);  // the finger rests: no moves for longer than the quarter second
    EXPECT_TRUE(graph->preciseMode());
    harness.move(at(130, 40));
    EXPECT_EQ(last().index, 2);  // not the element under the finger now
    EXPECT_NEAR(last().value, 10.0 / 100 * 0.25, 1e-6);
    EXPECT_TRUE(last().relative);
    harness.move(at(130, 60));
    EXPECT_NEAR(last().value, -20.0 / 100 * 0.25, 1e-6);
    harness.up();
    EXPECT_NEAR(bars->steps[2], 0.5f + 0.0025f * 10 - 0.0025f * 20, 1e-6);

    // The next touch starts absolute again.
    press({130, 40}, {131, 40});
    EXPECT_FALSE(graph->preciseMode());
    EXPECT_EQ(last().index, 6);
    EXPECT_FALSE(last().relative);
    harness.up();

    // Not allowed, a rest changes nothing.
    graph->setAllowPreciseMode(false);
    press({45, 50}, {46, 50});
    harness.advance(0.3);
    harness.move(at(130, 40));
    EXPECT_FALSE(graph->preciseMode());
    EXPECT_EQ(last().index, 6);
    EXPECT_FALSE(last().relative);
    harness.up();
}

TEST_F(ArrayGraph, TheScrollViewAroundStopsWhileAFingerDrawsAndGetsItsSettingBack) {
    press({45, 50}, {45, 90});
    EXPECT_FALSE(scrollView->isScrollEnabled());
    harness.down(at(100, 50), 1);  // a second finger keeps what was there before the first
    harness.up(1);
    harness.up();
    EXPECT_TRUE(scrollView->isScrollEnabled());
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));

    press({45, 50}, {45, 90});
    harness.cancel();
    EXPECT_TRUE(scrollView->isScrollEnabled());

    // A scroll view that did not scroll before still does not.
    scrollView->setScrollEnabled(false);
    press({45, 50}, {45, 90});
    harness.up();
    EXPECT_FALSE(scrollView->isScrollEnabled());

    // Without one, the graph works all the same.
    graph->removeFromSuperview();
    harness.show(graph);
    harness.drag({40, 60}, {60, 60});
    EXPECT_EQ(last().index, 2);
}

TEST_F(ArrayGraph, AnObserverAddedTwiceIsToldOnceAndARemovedOneNotAtAll) {
    graph->addObserver(bars);
    press({45, 50}, {45, 60});
    harness.up();
    EXPECT_EQ(bars->reports.size(), 1u);
    graph->removeObserver(bars.get());
    press({45, 50}, {45, 60});
    harness.up();
    EXPECT_EQ(bars->reports.size(), 1u);
}

TEST_F(ArrayGraph, AGraphOfNoSizeNoElementsOrAPositionThatIsNoNumberReportsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    graph->setAllowPreciseMode(true);
    EXPECT_EQ(graph->valueFromPoint({nan, 20}), std::nullopt);
    EXPECT_EQ(graph->valueFromPoint({20, std::numeric_limits<double>::infinity()}), std::nullopt);
    EXPECT_EQ(graph->longTapObserver().lastPoint(), (CGPoint{0, 0}));  // not fed with it
    graph->setAllowPreciseMode(false);
    harness.down(at(45, 50));
    harness.move({nan, nan});
    harness.up();

    graph->setSize(0);
    press({45, 50}, {45, 60});
    harness.up();
    graph->setSize(8);
    graph->setOperableRect(CGRectMake(0, 0, 160, 0));  // a flat area
    press({45, 50}, {45, 60});
    harness.up();
    EXPECT_TRUE(bars->reports.empty());

    // No area at all: the whole view counts, and a view of no size has nothing to give.
    graph->setOperableRect(CGRectMake(0, 0, 0, 0));
    graph->setFrame(CGRectMake(20, 30, 0, 0));
    EXPECT_EQ(graph->valueFromPoint({0, 0}), std::nullopt);
    // Nor does the precise mode without an element picked.
    graph->setFrame(CGRectMake(20, 30, 160, 100));
    graph->setAllowPreciseMode(true);
    graph->setSize(0);
    press({45, 50}, {46, 50});
    harness.advance(0.3);
    harness.move(at(45, 20));
    harness.up();
    EXPECT_TRUE(bars->reports.empty());
}

TEST_F(ArrayGraph, AGraphFreedWhileItsRestTimerRunsIsNotTouchedByIt) {
    graph->setAllowPreciseMode(true);
    harness.tap(at(45, 50));
    ASSERT_TRUE(graph->longTapObserver().timer() && graph->longTapObserver().timer()->isValid());
    const std::weak_ptr<Drevik_ArrayGraphView> freed = graph;
    graph->removeFromSuperview();
    graph.reset();
    ASSERT_TRUE(freed.expired());
    harness.advance(0.5);  // the timer's time passes (AddressSanitizer would see a touch)
}

TEST_F(ArrayGraph, ItsObserverDrawsTheArrayBehindIt) {
    harness.drag(at(5, 10), at(155, 90), 0.25, 16);
    const auto picture = harness.picture(2);
    const UIColor bar = UIColor::colorWithRed(0.95, 0.6, 0.1, 1);
    // Falling from left to right: the first bar nearly full, the last nearly empty.
    EXPECT_TRUE(colorAtIs(*picture, at(10, 20), bar));
    EXPECT_TRUE(colorAtIs(*picture, at(150, 70), UIColor::colorWithWhite(0.15, 1)));
    EXPECT_TRUE(colorAtIs(*picture, at(150, 95), bar));
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        EXPECT_TRUE(picture->writePNGToFile(std::string(kept) + "/array-graph.png"));
    }
}

}  // namespace
}  // namespace Drevik::Test
