/*
 * Draws one fixed panel through the graphics context, paths and text drawing, at scale 1 and at
 * scale 2. Each picture is written as a PNG, read back and compared with what was drawn, and then
 * probed at points whose colour follows from the shapes. drawSample draws into whatever context is
 * current and works in points on a 320 x 200 canvas, so the same calls serve both scales. Later
 * shapes cover earlier ones, which makes the drawing order part of the expected result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UIImage.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::UIKit {
namespace {

using Test::colorAtIs;
using Test::drawPicture;
using Test::picturesMatch;

constexpr double pi = std::numbers::pi;

NSStringAttributes text(const char* font, CGFloat size, const UIColor& color,
                        NSTextAlignment alignment = NSTextAlignment::Left) {
    NSStringAttributes attributes;
    attributes.font = UIFont::fontWithName(font, size);
    attributes.foregroundColor = color;
    attributes.alignment = alignment;
    return attributes;
}

// A panel of what the editor draws: plates, a knob, a lamp, a ring, lines and captions.
void drawSample() {
    CGContextRef context = UIGraphicsGetCurrentContext();
    // The 255.0 keeps the division in floating point; 17 / 255 between integers would be 0.
    UIColor::colorWithRed(17 / 255.0, 14 / 255.0, 21 / 255.0, 1).setFill();
    CGContextFillRect(context, CGRectMake(0, 0, 320, 200));

    UIColor::colorWithWhite(0.3, 1).setFill();
    UIBezierPath::bezierPathWithRoundedRect(CGRectMake(10, 10, 140, 180), 10).fill();
    UIColor::colorWithRed(34 / 255.0, 33 / 255.0, 43 / 255.0, 1).setFill();
    // Only the top corners are rounded, with the plate's own radius of 10, so the strip follows
    // the plate's outline above and ends in a straight edge at y = 34.
    UIBezierPath::bezierPathWithRoundedRect(CGRectMake(10, 10, 140, 24), UIRectCorner::TopLeft | UIRectCorner::TopRight,
                                            {10, 10})
        .fill();
    drawInRect("FILTER A", CGRectMake(10, 14, 140, 20),
               text("Helvetica-Bold", 12, UIColor::whiteColor(), NSTextAlignment::Center));

    // A knob at 0.75: base sector, value sector, top and pointer, drawn on a 100 x 100 canvas.
    CGContextSaveGState(context);
    // The 100 x 100 knob canvas lands on 40 to 120 across and 45 to 125 down, with its centre at
    // (80, 85).
    CGContextTranslateCTM(context, 40, 45);
    CGContextScaleCTM(context, 0.8, 0.8);
    // The dial sweeps 270 degrees, from -225 (the same direction as 135) at value 0 to 45 at value
    // 1. Here 270 * 0.75 - 225 = -22.5 degrees, to the right and slightly up since y grows
    // downwards.
    const CGFloat value = 0.75, angle = (270 * value - 225) * pi / 180;
    UIBezierPath base = UIBezierPath::bezierPathWithArcCenter({50, 50}, 50, 135 * pi / 180, 45 * pi / 180, true);
    // The line to the centre turns the arc into a sector. Closing the arc alone would fill the
    // area cut off by a straight chord.
    base.addLineToPoint({50, 50});
    base.closePath();
    UIColor::colorWithWhite(0.385, 1).setFill();
    base.fill();
    UIBezierPath mark = UIBezierPath::bezierPathWithArcCenter({50, 50}, 45, 135 * pi / 180, angle, true);
    mark.addLineToPoint({50, 50});
    mark.closePath();
    UIColor::colorWithRed(1, 0.427, 0.157, 1).setFill();
    mark.fill();
    UIColor::colorWithWhite(0.711, 1).setFill();
    // The top has a radius of 40 and covers the middle of both sectors, so the value shows as a
    // band from 40 to 45 inside the base's 50.
    UIBezierPath::bezierPathWithOvalInRect(CGRectMake(10, 10, 80, 80)).fill();
    CGContextTranslateCTM(context, 50, 50);
    // The pointer below is drawn straight up, which is -90 degrees, so a quarter turn is added:
    // -22.5 + 90 = 67.5 degrees clockwise from the top.
    CGContextRotateCTM(context, angle + pi / 2);
    UIColor::colorWithRed(1, 0.427, 0.157, 1).setFill();
    UIBezierPath::bezierPathWithRect(CGRectMake(-3, -45, 6, 45)).fill();
    // Drops the shift, scale and rotation together; the captions that follow are placed in panel
    // coordinates again.
    CGContextRestoreGState(context);
    drawInRect("Cutoff", CGRectMake(10, 130, 140, 14),
               text("Helvetica-Light", 10, UIColor::whiteColor(), NSTextAlignment::Center));
    drawInRect("12.5 kHz", CGRectMake(10, 146, 140, 20),
               text("HelveticaNeue", 16, UIColor::colorWithRed(1, 0.809, 0, 1), NSTextAlignment::Center));

    // An even-odd ring, a lamp and stroked lines with their joins.
    UIBezierPath ring = UIBezierPath::bezierPathWithOvalInRect(CGRectMake(170, 20, 60, 60));
    ring.appendPath(UIBezierPath::bezierPathWithOvalInRect(CGRectMake(185, 35, 30, 30)));
    // A point in the inner circle lies inside both ovals, an even count, and stays empty. The
    // probe at (200, 50) expects the panel's background there.
    ring.setUsesEvenOddFillRule(true);
    UIColor::colorWithRed(0.38, 0.773, 1, 1).setFill();
    ring.fill();
    UIColor::colorWithRed(1.15, 0.75, 0.2, 1).setFill();  // red beyond 1, clamped
    UIBezierPath::bezierPathWithOvalInRect(CGRectMake(250, 35, 30, 30)).fill();
    UIBezierPath zigzag;
    zigzag.moveToPoint({170, 120});
    zigzag.addLineToPoint({200, 95});
    zigzag.addLineToPoint({230, 120});
    // The end point comes first, followed by the two control points.
    zigzag.addCurveToPoint({300, 100}, {250, 140}, {280, 80});
    zigzag.setLineWidth(4);
    zigzag.setLineJoinStyle(CGLineJoin::Round);
    zigzag.setLineCapStyle(CGLineCap::Round);
    UIColor::whiteColor().setStroke();
    zigzag.stroke();

    drawInRect("The quick brown fox jumps over the lazy dog.", CGRectMake(170, 135, 140, 60),
               text("HelveticaNeue-Thin", 13, UIColor::whiteColor(), NSTextAlignment::Right));
    NSStringAttributes system;
    system.font = UIFont::systemFontOfSize(10);
    system.foregroundColor = UIColor::lightGrayColor();
    drawAtPoint("img:3:0,2", {2, 2}, system);
}

TEST(SamplePicture, RendersTheSameSampleAtScaleOneAndTwoAndWritesItAsPNG) {
    const Drevik::Test::TemporaryHome home;
    // DREVIK_TEST_PICTURES names a folder that keeps the pictures for a look.
    const char* kept = std::getenv("DREVIK_TEST_PICTURES");
    // A variable that is set but empty counts as not set, and the pictures then go to the
    // temporary home.
    const std::filesystem::path folder = kept != nullptr && *kept != '\0' ? std::filesystem::path(kept) : home.path();
    std::filesystem::create_directories(folder);
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto picture = drawPicture({320, 200}, scale, drawSample);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixelWidth(), 320 * scale);
        // The @2x suffix is how UIKit file names state a scale of 2; the check on read->scale()
        // expects it back after loading.
        const auto file = folder / (scale == 1 ? "sample.png" : "sample@2x.png");
        ASSERT_TRUE(picture->writePNGToFile(file.string()));
        const auto read = UIImage::imageWithContentsOfFile(file.string());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->scale(), scale);
        // PNG is lossless, so the file has to give back exactly the picture that was drawn.
        EXPECT_TRUE(picturesMatch(*read, *picture, 0));

        EXPECT_TRUE(colorAtIs(*picture, {5, 195}, UIColor::colorWithRed(17 / 255.0, 14 / 255.0, 21 / 255.0, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {200, 50}, UIColor::colorWithRed(17 / 255.0, 14 / 255.0, 21 / 255.0, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {175, 50}, UIColor::colorWithRed(0.38, 0.773, 1, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {265, 50}, UIColor::colorWithRed(1, 0.75, 0.2, 1)));
        // On the knob's top, 15 points left of its centre and so clear of the pointer, which leads
        // to the right.
        EXPECT_TRUE(colorAtIs(*picture, {65, 85}, UIColor::colorWithWhite(0.711, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {140, 180}, UIColor::colorWithWhite(0.3, 1)));
    }
}

}  // namespace
}  // namespace Drevik::UIKit
