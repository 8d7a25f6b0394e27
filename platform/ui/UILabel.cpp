/*
 * Measures and draws a text in a view. Setters store the state and ask for a redraw; drawing first
 * finds a vertically centred rectangle for the text, then draws into it. Both steps get their font
 * from fontFittingWidth and their colour, alignment and line breaking from drawingAttributes, so
 * measuring and drawing agree as long as they are given the same width. sizeThatFits measures with
 * the full font instead, and so asks for the room the text needs unshrunk.
 */
#include "platform/ui/UILabel.hpp"

#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

// The names a coder may give for a line break mode, each with its value.
const std::vector<std::pair<const char*, NSLineBreakMode>> kLineBreakModes = {
    {"wordWrap", NSLineBreakMode::ByWordWrapping},
    {"charWrap", NSLineBreakMode::ByCharWrapping},
    {"clip", NSLineBreakMode::ByClipping},
    {"truncateHead", NSLineBreakMode::ByTruncatingHead},
    {"truncateTail", NSLineBreakMode::ByTruncatingTail},
    {"truncateMiddle", NSLineBreakMode::ByTruncatingMiddle},
};

}  // namespace

UILabel::UILabel() { initLabel(); }

UILabel::UILabel(const CGRect& frame) : UIView(frame) { initLabel(); }

UILabel::UILabel(NSCoder& coder) : UIView(coder) {
    // Touches are turned off only when the coder has no value for them, so that a decoded setting
    // is not overwritten.
    if (!coder.containsValueForKey("userInteractionEnabled")) initLabel();
    coder.decode("text", text_);
    // The default font stays unless the coder delivers one.
    if (std::optional<UIFont> font; coder.decode("font", font)) font_ = *font;
    coder.decode("textColor", textColor_);
    coder.decode("highlightedTextColor", highlightedTextColor_);
    coder.decode("highlighted", highlighted_);
    coder.decode("enabled", enabled_);
    coder.decodeEnum("textAlignment", textAlignment_, textAlignmentNames());
    // The line count and, below, the scale factor go through their setters so that decoded values
    // are brought into range like those set in code.
    if (NSInteger lines = 1; coder.decode("numberOfLines", lines)) setNumberOfLines(lines);
    coder.decodeEnum("lineBreakMode", lineBreakMode_, kLineBreakModes);
    coder.decode("adjustsFontSizeToFitWidth", adjustsFontSizeToFitWidth_);
    if (CGFloat factor = 0.0; coder.decode("minimumScaleFactor", factor)) setMinimumScaleFactor(factor);
}

UILabel::~UILabel() = default;

void UILabel::initLabel() { setUserInteractionEnabled(false); }

void UILabel::registerClass(UIClassRegistry& registry) {
    registry.add<UILabel>("UILabel", "UIView")
        .property("text", &UILabel::setText)
        .property("font", &UILabel::setFont)
        .property("textColor", &UILabel::setTextColor)
        .property("highlightedTextColor", &UILabel::setHighlightedTextColor)
        .property("numberOfLines", &UILabel::setNumberOfLines)
        .property("adjustsFontSizeToFitWidth", &UILabel::setAdjustsFontSizeToFitWidth)
        .property("minimumScaleFactor", &UILabel::setMinimumScaleFactor);
}

void UILabel::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    setNeedsDisplay();
}

