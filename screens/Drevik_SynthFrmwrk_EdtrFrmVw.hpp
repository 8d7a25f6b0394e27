#ifndef DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_EDTRFRMVW_HPP
#define DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_EDTRFRMVW_HPP

#include <optional>
#include <string>

#include "controls/Drevik_CmndButton.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

// The editor frame of the synth main screen: a header bar (the title picture, the sound-preset
// name with its previous and next buttons, and the command buttons) above a scroll view that holds
// the editor view. It takes its colours and title picture from the painter when it loads, keeps
// the header's content clear of the window's safe area, and scales the editor view to the scroll
// view: to cover it in a plug-in, to its width in the pad application and to its height on a
// phone, so what does not fit scrolls (EditorFrameLayout, shared with the effect's frame). Its
// interface file connects the outlets; the margin constraints place the header's content from its
// left and right edges, once, at the first layout. Main thread only.
class Drevik_SynthFrmwrk_EdtrFrmVw : public UIKit::UIView {
public:
    using UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;
    void layoutSubviews() override;

    // The name button's title for every state.
    void setSoundPresetName(const std::string& name);

    bool isPlugin() const { return isPlugin_; }
    void setIsPlugin(bool isPlugin) { isPlugin_ = isPlugin; }
    bool initialLayouted() const { return initialLayouted_; }

    UIKit::UIView* headerView() const { return headerView_.get(); }
    UIKit::UIImageView* headerImgVw() const { return headerImgVw_.get(); }
    UIKit::UIButton* btnSoundPresetName() const { return btnSoundPresetName_.get(); }
    Drevik_CmndButton* btnSoundPresetPrev() const { return btnSoundPresetPrev_.get(); }
    Drevik_CmndButton* btnSoundPresetNext() const { return btnSoundPresetNext_.get(); }
    Drevik_CmndButton* btnArpeggiator() const { return btnArpeggiator_.get(); }
    Drevik_CmndButton* btnMidiMapping() const { return btnMidiMapping_.get(); }
    Drevik_CmndButton* btnConfig() const { return btnConfig_.get(); }
    UIKit::UIScrollView* edtrCntnrScrlVw() const { return edtrCntnrScrlVw_.get(); }
    UIKit::NSLayoutConstraint* constraintforHeaderLeft() const { return constraintforHeaderLeft_.get(); }
    UIKit::NSLayoutConstraint* constraintforHeaderRight() const { return constraintforHeaderRight_.get(); }

    // Kept for whoever sets it; the frame itself takes the painter's colour.
    const std::optional<UIKit::UIColor>& scrollViewBackgroundColor() const { return scrollViewBackgroundColor_; }
    void setScrollViewBackgroundColor(const std::optional<UIKit::UIColor>& color) {
        scrollViewBackgroundColor_ = color;
    }

private:
    bool isPlugin_ = false;
    bool initialLayouted_ = false;
    UIKit::Weak<UIKit::UIView> headerView_;
    UIKit::Weak<UIKit::UIImageView> headerImgVw_;
    UIKit::Weak<UIKit::UIButton> btnSoundPresetName_;
    UIKit::Weak<Drevik_CmndButton> btnSoundPresetPrev_;
    UIKit::Weak<Drevik_CmndButton> btnSoundPresetNext_;
    UIKit::Weak<Drevik_CmndButton> btnArpeggiator_;
    UIKit::Weak<Drevik_CmndButton> btnMidiMapping_;
    UIKit::Weak<Drevik_CmndButton> btnConfig_;
    UIKit::Weak<UIKit::UIScrollView> edtrCntnrScrlVw_;
    UIKit::Weak<UIKit::NSLayoutConstraint> constraintforHeaderLeft_;
    UIKit::Weak<UIKit::NSLayoutConstraint> constraintforHeaderRight_;
    std::optional<UIKit::UIColor> scrollViewBackgroundColor_;
};

}  // namespace Drevik

#endif
