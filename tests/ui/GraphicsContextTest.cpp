/*
 * Draws through the CGContext calls and the UIKit-style objects, then judges the result by its
 * pixels. The pixel tests hand a lambda to drawPicture, which runs it while an image context is
 * current and gives back the picture; the probes then measure where a colour landed or which
 * colour a point has. The tests about the contexts themselves begin and end image contexts by
 * hand. The current context is shared state, so each of them has to end what it began, or later
 * tests would start with a context still open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfColor;
using Test::boundingBoxOfInk;
using Test::colorAtIs;
using Test::drawPicture;
using Test::picturesMatch;

TEST(GraphicsContext, TransformsMapTheDrawingThatFollows) {
    struct Case {
        const char* name;
        void (*transform)(CGContextRef);
        CGRect expected;  // where the square (0, 0, 10, 10) lands
    };
    // The expected boxes are in points. The last case maps x to x + 3 and y to 40 - y, so the
    // square's rows 0 to 10 land on 40 down to 30 and its box starts at (3, 30).
    const Case cases[] = {
        {"x and y scaled apart", [](CGContextRef c) { CGContextScaleCTM(c, 2, 3); }, CGRectMake(0, 0, 20, 30)},
        {"moved, then scaled",
         [](CGContextRef c) {
             CGContextTranslateCTM(c, 5, 4);
             // The later call acts on the points first: the corner (10, 10) is scaled to (5, 20)
             // and then moved to (10, 24). In the other order the offset would be scaled as well
             // and the square would start at (2.5, 8).
             CGContextScaleCTM(c, 0.5, 2);
         },
         CGRectMake(5, 4, 5, 20)},
        // A negative angle turns counter-clockwise on the screen: the square below and right of
        // the point swings up to above it.
        {"turned about a point",
         [](CGContextRef c) {
             CGContextTranslateCTM(c, 20, 20);
             // With a cosine of 0 and a sine of -1, a point (x, y) becomes (y, -x). The square
             // then spans 0 to 10 across and -10 to 0 down, and the earlier move by (20, 20) puts
             // it at (20, 10).
             CGContextRotateCTM(c, -std::numbers::pi / 2);
         },
         CGRectMake(20, 10, 10, 10)},
        {"concatenated", [](CGContextRef c) { CGContextConcatCTM(c, CGAffineTransformMake(1, 0, 0, -1, 3, 40)); },
         CGRectMake(3, 30, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same box is expected at both scales, so the picture's pixel scale must not show in
        // coordinates given in points.
        for (const CGFloat scale : {1.0, 2.0}) {
            const auto picture = drawPicture({40, 40}, scale, [&] {
                CGContextRef context = UIGraphicsGetCurrentContext();
                c.transform(context);
                CGContextSetFillColorWithColor(context, UIColor::blueColor());
                CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
            });
            const CGRect box = boundingBoxOfColor(*picture, UIColor::blueColor(), 0.01);
            // The edges land on whole pixels at both scales, so the tolerance only has to absorb
            // floating-point rounding.
            EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-9);
            EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-9);
            EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-9);
            EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-9);
        }
    }
}

TEST(GraphicsContext, TheImageContextsTransformHoldsItsScale) {
    UIGraphicsBeginImageContextWithOptions({10, 10}, false, 3);
    CGContextRef context = UIGraphicsGetCurrentContext();
    ASSERT_NE(context, nullptr);
    // The transform leads from points to pixels, so a fresh context at scale 3 starts with that
    // scale and not with the identity.
    EXPECT_EQ(CGContextGetCTM(context), CGAffineTransformMakeScale(3, 3));
    CGContextTranslateCTM(context, 1, 2);
    // The move is given in points and stored in pixels: (1, 2) times 3 gives the offsets 3 and 6.
    EXPECT_EQ(CGContextGetCTM(context), CGAffineTransformMake(3, 0, 0, 3, 3, 6));
    // The picture has to be taken before the context ends; afterwards there is no current context
    // to take it from, as the last check shows.
    const auto picture = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    ASSERT_NE(picture, nullptr);
    // Ten points at scale 3 make 30 pixels, while size() stays in points.
    EXPECT_EQ(picture->pixelWidth(), 30);
    EXPECT_EQ(picture->size(), CGSizeMake(10, 10));
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext(), nullptr);
}

TEST(GraphicsContext, RestoringBringsBackColoursTransformAndClip) {
    const auto picture = drawPicture({40, 40}, 1, [] {
        CGContextRef context = UIGraphicsGetCurrentContext();
        UIColor::redColor().setFill();
        CGContextSaveGState(context);
        UIColor::greenColor().setFill();
        CGContextTranslateCTM(context, 20, 0);
        // The clip is set after the move, so it covers (20, 0, 5, 5) of the picture and cuts the
        // 10 by 10 fill below down to 5 by 5.
        CGContextClipToRect(context, CGRectMake(0, 0, 5, 5));
        CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
        CGContextRestoreGState(context);
        CGContextRestoreGState(context);  // one restore too many changes nothing
        // One fill checks all three parts of the state: a colour left over would make it green, a
        // transform left over would put it at x = 20, and a clip left over would hide it.
        CGContextFillRect(context, CGRectMake(0, 20, 10, 10));
    });
    EXPECT_EQ(boundingBoxOfColor(*picture, UIColor::greenColor(), 0.01), CGRectMake(20, 0, 5, 5));
    EXPECT_EQ(boundingBoxOfColor(*picture, UIColor::redColor(), 0.01), CGRectMake(0, 20, 10, 10));
}

TEST(GraphicsContext, ASingularTransformDrawsNothingUntilRestored) {
    // A transform is singular here when it flattens an axis or holds a value that is not finite.
    // Rotating by infinity belongs to the second kind, since its sine and cosine are NaN.
    for (const CGAffineTransform& singular :
         {CGAffineTransformMakeScale(0, 1), CGAffineTransformMakeScale(1, 0), CGAffineTransformMake(NAN, 0, 0, 1, 0, 0),
          CGAffineTransformMakeRotation(INFINITY)}) {
        const auto picture = drawPicture({40, 40}, 1, [&] {
            CGContextRef context = UIGraphicsGetCurrentContext();
            CGContextSaveGState(context);
            CGContextConcatCTM(context, singular);
            EXPECT_TRUE(context->isSingular());
            // Neither a zero nor a NaN becomes usable by multiplying, so later changes cannot
            // repair the transform; only the saved state brings a working one back.
            CGContextScaleCTM(context, 2, 2);  // stays singular
            EXPECT_TRUE(context->isSingular());
            CGContextFillRect(context, CGRectMake(0, 0, 10, 10));
            UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 10, 10)).fill();
            CGContextRestoreGState(context);
            EXPECT_FALSE(context->isSingular());
            // The only ink expected in the picture. Anything drawn by the rectangle or the path
            // under the singular transform would widen the box.
            CGContextFillRect(context, CGRectMake(30, 30, 10, 10));
        });
        EXPECT_EQ(boundingBoxOfInk(*picture), CGRectMake(30, 30, 10, 10));
    }
}

TEST(GraphicsContext, ColourComponentsAreClampedWhenDrawn) {
    struct Case {
        UIColor given, drawn;
    };
    // Components are limited to 0 to 1, so 1.3 is drawn as 1 and -0.2 as 0. NaN counts as 0, and
    // an alpha of -1 leaves the pixel fully transparent.
    const Case cases[] = {
        {UIColor::colorWithRed(1.3, -0.2, 0.5, 1), UIColor::colorWithRed(1, 0, 0.5, 1)},
        {UIColor::colorWithRed(0.2, 0.4, 0.6, 7), UIColor::colorWithRed(0.2, 0.4, 0.6, 1)},
        {UIColor::colorWithRed(NAN, 1, 1, 1), UIColor::colorWithRed(0, 1, 1, 1)},
        {UIColor::colorWithWhite(1, -1), UIColor::clearColor()},
    };
    for (const Case& c : cases) {
        const auto picture = drawPicture({4, 4}, 1, [&] {
            c.given.setFill();
            CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 4, 4));
        });
        EXPECT_TRUE(colorAtIs(*picture, {2, 2}, c.drawn, 0.005));
    }
    // The colour itself keeps what it was given.
    EXPECT_EQ(UIColor::colorWithRed(1.3, -0.2, 0.5, 1).red(), 1.3);
}

TEST(GraphicsContext, ClearingMakesPixelsTransparentAndOpaqueContextsStartBlack) {
    UIGraphicsBeginImageContextWithOptions({10, 10}, true, 1);
    const auto black = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    EXPECT_TRUE(colorAtIs(*black, {5, 5}, UIColor::blackColor()));

    const auto picture = drawPicture({10, 10}, 1, [] {
        CGContextRef c = UIGraphicsGetCurrentContext();
        // No fill colour has been set, so this also relies on a new context filling in black.
        CGContextFillRect(c, CGRectMake(0, 0, 10, 10));
        // Clearing takes the black away instead of painting over it: the left half ends
        // transparent and the right half stays as filled.
        CGContextClearRect(c, CGRectMake(0, 0, 5, 10));
    });
    EXPECT_TRUE(colorAtIs(*picture, {2, 5}, UIColor::clearColor()));
    EXPECT_TRUE(colorAtIs(*picture, {7, 5}, UIColor::blackColor()));
}

TEST(GraphicsContext, NestedImageContextsEndInnermostFirst) {
    UIGraphicsBeginImageContextWithOptions({10, 10}, false, 1);
    CGContextRef outer = UIGraphicsGetCurrentContext();
    UIGraphicsBeginImageContextWithOptions({20, 20}, false, 1);
    EXPECT_NE(UIGraphicsGetCurrentContext(), outer);
    // The picture comes from the innermost context, 20 pixels wide, and from the outer one again
    // once the inner has ended.
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext()->pixelWidth(), 20);
    UIGraphicsEndImageContext();
    EXPECT_EQ(UIGraphicsGetCurrentContext(), outer);
    EXPECT_EQ(UIGraphicsGetImageFromCurrentImageContext()->pixelWidth(), 10);
    UIGraphicsEndImageContext();
    UIGraphicsEndImageContext();  // nothing left to end
    EXPECT_EQ(UIGraphicsGetCurrentContext(), nullptr);
}

TEST(GraphicsContext, DrawingWithoutAContextDoesNothing) {
    // A context left open by an earlier test would receive the drawing below, so the test stops
    // here if there is one.
    ASSERT_EQ(UIGraphicsGetCurrentContext(), nullptr);
    UIColor::redColor().setFill();
    // Both ways of having no context are covered: a null one passed in, and none current for the
    // colour and the paths to find.
    CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
    UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 1, 1)).fill();
    UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 1, 1)).stroke();
    UIBezierPath::bezierPathWithRect(CGRectMake(0, 0, 1, 1)).addClip();
    EXPECT_EQ(CGContextGetCTM(nullptr), CGAffineTransformIdentity);
}

TEST(GraphicsContext, TheSameDrawingGivesTheSamePixels) {
    // Rotation, rounded corners and round caps leave partly covered pixels along the edges, and
    // the fill is translucent, so blending takes part too. A tolerance of 0 then allows no
    // difference in any of it.
    const auto drawing = [] {
        CGContextRef context = UIGraphicsGetCurrentContext();
        CGContextTranslateCTM(context, 20, 20);
        CGContextRotateCTM(context, 0.3);
        UIColor::colorWithRed(0.2, 0.5, 0.9, 0.7).setFill();
        UIBezierPath::bezierPathWithRoundedRect(CGRectMake(-15, -10, 30, 20), 6).fill();
        UIBezierPath arc = UIBezierPath::bezierPathWithArcCenter({0, 0}, 12, 0.1, 2.5, true);
        arc.setLineWidth(2.5);
        arc.setLineCapStyle(CGLineCap::Round);
        UIColor::orangeColor().setStroke();
        arc.stroke();
    };
    for (const CGFloat scale : {1.0, 2.0}) {
        const auto first = drawPicture({40, 40}, scale, drawing);
        const auto second = drawPicture({40, 40}, scale, drawing);
        EXPECT_TRUE(picturesMatch(*first, *second, 0));
    }
}

}  // namespace
}  // namespace Drevik::UIKit
