#ifndef DREVIK_PLATFORM_UI_UICOLLECTIONVIEWFLOWLAYOUT_HPP
#define DREVIK_PLATFORM_UI_UICOLLECTIONVIEWFLOWLAYOUT_HPP

#include <vector>

#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

enum class UICollectionViewScrollDirection : NSInteger { Vertical = 0, Horizontal = 1 };

// Lays a collection's items out in lines, as text flows: across the view for vertical scrolling
// (rows, one under another), down it for horizontal scrolling (columns, one after another). Each
// section starts a new line inside its insets; a line holds as many items as fit at the minimum
// inter-item spacing (at least one), packed from its start; lines are the minimum line spacing
// apart. Main thread only.
class UICollectionViewFlowLayout : public NSObject {
public:
    UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UICollectionViewScrollDirection direction) { scrollDirection_ = direction; }
    // 50 x 50 at first; negative sizes count as 0.
    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    // 10 at first.
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing) { minimumLineSpacing_ = spacing > 0.0 ? spacing : 0.0; }
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing) { minimumInteritemSpacing_ = spacing > 0.0 ? spacing : 0.0; }
    const UIEdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const UIEdgeInsets& inset) { sectionInset_ = inset; }

    struct Result {
        std::vector<std::vector<CGRect>> frames;  // by section, then item
        CGSize contentSize;
    };
    // The items' frames and the content size for the item counts of the sections in a view of the
    // size.
    Result layout(const std::vector<NSInteger>& itemCounts, CGSize viewSize) const;

private:
    UICollectionViewScrollDirection scrollDirection_ = UICollectionViewScrollDirection::Vertical;
    CGSize itemSize_{50.0, 50.0};
    CGFloat minimumLineSpacing_ = 10.0;
    CGFloat minimumInteritemSpacing_ = 10.0;
    UIEdgeInsets sectionInset_;
};

}  // namespace Drevik::UIKit

#endif
