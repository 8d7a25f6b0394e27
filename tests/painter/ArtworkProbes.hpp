#ifndef DREVIK_TESTS_PAINTER_ARTWORKPROBES_HPP
#define DREVIK_TESTS_PAINTER_ARTWORKPROBES_HPP

#include <cmath>
#include <functional>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIImage.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {

// Visits the centre of every pixel of the picture inside the region (points).
inline void forEachPixel(const UIKit::UIImage& picture, const UIKit::CGRect& region,
                         const std::function<void(UIKit::CGPoint, const UIKit::UIColor&)>& visit) {
    const double step = 1.0 / picture.scale();
    for (double y = std::floor(region.origin.y * picture.scale()) * step + step / 2;
         y < region.origin.y + region.size.height; y += step)
        for (double x = std::floor(region.origin.x * picture.scale()) * step + step / 2;
             x < region.origin.x + region.size.width; x += step)
            visit({x, y}, colorAt(picture, {x, y}));
}

inline UIKit::CGRect wholePicture(const UIKit::UIImage& picture) { return {{0, 0}, picture.size()}; }

// The box (points) of the pixels in the region whose colour passes the test; null when none does.
inline UIKit::CGRect boxWhere(const UIKit::UIImage& picture, const UIKit::CGRect& region,
                              const std::function<bool(const UIKit::UIColor&)>& holds) {
    UIKit::CGRect box = UIKit::CGRectNull();
    const double half = 0.5 / picture.scale();
    forEachPixel(picture, region, [&](UIKit::CGPoint point, const UIKit::UIColor& color) {
        if (holds(color))
            box = UIKit::CGRectUnion(box, UIKit::CGRectMake(point.x - half, point.y - half, 2 * half, 2 * half));
    });
    return box;
}

// The painted area in square points: every pixel counted by its alpha.
inline double inkArea(const UIKit::UIImage& picture) {
    double area = 0;
    forEachPixel(picture, wholePicture(picture),
                 [&](UIKit::CGPoint, const UIKit::UIColor& color) { area += color.alpha(); });
    return area / (picture.scale() * picture.scale());
}

}  // namespace Drevik::Test

#endif
