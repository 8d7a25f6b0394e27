/*
 * Keeps a stack of off-screen cairo pictures, each drawn on through a CGContext that is also
 * pushed as the current context. The image can be read only while the innermost picture's context
 * is current. Each begin needs its own end, innermost first, after contexts pushed in between are
 * popped.
 */
#include "platform/ui/UIGraphicsImageContext.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/CGContext.hpp"

namespace Drevik::UIKit {

namespace {

// Pictures wider or taller than this many pixels are cut down to it.
constexpr CGFloat kLargestSide = 8192.0;

// The cairo pointers have no destructor here; UIGraphicsEndImageContext releases them.
struct ImageContext {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    std::unique_ptr<CGContext> context;
    CGFloat scale = 1.0;
};

std::vector<ImageContext>& imageContexts() {
    static std::vector<ImageContext> contexts;
    return contexts;
}

int pixels(CGFloat points, CGFloat scale) {
    // Rounds up, forgiving tiny arithmetic noise: 10.2 points at scale 2 make 20.4, so 21 pixels,
    // but 21.0000000001 stays 21. Negative or non-finite sizes give 0.
    const CGFloat count = std::ceil(points * scale - 1e-9);
    return std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0, kLargestSide)) : 0;
}

}  // namespace

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale) {
    if (!std::isfinite(scale) || !(scale > 0)) scale = 1.0;
    ImageContext image;
    image.scale = scale;
    image.surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                               pixels(size.width, scale), pixels(size.height, scale));
    image.cairo = cairo_create(image.surface);
    image.context = std::make_unique<CGContext>(image.cairo);
    CGContextScaleCTM(image.context.get(), scale, scale);
    UIGraphicsPushContext(image.context.get());
    // Moving the entry leaves the CGContext where it is on the heap, so the pointer pushed above
    // stays valid.
    imageContexts().push_back(std::move(image));
}

std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext() {
    if (imageContexts().empty() || UIGraphicsGetCurrentContext() != imageContexts().back().context.get())
        return nullptr;
    const ImageContext& image = imageContexts().back();
    return UIImage::imageWithCairoSurface(image.surface, image.scale);
}

void UIGraphicsEndImageContext() {
    if (imageContexts().empty()) return;
    ImageContext& image = imageContexts().back();
    if (UIGraphicsGetCurrentContext() == image.context.get()) UIGraphicsPopContext();
    image.context.reset();
    cairo_destroy(image.cairo);
    cairo_surface_destroy(image.surface);
    imageContexts().pop_back();
}

}  // namespace Drevik::UIKit
