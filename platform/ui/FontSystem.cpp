/*
 * Sets up the one fontconfig configuration and Pango context that text is laid out with, and
 * answers questions about font names against them. The constructor tries the candidate files in
 * order, falls back to the machine's fonts, makes the result current, and only then builds the
 * font map and the context over it. Lookups by name ask fontconfig directly, while the family that
 * draws a name is found by letting Pango load the font.
 */
#include "platform/ui/FontSystem.hpp"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <cstdlib>
#include <iostream>
#include <vector>

namespace Drevik::UIKit {

namespace {

namespace fs = std::filesystem;

// Where the configuration file may be, in the order the resources are looked for: the folder
// DREVIK_RESOURCES names, the installed share/drevik beside the program, the build's resources,
// the source tree's.
std::vector<fs::path> configurationCandidates() {
    const fs::path relative = fs::path("Fonts") / "fonts.conf";
    std::vector<fs::path> candidates;
    if (const char* resources = std::getenv("DREVIK_RESOURCES"); resources != nullptr && *resources != '\0')
        candidates.push_back(fs::path(resources) / relative);
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // A failed link read only drops this candidate. The two parent steps remove the program's name
    // and its folder: /opt/app/bin/editor gives /opt/app/share/drevik/Fonts/fonts.conf.
    if (!error && program.has_parent_path())
        candidates.push_back(program.parent_path().parent_path() / "share" / "drevik" / relative);
    candidates.push_back(fs::path(DREVIK_BUILD_RESOURCES_DIR) / relative);
    candidates.push_back(fs::path(DREVIK_SOURCE_DIR) / "resources" / relative);
    return candidates;
}

// Starts from an empty configuration, so only what the file names is loaded. Parsing comes before
// building, because the file says which font folders to scan. The caller owns the result; a
// configuration that fails either step is destroyed here and null is returned.
FcConfig* loadConfiguration(const fs::path& file) {
    FcConfig* config = FcConfigCreate();
    if (config != nullptr && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
        return config;
    }
    if (config != nullptr) FcConfigDestroy(config);
    return nullptr;
}

}  // namespace

// Fontconfig and Pango keep patterns in caches of their own for the life of the process, where the
// leak checker cannot see that they are still held; a program built with it is told so.
#if defined(__SANITIZE_ADDRESS__)
#define DREVIK_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DREVIK_CHECKS_LEAKS 1
#endif
#endif
#ifdef DREVIK_CHECKS_LEAKS
// The sanitizer's runtime looks this function up by its exact name, hence the C linkage. Each line
// suppresses the leaks whose call stack passes through the named library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpangoft2-1.0.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

// Pango matches fonts on a thread of its own and hands the patterns fontconfig made there back
// through GLib's locks, which the thread sanitizer does not see; those hand-overs are not races.
#if defined(__SANITIZE_THREAD__)
#define DREVIK_CHECKS_RACES 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DREVIK_CHECKS_RACES 1
#endif
#endif
#ifdef DREVIK_CHECKS_RACES
extern "C" const char* __tsan_default_suppressions() { return "race:libfontconfig.so\nrace:libpangoft2-1.0.so\n"; }
#endif

// A font description is not a GObject, so it has its own free function, unlike the layout below,
// which is released by dropping a reference.
void PangoFontDescriptionDeleter::operator()(PangoFontDescription* description) const {
    pango_font_description_free(description);
}

void PangoLayoutDeleter::operator()(PangoLayout* layout) const { g_object_unref(layout); }

FontSystem& FontSystem::shared() {
    // Held by a pointer that is not deleted, so it outlives other static objects at exit; with its
    // destructor deleted, a plain static object would not compile.
    static FontSystem* const system = new FontSystem;
    return *system;
}

FontSystem::FontSystem() {
    for (const fs::path& candidate : configurationCandidates()) {
        std::error_code error;
        // A missing file is passed over silently; one that exists but does not load is reported
        // below, and the search goes on.
        if (!fs::is_regular_file(candidate, error)) continue;
        config_ = loadConfiguration(candidate);
        if (config_ != nullptr) {
            configurationFile_ = candidate;
            break;
        }
        std::cerr << "fonts: cannot load the font configuration " << candidate.string() << "\n";
    }
    if (config_ == nullptr) {
        std::cerr << "fonts: no font configuration of the editor found; text is drawn with the machine's fonts\n";
        config_ = FcInitLoadConfigAndFonts();
    }

    // The process's current configuration too, so that nothing (Pango's own start-up, Cairo's
    // toy text) loads the machine's.
    FcConfigSetCurrent(config_);
    // The FreeType kind of font map is asked for because it is fontconfig based, which the cast on
    // the next line requires.
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config_);
    context_ = pango_font_map_create_context(fontMap);
    // The context holds its own reference to the font map, so the one from its creation can go.
    g_object_unref(fontMap);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With hinted metrics or rounded positions, advances would snap to whole units, 7.4 becoming 7
    // for example, and the error would add up along a line.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    pango_context_set_language(context_, pango_language_from_string("en-us"));
    pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
}

bool FontSystem::knowsFontName(const std::string& name) const {
    if (name.empty()) return false;
    const auto* family = reinterpret_cast<const FcChar8*>(name.c_str());
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, family);
    // Applies the configuration's rules to the name. If the first family is then a different one,
    // the configuration maps the name to a font. The string read belongs to the pattern, so it is
    // compared before the pattern is destroyed.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcChar8* substituted = nullptr;
    const bool mapped = FcPatternGetString(pattern, FC_FAMILY, 0, &substituted) == FcResultMatch &&
                        FcStrCmpIgnoreCase(substituted, family) != 0;
    FcPatternDestroy(pattern);
    if (mapped) return true;

    // No rule replaced the name, so it counts only if an installed family bears it. The query is a
    // fresh pattern, without the families that substitution may have added.
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, family);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config_, query, objects);
    const bool listed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    return listed;
}

// Pango loads the closest match, so a name the configuration does not know can still yield a
// family, that of the substitute. The result is empty only when no font loads or the font reports
// no family.
std::string FontSystem::familyDrawing(const std::string& name, CGFloat size) const {
    const PangoFontDescriptionPointer description = describe(name, size);
    PangoFont* font = pango_context_load_font(context_, description.get());
    if (font == nullptr) return {};
    const PangoFontDescriptionPointer drawn(pango_font_describe(font));
    g_object_unref(font);
    const char* family = pango_font_description_get_family(drawn.get());
    return family == nullptr ? std::string() : std::string(family);
}

PangoFontDescriptionPointer FontSystem::describe(const std::string& name, CGFloat size) {
    PangoFontDescriptionPointer description(pango_font_description_new());
    pango_font_description_set_family(description.get(), name.c_str());
    // An absolute size is not scaled by the context's resolution, so one point stays one layout
    // unit. Pango counts in 1/1024 of a unit: size 12 becomes 12288.
    pango_font_description_set_absolute_size(description.get(), size * PANGO_SCALE);
    return description;
}

}  // namespace Drevik::UIKit
