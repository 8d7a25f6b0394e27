#ifndef DREVIK_SCREENS_EDITORS_ITEMSELECTORVWCTRLR_HPP
#define DREVIK_SCREENS_EDITORS_ITEMSELECTORVWCTRLR_HPP

#include <memory>

#include "platform/ui/UICollectionView.hpp"
#include "platform/ui/UIColor.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

class Drevik_Core;
class Parameter_UInt;

namespace Cendrova {
class AudioEngine;
class DeviceItemCatalog;
}  // namespace Cendrova

// One picture of the item selector: the item's picture with rounded corners, framed in amber
// while selected. A cell whose item cannot be found shows a small "ERROR(row)" text instead.
class ItemSelectorCellView : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ItemSelectorCell";

    explicit ItemSelectorCellView(const UIKit::CGRect& frame);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The id of the item the cell shows.
    unsigned typeID() const { return typeID_; }
    void setTypeID(unsigned typeID) { typeID_ = typeID; }
    UIKit::UILabel* label() const { return label_.get(); }
    UIKit::UIImageView* imageVw() const { return imageVw_.get(); }

    static constexpr UIKit::CGFloat selectedBorderWidth() { return 2.0; }
    static UIKit::UIColor selectedBorderColor() { return UIKit::UIColor::colorWithRed(1.0, 0.8, 0.0, 0.8); }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    unsigned typeID_ = 0;
    std::shared_ptr<UIKit::UILabel> label_;
    std::shared_ptr<UIKit::UIImageView> imageVw_;
};

// The popover in which the type of a voice module is picked: the items of one of the engine's
// catalogs (oscillator, noise or filter types, or routings) as one scrolling line of pictures,
// the current choice of the bound parameter framed and scrolled to the middle at each layout, and
// a tap writing the tapped item's id into the parameter (token TOKEN_SCREEN_COMMAND, a single
// change). The selector stays open after a tap; a touch outside the popover closes it.
//
//   auto selector = std::make_shared<ItemSelectorVwCtrlr>(core, 0, 11100);   // oscillator A's type
//   if (selector->parameter()) present it with frameSizeForRows(10.5, 1) as its size;
//
// It binds only to an unsigned integer parameter: for any other id parameter() is none, and the
// opener does not show it. Like every screen it holds its core weakly, so an open selector never
// keeps a closed instrument alive; with the core gone it shows and writes nothing. It does not
// observe the parameter: a change from elsewhere shows at the next layout. Main thread only.
class ItemSelectorVwCtrlr : public UIKit::UIViewController,
                            public UIKit::UICollectionViewDataSource,
                            public UIKit::UICollectionViewDelegate {
public:
    // initWithCore:deviceItemCategory:paramID: (category as Cendrova::DeviceItemCategory).
    ItemSelectorVwCtrlr(const std::shared_ptr<Drevik_Core>& core, int deviceItemCategory, int paramID);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // ---- Configuration, set before the view loads
    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    int deviceItemCategory() const { return deviceItemCategory_; }
    // The parameter the choice is written to; none when the id names no unsigned integer parameter.
    Parameter_UInt* parameter() const { return parameter_; }
    UIKit::CGSize cellSize() const { return cellSize_; }
    void setCellSize(UIKit::CGSize size) { cellSize_ = size; }
    double cellSpacing() const { return cellSpacing_; }
    void setCellSpacing(double spacing) { cellSpacing_ = spacing; }
    const UIKit::UIEdgeInsets& edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const UIKit::UIEdgeInsets& insets) { edgeInsets_ = insets; }
    UIKit::UICollectionViewScrollDirection sctollDirection() const { return sctollDirection_; }
    void setSctollDirection(UIKit::UICollectionViewScrollDirection direction) { sctollDirection_ = direction; }
    const UIKit::UIColor& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const UIKit::UIColor& color) { backgroundColor_ = color; }

    // The core's engine when it is the product engine, else none.
    Cendrova::AudioEngine* audioEngine() const;
    // The engine's catalog of the category; an empty one for any other category or without the
    // product engine.
    const Cendrova::DeviceItemCatalog& catalog() const;
    // Made in viewDidLoad.
    UIKit::UICollectionView* collectionView() const { return collectionView_.get(); }

    // The content size of a line of that many cells (a fraction shows part of a cell) and lines.
    UIKit::CGSize frameSizeForRows(float rows, float lines) const;

    // ---- The picker
    UIKit::NSInteger numberOfItemsInSection(UIKit::UICollectionView& collectionView, UIKit::NSInteger section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItemAtIndexPath(UIKit::UICollectionView& collectionView,
                                                                        const UIKit::NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UIKit::UICollectionView& collectionView,
                                  const UIKit::NSIndexPath& indexPath) override;

    void viewDidLoad() override;
    // Selects and centres the item the parameter holds; nothing when no item has its id.
    void viewDidLayoutSubviews() override;

private:
    std::weak_ptr<Drevik_Core> core_;
    int deviceItemCategory_;
    Parameter_UInt* parameter_ = nullptr;
    UIKit::CGSize cellSize_{50.0, 50.0};
    double cellSpacing_ = 10.0;
    UIKit::UIEdgeInsets edgeInsets_ = UIKit::UIEdgeInsetsMake(5.0, 10.0, 5.0, 5.0);
    UIKit::UICollectionViewScrollDirection sctollDirection_ = UIKit::UICollectionViewScrollDirection::Horizontal;
    UIKit::UIColor backgroundColor_ = UIKit::UIColor::clearColor();
    std::shared_ptr<UIKit::UICollectionView> collectionView_;
};

}  // namespace Drevik

#endif
