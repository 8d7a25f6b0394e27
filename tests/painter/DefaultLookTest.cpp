// The default look's colours, its command-button rule and its item placeholder.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "painter/artwork/Drevik_StyleKit.hpp"
#include "painter/Drevik_PainterImplementation.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIFont.hpp"
#include "tests/painter/DrawingComparison.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Palette = UIColor_Drevik;
using Test::boundingBoxOfColor;
using Test::colorAtIs;
using Test::DrawingComparison;
using Test::drawPicture;
using Test::expectDrawsAsItsArtwork;
using Test::picturesMatch;
using Kit = Drevik_StyleKit;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;
using Look = Drevik_PainterImplementation;

using Button = Test::CommandButtonStub;

// A table pairs a pointer to each colour getter with the colour it must return, and the defaults
// that are not colours follow one by one. Several entries share light grey or black; whether such
// a colour follows another getter or merely equals it is settled by the subclass test below.
TEST(DefaultLook, ColourTable) {
    Look look;
    struct Case {
        const char* name;
        // A getter fits the table only with exactly this signature. The getters that return an
        // image, a height or the core have other return types and are checked after the loop.
        UIColor (Look::*color)();
        UIColor expected;
    };
    // The division is done in float. The nearest float to 230/255, widened to double, is
    // 0.9019607901573181, whereas a double division would give 0.9019607843137255, a different
    // number in an exact comparison.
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
    // The brackets around look.*c.color are needed because a call binds more tightly than .* does.
    // A mismatch does not end the loop, and the streamed name tells which entry it was.
    for (const Case& c : cases) EXPECT_EQ((look.*c.color)(), c.expected) << c.name;
    EXPECT_EQ(look.popoverHeaderColor().red(), 0.9019607901573181);
    EXPECT_EQ(look.keyboardScrollBarHeight(), 15);
    // The default look supplies no pictures, so null is a regular answer here and callers must be
    // ready for it, just as they must when no look is installed.
    EXPECT_EQ(look.headerTitleImage(), nullptr);
    EXPECT_EQ(look.commonParmBackgroundImage(), nullptr);
    EXPECT_EQ(look.arpeggiatorBackgroundImage(), nullptr);
    EXPECT_EQ(look.core(), nullptr);
}

// Overrides the two base getters and asks the others again. A derived getter has to call the
// virtual base getter on each request; one that returned light grey or black itself would pass
// ColourTable but fail here. Purple and orange differ from the defaults they replace, so a match
// can only come from the overrides.
TEST(DefaultLook, DerivedColoursFollowASubclasssBaseColours) {
    class TwoBaseColours : public Look {
    public:
        UIColor containerBackgroundColor() override { return UIColor::purpleColor(); }
        UIColor labelTextColor() override { return UIColor::orangeColor(); }
    } look;
    // A pointer to a virtual member still dispatches on the object's real type, so calling through
    // Look reaches the overrides above. These four colours start from the container background,
    // and the four in the next loop from the label text.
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
    // Light grey equals the default container background, so only the purple override shows that
    // this colour is independent: a getter built on the container colour would now answer purple.
    EXPECT_EQ(look.soundPresetButtonBackgroundColor(), UIColor::lightGrayColor());
    EXPECT_EQ(look.headerColor(), Palette::drevikUltraLightGrayColor());
}

