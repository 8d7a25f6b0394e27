/*
 * Keeps one nested view stretched over its container. Each layout pass runs the superclass's
 * layout, then searches the subtree again for the wanted class, so a view the main screen adds
 * later is picked up without being announced.
 */
#include "screens/Drevik_SynthFrmwrk_FrameContainers.hpp"

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The first T in the container, depth first, takes its whole bounds; the layout pass that runs
// this goes on into it.
template <class T>
void fillWithFirst(UIView& container) {
    T* found = findDescendantWithClass<T>(container);
    if (!found) return;
    // A frame is read in the superview's coordinates, so origin 0, 0 meets the container's corner
    // for a direct child, which is how the main screen adds both views.
    found->setFrame(CGRectMake(0, 0, container.bounds().size.width, container.bounds().size.height));
    // Asked for explicitly, because a frame that comes out unchanged need not start a layout of
    // the view's own content.
    found->setNeedsLayout();
}

}  // namespace

void Drevik_SynthFrmwrk_EdtrFrmCntnrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SynthFrmwrk_EdtrFrmCntnrVw>("Drevik_SynthFrmwrk_EdtrFrmCntnrVw", "UIView");
}

void Drevik_SynthFrmwrk_EdtrFrmCntnrVw::layoutSubviews() {
    UIView::layoutSubviews();
    fillWithFirst<Drevik_SynthFrmwrk_EdtrFrmVw>(*this);
}

void Drevik_SynthFrmwrk_KbdCntnrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SynthFrmwrk_KbdCntnrVw>("Drevik_SynthFrmwrk_KbdCntnrVw", "UIView");
}

void Drevik_SynthFrmwrk_KbdCntnrVw::awakeFromNib() {
    UIView::awakeFromNib();
    setBackgroundColor(Drevik_Painter::sharedInstance().keyboardBackgroundColor());
}

void Drevik_SynthFrmwrk_KbdCntnrVw::layoutSubviews() {
    UIView::layoutSubviews();
    fillWithFirst<Drevik_KeyboardScrollView>(*this);
}

}  // namespace Drevik
