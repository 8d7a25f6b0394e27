// The facade hands every call to the installed look unchanged, and takes a new look from the
// next call on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "painter/Drevik_Painter.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using Test::boundingBoxOfInk;
using Test::drawPicture;
using Test::PainterArgument;
using Test::PainterCall;
using Test::ScopedPainterLook;
using Test::ScopedRecordingLook;
using UIKit::CGRect;
using UIKit::CGRectMake;
using UIKit::UIColor;

using Button = Test::CommandButtonStub;

// A look whose header colour is its own.
class GreenHeaderLook : public Drevik_PainterImplementation {
public:
    // The only override, so the other answers come from the default look. Green is not the default
    // header colour, and seeing it proves that this look was asked.
    UIColor headerColor() override { return UIColor::greenColor(); }
};

// What a frame view does when it loads: takes its header colour once.
struct LoadedHeader {
    // The initializer runs once for each object built and the colour is kept by value. An object
    // made before a change of look therefore keeps the old colour, and one made afterwards takes
    // the new one.
    UIColor background = Drevik_Painter::sharedInstance().headerColor();
};

// Expects the state the facade has before a look is installed. The facade is one object for the
// whole process, so this holds only while each test that changes the look puts the earlier one
// back; the other tests here use scoped helpers for that.
TEST(PainterFacade, StartsWithADefaultLookWithoutCoreAndIsMadeOnce) {
    Drevik_Painter& facade = Drevik_Painter::sharedInstance();
    EXPECT_EQ(&Drevik_Painter::sharedInstance(), &facade);
    // ASSERT rather than EXPECT, because the next lines dereference the look and must not run on a
    // null pointer.
    ASSERT_TRUE(facade.impl());
    const Drevik_PainterImplementation& look = *facade.impl();
    // On a reference to a polymorphic object typeid gives the real type, so a subclass of the
    // default look would not pass.
    EXPECT_EQ(typeid(look), typeid(Drevik_PainterImplementation));
    EXPECT_EQ(facade.impl()->core(), nullptr);
}

TEST(PainterFacade, ANewLookAnswersFromTheNextCallWhileLoadedViewsKeepTheirColour) {
    // Starts the test from a known default look. It must stay alive to the end, because the direct
    // calls of setImplimatation below do not restore anything themselves.
    const ScopedPainterLook restoresTheLookAfterwards(std::make_shared<Drevik_PainterImplementation>());
    const LoadedHeader before;
    auto green = std::make_shared<GreenHeaderLook>();
    // Watches the look without owning it, so that the test can see when the last owner lets go.
    const std::weak_ptr<Drevik_PainterImplementation> greenLook = green;
    // Moving gives up the test's own share. With a copy, green would keep the look alive and the
    // expired() check below could not succeed.
    Drevik_Painter::setImplimatation(std::move(green));
    EXPECT_EQ(Drevik_Painter::sharedInstance().headerColor(), UIColor::greenColor());
    // Compares with a freshly made default look, so the check needs no colour value of its own and
    // stays right if the default header colour changes.
    EXPECT_EQ(before.background, Drevik_PainterImplementation().headerColor());
    EXPECT_EQ(LoadedHeader().background, UIColor::greenColor());

    // Installing another lets it go.
    Drevik_Painter::setImplimatation(std::make_shared<Drevik_PainterImplementation>());
    // The facade was the only owner left, so replacing its look must destroy the green one at
    // once. A share kept anywhere in the facade would show here.
    EXPECT_TRUE(greenLook.expired());
    EXPECT_EQ(Drevik_Painter::sharedInstance().headerColor(), before.background);
}

// With a null look installed, the facade must answer by itself: clear for colours, null for
// pictures, 0 for the height and no drawing at all. Views can then ask without checking for a look
// first.
TEST(PainterFacade, WithoutALookColoursAreClearPicturesAbsentAndNothingIsDrawn) {
    const ScopedPainterLook none(nullptr);
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    EXPECT_EQ(painter.headerColor(), UIColor::clearColor());
    EXPECT_EQ(painter.commandButtonForegroundColorWithState(Button{}, 0), UIColor::clearColor());
    EXPECT_EQ(painter.headerTitleImage(), nullptr);
    EXPECT_EQ(painter.keyboardScrollBarHeight(), 0);
    // Both calls get a frame that covers the whole 40 by 40 page, so whatever they drew would
    // leave ink inside the picture.
    const auto picture = drawPicture({40, 40}, 1, [&] {
        painter.drawImageWithFrame(CGRectMake(0, 0, 40, 40), 1, false, false, false, 0, 0);
        painter.drawIconHomeWithFrame(CGRectMake(0, 0, 40, 40), UIColor::blackColor(), true);
    });
    // A page without ink yields the null rectangle, which is different from an empty rectangle at
    // some position.
    EXPECT_TRUE(UIKit::CGRectIsNull(boundingBoxOfInk(*picture)));
}

