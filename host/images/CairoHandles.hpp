/*
 * Gives Cairo surfaces, contexts and patterns one owner each: the unique_ptr drops one Cairo
 * reference when it goes and does nothing for null. A handle must therefore be given a reference
 * its holder owns, such as a create call returns.
 */
#ifndef DREVIK_HOST_IMAGES_CAIROHANDLES_HPP
#define DREVIK_HOST_IMAGES_CAIROHANDLES_HPP

#include <cairo.h>

#include <memory>

namespace Drevik::Host {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

}  // namespace Drevik::Host

#endif
