/*
 * Shows a long list of rows while holding cells only for those in view. reloadData asks the data
 * source for counts and the delegate for heights, and turns them into rowCounts_ and the running
 * sums in rowTops_, which the geometry methods read; layoutRows then matches cells to the visible
 * bounds. Setters mostly just mark the table for a reload, which happens at the next layout or
 * before a selection or scroll from code. Touches lead to userSelectRow, and a left swipe leads
 * through handleSwipe to the delete button and commitDelete. Data source and delegate are weak and
 * are fetched again around callbacks.
 */
#include "platform/ui/UITableView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ChromeButton.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/TouchTravelWatcher.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISwipeGestureRecognizer.hpp"

namespace Drevik::UIKit {

namespace {

const std::vector<std::pair<const char*, UITableViewStyle>> kStyles = {
    {"plain", UITableViewStyle::Plain},
    {"grouped", UITableViewStyle::Grouped},
};

// When the range is empty the low end wins: clampTo(5, 0, -10) gives 0.
CGFloat clampTo(CGFloat value, CGFloat low, CGFloat high) { return std::max(low, std::min(value, high)); }

}  // namespace

// ---- Data source and delegate defaults

NSInteger UITableViewDataSource::numberOfSectionsInTableView(UITableView& /*tableView*/) { return 1; }

bool UITableViewDataSource::canEditRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {
    return false;
}

void UITableViewDataSource::commitEditingStyle(UITableView& /*tableView*/, UITableViewCellEditingStyle /*style*/,
                                               const NSIndexPath& /*indexPath*/) {}

CGFloat UITableViewDelegate::heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& /*indexPath*/) {
    // A delegate that does not override this gives the same heights as having no delegate.
    return tableView.rowHeight();
}

std::optional<NSIndexPath> UITableViewDelegate::willSelectRowAtIndexPath(UITableView& /*tableView*/,
                                                                         const NSIndexPath& indexPath) {
    return indexPath;
}

void UITableViewDelegate::didSelectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}

std::optional<NSIndexPath> UITableViewDelegate::willDeselectRowAtIndexPath(UITableView& /*tableView*/,
                                                                           const NSIndexPath& indexPath) {
    return indexPath;
}

void UITableViewDelegate::didDeselectRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& /*indexPath*/) {}

UITableViewCellEditingStyle UITableViewDelegate::editingStyleForRowAtIndexPath(UITableView& /*tableView*/,
                                                                               const NSIndexPath& /*indexPath*/) {
    return UITableViewCellEditingStyle::Delete;
}

// ---- The table

UITableView::UITableView() { initTableView(); }

UITableView::UITableView(const CGRect& frame, UITableViewStyle style) : UIScrollView(frame), style_(style) {
    initTableView();
}

UITableView::UITableView(NSCoder& coder) : UIScrollView(coder) {
    coder.decodeEnum("style", style_, kStyles);
    // Without this key the table ends up white, whatever background the scroll view part holds by
    // then; with it, initTableView fills in white only if there is still no colour.
    const bool hasBackground = coder.containsValueForKey("backgroundColor");
    initTableView();
    if (!hasBackground) setBackgroundColor(UIColor::whiteColor());
    // This goes straight to the field, past the check in setRowHeight; heightOf still turns a
    // value that is not positive or not finite into 0.
    coder.decode("rowHeight", rowHeight_);
    coder.decode("allowsSelection", allowsSelection_);
    coder.decode("allowsMultipleSelection", allowsMultipleSelection_);
    coder.decode("allowsSelectionDuringEditing", allowsSelectionDuringEditing_);
}

UITableView::~UITableView() = default;

// Shared by the constructors, since the touch and delete code uses travelWatcher_, swipe_ and
// deleteButton_ without checking them for null.
void UITableView::initTableView() {
    if (!backgroundColor()) setBackgroundColor(UIColor::whiteColor());
    travelWatcher_ = std::make_shared<TouchTravelWatcher>();
    addGestureRecognizer(travelWatcher_);
    // The action name must match the one given in registerClass.
    swipe_ = std::make_shared<UISwipeGestureRecognizer>(this, "handleSwipe:");
    swipe_->setDirection(UISwipeGestureRecognizerDirectionLeft);
    addGestureRecognizer(swipe_);
    // The table owns the button and the button owns this closure, so a strong capture would be a
    // cycle that keeps the table alive for good.
    deleteButton_ = std::make_shared<ChromeButton>([table = Weak<UITableView>(this)] {
        if (UITableView* alive = table.get()) alive->commitDelete();
    });
    deleteButton_->setTitle("Delete", UIControlStateNormal);
    deleteButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    deleteButton_->setBackgroundColor(UIColor::systemRedColor());
    deleteButton_->setHidden(true);
}

