#ifndef DREVIK_PLATFORM_UI_UIIMAGEVIEW_HPP
#define DREVIK_PLATFORM_UI_UIIMAGEVIEW_HPP

#include <memory>

#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

// A view that shows a picture (its highlighted picture while highlighted, when it has one),
// fitted to the bounds by the content mode: stretched (scale to fill, the default), scaled to fit
// or to fill keeping its proportions, or at its size centred or against an edge or corner. What
// reaches past the bounds shows unless the view clips to its bounds. Image views take no touches
// unless told to. Main thread only.
class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    // A view of the picture's size at the origin.
    explicit UIImageView(const std::shared_ptr<UIImage>& image);
    explicit UIImageView(NSCoder& coder);
    ~UIImageView() override;

    static void registerClass(UIClassRegistry& registry);

    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(const std::shared_ptr<UIImage>& image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const std::shared_ptr<UIImage>& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The picture shown now, or none.
    const std::shared_ptr<UIImage>& currentImage() const;

    // The picture's size; the current size without one.
    CGSize sizeThatFits(CGSize size) const override;
    void drawContents(CGContext& context) override;

    // Where a picture of the size goes in the bounds under the content mode.
    static CGRect imageRectForContentMode(UIViewContentMode mode, const CGRect& bounds, CGSize imageSize);

private:
    void initImageView();

    std::shared_ptr<UIImage> image_;
    std::shared_ptr<UIImage> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace Drevik::UIKit

#endif
