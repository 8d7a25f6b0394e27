#ifndef DREVIK_HOST_IMAGES_PICTURETEXT_HPP
#define DREVIK_HOST_IMAGES_PICTURETEXT_HPP

#include <cairo.h>

#include <string_view>

namespace Drevik::Host {

// A face of the fonts the project installs, at a size in points.
struct TextStyle {
    enum class Face { Sans, SansBold, SansCondensedBold, LogoBold };
    Face face = Face::Sans;
    double size = 10.0;
    double letterSpacing = 0.0;  // points added between letters
};

// Draws text in the current source with the middle of its ink at (centreX, centreY). A positive
// wrapWidth breaks the text into centred lines no wider than that. The text is set from the
// project's own fonts only, through a font configuration of the pictures' own, with fixed font
// options (grey antialiasing, no hinting, metrics and glyph positions unrounded), so every
// machine draws the same pixels whatever its own font settings say. Throws std::runtime_error
// when those fonts are not installed.
void drawCentredText(cairo_t* cairo, std::string_view text, const TextStyle& style, double centreX, double centreY,
                     double wrapWidth = 0.0);

// The width and height of the text's ink, as drawCentredText would draw it on one line.
struct TextInk {
    double width = 0.0;
    double height = 0.0;
};
TextInk measureText(cairo_t* cairo, std::string_view text, const TextStyle& style);

}  // namespace Drevik::Host

#endif
