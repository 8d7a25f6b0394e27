/*
 * Keeps the platform's graphics state in step with a Cairo context and offers the C-style drawing
 * calls on top of it. Colours stay in the context's own state until a drawing call makes one
 * Cairo's source. Transforms all pass through concatenate, which gives Cairo only matrices it can
 * invert and records any other in the state. The calls that clip, fill or clear check for that
 * singular state first and then do nothing.
 */
#include "platform/ui/CGContext.hpp"

#include <cairo.h>

#include <cmath>

namespace Drevik::UIKit {

namespace {

// The innermost drawing pass is at the back. The stack holds plain pointers, so a context must
// outlive its time on it.
std::vector<CGContextRef>& contextStack() {
    static std::vector<CGContextRef> stack;
    return stack;
}

// A component as drawn: within 0..1, and 0 when it is not a number.
double drawnComponent(CGFloat component) { return component > 0 ? (component < 1 ? component : 1.0) : 0.0; }

}  // namespace

void CGContext::useColor(cairo_t* cairo, const UIColor& color) {
    cairo_set_source_rgba(cairo, drawnComponent(color.red()), drawnComponent(color.green()),
                          drawnComponent(color.blue()), drawnComponent(color.alpha()));
}

void CGContext::concatenate(const CGAffineTransform& transform) {
    // The new transform comes first in the product, so it acts on user coordinates before the
    // current one does.
    const CGAffineTransform result = CGAffineTransformConcat(transform, currentTransform());
    // Once singular, later transforms only update the recorded matrix: after a scale by 0, a scale
    // by 2 still leaves 0. Only restoreState can clear the flag.
    if (state_.singular) {
        state_.singularTransform = result;
        return;
    }
    const cairo_matrix_t matrix{result.a, result.b, result.c, result.d, result.tx, result.ty};
    // cairo_matrix_invert overwrites its argument, so the test runs on a copy and the matrix
    // itself stays intact for Cairo.
    cairo_matrix_t inverse = matrix;
    const bool finite = std::isfinite(result.a) && std::isfinite(result.b) && std::isfinite(result.c) &&
                        std::isfinite(result.d) && std::isfinite(result.tx) && std::isfinite(result.ty);
    if (!finite || cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        state_.singular = true;
        state_.singularTransform = result;
        return;
    }
    cairo_set_matrix(cairo_, &matrix);
}

CGAffineTransform CGContext::currentTransform() const {
    // Cairo still holds the last invertible matrix here, so the recorded one is the true answer.
    if (state_.singular) return state_.singularTransform;
    cairo_matrix_t m;
    cairo_get_matrix(cairo_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

void CGContext::saveState() {
    // Cairo's stack and saved_ must grow and shrink together; code that calls cairo_save directly
    // has to balance it before the next saveState or restoreState.
    cairo_save(cairo_);
    saved_.push_back(state_);
}

void CGContext::restoreState() {
    // An unmatched cairo_restore would put the Cairo context into an error state that stops all
    // later drawing.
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
    if (context) context->concatenate(CGAffineTransformMakeTranslation(tx, ty));
}

void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy) {
    if (context) context->concatenate(CGAffineTransformMakeScale(sx, sy));
}

void CGContextRotateCTM(CGContextRef context, CGFloat angle) {
    if (context) context->concatenate(CGAffineTransformMakeRotation(angle));
}

void CGContextConcatCTM(CGContextRef context, const CGAffineTransform& t) {
    if (context) context->concatenate(t);
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
    return context ? context->currentTransform() : CGAffineTransformIdentity;
}

void CGContextClipToRect(CGContextRef context, const CGRect& rect) {
    // A clip skipped while singular is not missed: the restore that ends the singular state would
    // have undone it anyway.
    if (!context || context->isSingular()) return;
    const CGRect r = CGRectStandardize(rect);
    // A path left over from earlier drawing would otherwise become part of the clip. cairo_clip
    // intersects with the clip in force, so clips only shrink until a restore.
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

void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode) {
    if (context) context->setTextDrawingMode(mode);
}

void CGContextFillRect(CGContextRef context, const CGRect& rect) {
    if (!context || context->isSingular()) return;
    const CGRect r = CGRectStandardize(rect);
    cairo_t* cairo = context->cairo();
    cairo_new_path(cairo);
    cairo_rectangle(cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // The fill colour reaches Cairo only now, so whatever source other drawing left behind does
    // not matter.
    context->useFillColor();
    cairo_fill(cairo);
}

void CGContextClearRect(CGContextRef context, const CGRect& rect) {
    if (!context || context->isSingular()) return;
    const CGRect r = CGRectStandardize(rect);
    cairo_t* cairo = context->cairo();
    // Confines the CLEAR operator to this call; left set, it would make later drawing erase. Only
    // Cairo's state changes, so saved_ is not involved.
    cairo_save(cairo);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cairo);
    cairo_restore(cairo);
}

}  // namespace Drevik::UIKit
