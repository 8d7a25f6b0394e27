#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"

#include <algorithm>

#include "controls/ContentLayout.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

bool isPad() {
    return Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Pad;
}

}  // namespace

void Drevik_SynthFrmwrk_EdtrFrmVw::registerClass(UIClassRegistry& registry) {
    using Frame = Drevik_SynthFrmwrk_EdtrFrmVw;
    registry.add<Frame>("Drevik_SynthFrmwrk_EdtrFrmVw", "UIView")
        .outlet("headerView", &Frame::headerView_)
        .outlet("headerImgVw", &Frame::headerImgVw_)
        .outlet("btnSoundPresetName", &Frame::btnSoundPresetName_)
        .outlet("btnSoundPresetPrev", &Frame::btnSoundPresetPrev_)
        .outlet("btnSoundPresetNext", &Frame::btnSoundPresetNext_)
        .outlet("btnArpeggiator", &Frame::btnArpeggiator_)
        .outlet("btnMidiMapping", &Frame::btnMidiMapping_)
        .outlet("btnConfig", &Frame::btnConfig_)
        .outlet("edtrCntnrScrlVw", &Frame::edtrCntnrScrlVw_)
        .outlet("constraintforHeaderLeft", &Frame::constraintforHeaderLeft_)
        .outlet("constraintforHeaderRight", &Frame::constraintforHeaderRight_);
}

void Drevik_SynthFrmwrk_EdtrFrmVw::awakeFromNib() {
    initialLayouted_ = false;
    UIView::awakeFromNib();
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (UIView* header = headerView_.get()) header->setBackgroundColor(painter.headerColor());
    if (UIImageView* title = headerImgVw_.get()) title->setImage(painter.headerTitleImage());
    if (UIScrollView* scroll = edtrCntnrScrlVw_.get()) {
        scroll->setBackgroundColor(painter.editorContainerBackgroundColor());
        scroll->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::Never);
    }
    if (UIButton* name = btnSoundPresetName_.get()) {
        name->setBackgroundColor(painter.soundPresetButtonBackgroundColor());
        setTitleColorForAllState(*name, painter.soundPresetButtonForegroundColor());
    }
}

void Drevik_SynthFrmwrk_EdtrFrmVw::layoutSubviews() {
    UIView::layoutSubviews();
    if (!initialLayouted_) {
        initialLayouted_ = true;
        setHeaderMargins();
    }
    layoutEditorView();
    showHeaderImageWhereItFits();
}

void Drevik_SynthFrmwrk_EdtrFrmVw::setHeaderMargins() {
    const UIEdgeInsets safeArea = safeAreaInsets();
    if (NSLayoutConstraint* left = constraintforHeaderLeft_.get()) {
        left->setConstant(isPad() ? kPadHeaderMargin : safeArea.left);
    }
    // The content's right edge lies that far inside the header's.
    if (NSLayoutConstraint* right = constraintforHeaderRight_.get()) {
        right->setConstant(-(isPad() ? kPadHeaderMargin : std::max(safeArea.right, kSmallestRightMargin)));
    }
}

void Drevik_SynthFrmwrk_EdtrFrmVw::showHeaderImageWhereItFits() {
    UIImageView* title = headerImgVw_.get();
    if (!title) return;
    bool hidden = bounds().size.width < kHeaderImageMinWidth;
    if (UIView* header = title->superview(); header && !hidden) {
        // Where the header's own layout will put its parts.
        NSLayoutConstraint::applyConstraintsOfSubviews(*header);
        for (const std::shared_ptr<UIView>& part : header->subviews()) {
            if (part.get() != title && !part->isHidden() && CGRectIntersectsRect(part->frame(), title->frame())) {
                hidden = true;
            }
        }
    }
    title->setHidden(hidden);
}

void Drevik_SynthFrmwrk_EdtrFrmVw::layoutEditorView() {
    UIScrollView* scroll = edtrCntnrScrlVw_.get();
    if (!scroll) return;
    Drevik_SynthFrmwrk_EdtrVw* editor = findDescendantWithClass<Drevik_SynthFrmwrk_EdtrVw>(*scroll);
    if (!editor) return;
    const int fit = isPlugin_ ? ContentFitFill : isPad() ? ContentFitWidth : ContentFitHeight;
    const CGSize design = editor->originalSize();
    const CGSize size = layoutContentVw_In_ContainerVw(*scroll, *editor, fit, design.width, design.height,
                                                       kMaximumEditorScale, kEditorFitTolerance);
    scroll->setContentSize(size);
    editor->setNeedsLayout();
    editor->setNeedsDisplay();
}

void Drevik_SynthFrmwrk_EdtrFrmVw::setSoundPresetName(const std::string& name) {
    if (UIButton* button = btnSoundPresetName_.get()) setTitleForAllState(*button, name);
}

}  // namespace Drevik
