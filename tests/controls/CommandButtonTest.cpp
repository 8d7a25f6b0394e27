/*
 * Checks how the command, push and side edge buttons turn their state into painter calls and when
 * they ask to be redrawn. A fixture puts one command button on a harness; a test sets its name and
 * flags, touches it through the harness, then compares the recorded painter calls with a list
 * built from the same name, variation and state. A name without an icon gives no icon call, so
 * there the rendered picture is compared with a reference instead. Later tests look at the redraw
 * flag directly, and the last one compares buttons loaded from an interface description with one
 * built in code.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "platform/ui/NSStringDrawing.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

class CommandButtons : public ControlsTest {
protected:
    // The button has to be on the harness before a test body runs, because both the recorded
    // drawing and the touches go through the harness.
    void SetUp() override { harness.show(button); }

    std::vector<PainterCall> drawing() { return drawnCalls(); }
    // Builds the colour request expected ahead of the icon. It reads name and variation from the
    // button at the time of the call, so it has to be called after the test has set them.
    PainterCall colourCall(UIControlState state) const {
        return {"commandButtonForegroundColorWithState", {button->imageName(), button->variation(), state}};
    }
    // Asks a separate painter for the colour, so the expectations follow the palette instead of
    // repeating colour values, and this query is made outside the calls being compared.
    UIColor colourFor(UIControlState state) const {
        return Drevik_PainterImplementation().commandButtonForegroundColorWithState(*button, state);
    }

    // Painter calls carry the button's own coordinates, so the origin is 0, 0 although the
    // button's frame starts at 20, 30.
    const CGRect bounds = CGRectMake(0, 0, 40, 40);
    std::shared_ptr<Drevik_CmndButton> button = std::make_shared<Drevik_CmndButton>(CGRectMake(20, 30, 40, 40));
};

// Walks through the table twice per name, untouched and then touched. The whole list is compared,
// so a missing, extra or reordered painter call fails just like a wrong argument.
TEST_F(CommandButtons, EachNameDrawsItsIconInTheStatesColourPressedWhileTouched) {
    const char* const names[][2] = {
        {"Close", "drawIconCloseWithFrame"},
        {"NewFile", "drawIconNewFileWithFrame"},
        {"SaveFile", "drawIconSaveFileWithFrame"},
        {"NewFolder", "drawIconNewFolderWithFrame"},
        {"Rename", "drawIconRenameWithFrame"},
        {"GoBack", "drawIconGoBackWithFrame"},
        {"GoForward", "drawIconGoForwardWithFrame"},
        {"Settings", "drawIconSettingsWithFrame"},
        {"MIDI", "drawIconMIDIWithFrame"},
        {"Arpeggio", "drawIconArpeggioWithFrame"},
        {"CommonParam", "drawIconCommonParamWithFrame"},
        {"Tempo", "drawIconTempoWithFrame"},
        {"Send", "drawIconSendWithFrame"},
        {"Delete", "drawIconDeleteWithFrame"},
        {"Duplicate", "drawIconDuplicateWithFrame"},
        {"Move", "drawIconMoveWithFrame"},
        {"Home", "drawIconHomeWithFrame"},
        {"Tune", "drawIconTuneWithFrame"},
        {"Alt", "drawIconAltWithFrame"},
        {"Copy", "drawIconCopyWithFrame"},
        {"Paste", "drawIconPasteWithFrame"},
        {"Recall", "drawIconRecallWithFrame"},
        {"Shaper", "drawIconShaperWithFrame"},
        {"SoundOff", "drawIconSoundOffWithFrame"},
        {"SoundOn", "drawIconSoundOnWithFrame"},
    };
    // Stops the build when a row is added or dropped without this count being changed too, so an
    // icon cannot leave the table unnoticed.
    static_assert(std::size(names) == 25);
    for (const auto& [name, selector] : names) {
        SCOPED_TRACE(name);
        button->setImageName(name);
        for (const bool touched : {false, true}) {
            // The touch has to begin before the drawing is recorded, since it is what turns the
            // state from normal to highlighted and the icon's last argument from false to true.
            if (touched) harness.down(harness.centerOf(*button));
            const UIControlState state = touched ? UIControlStateHighlighted : UIControlStateNormal;
            PainterCall icon{selector, {bounds, colourFor(state)}};
            // Alt takes one flag more than the others, the selected one, and it stands before the
            // pressed flag. Untouched, its arguments are bounds, colour, false, false; touched,
            // they are bounds, colour, false, true.
            if (std::string(name) == "Alt") icon.arguments.emplace_back(false);
            icon.arguments.emplace_back(touched);
            EXPECT_EQ(drawing(), (std::vector<PainterCall>{colourCall(state), icon}));
            // Ends the touch before the next name, whose first pass expects the normal state.
            if (touched) harness.up();
        }
    }
}

// Selection reaches the painter in two ways: as a bit of the state that picks the colour, and as a
// flag of its own for Alt alone. MIDI shows the difference: its colour is the selected one, yet
// the only flag it passes is the pressed one, false here.
TEST_F(CommandButtons, AltTakesTheSelectedStateAndMidiIsDrawnUnselected) {
    button->setSelected(true);
    button->setImageName("Alt");
    harness.down(harness.centerOf(*button));
    // The state is a set of bits, so a touched, selected button asks for one colour with both bits
    // set, not for one of the two.
    const UIControlState pressedAndSelected = UIControlStateHighlighted | UIControlStateSelected;
    EXPECT_EQ(drawing(), (std::vector<PainterCall>{
                             colourCall(pressedAndSelected),
                             {"drawIconAltWithFrame", {bounds, colourFor(pressedAndSelected), true, true}}}));
    // Without the release the MIDI drawing below would still carry the highlighted bit and a
    // pressed flag of true.
    harness.up();
    button->setImageName("MIDI");
    EXPECT_EQ(drawing(), (std::vector<PainterCall>{
                             colourCall(UIControlStateSelected),
                             {"drawIconMIDIWithFrame", {bounds, colourFor(UIControlStateSelected), false}}}));
}

TEST_F(CommandButtons, TheViewsListingNamesTheIconAndVariation) {
    button->setImageName("Tempo");
    button->setVariation(1);
    button->setSelected(true);
    Foundation::PropertyList entry;
    // Fills the entry passed in; the values below show that name, variation and selection are
    // written under keys of their own with their types kept.
    button->describe(entry);
    EXPECT_EQ(entry["imageName"], "Tempo");
    EXPECT_EQ(entry["variation"], 1);
    EXPECT_EQ(entry["selected"], true);
}

// The letter is not a painter call, so the recorded calls hold the colour request alone. What was
// drawn is proved by rendering the button and a reference picture and comparing the two.
TEST_F(CommandButtons, ANameThatIsNoIconsIsDrawnAsItsFirstLetterInHelvetica18) {
    const struct {
        std::string name;
        std::string letter;
        UIControlState state;
    } cases[] = {
        {"home", "h", UIControlStateNormal},  // letter case matters
        {"", "?", UIControlStateNormal},
        {"", "?", UIControlStateDisabled},
        {"Ölbild", "Ö", UIControlStateSelected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setImageName(c.name);
        // Both flags are set for each case, because the same button is used throughout and would
        // otherwise carry the previous case's state along. A normal case comes out as enabled and
        // not selected.
        button->setEnabled(c.state != UIControlStateDisabled);
        button->setSelected(c.state == UIControlStateSelected);
        EXPECT_EQ(drawing(), (std::vector<PainterCall>{colourCall(c.state)}));
        const auto picture = UIHarness::pictureOf(*button, 2);
        // The reference is drawn at the button's size and at the same scale of 2, with the letter
        // at 5, 2. For "Ölbild" it is the whole letter Ö, which takes more than one byte in UTF-8,
        // so cutting the name after its first byte would not match.
        const auto expected = drawPicture({40, 40}, 2, [&] {
            NSStringAttributes attributes;
            attributes.font = UIFont::fontWithName("Helvetica", 18);
            attributes.foregroundColor = colourFor(c.state);
            drawAtPoint(c.letter, {5, 2}, attributes);
        });
        EXPECT_TRUE(picturesMatch(*picture, *expected, 0.01));
        // Two blank pictures would match as well, so this asks for more than 20 pixels in the
        // letter's colour.
        EXPECT_GT(countOfColor(*picture, colourFor(c.state), 0.05), 20);
    }
}

// Marks the buttons as displayed before each step, so that a raised flag can only come from the
// step just taken.
TEST_F(CommandButtons, EveryControlEventAndEveryChangeOfNameOrStyleAsksForARedraw) {
    const auto drevikButton = std::make_shared<Drevik_Button>(CGRectMake(0, 0, 40, 20));
    const auto sideEdge = std::make_shared<Drevik_SideEdgeButton>(CGRectMake(0, 0, 10, 80));
    for (UIButton* any : {static_cast<UIButton*>(button.get()), static_cast<UIButton*>(drevikButton.get()),
                          static_cast<UIButton*>(sideEdge.get())}) {
        // Sends the 32 event bits one by one, including those without a named event, which shows
        // that the redraw is tied to the full mask and not to a list of events.
        for (int bit = 0; bit < 32; ++bit) {
            any->didDisplay();
            any->sendActionsForControlEvents(UIControlEvents{1} << bit);
            EXPECT_TRUE(any->needsDisplay()) << "event bit " << bit;
        }
    }
    button->didDisplay();
    button->setImageName("Home");
    EXPECT_TRUE(button->needsDisplay());
    button->didDisplay();
    button->setVariation(1);
    EXPECT_TRUE(button->needsDisplay());
    // The push button differs from the command button here: setting its variation does not raise
    // the redraw flag by itself.
    drevikButton->didDisplay();
    drevikButton->setVariation(1);
    EXPECT_FALSE(drevikButton->needsDisplay());
}

TEST_F(CommandButtons, ATouchRedrawsTheButtonAtOnce) {
    button->setImageName("Home");
    // Rendering first clears the flag left by showing and naming the button, so the check after
    // the touch sees the touch's own request. The second rendering does the same for the release.
    harness.picture();
    harness.down(harness.centerOf(*button));
    EXPECT_TRUE(button->needsDisplay());
    harness.picture();
    harness.up();
    EXPECT_TRUE(button->needsDisplay());
}

using PainterDrawnButtons = ControlsTest;

// The push button is selected and disabled but not touched, which gives two true flags and one
// false, followed by its variation 2. The side edge button is the touched one and passes a single
// true.
TEST_F(PainterDrawnButtons, PushAndSideEdgeButtonsPassTheirStateBitsAndVariation) {
    const auto push = std::make_shared<Drevik_Button>(CGRectMake(10, 10, 60, 30));
    const auto side = std::make_shared<Drevik_SideEdgeButton>(CGRectMake(100, 10, 12, 80));
    harness.show(push);
    harness.show(side);
    push->setVariation(2);
    push->setSelected(true);
    push->setEnabled(false);
    harness.down(harness.centerOf(*side));
    EXPECT_EQ(drawnCalls(),
              (std::vector<PainterCall>{{"drawButtonWithFrame", {CGRectMake(0, 0, 60, 30), true, false, true, 2}},
                                        {"drawSideEdgeButtonWithFrame", {CGRectMake(0, 0, 12, 80), true}}}));
}

// The loaded buttons and the one built in code have to end up with the same clear background and
// exactly one redraw action, whichever way they were set up.
TEST_F(PainterDrawnButtons, FileAndCodeGiveTheSameDefaultsAndSetUpOnce) {
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_CmndButton" frame="0 0 40 40">
    <attribute name="imageName" value="Tune"/>
    <attribute name="variation" value="3"/>
  </object>
  <object class="Drevik_Button" frame="0 0 40 40"><attribute name="variation" value="1"/></object>
  <object class="Drevik_SideEdgeButton" frame="0 0 40 40"/>
</interface>
)");
    ASSERT_EQ(objects.size(), 3u);
    const auto fromFile = std::dynamic_pointer_cast<Drevik_CmndButton>(objects[0]);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->imageName(), "Tune");
    EXPECT_EQ(fromFile->variation(), 3);
    EXPECT_EQ(std::dynamic_pointer_cast<Drevik_Button>(objects[1])->variation(), 1);

    const Drevik_CmndButton fromCode(CGRectMake(0, 0, 40, 40));
    EXPECT_EQ(fromCode.imageName(), "");
    EXPECT_EQ(fromCode.variation(), 0);
    const auto redrawTargets = [](const UIButton& b) {
        int count = 0;
        for (const auto& entry : b.targetActions()) {
            // The comparison adds 1 for an entry that matches in target, action and event mask,
            // and 0 otherwise. A total of 1 therefore rules out both a missing registration and a
            // doubled one.
            count += entry.target == &b && entry.action == "setNeedsDisplay" && entry.events == UIControlEventAllEvents;
        }
        return count;
    };
    for (const auto& object : objects) {
        const auto& loaded = dynamic_cast<const UIButton&>(*object);
        EXPECT_EQ(loaded.backgroundColor(), UIColor::clearColor());
        EXPECT_EQ(redrawTargets(loaded), 1);
    }
    EXPECT_EQ(fromCode.backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(redrawTargets(fromCode), 1);
}

}  // namespace
}  // namespace Drevik::Test