// The background is the plate only when bit 4 is set and bit 2 is not: states 4 and 5 give the
// plate, 6 and 7 give clear. In the foreground, disabled outranks highlighted, so state 3 looks
// like 2, and 7 like 6.
TEST(DefaultLook, CommandButtonColoursByState) {
    // State bits: 1 highlighted, 2 disabled, 4 selected.
    struct Case {
        const char* imageName;
        UIKit::UIControlState state;
        UIColor foreground, background;
    };
    const UIColor clear = UIColor::clearColor();
    const UIColor plate = Palette::drevikLightGrayColor();
    // Home in state 5 is selected (4) plus highlighted (1) and gives orange on the plate, while
    // Alt in the same state gives ultra-light grey on the plate. Among the states listed for both
    // names, they differ only in 4 and 5.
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
        // The quotes around the name let the empty name and the one with a trailing space be told
        // apart in a failure message.
        SCOPED_TRACE(::testing::Message() << '"' << c.imageName << "\" state " << c.state);
        // The button's variation must not influence either colour, so each row is asked with two
        // values of it and the same answers are expected.
        for (const int variation : {0, 1}) {
            const Button button(c.imageName, variation);
            EXPECT_EQ(look.commandButtonForegroundColorWithState(button, c.state), c.foreground);
            EXPECT_EQ(look.commandButtonBackgroundColorWithState(button, c.state), c.background);
        }
    }
}

