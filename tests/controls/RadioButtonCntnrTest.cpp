/*
 * Checks a radio group whose integer value and selected button follow each other. Setting the
 * value selects a button silently, while a press selects one and sends a value-changed action,
 * which RadioActionLog records. The fixture shows the container with buttons 0, 4 and 8 before
 * each test; the last test loads its own group from a file instead.
 */
#include <gtest/gtest.h>

#include "controls/Drevik_RadioButtonCntnr.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "tests/controls/ControlsTestSupport.hpp"

namespace Drevik::Test {
namespace {

using namespace UIKit;

// The container's value at each of its value-changed actions.
class RadioActionLog : public NSObject {
public:
    explicit RadioActionLog(Drevik_RadioButtonCntnr& container) {
        // The class and its action are registered before addTarget names that action, so the name
        // can be resolved to the method.
        UIClassRegistry::shared()
            .add<RadioActionLog>("TestRadioActionLog", "NSObject")
            .action("acted:", &RadioActionLog::acted);
        container.addTarget(this, "acted:", UIControlEventValueChanged);
    }
    // Reads the value from the sender while the action runs, so the log also proves that the value
    // is updated before the action goes out.
    void acted(Drevik_RadioButtonCntnr* sender) { values.push_back(sender->value()); }
    std::vector<int> values;
};

std::shared_ptr<UIButton> buttonTagged(NSInteger tag, CGFloat x) {
    auto button = std::make_shared<UIButton>(CGRectMake(x, 0, 30, 30));
    button->setTag(tag);
    return button;
}

class RadioButtons : public ControlsTest {
protected:
    void SetUp() override {
        // Added out of tag order on purpose of the lookup: choosing the nearest lower tag must not
        // depend on the order of the subviews.
        for (const auto& [tag, x] : {std::pair{8, 80.0}, {0, 0.0}, {4, 40.0}})
            container->addSubview(buttonTagged(tag, x));
        harness.show(container);
    }
    // The tags of the selected buttons.
    std::vector<NSInteger> selected() const {
        std::vector<NSInteger> tags;
        for (const UIButton* button : container->sortedButtons()) {
            if (button->isSelected()) tags.push_back(button->tag());
        }
        return tags;
    }
    // Dereferences the result unchecked, so ask only for tags that were added.
    UIButton& button(NSInteger tag) const { return *container->findButtonByTag(int(tag)); }

    std::shared_ptr<Drevik_RadioButtonCntnr> container =
        std::make_shared<Drevik_RadioButtonCntnr>(CGRectMake(10, 10, 200, 40));
    // Must follow container, which its initialiser dereferences.
    RadioActionLog log{*container};
};

TEST_F(RadioButtons, AValueSelectsTheButtonWithTheNearestLowerTagAndSendsNothing) {
    // The value is kept as given even when no button has that tag: 5 selects 4, 20 selects 8, and
    // -1 lies below all tags and selects none.
    const struct {
        int value;
        std::vector<NSInteger> selected;
    } cases[] = {{0, {0}}, {5, {4}}, {-1, {}}, {20, {8}}, {8, {8}}};
    for (const auto& c : cases) {
        container->setValue(c.value);
        EXPECT_EQ(container->value(), c.value);
        EXPECT_EQ(selected(), c.selected) << "value " << c.value;
    }
    EXPECT_TRUE(log.values.empty());
}

TEST_F(RadioButtons, APressSelectsItsButtonAloneAndSendsOneAction) {
    container->setValue(0);
    harness.tap(harness.centerOf(button(8)));
    EXPECT_EQ(selected(), (std::vector<NSInteger>{8}));
    EXPECT_EQ(log.values, (std::vector<int>{8}));
}

TEST_F(RadioButtons, ButtonsAddedLaterJoinButNestedOnesDoNot) {
    container->addSubview(buttonTagged(12, 120));
    const auto holder = std::make_shared<UIView>(CGRectMake(160, 0, 40, 40));
    // Sits in a holder view, so it is no direct subview; its press must leave the value at 12 and
    // the log at one entry.
    const auto nested = buttonTagged(16, 0);
    holder->addSubview(nested);
    container->addSubview(holder);
    harness.tap(harness.centerOf(button(12)));
    EXPECT_EQ(container->value(), 12);
    harness.tap(harness.centerOf(*nested));
    EXPECT_EQ(container->value(), 12);
    EXPECT_FALSE(nested->isSelected());
    EXPECT_EQ(log.values.size(), 1u);
}

using RadioButtonsFromAFile = ControlsTest;

TEST_F(RadioButtonsFromAFile, TheFilesButtonsJoinTheGroupAndValueStartsAtZero) {
    const auto objects = loadInterface(R"(<?xml version="1.0"?>
<interface>
  <object class="Drevik_RadioButtonCntnr" frame="10 10 200 40">
    <object class="UIButton" tag="0" frame="0 0 30 30"/>
    <object class="UIButton" tag="3" frame="40 0 30 30"/>
    <attribute name="isUnsigned" value="true"/>
  </object>
</interface>
)");
    ASSERT_EQ(objects.size(), 1u);
    const auto container = std::dynamic_pointer_cast<Drevik_RadioButtonCntnr>(objects[0]);
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->isUnsigned());
    EXPECT_EQ(container->value(), 0);
    // Selected straight after loading, as the starting value 0 matches its tag, without a call to
    // setValue.
    EXPECT_TRUE(container->findButtonByTag(0)->isSelected());
    EXPECT_EQ(container->backgroundColor(), UIColor::clearColor());
    harness.show(container);
    harness.tap(harness.centerOf(*container->findButtonByTag(3)));
    EXPECT_EQ(container->value(), 3);
    EXPECT_FALSE(container->findButtonByTag(0)->isSelected());
}

}  // namespace
}  // namespace Drevik::Test
