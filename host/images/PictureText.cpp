#include "host/images/PictureText.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>
#include <stdexcept>
#include <string>

// Fontconfig and Pango keep what they load for the life of the process, much of it where
// LeakSanitizer cannot follow; their allocations are not this program's leaks. The sanitizer
// only looks this hook up, so a weak definition is enough, and another part of a program may
// define it too.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n";
}

namespace Drevik::Host {
namespace {

// The families setup.sh installs (fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation).
constexpr const char* FAMILIES[] = {"DejaVu Sans", "Liberation Sans"};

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

// A font configuration holding nothing but the files of the project's families, found through
// the system's configuration, and a font map over it. The system's rules (hinting, sub-pixel
// order, aliases) never reach the pictures.
class PictureFonts {
public:
    PictureFonts() : config_(FcConfigCreate()) {
        if (!config_) throw std::runtime_error("fontconfig cannot make a configuration");
        for (const char* family : FAMILIES) addFamily(family);
        fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!fontMap_ || !PANGO_IS_FC_FONT_MAP(fontMap_)) {
            throw std::runtime_error("Pango has no fontconfig font map");
        }
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
        options_ = cairo_font_options_create();
        cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_subpixel_order(options_, CAIRO_SUBPIXEL_ORDER_DEFAULT);
        cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
    }
    PictureFonts(const PictureFonts&) = delete;
    PictureFonts& operator=(const PictureFonts&) = delete;

    // A layout of the text for drawing into the context at its current transformation.
    PangoLayout* layout(cairo_t* cairo, std::string_view text, const TextStyle& style) const {
        PangoContext* context = pango_font_map_create_context(fontMap_);
        pango_cairo_update_context(cairo, context);
        pango_cairo_context_set_font_options(context, options_);
        pango_context_set_round_glyph_positions(context, FALSE);
        PangoLayout* layout = pango_layout_new(context);
        g_object_unref(context);

        PangoFontDescription* font = pango_font_description_from_string(faceDescription(style.face));
        pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        if (style.letterSpacing != 0.0) {
            PangoAttrList* attributes = pango_attr_list_new();
            pango_attr_list_insert(attributes,
                                   pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
            pango_layout_set_attributes(layout, attributes);
            pango_attr_list_unref(attributes);
        }
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        return layout;
    }

private:
    void addFamily(const char* family) {
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
        int added = 0;
        for (int i = 0; fonts && i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                FcConfigAppFontAddFile(config_, file)) {
                ++added;
            }
        }
        if (fonts) FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        if (added == 0) {
            throw std::runtime_error(std::string("the font family ") + family +
                                     " is not installed (scripts/setup.sh installs it)");
        }
    }

    FcConfig* config_;
    PangoFontMap* fontMap_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
};

// Made once and kept for the life of the program, as fontconfig's own caches are: tearing its
// configuration down at exit frees less than building it took.
const PictureFonts& pictureFonts() {
    static const PictureFonts* const fonts = new PictureFonts;
    return *fonts;
}

struct LayoutRelease {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutRelease>;

PangoRectangle inkOf(PangoLayout* layout) {
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    return ink;
}

}  // namespace

void drawCentredText(cairo_t* cairo, std::string_view text, const TextStyle& style, double centreX, double centreY,
                     double wrapWidth) {
    const Layout layout(pictureFonts().layout(cairo, text, style));
    if (wrapWidth > 0.0) {
        pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    }
    const PangoRectangle ink = inkOf(layout.get());
    const double scale = PANGO_SCALE;
    cairo_save(cairo);
    cairo_move_to(cairo, centreX - (ink.x + ink.width / 2.0) / scale, centreY - (ink.y + ink.height / 2.0) / scale);
    pango_cairo_show_layout(cairo, layout.get());
    cairo_restore(cairo);
}

TextInk measureText(cairo_t* cairo, std::string_view text, const TextStyle& style) {
    const Layout layout(pictureFonts().layout(cairo, text, style));
    const PangoRectangle ink = inkOf(layout.get());
    return {ink.width / double(PANGO_SCALE), ink.height / double(PANGO_SCALE)};
}

}  // namespace Drevik::Host