// The placeholder's two parts have different anchors: the grey belongs to the given frame, the
// caption to the view's origin. The caption is built from numbers in the call, so 3, 0 and 2
// become "img:3:0,2".
TEST(DefaultLook, ImagePlaceholderIsAGreyByStateAndItsCaptionAtTheViewsOrigin) {
    struct Case {
        bool pressed, disabled;
        float level;
    };
    // The level starts at 0.8; pressed takes off 0.2 and disabled 0.4, so both together leave 0.2.
    // As the four levels differ, ignoring one flag or exchanging the two gives a mismatch.
    const Case cases[] = {{false, false, 0.8f}, {true, false, 0.6f}, {false, true, 0.4f}, {true, true, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Look look;
        const auto picture = drawPicture({100, 60}, 2, [&] {
            look.drawImageWithFrame(CGRectMake(40, 30, 50, 20), 3, true, c.pressed, c.disabled, 0, 2);
        });
        // The frame covers x 40 to 90 and y 30 to 50. The point (85, 45) lies inside it, far from
        // the caption; (20, 45) is at the same height but left of the frame and must stay
        // transparent.
        EXPECT_TRUE(colorAtIs(*picture, {85, 45}, UIColor::colorWithRed(c.level, c.level, c.level, 1)));
        EXPECT_TRUE(colorAtIs(*picture, {20, 45}, UIColor::clearColor()));
        // The caption, black in the system font of 10 points, at (0, 0) of the view.
        const auto caption = drawPicture({100, 60}, 2, [] {
            UIKit::NSStringAttributes attributes;
            // Only the font is set. Text drawn without a colour attribute comes out black, which
            // is the colour both box searches look for.
            attributes.font = UIKit::UIFont::systemFontOfSize(10);
            UIKit::drawAtPoint("img:3:0,2", {0, 0}, attributes);
        });
        // With a tolerance of 0.1 even the darkest grey, 0.2, does not count as black, so the box
        // encloses the caption alone.
        const UIKit::CGRect ink = boundingBoxOfColor(*picture, UIColor::blackColor(), 0.1);
        EXPECT_EQ(ink, boundingBoxOfColor(*caption, UIColor::blackColor(), 0.1));
        // These limits tie the caption to the view's corner without help from the second picture.
        // Placed relative to the frame, its ink would begin near x 40 and y 30. The few points
        // allowed leave room for blank space around the glyphs.
        EXPECT_LT(ink.origin.x, 2);
        EXPECT_LT(ink.origin.y, 4);
    }
}

// Each control must come down to one artwork call with the kit's colours. Arguments that the
// default look does not use, such as the trailing number of the switch, button, knob and lamp
// calls, have no counterpart in the artwork call.
TEST(DefaultLook, ControlsDrawWithTheDefaultArtworkInTheKitColours) {
    const CGRect frame = CGRectMake(2, 3, 60, 80);
    Look look;
    // Lamp colours of the selector, given as plain components; the ordinary switch takes the kit's
    // lampColor_on_ instead. Position 1 lights amber, position 0 leaves the lamp off, and the
    // other positions tried, 2 and -1, both light red.
    const UIColor amber = UIColor::colorWithRed(1, 0.8f, 0, 1), red = UIColor::colorWithRed(1, 0, 0, 1);
    // Selector and switch share this artwork. They differ in the lamp colour and in where the
    // selected flag comes from: the switch receives it as an argument, while the selector is
    // unselected at position 0 and selected at the other positions tried.
    const auto pushSwitch = [&](const UIColor& lampOn, bool selected, bool pressed) {
        Kit::drawPushSwitchWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), lampOn, Kit::lampColor_off_(),
                                     selected, pressed);
    };
    // The title follows the MIDI status byte without its low four bits, the channel. 0xB3 is a
    // control change, so number 74 gives "CC:74"; 0xD5 is channel pressure and gives the two-line
    // title; 0x90 is neither and gives "?". When the look's first flag is false, the title is
    // empty even for a control change.
    const auto badge = [&](const std::string& title) { Kit::drawControlStatusWithFrame(frame, title, false, true); };
    // Each neighbour changes a single thing, such as a flag, a colour or a title. A new entry
    // needs a change that shows with the arguments chosen, because a neighbour that matches within
    // 0.1 fails the comparison.
    const DrawingComparison comparisons[] = {
        {"badge without detail", [&] { look.drawControlStatusWithFrame(frame, false, 0, 0xB0, 7, false, true); },
         [&] { badge(""); }, [&] { badge("CC:7"); }},
        {"badge of channel pressure", [&] { look.drawControlStatusWithFrame(frame, true, 3, 0xD5, 0, false, true); },
         [&] { badge("After\nTouch"); }, [&] { badge("After Touch"); }},
        {"badge of a controller, whatever the channel",
         [&] { look.drawControlStatusWithFrame(frame, true, 9, 0xB3, 74, false, true); }, [&] { badge("CC:74"); },
         [&] { badge("CC:7"); }},
        {"badge of anything else", [&] { look.drawControlStatusWithFrame(frame, true, 0, 0x90, 60, false, true); },
         [&] { badge("?"); }, [&] { badge(""); }},
        {"selector at 0: off lamp, not selected", [&] { look.drawSwitchSelectorWithFrame(frame, 0, true, false, 0); },
         [&] { pushSwitch(red, false, true); }, [&] { pushSwitch(red, true, true); }},
        {"selector at 1: amber", [&] { look.drawSwitchSelectorWithFrame(frame, 1, false, false, 0); },
         [&] { pushSwitch(amber, true, false); }, [&] { pushSwitch(red, true, false); }},
        {"selector at 2: red", [&] { look.drawSwitchSelectorWithFrame(frame, 2, false, false, 0); },
         [&] { pushSwitch(red, true, false); }, [&] { pushSwitch(amber, true, false); }},
        {"selector at -1: red", [&] { look.drawSwitchSelectorWithFrame(frame, -1, false, true, 0); },
         [&] { pushSwitch(red, true, false); }, [&] { pushSwitch(red, false, false); }},
        {"switch", [&] { look.drawSwitchWithFrame(frame, true, false, true, 3); },
         [&] { pushSwitch(Kit::lampColor_on_(), true, false); },
         [&] { pushSwitch(Kit::lampColor_on_(), false, false); }},
        {"button", [&] { look.drawButtonWithFrame(frame, false, true, false, 1); },
         [&] {
             // The look's first two flags pass through in order, false then true; its third flag
             // and the number have no place in this artwork.
             Kit::drawButtonWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), Kit::topColor_selected_(),
                                      false, true);
         },
         [&] {
             // Only the second flag differs, so a look that failed to pass it on would draw this
             // picture instead.
             Kit::drawButtonWithFrame(frame, Kit::topColor_(), Kit::topColor_pressed_(), Kit::topColor_selected_(),
                                      false, false);
         }},
        {"knob", [&] { look.drawKnobWithFrame(frame, 0.25f, true, true, 1); },
         [&] {
             // 0.25 is exact in float, so 0.25f sent through the look and 0.25 given directly are
             // the same value, and equal pixels can be demanded. The same holds for the 0.75 and
             // 0.5 of the slider, lamp and program slider.
             Kit::drawKnobWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), 0.25, true, true);
         },
         [&] {
             Kit::drawKnobWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::markColor_(), 0.25, true, false);
         }},
        {"slider", [&] { look.drawSliderWithFrame(frame, 0.75f, true, true, 0); },
         [&] {
             // The artwork takes one flag after the value, where the look's call has two flags and
             // a number. The neighbour keeps 0.75 and turns that one flag off.
             Kit::drawSliderWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::topFrameColor_(),
                                      Kit::guageTopColor_(), 0.75, true);
         },
         [&] {
             Kit::drawSliderWithFrame(frame, Kit::baseColor_(), Kit::topColor_(), Kit::topFrameColor_(),
                                      Kit::guageTopColor_(), 0.75, false);
         }},
        {"lamp", [&] { look.drawLampWithFrame(frame, 0.5f, 1); }, [&] { Kit::drawLampWithFrame(frame, 0.5); },
         [&] { Kit::drawLampWithFrame(frame, 1); }},
        {"side-edge button", [&] { look.drawSideEdgeButtonWithFrame(frame, true); },
         [&] { Kit::drawSideEdgeButtonWithFrame(frame, true); },
         [&] { Kit::drawSideEdgeButtonWithFrame(frame, false); }},
        {"step key", [&] { look.drawStepButtonWithFrame(frame, true, false, true, false, 0); },
         [&] {
             // All four flags pass through in order and only the final 0 is left out. The
             // neighbour turns off the third flag alone.
             Kit::drawStepButtonWithFrame(frame, Kit::baseColor_(), Kit::baseColor_pressed_(), Kit::topColor_(),
                                          Kit::topColor_pressed_(), Kit::lampColor_on_(), Kit::lampColor_lighted_(),
                                          true, false, true, false);
         },
         [&] {
             Kit::drawStepButtonWithFrame(frame, Kit::baseColor_(), Kit::baseColor_pressed_(), Kit::topColor_(),
                                          Kit::topColor_pressed_(), Kit::lampColor_on_(), Kit::lampColor_lighted_(),
                                          true, false, false, false);
         }},
        {"program slider", [&] { look.drawArpPgSliderWithValue(0.5f, 3, true); },
         [&] {
             // This control takes no frame, so its place on the page is the artwork's own. The ten
             // kit colours are told apart by position only, and a mix-up in the look would show in
             // the pixels rather than at compile time.
             Kit::drawArpPgSliderWithBaseColor(Kit::baseColor_(), Kit::baseColor_disabled_(), Kit::topColor_(),
                                               Kit::topColor_selected_(), Kit::labelColor_(),
                                               Kit::labelColor_selected_(), Kit::lampColor_on_(), Kit::lampColor_off_(),
                                               Kit::markColor_(), Kit::markColor_disabled_(), 0.5, 3, true);
         },
         [&] {
             Kit::drawArpPgSliderWithBaseColor(Kit::baseColor_(), Kit::baseColor_disabled_(), Kit::topColor_(),
                                               Kit::topColor_selected_(), Kit::labelColor_(),
                                               Kit::labelColor_selected_(), Kit::lampColor_on_(), Kit::lampColor_off_(),
                                               Kit::markColor_(), Kit::markColor_disabled_(), 0.5, 3, false);
         }},
        {"shaper", [&] { look.drawShaperWithFrame(frame, false, 0.5, 0.25, 1); },
         [&] { Kit::drawShaperWithFrame(frame, false, 0.5, 0.25, 1); },
         [&] { Kit::drawShaperWithFrame(frame, true, 0.5, 0.25, 1); }},
        {"integer shaper", [&] { look.drawIntShaperWithFrame(frame, true, 1, 0, 0.2, 0.8); },
         [&] { Kit::drawIntShaperWithFrame(frame, true, 1, 0, 0.2, 0.8); },
         [&] { Kit::drawIntShaperWithFrame(frame, true, 1, 0, 0.3, 0.8); }},
    };
    // The lambdas hold references to locals of this test, so they must run before it returns. A
    // failing entry does not stop the later ones.
    for (const DrawingComparison& comparison : comparisons) expectDrawsAsItsArtwork(comparison);
}

