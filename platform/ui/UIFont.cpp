/*
 * Builds font values from a name and a size, and measures them with Pango. The constructor is the
 * one place where sizes are made usable, so every font holds a size above 0 and at most 4096.
 * Nothing is cached: ascender, descender and lineHeight each ask Pango again through
 * verticalMetrics.
 */
#include "platform/ui/UIFont.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/FontSystem.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kDefaultSize = 12.0;
constexpr CGFloat kLargestSize = 4096.0;
// The names the font configuration gives the system font.
const char* const kSystemFontName = ".SystemFont";
const char* const kBoldSystemFontName = ".SystemFont-Bold";

CGFloat usableSize(CGFloat size) {
    // The finite test also catches NaN, which the comparison would let through. Infinity and -3
    // become 12, while 5000 is cut to 4096.
    if (!std::isfinite(size) || size <= 0) return kDefaultSize;
    return std::min(size, kLargestSize);
}

struct VerticalMetrics {
    CGFloat ascent = 0.0;
    CGFloat descent = 0.0;
};

VerticalMetrics verticalMetrics(const UIFont& font) {
    FontSystem& fonts = FontSystem::shared();
    const PangoFontDescriptionPointer description = FontSystem::describe(font.fontName(), font.pointSize());
    PangoFontMetrics* metrics =
        pango_context_get_metrics(fonts.context(), description.get(), pango_context_get_language(fonts.context()));
    // Pango counts in units of 1/PANGO_SCALE, with a scale of 1024: 11264 becomes 11.0.
    const VerticalMetrics answer{static_cast<CGFloat>(pango_font_metrics_get_ascent(metrics)) / PANGO_SCALE,
                                 static_cast<CGFloat>(pango_font_metrics_get_descent(metrics)) / PANGO_SCALE};
    // The caller owns the metrics Pango returns, so they are released once the numbers are copied.
    pango_font_metrics_unref(metrics);
    return answer;
}

}  // namespace

UIFont::UIFont(std::string name, CGFloat size) : name_(std::move(name)), size_(usableSize(size)) {}

std::optional<UIFont> UIFont::fontWithName(const std::string& name, CGFloat size) {
    // The name is checked only here; the other factories use fixed names.
    if (!FontSystem::shared().knowsFontName(name)) return std::nullopt;
    return UIFont(name, size);
}

UIFont UIFont::defaultFont() { return UIFont("Helvetica", kDefaultSize); }

UIFont UIFont::systemFontOfSize(CGFloat size) { return UIFont(kSystemFontName, size); }

UIFont UIFont::boldSystemFontOfSize(CGFloat size) { return UIFont(kBoldSystemFontName, size); }

std::string UIFont::familyName() const { return FontSystem::shared().familyDrawing(name_, size_); }

CGFloat UIFont::ascender() const { return verticalMetrics(*this).ascent; }

// Pango gives the descent as a positive distance, hence the sign.
CGFloat UIFont::descender() const { return -verticalMetrics(*this).descent; }

CGFloat UIFont::lineHeight() const {
    // One lookup serves both numbers.
    const VerticalMetrics metrics = verticalMetrics(*this);
    return metrics.ascent + metrics.descent;
}

}  // namespace Drevik::UIKit
