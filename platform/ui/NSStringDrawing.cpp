/*
 * Draws and measures strings with Pango. Both go through layOut, which turns text, attributes and
 * a width into a Pango layout plus the size of the part shown, so measuring and drawing agree on
 * line breaks. The drawing functions pass that result to show, which paints it into the current
 * graphics context. Pango's integer units are converted to and from CGFloat by PANGO_SCALE on the
 * way.
 */
#include "platform/ui/NSStringDrawing.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/FontSystem.hpp"

namespace Drevik::UIKit {

namespace {

// A text laid out for drawing or measuring, and the size of what is shown of it.
struct LaidOutText {
    PangoLayoutPointer layout;
    // In the caller's units, already divided by PANGO_SCALE; zero for an empty text.
    CGSize size;
};

bool isTruncating(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::ByTruncatingHead || mode == NSLineBreakMode::ByTruncatingTail ||
           mode == NSLineBreakMode::ByTruncatingMiddle;
}

// Justified and natural text count as left here; layOut switches justification on separately.
PangoAlignment pangoAlignment(NSTextAlignment alignment) {
    switch (alignment) {
        case NSTextAlignment::Center:
            return PANGO_ALIGN_CENTER;
        case NSTextAlignment::Right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// The share of the free width left of a line.
CGFloat alignmentShare(NSTextAlignment alignment) {
    // With 80 units free, centred text moves by 40, right-aligned text by 80 and other text by 0.
    switch (alignment) {
        case NSTextAlignment::Center:
            return 0.5;
        case NSTextAlignment::Right:
            return 1.0;
        default:
            return 0.0;
    }
}

// The bottom of the last line shown, or of the whole layout.
CGFloat shownHeight(PangoLayout* layout, int maximumNumberOfLines) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    int bottom = logical.y + logical.height;
    // A limit of 0 or less means no limit. The iterator starts on the first line, so a limit of 2
    // takes one step and reads the bottom of the second line.
    if (maximumNumberOfLines > 0 && pango_layout_get_line_count(layout) > maximumNumberOfLines) {
        PangoLayoutIter* line = pango_layout_get_iter(layout);
        for (int index = 1; index < maximumNumberOfLines; ++index) pango_layout_iter_next_line(line);
        int lineTop = 0;
        pango_layout_iter_get_line_yrange(line, &lineTop, &bottom);
        pango_layout_iter_free(line);
    }
    return static_cast<CGFloat>(bottom) / PANGO_SCALE;
}

// Lays the text out broken within the width, or only at newlines for a width that is not a
// positive number.
LaidOutText layOut(const std::string& text, const NSStringAttributes& attributes, CGFloat width,
                   int maximumNumberOfLines) {
    LaidOutText laidOut{PangoLayoutPointer(pango_layout_new(FontSystem::shared().context())), CGSizeZero};
    PangoLayout* layout = laidOut.layout.get();
    // Pango requires valid UTF-8. The check also fails on a zero byte inside the text, which the
    // repaired copy replaces, so that copy can be passed as zero-terminated with length -1. Pango
    // copies the text, so the repaired string can be freed straight away.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        pango_layout_set_text(layout, valid, -1);
        g_free(valid);
    }
    const UIFont font = attributes.font.value_or(UIFont::defaultFont());
    pango_layout_set_font_description(layout, FontSystem::describe(font.fontName(), font.pointSize()).get());
    pango_layout_set_alignment(layout, pangoAlignment(attributes.alignment));
    pango_layout_set_justify(layout, attributes.alignment == NSTextAlignment::Justified);

    const NSLineBreakMode mode = attributes.lineBreakMode;
    // The upper bound keeps the scaled width within the int that Pango takes. When this is false
    // the layout's width stays at Pango's default of -1, which means no wrapping and which
    // drawInRect tests for.
    const bool breaks =
        std::isfinite(width) && width > 0 && width * PANGO_SCALE < INT_MAX && mode != NSLineBreakMode::ByClipping;
    if (breaks) {
        pango_layout_set_width(layout, static_cast<int>(std::lround(width * PANGO_SCALE)));
        // The word mode still breaks inside a word that is wider than a whole line.
        pango_layout_set_wrap(layout, mode == NSLineBreakMode::ByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // With no limit given, a truncating mode shows one line per paragraph. A text with
        // newlines can still exceed the limit as a whole, which shownHeight accounts for.
        if (isTruncating(mode)) {
            pango_layout_set_ellipsize(layout, mode == NSLineBreakMode::ByTruncatingHead     ? PANGO_ELLIPSIZE_START
                                               : mode == NSLineBreakMode::ByTruncatingMiddle ? PANGO_ELLIPSIZE_MIDDLE
                                                                                             : PANGO_ELLIPSIZE_END);
            // A negative height counts lines per paragraph.
            pango_layout_set_height(layout, -std::max(maximumNumberOfLines, 1));
        }
    }
    // Pango gives even an empty layout the height of a line, so the zero size is returned before
    // measuring.
    if (text.empty()) return laidOut;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    laidOut.size = {static_cast<CGFloat>(logical.width) / PANGO_SCALE, shownHeight(layout, maximumNumberOfLines)};
    return laidOut;
}

// Draws the layout with its top left at the origin, clipped to the rectangle when one is given.
void show(const LaidOutText& laidOut, CGPoint origin, const UIColor& color, const CGRect* clip) {
    CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context || context->isSingular() || context->textDrawingMode() == CGTextDrawingMode::Invisible) return;
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    // The path is not part of what cairo_save keeps, so one left over would join the clip
    // rectangle. It is cleared again below, as cairo_move_to leaves a current point behind.
    cairo_new_path(cairo);
    if (clip != nullptr) {
        cairo_rectangle(cairo, clip->origin.x, clip->origin.y, clip->size.width, clip->size.height);
        cairo_clip(cairo);
    }
    CGContext::useColor(cairo, color);
    cairo_move_to(cairo, origin.x, origin.y);
    pango_cairo_show_layout(cairo, laidOut.layout.get());
    cairo_new_path(cairo);
    cairo_restore(cairo);
}

}  // namespace

// Built at the first call, so it can be used while other static objects are being set up. The
// pairs have the form that NSCoder::decodeEnum takes.
const std::vector<std::pair<const char*, NSTextAlignment>>& textAlignmentNames() {
    static const std::vector<std::pair<const char*, NSTextAlignment>> names = {
        {"left", NSTextAlignment::Left},       {"center", NSTextAlignment::Center},
        {"right", NSTextAlignment::Right},     {"justified", NSTextAlignment::Justified},
        {"natural", NSTextAlignment::Natural},
    };
    return names;
}

void drawAtPoint(const std::string& text, CGPoint point, const NSStringAttributes& attributes) {
    if (text.empty()) return;
    // A width of 0 breaks at newlines only. The point is the top left of the text whatever the
    // alignment, which here just places shorter lines against the widest one.
    show(layOut(text, attributes, 0.0, 0), point, attributes.foregroundColor, nullptr);
}

void drawInRect(const std::string& text, const CGRect& rect, const NSStringAttributes& attributes,
                int maximumNumberOfLines) {
    // A negative width or height is turned round first: x 100 with width -50 becomes x 50 with
    // width 50.
    const CGRect box = CGRectStandardize(rect);
    if (text.empty() || CGRectIsEmpty(box)) return;
    const LaidOutText laidOut = layOut(text, attributes, box.size.width, maximumNumberOfLines);
    CGPoint origin = box.origin;
    // Lines that are not broken within the width are placed in it here.
    if (pango_layout_get_width(laidOut.layout.get()) < 0)
        origin.x += (box.size.width - laidOut.size.width) * alignmentShare(attributes.alignment);
    CGRect clip = box;
    if (maximumNumberOfLines > 0) clip.size.height = std::min(clip.size.height, laidOut.size.height);
    show(laidOut, origin, attributes.foregroundColor, &clip);
}

CGSize sizeWithAttributes(const std::string& text, const NSStringAttributes& attributes) {
    return layOut(text, attributes, 0.0, 0).size;
}

CGRect boundingRectWithSize(const std::string& text, CGSize size, const NSStringAttributes& attributes,
                            int maximumNumberOfLines) {
    // The given height is not used, so the result can be taller than it; a width of 0 or less
    // means unlimited.
    return {CGPointZero, layOut(text, attributes, size.width, maximumNumberOfLines).size};
}

}  // namespace Drevik::UIKit
