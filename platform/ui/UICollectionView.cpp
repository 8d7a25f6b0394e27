/*
 * Shows sections of items in a scrolling view, holding cells for the items that meet the visible
 * bounds. A layout pass first reloads the counts if that is due, then has the layout object
 * compute a frame per item, then fetches, places or lets go of cells. The counts and the frames
 * describe the same items and must change together. The set of selected index paths is the truth
 * about selection, and cells merely mirror it, so items out of view can stay selected. Touches
 * highlight an item and select it on lifting, telling the delegate, while selection from code
 * tells it nothing.
 */
#include "platform/ui/UICollectionView.hpp"

#include <algorithm>
#include <iostream>

#include "platform/ui/TouchTravelWatcher.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

// When the bounds cross, the lower one wins: clampTo(5, 10, 0) gives 10.
CGFloat clampTo(CGFloat value, CGFloat low, CGFloat high) { return std::max(low, std::min(value, high)); }

// Where the visible range starts for the item on one axis: its start, middle or end at the view's,
// or as little movement as shows it.
CGFloat offsetFor(CGFloat itemStart, CGFloat itemLength, CGFloat shownStart, CGFloat shownLength, bool toStart,
                  bool toMiddle, bool toEnd) {
    // The flags are tried in this order, so start beats middle and middle beats end. For an item
    // at 500 of length 100 in a range of 0 to 400, start gives 500, middle 500 + 50 - 200 = 350,
    // and end 600 - 400 = 200.
    if (toStart) return itemStart;
    if (toMiddle) return itemStart + itemLength / 2.0 - shownLength / 2.0;
    if (toEnd) return itemStart + itemLength - shownLength;
    // With no flag, an item before the range is brought to its start and one running past it to
    // its end, so the item above again gives 200. An item wholly inside moves nothing.
    if (itemStart < shownStart) return itemStart;
    if (itemStart + itemLength > shownStart + shownLength) return itemStart + itemLength - shownLength;
    return shownStart;
}

}  // namespace

// A data source with a single section need not override this.
NSInteger UICollectionViewDataSource::numberOfSectionsInCollectionView(UICollectionView& /*collectionView*/) {
    return 1;
}

bool UICollectionViewDelegate::shouldSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                           const NSIndexPath& /*indexPath*/) {
    return true;
}

void UICollectionViewDelegate::didSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                        const NSIndexPath& /*indexPath*/) {}

void UICollectionViewDelegate::didDeselectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                          const NSIndexPath& /*indexPath*/) {}

// A missing layout is replaced by a default flow layout, because computeLayout uses layout_
// without a check.
UICollectionView::UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewFlowLayout> layout)
    : UIScrollView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<UICollectionViewFlowLayout>()),
      travelWatcher_(std::make_shared<TouchTravelWatcher>()) {
    addGestureRecognizer(travelWatcher_);
}

UICollectionView::~UICollectionView() = default;

void UICollectionView::registerClass(UIClassRegistry& registry) {
    registry.add<UICollectionView>("UICollectionView", "UIScrollView");
}

// The reload waits for the next layout pass, or for a call that needs current counts, so several
// changes in a row cost one reload.
void UICollectionView::setDataSource(UICollectionViewDataSource* dataSource) {
    dataSource_ = dataSource;
    needsReload_ = true;
    setNeedsLayout();
}

// The pointer is kept here for the selection calls and also handed to the scroll view, which has a
// delegate of its own.
void UICollectionView::setDelegate(UICollectionViewDelegate* delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(delegate);
}

// ---- Items

void UICollectionView::reloadIfNeeded() {
    if (needsReload_) reloadData();
}

