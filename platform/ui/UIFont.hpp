#ifndef DREVIK_PLATFORM_UI_UIFONT_HPP
#define DREVIK_PLATFORM_UI_UIFONT_HPP

#include <optional>
#include <string>

#include "platform/ui/CGGeometry.hpp"

namespace Drevik::UIKit {

// A font by name at a size in points. A value. The names the editor's drawing uses
// ("Helvetica", "Helvetica-Bold", "Helvetica-Light", "HelveticaNeue", "HelveticaNeue-Thin") and
// the system font are drawn with the packaged fonts the project's font configuration maps them
// to; the family names of those fonts (such as "Liberation Sans") serve as names as well. A size
// that is not a positive number is the platform's default text size, 12 points; sizes are held to
// at most 4096 points.
class UIFont {
public:
    // None for a name the font configuration does not know.
    static std::optional<UIFont> fontWithName(const std::string& name, CGFloat size);
    static UIFont systemFontOfSize(CGFloat size);
    static UIFont boldSystemFontOfSize(CGFloat size);
    // What text is drawn in when no font is given: "Helvetica" at 12 points.
    static UIFont defaultFont();
    static CGFloat systemFontSize() { return 14.0; }
    static CGFloat smallSystemFontSize() { return 12.0; }
    static CGFloat labelFontSize() { return 17.0; }

    // The same font at another size.
    UIFont fontWithSize(CGFloat size) const { return UIFont(name_, size); }

    const std::string& fontName() const { return name_; }
    // The family of the packaged font that draws this one.
    std::string familyName() const;
    CGFloat pointSize() const { return size_; }
    // Above the baseline (positive) and below it (negative), and the height of a line of text,
    // ascender minus descender, as text laid out in this font spaces its lines.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat lineHeight() const;

    bool operator==(const UIFont&) const = default;

private:
    UIFont(std::string name, CGFloat size);

    std::string name_;
    CGFloat size_;
};

}  // namespace Drevik::UIKit

#endif