void UITableView::registerClass(UIClassRegistry& registry) {
    registry.add<UITableView>("UITableView", "UIScrollView")
        .outlet("dataSource", &UITableView::setDataSource)
        .outlet("delegate", &UITableView::setDelegate)
        .property("rowHeight", &UITableView::setRowHeight)
        .property("allowsSelection", &UITableView::setAllowsSelection)
        .property("allowsMultipleSelection", &UITableView::setAllowsMultipleSelection)
        .property("allowsSelectionDuringEditing", &UITableView::setAllowsSelectionDuringEditing)
        .action("handleSwipe:", &UITableView::handleSwipe);
}

void UITableView::setDataSource(UITableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    // Nothing is asked of the data source here; the counts are read at the next layout, or sooner
    // if code selects or scrolls to a row.
    needsReload_ = true;
    setNeedsLayout();
}

void UITableView::setDelegate(UITableViewDelegate* delegate) {
    delegate_ = delegate;
    // The base class gets the delegate too, for its own scrolling callbacks. The reload is needed
    // because row heights come from the delegate.
    UIScrollView::setDelegate(delegate);
    needsReload_ = true;
    setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
    // A negative or NaN height becomes 0, as NaN fails the comparison.
    rowHeight_ = height > 0.0 ? height : 0.0;
    needsReload_ = true;
    setNeedsLayout();
}

// ---- Rows

void UITableView::reloadIfNeeded() {
    if (needsReload_) reloadData();
}

CGFloat UITableView::heightOf(const NSIndexPath& indexPath) {
    UITableViewDelegate* const delegate = delegate_.get();
    const CGFloat height = delegate ? delegate->heightForRowAtIndexPath(*this, indexPath) : rowHeight_;
    // Heights must not be negative, infinite or NaN: the tops in rowTops_ have to stay in
    // ascending order for the binary search in indexPathForRowAtPoint.
    return height > 0.0 && std::isfinite(height) ? height : 0.0;
}

void UITableView::reloadData() {
    // The callbacks below run outside code that may let go of the table; this reference keeps it
    // alive until the method returns.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // Cleared before any callback, so that a data source or delegate that selects or scrolls from
    // inside one does not start the reload over again.
    needsReload_ = false;
    // Index paths held from before may mean other rows after the reload, so the delete button, the
    // cells, the selection and the touched row all go before the new counts are read.
    showDeleteConfirmation(std::nullopt);
    cells_.keepOnly({});
    selected_.clear();
    touchedRow_.reset();
    rowCounts_.clear();
    // The list starts with a single 0, so rowTops_.back() is valid even with no data source and no
    // rows, and the content height is then 0.
    rowTops_.assign(1, 0.0);
    if (UITableViewDataSource* dataSource = dataSource_.get()) {
        const NSInteger sections = std::max<NSInteger>(dataSource->numberOfSectionsInTableView(*this), 0);
        // The counts of all sections are read before the first height is asked for, so a delegate
        // can already check index paths while it answers.
        for (NSInteger section = 0; section < sections; ++section) {
            rowCounts_.push_back(std::max<NSInteger>(dataSource->numberOfRowsInSection(*this, section), 0));
        }
        for (NSInteger section = 0; section < sections; ++section) {
            for (NSInteger row = 0; row < rowCounts_[static_cast<std::size_t>(section)]; ++row) {
                // Each entry is the bottom of one row and the top of the next. Sections of 2 and 1
                // rows, 44 points each, give 0, 44, 88, 132, and the content height is 132.
                rowTops_.push_back(rowTops_.back() + heightOf({section, row}));
            }
        }
    }
    setContentSize({bounds().size.width, rowTops_.back()});
    layoutRows();
}

