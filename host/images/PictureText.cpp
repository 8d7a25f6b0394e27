/*
 * Sets short texts with Pango and places them by their ink, the box the glyphs really mark,
 * instead of by their line box. Drawing and measuring both build their layout through the same
 * helper, so a measured size matches what is drawn on one line. Lengths come in as points and go
 * to Pango multiplied by PANGO_SCALE, then are divided by it on the way back.
 */
#include "host/images/PictureText.hpp"

#include <pango/pangocairo.h>

#include "platform/ui/FontSystem.hpp"

namespace Drevik::Host {
namespace {

using UIKit::FontSystem;
using UIKit::PangoLayoutPointer;

const char* faceDescription(TextStyle::Face face) {
    switch (face) {
        case TextStyle::Face::Sans:
            return "DejaVu Sans";
        case TextStyle::Face::SansBold:
            return "DejaVu Sans Bold";
        case TextStyle::Face::SansCondensedBold:
            return "DejaVu Sans Condensed Bold";
        case TextStyle::Face::LogoBold:
            return "Liberation Sans Bold";
    }
    return "DejaVu Sans";
}

// A layout in the editor's own font system, which fixes the faces and how glyphs are rendered.
PangoLayoutPointer layoutOf(std::string_view text, const TextStyle& style) {
    PangoLayoutPointer layout(pango_layout_new(FontSystem::shared().context()));
    PangoFontDescription* font = pango_font_description_from_string(faceDescription(style.face));
    // An absolute size bypasses the font map's resolution: 10 points become 10240 Pango units
    // whatever the dpi.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    // The layout keeps its own copy of the description, so this one is freed here.
    pango_font_description_free(font);
    if (style.letterSpacing != 0.0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes,
                               pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout.get(), attributes);
        pango_attr_list_unref(attributes);
    }
    // The length is passed because a string_view need not end in a null.
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

PangoRectangle inkOf(PangoLayout* layout) {
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    return ink;
}

}  // namespace

void drawCentredText(cairo_t* cairo, std::string_view text, const TextStyle& style, double centreX, double centreY,
                     double wrapWidth) {
    const PangoLayoutPointer layout = layoutOf(text, style);
    // Wrapping must be set before the ink is measured, as it changes the ink.
    if (wrapWidth > 0.0) {
        pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    }
    const PangoRectangle ink = inkOf(layout.get());
    const double scale = PANGO_SCALE;
    cairo_save(cairo);
    // The layout is drawn from its top left, so the ink's offset is taken off too: ink from 1 to
    // 11 points centred on 30 starts the layout at 24.
    cairo_move_to(cairo, centreX - (ink.x + ink.width / 2.0) / scale, centreY - (ink.y + ink.height / 2.0) / scale);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_restore(cairo);
}

TextInk measureText(std::string_view text, const TextStyle& style) {
    const PangoRectangle ink = inkOf(layoutOf(text, style).get());
    return {ink.width / double(PANGO_SCALE), ink.height / double(PANGO_SCALE)};
}

}  // namespace Drevik::Host
