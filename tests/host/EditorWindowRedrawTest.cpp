// The editor window draws again only what changed: a finger turning one knob of the editor surface
// redraws that knob's few pixels, an idle window nothing, and the frame kept so stays equal, pixel
// for pixel, to the whole window drawn afresh.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "host/EditorWindow.hpp"
#include "host/InstrumentHost.hpp"
#include "platform/ui/UIWindow.hpp"
#include "plugin/Drevik_Plugin_AUViewController.hpp"
#include "screens/EditorSurfaceView.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::ScopedEnvironment;
using Test::TemporaryHome;

// How many pixels of the two opaque RGB24 surfaces of one size differ.
long differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) return -1;
    long differing = 0;
    for (int y = 0; y < height; ++y) {
        const auto* rowA = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a) +
                                                                  y * cairo_image_surface_get_stride(a));
        const auto* rowB = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b) +
                                                                  y * cairo_image_surface_get_stride(b));
        // RGB24 leaves the top byte undefined.
        for (int x = 0; x < width; ++x) differing += ((rowA[x] ^ rowB[x]) & 0x00FFFFFFu) != 0;
    }
    return differing;
}

// The instrument's editor in its window, as drevik play shows it, in a fresh home.
class EditorWindowRedraw : public ::testing::TestWithParam<double> {
protected:
    EditorWindowRedraw() {
        Host::runMainThread(0.0);
        traverseDescendantWithClass<EditorSurfaceView>(window.window(), [&](EditorSurfaceView& surface) {
            traverseDescendantWithClass<Drevik_Ctrl_RotaryKnob>(surface, [&](Drevik_Ctrl_RotaryKnob& found) {
                if (knob == nullptr) knob = &found;
            });
        });
    }
    ~EditorWindowRedraw() override { window.window().cancelAllTouches(); }

    CGPoint knobCentre() const {
        const CGRect bounds = knob->bounds();
        return knob->convertPointToView({CGRectGetMidX(bounds), CGRectGetMidY(bounds)}, nullptr);
    }

    static bool prepare(ScopedEnvironment& environment) {
        environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR);
        Host::showEditorOfEveryInstrument();
        return true;
    }

    TemporaryHome home;
    ScopedEnvironment environment;
    const bool prepared = prepare(environment);
    Host::InstrumentHost instrument;
    Host::EditorWindow window{instrument.viewController(), instrument.viewController()->preferredContentSize()};
    Drevik_Ctrl_RotaryKnob* knob = nullptr;
};

TEST_P(EditorWindowRedraw, TurningOneKnobRedrawsOnlyItAndTheFrameMatchesAWholeRedraw) {
    const double scale = GetParam();
    ASSERT_NE(knob, nullptr) << "the editor shows no surface knob";
    window.draw(scale);
    // Laid out and drawn, a window nobody touches has nothing more to draw.
    EXPECT_FALSE(window.needsDrawing());
    EXPECT_TRUE(window.draw(scale).empty());

    const CGRect knobFrame = knob->convertRectToView(knob->bounds(), nullptr);
    const float before = knob->normalizedValue();
    const CGPoint centre = knobCentre();
    UIWindow& fingers = window.window();
    fingers.fingerDown(0, centre);
    window.draw(scale);
    for (const double rise : {8.0, 16.0, 24.0}) {
        fingers.fingerMove(0, {centre.x, centre.y - rise});
        const Host::PixelRect drawn = window.draw(scale);
        ASSERT_FALSE(drawn.empty()) << "the knob's turn drew nothing";
        // Within the knob's frame, give or take the pixel its edges round out to.
        EXPECT_GE(drawn.x, int(knobFrame.origin.x * scale) - 1);
        EXPECT_GE(drawn.y, int(knobFrame.origin.y * scale) - 1);
        EXPECT_LE(drawn.x + drawn.width, int(CGRectGetMaxX(knobFrame) * scale) + 2);
        EXPECT_LE(drawn.y + drawn.height, int(CGRectGetMaxY(knobFrame) * scale) + 2);
    }
    fingers.fingerUp(0);
    window.draw(scale);
    EXPECT_NE(knob->normalizedValue(), before) << "the finger did not turn the knob";

    const std::shared_ptr<UIImage> whole = window.picture(scale);
    EXPECT_EQ(differingPixels(window.frame(), whole->cairoSurface()), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorWindowRedraw, ::testing::Values(1.0, 1.5));

}  // namespace
}  // namespace Drevik
