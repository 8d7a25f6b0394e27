#ifndef DREVIK_HOST_IMAGES_SURFACEBACKGROUND_HPP
#define DREVIK_HOST_IMAGES_SURFACEBACKGROUND_HPP

#include <cairo.h>

#include <string>

#include "host/images/PictureStyle.hpp"
#include "host/surface/SurfaceLayout.hpp"

namespace Drevik::Host {

// The colours of the surface's ground, for the tests that probe it.
namespace SurfaceTheme {
inline constexpr Colour PANEL{35 / 255.0, 33 / 255.0, 41 / 255.0};
inline constexpr Colour HEADER{45 / 255.0, 43 / 255.0, 53 / 255.0};
inline constexpr Colour READOUT{9 / 255.0, 9 / 255.0, 12 / 255.0};
}  // namespace SurfaceTheme

// The ground of a laid-out editor surface, in its points: the container's colour between the
// panels; each panel a rounded plate with its header band, a line of the module's colour along
// its top (orange on the signal's way, blue for the modulators), faint dividers between its
// groups and a dark display behind the pitch read-out; the headers' buttons on dark pills; and an
// orange arrow in the gap wherever the signal passes from one panel to the next.
void drawSurfaceBackground(cairo_t* cairo, const Surface::SurfaceLayout& layout);

}  // namespace Drevik::Host

#endif
