/*
 * Shows one of two pictures in a view, placed by the content mode. The setters store a picture or
 * the highlighted flag and ask for a redraw only on a change; drawing then picks the current
 * picture, works out its rectangle from the bounds and its size in points, and lets the picture
 * draw itself there. Sizing uses the same choice of picture, so it follows the highlighted state
 * too.
 */
#include "platform/ui/UIImageView.hpp"

#include <algorithm>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

UIImageView::UIImageView() { initImageView(); }

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) { initImageView(); }

UIImageView::UIImageView(const std::shared_ptr<UIImage>& image)
    : UIView(image ? CGRect{CGPointZero, image->size()} : CGRectZero), image_(image) {
    initImageView();
}

// Touches are turned off only when the coder has no value for them; otherwise what the base
// constructor left stands. The pictures are decoded straight into the fields, without the setters
// and their redraw requests.
UIImageView::UIImageView(NSCoder& coder) : UIView(coder) {
    if (!coder.containsValueForKey("userInteractionEnabled")) initImageView();
    coder.decode("image", image_);
    coder.decode("highlightedImage", highlightedImage_);
    coder.decode("highlighted", highlighted_);
}

UIImageView::~UIImageView() = default;

void UIImageView::initImageView() { setUserInteractionEnabled(false); }

void UIImageView::registerClass(UIClassRegistry& registry) {
    registry.add<UIImageView>("UIImageView", "UIView")
        .property("image", &UIImageView::setImage)
        .property("highlightedImage", &UIImageView::setHighlightedImage);
}

void UIImageView::setImage(const std::shared_ptr<UIImage>& image) {
    // This compares pointers, not pixels: another UIImage with equal content still causes a
    // redraw.
    if (image == image_) return;
    image_ = image;
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(const std::shared_ptr<UIImage>& image) {
    if (image == highlightedImage_) return;
    highlightedImage_ = image;
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

// Highlighting without a highlighted picture falls back to the normal one. The result refers to a
// field, so a later setter call can change what it holds.
const std::shared_ptr<UIImage>& UIImageView::currentImage() const {
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

CGSize UIImageView::sizeThatFits(CGSize size) const {
    const std::shared_ptr<UIImage>& image = currentImage();
    return image ? image->size() : UIView::sizeThatFits(size);
}

// The rectangle may be larger than the bounds or start outside them; nothing is cut here. A
// picture 300 wide set to the right of bounds 200 wide from 0 gets x = -100.
CGRect UIImageView::imageRectForContentMode(UIViewContentMode mode, const CGRect& bounds, CGSize imageSize) {
    const CGFloat width = imageSize.width, height = imageSize.height;
    const CGFloat minX = CGRectGetMinX(bounds), midX = CGRectGetMidX(bounds), maxX = CGRectGetMaxX(bounds);
    const CGFloat minY = CGRectGetMinY(bounds), midY = CGRectGetMidY(bounds), maxY = CGRectGetMaxY(bounds);
    switch (mode) {
        case UIViewContentMode::ScaleToFill:
        case UIViewContentMode::Redraw:
            return bounds;
        case UIViewContentMode::ScaleAspectFit:
        case UIViewContentMode::ScaleAspectFill: {
            // Without a positive width and height there are no proportions to keep, and the
            // divisions below would fail to give a usable scale.
            if (!(width > 0.0) || !(height > 0.0)) return bounds;
            const CGFloat sx = bounds.size.width / width, sy = bounds.size.height / height;
            // A 100 by 50 picture in 200 by 200 bounds has sx 2 and sy 4. Fitting takes 2, giving
            // 200 by 100 at y 50; filling takes 4, giving 400 by 200 at x -100.
            const CGFloat scale = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            return CGRectMake(midX - width * scale / 2.0, midY - height * scale / 2.0, width * scale, height * scale);
        }
        case UIViewContentMode::Center:
            return CGRectMake(midX - width / 2.0, midY - height / 2.0, width, height);
        case UIViewContentMode::Top:
            return CGRectMake(midX - width / 2.0, minY, width, height);
        case UIViewContentMode::Bottom:
            return CGRectMake(midX - width / 2.0, maxY - height, width, height);
        case UIViewContentMode::Left:
            return CGRectMake(minX, midY - height / 2.0, width, height);
        case UIViewContentMode::Right:
            return CGRectMake(maxX - width, midY - height / 2.0, width, height);
        case UIViewContentMode::TopLeft:
            return CGRectMake(minX, minY, width, height);
        case UIViewContentMode::TopRight:
            return CGRectMake(maxX - width, minY, width, height);
        case UIViewContentMode::BottomLeft:
            return CGRectMake(minX, maxY - height, width, height);
        case UIViewContentMode::BottomRight:
            return CGRectMake(maxX - width, maxY - height, width, height);
    }
    // Reached only by a mode that is none of the enumerators, such as a number cast to the type;
    // it is treated as a stretch.
    return bounds;
}

// The picture draws into the current graphics context, so the context passed in has to be the
// current one already.
void UIImageView::drawContents(CGContext& /*context*/) {
    const std::shared_ptr<UIImage>& image = currentImage();
    if (!image) return;
    image->drawInRect(imageRectForContentMode(contentMode(), bounds(), image->size()));
}

}  // namespace Drevik::UIKit
