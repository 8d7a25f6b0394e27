/*
 * Checks the arithmetic of rectangles, affine transforms and colours on small values that can be
 * worked out by hand. The tests share no state and can run in any order. Results that pass through
 * a rotation, an inverse or a change of colour model are compared with a small tolerance, the
 * others exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"

namespace Drevik::UIKit {
namespace {

void expectNear(const CGRect& actual, const CGRect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

TEST(Geometry, RectanglesWorkOnTheirStandardForm) {
    // A negative size reaches back from the origin: this covers x from 6 to 10 and y from 14 to
    // 20.
    const CGRect flipped = CGRectMake(10, 20, -4, -6);
    EXPECT_EQ(CGRectGetMinX(flipped), 6);
    EXPECT_EQ(CGRectGetMaxY(flipped), 20);
    EXPECT_TRUE(CGRectContainsPoint(flipped, {6, 14}));
    EXPECT_FALSE(CGRectContainsPoint(flipped, {10, 14}));  // the far edge is outside
    // Rectangles that do not meet give the null rectangle, which in a union counts as nothing.
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectMake(0, 0, 1, 1), CGRectMake(2, 2, 1, 1))));
    EXPECT_EQ(CGRectIntersection(CGRectMake(0, 0, 4, 4), CGRectMake(2, 1, 4, 4)), CGRectMake(2, 1, 2, 3));
    EXPECT_EQ(CGRectUnion(CGRectNull(), CGRectMake(1, 2, 3, 4)), CGRectMake(1, 2, 3, 4));
    // Taking 3 from both sides of a width of 4 would leave -2, so the result is null.
    EXPECT_TRUE(CGRectIsNull(CGRectInset(CGRectMake(0, 0, 4, 4), 3, 0)));
    // Rounds outwards: 0.5 to 1.5 becomes 0 to 2 on each axis.
    EXPECT_EQ(CGRectIntegral(CGRectMake(0.5, 0.5, 1, 1)), CGRectMake(0, 0, 2, 2));
    EXPECT_TRUE(CGRectContainsRect(CGRectMake(0, 0, 4, 4), CGRectMake(1, 1, 2, 3)));
    // The inner rectangle ends at y = 1 + 4 = 5, past the outer edge at 4.
    EXPECT_FALSE(CGRectContainsRect(CGRectMake(0, 0, 4, 4), CGRectMake(1, 1, 2, 4)));
}

TEST(Geometry, TransformsComposeInTheirOrderAndInvert) {
    // Scale first, then move: the point is scaled about the origin and then moved.
    const CGAffineTransform t =
        CGAffineTransformConcat(CGAffineTransformMakeScale(2, 3), CGAffineTransformMakeTranslation(10, 20));
    const CGPoint mapped = CGPointApplyAffineTransform({1, 1}, t);
    // x is 1 * 2 + 10 and y is 1 * 3 + 20. Moving first would give (22, 63).
    EXPECT_EQ(mapped, CGPointMake(12, 23));
    const CGPoint back = CGPointApplyAffineTransform(mapped, CGAffineTransformInvert(t));
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);
    // A quarter turn takes the x axis to the y axis: clockwise on a screen whose y runs down.
    const CGPoint turned = CGPointApplyAffineTransform({1, 0}, CGAffineTransformMakeRotation(std::numbers::pi / 2));
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 1, 1e-12);
    // The turn maps (x, y) to (-y, x), and the result is the box around the turned corners.
    expectNear(CGRectApplyAffineTransform(CGRectMake(0, 0, 2, 1), CGAffineTransformMakeRotation(std::numbers::pi / 2)),
               CGRectMake(-1, 0, 1, 2));
    // A transform that cannot be inverted comes back as it was.
    const CGAffineTransform flat = CGAffineTransformMakeScale(0, 1);
    // A scale of 0 flattens x, and no transform can bring it back.
    EXPECT_EQ(CGAffineTransformInvert(flat), flat);
}

TEST(Color, ComponentsWhiteAndHueRoundTrip) {
    // Starting from -1, outside the usual range, shows that the call really wrote its results.
    CGFloat white = -1, alpha = -1;
    EXPECT_TRUE(UIColor::lightGrayColor().getWhite(&white, &alpha));
    EXPECT_DOUBLE_EQ(white, 2.0 / 3.0);
    EXPECT_FALSE(UIColor::redColor().getWhite(&white, &alpha));
    EXPECT_EQ(UIColor::clearColor().alpha(), 0);
    EXPECT_EQ(UIColor::redColor().colorWithAlphaComponent(0.5), UIColor::colorWithRed(1, 0, 0, 0.5));
    // Components outside 0..1 are kept as given.
    EXPECT_EQ(UIColor::colorWithRed(1.5, -0.5, 0, 2).red(), 1.5);

    const UIColor teal = UIColor::colorWithRed(0.2, 0.6, 0.5, 1);
    CGFloat hue, saturation, brightness;
    // The three locals have no value until this succeeds, so the test must stop here if it fails.
    ASSERT_TRUE(teal.getHue(&hue, &saturation, &brightness, &alpha));
    const UIColor again = UIColor::colorWithHue(hue, saturation, brightness, alpha);
    EXPECT_NEAR(again.red(), 0.2, 1e-12);
    EXPECT_NEAR(again.green(), 0.6, 1e-12);
    EXPECT_NEAR(again.blue(), 0.5, 1e-12);
}

}  // namespace
}  // namespace Drevik::UIKit
