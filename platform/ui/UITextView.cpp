/*
 * Keeps a wrapped text and its scroll extent in step. Setters that can change the text's size go
 * through textLayoutChanged, which measures with textRect and stores the result as the content
 * size; colour and alignment only ask for a redraw. Measuring and drawing share attributes(), so
 * the content size matches what drawRect paints. A new width is noticed in layoutSubviews, where
 * the content width is compared with the bounds.
 */
#include "platform/ui/UITextView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, std::uint32_t>> kDetectorTypes = {
    {"phoneNumber", UIDataDetectorTypePhoneNumber},
    {"link", UIDataDetectorTypeLink},
};

}  // namespace

UITextView::UITextView() { initTextView(); }

UITextView::UITextView(const CGRect& frame) : UIScrollView(frame) { initTextView(); }

UITextView::UITextView(NSCoder& coder) : UIScrollView(coder) {
    // The white default applies only when the archive names no background, so that it does not
    // replace a decoded colour.
    if (!coder.containsValueForKey("backgroundColor")) initTextView();
    coder.decode("text", text_);
    if (std::optional<UIFont> font; coder.decode("font", font)) font_ = *font;
    coder.decode("textColor", textColor_);
    coder.decodeEnum("textAlignment", textAlignment_, textAlignmentNames());
    coder.decode("editable", editable_);
    coder.decode("selectable", selectable_);
    coder.decode("textContainerInset", textContainerInset_);
    coder.decodeFlags("dataDetectorTypes", dataDetectorTypes_, kDetectorTypes);
    // The fields above were assigned without their setters, so the content size has to be worked
    // out again from the decoded values.
    textLayoutChanged();
}

UITextView::~UITextView() = default;

void UITextView::initTextView() {
    setBackgroundColor(UIColor::whiteColor());
    textLayoutChanged();
}

void UITextView::registerClass(UIClassRegistry& registry) {
    registry.add<UITextView>("UITextView", "UIScrollView")
        .property("text", &UITextView::setText)
        .property("font", &UITextView::setFont)
        .property("textColor", &UITextView::setTextColor)
        .property("textContainerInset", &UITextView::setTextContainerInset)
        .property("editable", &UITextView::setEditable)
        .property("selectable", &UITextView::setSelectable);
}

void UITextView::setText(const std::string& text) {
    text_ = text;
    textLayoutChanged();
}

void UITextView::setFont(const UIFont& font) {
    font_ = font;
    textLayoutChanged();
}

void UITextView::setTextColor(const UIColor& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UITextView::setTextContainerInset(const UIEdgeInsets& inset) {
    textContainerInset_ = inset;
    textLayoutChanged();
}

NSStringAttributes UITextView::attributes() const {
    NSStringAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    attributes.alignment = textAlignment_;
    attributes.lineBreakMode = NSLineBreakMode::ByWordWrapping;
    return attributes;
}

CGRect UITextView::textRect() const {
    const CGFloat left = textContainerInset_.left + kLineFragmentPadding;
    // With no side insets, a view 100 points wide gives 100 - 5 - 0 - 5 = 90. A view narrower than
    // its insets and padding gets 0, not a negative width.
    const CGFloat width = std::max(bounds().size.width - left - textContainerInset_.right - kLineFragmentPadding, 0.0);
    // Rounded up so a fractional last line still fits: 28.3 becomes 29. Empty text has no height.
    const CGFloat height =
        text_.empty() ? 0.0 : std::ceil(boundingRectWithSize(text_, {width, 0.0}, attributes()).size.height);
    return {{left, textContainerInset_.top}, {width, height}};
}

void UITextView::textLayoutChanged() {
    const CGRect text = textRect();
    // The full bounds width is stored, not the text's, because layoutSubviews compares it with the
    // bounds. A text 29 high with the default insets gives 8 + 29 + 8 = 45.
    setContentSize({bounds().size.width, text.size.height + textContainerInset_.top + textContainerInset_.bottom});
    setNeedsDisplay();
}

void UITextView::layoutSubviews() {
    // The text breaks anew when the width changes.
    if (contentSize().width != bounds().size.width) textLayoutChanged();
    // Runs last, so the scroll view lays out with the new content size.
    UIScrollView::layoutSubviews();
}

void UITextView::drawRect(const CGRect& /*rect*/) {
    if (text_.empty()) return;
    drawInRect(text_, textRect(), attributes());
}

void UITextView::describe(Foundation::PropertyList& entry) const {
    UIScrollView::describe(entry);
    entry["text"] = text_;
}

}  // namespace Drevik::UIKit
