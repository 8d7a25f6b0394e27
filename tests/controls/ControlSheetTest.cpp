/*
 * Renders one sheet of knobs, sliders, switches and selectors with the real painter and checks the
 * calls and the pixels. The fixture's constructor builds the sheet and remembers the frame of each
 * control it adds. The test then renders the sheet once, counts the recorded calls by kind and in
 * total, and probes the picture inside and just outside each remembered frame. On request the
 * picture is also written to disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "controls/Drevik_Ctrl_Switch.hpp"
#include "controls/Drevik_Ctrl_SwitchSelector.hpp"
#include "painter/Painter.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGRect;
using UIKit::CGRectMake;

// A sheet of the kit's controls in their states, as the product look draws them.
class ControlSheet : public ::testing::Test {
protected:
    // The members are ready before this body runs, so the look is already in place when the
    // controls are created and added.
    ControlSheet() {
        background->setBackgroundColor(look->containerBackgroundColor());
        harness.show(background);
        // Knobs: unipolar at 0, 0.5 and 1; bipolar left and right; disabled; the two other styles.
        const float knobPositions[] = {0.0f, 0.5f, 1.0f, 0.25f, 0.75f, 0.6f, 0.3f, 0.8f};
        // Indices 0 to 5 use variation 0; 6 and 7 use variations 1 and 2 through index - 5. The
        // bipolar pair, 3 and 4, sits at 0.25 and 0.75, on either side of the middle.
        for (int index = 0; index < 8; ++index) {
            auto knob = add<Drevik_Ctrl_RotaryKnob>(CGRectMake(10 + index * 70, 10, 60, 60));
            knob->setIsBipole(index == 3 || index == 4);
            knob->setDisabled(index == 5);
            knob->setVariation(index >= 6 ? index - 5 : 0);
            knob->setSnap(0);
            knob->setNormalizedValue(knobPositions[index]);
        }
        // Sliders: vertical at 0, 0.5, 1, bipolar, disabled; horizontal, unipolar and bipolar.
        const float sliderPositions[] = {0.0f, 0.5f, 1.0f, 0.7f, 0.4f};
        for (int index = 0; index < 5; ++index) {
            auto slider = add<Drevik_Ctrl_Slider>(CGRectMake(10 + index * 50, 90, 30, 120));
            slider->setIsBipole(index == 3);
            slider->setDisabled(index == 4);
            slider->setSnap(0);
            slider->setNormalizedValue(sliderPositions[index]);
        }
        for (int index = 0; index < 2; ++index) {
            auto slider = add<Drevik_Ctrl_Slider>(CGRectMake(270, 100 + index * 60, 280, 30));
            slider->setDirection(1);
            slider->setIsBipole(index == 1);
            slider->setSnap(0);
            slider->setNormalizedValue(index == 0 ? 0.3f : 0.8f);
        }
        // Switches of the three styles, off and on, each also pressed.
        for (int index = 0; index < 12; ++index) {
            // Six to a row, in two rows 50 points apart. Index 7 lands in column 1 of row 1, at
            // 60, 280, with variation 7 / 4 = 1, on because 7 is odd, and pressed because 7 % 4 is
            // 3.
            auto toggle = add<Drevik_Ctrl_Switch>(CGRectMake(10 + (index % 6) * 50, 230 + (index / 6) * 50, 40, 40));
            toggle->setVariation(index / 4);
            toggle->setValue(static_cast<float>(index % 2));
            toggle->setPressed(index % 4 >= 2);
        }
        // Selectors at 0 to 3, the last pressed.
        for (int index = 0; index < 4; ++index) {
            auto selector = add<Drevik_Ctrl_SwitchSelector>(CGRectMake(330 + index * 60, 240, 50, 50));
            selector->setMax(3);
            selector->setValue(static_cast<float>(index));
            selector->setPressed(index == 3);
        }
    }

    // Controls go onto the sheet through here, since the test takes both the expected number of
    // calls and the places to probe from the recorded frames. A control added directly would break
    // the total.
    template <class Control>
    std::shared_ptr<Control> add(const CGRect& frame) {
        auto control = std::make_shared<Control>(frame);
        background->addSubview(control);
        frames.push_back(frame);
        return control;
    }

    UIHarness harness{{580, 340}};
    std::shared_ptr<Painter> look = std::make_shared<Painter>(nullptr);
    // Declared after the look because it is built from it; members are initialised in the order of
    // their declaration.
    ScopedRecordingLook painter{look};
    std::shared_ptr<UIKit::UIView> background = std::make_shared<UIKit::UIView>(CGRectMake(0, 0, 580, 340));
    std::vector<CGRect> frames;
};

TEST_F(ControlSheet, DrawsEveryControlWithOnePainterCallInsideItsPlace) {
    // Drops whatever was recorded while the sheet was built, so that the counts belong to the one
    // rendering below.
    painter.clearCalls();
    const std::shared_ptr<UIKit::UIImage> sheet = harness.picture(2);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(painter.look().callsTo("drawKnobWithFrame").size(), 8u);
    EXPECT_EQ(painter.look().callsTo("drawSliderWithFrame").size(), 7u);
    EXPECT_EQ(painter.look().callsTo("drawSwitchWithFrame").size(), 12u);
    EXPECT_EQ(painter.look().callsTo("drawSwitchSelectorWithFrame").size(), 4u);
    // The four kinds add up to 8 + 7 + 12 + 4 = 31, one call for each frame. An equal total also
    // shows that no other painter call was made.
    EXPECT_EQ(painter.calls().size(), frames.size());

    const UIKit::UIColor ground = look->containerBackgroundColor();
    for (const CGRect& frame : frames) {
        SCOPED_TRACE(frame.origin.x);
        SCOPED_TRACE(frame.origin.y);
        // Something is drawn in every place, and nothing just around it.
        int inked = 0;
        // Samples every second point and stays 2 points away from the edges. A switch of 40 by 40
        // gives 18 by 18 = 324 samples, of which more than 10 must differ from the background.
        for (double x = frame.origin.x + 2; x < CGRectGetMaxX(frame) - 2; x += 2) {
            for (double y = frame.origin.y + 2; y < CGRectGetMaxY(frame) - 2; y += 2) {
                if (!colorsMatch(colorAt(*sheet, {x, y}), ground, 0.02)) ++inked;
            }
        }
        EXPECT_GT(inked, 10);
        // The probes lie 3 points beyond the middle of each side. Neighbouring controls are at
        // least 10 points apart, so a probe falls in the gap and not on the next control; a
        // tighter layout would break this check.
        for (const UIKit::CGPoint outside : {UIKit::CGPoint{frame.origin.x - 3, CGRectGetMidY(frame)},
                                             {CGRectGetMaxX(frame) + 3, CGRectGetMidY(frame)},
                                             {CGRectGetMidX(frame), frame.origin.y - 3},
                                             {CGRectGetMidX(frame), CGRectGetMaxY(frame) + 3}}) {
            EXPECT_TRUE(colorAtIs(*sheet, outside, ground));
        }
    }
    // DREVIK_TEST_PICTURES names a folder that keeps the sheet for a look.
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        // Creates missing parent folders as well and accepts a folder that already exists. With
        // the variable unset or empty nothing is written.
        std::filesystem::create_directories(kept);
        EXPECT_TRUE(sheet->writePNGToFile((std::filesystem::path(kept) / "controls-sheet.png").string()));
    }
}

}  // namespace
}  // namespace Drevik::Test