void UILabel::setFont(const UIFont& font) {
    font_ = font;
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(const std::optional<UIColor>& color) {
    highlightedTextColor_ = color;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UILabel::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(NSInteger lines) {
    // Zero and below are stored as 0, no limit, so other code can test for 0 alone.
    numberOfLines_ = lines > 0 ? lines : 0;
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSizeToFitWidth_ = adjusts;
    setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
    // The stored factor lies between 0 and 1: 1.5 becomes 1, and -1 or a NaN becomes 0, which
    // turns shrinking off.
    minimumScaleFactor_ = factor > 0.0 ? std::min(factor, 1.0) : 0.0;
    setNeedsDisplay();
}

NSStringAttributes UILabel::drawingAttributes(const UIFont& font) const {
    NSStringAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    // Dimming comes after the choice of colour, so a highlighted colour is dimmed as well. An
    // alpha of 0.9 becomes 0.3.
    if (!enabled_) {
        attributes.foregroundColor =
            attributes.foregroundColor.colorWithAlphaComponent(attributes.foregroundColor.alpha() / 3.0);
    }
    attributes.alignment = textAlignment_;
    // With no limit on its lines a label wraps by words whatever its truncation.
    const bool truncating = lineBreakMode_ == NSLineBreakMode::ByTruncatingHead ||
                            lineBreakMode_ == NSLineBreakMode::ByTruncatingTail ||
                            lineBreakMode_ == NSLineBreakMode::ByTruncatingMiddle;
    attributes.lineBreakMode = numberOfLines_ == 0 && truncating ? NSLineBreakMode::ByWordWrapping : lineBreakMode_;
    return attributes;
}

UIFont UILabel::fontFittingWidth(CGFloat width) const {
    // Shrinking needs all of these: the switch on, exactly one line, a positive minimum factor and
    // some text.
    if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || minimumScaleFactor_ <= 0.0 || text_.empty()) {
        return font_;
    }
    const CGFloat textWidth = sizeWithAttributes(text_, drawingAttributes(font_)).width;
    if (textWidth <= width) return font_;
    // Text widths follow the font size closely; the loop takes off what rounding leaves.
    const CGFloat smallest = font_.pointSize() * minimumScaleFactor_;
    // The first guess scales by the widths. At 17 points, a text 200 wide in a width of 100 starts
    // at 8.5 points; with a minimum factor of 0.75 the limit of 12.75 wins instead, the loop is
    // skipped and the text stays too wide.
    CGFloat size = std::max(font_.pointSize() * width / textWidth, smallest);
    UIFont fitted = font_.fontWithSize(size);
    // Each step takes off 3 percent, never going below the smallest size. Eight steps reach about
    // 78 percent of the first guess at most; the size after the last one is not measured again, so
    // the text may still be a little too wide.
    for (int step = 0; step < 8 && size > smallest; ++step) {
        if (sizeWithAttributes(text_, drawingAttributes(fitted)).width <= width) break;
        size = std::max(size * 0.97, smallest);
        fitted = font_.fontWithSize(size);
    }
    return fitted;
}

CGRect UILabel::textRectForBounds(const CGRect& bounds, NSInteger numberOfLines) const {
    const UIFont font = fontFittingWidth(bounds.size.width);
    const CGRect box =
        boundingRectWithSize(text_, {bounds.size.width, 0.0}, drawingAttributes(font), static_cast<int>(numberOfLines));
    // Text lower than the bounds is centred: 20 high in 44 starts 12 down. Taller text is held to
    // the height of the bounds, which makes the offset 0, so it starts at the top.
    const CGFloat height = std::min(box.size.height, bounds.size.height);
    return {{bounds.origin.x, bounds.origin.y + (bounds.size.height - height) / 2.0}, {bounds.size.width, height}};
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    if (text_.empty()) return CGSizeZero;
    // A width that is not positive breaks the text at its newlines only.
    const CGRect box =
        boundingRectWithSize(text_, {size.width, 0.0}, drawingAttributes(font_), static_cast<int>(numberOfLines_));
    // Rounding up keeps a fraction from costing a word: a text 50.2 wide asks for 51, where 50
    // would be too narrow for it.
    return {std::ceil(box.size.width), std::ceil(box.size.height)};
}

// Both calls are virtual, so a subclass can change the rectangle or the drawing alone. The whole
// text is drawn whatever part was asked for.
void UILabel::drawRect(const CGRect& /*rect*/) { drawTextInRect(textRectForBounds(bounds(), numberOfLines_)); }

void UILabel::drawTextInRect(const CGRect& rect) {
    if (text_.empty()) return;
    // The font is fitted again to this rectangle's width, so an override that passes a narrower
    // one can get a smaller font.
    drawInRect(text_, rect, drawingAttributes(fontFittingWidth(rect.size.width)), static_cast<int>(numberOfLines_));
}

void UILabel::describe(Foundation::PropertyList& entry) const {
    // The base fills the entry first, so the label's "text" replaces one already there.
    UIView::describe(entry);
    entry["text"] = text_;
}

}  // namespace Drevik::UIKit
