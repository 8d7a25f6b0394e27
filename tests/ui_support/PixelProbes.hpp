#ifndef DREVIK_TESTS_UI_SUPPORT_PIXELPROBES_HPP
#define DREVIK_TESTS_UI_SUPPORT_PIXELPROBES_HPP

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIImage.hpp"

namespace Drevik::Test {

// Pictures for tests and what is in them. Points are the picture's points (pixels divided by its
// scale). Colours are compared component by component, alpha included, unpremultiplied, within a
// tolerance on the 0..1 scale; all fully transparent pixels are the same colour, clear.

// A picture of the size at the scale, transparent at first, with drawing run in its image
// context.
std::shared_ptr<UIKit::UIImage> drawPicture(UIKit::CGSize size, UIKit::CGFloat scale,
                                            const std::function<void()>& drawing);

// The colour of the pixel that holds the point; clear outside the picture.
UIKit::UIColor colorAt(const UIKit::UIImage& picture, UIKit::CGPoint point);
bool colorsMatch(const UIKit::UIColor& a, const UIKit::UIColor& b, double tolerance);
// For EXPECT_TRUE: the colour at the point and whether it matches, with both colours named.
::testing::AssertionResult colorAtIs(const UIKit::UIImage& picture, UIKit::CGPoint point,
                                     const UIKit::UIColor& expected, double tolerance = 0.02);

// The box of the pixels that match the colour, in points; null when none does.
UIKit::CGRect boundingBoxOfColor(const UIKit::UIImage& picture, const UIKit::UIColor& color, double tolerance);
// The box of the pixels with any ink (alpha above the threshold), in points; null when none has.
UIKit::CGRect boundingBoxOfInk(const UIKit::UIImage& picture, double alphaThreshold = 0.0);
// How many pixels match the colour.
int countOfColor(const UIKit::UIImage& picture, const UIKit::UIColor& color, double tolerance);

// The largest difference of one premultiplied component between two pictures' pixels; 1 when
// their sizes in pixels differ.
double largestDifference(const UIKit::UIImage& a, const UIKit::UIImage& b);
::testing::AssertionResult picturesMatch(const UIKit::UIImage& a, const UIKit::UIImage& b, double tolerance);

}  // namespace Drevik::Test

#endif
