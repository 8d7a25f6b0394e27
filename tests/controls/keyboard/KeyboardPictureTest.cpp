#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/Painter.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using Test::colorAtIs;
using Test::UIHarness;
using UIKit::CGFloat;
using UIKit::CGRect;
using UIKit::UIColor;

// The keyboard as the main screen shows it, in the product look: white keys 40 points wide from
// note 48 at the left edge, a bar above, notes 60 and 66 lit from outside and 72 held.
TEST(KeyboardPicture, ReadsAsAPianoKeyboardWithItsBarInTheProductLookAtScaleOneAndTwo) {
    const Drevik::Test::ScopedPainterLook look(std::make_shared<Painter>(nullptr));
    UIHarness harness({600, 130});
    auto area = std::make_shared<UIKit::UIView>(CGRect{0, 0, 600, 130});
    area->setBackgroundColor(Drevik_Painter::sharedInstance().keyboardBackgroundColor());
    const double barHeight = Drevik_Painter::sharedInstance().keyboardScrollBarHeight();
    auto keyboard =
        std::make_shared<Drevik_KeyboardScrollView>(CGRect{0, 0, 600, 130}, 8, 1, 40.0, true, barHeight, false);
    area->addSubview(keyboard);
    harness.show(area);
    keyboard->scrollToNoteNumber(48, false);
    keyboard->noteOn(60, 100);
    keyboard->noteOn(66, 100);
    keyboard->hold(72, true);

    // DREVIK_TEST_PICTURES names a folder that keeps the pictures for a look.
    const char* kept = std::getenv("DREVIK_TEST_PICTURES");
    for (const CGFloat scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const auto picture = harness.picture(scale);
        ASSERT_NE(picture, nullptr);
        if (kept != nullptr && *kept != '\0') {
            std::filesystem::create_directories(kept);
            picture->writePNGToFile((std::filesystem::path(kept) / (scale == 1 ? "keyboard.png" : "keyboard@2x.png")));
        }
        const double top = barHeight;
        const double bottom = 130;
        EXPECT_TRUE(colorAtIs(*picture, {20, bottom - 10}, UIColor::whiteColor()));             // C 48
        EXPECT_TRUE(colorAtIs(*picture, {39.5, bottom - 10}, UIColor::darkGrayColor()));        // the gap after it
        EXPECT_TRUE(colorAtIs(*picture, {38, top + 30}, UIColor::colorWithWhite(0.109, 1)));    // C# 49
        EXPECT_TRUE(colorAtIs(*picture, {300, bottom - 10}, UIColor::colorWithWhite(0.8, 1)));  // C 60, lit
        EXPECT_TRUE(colorAtIs(*picture, {7 * 40 + 144 + 14, top + 30}, UIColor::colorWithWhite(0.3, 1)));  // F# 66
        EXPECT_TRUE(colorAtIs(*picture, {580, bottom - 23}, UIColor::colorWithRed(1, 0.711, 0, 1)));       // 72 held
        EXPECT_TRUE(colorAtIs(*picture, {10, 7}, UIColor::colorWithWhite(0.2, 1)));                        // the bar
        EXPECT_TRUE(colorAtIs(*picture, {300, 7.5}, UIColor::colorWithWhite(0.36, 1)));                    // its knob
    }
}

}  // namespace
}  // namespace Drevik
