/*
 * Checks a text view's geometry, from how its content size follows text, insets and width to where
 * aligned glyphs land in a rendered picture. Two tests show the view through a harness and drive
 * it with setters and a drag; the third builds it from interface markup and reads the properties
 * back. Across, the text column is the frame less the side insets and a padding on either side;
 * down, the content is the line heights plus the top and bottom insets.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/UINib.hpp"
#include "platform/ui/UITextView.hpp"
#include "tests/ui_support/InterfaceText.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfColor;
using Test::UIHarness;

// No newline follows the last line, so lines(20) is 20 lines high rather than 21 and the height
// check can multiply by the count.
std::string lines(int count) {
    std::string text;
    for (int line = 1; line <= count; ++line) text += "Line " + std::to_string(line) + (line < count ? "\n" : "");
    return text;
}

TEST(TextView, ItsContentIsAsTallAsItsTextAndScrollsUnderAFinger) {
    UIHarness harness({300, 300});
    auto view = std::make_shared<UITextView>(CGRectMake(0, 0, 200, 100));
    view->setEditable(false);
    view->setTextContainerInset({5, 10, 5, 15});
    view->setText(lines(20));
    harness.show(view);
    const CGFloat lineHeight = view->font().lineHeight();
    EXPECT_EQ(view->contentSize().width, 200);
    EXPECT_NEAR(view->contentSize().height, 20 * lineHeight + 10, 1.0);
    // Insets run top, left, bottom, right: the text starts at x = 10 + 5 of padding = 15 and y =
    // 5, and is 200 - 25 - 10 = 165 wide.
    EXPECT_EQ(view->textRect().origin, (CGPoint{15, 5}));
    EXPECT_EQ(view->textRect().size.width, 200 - 10 - 15 - 10);

    // The finger travels 490 points, more than there is to scroll, so the offset stops with the
    // content's end at the bottom of the 100-point view.
    harness.drag({100, 90}, {100, -400});
    EXPECT_EQ(view->contentOffset().y, view->contentSize().height - 100);
    // Narrower, the text breaks into more lines and the content grows.
    view->setContentOffset(CGPointZero);
    view->setText("A sentence long enough to need more than one line in a narrow view.");
    const CGFloat wide = view->contentSize().height;
    view->setFrame(CGRectMake(0, 0, 80, 100));
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(view->contentSize().width, 80);
    EXPECT_GT(view->contentSize().height, wide);
}

TEST(TextView, RightAlignedTextEndsAtTheInsetsRightEdge) {
    UIHarness harness({300, 100});
    auto view = std::make_shared<UITextView>(CGRectMake(0, 0, 300, 100));
    view->setTextContainerInset({5, 10, 5, 15});
    view->setFont(UIFont::systemFontOfSize(14));
    view->setText("https://example.invalid\nsupport@example.invalid");
    harness.show(view);
    view->setTextAlignment(NSTextAlignment::Right);
    const CGRect right = boundingBoxOfColor(*harness.picture(2), UIColor::blackColor(), 0.3);
    // A null box means no dark pixel was found; stopping here keeps its meaningless edges out of
    // the comparisons.
    ASSERT_FALSE(CGRectIsNull(right));
    EXPECT_NEAR(CGRectGetMaxX(right), 300 - 15 - UITextView::kLineFragmentPadding, 2.0);
    EXPECT_GE(CGRectGetMinY(right), 5);
    view->setTextAlignment(NSTextAlignment::Left);
    const CGRect left = boundingBoxOfColor(*harness.picture(2), UIColor::blackColor(), 0.3);
    EXPECT_NEAR(CGRectGetMinX(left), 10 + UITextView::kLineFragmentPadding, 2.0);
    EXPECT_LT(CGRectGetMaxX(left), CGRectGetMaxX(right) - 20);
}

TEST(TextView, InterfaceFilesSetItsTextAndInsets) {
    const std::string file = R"(<interface>
  <object class="UITextView" frame="0 0 200 60" text="Hello" editable="false" selectable="true"
          textAlignment="right" textContainerInset="1 2 3 4" dataDetectorTypes="link" backgroundColor="clear"/>
</interface>)";
    NibError error;
    const auto objects = Drevik::Test::loadInterfaceText(file, nullptr, error);
    ASSERT_EQ(error.message, "");
    // The cast throws if the loader built another class, and the reference is good as long as
    // objects owns the view.
    const auto& view = dynamic_cast<UITextView&>(*objects.at(0));
    EXPECT_EQ(view.text(), "Hello");
    EXPECT_FALSE(view.isEditable());
    EXPECT_EQ(view.textAlignment(), NSTextAlignment::Right);
    // Four different numbers, so two swapped sides would show.
    EXPECT_EQ(view.textContainerInset(), (UIEdgeInsets{1, 2, 3, 4}));
    EXPECT_EQ(view.dataDetectorTypes(), UIDataDetectorTypeLink);
    EXPECT_EQ(view.backgroundColor(), UIColor::clearColor());
    EXPECT_NEAR(view.contentSize().height, view.font().lineHeight() + 4, 1.0);
}

}  // namespace
}  // namespace Drevik::UIKit
