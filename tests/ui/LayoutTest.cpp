/*
 * Checks how views get their frames from layout constraints, from autoresizing masks and from both
 * when they are read out of an interface text. The constraint tests share a 400 by 300 window
 * whose root holds two small views; they activate constraints, run a layout pass and compare whole
 * frames. A changed constant or inset reaches a frame at the next layout pass, whereas an
 * autoresizing mask acts as soon as the superview's frame is set. The last test also feeds in
 * broken texts, which must fail at a given line with a given message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"
#include "tests/ui_support/InterfaceText.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using A = NSLayoutAttribute;
using R = NSLayoutRelation;
using Test::UIHarness;

// Builds a constraint meaning first.attribute = second.attribute * multiplier + constant and
// activates it at once. Constant comes before multiplier here, the reverse of constraintWithItem,
// because most calls give just a constant. Callers may drop the result: activation makes a view
// hold the constraint.
std::shared_ptr<NSLayoutConstraint> pin(UIView& first, A attribute, UIView* second, A secondAttribute,
                                        CGFloat constant = 0, CGFloat multiplier = 1, R relation = R::Equal) {
    auto constraint = NSLayoutConstraint::constraintWithItem(&first, attribute, relation, second, secondAttribute,
                                                             multiplier, constant);
    constraint->setActive(true);
    return constraint;
}

class Constraints : public ::testing::Test {
protected:
    void SetUp() override {
        // The insets run top, left, bottom, right, so the safe area spans x from 44 to 356 and y
        // from 20 to 300.
        harness.window().setSafeAreaInsets({20, 44, 0, 44});
        harness.show(root);
        root->addSubview(header);
        root->addSubview(badge);
    }

    void layOut() { harness.window().layoutWindowIfNeeded(); }

    UIHarness harness{{400, 300}};
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRectMake(0, 0, 400, 300));
    std::shared_ptr<UIView> header = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    std::shared_ptr<UIView> badge = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
};

TEST_F(Constraints, EdgesFollowTheSafeAreaAndAnAspectRatioTheWidth) {
    auto leading = pin(*header, A::Leading, root.get(), A::Leading, 16);
    leading->setRelatesToSafeArea(true);
    // The constant is added to the right edge, so an inset from that side has to be negative.
    pin(*header, A::Trailing, root.get(), A::Trailing, -8)->setRelatesToSafeArea(true);
    pin(*header, A::Top, root.get(), A::Top)->setRelatesToSafeArea(true);
    // With no second item the constant is the size itself, which is why the second attribute is
    // NotAnAttribute.
    pin(*header, A::Height, nullptr, A::NotAnAttribute, 44);
    // A badge 100 wide, half as high, centred in the root.
    pin(*badge, A::Width, nullptr, A::NotAnAttribute, 100);
    pin(*badge, A::Height, badge.get(), A::Width, 0, 0.5);
    pin(*badge, A::CenterX, root.get(), A::CenterX);
    pin(*badge, A::CenterY, root.get(), A::CenterY);
    layOut();
    // Left edge 44 + 16 = 60, right edge 400 - 44 - 8 = 348, hence a width of 288; the top inset
    // gives y = 20.
    EXPECT_EQ(header->frame(), CGRectMake(60, 20, 288, 44));
    EXPECT_EQ(badge->frame(), CGRectMake(150, 125, 100, 50));
    // Who holds what: the root its subviews' relations to it, each view its own sizes.
    EXPECT_EQ(root->constraints().size(), 5u);
    EXPECT_EQ(header->constraints().size(), 1u);
    EXPECT_EQ(badge->constraints().size(), 2u);

    // A new safe area, a new constant, and the constraints follow at the next layout.
    harness.window().setSafeAreaInsets({0, 0, 0, 0});
    leading->setConstant(30);
    layOut();
    // Without insets the left edge is the new constant, 30, and the right edge 400 - 8 = 392, so
    // the width grows to 362.
    EXPECT_EQ(header->frame(), CGRectMake(30, 0, 362, 44));
    // Let go, a constraint holds the view no more; the trailing edge alone moves it, keeping its width.
    leading->setActive(false);
    EXPECT_FALSE(leading->isActive());
    EXPECT_EQ(root->constraints().size(), 4u);
    header->setFrame(CGRectMake(5, 0, 100, 44));
    layOut();
    // The right edge is still pinned at 392, and with nothing fixing the left edge the view slides
    // instead of stretching: 392 - 100 = 292.
    EXPECT_EQ(header->frame(), CGRectMake(292, 0, 100, 44));
}

TEST_F(Constraints, InequalitiesChangeOnlyWhatBreaksThem) {
    badge->setFrame(CGRectMake(10, 10, 100, 40));
    pin(*badge, A::Width, nullptr, A::NotAnAttribute, 120, 1, R::GreaterThanOrEqual);
    pin(*badge, A::Height, nullptr, A::NotAnAttribute, 60, 1, R::LessThanOrEqual);
    // The limit is the root's right edge plus the constant, 400 - 300 = 100. Once the badge is
    // widened to 120 it reaches from 10 to 130 and breaks this, so it moves left to 100 - 120 =
    // -20.
    pin(*badge, A::Right, root.get(), A::Right, -300, 1, R::LessThanOrEqual);
    layOut();
    // Widened to 120 from its left edge; its height already holds; its right edge at most 100.
    EXPECT_EQ(badge->frame(), CGRectMake(-20, 10, 120, 40));
}

TEST_F(Constraints, ALayoutSettlesWhereReadingAFrameBackWouldRoundItsOtherAxis) {
    // A strip pinned to the bottom, high by its aspect, then placed and sized across: the across
    // constraints set the frame read back, which must keep the height the aspect gave exactly.
    root->setFrame(CGRectMake(0, 0, 1331, 0x1.7473324ep+9));
    pin(*badge, A::Bottom, root.get(), A::Bottom);
    // This is pinned ahead of the width it depends on, so the first pass works from the starting
    // width of 10 and gives a height of 13.75. That is why two layouts are needed below.
    pin(*badge, A::Height, badge.get(), A::Width, 0, 1.375);
    pin(*badge, A::Leading, root.get(), A::Leading, 20);
    pin(*badge, A::Width, nullptr, A::NotAnAttribute, 0x1.70b5e920585fp+7);
    // The first pass gives the height of the width before; the second, of the new width.
    layOut();
    layOut();
    const CGRect settled = badge->frame();
    // Compared exactly, with no tolerance, since a height that drifts by the last bit would make
    // every later pass see a changed frame.
    EXPECT_EQ(settled.size.height, 0x1.70b5e920585fp+7 * 1.375);
    // Drawing here uses up what the first layouts left to redraw, so a dirty region found in the
    // loop could only come from the repeated passes.
    harness.picture();
    for (int again = 0; again < 3; ++again) {
        root->setNeedsLayout();
        layOut();
        EXPECT_EQ(badge->frame(), settled);
        EXPECT_FALSE(harness.window().hasPendingLayout());
        EXPECT_FALSE(harness.window().hasDirtyRegion());
    }
}

// A view that sets its constraint from its own state in updateConstraints.
class Gauge : public UIView {
public:
    using UIView::UIView;
    // Sets the constant before calling the base class, and does nothing to it if the constraint
    // has gone. With level 7 the constant becomes 70.
    void updateConstraints() override {
        ++updates;
        if (auto constraint = width.lock()) constraint->setConstant(level * 10);
        UIView::updateConstraints();
    }
    // Weak because the view itself holds its size constraints; a strong pointer back would keep
    // both alive in a cycle.
    std::weak_ptr<NSLayoutConstraint> width;
    int level = 1;
    int updates = 0;
};

TEST_F(Constraints, UpdateConstraintsRunsOnceWhenAskedAndBeforeTheConstraintsApply) {
    auto gauge = std::make_shared<Gauge>(CGRectMake(0, 0, 10, 10));
    root->addSubview(gauge);
    gauge->width = pin(*gauge, A::Width, nullptr, A::NotAnAttribute, 10);
    layOut();
    // A layout pass alone does not call updateConstraints; it has to be asked for with
    // setNeedsUpdateConstraints.
    EXPECT_EQ(gauge->updates, 0);
    gauge->level = 7;
    gauge->setNeedsUpdateConstraints();
    EXPECT_TRUE(gauge->needsUpdateConstraints());
    layOut();
    EXPECT_EQ(gauge->updates, 1);
    // A width of 70 after a single pass shows that the constant was set before the constraints
    // were applied; the other order would leave it at 10.
    EXPECT_EQ(gauge->frame().size.width, 70);
    // The request was used up by the pass before, so another layout must not raise the count.
    layOut();
    EXPECT_EQ(gauge->updates, 1);
}

TEST(Autoresizing, FlexibleMarginsAndSizesShareASuperviewsChange) {
    // Each case starts from a child at (20, 10) sized 60 by 30 in a 200 by 100 parent, leaving a
    // right margin of 120 and a bottom margin of 60. The parent then grows by 100 both ways, and
    // the flexible parts share that growth in proportion to their old lengths. With all six flags
    // set, x becomes 20 + 10 = 30 and the width 60 + 30 = 90.
    const struct {
        const char* name;
        UIViewAutoresizing mask;
        CGRect after;
    } cases[] = {
        {"fixed", UIViewAutoresizingNone, CGRectMake(20, 10, 60, 30)},
        {"flexible width", UIViewAutoresizingFlexibleWidth, CGRectMake(20, 10, 160, 30)},
        {"flexible left margin", UIViewAutoresizingFlexibleLeftMargin, CGRectMake(120, 10, 60, 30)},
        // Margins of 20 and 120 share the 100 points as 20 : 120.
        {"flexible margins", UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin,
         CGRectMake(20 + 100.0 * 20 / 140, 10, 60, 30)},
        // Top margin 10, height 30 and bottom margin 60 share 100 points.
        {"flexible height and bottom margin", UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleBottomMargin,
         CGRectMake(20, 10, 60, 30 + 100.0 * 30 / 90)},
        {"all", 0x3F,
         CGRectMake(20 + 100.0 * 20 / 200, 10 + 100.0 * 10 / 100, 60 + 100.0 * 60 / 200, 30 + 100.0 * 30 / 100)},
    };
    for (const auto& c : cases) {
        auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 200, 100));
        auto child = std::make_shared<UIView>(CGRectMake(20, 10, 60, 30));
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // No window or layout pass is involved: the child's frame is read straight after this
        // call, so the mask must have acted within it.
        parent->setFrame(CGRectMake(0, 0, 300, 200));
        const CGRect frame = child->frame();
        EXPECT_NEAR(frame.origin.x, c.after.origin.x, 1e-9) << c.name;
        EXPECT_NEAR(frame.origin.y, c.after.origin.y, 1e-9) << c.name;
        EXPECT_NEAR(frame.size.width, c.after.size.width, 1e-9) << c.name;
        EXPECT_NEAR(frame.size.height, c.after.size.height, 1e-9) << c.name;
        // A superview that does not autoresize leaves them alone.
        parent->setAutoresizesSubviews(false);
        parent->setFrame(CGRectMake(0, 0, 100, 50));
        EXPECT_EQ(child->frame(), frame) << c.name;
    }
}

// Owner object whose outlets the interface text fills in. The outlets are weak, so the loaded
// objects must be kept by someone else, here the test's list of top-level objects and the view
// tree under it.
class HeaderOwner : public NSObject {
public:
    Weak<NSLayoutConstraint> left;
    Weak<NSLayoutConstraint> height;
    Weak<UIView> header;
};

TEST(InterfaceFileConstraints, ConstraintsAndMasksComeWithTheirViewsAndOutlets) {
    // The class and its outlets have to be registered before the load, because the text refers to
    // them by these names.
    UIClassRegistry::shared()
        .add<HeaderOwner>("TestHeaderOwner", "NSObject")
        .outlet("left", &HeaderOwner::left)
        .outlet("height", &HeaderOwner::height)
        .outlet("header", &HeaderOwner::header);
    // Where toAttribute is left out, the second attribute is the same as the first. The picture's
    // top constraint names its second item through an outlet instead of "to", and the height of 80
    // is inactive, so it must not compete with the 44.
    const std::string frame = R"(<interface>
  <owner class="TestHeaderOwner">
    <outlet name="left" destination="left"/>
    <outlet name="height" destination="height"/>
    <outlet name="header" destination="header"/>
  </owner>
  <object class="UIView" frame="0 0 400 300">
    <object class="UIView" id="header" frame="0 0 10 10">
      <constraint id="left" attribute="leading" to="safeArea" constant="16"/>
      <constraint attribute="trailing" to="superview" constant="-16"/>
      <constraint attribute="top" to="safeArea"/>
      <constraint id="height" attribute="height" constant="44"/>
      <constraint attribute="height" constant="80" active="false"/>
    </object>
    <object class="UIView" id="picture" frame="0 0 10 10">
      <constraint attribute="width" constant="120"/>
      <constraint attribute="height" to="self" toAttribute="width" multiplier="0.75"/>
      <constraint attribute="top" toAttribute="bottom" constant="8"><outlet name="secondItem" destination="header"/></constraint>
      <constraint attribute="centerX" to="superview"/>
    </object>
    <object class="UIView" id="strip" frame="0 250 400 50" autoresizingMask="flexibleWidth flexibleTopMargin"/>
  </object>
</interface>)";
    HeaderOwner owner;
    NibError error;
    const auto objects = Drevik::Test::loadInterfaceText(frame, &owner, error);
    ASSERT_EQ(error.message, "");
    auto root = std::dynamic_pointer_cast<UIView>(objects.at(0));
    UIHarness harness({400, 300});
    harness.window().setSafeAreaInsets({20, 44, 0, 44});
    harness.show(root);
    ASSERT_TRUE(owner.header);
    UIView& header = *owner.header.get();
    const UIView& picture = *root->subviews().at(1);
    // Leading is 44 + 16 = 60 from the safe area, but trailing is measured from the superview, 400
    // - 16 = 384, so the width is 324.
    EXPECT_EQ(header.frame(), CGRectMake(60, 20, 324, 44));
    // The top is the header's bottom plus 8, 20 + 44 + 8 = 72; the height is 120 * 0.75 = 90 and
    // centring gives x = 200 - 60 = 140.
    EXPECT_EQ(picture.frame(), CGRectMake(140, 72, 120, 90));
    ASSERT_TRUE(owner.left);
    EXPECT_EQ(owner.left->firstItem(), &header);
    EXPECT_TRUE(owner.left->relatesToSafeArea());
    EXPECT_EQ(owner.height->constant(), 44);

    // The mask moves the strip with the bottom edge and widens it.
    root->setFrame(CGRectMake(0, 0, 500, 400));
    EXPECT_EQ(root->subviews().at(2)->frame(), CGRectMake(0, 350, 500, 50));

    // Each text holds one faulty constraint, on its third line: no attribute at all, a superview
    // asked for by a top-level view, an unknown attribute name, and a class that is not a
    // constraint.
    const struct {
        const char* text;
        int line;
        const char* message;
    } broken[] = {
        {"<interface>\n  <object class=\"UIView\">\n    <constraint constant=\"3\"/>\n  </object>\n</interface>", 3,
         "without an attribute"},
        {"<interface>\n  <object class=\"UIView\">\n    <constraint attribute=\"top\" to=\"superview\"/>\n  </object>\n"
         "</interface>",
         3, "has none in the file"},
        {"<interface>\n  <object class=\"UIView\">\n    <constraint attribute=\"middle\"/>\n  </object>\n</interface>",
         3, "attribute 'attribute'"},
        {"<interface>\n  <object class=\"UIView\">\n    <constraint class=\"UIView\" attribute=\"top\"/>\n"
         "  </object>\n</interface>",
         3, "no layout constraint"},
    };
    for (const auto& b : broken) EXPECT_TRUE(Drevik::Test::interfaceTextFails(b.text, b.line, b.message)) << b.text;
}

}  // namespace
}  // namespace Drevik::UIKit
