/*
 * Paints a view tree with Cairo. drawInBounds paints one view and calls itself for the subviews;
 * its callers save the context before and restore it after, so the clip and transform of one view
 * end with it. imageOfView supplies a bitmap context for that walk, and renderWindow puts it
 * between a layout pass and the clearing of the dirty region.
 */
#include "platform/ui/UIViewRenderer.hpp"

#include <cairo.h>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"
#include "platform/ui/UIView.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::UIKit {

namespace {

UIBezierPath roundedPath(const CGRect& rect, const CALayer& layer, CGFloat radius) {
    if (radius <= 0.0 || layer.maskedCorners() == 0) return UIBezierPath::bezierPathWithRect(rect);
    // The layer's corner bits are the rectangle corners' bits.
    return UIBezierPath::bezierPathWithRoundedRect(rect, static_cast<UIRectCorner>(layer.maskedCorners()),
                                                   CGSizeMake(radius, radius));
}

void fillPath(cairo_t* cairo, const UIBezierPath& path, const UIColor& color, bool evenOdd) {
    // cairo_fill uses up the path, so the next shape starts from none; the fill rule stays set, so
    // it is chosen on each call.
    path.addToCairoPath(cairo);
    cairo_set_fill_rule(cairo, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    CGContext::useColor(cairo, color);
    cairo_fill(cairo);
}

void drawBorder(cairo_t* cairo, const CGRect& bounds, const CALayer& layer) {
    const CGFloat width = layer.borderWidth();
    if (width <= 0.0 || !layer.borderColor()) return;
    UIBezierPath ring = roundedPath(bounds, layer, layer.cornerRadius());
    // With bounds 100 by 40, width 2 and radius 8, the inner path is 96 by 36 with radius 6, and
    // the even-odd rule leaves it unpainted. A width that uses up the bounds leaves no inner path,
    // and the whole shape is filled.
    const CGRect inner = CGRectInset(bounds, width, width);
    if (!CGRectIsNull(inner) && !CGRectIsEmpty(inner)) {
        ring.appendPath(roundedPath(inner, layer, std::max(layer.cornerRadius() - width, 0.0)));
    }
    fillPath(cairo, ring, *layer.borderColor(), true);
}

// Draws the view in the context, whose transform maps the view's bounds already.
void drawInBounds(UIView& view, CGContext& context) {
    cairo_t* const cairo = context.cairo();
    const CGRect bounds = view.bounds();
    const CALayer& layer = view.layer();
    if (layer.masksToBounds()) {
        roundedPath(bounds, layer, layer.cornerRadius()).addToCairoPath(cairo);
        cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_WINDING);
        cairo_clip(cairo);
    }
    // Without the group, alpha would apply to each piece separately and overlapping subviews would
    // show through one another. The push needs its pop below, so no early return may come between.
    const bool grouped = view.alpha() < 1.0;
    if (grouped) cairo_push_group(cairo);
    if (const std::optional<UIColor>& background = view.backgroundColor(); background && background->alpha() > 0.0) {
        fillPath(cairo, roundedPath(bounds, layer, layer.cornerRadius()), *background, false);
    }
    UIGraphicsPushContext(&context);
    view.drawContents(context);
    UIGraphicsPopContext();
    view.didDisplay();
    // A copy, since drawing code may change the view's subviews during the loop.
    const std::vector<std::shared_ptr<UIView>> subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (subview->isHidden() || subview->alpha() <= 0.0) continue;
        context.saveState();
        context.concatenate(subview->transformToSuperview());
        if (!context.isSingular()) drawInBounds(*subview, context);
        context.restoreState();
    }
    drawBorder(cairo, bounds, layer);
    if (grouped) {
        cairo_pop_group_to_source(cairo);
        cairo_paint_with_alpha(cairo, view.alpha());
    }
}

}  // namespace

void UIViewRenderer::drawViewHierarchy(UIView& view, CGContext& context) {
    // drawInBounds tests only subviews, so the top view is tested here.
    if (view.isHidden() || view.alpha() <= 0.0) return;
    const std::shared_ptr<UIView> keep = view.sharedAs<UIView>();
    context.saveState();
    drawInBounds(view, context);
    context.restoreState();
}

std::shared_ptr<UIImage> UIViewRenderer::imageOfView(UIView& view, CGFloat scale) {
    const CGRect bounds = view.bounds();
    UIGraphicsBeginImageContextWithOptions(bounds.size, false, scale);
    std::shared_ptr<UIImage> image;
    if (CGContextRef context = UIGraphicsGetCurrentContext()) {
        // Moves the bounds' origin to the image's corner: with origin (0, 50), the point (0, 50)
        // lands at (0, 0).
        CGContextTranslateCTM(context, -bounds.origin.x, -bounds.origin.y);
        drawViewHierarchy(view, *context);
        image = UIGraphicsGetImageFromCurrentImageContext();
    }
    UIGraphicsEndImageContext();
    return image;
}

std::shared_ptr<UIImage> UIViewRenderer::renderWindow(UIWindow& window, CGFloat scale) {
    window.layoutWindowIfNeeded();
    std::shared_ptr<UIImage> image = imageOfView(window, scale);
    // Cleared after drawing, so areas marked by the layout above, already in the picture, do not
    // stay dirty.
    window.clearDirtyRegion();
    return image;
}

}  // namespace Drevik::UIKit
