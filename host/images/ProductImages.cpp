/*
 * Collects the editor's pictures as named drawings with sizes in points, and turns them into PNG
 * files. Building the list draws nothing: each entry holds a function that runs when the picture
 * is rendered. Rendering scales a Cairo context so that the same drawing works in points at any
 * pixel scale. Writing checks the names, makes the folder, then renders, encodes and commits one
 * picture at a time.
 */
#include "host/images/ProductImages.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/FileError.hpp"
#include "host/images/ItemPictures.hpp"
#include "host/images/PanelPictures.hpp"
#include "host/images/SurfaceBackground.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"

namespace Drevik::Host {
namespace {

namespace fs = std::filesystem;

// An editor surface's ground, NAME_background, drawn from the surface's layout at its size.
ProductImage surfaceBackground(const std::string& name) {
    const Surface::SurfaceLayout layout = Surface::layOut(Surface::surfaceDesign(name));
    // The layout is captured by value, so the drawing can run after this function returns. It
    // carries its own size, so the two size arguments are ignored.
    return {name + "_background", layout.width, layout.height,
            [layout](cairo_t* cairo, double, double) { drawSurfaceBackground(cairo, layout); }};
}

// The pictures that are not catalog items. Adding one is adding its line.
std::vector<ProductImage> panelImages() {
    return {
        {"headerTitle", 160.0, 32.0, drawHeaderTitle},
        {"commonParam_background", 1024.0, 120.0, drawCommonParamBackground},
        {"arpeggiator_background", 624.0, 500.0, drawArpeggiatorBackground},
        surfaceBackground("EditorSurface_iPad_Plugin"),
        surfaceBackground("EditorSurface_iPad_App"),
        surfaceBackground("EditorSurface_iPhone"),
    };
}

// Ties a catalog to the size and lookup function of its pictures. The catalog is held by reference
// and must outlive the family.
struct ItemFamily {
    const Cendrova::DeviceItemCatalog& catalog;
    double width, height;
    std::optional<PictureDrawing> (*picture)(std::string_view name);
};

// A plain file name: no folder part, nothing that climbs out of the folder.
bool isPlainName(const std::string& name) {
    // The null check matters because the system's file calls stop at the first null, so a name
    // holding one would reach a different file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Cairo hands over the PNG in pieces through this callback, so each call appends to the vector
// passed as the closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<ProductImage> productImages() {
    std::vector<ProductImage> images = panelImages();
    // The catalogs are locals that the families refer to, so they must be declared before the
    // table and stay alive through the loop.
    const Cendrova::OscItemCatalog oscillators;
    const Cendrova::NoiseItemCatalog noises;
    const Cendrova::FilterItemCatalog filters;
    const Cendrova::RouterItemCatalog routings;
    const ItemFamily families[] = {
        {oscillators, ITEM_PICTURE_SIDE, ITEM_PICTURE_SIDE, oscillatorPicture},
        {noises, ITEM_PICTURE_SIDE, ITEM_PICTURE_SIDE, noisePicture},
        {filters, ITEM_PICTURE_SIDE, ITEM_PICTURE_SIDE, filterPicture},
        {routings, ROUTING_PICTURE_WIDTH, ROUTING_PICTURE_HEIGHT, routingPicture},
    };
    for (const ItemFamily& family : families) {
        for (unsigned index = 0; index < family.catalog.size(); ++index) {
            const std::string& name = family.catalog.at(index).name;
            // A lookup that returns nothing gets the name drawn as text. The fallback copies the
            // name, because the drawing outlives the catalogs.
            PictureDrawing draw = family.picture(name).value_or(
                [name](cairo_t* cairo, double width, double height) { drawNamedFallback(cairo, width, height, name); });
            images.push_back({name, family.width, family.height, std::move(draw)});
        }
    }
    return images;
}

// The size in points times the scale gives the pixels: 160 by 32 at scale 2 makes a 320 by 64
// surface. Rounding, not truncating, keeps a product just under a whole number from losing a
// pixel.
CairoSurface renderProductImage(const ProductImage& image, int scale) {
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                    static_cast<int>(std::lround(image.width * scale)),
                                                    static_cast<int>(std::lround(image.height * scale))));
    const CairoContext cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), scale, scale);
    image.draw(cairo.get(), image.width, image.height);
    cairo_surface_flush(surface.get());
    // A Cairo error sticks to the context and turns later calls into no-ops, so one check after
    // drawing also catches a surface that could not be created.
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
        throw FileError(image.name + ": cannot be drawn: " + cairo_status_to_string(cairo_status(cairo.get())));
    }
    return surface;
}

std::string productImageFileName(const std::string& name) { return name + "@2x.png"; }

void writeProductImages(const fs::path& folder, const std::vector<ProductImage>& images) {
    // All names are checked in a pass of their own, so one bad name stops the run before the
    // folder is touched.
    for (const ProductImage& image : images) {
        if (!isPlainName(image.name)) throw FileError("\"" + image.name + "\" is not a picture name");
    }
    std::error_code error;
    // An existing folder is not an error here. The error_code form lets a failure be reported as a
    // FileError with the path.
    fs::create_directories(folder, error);
    if (error) throw FileError(folder.string() + ": cannot make the folder: " + error.message());
    for (const ProductImage& image : images) {
        const CairoSurface surface = renderProductImage(image, PRODUCT_IMAGE_SCALE);
        std::vector<std::uint8_t> png;
        const fs::path target = folder / productImageFileName(image.name);
        // The PNG is completed in memory before the output file is opened, so a failed encoding
        // leaves this target alone. Pictures earlier in the list have been committed by then.
        if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
            throw FileError(target.string() + ": cannot be encoded as PNG");
        }
        TemporaryOutputFile file(target);
        file.write(png);
        file.commit();
    }
}

}  // namespace Drevik::Host
