/*
 * Dresses and sizes the parts of an editor frame. The functions keep no state: each works only on
 * the views and constraints it is handed, and most skip a part passed as null. The device idiom,
 * read afresh on each call, decides the margins and, outside a plug-in, the direction in which the
 * editor is fitted.
 */
#include "screens/EditorFrameLayout.hpp"

#include <algorithm>

#include "controls/ContentLayout.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/foundation/UIDevice.hpp"

namespace Drevik::EditorFrameLayout {

using namespace UIKit;

namespace {

bool isPad() {
    return Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Pad;
}

}  // namespace

void takePainterColours(UIView* header, UIImageView* title, UIScrollView* scrollView, UIButton* presetName) {
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (header) header->setBackgroundColor(painter.headerColor());
    if (title) title->setImage(painter.headerTitleImage());
    if (scrollView) {
        scrollView->setBackgroundColor(painter.editorContainerBackgroundColor());
        scrollView->setContentInsetAdjustmentBehavior(UIScrollViewContentInsetAdjustmentBehavior::Never);
    }
    if (presetName) {
        presetName->setBackgroundColor(painter.soundPresetButtonBackgroundColor());
        setTitleColorForAllState(*presetName, painter.soundPresetButtonForegroundColor());
    }
}

void setHeaderMargins(const UIView& frame, NSLayoutConstraint* left, NSLayoutConstraint* right) {
    const UIEdgeInsets safeArea = frame.safeAreaInsets();
    if (left) left->setConstant(isPad() ? kPadHeaderMargin : safeArea.left);
    // Counted inward, so a phone with a right inset of 0 gets -8 and one with an inset of 44 gets
    // -44; a pad gets -16 whatever its insets.
    if (right) right->setConstant(-(isPad() ? kPadHeaderMargin : std::max(safeArea.right, kSmallestRightMargin)));
}

void scaleEditorIntoScrollView(UIScrollView& scrollView, UIView& editor, CGSize designSize, bool isPlugin) {
    const int fit = isPlugin ? ContentFitFill : isPad() ? ContentFitWidth : ContentFitHeight;
    scrollView.setContentSize(layoutContentVw_In_ContainerVw(
        scrollView, editor, fit, designSize.width, designSize.height, kMaximumEditorScale, kEditorFitTolerance));
    editor.setNeedsLayout();
    editor.setNeedsDisplay();
}

void showHeaderImageWhereItFits(const UIView& frame, UIImageView* title) {
    if (!title) return;
    bool hidden = frame.bounds().size.width < kHeaderImageMinWidth;
    // A frame that is too narrow has settled the matter already, so the header's constraints are
    // applied only when an overlap could still change the answer. They come before the comparison
    // because it reads frames.
    if (UIView* const header = title->superview(); header && !hidden) {
        // Where the header's own layout will put its parts.
        NSLayoutConstraint::applyConstraintsOfSubviews(*header);
        for (const std::shared_ptr<UIView>& part : header->subviews()) {
            // The parts are siblings of the title, so their frames share the header's coordinates
            // and can be compared directly.
            if (part.get() != title && !part->isHidden() && CGRectIntersectsRect(part->frame(), title->frame())) {
                hidden = true;
            }
        }
    }
    title->setHidden(hidden);
}

}  // namespace Drevik::EditorFrameLayout
