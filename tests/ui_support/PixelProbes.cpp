/*
 * Runs drawing code into a picture and measures what came out by reading the cairo pixels back.
 * The probes read pixels through pixelColor, which turns a stored premultiplied word into a plain
 * colour, and colorsMatch decides whether two colours count as equal. Boxes and counts scan the
 * whole picture with one such test per pixel. Callers speak in points: colorAt multiplies by the
 * picture's scale to reach a pixel, and boundingBox divides by it on the way back.
 */
#include "tests/ui_support/PixelProbes.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "platform/ui/UIGraphicsImageContext.hpp"

namespace Drevik::Test {

namespace {

using UIKit::CGFloat;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UIImage;

// The unpremultiplied colour of a pixel.
UIColor pixelColor(const UIImage& picture, int x, int y) {
    // Nothing here checks x and y, so callers keep them within pixelWidth() and pixelHeight().
    cairo_surface_t* surface = picture.cairoSurface();
    // Cairo requires a flush before the pixel memory is read directly; without it, pending drawing
    // could be absent from the data.
    cairo_surface_flush(surface);
    // Rows lie a stride apart, which may be more than 4 bytes times the width.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    std::uint32_t word;
    std::memcpy(&word, row + 4 * x, sizeof word);
    // In RGB24 the top byte of the word is unused, so it must not be read as alpha.
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    const double alpha = opaque ? 1.0 : ((word >> 24) & 0xff) / 255.0;
    // Leaves early because the division by alpha below would be by zero.
    if (alpha == 0) return UIColor::clearColor();
    // Undoes the premultiplication: a stored 64 under alpha 128 gives (64 / 255) / (128 / 255) =
    // 0.5. The cap at 1 absorbs rounding in the stored bytes.
    const auto component = [&](int shift) { return std::min(((word >> shift) & 0xff) / 255.0 / alpha, 1.0); };
    return UIColor::colorWithRed(component(16), component(8), component(0), alpha);
}

std::string describe(const UIColor& color) {
    std::ostringstream text;
    text.precision(3);
    text << "(" << color.red() << ", " << color.green() << ", " << color.blue() << ", alpha " << color.alpha() << ")";
    return text.str();
}

// The box, in points, of the pixels for which the test holds.
template <typename Test>
CGRect boundingBox(const UIImage& picture, Test holds) {
    // The box starts inside out; maxX is still -1 after the scan exactly when no pixel passed the
    // test.
    int minX = INT32_MAX, minY = INT32_MAX, maxX = -1, maxY = -1;
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            if (!holds(pixelColor(picture, x, y))) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return UIKit::CGRectNull();
    const CGFloat scale = picture.scale();
    // The last matching pixel belongs to the box, hence the + 1: columns 4 to 7 at scale 2 give x
    // = 2 and a width of (7 + 1 - 4) / 2 = 2 points.
    return UIKit::CGRectMake(minX / scale, minY / scale, (maxX + 1 - minX) / scale, (maxY + 1 - minY) / scale);
}

}  // namespace

std::shared_ptr<UIImage> drawPicture(UIKit::CGSize size, CGFloat scale, const std::function<void()>& drawing) {
    UIKit::UIGraphicsBeginImageContextWithOptions(size, false, scale);
    drawing();
    // The image has to be taken while the context is still current, before the End call removes
    // it.
    auto picture = UIKit::UIGraphicsGetImageFromCurrentImageContext();
    UIKit::UIGraphicsEndImageContext();
    return picture;
}

UIColor colorAt(const UIImage& picture, CGPoint point) {
    // Floor, not a plain cast, which rounds towards zero: -0.25 would become pixel 0 and pass the
    // bounds check, while floor makes it -1 and the answer clear.
    const int x = static_cast<int>(std::floor(point.x * picture.scale()));
    const int y = static_cast<int>(std::floor(point.y * picture.scale()));
    if (x < 0 || y < 0 || x >= picture.pixelWidth() || y >= picture.pixelHeight()) return UIColor::clearColor();
    return pixelColor(picture, x, y);
}

bool colorsMatch(const UIColor& a, const UIColor& b, double tolerance) {
    // A colour may be given with components outside 0..1, which no pixel can hold, so both sides
    // are clamped before they are compared.
    const auto clamped = [](CGFloat component) { return std::clamp(component, 0.0, 1.0); };
    if (clamped(a.alpha()) == 0 && clamped(b.alpha()) == 0) return true;
    return std::abs(clamped(a.red()) - clamped(b.red())) <= tolerance &&
           std::abs(clamped(a.green()) - clamped(b.green())) <= tolerance &&
           std::abs(clamped(a.blue()) - clamped(b.blue())) <= tolerance &&
           std::abs(clamped(a.alpha()) - clamped(b.alpha())) <= tolerance;
}

::testing::AssertionResult colorAtIs(const UIImage& picture, CGPoint point, const UIColor& expected, double tolerance) {
    const UIColor actual = colorAt(picture, point);
    if (colorsMatch(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << point.x << ", " << point.y << ") the colour is "
                                         << describe(actual) << ", not " << describe(expected);
}

CGRect boundingBoxOfColor(const UIImage& picture, const UIColor& color, double tolerance) {
    return boundingBox(picture, [&](const UIColor& pixel) { return colorsMatch(pixel, color, tolerance); });
}

CGRect boundingBoxOfInk(const UIImage& picture, double alphaThreshold) {
    // The comparison is strict, so a threshold of 0 takes in every pixel that is not fully
    // transparent.
    return boundingBox(picture, [&](const UIColor& pixel) { return pixel.alpha() > alphaThreshold; });
}

int countOfColor(const UIImage& picture, const UIColor& color, double tolerance) {
    int count = 0;
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if (colorsMatch(pixelColor(picture, x, y), color, tolerance)) ++count;
    return count;
}

double largestDifference(const UIImage& a, const UIImage& b) {
    // Also keeps the loop below, which runs over a's size, from reading outside b.
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 1.0;
    double largest = 0.0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        for (int x = 0; x < a.pixelWidth(); ++x) {
            // Premultiplied, so that pixels all but transparent differ by little whatever their colour.
            const UIColor p = pixelColor(a, x, y), q = pixelColor(b, x, y);
            // A red and a blue pixel, both of alpha 0.004, differ by 0.004 here, not by 1.
            const auto differs = [&](CGFloat pc, CGFloat qc) { return std::abs(pc * p.alpha() - qc * q.alpha()); };
            largest = std::max({largest, differs(p.red(), q.red()), differs(p.green(), q.green()),
                                differs(p.blue(), q.blue()), std::abs(p.alpha() - q.alpha())});
        }
    }
    return largest;
}

::testing::AssertionResult picturesMatch(const UIImage& a, const UIImage& b, double tolerance) {
    const double difference = largestDifference(a, b);
    // Pictures of different pixel sizes give a difference of 1, so they fail for any tolerance
    // below 1, and the message shows both sizes.
    if (difference <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pictures (" << a.pixelWidth() << " x " << a.pixelHeight() << " and "
                                         << b.pixelWidth() << " x " << b.pixelHeight() << " pixels) differ by up to "
                                         << difference;
}

}  // namespace Drevik::Test
