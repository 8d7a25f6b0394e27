#ifndef DREVIK_PLATFORM_UI_UIGRAPHICSIMAGECONTEXT_HPP
#define DREVIK_PLATFORM_UI_UIGRAPHICSIMAGECONTEXT_HPP

#include <memory>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIImage.hpp"

namespace Drevik::UIKit {

// Image contexts: pictures drawn off screen. Beginning one makes a picture of the size in points
// at the scale (pixels per point; a scale that is not a positive number is 1), transparent, or
// black when opaque (then without alpha), at most 8192 pixels a side, and makes its graphics
// context the current one, its user space in points from the top left. Image contexts nest; ending one drops the
// innermost and makes the context current before it current again. Main thread only.
void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
// What the current image context holds now, at its scale; none when the current context is not
// an image context.
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();

}  // namespace Drevik::UIKit

#endif
