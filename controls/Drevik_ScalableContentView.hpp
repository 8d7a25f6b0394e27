#ifndef DREVIK_CONTROLS_DREVIK_SCALABLECONTENTVIEW_HPP
#define DREVIK_CONTROLS_DREVIK_SCALABLECONTENTVIEW_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// A page designed at one fixed size in its interface file: it remembers that size, its bounds at
// the end of loading, so a container can scale it. One made in code keeps (0, 0). Main thread
// only.
class Drevik_ScalableContentView : public UIKit::UIView {
public:
    using UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;
    UIKit::CGSize originalSize() const { return originalSize_; }

private:
    UIKit::CGSize originalSize_;
};

}  // namespace Drevik

#endif
