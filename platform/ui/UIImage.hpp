#ifndef DREVIK_PLATFORM_UI_UIIMAGE_HPP
#define DREVIK_PLATFORM_UI_UIIMAGE_HPP

#include <memory>
#include <string>

#include "platform/ui/CGGeometry.hpp"

typedef struct _cairo_surface cairo_surface_t;

namespace Drevik::Foundation {
class NSBundle;
}

namespace Drevik::UIKit {

// A picture: pixels that no longer change and the scale, pixels per point, they were made for.
// Held in shared pointers; made from a PNG file, a copy of a Cairo image surface or an image
// context. Main thread only.
class UIImage {
public:
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;
    ~UIImage();

    // The PNG file, at scale 2 when its name ends in @2x (3 for @3x), else 1; none when it cannot
    // be read as a PNG picture.
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // Images/NAME@2x.png of the bundle's resources at scale 2, else Images/NAME.png at scale 1
    // (a trailing .png of the name is dropped); none without a bundle or such a file.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name, const Foundation::NSBundle* bundle);
    // A copy of what the image surface holds now, at the scale; none for a surface that is not a
    // usable image surface or a scale that is not a positive number.
    static std::shared_ptr<UIImage> imageWithCairoSurface(cairo_surface_t* surface, CGFloat scale);

    // In points: the pixels divided by the scale.
    CGSize size() const;
    CGFloat scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // The pixels, as an image surface of premultiplied ARGB (or RGB) words; not to be drawn into.
    cairo_surface_t* cairoSurface() const { return surface_; }

    // Into the current graphics context (nothing without one): at its size from the point, or
    // stretched to fill the rectangle.
    void drawAtPoint(CGPoint point) const;
    void drawInRect(const CGRect& rect) const;

    // Writes the picture as a PNG file; false when it cannot be written.
    bool writePNGToFile(const std::string& path) const;

private:
    UIImage(cairo_surface_t* surface, CGFloat scale) : surface_(surface), scale_(scale) {}

    cairo_surface_t* surface_;
    CGFloat scale_;
};

}  // namespace Drevik::UIKit

#endif
