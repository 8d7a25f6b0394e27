#ifndef DREVIK_CONTROLS_DREVIK_SCALABLECONTAINERVIEW_HPP
#define DREVIK_CONTROLS_DREVIK_SCALABLECONTAINERVIEW_HPP

#include "controls/Drevik_ScalableContentView.hpp"
#include "platform/ui/UIScrollView.hpp"

namespace Drevik {

// What a scalable container asks its screen. The object must be an NSObject: the container holds
// it weakly.
class Drevik_ScalableContainer_Delegate {
public:
    virtual ~Drevik_ScalableContainer_Delegate() = default;
    // The largest scale the content may take.
    virtual float scaleOfContent() = 0;
    // A touch ended on the container outside its content; nothing here.
    virtual void touchOutsideOfContent() {}
};

// A scroll view that scales its design-size content view to its own width, at most by the scale
// its delegate allows (1 without a delegate, or for a scale that is not a positive number), centres
// it while it is shorter than the container and lets it scroll vertically when it is taller. It
// lays the content out again only when its size or the allowed scale changed, and then brings the
// content to its top. Touches reach the controls of the content at once. Main thread only.
class Drevik_ScalableContainerView : public UIKit::UIScrollView {
public:
    explicit Drevik_ScalableContainerView(const UIKit::CGRect& frame);
    explicit Drevik_ScalableContainerView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The one set, or else the first scalable content view in the container's tree, found once.
    Drevik_ScalableContentView* contentView();
    void setContentView(Drevik_ScalableContentView* view) { contentView_ = view; }
    Drevik_ScalableContainer_Delegate* containerDelegate() const { return containerDelegate_.get(); }
    void setContainerDelegate(Drevik_ScalableContainer_Delegate* delegate) { containerDelegate_ = delegate; }
    UIKit::CGSize lastSize() const { return lastSize_; }
    float lastScale() const { return lastScale_; }

    void layoutSubviews() override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

private:
    void initialize();

    Foundation::Weak<Drevik_ScalableContentView> contentView_;
    Foundation::Weak<Drevik_ScalableContainer_Delegate> containerDelegate_;
    UIKit::CGSize lastSize_;
    float lastScale_ = 0;
};

}  // namespace Drevik

#endif
