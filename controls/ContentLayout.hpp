#ifndef DREVIK_CONTROLS_CONTENTLAYOUT_HPP
#define DREVIK_CONTROLS_CONTENTLAYOUT_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// How layoutContentVw_In_ContainerVw scales a content view: to the container's height, to its
// width, or to cover it (the larger ratio); any other value keeps the design size.
enum ContentFitType : int { ContentFitHeight = 0, ContentFitWidth = 1, ContentFitFill = 2 };

// Scales the content uniformly by the fit rule (at most by maximumScale) and centres it in the
// container's bounds, never starting left of or above them; with a positive tolerance an overflow
// below it in the axis that overflows most is taken away by shrinking until that axis fits
// exactly. Sets the content's transform to the scale and its frame, and answers the content's new
// size. Its bounds stay at the design size.
//
// A design size that is zero, negative or not finite, a container size that is not finite, or a
// scale that comes out as zero (an empty container, a cap of 0) leaves the content as it is and
// answers its current size, so no singular or NaN transform reaches it.
UIKit::CGSize layoutContentVw_In_ContainerVw(const UIKit::UIView& container, UIKit::UIView& content, int fitType,
                                             double designWidth, double designHeight, float maximumScale,
                                             float tolerance);

}  // namespace Drevik

#endif
