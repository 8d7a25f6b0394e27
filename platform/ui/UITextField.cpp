/*
 * Implements a one-line text field that edits only at the end of its text. Focus drives editing:
 * becoming first responder asks the delegate, sets editing_ and reports the start, and resigning
 * mirrors this. Typing, deleting and the clear button change text_ and meet in textChanged, which
 * repaints and sends the changed event. Geometry is computed on demand from the bounds and the
 * current state, so drawing and touch handling agree on where the clear button is.
 */
#include "platform/ui/UITextField.hpp"

#include <algorithm>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, UITextBorderStyle>> kBorderStyles = {
    {"none", UITextBorderStyle::None},
    {"line", UITextBorderStyle::Line},
    {"bezel", UITextBorderStyle::Bezel},
    {"roundedRect", UITextBorderStyle::RoundedRect},
};

// Names matched against clearButtonMode when a field is decoded; isClearButtonShown gives each
// mode its meaning.
const std::vector<std::pair<const char*, UITextFieldViewMode>> kViewModes = {
    {"never", UITextFieldViewMode::Never},
    {"whileEditing", UITextFieldViewMode::WhileEditing},
    {"unlessEditing", UITextFieldViewMode::UnlessEditing},
    {"always", UITextFieldViewMode::Always},
};

constexpr CGFloat kBorderPadding = 7.0;
constexpr CGFloat kClearButtonMargin = 6.0;
constexpr CGFloat kCaretWidth = 2.0;
constexpr std::string_view kBullet = "\u2022";

// UTF-8 marks the second and later bytes of a character with the top bits 10, so 0xA9 is one,
// while 0xC3 or an ASCII letter is not.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The text without control characters, which one line of text cannot hold.
std::string printable(const std::string& text) {
    std::string kept;
    for (const char byte : text) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and fail the
        // test below, which would lose all non-ASCII text. A tab between a and b is dropped and
        // leaves ab.
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x20 && code != 0x7F) kept.push_back(byte);
    }
    return kept;
}

}  // namespace

// The defaults permit everything and react to nothing, so a delegate overrides just the calls it
// cares about.
bool UITextFieldDelegate::textFieldShouldBeginEditing(UITextField& /*textField*/) { return true; }
void UITextFieldDelegate::textFieldDidBeginEditing(UITextField& /*textField*/) {}
bool UITextFieldDelegate::textFieldShouldEndEditing(UITextField& /*textField*/) { return true; }
void UITextFieldDelegate::textFieldDidEndEditing(UITextField& /*textField*/) {}
bool UITextFieldDelegate::textFieldShouldClear(UITextField& /*textField*/) { return true; }
bool UITextFieldDelegate::textFieldShouldReturn(UITextField& /*textField*/) { return true; }

UITextField::UITextField() = default;

UITextField::UITextField(const CGRect& frame) : UIControl(frame) {}

UITextField::UITextField(NSCoder& coder) : UIControl(coder) {
    // Goes through setText so that decoded text loses its control characters too.
    if (std::string text; coder.decode("text", text)) setText(text);
    coder.decode("placeholder", placeholder_);
    if (std::optional<UIFont> font; coder.decode("font", font)) font_ = *font;
    coder.decode("textColor", textColor_);
    coder.decodeEnum("textAlignment", textAlignment_, textAlignmentNames());
    coder.decodeEnum("borderStyle", borderStyle_, kBorderStyles);
    coder.decodeEnum("clearButtonMode", clearButtonMode_, kViewModes);
    coder.decode("secureTextEntry", secureTextEntry_);
}

UITextField::~UITextField() = default;

void UITextField::registerClass(UIClassRegistry& registry) {
    registry.add<UITextField>("UITextField", "UIControl")
        .property("text", &UITextField::setText)
        .property("placeholder", &UITextField::setPlaceholder)
        .property("font", &UITextField::setFont)
        .property("textColor", &UITextField::setTextColor)
        .property("secureTextEntry", &UITextField::setSecureTextEntry);
}

// ---- What it holds

void UITextField::setText(const std::string& text) {
    // Sends no changed event, even during editing; that comes from typing, deleting and clearing,
    // through textChanged.
    text_ = printable(text);
    setNeedsDisplay();
}

void UITextField::setPlaceholder(const std::string& placeholder) {
    placeholder_ = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font) {
    font_ = font;
    setNeedsDisplay();
}

UIColor UITextField::textColor() const {
    // An unset colour depends on the border style, so changing the border can also change the text
    // colour.
    if (textColor_) return *textColor_;
    return borderStyle_ == UITextBorderStyle::None ? UIColor::blackColor() : Chrome::fieldText();
}

