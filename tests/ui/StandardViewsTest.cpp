/*
 * Checks the button, label and image view through their measured sizes and frames and through the
 * pictures they draw. Where only geometry matters, the views stand alone and are laid out or
 * measured directly; where touches or neighbouring pixels matter, they are shown in a harness
 * window. Plain one-colour pictures take the place of artwork, so a single probe tells which
 * picture was drawn and how far it reaches.
 */
#include <gtest/gtest.h>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfInk;
using Test::colorAtIs;
using Test::UIHarness;

// The size is in points and the scale sets the pixels per point, so {10, 20} at scale 2 is still a
// 10 x 20 picture to a view.
std::shared_ptr<UIImage> solidPicture(CGSize size, const UIColor& color, CGFloat scale = 1) {
    return Test::drawPicture(size, scale, [&] {
        color.setFill();
        CGContextFillRect(UIGraphicsGetCurrentContext(), {CGPointZero, size});
    });
}

TEST(Button, TitlesAndColoursFallBackFromTheStateToSelectedToNormal) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("Play", UIControlStateNormal);
    button->setTitle("Stop", UIControlStateSelected);
    button->setTitle("Hold", UIControlStateHighlighted);
    button->setTitleColor(UIColor::redColor(), UIControlStateNormal);
    // Set for the two states together only. Selected or highlighted alone must not pick it up and
    // stays red.
    button->setTitleColor(UIColor::greenColor(), UIControlStateSelected | UIControlStateHighlighted);
    const struct {
        bool selected, highlighted, enabled;
        const char* title;
        UIColor color;
    } cases[] = {
        {false, false, true, "Play", UIColor::redColor()},
        {true, false, true, "Stop", UIColor::redColor()},
        {false, true, true, "Hold", UIColor::redColor()},
        {true, true, true, "Stop", UIColor::greenColor()},  // selected and highlighted: the selected title
        {false, false, false, "Play", UIColor::redColor()},
        {true, false, false, "Stop", UIColor::redColor()},
    };
    // The same button goes through all the cases, so each pass sets all three flags and leaves
    // nothing over from the one before.
    for (const auto& c : cases) {
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        button->setEnabled(c.enabled);
        EXPECT_EQ(button->currentTitle(), c.title) << c.selected << c.highlighted << c.enabled;
        EXPECT_EQ(button->currentTitleColor(), c.color) << c.selected << c.highlighted << c.enabled;
        // The title label is a real subview and shows what the state holds.
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->titleLabel()->textColor(), c.color);
        EXPECT_EQ(button->titleLabel()->superview(), button.get());
    }
    // An empty title counts as none, so the selected state falls back to the normal one.
    button->setTitle("", UIControlStateSelected);
    button->setSelected(true);
    // The last case left the button disabled.
    button->setEnabled(true);
    EXPECT_EQ(button->currentTitle(), "Play");
    EXPECT_EQ(button->titleForState(UIControlStateDisabled), "Play");

    // A system button takes the tint and fades it while pressed; a custom one is white.
    auto system = UIButton::buttonWithType(UIButtonType::System);
    system->setTintColor(UIColor::orangeColor());
    EXPECT_EQ(system->currentTitleColor(), UIColor::orangeColor());
    system->setHighlighted(true);
    // The pressed colour is the tint at an alpha of 0.2, not a colour of its own.
    EXPECT_EQ(system->currentTitleColor(), UIColor::orangeColor().colorWithAlphaComponent(0.2));
    EXPECT_EQ(UIButton::buttonWithType(UIButtonType::Custom)->currentTitleColor(), UIColor::whiteColor());
}

TEST(Button, LaysItsPictureAndTitleOutSideBySideInsideTheInsets) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 200, 60));
    button->setImage(solidPicture({20, 20}, UIColor::redColor()), UIControlStateNormal);
    button->setTitle("Save", UIControlStateNormal);
    button->setContentEdgeInsets(UIEdgeInsetsMake(4, 10, 4, 10));
    // The frames of the picture and the title are worked out during layout, so they are only worth
    // reading after this.
    button->layoutIfNeeded();
    const CGRect image = button->imageView()->frame();
    const CGRect title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, CGSizeMake(20, 20));
    EXPECT_EQ(CGRectGetMaxX(image), CGRectGetMinX(title));
    // Equal insets keep the pair in the middle: the gap left of the picture equals the gap right
    // of the title, so the picture's left edge and the title's right edge add up to the width of
    // 200.
    EXPECT_NEAR(CGRectGetMinX(image) + CGRectGetMaxX(title), 200, 1e-9);  // centred together
    EXPECT_NEAR(CGRectGetMidY(image), 30, 1e-9);
    EXPECT_NEAR(CGRectGetMidY(title), 30, 1e-9);
    const CGSize fits = button->sizeThatFits(CGSizeZero);
    // Picture, title and the two side insets of 10, rounded up. The height takes the taller of the
    // two parts plus the insets of 4 above and below.
    EXPECT_EQ(fits.width, std::ceil(20 + title.size.width + 20));
    EXPECT_EQ(fits.height, std::ceil(std::max(20.0, title.size.height) + 8));

    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    // Aligned left, the picture starts right after the left inset of 10.
    EXPECT_EQ(button->imageView()->frame().origin.x, 10);
}

