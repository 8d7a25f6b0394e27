/*
 * Builds a table row from a content view that holds an image view and one or two labels, with a
 * glyph view beside it for the accessory. The style given at construction decides whether a detail
 * label exists and how the labels share the width. Setters record state, then either repaint the
 * selection through showsSelection or ask for layout, and layoutSubviews works out the frames from
 * the current bounds. The cell's own drawing adds just the separator.
 */
#include "platform/ui/UITableViewCell.hpp"

#include <algorithm>

#include "platform/ui/ChromeGlyphView.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"

namespace Drevik::UIKit {

namespace {

const UIColor kSelectionColor = UIColor::colorWithWhite(0.85, 1.0);
const UIColor kSeparatorColor = UIColor::colorWithWhite(0.78, 1.0);
const UIColor kDetailColor = UIColor::colorWithWhite(0.45, 1.0);
const UIColor kChevronColor = UIColor::colorWithWhite(0.7, 1.0);
constexpr CGFloat kSubtitleFontSize = 12.0;
constexpr CGFloat kImageSpacing = 12.0;

// The highlighted colour equals the plain one, so a row's text keeps its colour when
// showsSelection highlights the label, until someone sets another.
std::shared_ptr<UILabel> makeLabel(CGFloat size, const UIColor& color) {
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(size));
    label->setTextColor(color);
    label->setHighlightedTextColor(color);
    return label;
}

}  // namespace

UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<UIView>()),
      imageView_(std::make_shared<UIImageView>()),
      textLabel_(makeLabel(kTextFontSize, UIColor::blackColor())),
      accessory_(std::make_shared<ChromeGlyphView>(ChromeGlyphView::Glyph::ChevronRight)) {
    setBackgroundColor(UIColor::whiteColor());
    // With no colour and not opaque, the content view lets the cell's white through;
    // showsSelection later fills and clears this same background.
    contentView_->setBackgroundColor(std::nullopt);
    contentView_->setOpaque(false);
    addSubview(contentView_);
    imageView_->setContentMode(UIViewContentMode::ScaleAspectFit);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    // The Default style leaves this pointer null, so code that touches the detail label must check
    // it or know the style.
    if (style_ != UITableViewCellStyle::Default) {
        detailTextLabel_ = makeLabel(style_ == UITableViewCellStyle::Subtitle ? kSubtitleFontSize : kTextFontSize,
                                     style_ == UITableViewCellStyle::Value1 ? kDetailColor : UIColor::blackColor());
        if (style_ == UITableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(NSTextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
    }
    accessory_->setHidden(true);
    addSubview(accessory_);
}

UITableViewCell::~UITableViewCell() = default;

void UITableViewCell::registerClass(UIClassRegistry& registry) {
    registry.add<UITableViewCell>("UITableViewCell", "UIView");
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type) {
    accessoryType_ = type;
    // A checkmark takes the tint colour, a disclosure chevron (for the detail kinds too) is grey.
    const bool checkmark = type == UITableViewCellAccessoryType::Checkmark;
    accessory_->setGlyph(checkmark ? ChromeGlyphView::Glyph::Checkmark : ChromeGlyphView::Glyph::ChevronRight);
    accessory_->setColor(checkmark ? std::nullopt : std::optional(kChevronColor));
    accessory_->setHidden(type == UITableViewCellAccessoryType::None);
    setNeedsLayout();
}

// Blue, Gray and Default give the same grey; None alone suppresses it. A change on a selected row
// shows at once.
void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    showsSelection();
}

void UITableViewCell::setSelected(bool selected, bool /*animated*/) {
    selected_ = selected;
    showsSelection();
}

// Kept apart from selected_, so letting go of a row that is also selected leaves it grey.
void UITableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
    highlighted_ = highlighted;
    showsSelection();
}

void UITableViewCell::setEditing(bool editing, bool /*animated*/) {
    editing_ = editing;
    setNeedsLayout();
}

// Writes the fields directly and repaints once, so overrides of the setters are not called. Text,
// image and accessory stay from the last use, so whoever fills the cell again must set or clear
// them.
void UITableViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
    editing_ = false;
    showsSelection();
}

void UITableViewCell::showsSelection() {
    const bool shown = (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
    contentView_->setBackgroundColor(shown ? std::optional(kSelectionColor) : std::nullopt);
    textLabel_->setHighlighted(shown);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(shown);
}

void UITableViewCell::layoutSubviews() {
    const CGRect b = bounds();
    const bool accessory = accessoryType_ != UITableViewCellAccessoryType::None;
    // The accessory takes 30 points plus 8 after it: a 320-point row leaves 282 for the content
    // and puts the accessory at 282 to 312. The clamp keeps a very narrow cell from a negative
    // width.
    const CGFloat contentWidth = std::max(b.size.width - (accessory ? kAccessoryWidth + kMargin / 2.0 : 0.0), 0.0);
    contentView_->setFrame(CGRectMake(0.0, 0.0, contentWidth, b.size.height));
    accessory_->setFrame(CGRectMake(contentWidth, 0.0, kAccessoryWidth, b.size.height));

    CGFloat x = kMargin;
    // The image is a square 8 points shorter than the row: at height 44 its side is 36, with 4
    // above and below, and the text starts at 16 + 36 + 12 = 64.
    if (imageView_->image()) {
        const CGFloat side = std::max(b.size.height - 8.0, 0.0);
        imageView_->setFrame(CGRectMake(x, (b.size.height - side) / 2.0, side, side));
        x += side + kImageSpacing;
    } else {
        imageView_->setFrame(CGRectMake(x, 0.0, 0.0, 0.0));
    }
    const CGFloat textWidth = std::max(contentWidth - x - kMargin, 0.0);
    switch (style_) {
        case UITableViewCellStyle::Default:
            textLabel_->setFrame(CGRectMake(x, 0.0, textWidth, b.size.height));
            break;
        case UITableViewCellStyle::Value1: {
            const CGFloat half = textWidth / 2.0;
            textLabel_->setFrame(CGRectMake(x, 0.0, half, b.size.height));
            detailTextLabel_->setFrame(CGRectMake(x + half, 0.0, half, b.size.height));
            break;
        }
        case UITableViewCellStyle::Value2: {
            // In a 320-point row with no image or accessory, textWidth is 288, so the detail gets
            // 96 and the text the other 192.
            const CGFloat third = textWidth / 3.0;
            detailTextLabel_->setFrame(CGRectMake(x, 0.0, third, b.size.height));
            textLabel_->setFrame(CGRectMake(x + third, 0.0, textWidth - third, b.size.height));
            break;
        }
        case UITableViewCellStyle::Subtitle: {
            const CGFloat top = b.size.height * 0.58;
            textLabel_->setFrame(CGRectMake(x, 0.0, textWidth, top));
            detailTextLabel_->setFrame(CGRectMake(x, top, textWidth, b.size.height - top));
            break;
        }
    }
}

void UITableViewCell::drawRect(const CGRect& /*rect*/) {
    const CGRect b = bounds();
    // Starts at the text margin but runs to the cell's right edge, accessory included: a 320 by 44
    // row fills x 16 to 320 and y 43.5 to 44.
    kSeparatorColor.setFill();
    UIBezierPath::bezierPathWithRect(CGRectMake(kMargin, b.size.height - 0.5, b.size.width - kMargin, 0.5)).fill();
}

}  // namespace Drevik::UIKit
