#ifndef DREVIK_HOST_SURFACE_SURFACEINTERFACEFILE_HPP
#define DREVIK_HOST_SURFACE_SURFACEINTERFACEFILE_HPP

#include <filesystem>
#include <string>

#include "host/surface/SurfaceLayout.hpp"

namespace Drevik {
class ParameterManager;
}

namespace Drevik::Host::Surface {

// The interface file of a laid-out surface: an EditorSurfaceView with its background picture view,
// one panel per module with its header caption, its controls and their captions, the routing
// picture, and each pair's A/B selector and copy button over its header; the outlets the surface
// and its panels are read by, and the actions the selectors, copy buttons and type pictures send up
// the responder chain. A panel's controls carry their parameter's offset in the module's group as
// their tag; the panel adds its own id base when the surface is built.
//
// The controls are made from the product's parameter set: a knob for a number, a switch for on/off,
// a stepping selector for an integer of two values, the type picture for a module's type. Throws
// LayoutError when a control's parameter is missing from either group of its pair or is of a kind
// its item cannot show, when a caption is wider than its place, or when a parameter of the voice
// that the host sees has no control (the last only for surfaces that must show every one).
std::string surfaceInterfaceFile(const SurfaceLayout& layout, const ParameterManager& parameters);

// Every parameter of the voice modules that the host sees has a control on the surface; throws
// LayoutError naming those that have none.
void checkEveryVoiceParameterHasAControl(const SurfaceLayout& layout, const ParameterManager& parameters);

// Writes NAME.xml for every surface design into the folder (made when missing), each checked
// against a fresh parameter set of the product engine; every surface must show every parameter.
// Throws LayoutError for a design that fails, FileError for a file that cannot be written, both
// before a file is replaced.
void writeSurfaceInterfaceFiles(const std::filesystem::path& folder);

}  // namespace Drevik::Host::Surface

#endif
