/*
 * Checks the PNG pictures the build leaves in its resources folder against the engine's catalogs,
 * and the functions that draw and write such pictures. catalogItems supplies names and sizes,
 * builtImage turns a name into a file path, and readPicture decodes the file through cairo into a
 * Picture, which owns a copy of the pixels and so outlives the surface. Tests that read built
 * files need the resources to be generated first. The last two tests need none: they draw or write
 * pictures themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/FileError.hpp"
#include "host/images/CairoHandles.hpp"
#include "host/images/ItemPictures.hpp"
#include "host/images/ProductImages.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

namespace fs = std::filesystem;
using Drevik::Host::CairoSurface;
using Drevik::Host::ProductImage;

// A picture's size and its premultiplied ARGB words, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    // No bounds check: x and y must lie inside the picture. y is widened first so that the product
    // is not computed in int.
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Rows are copied one by one because cairo's stride is in bytes and may exceed four times the
// width; the copy has no padding, which is what at() counts on. The surface must have four-byte
// pixels.
Picture pictureOf(cairo_surface_t* surface) {
    Picture picture;
    // Finishes pending drawing, so the bytes read below are up to date.
    cairo_surface_flush(surface);
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
    }
    return picture;
}

Picture readPicture(const fs::path& file) {
    const CairoSurface surface(cairo_image_surface_create_from_png(file.c_str()));
    // cairo reports a failed load through the surface's status, not a null pointer. The empty
    // picture returned then lets a test go on to its other files.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        ADD_FAILURE() << file << " does not read as PNG";
        return {};
    }
    return pictureOf(surface.get());
}

fs::path builtImage(const std::string& name) {
    return fs::path(DREVIK_BUILD_RESOURCES_DIR) / "Images" / Drevik::Host::productImageFileName(name);
}

// Pixels whose colour differs by more than a faint shade in some channel.
int differingPixels(const Picture& a, const Picture& b) {
    // Both pictures must have the same size, since a's count also indexes b. 0xff404040 against
    // 0xff404080 counts, as blue differs by 64; a difference of exactly 40 does not. The break
    // counts a pixel once however many channels differ.
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int difference = int((a.pixels[i] >> shift) & 0xff) - int((b.pixels[i] >> shift) & 0xff);
            if (std::abs(difference) > 40) {
                ++count;
                break;
            }
        }
    }
    return count;
}

struct CatalogItem {
    std::string name;
    int width, height;  // pixels at scale 2
};

// Every item of the engine's four catalogs, with the pixel size of its picture.
std::vector<CatalogItem> catalogItems() {
    std::vector<CatalogItem> items;
    const auto add = [&](const Drevik::Cendrova::DeviceItemCatalog& catalog, int width, int height) {
        for (unsigned i = 0; i < catalog.size(); ++i) items.push_back({catalog.at(i).name, width, height});
    };
    add(Drevik::Cendrova::OscItemCatalog(), 120, 120);
    add(Drevik::Cendrova::NoiseItemCatalog(), 120, 120);
    add(Drevik::Cendrova::FilterItemCatalog(), 120, 120);
    add(Drevik::Cendrova::RouterItemCatalog(), 160, 120);
    return items;
}

TEST(ProductImages, TheBuildHoldsAPictureOfEveryCatalogItemAndPanelAtScaleTwo) {
    const auto items = catalogItems();
    // The sum is 62; an item added to a catalog or taken away has to change it here as well.
    ASSERT_EQ(items.size(), 28u + 7u + 7u + 20u);
    std::vector<CatalogItem> expected = items;
    expected.insert(
        expected.end(),
        {{"headerTitle", 320, 64}, {"commonParam_background", 2048, 240}, {"arpeggiator_background", 1248, 1000}});
    for (const auto& [name, width, height] : expected) {
        const Picture picture = readPicture(builtImage(name));
        EXPECT_EQ(picture.width, width) << name;
        EXPECT_EQ(picture.height, height) << name;
    }
}

TEST(ProductImages, EveryCatalogItemHasADrawingOfItsOwn) {
    const auto has = [](const Drevik::Cendrova::DeviceItemCatalog& catalog, auto picture) {
        for (unsigned i = 0; i < catalog.size(); ++i) EXPECT_TRUE(picture(catalog.at(i).name)) << catalog.at(i).name;
    };
    has(Drevik::Cendrova::OscItemCatalog(), Drevik::Host::oscillatorPicture);
    has(Drevik::Cendrova::NoiseItemCatalog(), Drevik::Host::noisePicture);
    has(Drevik::Cendrova::FilterItemCatalog(), Drevik::Host::filterPicture);
    has(Drevik::Cendrova::RouterItemCatalog(), Drevik::Host::routingPicture);
}

// Pairs of equal size are compared once each. A 120 by 120 picture has 14400 pixels, so more than
// 288 must differ; at 160 by 120 it is more than 384 of 19200.
TEST(ProductImages, PicturesOfDifferentItemsDifferClearly) {
    std::vector<std::pair<std::string, Picture>> pictures;
    for (const auto& item : catalogItems()) pictures.emplace_back(item.name, readPicture(builtImage(item.name)));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            const auto& [nameA, a] = pictures[i];
            const auto& [nameB, b] = pictures[j];
            // differingPixels needs equal sizes, and an unreadable picture has already failed in
            // readPicture.
            if (a.width != b.width || a.height != b.height || a.pixels.empty()) continue;
            // At least 2 % of the picture in another colour: more than a caption's digit.
            EXPECT_GT(differingPixels(a, b), int(a.pixels.size() / 50)) << nameA << " and " << nameB;
        }
    }
}

// The drawn part of a picture: pixels brighter than the dark tile.
int brightPixels(const Picture& picture) {
    int count = 0;
    for (const std::uint32_t pixel : picture.pixels) {
        const int red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff;
        if (red > 120 || green > 120) ++count;
    }
    return count;
}

TEST(ProductImages, AnItemNoDrawingKnowsShowsItsNameOnTheTile) {
    const ProductImage unknown{"(O+", 80.0, 60.0, [](cairo_t* cairo, double width, double height) {
                                   Drevik::Host::drawNamedFallback(cairo, width, height, "(O+");
                               }};
    // The surface lives until the end of this statement, which is enough because pictureOf copies
    // the pixels.
    const Picture picture = pictureOf(Drevik::Host::renderProductImage(unknown, 2).get());
    // Stops here on a wrong width, before at() indexes the pixels.
    ASSERT_EQ(picture.width, 160);
    // Opaque dark at the corner, text in the middle.
    EXPECT_EQ(picture.at(3, 3) >> 24, 0xffu);
    EXPECT_GT(brightPixels(picture), 100);
}

TEST(ProductImages, WritesEachPictureUnderItsNameAndRefusesNamesThatLeaveTheFolder) {
    const Drevik::Test::TemporaryHome folder;
    const auto draw = [](cairo_t*, double, double) {};
    Drevik::Host::writeProductImages(folder.path() / "Images",
                                     {{"flt_lp12", 60.0, 60.0, draw}, {"O+NF", 80, 60, draw}});
    EXPECT_EQ(readPicture(folder.path() / "Images" / "flt_lp12@2x.png").width, 120);
    EXPECT_EQ(readPicture(folder.path() / "Images" / "O+NF@2x.png").width, 160);

    // The valid picture comes first in the list, so the names have to be checked before anything
    // is written: otherwise Other would already exist with fine in it.
    for (const std::string bad : {"../escape", "a/b", "..", ""}) {
        EXPECT_THROW(Drevik::Host::writeProductImages(folder.path() / "Other",
                                                      {{"fine", 60.0, 60.0, draw}, {bad, 60.0, 60.0, draw}}),
                     Drevik::Host::FileError)
            << bad;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "Other")) << "nothing is written when a name is refused";
    // Where ../escape would land when taken relative to Other.
    EXPECT_FALSE(fs::exists(folder.path() / "escape@2x.png"));
}

}  // namespace
