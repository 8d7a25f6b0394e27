/*
 * Builds small view trees in a test window, renders them and probes single points of the picture
 * for a colour. A picture is a snapshot, so a test that changes a view takes a new one before
 * probing again. The DirtyRegion tests use picture() for its side effect: drawing empties the
 * window's dirty region, so whatever is found there later comes from the change just made. Probe
 * positions are in points, also when the picture is taken at scale 2.
 */
#include <gtest/gtest.h>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIViewRenderer.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::colorAtIs;
using Test::UIHarness;

// The frame is in the coordinates of whichever superview later takes the box, so a child at (10,
// 10) inside a box at (50, 50) shows at (60, 60) in the window.
std::shared_ptr<UIView> box(const CGRect& frame, const std::optional<UIColor>& color) {
    auto view = std::make_shared<UIView>(frame);
    view->setBackgroundColor(color);
    return view;
}

const UIColor white = UIColor::whiteColor();
const UIColor red = UIColor::redColor();
const UIColor blue = UIColor::blueColor();
// What a probe reads where nothing was drawn: the harness puts no background of its own behind the
// views.
const UIColor clear = UIColor::clearColor();

TEST(Renderer, HiddenViewsAndViewsAtAlphaZeroDrawNothingNorDoTheirSubviews) {
    UIHarness harness({100, 100});
    harness.show(box(CGRectMake(0, 0, 100, 100), white));
    auto hidden = box(CGRectMake(0, 0, 50, 50), red);
    hidden->addSubview(box(CGRectMake(10, 10, 20, 20), blue));
    hidden->setHidden(true);
    auto transparent = box(CGRectMake(50, 50, 50, 50), red);
    transparent->addSubview(box(CGRectMake(10, 10, 20, 20), blue));
    transparent->setAlpha(0);
    harness.show(hidden);
    harness.show(transparent);
    const auto picture = harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {5, 5}, white));
    // (20, 20) lies in the blue child, which spans 10 to 30, and (70, 70) in the other child,
    // which spans 60 to 80. White at both shows that the subviews vanish along with their parents.
    EXPECT_TRUE(colorAtIs(*picture, {20, 20}, white));
    EXPECT_TRUE(colorAtIs(*picture, {70, 70}, white));
    hidden->setHidden(false);
    EXPECT_TRUE(colorAtIs(*harness.picture(), {20, 20}, blue));
}

TEST(Renderer, AViewBelowFullAlphaIsDrawnAsOneGroupAndThenComposited) {
    UIHarness harness({100, 100});
    harness.show(box(CGRectMake(0, 0, 100, 100), white));
    auto faded = box(CGRectMake(0, 0, 100, 100), blue);
    faded->addSubview(box(CGRectMake(0, 0, 50, 100), red));
    faded->setAlpha(0.5);
    harness.show(faded);
    const auto picture = harness.picture();
    // Where the red child covers the blue parent only the red shows through at half: composited
    // as one group, not each view faded on its own (which would leave blue in the mix).
    EXPECT_TRUE(colorAtIs(*picture, {25, 50}, UIColor::colorWithRed(1, 0.5, 0.5, 1)));
    // Half blue over white gives (0.5, 0.5, 1). Fading each view separately would lay half red
    // over that in the left half and give (0.75, 0.25, 0.5) instead of the pink probed above.
    EXPECT_TRUE(colorAtIs(*picture, {75, 50}, UIColor::colorWithRed(0.5, 0.5, 1, 1)));
}