void UICollectionView::reloadData() {
    // Data source code runs below and could drop the last outside reference to this view; holding
    // one here keeps the view alive until the end.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // Cleared before the data source is called, so that a call it makes back into reloadIfNeeded
    // does not start another reload.
    needsReload_ = false;
    cells_.keepOnly({});
    // Index paths may mean other items after a reload, so the selection and the current touch are
    // forgotten. The delegate is not told.
    selected_.clear();
    touchedItem_.reset();
    itemCounts_.clear();
    if (UICollectionViewDataSource* dataSource = dataSource_.get()) {
        // A negative count is taken as 0. Without a data source there are no sections at all.
        const NSInteger sections = std::max<NSInteger>(dataSource->numberOfSectionsInCollectionView(*this), 0);
        for (NSInteger section = 0; section < sections; ++section) {
            itemCounts_.push_back(std::max<NSInteger>(dataSource->numberOfItemsInSection(*this, section), 0));
        }
    }
    computeLayout();
    layoutItems();
}

// Works from the counts already held and does not ask the data source, so it can run on each
// layout pass to follow a change of bounds.
void UICollectionView::computeLayout() {
    frames_ = layout_->layout(itemCounts_, bounds().size);
    setContentSize(frames_.contentSize);
}

NSInteger UICollectionView::numberOfItemsInSection(NSInteger section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return itemCounts_[static_cast<std::size_t>(section)];
}

// A section out of range has a count of 0, so no row in it passes. With counts of 3 and 0, section
// 0 row 2 is valid, while section 0 row 3 and section 1 row 0 are not.
bool UICollectionView::isValidIndexPath(const NSIndexPath& indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfItemsInSection(indexPath.section);
}

// Answers for items out of view too, as frames do not depend on cells. Callers can test for the
// null rectangle to spot a bad index path.
CGRect UICollectionView::frameForItemAtIndexPath(const NSIndexPath& indexPath) const {
    if (!isValidIndexPath(indexPath)) return CGRectNull();
    return frames_.frames[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
}

// The point is in the view's own coordinates, which move with the scroll offset. A point in a gap
// between items gives none.
std::optional<NSIndexPath> UICollectionView::indexPathForItemAtPoint(CGPoint point) const {
    for (std::size_t section = 0; section < frames_.frames.size(); ++section) {
        const auto& items = frames_.frames[section];
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (CGRectContainsPoint(items[item], point)) {
                return NSIndexPath{static_cast<NSInteger>(section), static_cast<NSInteger>(item)};
            }
        }
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UICollectionView::indexPathForCell(const UICollectionViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

UICollectionViewCell* UICollectionView::cellForItemAtIndexPath(const NSIndexPath& indexPath) const {
    return cells_.cellAt(indexPath);
}

std::vector<UICollectionViewCell*> UICollectionView::visibleCells() const { return cells_.cells(); }

// ---- Cells

void UICollectionView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    factories_[identifier] = std::move(factory);
}

// Tries a cell for reuse, then the registered factory, then a plain empty cell, so the caller gets
// a cell in each case.
std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, const NSIndexPath& /*indexPath*/) {
    if (std::shared_ptr<UICollectionViewCell> cell = cells_.dequeue(identifier)) return cell;
    std::shared_ptr<UICollectionViewCell> cell;
    // An empty function is passed over, since calling it would throw.
    if (auto factory = factories_.find(identifier); factory != factories_.end() && factory->second) {
        cell = factory->second();
    }
    // Also reached when a registered factory returned none.
    if (!cell) {
        std::cerr << "collection view: no cell class registered for \"" << identifier << "\"\n";
        cell = std::make_shared<UICollectionViewCell>(CGRectMake(0, 0, 0, 0));
    }
    // New cells, the plain one included, are marked with the identifier they were asked for under.
    // A reused cell has returned earlier and is not marked again.
    cell->reuseIdentifier_ = identifier;
    return cell;
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    reloadIfNeeded();
    // Needed even without a reload, because the bounds may have changed size since the frames were
    // computed.
    computeLayout();
    layoutItems();
}

void UICollectionView::layoutItems() {
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // The origin of the bounds is the scroll offset, so this is the visible part of the content.
    const CGRect shown = bounds();
    std::set<NSIndexPath> wanted;
    for (std::size_t section = 0; section < frames_.frames.size(); ++section) {
        const auto& items = frames_.frames[section];
        for (std::size_t item = 0; item < items.size(); ++item) {
            if (CGRectIntersectsRect(items[item], shown)) {
                wanted.insert({static_cast<NSInteger>(section), static_cast<NSInteger>(item)});
            }
        }
    }
    // Cells no longer wanted are let go before new ones are asked for; dequeuing draws on the same
    // cells_.
    cells_.keepOnly(wanted);
    for (const NSIndexPath& indexPath : wanted) {
        std::shared_ptr<UICollectionViewCell>& cell = cells_.shown()[indexPath];
        // The data source is asked just for items that have no cell yet. The others keep theirs
        // and merely get their frame below.
        if (!cell) {
            UICollectionViewDataSource* const dataSource = dataSource_.get();
            cell = dataSource ? dataSource->cellForItemAtIndexPath(*this, indexPath) : nullptr;
            if (!cell) cell = std::make_shared<UICollectionViewCell>(CGRectMake(0, 0, 0, 0));
            // Below the scroll indicators.
            insertSubviewAtIndex(cell, 0);
            // The item may have been selected while it had no cell, and a reused cell may still
            // carry its former item's state, so the set decides.
            const bool selected = selected_.count(indexPath) > 0;
            if (cell->isSelected() != selected) cell->setSelected(selected);
        }
        cell->setFrame(frameForItemAtIndexPath(indexPath));
    }
}

// Selected items are written as pairs of section and row: row 4 of section 1 becomes 1, 4.
void UICollectionView::describe(Foundation::PropertyList& entry) const {
    UIScrollView::describe(entry);
    Foundation::PropertyList items = Foundation::PropertyList::array();
    for (const NSIndexPath& item : selected_) items.push_back({item.section, item.row});
    entry["selectedItems"] = std::move(items);
}

// ---- Selection

void UICollectionView::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    // The flag is already off here, so selecting the first item clears all the others. The path is
    // copied because that call empties the set it comes from.
    if (!allows && selected_.size() > 1) {
        const NSIndexPath first = *selected_.begin();
        selectItemAtIndexPath(first, false, UICollectionViewScrollPositionNone);
    }
}

