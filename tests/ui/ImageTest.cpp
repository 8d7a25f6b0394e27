/*
 * Checks pictures on their way to PNG files and back, their lookup by name in a bundle, and their
 * drawing into a context. One small picture with a different colour in each quadrant serves
 * throughout, so a flip, a swap or a wrong scale shows in its pixels. Files go into a temporary
 * home that the fixture holds for the length of a test.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"
#include "platform/ui/UIImage.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::UIKit {
namespace {

using Test::colorAtIs;
using Test::drawPicture;
using Test::picturesMatch;

// Four quadrants: red, green / blue, white.
std::shared_ptr<UIImage> quadrants(CGFloat scale) {
    // The size is 2 by 2 points at either scale: scale 1 gives one pixel per colour, scale 2 gives
    // 4 by 4 pixels with four per colour.
    return drawPicture({2, 2}, scale, [] {
        CGContextRef context = UIGraphicsGetCurrentContext();
        const UIColor colors[] = {UIColor::redColor(), UIColor::greenColor(), UIColor::blueColor(),
                                  UIColor::whiteColor()};
        for (int index = 0; index < 4; ++index) {
            CGContextSetFillColorWithColor(context, colors[index]);
            // The remainder picks the column and the quotient the row: index 2 lands at (0, 1),
            // the lower left.
            CGContextFillRect(context, CGRectMake(index % 2, index / 2, 1, 1));
        }
    });
}

class ImageTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& relative, const UIImage& image) {
        const auto path = home.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void.
        EXPECT_TRUE(image.writePNGToFile(path.string()));
        return path;
    }

    Drevik::Test::TemporaryHome home;
};

TEST_F(ImageTest, ReadsBackThePNGItWroteWithItsScale) {
    const auto written = quadrants(1);
    const auto one = UIImage::imageWithContentsOfFile(write("one.png", *written).string());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->scale(), 1);
    EXPECT_EQ(one->size(), CGSizeMake(2, 2));
    EXPECT_TRUE(picturesMatch(*one, *written, 0));

    // The scale is read from the @2x in the file name: 4 pixels at scale 2 come back as 2 points.
    const auto two = UIImage::imageWithContentsOfFile(write("one@2x.png", *quadrants(2)).string());
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->scale(), 2);
    EXPECT_EQ(two->pixelWidth(), 4);
    EXPECT_EQ(two->size(), CGSizeMake(2, 2));

    EXPECT_EQ(UIImage::imageWithContentsOfFile((home.path() / "missing.png").string()), nullptr);
    EXPECT_EQ(UIImage::imageWithContentsOfFile(home.write("text.png", "not a picture").string()), nullptr);
    // Writing does not create folders, which is why the fixture's write() makes them first.
    EXPECT_FALSE(written->writePNGToFile((home.path() / "no" / "such" / "folder.png").string()));
}

TEST_F(ImageTest, NamedImagesComeFromTheBundlesImagesFolderTheSharperFirst) {
    write("bundle/Images/both.png", *quadrants(1));
    write("bundle/Images/both@2x.png", *quadrants(2));
    write("bundle/Images/single.png", *quadrants(1));
    write("bundle/outside.png", *quadrants(1));
    const auto bundle = Foundation::NSBundle::bundleWithPath((home.path() / "bundle").string());
    ASSERT_NE(bundle, nullptr);

    const auto both = UIImage::imageNamed("both", bundle.get());
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->scale(), 2);
    EXPECT_EQ(both->size(), CGSizeMake(2, 2));
    const auto single = UIImage::imageNamed("single.png", bundle.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->scale(), 1);

    // A file does exist at bundle/outside.png, so the null for "../outside" shows that a name
    // cannot climb out of Images.
    for (const char* missing : {"missing", "", "../outside", "Images/single"})
        EXPECT_EQ(UIImage::imageNamed(missing, bundle.get()), nullptr) << missing;
    EXPECT_EQ(UIImage::imageNamed("both", nullptr), nullptr);
}

TEST_F(ImageTest, DrawsStretchedIntoARectangleAndAtItsSizeAtAPoint) {
    // Both pictures measure 2 by 2 points, so the same points must show the same colours whatever
    // the source's scale.
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto image = quadrants(scale);
        const auto stretched = drawPicture({40, 30}, 1, [&] {
            // Stretching 2 by 2 points to 40 by 20 makes each quadrant 20 wide and 10 high.
            image->drawInRect(CGRectMake(0, 0, 40, 20));
            image->drawAtPoint({30, 24});
        });
        EXPECT_TRUE(colorAtIs(*stretched, {2, 2}, UIColor::redColor()));
        EXPECT_TRUE(colorAtIs(*stretched, {38, 2}, UIColor::greenColor()));
        EXPECT_TRUE(colorAtIs(*stretched, {2, 18}, UIColor::blueColor()));
        EXPECT_TRUE(colorAtIs(*stretched, {38, 18}, UIColor::whiteColor()));
        // Its edges are hard: no fading out at the rectangle's sides, nothing beyond them.
        EXPECT_TRUE(colorAtIs(*stretched, {0.5, 0.5}, UIColor::redColor()));
        EXPECT_TRUE(colorAtIs(*stretched, {39.5, 19.5}, UIColor::whiteColor()));
        // The centre of the first pixel row below the rectangle, which ends at y = 20.
        EXPECT_TRUE(colorAtIs(*stretched, {20, 20.5}, UIColor::clearColor()));
        // At its size in points from the point.
        EXPECT_TRUE(colorAtIs(*stretched, {30.5, 24.5}, UIColor::redColor()));
        EXPECT_TRUE(colorAtIs(*stretched, {31.5, 25.5}, UIColor::whiteColor()));
        // Unstretched, the picture covers x from 30 to 32 and y from 24 to 26, so this point lies
        // just past its right side.
        EXPECT_TRUE(colorAtIs(*stretched, {32.5, 25.5}, UIColor::clearColor()));
    }
}

}  // namespace
}  // namespace Drevik::UIKit
