#ifndef DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_FRAMECONTAINERS_HPP
#define DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_FRAMECONTAINERS_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// The place of the editor frame in the main screen's interface file: the first editor frame found
// in it fills it at every layout. Main thread only.
class Drevik_SynthFrmwrk_EdtrFrmCntnrVw : public UIKit::UIView {
public:
    using UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void layoutSubviews() override;
};

// The keyboard area of the main screen, on the painter's keyboard background: the first keyboard
// scroll view found in it fills it at every layout. Main thread only.
class Drevik_SynthFrmwrk_KbdCntnrVw : public UIKit::UIView {
public:
    using UIView::UIView;

    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;
    void layoutSubviews() override;
};

}  // namespace Drevik

#endif
