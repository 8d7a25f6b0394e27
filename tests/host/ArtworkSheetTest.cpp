// The review page of the artwork: every picture on it shows something, and no two are the same.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "host/ArtworkSheet.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"

namespace Drevik::Host {
namespace {

// The pixels of one cell drawn alone, as its control would draw it, at scale 2.
std::string cellPixels(const ArtworkSheetCell& cell) {
    UIKit::UIGraphicsBeginImageContextWithOptions(cell.size, false, 2);
    cell.draw(UIKit::CGRectMake(0, 0, cell.size.width, cell.size.height));
    const auto picture = UIKit::UIGraphicsGetImageFromCurrentImageContext();
    UIKit::UIGraphicsEndImageContext();
    cairo_surface_t* surface = picture->cairoSurface();
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::string pixels;
    for (int y = 0; y < picture->pixelHeight(); ++y) {
        pixels.append(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface) + y * stride),
                      4 * picture->pixelWidth());
    }
    return pixels;
}

// The share of the pixels that stand out from the background they are laid over: some component
// differs by more than 0.03 (the pixels are premultiplied ARGB words). The faintest picture is the
// default look's idle button, whose face is 0.044 lighter than the default container.
double shareStandingOut(const std::string& pixels, const UIKit::UIColor& background) {
    const double backdrop[3] = {background.red(), background.green(), background.blue()};
    std::size_t standingOut = 0;
    for (std::size_t index = 0; index + 4 <= pixels.size(); index += 4) {
        std::uint32_t word;
        std::memcpy(&word, pixels.data() + index, sizeof word);
        const double alpha = (word >> 24) / 255.0;
        for (int component = 0; component < 3; ++component) {
            const double source = ((word >> (16 - 8 * component)) & 0xff) / 255.0;
            if (std::abs(source + backdrop[component] * (1 - alpha) - backdrop[component]) > 0.03) {
                ++standingOut;
                break;
            }
        }
    }
    return static_cast<double>(standingOut) / (pixels.size() / 4);
}

TEST(ArtworkSheet, EveryPictureIsVisibleAndNoTwoAreAlike) {
    const std::shared_ptr<Drevik_PainterImplementation> before = Drevik_Painter::sharedInstance().impl();
    const auto sections = artworkSheetSections();
    std::map<std::string, std::string> seen;  // pixels -> the first cell that drew them
    int cells = 0;
    for (const ArtworkSheetSection& section : sections) {
        Drevik_Painter::setImplimatation(section.look);
        for (const ArtworkSheetRow& row : section.rows) {
            for (const ArtworkSheetCell& cell : row.cells) {
                const std::string name = section.title + " / " + row.title + " / " + cell.label;
                const std::string pixels = cellPixels(cell);
                const UIKit::UIColor background = section.onHeaderColor
                                                      ? Drevik_Painter::sharedInstance().headerColor()
                                                      : Drevik_Painter::sharedInstance().containerBackgroundColor();
                EXPECT_GT(shareStandingOut(pixels, background), 0.01) << name << " does not show on its panel";
                const auto [first, added] = seen.emplace(
                    std::to_string(cell.size.width) + "x" + std::to_string(cell.size.height) + pixels, name);
                EXPECT_TRUE(added) << name << " draws the same as " << first->second;
                ++cells;
            }
        }
    }
    Drevik_Painter::setImplimatation(before);
    // Both looks' controls and the 25 icons in each of their states.
    EXPECT_GT(cells, 300);
}

TEST(ArtworkSheet, ThePageHoldsEverySectionAtScaleTwoAndPutsTheLookBack) {
    const std::shared_ptr<Drevik_PainterImplementation> before = Drevik_Painter::sharedInstance().impl();
    const auto sections = artworkSheetSections();
    ASSERT_EQ(sections.size(), 4u);
    const auto page = renderArtworkSheet(sections, 2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->scale(), 2);
    // The widest block is a row of 25 icons.
    EXPECT_GT(page->size().width, 25 * 36);
    EXPECT_GT(page->size().height, 1000);
    EXPECT_EQ(Drevik_Painter::sharedInstance().impl(), before);
}

}  // namespace
}  // namespace Drevik::Host
