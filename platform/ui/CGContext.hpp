#ifndef DREVIK_PLATFORM_UI_CGCONTEXT_HPP
#define DREVIK_PLATFORM_UI_CGCONTEXT_HPP

#include <vector>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIColor.hpp"

typedef struct _cairo cairo_t;

namespace Drevik::UIKit {

// How text is drawn. Text is filled in every mode but Invisible, which draws none.
enum class CGTextDrawingMode : int {
    Fill = 0,
    Stroke = 1,
    FillStroke = 2,
    Invisible = 3,
    FillClip = 4,
    StrokeClip = 5,
    FillStrokeClip = 6,
    Clip = 7,
};

// A graphics context: a Cairo context (not owned) plus the platform's graphics state that Cairo
// has no place for, the fill and the stroke colour (black at first) and the text drawing mode
// (fill). Saving and restoring covers them. Drawing code finds the context through
// UIGraphicsGetCurrentContext; whoever draws (the window's renderer, an image context) pushes it
// first and pops it after. Main thread only.
//
// A transform that would leave the current transformation matrix singular or not finite (a scale
// by 0, a rotation by a NaN) is not handed to Cairo, whose context would refuse all further
// drawing; the context marks itself singular instead and draws nothing until the state is
// restored to before that transform, as the platform draws nothing through a singular matrix.
// Code that draws with the Cairo context directly transforms through concatenate for the same
// reason and draws nothing while the context is singular.
class CGContext {
public:
    explicit CGContext(cairo_t* cairo) : cairo_(cairo) {}
    CGContext(const CGContext&) = delete;
    CGContext& operator=(const CGContext&) = delete;

    cairo_t* cairo() const { return cairo_; }

    // Maps the user space by the transform first, then by the current one.
    void concatenate(const CGAffineTransform& transform);
    CGAffineTransform currentTransform() const;
    // Whether the current transform is singular, so that nothing can be drawn.
    bool isSingular() const { return state_.singular; }

    const UIColor& fillColor() const { return state_.fill; }
    const UIColor& strokeColor() const { return state_.stroke; }
    void setFillColor(const UIColor& color) { state_.fill = color; }
    void setStrokeColor(const UIColor& color) { state_.stroke = color; }
    CGTextDrawingMode textDrawingMode() const { return state_.textDrawingMode; }
    void setTextDrawingMode(CGTextDrawingMode mode) { state_.textDrawingMode = mode; }
    // Makes the fill (stroke) colour, or any colour, Cairo's source, its components clamped to
    // 0..1.
    void useFillColor() const { useColor(cairo_, state_.fill); }
    void useStrokeColor() const { useColor(cairo_, state_.stroke); }
    static void useColor(cairo_t* cairo, const UIColor& color);

    void saveState();
    // More restores than saves leave the state as it is.
    void restoreState();

private:
    struct State {
        UIColor fill = UIColor::blackColor();
        UIColor stroke = UIColor::blackColor();
        CGTextDrawingMode textDrawingMode = CGTextDrawingMode::Fill;
        bool singular = false;
        CGAffineTransform singularTransform;
    };

    cairo_t* cairo_;
    State state_;
    std::vector<State> saved_;
};

using CGContextRef = CGContext*;

// The context drawing goes to, or none outside a drawing pass.
CGContextRef UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContextRef context);
void UIGraphicsPopContext();

// The CoreGraphics calls the drawing code makes; each does nothing for a null context.
void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);
void CGContextTranslateCTM(CGContextRef context, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef context, CGFloat sx, CGFloat sy);
// Clockwise on screen for a positive angle.
void CGContextRotateCTM(CGContextRef context, CGFloat angle);
void CGContextConcatCTM(CGContextRef context, const CGAffineTransform& transform);
// The map from the current user space to the context's device space.
CGAffineTransform CGContextGetCTM(CGContextRef context);
void CGContextClipToRect(CGContextRef context, const CGRect& rect);
void CGContextSetFillColorWithColor(CGContextRef context, const UIColor& color);
void CGContextSetStrokeColorWithColor(CGContextRef context, const UIColor& color);
void CGContextSetTextDrawingMode(CGContextRef context, CGTextDrawingMode mode);
void CGContextFillRect(CGContextRef context, const CGRect& rect);
// Paints the rectangle fully transparent.
void CGContextClearRect(CGContextRef context, const CGRect& rect);

}  // namespace Drevik::UIKit

#endif
