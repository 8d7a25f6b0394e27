#ifndef DREVIK_TESTS_PAINTER_DRAWINGCOMPARISON_HPP
#define DREVIK_TESTS_PAINTER_DRAWINGCOMPARISON_HPP

#include <gtest/gtest.h>

#include <functional>

#include "tests/ui_support/PixelProbes.hpp"

namespace Drevik::Test {

// A look's drawing, the artwork call it must come down to, and a neighbouring call that must look
// different, so that a look drawing nothing or the wrong neighbour is caught.
struct DrawingComparison {
    const char* name;
    std::function<void()> look;
    std::function<void()> artwork;
    std::function<void()> another;
};

inline void expectDrawsAsItsArtwork(const DrawingComparison& comparison) {
    SCOPED_TRACE(comparison.name);
    const UIKit::CGSize page{70, 140};
    const auto drawn = drawPicture(page, 2, comparison.look);
    EXPECT_TRUE(picturesMatch(*drawn, *drawPicture(page, 2, comparison.artwork), 0));
    EXPECT_FALSE(picturesMatch(*drawn, *drawPicture(page, 2, comparison.another), 0.1));
}

}  // namespace Drevik::Test

#endif