TEST(Renderer, ClippingToTheBoundsCutsTheSubviewsAndTheCornerRadiusRoundsTheClip) {
    UIHarness harness({200, 100});
    auto open = box(CGRectMake(0, 0, 50, 50), blue);
    // The child spans 25 to 75 in the window and so reaches 25 points past its 50 point parent.
    // The clipped pair repeats this 100 points further right.
    open->addSubview(box(CGRectMake(25, 25, 50, 50), red));
    auto clipped = box(CGRectMake(100, 0, 50, 50), blue);
    clipped->addSubview(box(CGRectMake(25, 25, 50, 50), red));
    clipped->setClipsToBounds(true);
    harness.show(open);
    harness.show(clipped);
    auto picture = harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {60, 60}, red));     // reaches past its superview
    EXPECT_TRUE(colorAtIs(*picture, {160, 60}, clear));  // cut at the edge
    EXPECT_TRUE(colorAtIs(*picture, {140, 40}, red));

    // Rounded and clipped: the corners are empty, also where a subview would cover them.
    clipped->layer().setCornerRadius(20);
    picture = harness.picture();
    // The corner arc is centred on (120, 20). This probe is about 27 points from there, beyond the
    // radius of 20, while (140, 40) is only about 14 from the lower right centre (130, 30) and
    // keeps its red.
    EXPECT_TRUE(colorAtIs(*picture, {101, 1}, clear));
    EXPECT_TRUE(colorAtIs(*picture, {149, 49}, clear));
    EXPECT_TRUE(colorAtIs(*picture, {125, 2}, blue));
    EXPECT_TRUE(colorAtIs(*picture, {140, 40}, red));
    // Only the masked corners are rounded.
    clipped->layer().setMaskedCorners(kCALayerMinXMinYCorner);
    picture = harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {101, 1}, clear));
    EXPECT_TRUE(colorAtIs(*picture, {149, 49}, red));
    // Rounding without clipping rounds the background alone.
    open->layer().setCornerRadius(20);
    picture = harness.picture();
    // (1, 1) is cut from the rounded background, while the child at (60, 60) still reaches past
    // its parent.
    EXPECT_TRUE(colorAtIs(*picture, {1, 1}, clear));
    EXPECT_TRUE(colorAtIs(*picture, {60, 60}, red));
}

TEST(Renderer, TheBorderLiesInsideTheBoundsAboveTheSubviews) {
    UIHarness harness({100, 100});
    auto framed = box(CGRectMake(10, 10, 80, 80), white);
    // The child fills the whole bounds, so red can only show at the edge if the border is drawn
    // after the subviews.
    framed->addSubview(box(CGRectMake(0, 0, 80, 80), blue));
    framed->layer().setBorderWidth(4);
    framed->layer().setBorderColor(red);
    harness.show(framed);
    const auto picture = harness.picture(2);
    // The frame runs from 10 to 90, so a border of 4 covers 10 to 14 and 86 to 90. Blue at 15 and
    // nothing at 9 show that it grows inwards and does not straddle the edge.
    EXPECT_TRUE(colorAtIs(*picture, {11, 11}, red));
    EXPECT_TRUE(colorAtIs(*picture, {88, 50}, red));
    EXPECT_TRUE(colorAtIs(*picture, {15, 50}, blue));
    EXPECT_TRUE(colorAtIs(*picture, {9, 50}, clear));
}

// Notes what drawRect finds and fills a square at the top left of its bounds, and a little
// outside them.
class Canvas : public UIView {
public:
    using UIView::UIView;
    void drawRect(const CGRect& rect) override {
        ++draws;
        drawnRect = rect;
        CGContextRef context = UIGraphicsGetCurrentContext();
        hadContext = context != nullptr;
        transform = CGContextGetCTM(context);
        UIColor::redColor().setFill();
        // Both squares start from the bounds origin and not from zero, because the test moves that
        // origin. The second one lies wholly to the left of the bounds and must be clipped away.
        CGContextFillRect(context, CGRectMake(bounds().origin.x, bounds().origin.y, 5, 5));
        CGContextFillRect(context, CGRectMake(bounds().origin.x - 5, bounds().origin.y, 5, 5));
    }
    int draws = 0;
    bool hadContext = false;
    CGRect drawnRect;
    CGAffineTransform transform;
};

TEST(Renderer, DrawRectRunsWithTheContextSetAndItsTransformOnTheBoundsClippedToThem) {
    UIHarness harness({100, 100});
    auto canvas = std::make_shared<Canvas>(CGRectMake(20, 30, 40, 40));
    // The size is unchanged, so the view stays at (20, 30) in the window and only its inner
    // coordinates shift.
    canvas->setBounds(CGRectMake(100, 200, 40, 40));  // scrolled: bounds origin moved
    harness.show(canvas);
    const auto picture = harness.picture(2);
    ASSERT_EQ(canvas->draws, 1);
    EXPECT_TRUE(canvas->hadContext);
    EXPECT_EQ(canvas->drawnRect, CGRectMake(100, 200, 40, 40));
    // The bounds origin has to land on the frame origin, times the scale. For x, 2 * 100 + 2 * (20
    // - 100) = 40, which is 20 points at scale 2; for y, 2 * 200 + 2 * (30 - 200) = 60.
    EXPECT_EQ(canvas->transform, CGAffineTransformMake(2, 0, 0, 2, 2 * (20 - 100), 2 * (30 - 200)));
    EXPECT_TRUE(colorAtIs(*picture, {22, 32}, red));
    EXPECT_TRUE(colorAtIs(*picture, {17, 32}, clear));  // outside the bounds
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);  // none outside a drawing pass
}

