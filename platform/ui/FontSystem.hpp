#ifndef DREVIK_PLATFORM_UI_FONTSYSTEM_HPP
#define DREVIK_PLATFORM_UI_FONTSYSTEM_HPP

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.hpp"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;
typedef struct _FcConfig FcConfig;

namespace Drevik::UIKit {

struct PangoFontDescriptionDeleter {
    void operator()(PangoFontDescription* description) const;
};
using PangoFontDescriptionPointer = std::unique_ptr<PangoFontDescription, PangoFontDescriptionDeleter>;

struct PangoLayoutDeleter {
    void operator()(PangoLayout* layout) const;
};
using PangoLayoutPointer = std::unique_ptr<PangoLayout, PangoLayoutDeleter>;

// The fonts text is measured and drawn with: a fontconfig configuration read from the project's
// own file (Fonts/fonts.conf of the resources, found once, at first use) and nothing else, made
// the process's current one, and
// one Pango context over it in which every layout is made. The context lays out in points with
// an untransformed matrix, unhinted metrics, unrounded glyph positions, grey antialiasing, no
// hinting and a fixed language, so a text measures the same whatever it is later drawn through
// and at whatever scale. Without the file the machine's own configuration is used, with a warning,
// so text stays legible. Made on first use and kept for the process. Main thread only.
class FontSystem {
public:
    static FontSystem& shared();

    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    PangoContext* context() const { return context_; }
    // The configuration file in use; empty when the machine's own configuration is.
    const std::filesystem::path& configurationFile() const { return configurationFile_; }

    // Whether a font name means something here: a name the configuration maps to a font, or the
    // family name of one of its fonts.
    bool knowsFontName(const std::string& name) const;
    // The family of the font that draws the name.
    std::string familyDrawing(const std::string& name, CGFloat size) const;
    // A description of the named font at a size in points.
    static PangoFontDescriptionPointer describe(const std::string& name, CGFloat size);

private:
    FontSystem();
    ~FontSystem() = delete;

    std::filesystem::path configurationFile_;
    FcConfig* config_ = nullptr;
    PangoContext* context_ = nullptr;
};

}  // namespace Drevik::UIKit

#endif
