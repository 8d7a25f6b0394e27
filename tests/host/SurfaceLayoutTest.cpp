// The editor surfaces' layout: every control and caption of the shipped designs inside its panel,
// below the header and clear of its neighbours; designs that do not fit are refused with what is
// wrong; a voice parameter without a control is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "host/images/ProductImages.hpp"
#include "host/images/SurfaceBackground.hpp"
#include "host/surface/SurfaceInterfaceFile.hpp"
#include "host/surface/SurfaceLayout.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Host::Surface {
namespace {

// An edge exactly on the margin still counts as inside. With a margin of 0 the inner rectangle may
// share the outer one's edges.
bool inside(const Rect& inner, const Rect& outer, double margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.right() <= outer.right() - margin &&
           inner.bottom() <= outer.bottom() - margin;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Position, then size, for failure messages.
std::string describe(const Rect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

TEST(SurfaceLayout, EveryControlAndCaptionOfEverySurfaceLiesInsideItsPanelAndClearOfTheOthers) {
    for (const SurfaceDesign& design : surfaceDesigns()) {
        SCOPED_TRACE(design.name);
        const SurfaceLayout layout = layOut(design);
        // Stops if a panel is missing, since the loops below check only the panels that are there.
        ASSERT_EQ(layout.panels.size(), panelContents().size());
        for (const PlacedPanel& panel : layout.panels) {
            SCOPED_TRACE(panel.title);
            // The part of the panel below its header. Measuring against this rather than the whole
            // frame is what keeps controls out of the title bar.
            const Rect body{panel.frame.x, panel.header.bottom(), panel.frame.width,
                            panel.frame.height - panel.header.height};
            // Collected across all groups of the panel, so items of different groups are compared
            // as well, and a caption is compared with its own control.
            std::vector<Rect> taken;
            for (const PlacedGroup& group : panel.groups) {
                for (const PlacedItem& item : group.items) {
                    for (const Rect& rect : {item.control, item.caption}) {
                        EXPECT_TRUE(inside(rect, body, 2)) << describe(rect) << " outside " << describe(body);
                        for (const Rect& other : taken) EXPECT_FALSE(overlap(rect, other)) << describe(rect);
                        // Added only after the comparisons, or the rectangle would overlap itself.
                        taken.push_back(rect);
                    }
                    // Whole points, so pictures meet the pixels.
                    EXPECT_EQ(item.control.x, static_cast<int>(item.control.x));
                    EXPECT_EQ(item.control.y, static_cast<int>(item.control.y));
                }
            }
            // Only pair modules are checked for a selector and a copy button. Both must fit in the
            // header, and the title has to end before the copy button begins.
            if (moduleFacts(panel.module).isPair()) {
                EXPECT_TRUE(inside(panel.selector, panel.header, 0)) << describe(panel.selector);
                EXPECT_TRUE(inside(panel.copyButton, panel.header, 0)) << describe(panel.copyButton);
                EXPECT_LE(panel.titleFrame.right(), panel.copyButton.x);
            }
        }
        for (const FlowMark& flow : layout.flows) {
            // In the gap between two panels, in none of them.
            for (const PlacedPanel& panel : layout.panels) {
                // A mark may run in either direction, so the smaller coordinates give its corner.
                // A straight one has no extent across its run and gets half a point: from (580,
                // 80) to (586, 80) becomes 6 by 0.5.
                const Rect mark{std::min(flow.x1, flow.x2), std::min(flow.y1, flow.y2),
                                std::max(std::abs(flow.x2 - flow.x1), 0.5), std::max(std::abs(flow.y2 - flow.y1), 0.5)};
                EXPECT_FALSE(overlap(mark, panel.frame)) << panel.title;
            }
        }
    }
}

TEST(SurfaceLayout, ADesignThatDoesNotFitIsRefusedWithWhatIsWrong) {
    const SurfaceDesign& good = surfaceDesign("EditorSurface_iPad_Plugin");
    // Gives the error's text, or an empty string when the design is accepted. Any other kind of
    // exception passes through and fails the test.
    const auto refusal = [](const SurfaceDesign& design) {
        try {
            layOut(design);
        } catch (const LayoutError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // Works on a copy, so good stays intact for the next case. Only the frame of the given module
    // is replaced.
    const auto changed = [&good](Module module, Rect frame) {
        SurfaceDesign design = good;
        for (PanelPlacement& placement : design.panels) {
            if (placement.module == module) placement.frame = frame;
        }
        return design;
    };
    // Each of these four cases changes a single frame and expects a different complaint: too low,
    // too narrow, overlapping, off the surface. A frame may break several rules at once, so the
    // text searched for also fixes which one has to be reported.
    EXPECT_NE(refusal(changed(Module::Filter, {586, 4, 232, 150})).find("filter panel needs"), std::string::npos);
    EXPECT_NE(refusal(changed(Module::Amp, {824, 4, 120, 138})).find("points across"), std::string::npos);
    EXPECT_NE(refusal(changed(Module::Amp, {824, 4, 196, 200})).find("overlaps"), std::string::npos);
    EXPECT_NE(refusal(changed(Module::Delay, {824, 146, 196, 200})).find("outside the surface"), std::string::npos);

    SurfaceDesign missing = good;
    // Removes whichever panel the design lists last; the expected text does not depend on which it
    // is.
    missing.panels.pop_back();
    EXPECT_NE(refusal(missing).find("has no"), std::string::npos);
    SurfaceDesign apart = good;
    // Replaces all flows with one between two panels that have no facing edges for an arrow to
    // join.
    apart.flows = {{Module::Oscillator, Module::Delay}};
    EXPECT_NE(refusal(apart).find("do not face"), std::string::npos);
    // The unchanged design passes, which shows that the refusals above come from the changes
    // alone.
    EXPECT_EQ(refusal(good), "");
}

TEST(SurfaceInterfaceFile, AVoiceParameterWithoutAControlIsNamed) {
    ParameterManager parameters("test", 2);
    // Constructed for its effect on the manager, which holds the product's parameters from here
    // on. It is declared after the manager and so is destroyed before it.
    const Cendrova::Parameters product(&parameters);
    const SurfaceLayout layout = layOut(surfaceDesign("EditorSurface_iPad_Plugin"));
    // Has to pass before the extra parameter exists; otherwise the error expected below could have
    // another cause.
    EXPECT_NO_THROW(checkEveryVoiceParameterHasAControl(layout, parameters));

    // Joins the same manager under an id for which the layout, made earlier, has no control.
    const Parameter_UFloat extra(&parameters, 15260, "Filter(2) Extra", "FLT_2_EXTRA", 0.0f, 0.0f, 1.0f,
                                 Parameter::Options::NONE, SerializeWhat::SOUND, 0);
    try {
        checkEveryVoiceParameterHasAControl(layout, parameters);
        // Reached only if the check did not throw. Recording a failure does not raise a
        // LayoutError, so the handler below is not entered.
        ADD_FAILURE() << "no error";
    } catch (const LayoutError& error) {
        // The message must contain the id, so that whoever added the parameter can tell which
        // control is lacking.
        EXPECT_NE(std::string(error.what()).find("15260"), std::string::npos) << error.what();
    }
}

TEST(SurfaceInterfaceFile, ControlsAreChosenByTheirParametersType) {
    ParameterManager parameters("test", 2);
    const Cendrova::Parameters product(&parameters);
    // The layout supplies places and the manager the parameter types, so the product's parameters
    // have to be registered before this call.
    const std::string file = surfaceInterfaceFile(layOut(surfaceDesign("EditorSurface_iPad_Plugin")), parameters);
    // The envelope's polarity is on/off, the amplifier's LFO target one of two, the delay's times
    // integers a knob steps through.
    for (const char* expected :
         {R"(<object class="Drevik_Ctrl_Switch" tag="10")", R"(<object class="Drevik_Ctrl_SwitchSelector" tag="21")",
          R"(<object class="Drevik_Ctrl_RotaryKnob" tag="20")", R"(<object class="Drevik_Ctrl_Label" tag="20")",
          R"(<object class="Drevik_Ctrl_Image" tag="10100")"}) {
        // Searches the text literally, so class must come directly before tag in the written file.
        // Tag 20 is expected twice, once on a knob and once on a label.
        EXPECT_NE(file.find(expected), std::string::npos) << expected;
    }
}

// The colour of the pixel at the point of a picture drawn at the scale, as 0..255 components.
struct Pixel {
    int red, green, blue;
};
// Takes coordinates in points, not pixels. At scale 2 the point (3, 10) is read from row 20,
// column 6, which is 24 bytes into that row. The picture must be an image surface with 32-bit
// pixels, and the point must lie within it.
Pixel pixelAt(cairo_surface_t* picture, double x, double y, int scale) {
    // cairo requires a flush before the pixel memory is read directly, as drawing may still be
    // pending.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    // The distance between rows comes from cairo, since a row may be padded beyond its pixels.
    const int stride = cairo_image_surface_get_stride(picture);
    // Read as one native word, so the shifts below find red, green and blue whatever the machine's
    // byte order.
    const auto word = *reinterpret_cast<const std::uint32_t*>(data + static_cast<int>(y * scale) * stride +
                                                              static_cast<int>(x * scale) * 4);
    return {static_cast<int>((word >> 16) & 0xff), static_cast<int>((word >> 8) & 0xff), static_cast<int>(word & 0xff)};
}

// Accepts a difference of up to 8 per component, which leaves room for rounding and slight
// shading. A component of 0.5 becomes 128 and matches 120 to 136. Returning an AssertionResult
// puts both colours into the failure message.
testing::AssertionResult near(Pixel pixel, const Colour& colour) {
    const int red = static_cast<int>(std::lround(colour.red * 255)),
              green = static_cast<int>(std::lround(colour.green * 255)),
              blue = static_cast<int>(std::lround(colour.blue * 255));
    if (std::abs(pixel.red - red) <= 8 && std::abs(pixel.green - green) <= 8 && std::abs(pixel.blue - blue) <= 8) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << pixel.red << ", " << pixel.green << ", " << pixel.blue << ") against ("
                                       << red << ", " << green << ", " << blue << ")";
}

TEST(SurfaceBackground, ThePictureHasThePanelsTheReadOutsDisplayAndTheFlowArrowsWhereTheLayoutPutsThem) {
    for (const SurfaceDesign& design : surfaceDesigns()) {
        SCOPED_TRACE(design.name);
        const std::vector<ProductImage> images = productImages();
        const auto image = std::find_if(images.begin(), images.end(), [&](const ProductImage& candidate) {
            return candidate.name == design.name + "_background";
        });
        // Must hold before the iterator is dereferenced below.
        ASSERT_NE(image, images.end());
        EXPECT_EQ(image->width, design.width);
        EXPECT_EQ(image->height, design.height);
        // The scale used here and the 2 handed to pixelAt have to agree; otherwise the samples
        // would be taken at the wrong places.
        const CairoSurface picture = renderProductImage(*image, PRODUCT_IMAGE_SCALE);
        const SurfaceLayout layout = layOut(design);
        // Near the surface's corner, where the background has to show between the edge and the
        // panels.
        EXPECT_TRUE(near(pixelAt(picture.get(), 1, 1, 2), Theme::CONTAINER));
        for (const PlacedPanel& panel : layout.panels) {
            SCOPED_TRACE(panel.title);
            // Samples the panel close to its lower left corner, and the header near its left end
            // at half height. Anything of another colour drawn over those points would fail the
            // check.
            EXPECT_TRUE(
                near(pixelAt(picture.get(), panel.frame.x + 3, panel.frame.bottom() - 3, 2), SurfaceTheme::PANEL));
            EXPECT_TRUE(near(pixelAt(picture.get(), panel.frame.x + 3, panel.header.y + panel.header.height / 2, 2),
                             SurfaceTheme::HEADER));
            for (const PlacedGroup& group : panel.groups) {
                for (const PlacedItem& item : group.items) {
                    // Of all the items, only pitch read-outs have a display painted into the
                    // background that is checked here.
                    if (item.item.kind != Item::Kind::PitchReadout) continue;
                    EXPECT_TRUE(
                        near(pixelAt(picture.get(), item.control.x + 3, item.control.y + 3, 2), SurfaceTheme::READOUT));
                }
            }
        }
        for (const FlowMark& flow : layout.flows) {
            // The midpoint lies on the arrow whether it runs across or down: ends at x 580 and 586
            // are sampled at 583.
            EXPECT_TRUE(
                near(pixelAt(picture.get(), (flow.x1 + flow.x2) / 2, (flow.y1 + flow.y2) / 2, 2), Theme::ORANGE));
        }
    }
}

}  // namespace
}  // namespace Drevik::Host::Surface