// The recording look notes the name and arguments of each call, and the notes are compared with a
// list written out by hand. A new facade operation needs an entry in that list and a call at the
// same position in the block below.
TEST(PainterFacade, ForwardsEveryOperationWithItsArgumentsUnchanged) {
    const ScopedRecordingLook recording;
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    // The four numbers differ from each other, as do the four components of the colour below, so
    // exchanged coordinates or components cannot go unnoticed.
    const CGRect frame = CGRectMake(1, 2, 30, 40);
    const UIColor ink = UIColor::colorWithRed(0.1, 0.2, 0.3, 0.4);
    // A button is recorded as its name and variation, here "Alt" and 3, which is why the two
    // command-button entries have three arguments: these two and the state.
    const Button alt("Alt", 3);
    using Arguments = std::vector<PainterArgument>;
    // Neighbouring icon entries alternate between true and false, so a facade that passed a fixed
    // flag would fail on about half of them.
    const std::vector<PainterCall> expected{
        {"containerBackgroundColor", {}},
        {"labelTextColor", {}},
        {"headerColor", {}},
        {"headerTitleImage", {}},
        {"soundPresetButtonBackgroundColor", {}},
        {"soundPresetButtonForegroundColor", {}},
        {"editorContainerBackgroundColor", {}},
        {"keyboardBackgroundColor", {}},
        {"keyboardScrollBarHeight", {}},
        {"popoverBackgroundColor", {}},
        {"popoverHeaderColor", {}},
        {"commonParmBackgroundImage", {}},
        {"commonParmBackgroundColor", {}},
        {"commonParmLabelColor", {}},
        {"commonParmButtonTextColor", {}},
        {"arpeggiatorBackgroundImage", {}},
        {"arpeggiatorContainerBackgroundColor", {}},
        {"arpeggiatorContainerHeaderColor", {}},
        {"arpeggiatorNumericIndicatorColor", {}},
        {"tintColor", {}},
        {"drawIconNewFileWithFrame", Arguments{frame, ink, true}},
        {"drawIconSaveFileWithFrame", Arguments{frame, ink, false}},
        {"drawIconNewFolderWithFrame", Arguments{frame, ink, true}},
        {"drawIconRenameWithFrame", Arguments{frame, ink, false}},
        {"drawIconGoBackWithFrame", Arguments{frame, ink, true}},
        {"drawIconGoForwardWithFrame", Arguments{frame, ink, false}},
        {"drawIconSettingsWithFrame", Arguments{frame, ink, true}},
        {"drawIconMIDIWithFrame", Arguments{frame, ink, false}},
        {"drawIconArpeggioWithFrame", Arguments{frame, ink, true}},
        {"drawIconCloseWithFrame", Arguments{frame, ink, false}},
        {"drawIconTempoWithFrame", Arguments{frame, ink, true}},
        {"drawIconSendWithFrame", Arguments{frame, ink, false}},
        {"drawIconDeleteWithFrame", Arguments{frame, ink, true}},
        {"drawIconHomeWithFrame", Arguments{frame, ink, false}},
        {"drawIconTuneWithFrame", Arguments{frame, ink, true}},
        {"drawIconCopyWithFrame", Arguments{frame, ink, false}},
        {"drawIconPasteWithFrame", Arguments{frame, ink, true}},
        {"drawIconRecallWithFrame", Arguments{frame, ink, false}},
        {"drawIconShaperWithFrame", Arguments{frame, ink, true}},
        {"drawIconSoundOffWithFrame", Arguments{frame, ink, false}},
        {"drawIconSoundOnWithFrame", Arguments{frame, ink, true}},
        {"drawIconDuplicateWithFrame", Arguments{frame, ink, false}},
        {"drawIconMoveWithFrame", Arguments{frame, ink, true}},
        {"drawIconCommonParamWithFrame", Arguments{frame, ink, false}},
        {"drawIconAltWithFrame", Arguments{frame, ink, true, false}},
        {"commandButtonForegroundColorWithState", Arguments{std::string("Alt"), 3, 5u}},
        {"commandButtonBackgroundColorWithState", Arguments{std::string("Alt"), 3, 6u}},
        {"drawControlStatusWithFrame", Arguments{frame, true, 2, 0xB3, 74, false, true}},
        {"drawLampWithFrame", Arguments{frame, 0.25f, -1}},
        {"drawButtonWithFrame", Arguments{frame, true, false, true, 2}},
        {"drawSwitchWithFrame", Arguments{frame, false, true, false, 1}},
        {"drawSwitchSelectorWithFrame", Arguments{frame, 2, true, false, 4}},
        {"drawKnobWithFrame", Arguments{frame, 0.75f, false, true, 1}},
        {"drawSliderWithFrame", Arguments{frame, 0.5f, true, false, 3}},
        {"drawSideEdgeButtonWithFrame", Arguments{frame, true}},
        {"drawStepButtonWithFrame", Arguments{frame, true, false, true, false, 0}},
        {"drawArpPgSliderWithValue", Arguments{0.5f, 3.0f, true}},
        {"drawKeyBlackWithFrame", Arguments{frame, true, false}},
        {"drawKeyWhiteWithFrame", Arguments{frame, false, true}},
        {"drawImageWithFrame", Arguments{frame, 7, true, false, true, 1, 3}},
        {"drawShaperWithFrame", Arguments{frame, false, 0.5, 0.25, 1.0}},
        {"drawIntShaperWithFrame", Arguments{frame, true, 0.1, 0.9, 0.2, 0.8}},
    };
    // The calls run inside drawPicture because most of them are drawing operations, which belong
    // in a drawing context. The getters' results are dropped: here it only matters that the look
    // was asked.
    const auto picture = drawPicture({40, 50}, 1, [&] {
        painter.containerBackgroundColor();
        painter.labelTextColor();
        painter.headerColor();
        painter.headerTitleImage();
        painter.soundPresetButtonBackgroundColor();
        painter.soundPresetButtonForegroundColor();
        painter.editorContainerBackgroundColor();
        painter.keyboardBackgroundColor();
        painter.keyboardScrollBarHeight();
        painter.popoverBackgroundColor();
        painter.popoverHeaderColor();
        painter.commonParmBackgroundImage();
        painter.commonParmBackgroundColor();
        painter.commonParmLabelColor();
        painter.commonParmButtonTextColor();
        painter.arpeggiatorBackgroundImage();
        painter.arpeggiatorContainerBackgroundColor();
        painter.arpeggiatorContainerHeaderColor();
        painter.arpeggiatorNumericIndicatorColor();
        painter.tintColor();
        painter.drawIconNewFileWithFrame(frame, ink, true);
        painter.drawIconSaveFileWithFrame(frame, ink, false);
        painter.drawIconNewFolderWithFrame(frame, ink, true);
        painter.drawIconRenameWithFrame(frame, ink, false);
        painter.drawIconGoBackWithFrame(frame, ink, true);
        painter.drawIconGoForwardWithFrame(frame, ink, false);
        painter.drawIconSettingsWithFrame(frame, ink, true);
        painter.drawIconMIDIWithFrame(frame, ink, false);
        painter.drawIconArpeggioWithFrame(frame, ink, true);
        painter.drawIconCloseWithFrame(frame, ink, false);
        painter.drawIconTempoWithFrame(frame, ink, true);
        painter.drawIconSendWithFrame(frame, ink, false);
        painter.drawIconDeleteWithFrame(frame, ink, true);
        painter.drawIconHomeWithFrame(frame, ink, false);
        painter.drawIconTuneWithFrame(frame, ink, true);
        painter.drawIconCopyWithFrame(frame, ink, false);
        painter.drawIconPasteWithFrame(frame, ink, true);
        painter.drawIconRecallWithFrame(frame, ink, false);
        painter.drawIconShaperWithFrame(frame, ink, true);
        painter.drawIconSoundOffWithFrame(frame, ink, false);
        painter.drawIconSoundOnWithFrame(frame, ink, true);
        painter.drawIconDuplicateWithFrame(frame, ink, false);
        painter.drawIconMoveWithFrame(frame, ink, true);
        painter.drawIconCommonParamWithFrame(frame, ink, false);
        painter.drawIconAltWithFrame(frame, ink, true, false);
        // States 5 and 6 keep the foreground and background calls apart by argument as well as by
        // name.
        painter.commandButtonForegroundColorWithState(alt, 5);
        painter.commandButtonBackgroundColorWithState(alt, 6);
        painter.drawControlStatusWithFrame(frame, true, 2, 0xB3, 74, false, true);
        // The negative last argument must arrive as -1; the facade neither clamps nor replaces it.
        painter.drawLampWithFrame(frame, 0.25f, -1);
        painter.drawButtonWithFrame(frame, true, false, true, 2);
        painter.drawSwitchWithFrame(frame, false, true, false, 1);
        painter.drawSwitchSelectorWithFrame(frame, 2, true, false, 4);
        painter.drawKnobWithFrame(frame, 0.75f, false, true, 1);
        painter.drawSliderWithFrame(frame, 0.5f, true, false, 3);
        painter.drawSideEdgeButtonWithFrame(frame, true);
        painter.drawStepButtonWithFrame(frame, true, false, true, false, 0);
        painter.drawArpPgSliderWithValue(0.5f, 3.0f, true);
        painter.drawKeyBlackWithFrame(frame, true, false);
        painter.drawKeyWhiteWithFrame(frame, false, true);
        painter.drawImageWithFrame(frame, 7, true, false, true, 1, 3);
        painter.drawShaperWithFrame(frame, false, 0.5, 0.25, 1.0);
        painter.drawIntShaperWithFrame(frame, true, 0.1, 0.9, 0.2, 0.8);
    });
    // Comparing whole vectors checks order and number as well as content, so a call that is
    // missing, doubled or sent to a neighbouring method fails.
    EXPECT_EQ(recording.calls(), expected);
}

