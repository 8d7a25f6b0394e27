#ifndef DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_CMNPRMVW_HPP
#define DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_CMNPRMVW_HPP

#include <memory>

#include "controls/Drevik_Ctrl_Label.hpp"
#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIImageView.hpp"

namespace Drevik {

// The strip of the instrument-wide parameters played most: the octave selector and the two
// pitch-bend ranges, made from its interface file at one design size (originalSize) and scaled by
// whatever shows it. Its controls carry their parameters' ids as tags and are bound by the screen
// that shows the strip. It takes its background picture and colours from the painter when it
// loads. Main thread only.
class Drevik_SynthFrmwrk_CmnPrmVw : public UIKit::UIView {
public:
    static constexpr const char* kInterfaceFile = "SynthFrmwrk_MainFrm_CommonParam";

    using UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);
    // createInstanceFor:isPlugin: a new strip from its interface file (the same for every idiom
    // and host); none when the file does not load.
    static std::shared_ptr<Drevik_SynthFrmwrk_CmnPrmVw> createInstanceFor(UIKit::NSInteger idiom, bool isPlugin);

    void awakeFromNib() override;

    UIKit::CGSize originalSize() const { return originalSize_; }
    void setOriginalSize(UIKit::CGSize size) { originalSize_ = size; }
    UIKit::UIImageView* backgroundImageVw() const { return backgroundImageVw_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* selectorOctave() const { return selectorOctave_.get(); }
    Drevik_Ctrl_Label* lblctrlPBN() const { return lblctrlPBN_.get(); }
    Drevik_Ctrl_Label* lblctrlPBP() const { return lblctrlPBP_.get(); }

private:
    UIKit::Weak<UIKit::UIImageView> backgroundImageVw_;
    UIKit::Weak<Drevik_Ctrl_LampSelectorCntnr> selectorOctave_;
    UIKit::Weak<Drevik_Ctrl_Label> lblctrlPBN_;
    UIKit::Weak<Drevik_Ctrl_Label> lblctrlPBP_;
    UIKit::CGSize originalSize_;
};

// Where the main screen shows the strip: a container whose height follows its width by a
// constraint on itself, tall (kTallAspect x width) or, in its other layout, wide (kWideAspect x
// width), with the strip scaled to its height (at most kMaximumScale times its design size) and
// centred. The constraint is made before the container is first laid out and anew for each change
// of the layout, so its superview's next layout applies it. Main thread only.
class Drevik_SynthFrmwrk_CmnPrmCntnrVw : public UIKit::UIView {
public:
    static constexpr double kTallAspect = 1.375;
    static constexpr double kWideAspect = 0.5913978219032288;
    static constexpr float kMaximumScale = 10.0f;

    explicit Drevik_SynthFrmwrk_CmnPrmCntnrVw(const UIKit::CGRect& frame);
    explicit Drevik_SynthFrmwrk_CmnPrmCntnrVw(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;
    void updateConstraints() override;
    void layoutSubviews() override;

    // Makes the aspect constraint of the current layout anew.
    void updateLayout();
    bool altLayout() const { return altLayout_; }
    void setAltLayout(bool wide);
    void toggleLayout() { setAltLayout(!altLayout_); }
    UIKit::NSLayoutConstraint* constraintForAspect() const { return constraintForAspect_.get(); }

private:
    void initContainer();

    bool altLayout_ = false;
    std::shared_ptr<UIKit::NSLayoutConstraint> constraintForAspect_;
};

}  // namespace Drevik

#endif
