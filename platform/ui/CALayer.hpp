#ifndef DREVIK_PLATFORM_UI_CALAYER_HPP
#define DREVIK_PLATFORM_UI_CALAYER_HPP

#include <optional>

#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

class UIView;

// The part of a view's layer the editor sets: rounded corners, clipping and a border. Every view
// has one; it belongs to the view and tells it of each change so that the window is redrawn. The border is
// drawn inside the bounds, above the view's content and subviews. masksToBounds is the view's
// clipsToBounds.
class CALayer {
public:
    explicit CALayer(UIView& view) : view_(view) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    // Rounds the background, the border and, when the layer masks to its bounds, the clip.
    // Negative or not-a-number radii and widths count as 0.
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    // The corners the radius rounds; all four at first.
    CACornerMask maskedCorners() const { return maskedCorners_; }
    void setMaskedCorners(CACornerMask corners);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);
    // Opaque black at first; none draws no border.
    const std::optional<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(const std::optional<UIColor>& color);

private:
    void changed();

    UIView& view_;
    CGFloat cornerRadius_ = 0.0;
    CACornerMask maskedCorners_ = kCALayerAllCorners;
    bool masksToBounds_ = false;
    CGFloat borderWidth_ = 0.0;
    std::optional<UIColor> borderColor_ = UIColor::blackColor();
};

}  // namespace Drevik::UIKit

#endif
