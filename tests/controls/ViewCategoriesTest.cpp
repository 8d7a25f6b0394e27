#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UILabel.hpp"
#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::colorAtIs;
using Test::drawPicture;

// A tree with views of the given tags; returns the root.
std::shared_ptr<UIView> tagged(std::shared_ptr<UIView> view, NSInteger tag,
                               std::vector<std::shared_ptr<UIView>> children = {}) {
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
    const auto loose = tagged(std::make_shared<UIView>(), 2, {std::make_shared<UIView>()});
    EXPECT_EQ(firstAvailableUIViewController(*loose->subviews()[0]), nullptr);
}

TEST(ViewCategories, SearchesFindTheReceiverFirstThenChildrenThenDeeper) {
    const auto root = tagged(std::make_shared<UILabel>(), 1,
                             {tagged(std::make_shared<UIView>(), 2, {tagged(std::make_shared<UIButton>(), 3)}),
                              tagged(std::make_shared<UIButton>(), 4)});
    EXPECT_EQ(findDescendantWithClass<UILabel>(*root), root.get());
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
    EXPECT_EQ(visited, (std::vector<NSInteger>{1, 2, 5}));
}

TEST(ViewCategories, TintReachesEveryDescendant) {
    const auto leaf = std::make_shared<UIView>();
    const auto root = tagged(std::make_shared<UIView>(), 1, {tagged(std::make_shared<UIView>(), 2, {leaf})});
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
    listupDescendantUiControls(*root, known, fresh);
    EXPECT_EQ(fresh,
              (UIControlSet{std::static_pointer_cast<UIControl>(outer), std::static_pointer_cast<UIControl>(deep)}));
    EXPECT_EQ(known, fresh);
    UIControlSet again;
    listupDescendantUiControls(*root, known, again);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(known.size(), 2u);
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
    EXPECT_EQ(button.currentTitleColor(), UIColor::redColor());
}

TEST(ViewCategories, TheDebugBackgroundStrokesBoundsDiagonalsAndCorners) {
    const UIView view(CGRectMake(0, 0, 100, 60));
    const auto picture = drawPicture({100, 60}, 2, [&] { drawDebugBackgroundInRect(view, view.bounds()); });
    const UIColor grey = UIColor::colorWithWhite(0.9, 1);
    EXPECT_TRUE(colorAtIs(*picture, {50, 30}, grey, 0.3));  // the diagonals cross
    EXPECT_TRUE(colorAtIs(*picture, {50, 5}, grey, 0.3));   // the inset frame
    EXPECT_TRUE(colorAtIs(*picture, {70, 15}, UIColor::clearColor()));
}

}  // namespace
}  // namespace Drevik