// The order is that of the index paths, not the order of selection.
std::vector<NSIndexPath> UICollectionView::indexPathsForSelectedItems() const {
    return {selected_.begin(), selected_.end()};
}

// Does nothing for an item without a cell; layoutItems applies the state when the cell is made.
void UICollectionView::showSelection(const NSIndexPath& indexPath) {
    UICollectionViewCell* const cell = cellForItemAtIndexPath(indexPath);
    const bool selected = selected_.count(indexPath) > 0;
    if (cell && cell->isSelected() != selected) cell->setSelected(selected);
}

void UICollectionView::selectItemAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                                             UICollectionViewScrollPosition scrollPosition) {
    // A reload clears the selection, so one that is due must run before the new selection is made,
    // not after.
    reloadIfNeeded();
    // A bad index path leaves the selection as it was, whereas none clears it.
    if (indexPath && !isValidIndexPath(*indexPath)) return;
    if (!indexPath || !allowsMultipleSelection_) {
        // The set is emptied before the cells are refreshed, because showSelection reads it. The
        // explicit clear is needed since a set that was moved from need not be empty.
        const std::set<NSIndexPath> previous = std::move(selected_);
        selected_.clear();
        for (const NSIndexPath& item : previous) showSelection(item);
    }
    if (!indexPath) return;
    selected_.insert(*indexPath);
    showSelection(*indexPath);
    if (scrollPosition != UICollectionViewScrollPositionNone)
        scrollToItemAtIndexPath(*indexPath, scrollPosition, animated);
}

void UICollectionView::deselectItemAtIndexPath(const NSIndexPath& indexPath, bool /*animated*/) {
    if (selected_.erase(indexPath)) showSelection(indexPath);
}