void UITextField::setTextColor(const std::optional<UIColor>& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment alignment) {
    textAlignment_ = alignment;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool secure) {
    secureTextEntry_ = secure;
    setNeedsDisplay();
}

std::string UITextField::displayedText() const {
    if (!secureTextEntry_) return text_;
    std::string bullets;
    // Adds one bullet per code point, not per byte: "aé" is three bytes and shows two bullets.
    // drawRect measures this string, so the caret follows the bullets and not the hidden text.
    for (const char byte : text_) {
        if (!isContinuationByte(byte)) bullets += kBullet;
    }
    return bullets;
}

// ---- Geometry

bool UITextField::isClearButtonShown() const {
    // An empty field has nothing to clear, so it shows no button in any mode, Always included.
    if (text_.empty()) return false;
    switch (clearButtonMode_) {
        case UITextFieldViewMode::Never:
            return false;
        case UITextFieldViewMode::WhileEditing:
            return editing_;
        case UITextFieldViewMode::UnlessEditing:
            return !editing_;
        case UITextFieldViewMode::Always:
            return true;
    }
    return false;
}

CGRect UITextField::clearButtonRect() const {
    const CGRect box = bounds();
    return {{CGRectGetMaxX(box) - kClearButtonMargin - kClearButtonSize, CGRectGetMidY(box) - kClearButtonSize / 2.0},
            {kClearButtonSize, kClearButtonSize}};
}

CGRect UITextField::textRect() const {
    const CGFloat padding = borderStyle_ == UITextBorderStyle::None ? 0.0 : kBorderPadding;
    CGRect rect = CGRectInset(bounds(), padding, 0.0);
    // The text area ends 6 points before the button, so it can change width when text appears or
    // editing starts. The clamp keeps a narrow field from a negative width.
    if (isClearButtonShown()) {
        rect.size.width = std::max(CGRectGetMinX(clearButtonRect()) - kClearButtonMargin - rect.origin.x, 0.0);
    }
    return rect;
}

// ---- Editing

bool UITextField::becomeFirstResponder() {
    // A field that already has focus reports success without repeating the delegate calls or the
    // event.
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder() || !window()) return false;
    // Holds the field alive while the delegate and the actions run, as either may drop the last
    // other reference to it.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    if (UITextFieldDelegate* delegate = delegate_.get(); delegate && !delegate->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    if (!UIControl::becomeFirstResponder()) return false;
    // Set only once the base class has accepted, so a refusal by it or by the delegate leaves the
    // editing state unchanged.
    editing_ = true;
    setNeedsDisplay();
    // Fetched again rather than kept from above, since the calls in between may have changed the
    // delegate.
    if (UITextFieldDelegate* delegate = delegate_.get()) delegate->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    return true;
}

bool UITextField::resignFirstResponder() {
    if (!isFirstResponder()) return UIControl::resignFirstResponder();
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // A refusal here leaves the field focused and still editing.
    if (UITextFieldDelegate* delegate = delegate_.get(); delegate && !delegate->textFieldShouldEndEditing(*this)) {
        return false;
    }
    if (!UIControl::resignFirstResponder()) return false;
    // Cleared before the delegate and the actions hear of the end, so they find a field that is no
    // longer editing.
    editing_ = false;
    setNeedsDisplay();
    if (UITextFieldDelegate* delegate = delegate_.get()) delegate->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

void UITextField::insertText(const std::string& text) {
    if (!editing_) return;
    // Only a text that is exactly one newline counts as the return key. In a longer text printable
    // drops the newline, so "a\nb" is inserted as "ab".
    if (text == "\n") {
        pressReturn();
        return;
    }
    const std::string typed = printable(text);
    if (typed.empty()) return;
    text_ += typed;
    textChanged();
}

void UITextField::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    // Steps back from the last byte to the first byte of its character, so no partial UTF-8 is
    // left. For "aé", bytes 61 C3 A9, cut goes from 2 to 1 and the erase leaves "a".
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && isContinuationByte(text_[cut])) --cut;
    text_.erase(cut);
    textChanged();
}

void UITextField::textChanged() {
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventEditingChanged);
}

void UITextField::pressReturn() {
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    UITextFieldDelegate* const delegate = delegate_.get();
    // A refusal stops everything, including the event. Otherwise the exit event goes out before
    // focus is given up, and textFieldShouldEndEditing can still keep the field editing after it.
    if (delegate && !delegate->textFieldShouldReturn(*this)) return;
    sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
    resignFirstResponder();
}