TEST(Renderer, TransformedViewsAreDrawnWhereTheirFramesAre) {
    UIHarness harness({100, 100});
    auto scaled = box(CGRectMake(0, 0, 20, 20), red);
    scaled->setTransform(CGAffineTransformMakeScale(2, 2));
    // The transform has to be in place first, because setFrame divides the size by it: 40 / 2
    // gives bounds of 20. In the other order the bounds would be 40 and the view would be drawn 80
    // wide.
    scaled->setFrame(CGRectMake(50, 50, 40, 40));  // bounds stay 20 x 20
    harness.show(scaled);
    const auto picture = harness.picture();
    EXPECT_EQ(scaled->bounds().size, CGSizeMake(20, 20));
    EXPECT_TRUE(colorAtIs(*picture, {51, 51}, red));
    EXPECT_TRUE(colorAtIs(*picture, {89, 89}, red));
    EXPECT_TRUE(colorAtIs(*picture, {49, 70}, clear));
    EXPECT_TRUE(colorAtIs(*picture, {91, 70}, clear));
}

TEST(Renderer, APictureOfOneViewHoldsItsBoundsAtTheScale) {
    auto view = box(CGRectMake(300, 300, 30, 20), blue);
    view->addSubview(box(CGRectMake(0, 0, 10, 10), red));
    // The view's own position plays no part: the picture starts at its bounds origin, so the child
    // is found at (5, 5) although the frame begins at 300. The size is 30 x 20 points times 2.
    const auto picture = UIHarness::pictureOf(*view, 2);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelWidth(), 60);
    EXPECT_EQ(picture->pixelHeight(), 40);
    EXPECT_TRUE(colorAtIs(*picture, {5, 5}, red));
    EXPECT_TRUE(colorAtIs(*picture, {25, 15}, blue));
}

TEST(DirtyRegion, TheWindowKnowsWhatAskedToBeDrawnAgain) {
    UIHarness harness({200, 200});
    auto view = box(CGRectMake(10, 10, 20, 20), red);
    harness.show(view);
    EXPECT_TRUE(harness.window().hasDirtyRegion());
    // Drawn only to empty the dirty region; the later calls whose result is dropped do the same
    // between steps.
    harness.picture();
    EXPECT_FALSE(harness.window().hasDirtyRegion());
    EXPECT_FALSE(view->needsDisplay());

    view->setNeedsDisplay();
    EXPECT_TRUE(view->needsDisplay());
    EXPECT_EQ(harness.window().dirtyRegion(), CGRectMake(10, 10, 20, 20));
    harness.picture();
    // A move marks where the view was and where it is.
    view->setCenter({100, 100});
    // The view was at 10 to 30 and is now at 90 to 110. The region is one rectangle around both
    // places, hence 10 to 110.
    EXPECT_EQ(harness.window().dirtyRegion(), CGRectMake(10, 10, 100, 100));
    harness.picture();
    view->setBackgroundColor(blue);
    EXPECT_EQ(harness.window().dirtyRegion(), CGRectMake(90, 90, 20, 20));
    EXPECT_FALSE(view->needsDisplay());  // shown differently, but no drawRect asked for
    harness.picture();
    // What lies outside the window marks nothing.
    view->setCenter({500, 500});
    // The move out of the window marked the old place, so that has to be drawn away before the
    // next check can show that setNeedsDisplay adds nothing.
    harness.picture();
    view->setNeedsDisplay();
    EXPECT_FALSE(harness.window().hasDirtyRegion());
}

TEST(DirtyRegion, GeometrySetAgainUnchangedMarksNothing) {
    UIHarness harness({200, 200});
    // Fractions such as 10.1 and 30.7 have no exact binary form, so a frame worked out from centre
    // and size may differ in its last bits. Setting it again must still count as no change.
    auto view = box(CGRectMake(10.1, 20.3, 30.7, 41.9), red);
    auto scaled = box(CGRectMake(0, 0, 10, 10), blue);
    scaled->setTransform(CGAffineTransformMakeScale(1.5, 1.5));
    harness.show(view);
    harness.show(scaled);
    harness.picture();
    view->setFrame(view->frame());
    view->setCenter(view->center());
    view->setBounds(view->bounds());
    scaled->setTransform(CGAffineTransformMakeScale(1.5, 1.5));
    EXPECT_FALSE(harness.window().hasDirtyRegion());
    EXPECT_FALSE(harness.window().hasPendingLayout());
    EXPECT_EQ(view->bounds().size, CGSizeMake(30.7, 41.9));
}

}  // namespace
}  // namespace Drevik::UIKit
