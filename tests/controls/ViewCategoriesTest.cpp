/*
 * Exercises free functions that work on any view, control or button: finding the controller or a
 * descendant of some class, tinting a tree, listing controls, reading and writing a normalised
 * value, and setting titles for several states. Most tests build a small tree of tagged views and
 * identify the results by tag. The last one draws a picture and probes its pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISegmentedControl.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UISwitch.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::colorAtIs;
using Test::drawPicture;

// A tree with views of the given tags; returns the root.
std::shared_ptr<UIView> tagged(std::shared_ptr<UIView> view, NSInteger tag,
                               std::vector<std::shared_ptr<UIView>> children = {}) {
    // The view comes back as a plain UIView whatever it was created as, so that calls can be
    // nested into a tree. Tests that need the control type cast it back.
    view->setTag(tag);
    for (auto& child : children) view->addSubview(child);
    return view;
}

TEST(ViewCategories, TheControllerIsFoundUpTheResponderChain) {
    const auto controller = std::make_shared<UIViewController>();
    const auto deep = std::make_shared<UIView>();
    const auto middle = tagged(std::make_shared<UIView>(), 1, {deep});
    controller->view()->addSubview(middle);
    EXPECT_EQ(firstAvailableUIViewController(*deep), controller.get());
    EXPECT_EQ(traverseResponderChainForUIViewController(*controller->view()), controller.get());  // its own view
    // This tree hangs under no controller, so the walk up from the child runs out and gives null.
    const auto loose = tagged(std::make_shared<UIView>(), 2, {std::make_shared<UIView>()});
    EXPECT_EQ(firstAvailableUIViewController(*loose->subviews()[0]), nullptr);
}

TEST(ViewCategories, SearchesFindTheReceiverFirstThenChildrenThenDeeper) {
    const auto root = tagged(std::make_shared<UILabel>(), 1,
                             {tagged(std::make_shared<UIView>(), 2, {tagged(std::make_shared<UIButton>(), 3)}),
                              tagged(std::make_shared<UIButton>(), 4)});
    EXPECT_EQ(findDescendantWithClass<UILabel>(*root), root.get());
    // Button 3 lies under the first child and would win in a depth-first search. Finding 4 shows
    // that all direct children are tried before any grandchild.
    EXPECT_EQ(findDescendantWithClass<UIButton>(*root)->tag(), 4);  // a child before a grandchild
    EXPECT_EQ(findDescendantWithClass<UIButton>(*root->subviews()[0])->tag(), 3);
    EXPECT_EQ(findDescendantWithClass<UIImageView>(*root), nullptr);
}

TEST(ViewCategories, TraversalDoesNotLookIntoWhatItFound) {
    const auto inner = tagged(std::make_shared<UIControl>(), 3);
    const auto root = tagged(std::make_shared<UIControl>(), 1,
                             {tagged(std::make_shared<UIControl>(), 2, {inner}),
                              tagged(std::make_shared<UIView>(), 4, {tagged(std::make_shared<UIControl>(), 5)})});
    std::vector<NSInteger> visited;
    traverseDescendantWithClass<UIControl>(*root, [&](UIControl& control) { visited.push_back(control.tag()); });
    // The root is itself a match and its children are still searched, but control 3 is left out
    // because it lies inside the matched 2. View 4 is no match, so the search goes on through it
    // to 5.
    EXPECT_EQ(visited, (std::vector<NSInteger>{1, 2, 5}));
}

TEST(ViewCategories, TintReachesEveryDescendant) {
    const auto leaf = std::make_shared<UIView>();
    const auto root = tagged(std::make_shared<UIView>(), 1, {tagged(std::make_shared<UIView>(), 2, {leaf})});
    // The leaf gets a tint of its own, so merely inheriting red from the root would leave it
    // green.
    leaf->setTintColor(UIColor::greenColor());
    setTintColorToDecendants(*root, UIColor::redColor());
    EXPECT_EQ(leaf->tintColor(), UIColor::redColor());
}

TEST(ViewCategories, ControlsAreListedOnceAndNeverInsideAControl) {
    const auto nested = tagged(std::make_shared<UIControl>(), 2);
    const auto outer = tagged(std::make_shared<UIControl>(), 1, {nested});
    const auto deep = tagged(std::make_shared<UIControl>(), 3);
    const auto root = tagged(std::make_shared<UIView>(), 0, {outer, tagged(std::make_shared<UIView>(), 9, {deep})});
    UIControlSet known, fresh;
    // The first set is read and extended: a control goes into the second set when it is not yet in
    // the first, and is then added to both. That is why the second pass over the same tree finds
    // nothing new.
    listupDescendantUiControls(*root, known, fresh);
    EXPECT_EQ(fresh,
              (UIControlSet{std::static_pointer_cast<UIControl>(outer), std::static_pointer_cast<UIControl>(deep)}));
    EXPECT_EQ(known, fresh);
    UIControlSet again;
    listupDescendantUiControls(*root, known, again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(known.size(), 2u);
}

TEST(ControlCategories, AnyControlReadsAndWritesAsOneNormalisedValue) {
    const auto segments = std::make_shared<UISegmentedControl>();
    // 128 segments give the indices 0 to 127, so an index over 127 is the normalised value.
    // Writing 0.5 means 63.5, which is cut to segment 63 and read back as 63/127.
    for (NSUInteger index = 0; index < 128; ++index) segments->insertSegmentWithTitle("", index, false);
    const auto selector = std::make_shared<Drevik_Ctrl_LampSelectorCntnr>();
    for (const int tag : {0, 1, 2, 3}) {
        auto lamp = std::make_shared<Drevik_Ctrl_Lamp>();
        lamp->setTag(tag);
        selector->addSubview(lamp);
    }
    // Each row gives the value written and the one read back. A switch knows just on and off, so
    // 0.1 reads as 1, and a plain button holds no value, so it reads 0 whatever was written.
    const struct {
        const char* name;
        std::shared_ptr<UIControl> control;
        float written, read;
    } cases[] = {
        {"the kit's control, through its own scale", selector, 2.0f / 127, 2.0f / 127},
        {"a slider", std::make_shared<UISlider>(), 0.25f, 0.25f},
        {"a segmented control", segments, 0.5f, 63.0f / 127},
        {"a segmented control's last segment", segments, 1.0f, 1.0f},
        {"a switch, on", std::make_shared<UISwitch>(), 0.1f, 1.0f},
        {"a switch, off", std::make_shared<UISwitch>(), 0.0f, 0.0f},
        {"any other control", std::make_shared<UIButton>(), 0.7f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUiControl_normalizedValue(*c.control, c.written);
        EXPECT_FLOAT_EQ(uiControl_normalizedValue(*c.control), c.read);
        // Writing a value that is not a number must leave the control as it was.
        setUiControl_normalizedValue(*c.control, std::nanf(""));
        EXPECT_FLOAT_EQ(uiControl_normalizedValue(*c.control), c.read);
    }
    // Both segment rows share one control, so this is the result of the later row, which wrote
    // 1.0.
    EXPECT_EQ(segments->selectedSegmentIndex(), 127);
    selector->sendActions_EndGesture();
    EXPECT_EQ(uiControl_gestureState(*selector), 3);
    // A control without gesture reporting gives state 0.
    EXPECT_EQ(uiControl_gestureState(*segments), 0);
}

TEST(ViewCategories, ButtonsTakeATitleAndAColourForAllFourStates) {
    UIButton button;
    setTitleForAllState(button, "Oct");
    setTitleColorForAllState(button, UIColor::redColor());
    for (const UIControlState state :
         {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled, UIControlStateSelected}) {
        SCOPED_TRACE(state);
        EXPECT_EQ(button.titleForState(state), "Oct");
        EXPECT_EQ(button.titleColorForState(state), UIColor::redColor());
    }
    button.setSelected(true);
    button.setHighlighted(true);
    // Selected together with highlighted was not given a colour of its own, yet the button must
    // still come out red.
    EXPECT_EQ(button.currentTitleColor(), UIColor::redColor());
}

TEST(ViewCategories, TheDebugBackgroundStrokesBoundsDiagonalsAndCorners) {
    const UIView view(CGRectMake(0, 0, 100, 60));
    const auto picture = drawPicture({100, 60}, 2, [&] { drawDebugBackgroundInRect(view, view.bounds()); });
    const UIColor grey = UIColor::colorWithWhite(0.9, 1);
    EXPECT_TRUE(colorAtIs(*picture, {50, 30}, grey, 0.3));  // the diagonals cross
    EXPECT_TRUE(colorAtIs(*picture, {50, 5}, grey, 0.3));   // the inset frame
    // At x 70 the diagonals pass near y 18 and y 42 and the frame near y 5, so this point lies
    // between the strokes and must stay clear.
    EXPECT_TRUE(colorAtIs(*picture, {70, 15}, UIColor::clearColor()));
}

}  // namespace
}  // namespace Drevik
