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
// wrapWidth breaks the text into centred lines no wider than that. The text is set in the
// editor's font system: the project's own fonts only, unhinted, antialiased in grey and laid out
// unscaled, so every machine draws the same pixels at every scale.
void drawCentredText(cairo_t* cairo, std::string_view text, const TextStyle& style, double centreX, double centreY,
                     double wrapWidth = 0.0);

// The width and height of the text's ink, as drawCentredText would draw it on one line.
struct TextInk {
    double width = 0.0;
    double height = 0.0;
};
TextInk measureText(std::string_view text, const TextStyle& style);

}  // namespace Drevik::Host

#endif
