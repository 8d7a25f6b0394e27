/*
 * Each setter stores its value, then has the owning view told through changed(), even when the
 * value is the same as before.
 */
#include "platform/ui/CALayer.hpp"

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

void CALayer::setCornerRadius(CGFloat radius) {
    // A NaN fails the comparison too, so it becomes 0.
    cornerRadius_ = radius > 0.0 ? radius : 0.0;
    changed();
}

void CALayer::setMaskedCorners(CACornerMask corners) {
    // Drops bits that name no corner.
    maskedCorners_ = corners & kCALayerAllCorners;
    changed();
}

void CALayer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    changed();
}

void CALayer::setBorderWidth(CGFloat width) {
    borderWidth_ = width > 0.0 ? width : 0.0;
    changed();
}

void CALayer::setBorderColor(const std::optional<UIColor>& color) {
    borderColor_ = color;
    changed();
}

void CALayer::changed() { view_.appearanceChanged(); }

}  // namespace Drevik::UIKit
