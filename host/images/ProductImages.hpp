#ifndef DREVIK_HOST_IMAGES_PRODUCTIMAGES_HPP
#define DREVIK_HOST_IMAGES_PRODUCTIMAGES_HPP

#include <filesystem>
#include <string>
#include <vector>

#include "host/images/CairoHandles.hpp"
#include "host/images/PictureStyle.hpp"

namespace Drevik::Host {

// One picture the editor looks up by name, with its size in points.
struct ProductImage {
    std::string name;
    double width = 0.0, height = 0.0;
    PictureDrawing draw;
};

// Item pictures, in points: square for the oscillator, noise and filter types; 4 : 3 for the
// routings, as the item selector's routing cells are.
inline constexpr double ITEM_PICTURE_SIDE = 60.0;
inline constexpr double ROUTING_PICTURE_WIDTH = 80.0;
inline constexpr double ROUTING_PICTURE_HEIGHT = 60.0;
// Pixels per point of the written files, the scale the editor is shown at.
inline constexpr int PRODUCT_IMAGE_SCALE = 2;

// Every picture: the panels' own, then one per item of the product engine's four catalogs, in
// catalog order, named after the item. An item no drawing knows gets its name as its picture.
std::vector<ProductImage> productImages();

// The picture drawn at the scale, as premultiplied ARGB pixels.
CairoSurface renderProductImage(const ProductImage& image, int scale);

// The file a picture is written to and looked up by: "NAME@2x.png".
std::string productImageFileName(const std::string& name);

// Writes the pictures into the folder (made when missing), each file replaced whole. Throws
// FileError for a name that is not a plain file name (before anything is written) or a file
// that cannot be written.
void writeProductImages(const std::filesystem::path& folder, const std::vector<ProductImage>& images);

}  // namespace Drevik::Host

#endif
