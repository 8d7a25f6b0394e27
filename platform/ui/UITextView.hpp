#ifndef DREVIK_PLATFORM_UI_UITEXTVIEW_HPP
#define DREVIK_PLATFORM_UI_UITEXTVIEW_HPP

#include <cstdint>
#include <string>

#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIScrollView.hpp"

namespace Drevik::UIKit {

// What a text view looks for in its text: a set of these bits.
using UIDataDetectorTypes = std::uint32_t;
inline constexpr UIDataDetectorTypes UIDataDetectorTypeNone = 0;
inline constexpr UIDataDetectorTypes UIDataDetectorTypePhoneNumber = 1 << 0;
inline constexpr UIDataDetectorTypes UIDataDetectorTypeLink = 1 << 1;

// A scrolling text: lines broken by words within the view's width less the text container inset
// and a line fragment padding of 5 points on each side, aligned as told. Its content size is the
// view's width by the text's height plus the top and bottom insets, kept up to date as the text,
// font, insets or width change, so a finger scrolls through a long text. It shows text only:
// editable, selectable and the data detector types are kept for whoever reads them, but there is
// no typing, selecting or following of links. White with black text at first, in the platform's
// default font ("Helvetica" at 12 points). Main thread only.
class UITextView : public UIScrollView {
public:
    static constexpr CGFloat kLineFragmentPadding = 5.0;

    UITextView();
    explicit UITextView(const CGRect& frame);
    // From an interface file: text, font, textColor, textAlignment, editable, selectable,
    // textContainerInset, dataDetectorTypes (names "phoneNumber", "link" separated by spaces).
    explicit UITextView(NSCoder& coder);
    ~UITextView() override;

    static void registerClass(UIClassRegistry& registry);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // 8 points above and below at first.
    const UIEdgeInsets& textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(const UIEdgeInsets& inset);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    UIDataDetectorTypes dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(UIDataDetectorTypes types) { dataDetectorTypes_ = types; }

    // Where the text is laid out, in content coordinates: as wide as the view allows, as tall as
    // the text.
    CGRect textRect() const;

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

    // Adds "text".
    void describe(Foundation::PropertyList& entry) const override;

private:
    void initTextView();
    NSStringAttributes attributes() const;
    void textLayoutChanged();

    std::string text_;
    UIFont font_ = UIFont::defaultFont();
    UIColor textColor_ = UIColor::blackColor();
    NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
    UIEdgeInsets textContainerInset_{8.0, 0.0, 8.0, 0.0};
    bool editable_ = true;
    bool selectable_ = true;
    UIDataDetectorTypes dataDetectorTypes_ = UIDataDetectorTypeNone;
};

}  // namespace Drevik::UIKit

#endif