TEST(Button, APressDrawsTheHighlightedBackground) {
    UIHarness harness({100, 40});
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(CGRectMake(0, 0, 100, 40));
    // The pictures are 4 x 4 and the probe is at (5, 5), so the colour is only found there if the
    // background is stretched over the button.
    button->setBackgroundImage(solidPicture({4, 4}, UIColor::blueColor()), UIControlStateNormal);
    button->setBackgroundImage(solidPicture({4, 4}, UIColor::greenColor()), UIControlStateHighlighted);
    harness.show(button);
    EXPECT_TRUE(colorAtIs(*harness.picture(), {5, 5}, UIColor::blueColor()));
    harness.down({50, 20});
    // Taken while the finger is still down; the highlight ends with the touch.
    EXPECT_TRUE(colorAtIs(*harness.picture(), {5, 5}, UIColor::greenColor()));
    harness.up();
    EXPECT_TRUE(colorAtIs(*harness.picture(), {5, 5}, UIColor::blueColor()));
}

TEST(Label, MeasuresItsTextAndWrapsItIntoItsLines) {
    auto label = std::make_shared<UILabel>();
    label->setFont(*UIFont::fontWithName("Helvetica", 20));
    label->setText("Cutoff frequency and resonance");
    // A zero size sets no limit here and gives the natural size of the single line.
    const CGSize line = label->sizeThatFits(CGSizeZero);
    EXPECT_GT(line.width, 200);
    EXPECT_EQ(line.width, std::ceil(line.width));
    EXPECT_LT(line.height, 30);
    // One line at first, however narrow; with any number of lines the text wraps.
    EXPECT_EQ(label->sizeThatFits({100, 0}).height, line.height);
    label->setNumberOfLines(0);
    const CGSize wrapped = label->sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    // A text wider than 200 points cannot fit on two lines of 100, so there are at least three.
    // The 3 points of slack allow for rounding in the line heights.
    EXPECT_GE(wrapped.height, 3 * line.height - 3);
    label->setNumberOfLines(2);
    // The text needs three lines or more, but the height stops at the two that are allowed.
    EXPECT_NEAR(label->sizeThatFits({100, 0}).height, 2 * line.height, 3);
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({100, 0}), CGSizeZero);
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

TEST(Label, DrawsItsTextCentredVerticallyAndShrinksItToFitWhenAllowed) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 200, 60));
    label->setText("MMMM");
    label->setFont(*UIFont::fontWithName("Helvetica-Bold", 20));
    label->setTextColor(UIColor::blackColor());
    label->setTextAlignment(NSTextAlignment::Center);
    CGRect ink = boundingBoxOfInk(*UIHarness::pictureOf(*label, 2));
    // A null box means no ink at all, and the midpoints below would say nothing.
    ASSERT_FALSE(CGRectIsNull(ink));
    EXPECT_NEAR(CGRectGetMidX(ink), 100, 2);
    // More slack than across, because capitals have no descenders and their ink does not sit in
    // the exact middle of the line.
    EXPECT_NEAR(CGRectGetMidY(ink), 30, 4);

    // Too wide for 60 points: cut at first, drawn smaller when the label may shrink it.
    label->setFrame(CGRectMake(0, 0, 60, 60));
    label->setLineBreakMode(NSLineBreakMode::ByClipping);
    const UIFont full = label->fontFittingWidth(60);
    // Shrinking is not allowed yet, so the full size comes back although the text is too wide.
    EXPECT_EQ(full.pointSize(), 20);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    const UIFont fitted = label->fontFittingWidth(60);
    EXPECT_LT(fitted.pointSize(), 20);
    // The floor is the scale factor times the font size, 0.5 * 20 = 10.
    EXPECT_GE(fitted.pointSize(), 10);
    NSStringAttributes attributes;
    attributes.font = fitted;
    EXPECT_LE(sizeWithAttributes("MMMM", attributes).width, 60);
    ink = boundingBoxOfInk(*UIHarness::pictureOf(*label, 2));
    // Ink that stays clear of both edges shows that the whole text was drawn smaller and not cut.
    EXPECT_GT(CGRectGetMinX(ink), 0);
    EXPECT_LT(CGRectGetMaxX(ink), 60);
    // Never below the minimum scale.
    label->setMinimumScaleFactor(0.9);
    // The floor wins over the width: 0.9 * 20 = 18, although the text does not fit into 10 points
    // at that size.
    EXPECT_EQ(label->fontFittingWidth(10).pointSize(), 18);
}

