#ifndef DREVIK_PLATFORM_UI_UITEXTFIELD_HPP
#define DREVIK_PLATFORM_UI_UITEXTFIELD_HPP

#include <optional>
#include <string>

#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIKeyInput.hpp"

namespace Drevik::UIKit {

class UITextField;

enum class UITextBorderStyle : int { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
// When the clear button shows (and then only while there is text).
enum class UITextFieldViewMode : int { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// What a text field asks and tells its delegate; every question is answered yes here.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& textField);
    virtual void textFieldDidBeginEditing(UITextField& textField);
    virtual bool textFieldShouldEndEditing(UITextField& textField);
    virtual void textFieldDidEndEditing(UITextField& textField);
    virtual bool textFieldShouldClear(UITextField& textField);
    virtual bool textFieldShouldReturn(UITextField& textField);
};

// One line of text the user types. A tap on the field makes it the first responder, which begins
// editing (delegate, then EditingDidBegin); typing (UIKeyInput) goes to the end of the text, with
// EditingChanged after each change (there is no selection); Return asks textFieldShouldReturn and,
// when it is yes, sends EditingDidEndOnExit and ends editing. Editing ends when the field resigns
// as first responder (delegate, then EditingDidEnd), which the delegate may refuse. The clear
// button (a circle at the right end) empties the text. Text set in code sends no events.
//
// Drawn by the toolkit: with a border style, a dark well with a light outline (the tint colour
// while editing); the text in its colour (for none given: light in a well, black without one), the
// placeholder in grey while the text is empty, a caret at the end while editing, bullets for
// secure entry. A long text shows its end while editing. Main thread only.
class UITextField : public UIControl, public UIKeyInput {
public:
    static constexpr CGFloat kClearButtonSize = 19.0;

    UITextField();
    explicit UITextField(const CGRect& frame);
    explicit UITextField(NSCoder& coder);
    ~UITextField() override;

    static void registerClass(UIClassRegistry& registry);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    // The system font at its size at first.
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    // The colour the text is drawn in: the one set, else what suits the border style.
    UIColor textColor() const;
    void setTextColor(const std::optional<UIColor>& color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    UITextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(UITextBorderStyle style);
    UITextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(UITextFieldViewMode mode);
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure);

    UITextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UITextFieldDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    bool isClearButtonShown() const;
    // Where the clear button is, in the field's bounds (whether it shows or not).
    CGRect clearButtonRect() const;
    // Where the text goes in the field's bounds.
    CGRect textRect() const;
    // What is drawn for the text: the text, or a bullet for each of its characters.
    std::string displayedText() const;

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // ---- Typing
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void tintColorDidChange() override;
    void drawRect(const CGRect& rect) override;

    // Adds "text" and "editing".
    void describe(Foundation::PropertyList& entry) const override;

private:
    void pressReturn();
    void clearText();
    void textChanged();

    std::string text_;
    std::string placeholder_;
    UIFont font_ = UIFont::systemFontOfSize(UIFont::systemFontSize());
    std::optional<UIColor> textColor_;
    NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
    UITextBorderStyle borderStyle_ = UITextBorderStyle::None;
    UITextFieldViewMode clearButtonMode_ = UITextFieldViewMode::Never;
    bool secureTextEntry_ = false;
    bool editing_ = false;
    Weak<UITextFieldDelegate> delegate_;
};

}  // namespace Drevik::UIKit

#endif
