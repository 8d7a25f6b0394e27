#ifndef DREVIK_SCREENS_EDITORFRAMELAYOUT_HPP
#define DREVIK_SCREENS_EDITORFRAMELAYOUT_HPP

#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

// What the main screens' editor frames share: a header bar (the title picture, the sound-preset
// name and command buttons) above a scroll view that holds the editor view, designed at a fixed
// size and scaled to the scroll view. Any part may be missing; what is missing is left out.
// Main thread only.
namespace EditorFrameLayout {

inline constexpr UIKit::CGFloat kHeaderImageMinWidth = 460.0;
inline constexpr UIKit::CGFloat kPadHeaderMargin = 16.0;
inline constexpr UIKit::CGFloat kSmallestRightMargin = 8.0;
inline constexpr float kMaximumEditorScale = 10.0f;
inline constexpr float kEditorFitTolerance = 100.0f;

// The painter's colours and title picture, as the frame loads; the scroll view never adjusts its
// content insets.
void takePainterColours(UIKit::UIView* header, UIKit::UIImageView* title, UIKit::UIScrollView* scrollView,
                        UIKit::UIButton* presetName);

// The header content's margins from the frame's edges, set once at the first layout:
// kPadHeaderMargin on a pad, else the safe-area insets, the right one at least
// kSmallestRightMargin. The right constraint places the content's trailing edge, so it is counted
// inward (negative).
void setHeaderMargins(const UIKit::UIView& frame, UIKit::NSLayoutConstraint* left, UIKit::NSLayoutConstraint* right);

// Scales the editor, designed at the size, into the scroll view and makes the result the scroll
// view's content size: covering it in a plug-in, else to its width on a pad and to its height on a
// phone (at most kMaximumEditorScale, snapping an overflow below kEditorFitTolerance); the editor
// then lays out and redraws.
void scaleEditorIntoScrollView(UIKit::UIScrollView& scrollView, UIKit::UIView& editor, UIKit::CGSize designSize,
                               bool isPlugin);

// The title is hidden while the frame is narrower than kHeaderImageMinWidth or while it would
// overlap another shown part of the header.
void showHeaderImageWhereItFits(const UIKit::UIView& frame, UIKit::UIImageView* title);

}  // namespace EditorFrameLayout

}  // namespace Drevik

#endif
