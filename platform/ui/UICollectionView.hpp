#ifndef DREVIK_PLATFORM_UI_UICOLLECTIONVIEW_HPP
#define DREVIK_PLATFORM_UI_UICOLLECTIONVIEW_HPP

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CellReuse.hpp"
#include "platform/ui/NSIndexPath.hpp"
#include "platform/ui/UICollectionViewCell.hpp"
#include "platform/ui/UICollectionViewFlowLayout.hpp"
#include "platform/ui/UIScrollView.hpp"

namespace Drevik::UIKit {

class TouchTravelWatcher;
class UICollectionView;

// Where a collection scrolls an item to: a set of these bits, one for each axis at most.
using UICollectionViewScrollPosition = std::uint32_t;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionNone = 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionTop = 1 << 0;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredVertically = 1 << 1;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionBottom = 1 << 2;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionLeft = 1 << 3;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionCenteredHorizontally = 1 << 4;
inline constexpr UICollectionViewScrollPosition UICollectionViewScrollPositionRight = 1 << 5;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;

    // One by default.
    virtual NSInteger numberOfSectionsInCollectionView(UICollectionView& collectionView);
    virtual NSInteger numberOfItemsInSection(UICollectionView& collectionView, NSInteger section) = 0;
    // The item's cell, from dequeueReusableCellWithReuseIdentifier. None is shown as an empty cell.
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                         const NSIndexPath& indexPath) = 0;
};

class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    // Yes by default.
    virtual bool shouldSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath);
    virtual void didSelectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath);
    virtual void didDeselectItemAtIndexPath(UICollectionView& collectionView, const NSIndexPath& indexPath);
};

// A scrolling set of items in sections laid out by a flow layout, from a data source, with a
// delegate (both weak). Only the items that show have cells; cells that scroll away go back for
// reuse. The counts are read again by reloadData (and at the first layout), which clears the
// selection; the content size is the layout's.
//
// Selection by touch: the touched item is highlighted while the finger is on it and chosen when it
// lifts there, unless it travelled as far as a pan goes before it scrolls. With single selection
// the delegate is asked (shouldSelect), the item selected before is deselected (didDeselect) and
// the item selected (didSelect), also when it was selected already. With multiple selection a tap
// on a selected item deselects it (didDeselect). Selection from code tells no one. Main thread
// only.
class UICollectionView : public UIScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<UICollectionViewCell>()>;

    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewFlowLayout> layout);
    ~UICollectionView() override;

    static void registerClass(UIClassRegistry& registry);

    UICollectionViewFlowLayout& collectionViewLayout() const { return *layout_; }
    UICollectionViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(UICollectionViewDataSource* dataSource);
    UICollectionViewDelegate* delegate() const { return delegate_.get(); }
    // Also the scroll view's delegate.
    void setDelegate(UICollectionViewDelegate* delegate);

    // ---- Items
    void reloadData();
    NSInteger numberOfSections() const { return static_cast<NSInteger>(itemCounts_.size()); }
    NSInteger numberOfItemsInSection(NSInteger section) const;
    bool isValidIndexPath(const NSIndexPath& indexPath) const;
    // The item's frame in content coordinates; null for an item that does not exist.
    CGRect frameForItemAtIndexPath(const NSIndexPath& indexPath) const;
    // The item under the point (content coordinates), or none.
    std::optional<NSIndexPath> indexPathForItemAtPoint(CGPoint point) const;
    std::optional<NSIndexPath> indexPathForCell(const UICollectionViewCell& cell) const;
    // The cell that shows for the item, or none.
    UICollectionViewCell* cellForItemAtIndexPath(const NSIndexPath& indexPath) const;
    // In item order.
    std::vector<UICollectionViewCell*> visibleCells() const;

    // ---- Cells
    // Cells of the class, made with a zero frame.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerCellFactory(identifier, [] { return std::make_shared<Cell>(CGRectMake(0, 0, 0, 0)); });
    }
    void registerCellFactory(const std::string& identifier, CellFactory factory);
    // A cell given back under the identifier, else a new one of the registered class (a plain
    // cell when none is registered, with a message on the standard error stream).
    std::shared_ptr<UICollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                                 const NSIndexPath& indexPath);

    // ---- Selection
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    // In item order.
    std::vector<NSIndexPath> indexPathsForSelectedItems() const;
    // None deselects every item; with single selection the others are deselected. An item that
    // does not exist is ignored. A scroll position other than none then scrolls the item there.
    void selectItemAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                               UICollectionViewScrollPosition scrollPosition);
    void deselectItemAtIndexPath(const NSIndexPath& indexPath, bool animated);
    // Scrolls the item to the position's place on each axis it names (none: as little as shows
    // it), within the range a finger reaches.
    void scrollToItemAtIndexPath(const NSIndexPath& indexPath, UICollectionViewScrollPosition scrollPosition,
                                 bool animated);

    // Adds "selectedItems": [section, item] pairs.
    void describe(Foundation::PropertyList& entry) const override;
    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void reloadIfNeeded();
    void computeLayout();
    void layoutItems();
    void showSelection(const NSIndexPath& indexPath);
    void userSelectItem(const NSIndexPath& indexPath);
    void endTouch();

    std::shared_ptr<UICollectionViewFlowLayout> layout_;
    Weak<UICollectionViewDataSource> dataSource_;
    Weak<UICollectionViewDelegate> delegate_;
    bool needsReload_ = true;
    std::vector<NSInteger> itemCounts_;
    UICollectionViewFlowLayout::Result frames_;
    CellReuse<UICollectionViewCell> cells_;
    std::map<std::string, CellFactory> factories_;
    std::set<NSIndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::optional<NSIndexPath> touchedItem_;
    std::shared_ptr<TouchTravelWatcher> travelWatcher_;
};

}  // namespace Drevik::UIKit

#endif
