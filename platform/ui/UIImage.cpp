/*
 * Loads, copies, draws and saves pictures held as Cairo image surfaces. A named picture is looked
 * up in the bundle, then read as a PNG file whose name sets the scale; a surface handed in by a
 * caller is copied instead. Either way the new UIImage takes over one surface and destroys it when
 * it goes. Drawing maps the pixels onto a rectangle of whatever graphics context is current.
 */
#include "platform/ui/UIImage.hpp"

#include <cairo.h>

#include <cmath>
#include <filesystem>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/CGContext.hpp"

namespace Drevik::UIKit {

namespace {

// The length test must come first: for a text shorter than the ending the subtraction would wrap
// round and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The scale a file's name gives its picture.
CGFloat scaleOfFile(const std::string& path) {
    const std::string stem = std::filesystem::path(path).stem().string();
    if (endsWith(stem, "@3x")) return 3.0;
    if (endsWith(stem, "@2x")) return 2.0;
    return 1.0;
}

}  // namespace

UIImage::~UIImage() { cairo_surface_destroy(surface_); }

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path) {
    // On failure Cairo returns a surface in an error state, not null, so the status has to be
    // asked for.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<UIImage>(new UIImage(surface, scaleOfFile(path)));
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name, const Foundation::NSBundle* bundle) {
    if (bundle == nullptr) return nullptr;
    const std::string stem = endsWith(name, ".png") ? name.substr(0, name.size() - 4) : name;
    if (stem.empty()) return nullptr;
    // A @2x file that is found but cannot be read does not end the search; the plain name is tried
    // next.
    for (const std::string& candidate : {stem + "@2x", stem}) {
        if (const auto path = bundle->pathForResource(candidate, "png", "Images")) {
            if (auto image = imageWithContentsOfFile(*path)) return image;
        }
    }
    return nullptr;
}

std::shared_ptr<UIImage> UIImage::imageWithCairoSurface(cairo_surface_t* surface, CGFloat scale) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || !std::isfinite(scale) || !(scale > 0)) {
        return nullptr;
    }
    cairo_surface_flush(surface);
    // RGB24 stays without alpha; other formats are converted to ARGB32 by the paint below.
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    cairo_surface_t* copy =
        cairo_image_surface_create(format == CAIRO_FORMAT_RGB24 ? format : CAIRO_FORMAT_ARGB32,
                                   cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    cairo_t* cairo = cairo_create(copy);
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    // A failed creation is caught here too, since Cairo ignores drawing on a surface in error.
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    return std::shared_ptr<UIImage>(new UIImage(copy, scale));
}

int UIImage::pixelWidth() const { return cairo_image_surface_get_width(surface_); }

int UIImage::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

CGSize UIImage::size() const { return {pixelWidth() / scale_, pixelHeight() / scale_}; }

void UIImage::drawAtPoint(CGPoint point) const { drawInRect({point, size()}); }

void UIImage::drawInRect(const CGRect& rect) const {
    CGContextRef context = UIGraphicsGetCurrentContext();
    const CGRect r = CGRectStandardize(rect);
    // A zero size on either side would give a division by zero or a scale Cairo refuses, which
    // puts its context into a lasting error state.
    if (!context || context->isSingular() || CGRectIsEmpty(r) || pixelWidth() == 0 || pixelHeight() == 0) return;
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    // Saving does not cover the path, so one left over would otherwise join the clip.
    cairo_new_path(cairo);
    cairo_rectangle(cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_clip(cairo);
    cairo_translate(cairo, r.origin.x, r.origin.y);
    // User units become pixels: 100 pixels across 50 points scale by 0.5. The clip is set before
    // this, in points, and keeps the padded edges from painting outside the rectangle.
    cairo_scale(cairo, r.size.width / pixelWidth(), r.size.height / pixelHeight());
    cairo_set_source_surface(cairo, surface_, 0, 0);
    // Edge pixels repeat outwards, so a stretched picture keeps hard edges.
    cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_GOOD);
    cairo_paint(cairo);
    cairo_restore(cairo);
}

bool UIImage::writePNGToFile(const std::string& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace Drevik::UIKit
