/*
 * Lays out the synth editor's frame: painter colours on loading, header margins at the first
 * layout, and the editor's scale and the title picture's visibility at every layout. The geometry
 * itself is left to EditorFrameLayout; this class passes it the outlets and the plug-in flag.
 */
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"
#include "screens/EditorFrameLayout.hpp"

namespace Drevik {

using namespace UIKit;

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
    // Cleared so that the first layout after loading sets the header margins.
    initialLayouted_ = false;
    UIView::awakeFromNib();
    EditorFrameLayout::takePainterColours(headerView_.get(), headerImgVw_.get(), edtrCntnrScrlVw_.get(),
                                          btnSoundPresetName_.get());
}

void Drevik_SynthFrmwrk_EdtrFrmVw::layoutSubviews() {
    UIView::layoutSubviews();
    if (!initialLayouted_) {
        // Set before the margins change, so a layout pass started by that change would not set
        // them again.
        initialLayouted_ = true;
        EditorFrameLayout::setHeaderMargins(*this, constraintforHeaderLeft_.get(), constraintforHeaderRight_.get());
    }
    if (UIScrollView* const scrollView = edtrCntnrScrlVw_.get()) {
        // The editor is looked up afresh each time, so it may be put into the scroll view after
        // the frame has loaded. The plug-in flag is also read here, and its setter requests no
        // layout, so set it beforehand.
        if (auto* const editor = findDescendantWithClass<Drevik_SynthFrmwrk_EdtrVw>(*scrollView)) {
            EditorFrameLayout::scaleEditorIntoScrollView(*scrollView, *editor, editor->originalSize(), isPlugin_);
        }
    }
    EditorFrameLayout::showHeaderImageWhereItFits(*this, headerImgVw_.get());
}

void Drevik_SynthFrmwrk_EdtrFrmVw::setSoundPresetName(const std::string& name) {
    if (UIButton* button = btnSoundPresetName_.get()) setTitleForAllState(*button, name);
}

}  // namespace Drevik