// The table holds the icons whose look and artwork functions both take a frame, a colour and one
// flag. Alt takes a further flag on both sides and MIDI on the artwork's side only, so these two
// are handled after the loop.
TEST(DefaultLook, IconsAreTheDefaultArtworksOwn) {
    struct Case {
        const char* name;
        void (Look::*look)(const CGRect&, const UIColor&, bool);
        // A plain function pointer suffices here because the kit's functions are static, while the
        // look's need an object to be called on.
        void (*artwork)(const CGRect&, const UIColor&, bool);
    };
    const Case cases[] = {
        {"NewFile", &Look::drawIconNewFileWithFrame, &Kit::drawIconNewFileWithFrame},
        {"SaveFile", &Look::drawIconSaveFileWithFrame, &Kit::drawIconSaveFileWithFrame},
        {"NewFolder", &Look::drawIconNewFolderWithFrame, &Kit::drawIconNewFolderWithFrame},
        {"Rename", &Look::drawIconRenameWithFrame, &Kit::drawIconRenameWithFrame},
        {"GoBack", &Look::drawIconGoBackWithFrame, &Kit::drawIconGoBackWithFrame},
        {"GoForward", &Look::drawIconGoForwardWithFrame, &Kit::drawIconGoForwardWithFrame},
        {"Settings", &Look::drawIconSettingsWithFrame, &Kit::drawIconSettingsWithFrame},
        {"Arpeggio", &Look::drawIconArpeggioWithFrame, &Kit::drawIconArpeggioWithFrame},
        {"Close", &Look::drawIconCloseWithFrame, &Kit::drawIconCloseWithFrame},
        {"Tempo", &Look::drawIconTempoWithFrame, &Kit::drawIconTempoWithFrame},
        {"Send", &Look::drawIconSendWithFrame, &Kit::drawIconSendWithFrame},
        {"Delete", &Look::drawIconDeleteWithFrame, &Kit::drawIconDeleteWithFrame},
        {"Home", &Look::drawIconHomeWithFrame, &Kit::drawIconHomeWithFrame},
        {"Tune", &Look::drawIconTuneWithFrame, &Kit::drawIconTuneWithFrame},
        {"Copy", &Look::drawIconCopyWithFrame, &Kit::drawIconCopyWithFrame},
        {"Paste", &Look::drawIconPasteWithFrame, &Kit::drawIconPasteWithFrame},
        {"Recall", &Look::drawIconRecallWithFrame, &Kit::drawIconRecallWithFrame},
        {"Shaper", &Look::drawIconShaperWithFrame, &Kit::drawIconShaperWithFrame},
        {"SoundOff", &Look::drawIconSoundOffWithFrame, &Kit::drawIconSoundOffWithFrame},
        {"SoundOn", &Look::drawIconSoundOnWithFrame, &Kit::drawIconSoundOnWithFrame},
        {"Duplicate", &Look::drawIconDuplicateWithFrame, &Kit::drawIconDuplicateWithFrame},
        {"Move", &Look::drawIconMoveWithFrame, &Kit::drawIconMoveWithFrame},
        {"CommonParam", &Look::drawIconCommonParamWithFrame, &Kit::drawIconCommonParamWithFrame},
    };
    const CGRect frame = CGRectMake(4, 2, 40, 30);
    const UIColor ink = UIColor::blueColor();
    Look look;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool pressed : {false, true}) {
            // Each picture is a temporary that lives until the whole expression has been
            // evaluated, so both results can be dereferenced inside the call. Zero tolerance
            // demands identical pixels.
            EXPECT_TRUE(picturesMatch(*drawPicture({50, 40}, 2, [&] { (look.*c.look)(frame, ink, pressed); }),
                                      *drawPicture({50, 40}, 2, [&] { c.artwork(frame, ink, pressed); }), 0));
        }
    }
    // MIDI is the unselected connector; Alt passes its selected flag on.
    const auto midi = drawPicture({50, 40}, 2, [&] { look.drawIconMIDIWithFrame(frame, ink, true); });
    // The look's single flag, true here, arrives as the artwork's last argument, and the look
    // itself supplies false for the selected flag before it.
    EXPECT_TRUE(picturesMatch(
        *midi, *drawPicture({50, 40}, 2, [&] { Kit::drawIconMIDIWithFrame(frame, ink, false, true); }), 0));
    // Shows that the selected flag visibly changes the connector; without such a difference the
    // match above would say nothing about which value the look passes.
    EXPECT_FALSE(picturesMatch(
        *midi, *drawPicture({50, 40}, 2, [&] { Kit::drawIconMIDIWithFrame(frame, ink, true, true); }), 0.1));
    // Both values are tried because, unlike MIDI, a fixed selected flag would match the artwork in
    // one round and not follow it in the other.
    for (const bool selected : {false, true}) {
        EXPECT_TRUE(picturesMatch(
            *drawPicture({50, 40}, 2, [&] { look.drawIconAltWithFrame(frame, ink, selected, false); }),
            *drawPicture({50, 40}, 2, [&] { Kit::drawIconAltWithFrame(frame, ink, selected, false); }), 0));
    }
}