// Complements the recording test, which ignores results. The header colour comes from the
// override, the other two answers from the default look beneath it.
TEST(PainterFacade, GivesBackTheLooksAnswers) {
    const ScopedPainterLook green(std::make_shared<GreenHeaderLook>());
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    EXPECT_EQ(painter.headerColor(), UIColor::greenColor());
    EXPECT_EQ(painter.tintColor(), Drevik_PainterImplementation().tintColor());
    // 15 is the default look's height; without a look the facade would give 0, so this tells a
    // forwarded answer from the fallback.
    EXPECT_EQ(painter.keyboardScrollBarHeight(), 15);
}

// The name picks the icon by exact spelling and case, and the result tells whether one was found.
// An unknown or empty name returns false and must not reach the look.
TEST(PainterFacade, DrawsTheIconOfACommandButtonsNameExactly) {
    struct Case {
        std::string name;
        bool drawn;
        // Left empty for names that draw nothing; the loop reads it only when drawn is true.
        PainterCall call;
    };
    const CGRect frame = CGRectMake(0, 0, 44, 44);
    const UIColor ink = UIColor::redColor();
    using Arguments = std::vector<PainterArgument>;
    const Case cases[] = {
        {"Home", true, {"drawIconHomeWithFrame", Arguments{frame, ink, true}}},
        {"Close", true, {"drawIconCloseWithFrame", Arguments{frame, ink, true}}},
        {"SoundOn", true, {"drawIconSoundOnWithFrame", Arguments{frame, ink, true}}},
        // MIDI takes no selected flag; Alt does.
        {"MIDI", true, {"drawIconMIDIWithFrame", Arguments{frame, ink, true}}},
        {"Alt", true, {"drawIconAltWithFrame", Arguments{frame, ink, true, true}}},
        {"home", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recording for each case, so that calls() holds this name's call alone. Shared
        // across the loop, the second case would already see two calls.
        const ScopedRecordingLook recording;
        EXPECT_EQ(Drevik_Painter::sharedInstance().drawIconNamed(c.name, frame, ink, true, true), c.drawn);
        if (c.drawn) {
            // Demands exactly one call, equal in name and arguments, so drawing the right icon
            // twice or a second icon as well would fail.
            EXPECT_THAT(recording.calls(), ::testing::ElementsAre(c.call));
        } else {
            // Returning false is not enough: the look must not have been touched either.
            EXPECT_TRUE(recording.calls().empty());
        }
    }
    // Every one of the 25 names draws.
    const char* names[] = {"Close",     "NewFile", "SaveFile", "NewFolder",   "Rename", "GoBack", "GoForward",
                           "Settings",  "MIDI",    "Arpeggio", "CommonParam", "Tempo",  "Send",   "Delete",
                           "Duplicate", "Move",    "Home",     "Tune",        "Alt",    "Copy",   "Paste",
                           "Recall",    "Shaper",  "SoundOff", "SoundOn"};
    // One recording is shared by all the names this time, because their total is what counts.
    const ScopedRecordingLook recording;
    for (const char* name : names)
        EXPECT_TRUE(Drevik_Painter::sharedInstance().drawIconNamed(name, frame, ink, false, false)) << name;
    // The returned true alone would not prove that something was drawn. One call for each of the
    // 25 names gives 25, so a name that draws nothing or draws twice changes the total.
    EXPECT_EQ(recording.calls().size(), 25u);
}

}  // namespace
}  // namespace Drevik