TEST(ImageView, ContentModesPlaceThePictureInTheBounds) {
    const CGRect bounds = CGRectMake(0, 0, 100, 50);
    // The picture has the same 2 to 1 shape as the bounds, so filling and fitting agree. The other
    // modes keep it at 20 x 10 and only move it; centred, it starts at (100 - 20) / 2 = 40 and (50
    // - 10) / 2 = 20.
    const CGSize picture{20, 10};
    const struct {
        UIViewContentMode mode;
        CGRect expected;
    } cases[] = {
        {UIViewContentMode::ScaleToFill, CGRectMake(0, 0, 100, 50)},
        {UIViewContentMode::ScaleAspectFit, CGRectMake(0, 0, 100, 50)},
        {UIViewContentMode::Center, CGRectMake(40, 20, 20, 10)},
        {UIViewContentMode::Top, CGRectMake(40, 0, 20, 10)},
        {UIViewContentMode::Bottom, CGRectMake(40, 40, 20, 10)},
        {UIViewContentMode::Left, CGRectMake(0, 20, 20, 10)},
        {UIViewContentMode::Right, CGRectMake(80, 20, 20, 10)},
        {UIViewContentMode::TopLeft, CGRectMake(0, 0, 20, 10)},
        {UIViewContentMode::TopRight, CGRectMake(80, 0, 20, 10)},
        {UIViewContentMode::BottomLeft, CGRectMake(0, 40, 20, 10)},
        {UIViewContentMode::BottomRight, CGRectMake(80, 40, 20, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIImageView::imageRectForContentMode(c.mode, bounds, picture), c.expected)
            << static_cast<int>(c.mode);
    }
    // A tall picture: fitting leaves bars at the sides, filling spills over the top and bottom.
    EXPECT_EQ(UIImageView::imageRectForContentMode(UIViewContentMode::ScaleAspectFit, bounds, {10, 20}),
              CGRectMake(37.5, 0, 25, 50));
    // Fitting takes the smaller of the factors 100 / 10 and 50 / 20, so 2.5 gives 25 x 50 starting
    // at x = 37.5. Filling takes the larger, so 10 gives 100 x 200 starting at y = (50 - 200) / 2
    // = -75.
    EXPECT_EQ(UIImageView::imageRectForContentMode(UIViewContentMode::ScaleAspectFill, bounds, {10, 20}),
              CGRectMake(0, -75, 100, 200));
}

TEST(ImageView, DrawsItsPictureAndSpillsOverOnlyWhenItDoesNotClip) {
    UIHarness harness({100, 100});
    auto image = std::make_shared<UIImageView>(solidPicture({10, 20}, UIColor::redColor(), 2));
    // The view takes its first frame from the picture's size in points, not from its 20 x 40
    // pixels.
    EXPECT_EQ(image->frame(), CGRectMake(0, 0, 10, 20));
    image->setFrame(CGRectMake(40, 40, 20, 20));
    // Filling 20 x 20 takes a factor of 2, so the picture becomes 20 x 40 and covers 30 to 70 down
    // the window. The probe at y = 35 is above the view, which starts at 40, and loses its red
    // once the view clips.
    image->setContentMode(UIViewContentMode::ScaleAspectFill);
    harness.show(image);
    auto picture = harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {50, 35}, UIColor::redColor()));
    image->setClipsToBounds(true);
    picture = harness.picture();
    EXPECT_TRUE(colorAtIs(*picture, {50, 35}, UIColor::clearColor()));
    EXPECT_TRUE(colorAtIs(*picture, {50, 45}, UIColor::redColor()));
    // The highlighted picture while highlighted.
    image->setHighlightedImage(solidPicture({10, 20}, UIColor::blueColor()));
    image->setHighlighted(true);
    EXPECT_TRUE(colorAtIs(*harness.picture(), {50, 45}, UIColor::blueColor()));
    // The natural size is that of the picture, whatever the frame was set to.
    EXPECT_EQ(image->sizeThatFits(CGSizeZero), CGSizeMake(10, 20));
    EXPECT_FALSE(image->isUserInteractionEnabled());
}

}  // namespace
}  // namespace Drevik::UIKit