NSInteger UITableView::numberOfRowsInSection(NSInteger section) const {
    // Out-of-range sections count as empty, which lets isValidIndexPath pass any section number
    // here unchecked.
    if (section < 0 || section >= numberOfSections()) return 0;
    return rowCounts_[static_cast<std::size_t>(section)];
}

bool UITableView::isValidIndexPath(const NSIndexPath& indexPath) const {
    return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

// Position of the row in rowTops_, counted across sections. The path must be valid, as nothing is
// checked here: with sections of 2 and 3 rows, section 1 row 1 gives 2 + 1 = 3.
std::size_t UITableView::flatIndex(const NSIndexPath& indexPath) const {
    std::size_t index = 0;
    for (NSInteger section = 0; section < indexPath.section; ++section) {
        index += static_cast<std::size_t>(rowCounts_[static_cast<std::size_t>(section)]);
    }
    return index + static_cast<std::size_t>(indexPath.row);
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& indexPath) const {
    if (!isValidIndexPath(indexPath)) return CGRectNull();
    const std::size_t index = flatIndex(indexPath);
    // Reading index + 1 is in range for the last row too, because rowTops_ has one entry more than
    // there are rows.
    return CGRectMake(0.0, rowTops_[index], bounds().size.width, rowTops_[index + 1] - rowTops_[index]);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const {
    // Written as a negated comparison so that a NaN y is turned away as well. A y equal to the
    // content height is already below the last row.
    if (rowTops_.size() < 2 || !(point.y >= 0.0) || point.y >= rowTops_.back()) return std::nullopt;
    if (point.x < 0.0 || point.x >= bounds().size.width) return std::nullopt;
    // Finds the last top that is not below the point. With tops 0, 44, 44, 88 and y = 44 the
    // result is 2, so the row of no height at index 1 is passed over.
    auto index =
        static_cast<std::size_t>(std::upper_bound(rowTops_.begin(), rowTops_.end(), point.y) - rowTops_.begin() - 1);
    // Undoes flatIndex by taking off whole sections: with 2 and 3 rows, index 3 becomes section 1,
    // row 1. Empty sections are stepped over, since no index is less than 0.
    for (NSInteger section = 0; section < numberOfSections(); ++section) {
        const auto rows = static_cast<std::size_t>(rowCounts_[static_cast<std::size_t>(section)]);
        if (index < rows) return NSIndexPath{section, static_cast<NSInteger>(index)};
        index -= rows;
    }
    return std::nullopt;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell& cell) const {
    return cells_.indexPathOf(cell);
}

UITableViewCell* UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const {
    return cells_.cellAt(indexPath);
}

std::vector<UITableViewCell*> UITableView::visibleCells() const { return cells_.cells(); }

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const { return cells_.indexPaths(); }

// ---- Cells

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    if (std::shared_ptr<UITableViewCell> cell = cells_.dequeue(identifier)) return cell;
    // An identifier registered with an empty function counts as unregistered; calling the empty
    // function would throw.
    if (auto factory = factories_.find(identifier); factory != factories_.end() && factory->second) {
        return factory->second(identifier);
    }
    return nullptr;
}

void UITableView::registerCellFactory(const std::string& identifier, CellFactory factory) {
    factories_[identifier] = std::move(factory);
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // The reload comes first because the lines below rely on rowTops_ having at least one entry,
    // which only reloadData puts there.
    reloadIfNeeded();
    // Set again on each layout so that the content width follows the bounds when the table is
    // resized.
    setContentSize({bounds().size.width, rowTops_.back()});
    layoutRows();
}

void UITableView::layoutRows() {
    // The data source is called below and may drop the last other reference to the table.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    const CGRect shown = bounds();
    std::set<NSIndexPath> wanted;
    for (NSInteger section = 0; section < numberOfSections(); ++section) {
        for (NSInteger row = 0; row < rowCounts_[static_cast<std::size_t>(section)]; ++row) {
            const CGRect rect = rectForRowAtIndexPath({section, row});
            // Strict comparisons leave out rows that only touch an edge. With 44-point rows and
            // bounds from y = 100 to 300, rows 2 (88 to 132) to 6 (264 to 308) are wanted.
            if (CGRectGetMaxY(rect) > CGRectGetMinY(shown) && CGRectGetMinY(rect) < CGRectGetMaxY(shown)) {
                wanted.insert({section, row});
            }
        }
    }
    // Done before new cells are asked for, so that those of rows that just left the view can be
    // dequeued for the ones coming in.
    cells_.keepOnly(wanted);
    for (const NSIndexPath& indexPath : wanted) {
        std::shared_ptr<UITableViewCell>& cell = cells_.shown()[indexPath];
        // A row that already has its cell keeps it; the data source is asked only for rows that
        // have just come into view.
        if (!cell) {
            UITableViewDataSource* const dataSource = dataSource_.get();
            cell = dataSource ? dataSource->cellForRowAtIndexPath(*this, indexPath) : nullptr;
            if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "");
            // Below the indicators and the delete button.
            insertSubviewAtIndex(cell, 0);
            // A reused cell may still carry the state of its earlier row, so both are set from the
            // table's own records.
            cell->setSelected(selected_.count(indexPath) > 0, false);
            cell->setEditing(editing_, false);
        }
        cell->setFrame(rectForRowAtIndexPath(indexPath));
    }
    // Places the button again, as its x depends on the bounds, which may have moved or changed
    // width.
    if (swipedRow_) showDeleteConfirmation(swipedRow_);
}