void UICollectionView::scrollToItemAtIndexPath(const NSIndexPath& indexPath,
                                               UICollectionViewScrollPosition scrollPosition, bool animated) {
    reloadIfNeeded();
    const CGRect item = frameForItemAtIndexPath(indexPath);
    if (CGRectIsNull(item)) return;
    const CGRect shown = bounds();
    // The axes are settled separately: with just a top flag, y goes to the item's start while x
    // moves as little as shows the item.
    const CGFloat x = offsetFor(item.origin.x, item.size.width, shown.origin.x, shown.size.width,
                                scrollPosition & UICollectionViewScrollPositionLeft,
                                scrollPosition & UICollectionViewScrollPositionCenteredHorizontally,
                                scrollPosition & UICollectionViewScrollPositionRight);
    const CGFloat y = offsetFor(item.origin.y, item.size.height, shown.origin.y, shown.size.height,
                                scrollPosition & UICollectionViewScrollPositionTop,
                                scrollPosition & UICollectionViewScrollPositionCenteredVertically,
                                scrollPosition & UICollectionViewScrollPositionBottom);
    // Keeps the target within the scroll range: if that ends at 200, an item at 500 asked to the
    // top stops the view at 200.
    const CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    setContentOffset({clampTo(x, low.x, high.x), clampTo(y, low.y, high.y)}, animated);
    // Pending layout runs before this returns instead of waiting for the next pass.
    layoutIfNeeded();
}

// The path taken by touches. Unlike the select and deselect calls made from code, it asks the
// delegate for permission and reports the changes.
void UICollectionView::userSelectItem(const NSIndexPath& indexPath) {
    if (!allowsSelection_) return;
    // Delegate code could release the view, so it is held until the end.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    UICollectionViewDelegate* delegate = delegate_.get();
    // With multiple selection a tap on a selected item takes it out, without asking
    // shouldSelectItemAtIndexPath.
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        deselectItemAtIndexPath(indexPath, false);
        if (delegate) delegate->didDeselectItemAtIndexPath(*this, indexPath);
        return;
    }
    if (delegate && !delegate->shouldSelectItemAtIndexPath(*this, indexPath)) return;
    if (!allowsMultipleSelection_) {
        // A copy is walked because deselecting erases from selected_. The tapped item is skipped,
        // so tapping a selected item again leaves it selected and still reports a selection.
        const std::set<NSIndexPath> previous = selected_;
        for (const NSIndexPath& old : previous) {
            if (old == indexPath) continue;
            deselectItemAtIndexPath(old, false);
            // The delegate is read afresh after each callback, as the callback may have changed
            // it. When the selection moves from A to B, the deselection of A is reported first.
            if ((delegate = delegate_.get())) delegate->didDeselectItemAtIndexPath(*this, old);
        }
    }
    selected_.insert(indexPath);
    showSelection(indexPath);
    if ((delegate = delegate_.get())) delegate->didSelectItemAtIndexPath(*this, indexPath);
}

// ---- Touches

void UICollectionView::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    if (!touch) return;
    touchedItem_ = indexPathForItemAtPoint(touch->locationInView(this));
    if (touchedItem_) {
        if (UICollectionViewCell* cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(true);
    }
}

void UICollectionView::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    if (!touch || !touchedItem_) return;
    // Ending the touch forgets the item, so moving the finger back neither highlights nor selects
    // it again.
    if (travelWatcher_->hasTravelledFar(*touch) ||
        !CGRectContainsPoint(frameForItemAtIndexPath(*touchedItem_), touch->locationInView(this))) {
        endTouch();
    }
}

void UICollectionView::touchesEnded(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    // Copied first, because endTouch resets the item. The highlight is thus gone before any
    // delegate code runs.
    const std::optional<NSIndexPath> touched = touchedItem_;
    endTouch();
    // After a reload or an earlier endTouch there is no item left, and lifting the finger selects
    // nothing.
    if (!touch || !touched || travelWatcher_->hasTravelledFar(*touch)) return;
    if (CGRectContainsPoint(frameForItemAtIndexPath(*touched), touch->locationInView(this))) userSelectItem(*touched);
}

void UICollectionView::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) { endTouch(); }

// The item may have lost its cell by scrolling out of view. A second call finds no item and does
// nothing.
void UICollectionView::endTouch() {
    if (touchedItem_) {
        if (UICollectionViewCell* cell = cellForItemAtIndexPath(*touchedItem_)) cell->setHighlighted(false);
    }
    touchedItem_.reset();
}

}  // namespace Drevik::UIKit
