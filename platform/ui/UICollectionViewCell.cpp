/*
 * Wraps a content view that is resized to the cell's bounds at each layout, and keeps the two
 * state flags that reuse resets.
 */
#include "platform/ui/UICollectionViewCell.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

UICollectionViewCell::UICollectionViewCell(const CGRect& frame)
    : UIView(frame), contentView_(std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, frame.size.height))) {
    contentView_->setOpaque(false);
    addSubview(contentView_);
}

UICollectionViewCell::~UICollectionViewCell() = default;

void UICollectionViewCell::registerClass(UIClassRegistry& registry) {
    registry.add<UICollectionViewCell>("UICollectionViewCell", "UIView");
}

// An override has to call this, or selected_ stays false and prepareForReuse never asks it to undo
// its look.
void UICollectionViewCell::setSelected(bool selected) { selected_ = selected; }

void UICollectionViewCell::setHighlighted(bool highlighted) { highlighted_ = highlighted; }

void UICollectionViewCell::prepareForReuse() {
    if (selected_) setSelected(false);
    if (highlighted_) setHighlighted(false);
}

void UICollectionViewCell::layoutSubviews() { contentView_->setFrame(bounds()); }

}  // namespace Drevik::UIKit
