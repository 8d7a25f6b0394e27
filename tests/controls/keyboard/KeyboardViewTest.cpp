/*
 * Drives an on-screen piano keyboard with simulated touches and direct note calls, then checks key
 * frames, reported notes and drawing. A touch goes from the harness window to the key under it,
 * its height on that key becomes a velocity, and the delegate log stores the result as text such
 * as "down 60 101". Notes played through noteOn and hold take the other path: they change how keys
 * draw and report nothing. The fixture shares one shown keyboard and its log within a test, so the
 * order of touches decides the expected list. After a change of layout or size, layoutIfNeeded
 * runs before frames are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "controls/keyboard/Drevik_KeyboardView.hpp"
#include "controls/keyboard/KeyboardClasses.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"
#include "tests/controls/keyboard/KeyboardTestSupport.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using Test::colorAtIs;
using Test::expectFrame;
using Test::NoteLog;
using Test::PainterArgument;
using Test::PainterCall;
using Test::ScopedRecordingLook;
using Test::TemporaryHome;
using Test::UIHarness;
using UIKit::CGRect;
using UIKit::UIColor;
using Notes = std::vector<std::string>;

// One octave from note 60 in 280 × 100 points, in a window with room below it.
class KeyboardViewTest : public ::testing::Test {
protected:
    // The lowest octave is 5, and notes count twelve to an octave, so the first key is 5 × 12 =
    // 60.
    KeyboardViewTest() {
        keyboard->setupOtaves(1, 5, nullptr);
        keyboard->setKeybordDelegate(notes.get());
        harness.show(keyboard);
    }

    // The lookup gives null for a note outside the built octaves and the result is dereferenced at
    // once, so ask only for notes the keyboard has. Ask again after setupOtaves, which builds new
    // keys.
    Drevik_MusicalKeyView& key(int note) const {
        return dynamic_cast<Drevik_MusicalKeyView&>(*findKeyViewWithTag(*keyboard, note));
    }

    // The window is 40 points taller than the keyboard, so a finger can slide to y = 130 and still
    // be inside the window.
    UIHarness harness{{300, 140}};
    std::shared_ptr<Drevik_KeyboardView> keyboard = std::make_shared<Drevik_KeyboardView>(CGRect{0, 0, 280, 100});
    std::shared_ptr<NoteLog> notes = std::make_shared<NoteLog>();
};

// Seven white keys share 280 points, so each is 40 wide. Black keys are 0.7 of that, 28, and 60 of
// the 100 points high. They are not all centred on the gap between white keys: 61 has its centre
// at 38, left of the gap at 40, 63 has its at 82, right of the gap at 80, and only 68 sits exactly
// on its gap at 200.
TEST_F(KeyboardViewTest, AnOctaveLiesAsAPianosKeysWithTheBlackKeysAddedAboveTheWhite) {
    const struct {
        int semitone;
        CGRect frame;
    } cases[] = {
        {0, {0, 0, 40, 100}},  {1, {24, 0, 28, 60}},   {2, {40, 0, 40, 100}},  {3, {68, 0, 28, 60}},
        {4, {80, 0, 40, 100}}, {5, {120, 0, 40, 100}}, {6, {144, 0, 28, 60}},  {7, {160, 0, 40, 100}},
        {8, {186, 0, 28, 60}}, {9, {200, 0, 40, 100}}, {10, {228, 0, 28, 60}}, {11, {240, 0, 40, 100}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.semitone);
        expectFrame(key(60 + test.semitone).frame(), test.frame);
    }
    // Later subviews lie above earlier ones, so the black keys must come last to be drawn over the
    // white keys and to get the touches where they overlap.
    std::vector<int> order;
    for (const auto& view : keyboard->subviews().front()->subviews()) order.push_back(static_cast<int>(view->tag()));
    EXPECT_EQ(order, (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 61, 63, 66, 68, 70}));
    EXPECT_TRUE(key(61).isBlackKey());
    EXPECT_TRUE(key(64).isWhiteKey());
}

TEST_F(KeyboardViewTest, TheEvenLayoutGivesEveryKeyAFullHeightTwelfth) {
    keyboard->setIsPianoLayout(false);
    keyboard->layoutIfNeeded();
    for (int semitone = 0; semitone < 12; ++semitone) {
        SCOPED_TRACE(semitone);
        expectFrame(key(60 + semitone).frame(), {280.0 / 12 * semitone, 0, 280.0 / 12, 100});
    }
    // Going back to the piano layout must restore the narrow, short black key, which shows that
    // the even layout leaves nothing behind in the frames.
    keyboard->setIsPianoLayout(true);
    keyboard->layoutIfNeeded();
    expectFrame(key(61).frame(), {24, 0, 28, 60});
}

// Three octaves in 300 points get 100 each. Key frames are relative to their octave: note 47 is
// the last white key of the middle octave, so its x is 6 × 100 / 7 = 85.7 and not 185.7.
TEST_F(KeyboardViewTest, OctavesShareTheKeyboardsWidthInOrder) {
    keyboard->setupOtaves(3, 2, nullptr);
    keyboard->setFrame({0, 0, 300, 90});
    keyboard->layoutIfNeeded();
    ASSERT_EQ(keyboard->subviews().size(), 3u);
    for (int index = 0; index < 3; ++index) {
        const auto& octave = dynamic_cast<DrevikOctKeyView&>(*keyboard->subviews()[static_cast<std::size_t>(index)]);
        EXPECT_EQ(octave.octave(), 2 + index);
        expectFrame(octave.frame(), {100.0 * index, 0, 100, 90});
    }
    expectFrame(key(24 + 12 + 11).frame(), {100 - 100 / 7.0, 0, 100 / 7.0, 90});
}

// The point (30, 30) lies in both 60 and 61, and (50, 30) in both 62 and 61; the black key gets
// both. At (30, 80) the finger is below the black key's 60 points, so white 60 sounds with 80 /
// 100 × 127 = 101.6, cut to 101.
TEST_F(KeyboardViewTest, BlackKeysWinTheHitTestOverTheWhiteKeysBelowThem) {
    harness.tap({30, 30});
    harness.advance(1.0);
    harness.tap({30, 80});
    harness.advance(1.0);
    harness.tap({50, 30});
    EXPECT_EQ(notes->notes, (Notes{"down 61 63", "up 61 63", "down 60 101", "up 60 101", "down 61 63", "up 61 63"}));
}

// Moving straight down off the keyboard keeps the touch with key 60, and the move alone reports
// nothing. The release uses the last point, y = 130 on a key 100 high, which is held to 127.
TEST_F(KeyboardViewTest, VelocityIsZeroAtTheTopOfAKeyAnd127AtItsBottomOrBelow) {
    harness.down({10, 0});
    harness.move({10, 130});  // slid off the front of the key
    harness.up();
    harness.down({30, 30});  // halfway down a black key 60 points high
    harness.up();
    EXPECT_EQ(notes->notes, (Notes{"down 60 0", "up 60 127", "down 61 63", "up 61 63"}));
}

TEST(KeyVelocity, ComesFromTheHeightAloneHeldToTheRangeAndIs127ForAKeyWithoutHeight) {
    const struct {
        double height;
        double y;
        int velocity;
    } cases[] = {
        {100, 0, 0},      {100, 100, 127},
        {100, 150, 127},  {100, -5, 0},
        {100, 50, 63},    {60, 30, 63},
        {100, 99.9, 126}, {0, 10, 127},
        {0, 0, 127},      {100, std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.height << " " << test.y);
        Drevik_KeyView key(CGRect{0, 0, 40, test.height});
        key.setTouchedPoint({1000, test.y});
        EXPECT_EQ(velocity(key), test.velocity);
    }
}

// Key 60 is released with the new point measured on its own height, 30 / 100 × 127 = 38, while 61
// is pressed with the same point on its 60 points, 30 / 60 × 127 = 63. The release comes first, so
// the two notes never overlap.
TEST_F(KeyboardViewTest, GlidingFrom60To61ReleasesThenPressesEachWithTheVelocityOfItsOwnPoint) {
    harness.down({10, 80});
    harness.move({30, 30});
    harness.up();
    EXPECT_EQ(notes->notes, (Notes{"down 60 101", "up 60 38", "down 61 63", "up 61 63"}));
}

TEST_F(KeyboardViewTest, NotesFromElsewhereLightAndClearTheirKeysAsPressedAndHeldWithoutReportingThem) {
    const ScopedRecordingLook look;
    keyboard->noteOn(64, 100);
    keyboard->hold(67, true);
    keyboard->noteOn(70, 1);
    harness.picture();
    // The keys draw in their order in the octave: white 60, 62, 64, 65, 67, 69, 71, then black.
    std::vector<PainterCall> expected;
    for (const int note : {60, 62, 64, 65, 67, 69, 71, 61, 63, 66, 68, 70}) {
        // The recorded arguments are the key's bounds, then whether it is pressed, then whether it
        // is held. Holding 67 sets the last flag alone, and a velocity of 1 is enough to show 70
        // as pressed.
        expected.push_back({key(note).isWhiteKey() ? "drawKeyWhiteWithFrame" : "drawKeyBlackWithFrame",
                            {key(note).bounds(), note == 64 || note == 70, note == 67}});
    }
    EXPECT_EQ(look.calls(), expected);
    expectFrame(key(70).bounds(), {0, 0, 28, 60});
    // Dropping the calls of the first picture leaves only the drawing after the notes ended for
    // the loops below.
    look.clearCalls();
    keyboard->noteOff(64, 0);
    keyboard->hold(67, false);
    keyboard->noteOff(70, 0);
    harness.picture();
    for (const PainterCall& call : look.calls()) EXPECT_EQ(call.arguments[1], PainterArgument(false)) << call;
    for (const PainterCall& call : look.calls()) EXPECT_EQ(call.arguments[2], PainterArgument(false)) << call;
    EXPECT_TRUE(notes->notes.empty());
    EXPECT_TRUE(keyboard->touchedKeyInfos().empty());
}

// Eight octaves from octave 1 cover notes 12 to 107, since 9 × 12 = 108 is the first one above.
// Notes outside that range, negative ones too, must be ignored and not reach a neighbouring key.
TEST(KeyboardNotes, OnlyNotesOfTheKeyboardsOctavesAreShown) {
    Drevik_KeyboardView keyboard(CGRect{0, 0, 2240, 100});
    keyboard.setupOtaves(8, 1, nullptr);
    EXPECT_FALSE(keyboard.isMyNoteNumber(11));
    EXPECT_TRUE(keyboard.isMyNoteNumber(12));
    EXPECT_TRUE(keyboard.isMyNoteNumber(107));
    EXPECT_FALSE(keyboard.isMyNoteNumber(108));
    for (const int note : {11, 12, 107, 108, -1}) keyboard.noteOn(note, 100);
    std::vector<int> pressed;
    forEachKeyView(keyboard, [&](Drevik_KeyView& key) {
        if (key.pressed()) pressed.push_back(static_cast<int>(key.tag()));
    });
    EXPECT_EQ(pressed, (std::vector<int>{12, 107}));
}

// The old key goes away while a finger is on it, so setupOtaves itself sends the release, with the
// velocity of the finger's last point. Lifting the finger afterwards must not send a second one.
TEST_F(KeyboardViewTest, RebuildingReleasesTheKeysFingersHoldSoNoNoteIsLeftSounding) {
    harness.down({10, 50});
    keyboard->setupOtaves(2, 4, nullptr);
    EXPECT_EQ(notes->notes, (Notes{"down 60 63", "up 60 63"}));
    harness.up();
    EXPECT_EQ(notes->notes.size(), 2u);
    EXPECT_EQ(keyboard->lowestOctave(), 4);
    EXPECT_EQ(keyboard->octaves(), 2);
}

TEST_F(KeyboardViewTest, KeysComeFromTheBlockAndOneOutsideAnOctaveKeepsItsFrameAndDrawsAsAPlainKey) {
    int made = 0;
    keyboard->setupOtaves(1, 5, [&made] {
        ++made;
        return std::make_shared<Drevik_MusicalKeyView>();
    });
    // The count is complete as soon as setupOtaves returns, so the block runs during the call,
    // once for each of the twelve keys.
    EXPECT_EQ(made, 12);

    const ScopedRecordingLook look;
    auto loose = std::make_shared<Drevik_MusicalKeyView>(CGRect{5, 105, 20, 30});
    // Tag 61 would be a black key inside an octave. Outside one the key is plain white and never
    // calls the look, which the pixel at its centre confirms.
    loose->setTag(61);
    harness.show(loose);
    harness.window().layoutIfNeeded();
    expectFrame(loose->frame(), {5, 105, 20, 30});
    EXPECT_FALSE(loose->isInOctaveView());
    look.clearCalls();
    const auto picture = UIHarness::pictureOf(*loose);
    EXPECT_TRUE(look.calls().empty());
    EXPECT_TRUE(colorAtIs(*picture, {10, 15}, UIColor::whiteColor()));
}

// The classes are registered before the file is read so that the class names in it can be
// resolved. Only the object with the createDefaultWithNib attribute builds keys, for notes 48 to
// 71; the same class without it stays empty.
TEST(KeyboardInterfaceFile, BuildsTwoOctavesFromOctaveFourWhenAskedTo) {
    registerKeyboardClasses();
    const TemporaryHome home;
    home.write("Interface/Keys.xml",
               "<interface>\n"
               "  <object class=\"Drevik_KeyboardView\" frame=\"0 0 560 100\">\n"
               "    <attribute name=\"createDefaultWithNib\" value=\"true\"/>\n"
               "  </object>\n"
               "  <object class=\"Drevik_KeyboardView\" frame=\"0 0 560 100\"/>\n"
               "  <object class=\"Drevik_KeyboardScrollView\" frame=\"0 0 400 115\"/>\n"
               "</interface>\n");
    UIKit::NibError error;
    const auto objects =
        UIKit::UINib::nibWithNibName("Keys", Foundation::NSBundle::bundleWithPath(home.path().string()))
            ->instantiateWithOwner(nullptr, &error);
    ASSERT_EQ(objects.size(), 3u) << error.description();
    const auto& built = dynamic_cast<Drevik_KeyboardView&>(*objects[0]);
    EXPECT_EQ(built.octaves(), 2);
    EXPECT_EQ(built.lowestOctave(), 4);
    EXPECT_NE(findKeyViewWithTag(built, 48), nullptr);
    EXPECT_NE(findKeyViewWithTag(built, 71), nullptr);
    EXPECT_EQ(findKeyViewWithTag(built, 72), nullptr);
    EXPECT_EQ(built.backgroundColor(), UIColor::darkGrayColor());
    const auto& plain = dynamic_cast<Drevik_KeyboardView&>(*objects[1]);
    EXPECT_TRUE(plain.subviews().empty());
    // A keyboard scroll view from a file has no keys until it is set up.
    auto& scrolling = dynamic_cast<Drevik_KeyboardScrollView&>(*objects[2]);
    EXPECT_EQ(scrolling.keyboardView(), nullptr);
    scrolling.setupWithOtaves(2, 4, 40, true, 15, true, nullptr);
    // The content is 14 white keys of 40 points wide, 560, and its height is the frame's 115 less
    // 15.
    EXPECT_EQ(scrolling.contentSize(), (UIKit::CGSize{560, 100}));
    EXPECT_EQ(scrolling.delegate(), &scrolling);
    // The view tree names the keyboard's parts by their classes.
    const UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    EXPECT_EQ(registry.classNameOf(*built.subviews().front()), "DrevikOctKeyView");
    EXPECT_EQ(registry.classNameOf(*findKeyViewWithTag(built, 49)), "Drevik_MusicalKeyView");
}

}  // namespace
}  // namespace Drevik
