#ifndef DREVIK_HOST_IMAGES_ITEMPICTURES_HPP
#define DREVIK_HOST_IMAGES_ITEMPICTURES_HPP

#include <optional>
#include <string_view>

#include "host/images/PictureStyle.hpp"

namespace Drevik::Host {

// The drawing of a catalog item's picture, found by the item's name; none for a name the family
// has no drawing for.
std::optional<PictureDrawing> oscillatorPicture(std::string_view name);
std::optional<PictureDrawing> noisePicture(std::string_view name);
std::optional<PictureDrawing> filterPicture(std::string_view name);
// A routing's picture is its signal-flow diagram, drawn from the formula that names it; none
// for a malformed formula.
std::optional<PictureDrawing> routingPicture(std::string_view formula);

}  // namespace Drevik::Host

#endif