// The look works out two values for the artwork: the radius is the width divided by 6, and
// heldLowPos is true when the height is less than twice the width. A key of 24 by 60 gets radius 4
// and false, since 60 is not below 48; at 24 by 40 the flag turns true.
TEST(DefaultLook, KeysRoundASixthOfTheirWidthAndMarkShortKeysLower) {
    struct Case {
        CGRect frame;
        double radius;
        bool heldLowPos;
    };
    // 71.9 and 72 stand on either side of 2 x 36, which fixes the comparison as strictly less. The
    // last two frames also start at x 30, so a radius taken from the right edge instead of the
    // width would not fit.
    const Case cases[] = {
        {CGRectMake(0, 20, 24, 60), 4, false},
        {CGRectMake(0, 20, 24, 40), 4, true},
        // Exactly twice as high as wide is not short.
        {CGRectMake(30, 20, 36, 71.9), 6, true},
        {CGRectMake(30, 20, 36, 72), 6, false},
    };
    Look look;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.size.width << " x " << c.frame.size.height);
        // Black and white keys obey the same rule for both values. They are drawn with different
        // flags, which must reach the artwork unchanged between the radius and heldLowPos.
        for (const bool black : {true, false}) {
            const auto drawn = drawPicture({70, 100}, 2, [&] {
                if (black) {
                    look.drawKeyBlackWithFrame(c.frame, true, true);
                } else {
                    look.drawKeyWhiteWithFrame(c.frame, false, true);
                }
            });
            const auto expected = drawPicture({70, 100}, 2, [&] {
                if (black) {
                    Kit::drawKeyBlackWithFrame(c.frame, c.radius, true, true, c.heldLowPos);
                } else {
                    Kit::drawKeyWhiteWithFrame(c.frame, c.radius, false, true, c.heldLowPos);
                }
            });
            EXPECT_TRUE(picturesMatch(*drawn, *expected, 0));
        }
    }
}

}  // namespace
}  // namespace Drevik
