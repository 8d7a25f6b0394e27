#ifndef DREVIK_PLATFORM_UI_UIVIEWRENDERER_HPP
#define DREVIK_PLATFORM_UI_UIVIEWRENDERER_HPP

#include <memory>

#include "platform/ui/UIImage.hpp"

namespace Drevik::UIKit {

class CGContext;
class UIView;
class UIWindow;

// Draws view trees. A view is drawn, then its subviews in order, each mapped by its centre, bounds
// and transform: first the background colour (rounded by the layer's corner radius), then what
// the view draws itself (drawContents: its drawRect with the context current and the context's
// transform mapping its bounds), then the subviews, then the layer's border. A hidden view and a
// view at alpha 0 draw nothing; a view with alpha below 1 is drawn into a group that is then
// composited at that alpha; a view that clips to its bounds clips itself and its subviews to the
// bounds, rounded by the corner radius. Main thread only.
class UIViewRenderer {
public:
    UIViewRenderer() = delete;

    // Draws the view and its subviews into the context, whose transform maps the view's bounds
    // (the view's own position and transform are left out; its alpha and hidden flag are not).
    static void drawViewHierarchy(UIView& view, CGContext& context);
    // A picture of the view and its subviews: its bounds at the scale (pixels per point),
    // transparent where nothing is drawn.
    static std::shared_ptr<UIImage> imageOfView(UIView& view, CGFloat scale);
    // Lays the window out, draws it all and clears its dirty region.
    static std::shared_ptr<UIImage> renderWindow(UIWindow& window, CGFloat scale);
};

}  // namespace Drevik::UIKit

#endif
