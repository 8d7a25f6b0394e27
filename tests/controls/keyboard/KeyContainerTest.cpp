/*
 * Plays fingers on a row of four keys and checks what the container reports and remembers. The
 * harness delivers touches; the container finds the key under each finger, updates that key's
 * flags, keeps one entry per touch that is on a key, and tells its delegate, the log, about
 * presses and releases. The tests compare the logged text, the flags and the entries. Later ones
 * cover calls made by tag, the hold on an enclosing scroll view, and redrawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/keyboard/Drevik_KeyContainerView.hpp"
#include "tests/controls/keyboard/KeyboardTestSupport.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {
namespace {

using Test::KeyEventLog;
using Test::UIHarness;
using UIKit::CGPoint;
using UIKit::CGRect;
using Events = std::vector<std::string>;

// Four keys 60..63 in a row, 90 points wide with 10-point gaps, in a container placed away from
// the window's origin.
class KeyContainerTest : public ::testing::Test {
protected:
    // The keys start 100 points apart and are 90 wide, so index 2 covers 200 to 290 in the
    // container and 220 to 310 in the window. The log names keys by tag: index 2 reports as 62.
    KeyContainerTest() {
        container->setFrame({20, 20, 400, 100});
        for (int index = 0; index < 4; ++index) {
            auto key = std::make_shared<Drevik_KeyView>(CGRect{100.0 * index, 0, 90, 100});
            key->setTag(60 + index);
            container->addSubview(key);
            keys.push_back(key);
        }
        container->setDelegate(log.get());
        harness.show(container);
    }

    // A point on the key of that index, y points down from its top, in window coordinates.
    static CGPoint on(int index, double y = 50) { return {20 + 100.0 * index + 45, 20 + y}; }
    // For index 0, x is 95 in the container, in the gap from 90 to 100 where no key is hit.
    static CGPoint betweenKeys(int index) { return {20 + 100.0 * index + 95, 70}; }

    UIHarness harness{{440, 140}};
    std::shared_ptr<Drevik_KeyContainerView> container = std::make_shared<Drevik_KeyContainerView>();
    std::vector<std::shared_ptr<Drevik_KeyView>> keys;
    std::shared_ptr<KeyEventLog> log = std::make_shared<KeyEventLog>();
};

TEST_F(KeyContainerTest, GlidingReleasesTheOldKeyAndThenPressesTheNewOneWithBothShownFirst) {
    std::vector<std::string> seen;
    log->probe = [&](Drevik_KeyContainerView& keys) {
        seen.push_back(std::string(keys.isPressed(60) ? "60" : "-") + (keys.isPressed(61) ? "61" : "-"));
    };
    harness.down(on(0, 20));
    harness.move(on(1, 30));
    EXPECT_EQ(log->events, (Events{"down 60", "up 60", "down 61"}));
    // The second entry is taken during "up 60" and already shows 61 pressed: both flags change
    // before either event goes out, so a listener that reads the container in the middle of a
    // glide finds the new key down.
    EXPECT_EQ(seen, (Events{"60-", "-61", "-61"}));
    EXPECT_EQ(keys[1]->touchedPoint(), (CGPoint{45, 30}));
    // Window x 165 is 145 in key 0's own coordinates, past its width of 90: the point is stored
    // unclipped.
    EXPECT_EQ(keys[0]->touchedPoint(), (CGPoint{145, 30}));  // where the finger left it
    harness.up();
    EXPECT_EQ(log->events.back(), "up 61");
    EXPECT_TRUE(container->touchedKeyInfos().empty());
}

TEST_F(KeyContainerTest, TwoFingersOnOneKeyPressAndReleaseItEachAndTheFirstReleaseClearsPressed) {
    harness.down(on(0, 10), 0);
    harness.down(on(0, 80), 1);
    EXPECT_EQ(log->events, (Events{"down 60", "down 60"}));
    EXPECT_EQ(container->touchedKeyInfos().size(), 2u);
    harness.up(0);
    EXPECT_EQ(log->events, (Events{"down 60", "down 60", "up 60"}));
    // Pressed is a flag, not a count, so it goes off with the first lift while the entry of finger
    // 1 still holds the key and still owes an "up".
    EXPECT_FALSE(keys[0]->pressed());
    ASSERT_EQ(container->touchedKeyInfos().size(), 1u);
    EXPECT_EQ(container->touchedKeyInfos()[0].touchedKey, keys[0]);
    harness.up(1);
    EXPECT_EQ(log->events, (Events{"down 60", "down 60", "up 60", "up 60"}));
    EXPECT_TRUE(container->touchedKeyInfos().empty());
}

TEST_F(KeyContainerTest, FingersOnDifferentKeysAreTrackedApart) {
    harness.down(on(0), 0);
    harness.down(on(2), 1);
    harness.move(on(3), 1);
    harness.up(0);
    harness.up(1);
    EXPECT_EQ(log->events, (Events{"down 60", "down 62", "up 62", "down 63", "up 60", "up 63"}));
}

TEST_F(KeyContainerTest, SlidingInsideAKeySendsNothingAndKeepsThePointOfThePress) {
    harness.down(on(0, 10));
    harness.move(on(0, 60));
    harness.move(on(0, 90));
    EXPECT_EQ(log->events, (Events{"down 60"}));
    EXPECT_EQ(keys[0]->touchedPoint(), (CGPoint{45, 10}));
    harness.up();
    // Moves within the key left the stored point at y 10; the lift writes the last position, 90.
    EXPECT_EQ(keys[0]->touchedPoint(), (CGPoint{45, 90}));
}

TEST_F(KeyContainerTest, AFingerFromBetweenKeysPressesTheKeyItReachesAndOneLeavingAllKeysReleases) {
    harness.down(betweenKeys(0));
    EXPECT_TRUE(log->events.empty());
    EXPECT_TRUE(container->touchedKeyInfos().empty());
    harness.move(on(1));
    EXPECT_EQ(log->events, (Events{"down 61"}));
    harness.move(betweenKeys(1));
    EXPECT_EQ(log->events, (Events{"down 61", "up 61"}));
    EXPECT_FALSE(keys[1]->pressed());
    // The container ends at (420, 120) in the window. With the entry already dropped, neither this
    // move nor the lift has a key to release, so the count stays at 2.
    harness.move({430, 130});  // outside the container
    harness.up();
    EXPECT_EQ(log->events.size(), 2u);
}

TEST_F(KeyContainerTest, ACancelledTouchReleasesItsKeyAsALiftedOneDoes) {
    harness.down(on(2));
    harness.cancel();
    EXPECT_EQ(log->events, (Events{"down 62", "up 62"}));
    EXPECT_FALSE(keys[2]->pressed());
    EXPECT_TRUE(container->touchedKeyInfos().empty());
}

TEST_F(KeyContainerTest, PlainModeSetsOnWhilePressedAndClearsItOnRelease) {
    harness.down(on(0));
    EXPECT_TRUE(keys[0]->on());
    EXPECT_TRUE(keys[0]->pressed());
    harness.up();
    EXPECT_FALSE(keys[0]->on());
    EXPECT_FALSE(keys[0]->pressed());
}

TEST_F(KeyContainerTest, ToggledModeFlipsOnAtEachPressAndLeavesItOnRelease) {
    container->setToggled(true);
    harness.tap(on(1));
    EXPECT_TRUE(keys[1]->on());
    harness.advance(1.0);
    harness.down(on(1));
    EXPECT_FALSE(keys[1]->on());
    harness.up();
    EXPECT_FALSE(keys[1]->on());
    // Dragging across every key flips each once.
    harness.drag(on(0), on(3), 0.3, 12);
    for (const auto& key : keys) EXPECT_TRUE(key->on()) << key->tag();
    // Two presses of key 1 gave four events; the drag adds a down and an up for each of the four
    // keys.
    EXPECT_EQ(log->events.size(), 4u + 8u);
}

TEST_F(KeyContainerTest, WithoutADelegateTouchesStillChangeTheKeysAndTheTracking) {
    container->setDelegate(nullptr);
    harness.down(on(3));
    EXPECT_TRUE(keys[3]->pressed());
    EXPECT_EQ(container->touchedKeyInfos().size(), 1u);
    harness.up();
    EXPECT_FALSE(keys[3]->pressed());
    EXPECT_TRUE(log->events.empty());
}

TEST_F(KeyContainerTest, AllKeyOffReleasesEveryTrackedTouchOnceAndLaterLiftsSendNothing) {
    harness.down(on(0), 0);
    harness.down(on(0), 1);
    harness.down(on(2), 2);
    container->allKeyOff();
    // Releases go out per tracked touch, not per key, which gives 60 two of them to match its two
    // presses.
    EXPECT_EQ(log->events, (Events{"down 60", "down 60", "down 62", "up 60", "up 60", "up 62"}));
    EXPECT_TRUE(container->touchedKeyInfos().empty());
    EXPECT_FALSE(keys[0]->pressed());
    EXPECT_TRUE(keys[0]->on());  // left as the presses set it
    for (int finger = 0; finger < 3; ++finger) harness.up(finger);
    // The fingers were still down after allKeyOff, but their entries were gone, so lifting them
    // finds nothing to release and no key gets a second "up".
    EXPECT_EQ(log->events.size(), 6u);
}

TEST_F(KeyContainerTest, TagOperationsReachKeysInsideOtherViewsButNotKeysInsideKeys) {
    auto group = std::make_shared<UIKit::UIView>(CGRect{0, 0, 5, 5});
    container->addSubview(group);
    auto grouped = std::make_shared<Drevik_KeyView>(CGRect{0, 0, 1, 1});
    grouped->setTag(70);
    group->addSubview(grouped);
    auto nested = std::make_shared<Drevik_KeyView>(CGRect{10, 10, 20, 20});
    nested->setTag(71);
    keys[3]->addSubview(nested);

    container->setOn(true, 70);
    EXPECT_TRUE(grouped->on());
    EXPECT_TRUE(container->isOn(70));
    container->setOn(true, 71);
    // The tag lookup stops at a key and does not go into its subviews, so 71 is not found and the
    // call changes nothing.
    EXPECT_FALSE(nested->on());
    EXPECT_FALSE(container->isOn(71));

    container->toggleLighted(61);
    EXPECT_EQ(std::vector<bool>({keys[0]->lighted(), keys[1]->lighted(), keys[2]->lighted(), grouped->lighted()}),
              std::vector<bool>({false, true, false, false}));
    container->setAllOn(true);
    container->toggleOn(99);  // no key has it: every key goes off
    for (const auto& key : keys) EXPECT_FALSE(key->on());
    EXPECT_FALSE(grouped->on());
    container->setDisabled(true, 99);
    container->setAllDisabled(true);
    EXPECT_TRUE(container->isDisabled(62));
    // The toggle calls select rather than invert: 62 is already disabled and stays so, while 61 is
    // enabled again. With tag 99 above, the same rule clears every key.
    container->toggleDisabled(62);
    EXPECT_TRUE(container->isDisabled(62));
    EXPECT_FALSE(container->isDisabled(61));
    container->setAlpha(0.5, 63);
    EXPECT_DOUBLE_EQ(keys[3]->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(keys[2]->alpha(), 1.0);
    EXPECT_FALSE(container->isPressed(99));
    EXPECT_FALSE(container->isLighted(99));

    // The nested key is still played: the hit test finds the innermost view.
    harness.down({20 + 300 + 15, 20 + 15});
    EXPECT_EQ(log->events, (Events{"down 71"}));
    harness.up();
}

TEST_F(KeyContainerTest, TheEnclosingScrollViewScrollsOnlyWhileNoKeyIsHeld) {
    auto scrollView = std::make_shared<UIKit::UIScrollView>(CGRect{0, 0, 440, 140});
    scrollView->setDelaysContentTouches(false);
    // The container leaves the window for the scroll view, which starts at the window's origin, so
    // the points from on() still hit the same keys.
    scrollView->addSubview(container);
    harness.show(scrollView);
    EXPECT_EQ(findAncestorScrollView(keys[0].get()), scrollView.get());
    harness.down(on(0), 0);
    harness.down(on(1), 1);
    EXPECT_FALSE(scrollView->isScrollEnabled());
    harness.up(0);
    EXPECT_FALSE(scrollView->isScrollEnabled());
    harness.up(1);
    EXPECT_TRUE(scrollView->isScrollEnabled());
    // Only touch-down and touch-up switch it: a finger sliding onto a key from between keys
    // leaves it as it was.
    harness.down(betweenKeys(0));
    harness.move(on(1));
    EXPECT_TRUE(scrollView->isScrollEnabled());
    harness.up();
    harness.down(on(2));
    container->allKeyOff();
    // Scrolling returns with allKeyOff itself, although the finger is not lifted until the next
    // step.
    EXPECT_TRUE(scrollView->isScrollEnabled());
    harness.up();
}

TEST_F(KeyContainerTest, FlagsRedrawTheKeyOnlyWhenTheyChange) {
    // Drawing first clears the keys' pending redraw; without it the check after the two unchanged
    // flags could fail on an earlier request.
    harness.picture();
    keys[0]->setOn(false);
    keys[0]->setLighted(false);
    EXPECT_FALSE(keys[0]->needsDisplay());
    keys[0]->setPressed(true);
    EXPECT_TRUE(keys[0]->needsDisplay());
}

}  // namespace
}  // namespace Drevik
