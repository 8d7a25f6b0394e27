// The default look's colours, its command-button rule and its item placeholder.
#include <gtest/gtest.h>

#include <string>

#include "painter/Drevik_PainterImplementation.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Palette = UIColor_Drevik;
using Test::boundingBoxOfColor;
using Test::colorAtIs;
using Test::drawPicture;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Look = Drevik_PainterImplementation;

using Button = Test::CommandButtonStub;

TEST(DefaultLook, ColourTable) {
    Look look;
    struct Case {
        const char* name;
        UIColor (Look::*color)();
        UIColor expected;
    };
    const float headerGrey = 230.0f / 255.0f;
    const Case cases[] = {
        {"container background", &Look::containerBackgroundColor, UIColor::lightGrayColor()},
        {"label text", &Look::labelTextColor, UIColor::blackColor()},
        {"header", &Look::headerColor, Palette::drevikUltraLightGrayColor()},
        {"sound-preset button background", &Look::soundPresetButtonBackgroundColor, UIColor::lightGrayColor()},
        {"sound-preset button text", &Look::soundPresetButtonForegroundColor, UIColor::blackColor()},
        {"editor container", &Look::editorContainerBackgroundColor, UIColor::lightGrayColor()},
        {"keyboard background", &Look::keyboardBackgroundColor, UIColor::blackColor()},
        {"popover background", &Look::popoverBackgroundColor, UIColor::lightGrayColor()},
        {"popover header", &Look::popoverHeaderColor, UIColor::colorWithRed(headerGrey, headerGrey, headerGrey, 1)},
        {"common panel background", &Look::commonParmBackgroundColor, UIColor::clearColor()},
        {"common panel labels", &Look::commonParmLabelColor, UIColor::blackColor()},
        {"common panel button text", &Look::commonParmButtonTextColor, UIColor::blackColor()},
        {"arpeggiator container", &Look::arpeggiatorContainerBackgroundColor, UIColor::lightGrayColor()},
        {"arpeggiator header", &Look::arpeggiatorContainerHeaderColor, UIColor::lightGrayColor()},
        {"arpeggiator numbers", &Look::arpeggiatorNumericIndicatorColor, UIColor::blackColor()},
        {"tint", &Look::tintColor, Palette::drevikBlueColor()},
    };
    for (const Case& c : cases) EXPECT_EQ((look.*c.color)(), c.expected) << c.name;
    EXPECT_EQ(look.popoverHeaderColor().red(), 0.9019607901573181);
    EXPECT_EQ(look.keyboardScrollBarHeight(), 15);
    EXPECT_EQ(look.headerTitleImage(), nullptr);
    EXPECT_EQ(look.commonParmBackgroundImage(), nullptr);
    EXPECT_EQ(look.arpeggiatorBackgroundImage(), nullptr);
    EXPECT_EQ(look.core(), nullptr);
}

TEST(DefaultLook, DerivedColoursFollowASubclasssBaseColours) {
    class TwoBaseColours : public Look {
    public:
        UIColor containerBackgroundColor() override { return UIColor::purpleColor(); }
        UIColor labelTextColor() override { return UIColor::orangeColor(); }
    } look;
    for (UIColor (Look::*derived)() :
         {&Look::editorContainerBackgroundColor, &Look::popoverBackgroundColor,
          &Look::arpeggiatorContainerBackgroundColor, &Look::arpeggiatorContainerHeaderColor}) {
        EXPECT_EQ((look.*derived)(), UIColor::purpleColor());
    }
    for (UIColor (Look::*derived)() : {&Look::soundPresetButtonForegroundColor, &Look::commonParmLabelColor,
                                       &Look::commonParmButtonTextColor, &Look::arpeggiatorNumericIndicatorColor}) {
        EXPECT_EQ((look.*derived)(), UIColor::orangeColor());
    }
    // Not derived: they stay.
    EXPECT_EQ(look.keyboardBackgroundColor(), UIColor::blackColor());
    EXPECT_EQ(look.soundPresetButtonBackgroundColor(), UIColor::lightGrayColor());
    EXPECT_EQ(look.headerColor(), Palette::drevikUltraLightGrayColor());
}

TEST(DefaultLook, CommandButtonColoursByState) {
    // State bits: 1 highlighted, 2 disabled, 4 selected.
    struct Case {
        const char* imageName;
        std::uint64_t state;
        UIColor foreground, background;
    };
    const UIColor clear = UIColor::clearColor();
    const UIColor plate = Palette::drevikLightGrayColor();
    const Case cases[] = {
        {"Home", 0, Palette::drevikDarkBlueColor(), clear},
        {"Home", 1, Palette::drevikUltraLightGrayColor(), clear},
        {"Home", 2, Palette::drevikLightGrayColor(), clear},
        {"Home", 3, Palette::drevikLightGrayColor(), clear},
        {"Home", 4, Palette::drevikRedColor(), plate},
        {"Home", 5, Palette::drevikOrangeColor(), plate},
        {"Home", 6, Palette::drevikUltraLightGrayColor(), clear},
        {"Home", 7, Palette::drevikUltraLightGrayColor(), clear},
        {"Alt", 0, Palette::drevikDarkBlueColor(), clear},
        {"Alt", 4, Palette::drevikDarkBlueColor(), plate},
        {"Alt", 5, Palette::drevikUltraLightGrayColor(), plate},
        {"Alt", 6, Palette::drevikUltraLightGrayColor(), clear},
        {"Alt", 2, Palette::drevikLightGrayColor(), clear},
        // The name is matched exactly.
        {"alt", 4, Palette::drevikRedColor(), plate},
        {"Alt ", 5, Palette::drevikOrangeColor(), plate},
        {"", 4, Palette::drevikRedColor(), plate},
    };
    Look look;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.imageName << "\" state " << c.state);
        for (const int variation : {0, 1}) {
            const Button button(c.imageName, variation);
            EXPECT_EQ(look.commandButtonForegroundColorWithState(button, c.state), c.foreground);
            EXPECT_EQ(look.commandButtonBackgroundColorWithState(button, c.state), c.background);
        }
    }
}

TEST(DefaultLook, ImagePlaceholderIsAGreyByStateAndItsCaptionAtTheViewsOrigin) {
    struct Case {
        bool pressed, disabled;
        float level;
    };
    const Case cases[] = {{false, false, 0.8f}, {true, false, 0.6f}, {false, true, 0.4f}, {true, true, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Look look;
        const auto picture = drawPicture({100, 60}, 2, [&] {
            look.drawImageWithFrame(CGRectMake(40, 30, 50, 20), 3, true, c.pressed, c.disabled, 0, 2);
        });
        EXPECT_TRUE(colorAtIs(*picture, {85, 45}, UIColor::colorWithRed(c.level, c.level, c.level, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {20, 45}, UIColor::clearColor()));
        // The caption, black in the system font of 10 points, at (0, 0) of the view.
        const auto caption = drawPicture({100, 60}, 2, [] {
            UIKit::NSStringAttributes attributes;
            attributes.font = UIKit::UIFont::systemFontOfSize(10);
            UIKit::drawAtPoint("img:3:0,2", {0, 0}, attributes);
        });
        const UIKit::CGRect ink = boundingBoxOfColor(*picture, UIColor::blackColor(), 0.1);
        EXPECT_EQ(ink, boundingBoxOfColor(*caption, UIColor::blackColor(), 0.1));
        EXPECT_LT(ink.origin.x, 2);
        EXPECT_LT(ink.origin.y, 4);
    }
}

}  // namespace
}  // namespace Drevik
