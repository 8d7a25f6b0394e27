/*
 * Checks how a scroll container fits a page designed at 300 x 250: it scales the page to the
 * container's width up to a limit, centres it where room is left, and scrolls it when it is
 * taller. The limit comes from a delegate, played here by ScaleGiver, and is 1 without one. Layout
 * is forced through layOut, and timed follow-ups run when the harness advances its clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "controls/Drevik_ScalableContainerView.hpp"
#include "platform/ui/UIButton.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

class ScaleGiver : public NSObject, public Drevik_ScalableContainer_Delegate {
public:
    float scaleOfContent() override { return scale; }
    void touchOutsideOfContent() override { ++outsideTouches; }
    // Far above the factor 2 that the widest container here needs, so by default the width
    // decides.
    float scale = 10;
    int outsideTouches = 0;
};

class ScalableContainers : public ControlsTest {
protected:
    // A container of the size holding a page designed at 300 x 250 with a button on it.
    std::shared_ptr<Drevik_ScalableContainerView> containerOf(CGFloat width, CGFloat height, bool withContent = true) {
        const std::string content = withContent ? R"(
    <object class="Drevik_ScalableContentView" frame="0 0 300 250">
      <object class="UIButton" tag="7" frame="10 10 40 30"/>
    </object>)"
                                                : "";
        const auto objects =
            loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_ScalableContainerView" frame="0 0 )" +
                          std::to_string(width) + " " + std::to_string(height) + R"(">)" + content + R"(
  </object>
</interface>
)");
        return objects.empty() ? nullptr : std::dynamic_pointer_cast<Drevik_ScalableContainerView>(objects[0]);
    }
    static void layOut(UIView& view) {
        // Marking the view first makes layoutIfNeeded run a layout even when nothing changed,
        // which the test of repeated layouts depends on.
        view.setNeedsLayout();
        view.layoutIfNeeded();
    }
};

TEST_F(ScalableContainers, TheContentFillsTheWidthUpToTheDelegatesScaleAndScrollsWhenTaller) {
    // The scale is the smaller of width / 300 and the limit. For 600 x 400, 600 / 300 = 2 is cut
    // to 1 without a delegate, leaving margins of (600 - 300) / 2 = 150 and (400 - 250) / 2 = 75.
    // With a limit of 10 the page becomes 600 x 500; taller than the container, it starts at y = 0
    // and scrolls.
    const struct {
        const char* name;
        CGSize container;
        bool delegated;
        float scale;
        CGRect frame;
    } cases[] = {
        {"no delegate: never beyond the design size", {600, 400}, false, 0, CGRectMake(150, 75, 300, 250)},
        {"no delegate: shrinks to a narrower container", {150, 400}, false, 0, CGRectMake(0, 137.5, 150, 125)},
        {"a delegate lets it grow", {600, 400}, true, 10, CGRectMake(0, 0, 600, 500)},
        {"a delegate's cap", {600, 400}, true, 1.5f, CGRectMake(75, 12.5, 450, 375)},
        {"a scale that is no number counts as 1", {600, 400}, true, std::nanf(""), CGRectMake(150, 75, 300, 250)},
        {"a scale of 0 counts as 1", {600, 400}, true, 0, CGRectMake(150, 75, 300, 250)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto container = containerOf(c.container.width, c.container.height);
        ASSERT_TRUE(container);
        ScaleGiver giver;
        giver.scale = c.scale;
        if (c.delegated) container->setContainerDelegate(&giver);
        layOut(*container);
        const Drevik_ScalableContentView* content = container->contentView();
        ASSERT_NE(content, nullptr);
        // The design size must outlast the scaling, or the next layout would scale an already
        // scaled page.
        EXPECT_EQ(content->originalSize(), (CGSize{300, 250}));
        EXPECT_EQ(content->frame(), c.frame);
        EXPECT_EQ(container->contentSize(), c.frame.size);
        EXPECT_FALSE(container->delaysContentTouches());
    }
}

TEST_F(ScalableContainers, OnlyAChangeOfSizeOrScaleLaysTheContentOutAgainAndThenBringsItToTheTop) {
    const auto container = containerOf(600, 400);
    ScaleGiver giver;
    container->setContainerDelegate(&giver);
    harness.show(container);
    layOut(*container);
    EXPECT_EQ(container->contentSize(), (CGSize{600, 500}));
    // After a new layout the content is moved to y = 1 and shortly after back to 0; the two
    // advances stop between and behind these steps.
    harness.advance(0.015);
    EXPECT_EQ(container->contentOffset(), (CGPoint{0, 1}));
    harness.advance(0.01);
    EXPECT_EQ(container->contentOffset(), (CGPoint{0, 0}));

    container->setContentOffset({0, 80});
    layOut(*container);  // nothing changed: the content stays where the user put it
    harness.advance(0.05);
    EXPECT_EQ(container->contentOffset(), (CGPoint{0, 80}));

    // The size is the same, so the changed limit alone must trigger the layout, which also returns
    // the content from 80 to the top.
    giver.scale = 1.5f;  // a new scale at the same size
    layOut(*container);
    EXPECT_EQ(container->contentView()->frame(), CGRectMake(75, 12.5, 450, 375));
    EXPECT_FLOAT_EQ(container->lastScale(), 1.5f);
    harness.advance(0.05);
    EXPECT_EQ(container->contentOffset(), (CGPoint{0, 0}));
}

TEST_F(ScalableContainers, AContainerFreedBeforeItsNudgesRunIsLeftAlone) {
    std::shared_ptr<Drevik_ScalableContainerView> container = containerOf(600, 400);
    harness.show(container);
    layOut(*container);
    // Watches the container without owning it, so it can tell whether a pending nudge still holds
    // a reference.
    const std::weak_ptr<Drevik_ScalableContainerView> freed = container;
    container->removeFromSuperview();
    container.reset();
    EXPECT_TRUE(freed.expired());  // the pending nudges keep nothing alive
    harness.advance(0.05);         // and touch nothing (AddressSanitizer would tell)
}

TEST_F(ScalableContainers, WithoutContentNothingIsLaidOut) {
    const auto container = containerOf(600, 400, false);
    layOut(*container);
    EXPECT_EQ(container->contentView(), nullptr);
    EXPECT_EQ(container->contentSize(), (CGSize{0, 0}));
    // The size is recorded even though there is no page to lay out.
    EXPECT_EQ(container->lastSize(), (CGSize{600, 400}));
}

TEST_F(ScalableContainers, ATouchEndingOnTheContainerOutsideTheContentIsReported) {
    const auto container = containerOf(400, 400);
    ScaleGiver giver;
    giver.scale = 1;
    container->setContainerDelegate(&giver);
    harness.show(container);
    layOut(*container);
    // At scale 1 the page covers y from 75 to 325 of the 400, so y = 20 hits the bare container.
    // Taps on the page or its button below must not count.
    harness.tap({200, 20});  // above the centred page
    EXPECT_EQ(giver.outsideTouches, 1);
    harness.tap(harness.centerOf(*container->contentView()));
    harness.tap(harness.centerOf(*container->contentView()->viewWithTag(7)));
    EXPECT_EQ(giver.outsideTouches, 1);
}

TEST_F(ScalableContainers, ACodeMadeContentViewKeepsNoDesignSize) {
    const Drevik_ScalableContentView content(CGRectMake(0, 0, 300, 250));
    // Unlike a page loaded from a file, which reports 300 x 250 as its design size.
    EXPECT_EQ(content.originalSize(), (CGSize{0, 0}));
}

}  // namespace
}  // namespace Drevik::Test
