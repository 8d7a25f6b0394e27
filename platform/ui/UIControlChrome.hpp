#ifndef DREVIK_PLATFORM_UI_UICONTROLCHROME_HPP
#define DREVIK_PLATFORM_UI_UICONTROLCHROME_HPP

#include <string>

#include "platform/ui/NSStringDrawing.hpp"

namespace Drevik::UIKit::Chrome {

// The toolkit's own look for the platform's controls (sliders, steppers, switches, segmented
// controls, text fields): plain shapes in the tint colour and in greys that read on dark and light
// grounds alike. Everything draws into the current graphics context.

// Tracks and outlines that are not lit.
UIColor idleTrack();
// Thumbs and knobs: a light fill with a darker edge.
UIColor knobFill();
UIColor knobEdge();
// Text fields: a dark well with light text.
UIColor fieldFill();
UIColor fieldEdge();
UIColor fieldText();
UIColor placeholderText();
// Black or white, whichever reads better on the colour.
UIColor contrastingText(const UIColor& ground);
// A disabled control draws its colours at this share of their alpha.
inline constexpr CGFloat kDisabledAlpha = 0.4;
UIColor dimmedUnless(bool enabled, const UIColor& color);

void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color);
// The line lies inside the rectangle.
void strokeRoundedRect(const CGRect& rect, CGFloat radius, CGFloat lineWidth, const UIColor& color);
// A knob with its edge.
void drawKnob(CGPoint center, CGFloat radius, bool enabled);
void strokeLine(CGPoint from, CGPoint to, CGFloat lineWidth, const UIColor& color);
// One line of text centred vertically in the rectangle, aligned in it and clipped to it.
void drawTextLine(const std::string& text, const CGRect& rect, const UIFont& font, const UIColor& color,
                  NSTextAlignment alignment);

}  // namespace Drevik::UIKit::Chrome

#endif
