/*
 * Checks which lamp or radio button lights for a value, and which inputs change that value: step
 * buttons, pans and swipes on a selector, presses on a radio container. The value picks the lit
 * view by its tag, and user input on a selector sends a single action. Tests that run through a
 * table show a new selector for each row, clear the action log after setting the start value, send
 * the touch and remove the selector again. Selectors built in code are told whether their scale is
 * unsigned, while those loaded from a file derive it from their tags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/Drevik_Ctrl_RadioButtonCntnr.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

constexpr int kSingleChange = 4;

class LampSelectors : public ControlsTest {
protected:
    // A selector 300 wide at (20, 20) with a lamp of each tag in a row, and optionally a step-down
    // and a step-up button at its right end.
    std::shared_ptr<Drevik_Ctrl_LampSelectorCntnr> selectorWith(const std::vector<int>& tags, bool buttons = false) {
        auto selector = std::make_shared<Drevik_Ctrl_LampSelectorCntnr>(CGRectMake(20, 20, 300, 40));
        // Lamps are 30 wide and start every 40 points. Five of them, the largest row used here,
        // end at 195 and so stay clear of the step buttons, which begin at 230.
        CGFloat x = 5;
        for (const int tag : tags) {
            auto lamp = std::make_shared<Drevik_Ctrl_Lamp>(CGRectMake(x, 5, 30, 30));
            lamp->setTag(tag);
            selector->addSubview(lamp);
            x += 40;
        }
        if (buttons) {
            for (const auto& [tag, left] : {std::pair{-1, 230.0}, {1, 265.0}}) {
                auto button = std::make_shared<UIButton>(CGRectMake(left, 5, 30, 30));
                button->setTag(tag);
                selector->addSubview(button);
            }
        }
        // A single negative tag makes the scale signed. The test for an empty list has to come
        // first, because min_element would then return the end iterator, which must not be
        // dereferenced.
        selector->setIsUnsigned(tags.empty() || *std::min_element(tags.begin(), tags.end()) >= 0);
        show(selector);
        return selector;
    }
    // The tags of the lit lamps.
    static std::vector<NSInteger> lit(const Drevik_Ctrl_LampSelectorCntnr& selector) {
        // Collects every lit lamp, so comparing with a one-element list also proves that no second
        // lamp is lit.
        std::vector<NSInteger> tags;
        for (const Drevik_Ctrl_Lamp* lamp : selector.sortedLamps()) {
            if (lamp->isSelected()) tags.push_back(lamp->tag());
        }
        return tags;
    }
    UIButton& stepButton(const Drevik_Ctrl_LampSelectorCntnr& selector, NSInteger tag) {
        // Type and tag are both needed: a lamp may carry the tag 1 or -1 too, as in the row of
        // tags from -2 to 2. Only direct subviews are searched, and a missing button throws, which
        // fails the test.
        for (const auto& subview : selector.subviews()) {
            if (auto* button = dynamic_cast<UIButton*>(subview.get()); button && button->tag() == tag) return *button;
        }
        throw std::logic_error("no such button");
    }
    void addSwipes(Drevik_Ctrl_LampSelectorCntnr& selector) {
        const std::pair<UISwipeGestureRecognizerDirection, const char*> swipes[] = {
            {UISwipeGestureRecognizerDirectionRight, "handleSwipeRightGesture:"},
            {UISwipeGestureRecognizerDirectionLeft, "handleSwipeLeftGesture:"},
            {UISwipeGestureRecognizerDirectionUp, "handleSwipeUpGesture:"},
            {UISwipeGestureRecognizerDirectionDown, "handleSwipeDownGesture:"},
        };
        // One recognizer for each direction, because each has its own handler. Tests that only pan
        // leave these out.
        for (const auto& [direction, action] : swipes) {
            auto swipe = std::make_shared<UISwipeGestureRecognizer>(&selector, action);
            swipe->setDirection(direction);
            selector.addGestureRecognizer(swipe);
        }
    }
};

TEST_F(LampSelectors, ALampIsLitWhileItsValueIsNotZeroAndDrawsOnceWithIt) {
    const auto lamp = std::make_shared<Drevik_Ctrl_Lamp>(CGRectMake(10, 10, 20, 20));
    lamp->setVariation(2);
    show(lamp);
    EXPECT_TRUE(lamp->isReadOnly());
    lamp->setNormalizedValue(0.75f);
    EXPECT_TRUE(lamp->isSelected());
    EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawLampWithFrame", {CGRectMake(0, 0, 20, 20), 0.75f, 2}}}));
    // Selection and value are one state: clearing it sets the value to 0, and setting it gives
    // full 1, not the earlier 0.75. The delegate hears of these changes, but no action is sent.
    lamp->setSelected(false);
    EXPECT_EQ(lamp->value(), 0.0f);
    EXPECT_FALSE(lamp->isSelected());
    lamp->setSelected(true);
    EXPECT_EQ(lamp->normalizedValue(), 1.0f);
    EXPECT_EQ(delegate->values(), (std::vector<float>{0.75f, 0.0f, 1.0f}));
    EXPECT_TRUE(actions->changes.empty());
}

TEST_F(LampSelectors, StepButtonsStepToTheNextTagAndWrap) {
    // A button's tag is its direction, and a step goes to the neighbouring lamp, not to the next
    // number: with tags 0, 2, 4 a step up from 0 gives 2. Past either end it wraps, so a step down
    // from -2 in the signed row gives 2.
    const struct {
        std::vector<int> tags;
        int value;
        NSInteger button;
        int expected;
    } cases[] = {
        {{0, 1, 2, 3}, 3, 1, 0}, {{0, 1, 2, 3}, 0, -1, 3}, {{0, 1, 2, 3}, 1, 1, 2},
        {{0, 2, 4}, 0, 1, 2},    {{0, 2, 4}, 4, -1, 2},    {{-2, -1, 0, 1, 2}, -2, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << " button " << c.button);
        const auto selector = selectorWith(c.tags, true);
        selector->setValue(static_cast<float>(c.value));
        // Leaves only what the tap sends, so that the count of one below has a meaning.
        actions->changes.clear();
        harness.tap(harness.centerOf(stepButton(*selector, c.button)));
        EXPECT_EQ(selector->value(), static_cast<float>(c.expected));
        EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{c.expected}));
        ASSERT_EQ(actions->changes.size(), 1u);
        EXPECT_EQ(actions->changes[0].gestureState, kSingleChange);
        EXPECT_EQ(actions->changes[0].value, static_cast<float>(c.expected));
        // The rows share one harness and one frame for the selector, so the old one must go before
        // the next is shown in the same place.
        selector->removeFromSuperview();
    }
}

TEST_F(LampSelectors, SignedTagsUseTheSignedIntegerScale) {
    const auto selector = selectorWith({-2, -1, 0, 1, 2});
    EXPECT_FALSE(selector->isUnsigned());
    selector->setValue(-2);
    // The signed scale puts 0 at 64 of 127, so -2 becomes (64 - 2) / 127, and 64 / 127 leads back
    // to 0.
    EXPECT_FLOAT_EQ(selector->normalizedValue(), 62.0f / 127);
    selector->setNormalizedValue(64.0f / 127);
    EXPECT_EQ(selector->value(), 0.0f);
    EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{0}));

    const auto unsignedOne = selectorWith({0, 1, 2});
    unsignedOne->setNormalizedValue(2.0f / 127);
    EXPECT_EQ(unsignedOne->value(), 2.0f);
    EXPECT_FLOAT_EQ(unsignedOne->normalizedValue(), 2.0f / 127);
}

TEST_F(LampSelectors, AValueBetweenTagsLightsTheLowerLampAndIsTruncated) {
    const auto selector = selectorWith({0, 2, 4});
    selector->setValue(3.7f);
    EXPECT_EQ(selector->value(), 3.0f);
    EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{2}));
    // Below the lowest tag no lamp is lit, yet the value is kept as -1, as the delegate's log
    // shows, even on an unsigned selector.
    selector->setValue(-1);
    EXPECT_TRUE(lit(*selector).empty());
    EXPECT_EQ(delegate->values(), (std::vector<float>{3.0f, -1.0f}));
}

TEST_F(LampSelectors, APanStepsOneLampPerThirtyPointsLightingItBeforeTheFingerLifts) {
    // The last two numbers are positions in the row, starting from position 1. 95 points right are
    // three whole steps, giving 4; 29 points are none; 65 left are two, which would give -1 and is
    // held at 0. Up counts like right, and inverse turns the direction round. Unlike the step
    // buttons, a pan stops at the ends.
    const struct {
        const char* name;
        CGPoint move;
        bool inverse;
        NSInteger whilePanning, chosen;
    } cases[] = {
        {"95 right", {95, 0}, false, 4, 4},         {"29 right", {29, 0}, false, 1, 1},
        {"40 up", {0, -40}, false, 2, 2},           {"65 left", {-65, 0}, false, 0, 0},
        {"95 right, inverse", {95, 0}, true, 0, 0}, {"200 right is held at the end", {200, 0}, false, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selector = selectorWith({10, 11, 12, 13, 14});
        selector->setInverseSwipe(c.inverse);
        selector->setValue(11);  // index 1
        actions->changes.clear();
        const CGPoint start = harness.centerOf(*selector);
        harness.down(start);
        harness.slide({start.x + c.move.x, start.y + c.move.y});
        // The tags start at 10, so code that mixed up a lamp's position with its tag would light
        // the wrong lamp. Until the finger lifts only the light moves; the value stays 11 and no
        // action goes out.
        EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{10 + c.whilePanning}));
        EXPECT_EQ(selector->value(), 11.0f);
        EXPECT_TRUE(actions->changes.empty());
        harness.up();
        EXPECT_EQ(selector->value(), static_cast<float>(10 + c.chosen));
        EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{10 + c.chosen}));
        // Holds for the 29-point row too: lifting the finger sends an action even when the choice
        // stays the same.
        ASSERT_EQ(actions->changes.size(), 1u);
        EXPECT_EQ(actions->changes[0].gestureState, kSingleChange);
        selector->removeFromSuperview();
    }
}

TEST_F(LampSelectors, ATapOnALampChangesNothing) {
    const auto selector = selectorWith({0, 1, 2});
    harness.tap(harness.centerOf(*selector->findLampByTag(2)));
    EXPECT_EQ(selector->value(), 0.0f);
    EXPECT_TRUE(actions->changes.empty());
}

TEST_F(LampSelectors, ASwipeStepsOnceEvenThoughThePanSawItToo) {
    // 120 points would be four pan steps, taking position 1 to the last lamp. The expected 2 for a
    // swipe right shows that the swipe's single step wins, and the count of one action below shows
    // that the pan adds none of its own.
    const struct {
        const char* name;
        CGPoint move;
        bool inverse;
        int expected;
    } cases[] = {
        {"right", {120, 0}, false, 2},         {"left", {-120, 0}, false, 0},
        {"up", {0, -120}, false, 2},           {"down", {0, 120}, false, 0},
        {"right, inverse", {120, 0}, true, 0}, {"left from the first wraps", {-120, 0}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selector = selectorWith({0, 1, 2, 3, 4});
        addSwipes(*selector);
        selector->setInverseSwipe(c.inverse);
        selector->setValue(1);
        actions->changes.clear();
        const CGPoint start = harness.centerOf(*selector);
        harness.swipe(start, {start.x + c.move.x, start.y + c.move.y});
        EXPECT_EQ(selector->value(), static_cast<float>(c.expected));
        EXPECT_EQ(actions->changes.size(), 1u);
        selector->removeFromSuperview();
    }
}

TEST_F(LampSelectors, LabelAndButtonColoursReachNestedViews) {
    const auto selector = selectorWith({0, 1}, true);
    const auto holder = std::make_shared<UIView>(CGRectMake(100, 0, 60, 40));
    const auto nestedLabel = std::make_shared<UILabel>(CGRectMake(0, 0, 60, 20));
    const auto nestedButton = std::make_shared<UIButton>(CGRectMake(0, 20, 60, 20));
    holder->addSubview(nestedLabel);
    holder->addSubview(nestedButton);
    selector->addSubview(holder);
    selector->setButtonTextColor(UIColor::redColor());
    EXPECT_EQ(nestedButton->titleColorForState(UIControlStateSelected), UIColor::redColor());
    EXPECT_EQ(stepButton(*selector, 1).titleColorForState(UIControlStateHighlighted), UIColor::redColor());
    // The button colour must pass plain labels by. The label colour set next reaches them, and
    // also the title label inside a button, since that is a label nested in a view as well.
    EXPECT_EQ(nestedLabel->textColor(), UIColor::blackColor());
    selector->setLabelColor(UIColor::greenColor());
    EXPECT_EQ(nestedLabel->textColor(), UIColor::greenColor());
    EXPECT_EQ(nestedButton->titleLabel()->textColor(), UIColor::greenColor());
    EXPECT_EQ(selector->labelColor(), UIColor::greenColor());
}

TEST_F(LampSelectors, ASelectorDrawsNothingButItsLamps) {
    const auto selector = selectorWith({0, 1});
    selector->setValue(1);
    // One call for each lamp in tag order, with lamp 1 lit, and none for the selector itself.
    EXPECT_EQ(drawnCalls(), (std::vector<PainterCall>{{"drawLampWithFrame", {CGRectMake(0, 0, 30, 30), 0.0f, 0}},
                                                      {"drawLampWithFrame", {CGRectMake(0, 0, 30, 30), 1.0f, 0}}}));
}

TEST_F(LampSelectors, FromAFileTheTagsDecideTheScaleAndTheFilesButtonsAndSwipesWork) {
    // The file gives no scale; the tag -1 alone makes the selector signed. A lamp and a button
    // both have the tag 1, one as a value and the other as a step up. The action's target names
    // the selector by its id, which connects the swipe to it.
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_Ctrl_LampSelectorCntnr" id="selector" frame="20 20 300 40">
    <object class="Drevik_Ctrl_Lamp" tag="-1" frame="5 5 30 30"/>
    <object class="Drevik_Ctrl_Lamp" tag="0" frame="45 5 30 30"/>
    <object class="Drevik_Ctrl_Lamp" tag="1" frame="85 5 30 30"/>
    <object class="UIButton" tag="1" frame="265 5 30 30"/>
    <gestureRecognizer class="UISwipeGestureRecognizer" direction="left">
      <action selector="handleSwipeLeftGesture:" target="selector"/>
    </gestureRecognizer>
    <attribute name="inverseSwipe" value="false"/>
  </object>
</interface>
)");
    ASSERT_EQ(objects.size(), 1u);
    const auto selector = std::dynamic_pointer_cast<Drevik_Ctrl_LampSelectorCntnr>(objects[0]);
    ASSERT_TRUE(selector);
    EXPECT_FALSE(selector->isUnsigned());
    EXPECT_EQ(lit(*selector), (std::vector<NSInteger>{0}));
    show(selector);
    harness.tap(harness.centerOf(stepButton(*selector, 1)));
    EXPECT_EQ(selector->value(), 1.0f);
    const CGPoint start = harness.centerOf(*selector);
    harness.swipe(start, {start.x - 120, start.y});
    EXPECT_EQ(selector->value(), 0.0f);
    EXPECT_EQ(actions->values(), (std::vector<float>{1.0f, 0.0f}));

    const Drevik_Ctrl_LampSelectorCntnr fromCode;
    EXPECT_TRUE(fromCode.isUnsigned());
    EXPECT_EQ(fromCode.backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(selector->backgroundColor(), UIColor::clearColor());
}

TEST_F(LampSelectors, ARadioSelectorPressTellsTheDelegateButSendsNoAction) {
    const auto radio = std::make_shared<Drevik_Ctrl_RadioButtonCntnr>(CGRectMake(20, 20, 200, 40));
    for (const auto& [tag, x] : {std::pair{-3, 0.0}, {0, 40.0}, {5, 80.0}}) {
        auto button = std::make_shared<UIButton>(CGRectMake(x, 5, 30, 30));
        button->setTag(tag);
        radio->addSubview(button);
    }
    radio->setIsUnsigned(false);
    show(radio);
    harness.tap(harness.centerOf(*radio->findButtonByTag(5)));
    EXPECT_EQ(radio->value(), 5.0f);
    EXPECT_TRUE(radio->findButtonByTag(5)->isSelected());
    EXPECT_FALSE(radio->findButtonByTag(0)->isSelected());
    // Here a press reaches the delegate alone, whereas a selector's step button also sends an
    // action.
    EXPECT_EQ(delegate->values(), (std::vector<float>{5.0f}));
    EXPECT_TRUE(actions->changes.empty());
    // The signed scale again: 5 + 64 = 69, and 61 - 64 = -3 selects the button with that tag.
    EXPECT_FLOAT_EQ(radio->normalizedValue(), 69.0f / 127);
    radio->setNormalizedValue(61.0f / 127);
    EXPECT_TRUE(radio->findButtonByTag(-3)->isSelected());

    const auto fromFile = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_Ctrl_RadioButtonCntnr" frame="0 0 100 40">
    <object class="UIButton" tag="-1" frame="0 0 30 30"/>
    <object class="UIButton" tag="1" frame="40 0 30 30"/>
    <attribute name="buttonTextColor" value="red"/>
  </object>
</interface>
)");
    ASSERT_EQ(fromFile.size(), 1u);
    const auto loaded = std::dynamic_pointer_cast<Drevik_Ctrl_RadioButtonCntnr>(fromFile[0]);
    EXPECT_FALSE(loaded->isUnsigned());
    EXPECT_EQ(loaded->findButtonByTag(1)->titleColorForState(UIControlStateNormal), UIColor::redColor());
}

}  // namespace
}  // namespace Drevik::Test
