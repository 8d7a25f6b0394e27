#ifndef DREVIK_HOST_IMAGES_PANELPICTURES_HPP
#define DREVIK_HOST_IMAGES_PANELPICTURES_HPP

#include <cairo.h>

namespace Drevik::Host {

// The product's title in the header: the name as a logotype on a clear ground.
void drawHeaderTitle(cairo_t* cairo, double width, double height);
// The common-parameter panel's ground: a quiet surface in the panel's colour.
void drawCommonParamBackground(cairo_t* cairo, double width, double height);
// The arpeggiator screen's ground.
void drawArpeggiatorBackground(cairo_t* cairo, double width, double height);

}  // namespace Drevik::Host

#endif
