#include "platform/ui/CGContext.hpp"

#include <cairo.h>

#include <algorithm>

namespace Drevik::UIKit {

namespace {

std::vector<CGContextRef>& contextStack() {
    static std::vector<CGContextRef> stack;
    return stack;
}

void useColor(cairo_t* cairo, const UIColor& color) {
    cairo_set_source_rgba(cairo, std::clamp(color.red(), 0.0, 1.0), std::clamp(color.green(), 0.0, 1.0),
                          std::clamp(color.blue(), 0.0, 1.0), std::clamp(color.alpha(), 0.0, 1.0));
}

}  // namespace

void CGContext::useFillColor() const { useColor(cairo_, state_.fill); }

void CGContext::useStrokeColor() const { useColor(cairo_, state_.stroke); }

void CGContext::saveState() {
    cairo_save(cairo_);
    saved_.push_back(state_);
}

void CGContext::restoreState() {
    if (saved_.empty()) return;
    cairo_restore(cairo_);
    state_ = saved_.back();
    saved_.pop_back();
}

CGContextRef UIGraphicsGetCurrentContext() { return contextStack().empty() ? nullptr : contextStack().back(); }

void UIGraphicsPushContext(CGContextRef context) { contextStack().push_back(context); }

void UIGraphicsPopContext() {
    if (!contextStack().empty()) contextStack().pop_back();
}

void CGContextSaveGState(CGContextRef context) {
    if (context) context->saveState();
}

void CGContextRestoreGState(CGContextRef context) {
    if (context) context->restoreState();
}

void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty) {
    if (context) cairo_translate(context->cairo(), tx, ty);
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) {
    if (context) cairo_scale(context->cairo(), sx, sy);
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle) {
    if (context) cairo_rotate(context->cairo(), angle);
}

void CGContextConcatCTM(CGContextRef context, const CGAffineTransform& t) {
    if (!context) return;
    const cairo_matrix_t matrix{t.a, t.b, t.c, t.d, t.tx, t.ty};
    cairo_transform(context->cairo(), &matrix);
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
    if (!context) return CGAffineTransformIdentity;
    cairo_matrix_t m;
    cairo_get_matrix(context->cairo(), &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void CGContextClipToRect(CGContextRef context, const CGRect& rect) {
    if (!context) return;
    const CGRect r = CGRectStandardize(rect);
    cairo_new_path(context->cairo());
    cairo_rectangle(context->cairo(), r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_clip(context->cairo());
}

void CGContextSetFillColorWithColor(CGContextRef context, const UIColor& color) {
    if (context) context->setFillColor(color);
}

void CGContextSetStrokeColorWithColor(CGContextRef context, const UIColor& color) {
    if (context) context->setStrokeColor(color);
}

void CGContextFillRect(CGContextRef context, const CGRect& rect) {
    if (!context) return;
    const CGRect r = CGRectStandardize(rect);
    cairo_t* cairo = context->cairo();
    cairo_new_path(cairo);
    cairo_rectangle(cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
    context->useFillColor();
    cairo_fill(cairo);
}

void CGContextClearRect(CGContextRef context, const CGRect& rect) {
    if (!context) return;
    const CGRect r = CGRectStandardize(rect);
    cairo_t* cairo = context->cairo();
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

}  // namespace Drevik::UIKit