void UITableView::describe(Foundation::PropertyList& entry) const {
    UIScrollView::describe(entry);
    Foundation::PropertyList rows = Foundation::PropertyList::array();
    for (const NSIndexPath& row : selected_) rows.push_back({row.section, row.row});
    entry["selectedRows"] = std::move(rows);
}

// ---- Selection

void UITableView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    // Goes through the code path for selection, so the delegate is not told.
    if (!allows) selectRowAtIndexPath(std::nullopt, false, UITableViewScrollPosition::None);
}

void UITableView::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    if (!allows && selected_.size() > 1) {
        // Must be a copy: selectRowAtIndexPath empties the set, and a reference into it would be
        // left dangling.
        const NSIndexPath first = *selected_.begin();
        selectRowAtIndexPath(first, false, UITableViewScrollPosition::None);
    }
}

std::optional<NSIndexPath> UITableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

std::vector<NSIndexPath> UITableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

// Copies the state from selected_ to the cell, so selected_ must be changed first. A row out of
// view has no cell and gets its state in layoutRows when it appears.
void UITableView::showSelection(const NSIndexPath& indexPath) {
    if (UITableViewCell* cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(selected_.count(indexPath) > 0, false);
}

void UITableView::selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                                       UITableViewScrollPosition scrollPosition) {
    // A reload still pending would check the path against old counts and later wipe the selection
    // made here.
    reloadIfNeeded();
    if (indexPath && !isValidIndexPath(*indexPath)) return;
    if (!indexPath || !allowsMultipleSelection_) {
        // The set is emptied before the cells are refreshed, since showSelection reads it. The
        // clear() is needed because a moved-from set has no guaranteed contents.
        const std::set<NSIndexPath> previous = std::move(selected_);
        selected_.clear();
        for (const NSIndexPath& row : previous) showSelection(row);
    }
    if (!indexPath) return;
    selected_.insert(*indexPath);
    showSelection(*indexPath);
    if (scrollPosition != UITableViewScrollPosition::None) scrollToRowAtIndexPath(*indexPath, scrollPosition, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool /*animated*/) {
    // Deselecting a row that is not selected does nothing.
    if (selected_.erase(indexPath)) showSelection(indexPath);
}

void UITableView::scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition scrollPosition,
                                         bool animated) {
    reloadIfNeeded();
    const CGRect rect = rectForRowAtIndexPath(indexPath);
    if (CGRectIsNull(rect)) return;
    const CGRect shown = bounds();
    const UIEdgeInsets inset = adjustedContentInset();
    const CGFloat visibleTop = shown.origin.y + inset.top;
    const CGFloat visibleHeight = shown.size.height - inset.top - inset.bottom;
    // Each case works out a content offset, not a row position. For a row from 880 to 924 in a
    // view 480 high without insets, Top gives 880, Middle 902 - 240 = 662 and Bottom 924 - 480 =
    // 444; a top inset of 64 makes Top 816. None leaves a row that is fully visible where it is.
    CGFloat top = shown.origin.y;
    switch (scrollPosition) {
        case UITableViewScrollPosition::Top:
            top = rect.origin.y - inset.top;
            break;
        case UITableViewScrollPosition::Middle:
            top = CGRectGetMidY(rect) - visibleHeight / 2.0 - inset.top;
            break;
        case UITableViewScrollPosition::Bottom:
            top = CGRectGetMaxY(rect) - visibleHeight - inset.top;
            break;
        case UITableViewScrollPosition::None:
            if (rect.origin.y < visibleTop) {
                top = rect.origin.y - inset.top;
            } else if (CGRectGetMaxY(rect) > visibleTop + visibleHeight) {
                top = CGRectGetMaxY(rect) - visibleHeight - inset.top;
            }
            break;
    }
    // Rows near either end cannot always reach the place asked for; the offset stops at the limit.
    top = clampTo(top, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({shown.origin.x, top}, animated);
    layoutIfNeeded();
}

void UITableView::userSelectRow(const NSIndexPath& indexPath) {
    if (!allowsSelection_ || (editing_ && !allowsSelectionDuringEditing_)) return;
    // Delegate callbacks may release the table, and may also change its delegate, which is why
    // delegate_ is read again before each later call.
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    if (allowsMultipleSelection_ && selected_.count(indexPath)) {
        UITableViewDelegate* delegate = delegate_.get();
        const std::optional<NSIndexPath> target =
            delegate ? delegate->willDeselectRowAtIndexPath(*this, indexPath) : indexPath;
        // Checked again because the delegate may have named another row, or reloaded the table
        // while answering.
        if (!target || !isValidIndexPath(*target)) return;
        deselectRowAtIndexPath(*target, false);
        if ((delegate = delegate_.get())) delegate->didDeselectRowAtIndexPath(*this, *target);
        return;
    }
    UITableViewDelegate* delegate = delegate_.get();
    const std::optional<NSIndexPath> target =
        delegate ? delegate->willSelectRowAtIndexPath(*this, indexPath) : indexPath;
    if (!target || !isValidIndexPath(*target)) return;
    if (!allowsMultipleSelection_) {
        // Iterates over a copy, since deselectRowAtIndexPath erases from selected_ and a delegate
        // may change it as well.
        const std::set<NSIndexPath> previous = selected_;
        for (const NSIndexPath& old : previous) {
            // A row tapped when already selected is not deselected first; the delegate just hears
            // didSelect for it again.
            if (old == *target) continue;
            // The answer is not used: with single selection the earlier row cannot refuse to give
            // way.
            if ((delegate = delegate_.get())) delegate->willDeselectRowAtIndexPath(*this, old);
            deselectRowAtIndexPath(old, false);
            if ((delegate = delegate_.get())) delegate->didDeselectRowAtIndexPath(*this, old);
        }
    }
    selected_.insert(*target);
    showSelection(*target);
    if ((delegate = delegate_.get())) delegate->didSelectRowAtIndexPath(*this, *target);
}

// ---- Touches

void UITableView::touchesBegan(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    if (!touch) return;
    // The touch that dismisses the button selects nothing: it returns before setting touchedRow_,
    // and touchesEnded acts only on that.
    if (swipedRow_) {
        showDeleteConfirmation(std::nullopt);
        touchTakenByConfirmation_ = true;
        return;
    }
    touchTakenByConfirmation_ = false;
    touchedRow_ = indexPathForRowAtPoint(touch->locationInView(this));
    if (touchedRow_) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(true, false);
    }
}

