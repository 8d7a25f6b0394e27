#ifndef DREVIK_PLATFORM_UI_CHROMEGLYPHVIEW_HPP
#define DREVIK_PLATFORM_UI_CHROMEGLYPHVIEW_HPP

#include <optional>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

// A small mark of the toolkit's own chrome, drawn centred in the view in its colour (the tint
// colour for none): a checkmark (chosen table rows and alert actions), a chevron pointing right
// (a table row's disclosure indicator) or left (a navigation bar's back button). Takes no touches.
// Main thread only.
class ChromeGlyphView : public UIView {
public:
    enum class Glyph { Checkmark, ChevronRight, ChevronLeft };

    explicit ChromeGlyphView(Glyph glyph);

    Glyph glyph() const { return glyph_; }
    void setGlyph(Glyph glyph);
    void setColor(const std::optional<UIColor>& color);

    void drawRect(const CGRect& rect) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

private:
    Glyph glyph_;
    std::optional<UIColor> color_;
};

}  // namespace Drevik::UIKit

#endif
