#ifndef DREVIK_PLATFORM_UI_UILABEL_HPP
#define DREVIK_PLATFORM_UI_UILABEL_HPP

#include <optional>
#include <string>

#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

// A view that shows a text: in its font and colour, aligned and broken into at most its number
// of lines (0: as many as it takes), centred vertically in the bounds. With
// adjustsFontSizeToFitWidth a single line too wide for the bounds is drawn smaller, down to the
// minimum scale factor of the font size (0: not at all). Labels take no touches unless told to.
// Main thread only.
class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(const CGRect& frame);
    explicit UILabel(NSCoder& coder);
    ~UILabel() override;

    static void registerClass(UIClassRegistry& registry);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // The system font at 17 points at first.
    const UIFont& font() const { return font_; }
    void setFont(const UIFont& font);
    // Black at first.
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& color);
    // The colour while highlighted; none keeps the text colour.
    const std::optional<UIColor>& highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const std::optional<UIColor>& color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // A disabled label draws its text at a third of its alpha.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    NSTextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(NSTextAlignment alignment);
    // 1 at first; negative counts as 0.
    NSInteger numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(NSInteger lines);
    // Truncating the tail at first.
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor);

    // The text's size within the given width (any width for a non-positive one), rounded up.
    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(const CGRect& rect) override;
    // Draws the text in the rectangle as described above; subclasses may move it.
    virtual void drawTextInRect(const CGRect& rect);
    // Where the text goes in the bounds: their width, as tall as its lines, centred.
    virtual CGRect textRectForBounds(const CGRect& bounds, NSInteger numberOfLines) const;

    // The font the text is drawn in within the width: the font, made smaller when it adjusts.
    UIFont fontFittingWidth(CGFloat width) const;
    // What the text is drawn with in its current state.
    NSStringAttributes drawingAttributes(const UIFont& font) const;

    // Adds the "text".
    void describe(Foundation::PropertyList& entry) const override;

private:
    void initLabel();

    std::string text_;
    UIFont font_ = UIFont::systemFontOfSize(UIFont::labelFontSize());
    UIColor textColor_ = UIColor::blackColor();
    std::optional<UIColor> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    NSTextAlignment textAlignment_ = NSTextAlignment::Natural;
    NSInteger numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::ByTruncatingTail;
    bool adjustsFontSizeToFitWidth_ = false;
    CGFloat minimumScaleFactor_ = 0.0;
};

}  // namespace Drevik::UIKit

#endif
