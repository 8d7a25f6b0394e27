/*
 * Computes item frames and the content size in one pass over the sections, without keeping
 * anything between calls. Sizes and insets are first turned into a pair of axes, across a line and
 * along the scrolling, so that one set of sums serves both directions. A running offset then
 * carries each section's end into the next one's start, and its final value becomes the content
 * length.
 */
#include "platform/ui/UICollectionViewFlowLayout.hpp"

#include <algorithm>
#include <cmath>

namespace Drevik::UIKit {

// A NaN size fails the comparison and becomes 0 too.
void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    itemSize_ = {size.width > 0.0 ? size.width : 0.0, size.height > 0.0 ? size.height : 0.0};
}

UICollectionViewFlowLayout::Result UICollectionViewFlowLayout::layout(const std::vector<NSInteger>& itemCounts,
                                                                      CGSize viewSize) const {
    const bool vertical = scrollDirection_ == UICollectionViewScrollDirection::Vertical;
    // Along a line ("across") and from line to line ("along"), whichever way the view scrolls.
    const CGFloat itemAcross = vertical ? itemSize_.width : itemSize_.height;
    const CGFloat itemAlong = vertical ? itemSize_.height : itemSize_.width;
    const CGFloat insetBefore = vertical ? sectionInset_.top : sectionInset_.left;
    const CGFloat insetAfter = vertical ? sectionInset_.bottom : sectionInset_.right;
    const CGFloat insetStart = vertical ? sectionInset_.left : sectionInset_.top;
    const CGFloat insetEnd = vertical ? sectionInset_.right : sectionInset_.bottom;
    const CGFloat room = std::max((vertical ? viewSize.width : viewSize.height) - insetStart - insetEnd, 0.0);
    const CGFloat step = itemAcross + minimumInteritemSpacing_;
    // The last item needs no spacing after it, so one spacing is added to the room: with 320 of
    // room, items 50 across and spacing 10, floor(330 / 60) gives 5. At least 1 keeps the
    // divisions by perLine valid.
    const auto perLine =
        static_cast<NSInteger>(std::max(1.0, step > 0.0 ? std::floor((room + minimumInteritemSpacing_) / step) : 1.0));

    Result result;
    CGFloat along = 0.0;
    for (const NSInteger count : itemCounts) {
        std::vector<CGRect> frames;
        along += insetBefore;
        const NSInteger items = std::max<NSInteger>(count, 0);
        // Rounds up: 11 items at 5 a line give 15 / 5 = 3 lines.
        const NSInteger lines = (items + perLine - 1) / perLine;
        for (NSInteger item = 0; item < items; ++item) {
            const CGFloat line = static_cast<CGFloat>(item / perLine);
            const CGFloat place = static_cast<CGFloat>(item % perLine);
            const CGFloat a = along + line * (itemAlong + minimumLineSpacing_);
            const CGFloat c = insetStart + place * step;
            frames.push_back(vertical ? CGRectMake(c, a, itemSize_.width, itemSize_.height)
                                      : CGRectMake(a, c, itemSize_.width, itemSize_.height));
        }
        // Spacing goes only between lines, so 3 lines of 50 spaced by 10 add 170. Without the
        // check, an empty section would subtract one spacing.
        if (lines > 0)
            along += static_cast<CGFloat>(lines) * itemAlong + static_cast<CGFloat>(lines - 1) * minimumLineSpacing_;
        along += insetAfter;
        // Empty sections are pushed too, which keeps the indices equal to those of itemCounts.
        result.frames.push_back(std::move(frames));
    }
    result.contentSize = vertical ? CGSize{viewSize.width, along} : CGSize{along, viewSize.height};
    return result;
}

}  // namespace Drevik::UIKit