void UITextField::clearText() {
    // Does not look at editing_, because the button can also show while the field is not being
    // edited.
    if (UITextFieldDelegate* delegate = delegate_.get(); delegate && !delegate->textFieldShouldClear(*this)) return;
    text_.clear();
    textChanged();
}

void UITextField::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    UIControl::endTrackingWithTouch(touch, event);
    if (!touch) return;
    const CGPoint point = touch->locationInView(this);
    // A touch that lifts outside the field neither clears it nor gives it focus.
    if (!CGRectContainsPoint(bounds(), point)) return;
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // The touch area is 6 points larger on each side than the drawn button, which takes it to the
    // field's right edge. It is tested first, so a tap on the button clears the text without
    // starting editing.
    if (isClearButtonShown() &&
        CGRectContainsPoint(CGRectInset(clearButtonRect(), -kClearButtonMargin, -kClearButtonMargin), point)) {
        clearText();
        return;
    }
    becomeFirstResponder();
}

// ---- Drawing

void UITextField::tintColorDidChange() {
    UIControl::tintColorDidChange();
    // The caret and, while editing, the border are drawn in the tint colour.
    setNeedsDisplay();
}

void UITextField::drawRect(const CGRect& /*rect*/) {
    const bool enabled = isEnabled();
    const CGRect box = bounds();
    if (borderStyle_ != UITextBorderStyle::None) {
        const CGFloat radius = borderStyle_ == UITextBorderStyle::RoundedRect ? 5.0 : 0.0;
        Chrome::fillRoundedRect(box, radius, Chrome::dimmedUnless(enabled, Chrome::fieldFill()));
        Chrome::strokeRoundedRect(box, radius, 1.0,
                                  Chrome::dimmedUnless(enabled, editing_ ? tintColor() : Chrome::fieldEdge()));
    }
    const CGRect area = textRect();
    const std::string shown = displayedText();
    NSStringAttributes attributes;
    attributes.font = font_;
    // Stays 0 for an empty text, even when a placeholder is drawn, so the caret stands where
    // typing will begin and not after the placeholder.
    const CGFloat width = shown.empty() ? 0.0 : sizeWithAttributes(shown, attributes).width;
    // While editing a text too long for the field shows its end, where typing goes.
    const bool showEnd = editing_ && width > area.size.width;
    if (shown.empty()) {
        Chrome::drawTextLine(placeholder_, area, font_, Chrome::dimmedUnless(enabled, Chrome::placeholderText()),
                             textAlignment_);
    } else {
        Chrome::drawTextLine(shown, area, font_, Chrome::dimmedUnless(enabled, textColor()),
                             showEnd ? NSTextAlignment::Right : textAlignment_);
    }
    if (editing_) {
        // In an area from 0 to 100 with text 40 wide, the caret is at 40 when left-aligned, 70
        // when centred and 98 when right-aligned. The last, also used when the text overflows,
        // keeps the 2-point caret inside the area.
        CGFloat x = CGRectGetMinX(area) + width;
        if (showEnd || textAlignment_ == NSTextAlignment::Right) {
            x = CGRectGetMaxX(area) - kCaretWidth;
        } else if (textAlignment_ == NSTextAlignment::Center) {
            x = CGRectGetMidX(area) + width / 2.0;
        }
        const CGFloat height = font_.lineHeight();
        tintColor().setFill();
        CGContextFillRect(UIGraphicsGetCurrentContext(),
                          {{x, CGRectGetMidY(area) - height / 2.0}, {kCaretWidth, height}});
    }
    if (isClearButtonShown()) {
        const CGRect button = clearButtonRect();
        Chrome::fillRoundedRect(button, kClearButtonSize / 2.0, Chrome::placeholderText());
        const CGRect cross = CGRectInset(button, 6.0, 6.0);
        // Using the field's fill colour makes the cross look like a gap in the disc.
        const UIColor ink = Chrome::fieldFill();
        Chrome::strokeLine(cross.origin, {CGRectGetMaxX(cross), CGRectGetMaxY(cross)}, 1.5, ink);
        Chrome::strokeLine({CGRectGetMaxX(cross), CGRectGetMinY(cross)}, {CGRectGetMinX(cross), CGRectGetMaxY(cross)},
                           1.5, ink);
    }
}

void UITextField::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    entry["text"] = text_;
    entry["editing"] = editing_;
}

}  // namespace Drevik::UIKit