void UITableView::touchesMoved(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    if (!touch || !touchedRow_) return;
    // A finger that wanders off its row, or travels as far as a pan would start, taps nothing.
    if (travelWatcher_->hasTravelledFar(*touch) ||
        !CGRectContainsPoint(rectForRowAtIndexPath(*touchedRow_), touch->locationInView(this))) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false, false);
        // Once forgotten, the row is not picked up again, even if the finger slides back onto it
        // before lifting.
        touchedRow_.reset();
    }
}

void UITableView::touchesEnded(const UITouchSet& touches, UIEvent* /*event*/) {
    const UITouch* const touch = touches.anyObject();
    touchTakenByConfirmation_ = false;
    // Copied and cleared before the delegate can run, so a callback that reloads or starts
    // something new finds no touch in progress.
    const std::optional<NSIndexPath> touched = touchedRow_;
    touchedRow_.reset();
    if (!touch || !touched) return;
    if (UITableViewCell* cell = cellForRowAtIndexPath(*touched)) cell->setHighlighted(false, false);
    // Tested again here, as the finger may lift at a point that no move reported.
    if (!travelWatcher_->hasTravelledFar(*touch) &&
        CGRectContainsPoint(rectForRowAtIndexPath(*touched), touch->locationInView(this))) {
        userSelectRow(*touched);
    }
}

