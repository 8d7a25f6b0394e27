/*
 * Drives the scrolling keyboard in a 400-point window and checks its geometry, its offset and the
 * notes it reports. The keyboard view is the scroll view's content, with a bar whose knob shows
 * the visible share. Touches on keys come back through the delegate into the note log, touches on
 * the bar scroll, and a held key blocks scrolling. The content width is octaves times keys per
 * octave times key width, here 8 x 7 x 40 = 2240.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "platform/ui/UIWindow.hpp"
#include "tests/controls/keyboard/KeyboardTestSupport.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using Test::expectFrame;
using Test::NoteLog;
using Test::UIHarness;
using UIKit::CGPoint;
using UIKit::CGRect;
using Notes = std::vector<std::string>;

// The main screen's keyboard: eight octaves from octave 1, white keys 40 points wide, a 15-point
// bar above 100-point keys, in a 400-point window.
class KeyboardScrollViewTest : public ::testing::Test {
protected:
    KeyboardScrollViewTest() {
        keyboard->setKeybordDelegate(notes.get());
        harness.show(keyboard);
    }

    double offset() const { return keyboard->contentOffset().x; }
    // A point on the keys, in window coordinates, y points below the keys' top.
    static CGPoint onKeys(double x, double y = 80) { return {x, 15 + y}; }
    static CGPoint onBar(double x) { return {x, 7}; }

    UIHarness harness{{400, 115}};
    std::shared_ptr<Drevik_KeyboardScrollView> keyboard =
        std::make_shared<Drevik_KeyboardScrollView>(CGRect{0, 0, 400, 115}, 8, 1, 40.0, true, 15.0, false);
    std::shared_ptr<NoteLog> notes = std::make_shared<NoteLog>();
};

TEST_F(KeyboardScrollViewTest, CarriesTheKeysBelowItsBarAndTouchesReachThemAtOnce) {
    expectFrame(keyboard->keyboardView()->frame(), {0, 15, 2240, 100});
    EXPECT_EQ(keyboard->contentSize(), (UIKit::CGSize{2240, 100}));
    EXPECT_DOUBLE_EQ(keyboard->keyboardY(), 15);
    EXPECT_EQ(keyboard->octaves(), 8);
    EXPECT_EQ(keyboard->lowestOctave(), 1);
    EXPECT_FALSE(keyboard->canCancelContentTouches());
    EXPECT_FALSE(keyboard->delaysContentTouches());
    EXPECT_FALSE(keyboard->showsHorizontalScrollIndicator());
    EXPECT_TRUE(keyboard->isMultipleTouchEnabled());
    EXPECT_TRUE(keyboard->clipsToBounds());
    ASSERT_TRUE(keyboard->barGkgndView() && keyboard->barKnobView());
    expectFrame(keyboard->barGkgndView()->frame(), {0, 0, 2240, 15});
    // The knob takes the same share of the view's 400 points as the view does of the content, 400
    // / 2240, so it is about 71 points wide. Its 4.5-point height is centred in the bar: (15 -
    // 4.5) / 2 = 5.25.
    expectFrame(keyboard->barKnobView()->frame(), {0, 5.25, 400.0 * 400 / 2240, 4.5});
    // Laying out settles: nothing asks for another pass.
    harness.window().layoutIfNeeded();
    harness.window().layoutIfNeeded();
    EXPECT_FALSE(keyboard->needsLayout());
    EXPECT_FALSE(keyboard->keyboardView()->needsLayout());
    EXPECT_FALSE(findKeyViewWithTag(*keyboard->keyboardView(), 61)->needsLayout());
    // The bar lies above the keys.
    EXPECT_EQ(keyboard->subviews().back(), keyboard->barKnobView());

    harness.down(onKeys(10));
    EXPECT_EQ(notes->notes, (Notes{"down 12 101"}));
    harness.up();
    EXPECT_EQ(notes->notes, (Notes{"down 12 101", "up 12 101"}));
}

TEST_F(KeyboardScrollViewTest, ScrollingToNote48PutsItsKeyAtTheLeftEdge) {
    keyboard->scrollToNoteNumber(48, false);
    // Key positions count white keys in the piano layout. The first key is note 12, so 48 lies
    // three octaves up: 3 x 7 = 21 keys, and at 40 points each the offset is 840.
    EXPECT_DOUBLE_EQ(keyboard->keyPosition(), 21);
    EXPECT_DOUBLE_EQ(offset(), 840);
    // The bar's views scroll with the content, so the knob's x is the offset plus its place on the
    // bar: 840 + 150 = 990, which shows 150 points from the window's left edge.
    EXPECT_NEAR(keyboard->barKnobView()->frame().origin.x, 840 + 840 * 400.0 / 2240, 1e-9);
    harness.tap(onKeys(10));
    EXPECT_EQ(notes->notes.front(), "down 48 101");
    // A black key scrolls to the white key below it.
    keyboard->scrollToNoteNumber(49, false);
    EXPECT_DOUBLE_EQ(keyboard->keyPosition(), 21);
}

TEST_F(KeyboardScrollViewTest, ChangingTheLayoutOrTheKeyWidthKeepsTheKeyAtTheLeftEdge) {
    keyboard->scrollToNoteNumber(48, false);
    keyboard->setIsPianoLayout(false);
    EXPECT_FALSE(keyboard->isPianoLayout());
    // Without the piano layout every semitone takes a full key width, so the same note is at 48 -
    // 12 = 36 rather than 21.
    EXPECT_NEAR(keyboard->keyPosition(), 36, 1e-9);
    EXPECT_EQ(keyboard->contentSize().width, 12 * 40 * 8);
    harness.window().layoutIfNeeded();
    harness.tap(onKeys(10));
    EXPECT_EQ(notes->notes.front(), "down 48 101");

    keyboard->setIsPianoLayout(true);
    EXPECT_NEAR(keyboard->keyPosition(), 21, 1e-9);
    keyboard->resizeKeyboard(50);
    EXPECT_NEAR(keyboard->keyPosition(), 21, 1e-9);
    EXPECT_DOUBLE_EQ(offset(), 1050);
    expectFrame(keyboard->keyboardView()->frame(), {0, 15, 2800, 100});
}

TEST_F(KeyboardScrollViewTest, KeyPositionsAreHeldToTheKeyboard) {
    keyboard->scrollToKeyPosition(1000, false);
    // The last full view begins at 1840, so position 1000, which would be 40000 points, stops
    // there.
    EXPECT_DOUBLE_EQ(offset(), 2240 - 400);
    keyboard->scrollToKeyPosition(-5, true);
    EXPECT_DOUBLE_EQ(offset(), 0);
    keyboard->scrollToKeyPosition(std::numeric_limits<double>::quiet_NaN(), false);
    EXPECT_DOUBLE_EQ(offset(), 0);
    // A keyboard narrower than the view ends at a negative offset, as the bound comes second.
    keyboard->setupWithOtaves(1, 4, 40, true, 15, false, nullptr);
    keyboard->scrollToKeyPosition(3, false);
    // Position 3 asks for 120 points; the lower bound of 0 leaves that as it is, then the upper
    // bound of 280 - 400 pulls it to -120.
    EXPECT_DOUBLE_EQ(offset(), 280 - 400);
}

TEST_F(KeyboardScrollViewTest, TheBarScrollsOnlyWhileNoKeyIsHeldAndFingersOnKeysNeverScroll) {
    harness.down(onBar(300), 0);
    harness.slide(onBar(100), 0.25, 10, 0);
    harness.up(0);
    const double scrolled = offset();
    EXPECT_GT(scrolled, 150);

    harness.down(onKeys(250), 1);
    EXPECT_FALSE(keyboard->isScrollEnabled());
    harness.down(onBar(300), 0);
    harness.slide(onBar(100), 0.25, 10, 0);
    harness.up(0);
    EXPECT_DOUBLE_EQ(offset(), scrolled);
    harness.up(1);
    EXPECT_TRUE(keyboard->isScrollEnabled());

    // A finger gliding along the keys plays each white key it crosses and leaves the keyboard
    // where it is.
    notes->notes.clear();
    harness.drag(onKeys(10), onKeys(390), 0.5, 40);
    EXPECT_DOUBLE_EQ(offset(), scrolled);
    // The drag covers 380 points, more than nine 40-point keys, and each key gives a down and an
    // up; the even count checks that the two stay paired.
    EXPECT_GE(notes->notes.size(), 2u * 9);
    EXPECT_EQ(notes->notes.size() % 2, 0u);
    EXPECT_EQ(notes->notes.front().substr(0, 4), "down");
    EXPECT_EQ(notes->notes.back().substr(0, 2), "up");
}

TEST_F(KeyboardScrollViewTest, TheBarMovesBelowTheKeysAndItsKnobHidesOverAHomeIndicator) {
    keyboard->moveScrollBarToBottom(true);
    expectFrame(keyboard->keyboardView()->frame(), {0, 0, 2240, 100});
    expectFrame(keyboard->barGkgndView()->frame(), {0, 100, 2240, 15});
    expectFrame(keyboard->barKnobView()->frame(), {0, 105.25, 400.0 * 400 / 2240, 4.5});
    EXPECT_FALSE(keyboard->barKnobView()->isHidden());

    harness.window().setSafeAreaInsets({0, 0, 20, 0});
    // setBar() takes the bottom inset into account; only the knob gives way to it and the
    // background stays.
    keyboard->setBar();
    EXPECT_TRUE(keyboard->barKnobView()->isHidden());
    EXPECT_FALSE(keyboard->barGkgndView()->isHidden());
    keyboard->moveScrollBarToBottom(false);
    // The inset is still 20, but at the top the bar is clear of it, so the knob returns.
    EXPECT_FALSE(keyboard->barKnobView()->isHidden());
}

TEST_F(KeyboardScrollViewTest, TheBarIsMadeOnlyOnceThereIsContentToScroll) {
    const auto empty =
        std::make_shared<Drevik_KeyboardScrollView>(CGRect{0, 0, 400, 115}, 0, 1, 40.0, true, 15.0, false);
    EXPECT_EQ(empty->barKnobView(), nullptr);
    EXPECT_EQ(empty->barGkgndView(), nullptr);
    EXPECT_DOUBLE_EQ(empty->keyPosition(), 0);
    empty->setupWithOtaves(2, 3, 40, true, 15, false, nullptr);
    EXPECT_NE(empty->barKnobView(), nullptr);
    EXPECT_NE(empty->barGkgndView(), nullptr);
}

TEST_F(KeyboardScrollViewTest, NotesFromElsewhereReachTheKeysAndRebuildingReleasesHeldOnes) {
    keyboard->noteOn(60, 100);
    keyboard->hold(62, true);
    const auto& keys = *keyboard->keyboardView();
    EXPECT_TRUE(keys.isPressed(60));
    EXPECT_TRUE(dynamic_cast<Drevik_MusicalKeyView&>(*findKeyViewWithTag(keys, 62)).isHeld());
    keyboard->noteOff(60, 0);
    EXPECT_FALSE(keys.isPressed(60));
    // noteOn, noteOff and hold change the keys' state but are not reported back, so a host that
    // feeds incoming notes here does not get them returned.
    EXPECT_TRUE(notes->notes.empty());

    harness.down(onKeys(10));
    keyboard->setupWithOtaves(8, 1, 45, true, 15, false, nullptr);
    // The rebuild sends the "up" for the key under the finger; the lift that follows finds no held
    // key and adds nothing.
    EXPECT_EQ(notes->notes, (Notes{"down 12 101", "up 12 101"}));
    harness.up();
    EXPECT_EQ(notes->notes.size(), 2u);
}

TEST_F(KeyboardScrollViewTest, AViewLowerThanItsBarGetsKeysWithoutHeight) {
    keyboard->setFrame({0, 0, 400, 10});
    harness.window().layoutIfNeeded();
    // Taking the 15-point bar from a height of 10 would give -5, so the key height stops at 0.
    EXPECT_EQ(keyboard->keyboardView()->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(keyboard->keyPosition(), 0);
}

}  // namespace
}  // namespace Drevik
