/*
 * Draws and lays out a title bar with an optional back button. The owner calls show() with both
 * titles and the back action, which marks the layout stale; layoutSubviews then sizes the button
 * first and gives the title what is left. The button exists from construction on and is only
 * hidden or shown, so its hidden flag is what tells whether there is a way back.
 */
#include "platform/ui/UINavigationBar.hpp"

#include <algorithm>

#include "platform/ui/ChromeButton.hpp"
#include "platform/ui/ChromeGlyphView.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UILabel.hpp"

namespace Drevik::UIKit {

namespace {

const UIColor kDefaultBarColor = UIColor::colorWithWhite(0.97, 1.0);
const UIColor kHairlineColor = UIColor::colorWithWhite(0.0, 0.3);

constexpr CGFloat kChevronWidth = 12.0;

}  // namespace

UINavigationBar::UINavigationBar()
    : titleLabel_(std::make_shared<UILabel>()), backButton_(std::make_shared<ChromeButton>(nullptr)) {
    setOpaque(false);
    titleLabel_->setFont(UIFont::boldSystemFontOfSize(kTitleFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    addSubview(titleLabel_);
    addSubview(backButton_);
    backButton_->titleLabel()->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    backButton_->setHidden(true);
    // The left inset of 12 + 4 = 16 points keeps the button's title clear of the chevron, which is
    // a separate subview at the left edge.
    backButton_->setContentEdgeInsets(UIEdgeInsetsMake(0.0, kChevronWidth + 4.0, 0.0, 0.0));
    auto chevron = std::make_shared<ChromeGlyphView>(ChromeGlyphView::Glyph::ChevronLeft);
    chevron->setFrame(CGRectMake(0.0, 0.0, kChevronWidth, kHeight));
    backButton_->addSubview(chevron);
}

UINavigationBar::~UINavigationBar() = default;

void UINavigationBar::setBarTintColor(const std::optional<UIColor>& color) {
    barTintColor_ = color;
    setNeedsDisplay();
}

UIButton* UINavigationBar::backButton() const { return backButton_->isHidden() ? nullptr : backButton_.get(); }

void UINavigationBar::show(const std::string& title, const std::optional<std::string>& backTitle,
                           std::function<void()> back) {
    titleLabel_->setText(title);
    backButton_->setHidden(!backTitle);
    backButton_->setTitle(backTitle.value_or(""), UIControlStateNormal);
    backButton_->setHandler(std::move(back));
    // The button's width depends on its title, so both frames must be worked out again.
    setNeedsLayout();
}

void UINavigationBar::layoutSubviews() {
    const CGRect b = bounds();
    const CGSize fit = backButton_->sizeThatFits(b.size);
    // The button gets at most a third of the bar. In a bar 320 wide a long back title is cut to
    // about 106.7; side is then about 122.7, taken off both ends to keep the title centred, which
    // leaves it about 74.7.
    const CGFloat width = std::min(fit.width, b.size.width / 3.0);
    backButton_->setFrame(CGRectMake(kButtonMargin, 0.0, width, b.size.height));
    // The title is centred, clear of the back button.
    const CGFloat side = backButton_->isHidden() ? 0.0 : width + 2.0 * kButtonMargin;
    titleLabel_->setFrame(CGRectMake(side, 0.0, std::max(b.size.width - 2.0 * side, 0.0), b.size.height));
}

void UINavigationBar::drawRect(const CGRect& /*rect*/) {
    const CGRect b = bounds();
    // With a background colour and no bar tint, only the hairline is drawn here.
    if (barTintColor_ || !backgroundColor()) {
        barTintColor_.value_or(kDefaultBarColor).setFill();
        UIBezierPath::bezierPathWithRect(b).fill();
    }
    kHairlineColor.setFill();
    UIBezierPath::bezierPathWithRect(CGRectMake(0.0, b.size.height - 0.5, b.size.width, 0.5)).fill();
}

CGSize UINavigationBar::sizeThatFits(CGSize size) const { return {size.width, kHeight}; }

}  // namespace Drevik::UIKit