void UITableView::touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) {
    touchTakenByConfirmation_ = false;
    if (touchedRow_) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*touchedRow_)) cell->setHighlighted(false, false);
    }
    touchedRow_.reset();
}

// ---- Editing and swipe to delete

void UITableView::setEditing(bool editing, bool animated) {
    // Cells created later take their editing state from this field in layoutRows; the loop below
    // covers only those already showing.
    editing_ = editing;
    showDeleteConfirmation(std::nullopt);
    for (UITableViewCell* cell : cells_.cells()) cell->setEditing(editing, animated);
}

UIButton* UITableView::deleteConfirmationButton() const { return swipedRow_ ? deleteButton_.get() : nullptr; }

// The answer is no while editing or without a data source. With no delegate the editing style is
// taken to be Delete.
bool UITableView::canDeleteRow(const NSIndexPath& indexPath) {
    if (editing_ || !isValidIndexPath(indexPath)) return false;
    UITableViewDataSource* const dataSource = dataSource_.get();
    if (!dataSource || !dataSource->canEditRowAtIndexPath(*this, indexPath)) return false;
    UITableViewDelegate* const delegate = delegate_.get();
    return !delegate ||
           delegate->editingStyleForRowAtIndexPath(*this, indexPath) == UITableViewCellEditingStyle::Delete;
}

bool UITableView::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer == swipe_.get()) {
        // Refusing the swipe here keeps it from beginning over empty space or over a row that
        // cannot be deleted.
        const std::optional<NSIndexPath> row = indexPathForRowAtPoint(recognizer.locationInView(this));
        return row && canDeleteRow(*row);
    }
    return UIScrollView::gestureRecognizerShouldBegin(recognizer);
}

void UITableView::handleSwipe(UISwipeGestureRecognizer* swipe) {
    if (swipe != swipe_.get() || swipe->state() != UIGestureRecognizerState::Recognized) return;
    // The finger has moved since the swipe was allowed to begin, so the row under it is looked up
    // and checked afresh.
    const std::optional<NSIndexPath> row = indexPathForRowAtPoint(swipe->locationInView(this));
    if (row && canDeleteRow(*row)) showDeleteConfirmation(row);
}

void UITableView::showDeleteConfirmation(const std::optional<NSIndexPath>& indexPath) {
    // A path that no longer exists is treated as none, which takes the button away.
    swipedRow_ = indexPath && isValidIndexPath(*indexPath) ? indexPath : std::nullopt;
    if (!swipedRow_) {
        deleteButton_->setHidden(true);
        deleteButton_->removeFromSuperview();
        return;
    }
    const CGRect row = rectForRowAtIndexPath(*swipedRow_);
    // The x follows the visible right edge while the y belongs to the row, so the button scrolls
    // with its row: in a table 320 wide, unscrolled sideways, row 2 of 44-point rows gets x = 240,
    // y = 88.
    deleteButton_->setFrame(CGRectMake(bounds().origin.x + bounds().size.width - kDeleteButtonWidth, row.origin.y,
                                       kDeleteButtonWidth, row.size.height));
    deleteButton_->setHidden(false);
    addSubview(deleteButton_);
}

void UITableView::commitDelete() {
    // Copied first, because hiding the button clears swipedRow_.
    const std::optional<NSIndexPath> row = swipedRow_;
    showDeleteConfirmation(std::nullopt);
    UITableViewDataSource* const dataSource = dataSource_.get();
    if (!row || !dataSource) return;
    const std::shared_ptr<UIView> keep = sharedAs<UIView>();
    // The table does not remove the row itself; its counts stay the same until reloadData reads
    // them again.
    dataSource->commitEditingStyle(*this, UITableViewCellEditingStyle::Delete, *row);
}

}  // namespace Drevik::UIKit
