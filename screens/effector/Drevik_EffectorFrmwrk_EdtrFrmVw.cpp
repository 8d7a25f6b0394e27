#include "screens/effector/Drevik_EffectorFrmwrk_EdtrFrmVw.hpp"

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "screens/EditorFrameLayout.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_EdtrVw.hpp"

namespace Drevik {

using namespace UIKit;

void Drevik_EffectorFrmwrk_EdtrFrmVw::registerClass(UIClassRegistry& registry) {
    using Frame = Drevik_EffectorFrmwrk_EdtrFrmVw;
    registry.add<Frame>("Drevik_EffectorFrmwrk_EdtrFrmVw", "UIView")
        .outlet("headerView", &Frame::headerView_)
        .outlet("headerImgVw", &Frame::headerImgVw_)
        .outlet("btnSoundPresetName", &Frame::btnSoundPresetName_)
        .outlet("btnSoundPresetPrev", &Frame::btnSoundPresetPrev_)
        .outlet("btnSoundPresetNext", &Frame::btnSoundPresetNext_)
        .outlet("btnSoundOnOff", &Frame::btnSoundOnOff_)
        .outlet("btnMidiMapping", &Frame::btnMidiMapping_)
        .outlet("btnConfig", &Frame::btnConfig_)
        .outlet("edtrCntnrScrlVw", &Frame::edtrCntnrScrlVw_)
        .outlet("constraintforHeaderLeft", &Frame::constraintforHeaderLeft_)
        .outlet("constraintforHeaderRight", &Frame::constraintforHeaderRight_);
}

void Drevik_EffectorFrmwrk_EdtrFrmVw::awakeFromNib() {
    initialLayouted_ = false;
    UIView::awakeFromNib();
    EditorFrameLayout::takePainterColours(headerView_.get(), headerImgVw_.get(), edtrCntnrScrlVw_.get(),
                                          btnSoundPresetName_.get());
}

void Drevik_EffectorFrmwrk_EdtrFrmVw::layoutSubviews() {
    UIView::layoutSubviews();
    if (!initialLayouted_) {
        initialLayouted_ = true;
        EditorFrameLayout::setHeaderMargins(*this, constraintforHeaderLeft_.get(), constraintforHeaderRight_.get());
    }
    if (UIScrollView* const scrollView = edtrCntnrScrlVw_.get()) {
        if (auto* const editor = findDescendantWithClass<Drevik_EffectorFrmwrk_EdtrVw>(*scrollView)) {
            EditorFrameLayout::scaleEditorIntoScrollView(*scrollView, *editor, editor->originalSize(), isPlugin_);
        }
    }
    EditorFrameLayout::showHeaderImageWhereItFits(*this, headerImgVw_.get());
}

void Drevik_EffectorFrmwrk_EdtrFrmVw::setSoundPresetName(const std::string& name) {
    if (UIButton* const button = btnSoundPresetName_.get()) setTitleForAllState(*button, name);
}

void Drevik_EffectorFrmwrk_EdtrFrmCntnrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_EffectorFrmwrk_EdtrFrmCntnrVw>("Drevik_EffectorFrmwrk_EdtrFrmCntnrVw", "UIView");
}

void Drevik_EffectorFrmwrk_EdtrFrmCntnrVw::layoutSubviews() {
    UIView::layoutSubviews();
    auto* const frame = findDescendantWithClass<Drevik_EffectorFrmwrk_EdtrFrmVw>(*this);
    if (!frame) return;
    frame->setFrame(CGRectMake(0, 0, bounds().size.width, bounds().size.height));
    frame->setNeedsLayout();
    frame->layoutIfNeeded();
}

}  // namespace Drevik
