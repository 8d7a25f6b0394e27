#ifndef DREVIK_PLATFORM_UI_UITABLEVIEW_HPP
#define DREVIK_PLATFORM_UI_UITABLEVIEW_HPP

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CellReuse.hpp"
#include "platform/ui/NSIndexPath.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITableViewCell.hpp"

namespace Drevik::UIKit {

class ChromeButton;
class TouchTravelWatcher;
class UIButton;
class UISwipeGestureRecognizer;
class UITableView;

enum class UITableViewStyle : NSInteger { Plain = 0, Grouped = 1 };
enum class UITableViewScrollPosition : NSInteger { None = 0, Top = 1, Middle = 2, Bottom = 3 };

// Where a table's rows come from. Only rows the data source says can be edited offer swipe to
// delete (none by default).
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    // One by default.
    virtual NSInteger numberOfSectionsInTableView(UITableView& tableView);
    virtual NSInteger numberOfRowsInSection(UITableView& tableView, NSInteger section) = 0;
    // The row's cell, as a rule one the table had for reuse. None is shown as an empty row.
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView,
                                                                   const NSIndexPath& indexPath) = 0;
    virtual bool canEditRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    // The user asked for the edit (a delete confirmed after a swipe); nothing by default.
    virtual void commitEditingStyle(UITableView& tableView, UITableViewCellEditingStyle style,
                                    const NSIndexPath& indexPath);
};

// What a table tells and asks about its rows. The will-questions answer the row itself by default;
// they may answer another row instead, or none to refuse.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    // The table's row height by default.
    virtual CGFloat heightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual void didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual std::optional<NSIndexPath> willDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    virtual void didDeselectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath);
    // Delete by default.
    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView& tableView,
                                                                      const NSIndexPath& indexPath);
};

// A scrolling list of rows in sections, from a data source, with a delegate (both weak).
//
// Rows are stacked top down, section after section, each as tall as the delegate says; the
// content size follows. Only the rows that show have cells: as rows scroll away their cells go
// back to the table for reuse (dequeueReusableCellWithIdentifier), and the rows that come into
// view are asked for. The counts are read again by reloadData (and at the first layout); reloading
// clears the selection.
//
// Selection by touch, as on the platform: the touched row is highlighted while the finger is on
// it and chosen when it lifts there, unless it travelled 10 points or more (as far as a pan goes
// before it scrolls) or left the row.
// With single selection: the delegate's willSelect (which may redirect or refuse), then for a row
// selected before willDeselect and didDeselect for it, then didSelect (a selected row tapped again
// is selected again); the earlier row is always deselected. With multiple selection a tap on an
// unselected row selects it (willSelect, didSelect), one on a selected row deselects it
// (willDeselect, which may redirect or refuse, didDeselect). Selection from code tells no one.
// No selection while editing unless allowsSelectionDuringEditing.
//
// Swipe to delete: a leftward swipe over a row that can be edited, with the delete editing style,
// shows a red "Delete" button at the row's right end; pressing it commits the delete to the data
// source (commitEditingStyle); any other touch on the table takes it away. Main thread only.
class UITableView : public UIScrollView {
public:
    static constexpr CGFloat kDefaultRowHeight = 44.0;
    static constexpr CGFloat kDeleteButtonWidth = 80.0;

    using CellFactory = std::function<std::shared_ptr<UITableViewCell>(const std::string& reuseIdentifier)>;

    UITableView();
    UITableView(const CGRect& frame, UITableViewStyle style);
    // From an interface file: style, rowHeight, allowsSelection, allowsMultipleSelection,
    // allowsSelectionDuringEditing; dataSource and delegate are outlets.
    explicit UITableView(NSCoder& coder);
    ~UITableView() override;

    static void registerClass(UIClassRegistry& registry);

    UITableViewStyle style() const { return style_; }
    UITableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const { return delegate_.get(); }
    // Also the scroll view's delegate.
    void setDelegate(UITableViewDelegate* delegate);
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);

    // ---- Rows
    void reloadData();
    // As counted at the last reload.
    NSInteger numberOfSections() const { return static_cast<NSInteger>(rowCounts_.size()); }
    NSInteger numberOfRowsInSection(NSInteger section) const;
    bool isValidIndexPath(const NSIndexPath& indexPath) const;
    // In content coordinates; null for a row that does not exist.
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
    // The row under the point (content coordinates), or none.
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;
    // The row of a cell that shows, or none.
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell& cell) const;
    // The cell that shows for the row, or none.
    UITableViewCell* cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    // The cells that show, in row order.
    std::vector<UITableViewCell*> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;

    // ---- Cells for reuse
    // A cell given back under the identifier, else one the registered class makes, else none.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    void registerCellFactory(const std::string& identifier, CellFactory factory);
    // Cells of the class, made in the default style.
    template <class Cell>
    void registerClass(const std::string& identifier) {
        registerCellFactory(identifier, [](const std::string& reuseIdentifier) {
            return std::make_shared<Cell>(UITableViewCellStyle::Default, reuseIdentifier);
        });
    }

    // ---- Selection
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    // Switching it off keeps only the first selected row.
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    // The first selected row, or none.
    std::optional<NSIndexPath> indexPathForSelectedRow() const;
    // In row order.
    std::vector<NSIndexPath> indexPathsForSelectedRows() const;
    // None deselects every row; with single selection the others are deselected. A row that does
    // not exist is ignored. A scroll position other than none then scrolls the row there.
    void selectRowAtIndexPath(const std::optional<NSIndexPath>& indexPath, bool animated,
                              UITableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    // Scrolls the row to the top, middle or bottom of the view (none: as little as shows it),
    // within the range a finger reaches.
    void scrollToRowAtIndexPath(const NSIndexPath& indexPath, UITableViewScrollPosition scrollPosition, bool animated);

    // ---- Editing
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);
    // The row whose delete button shows after a swipe, and the button; none while none shows.
    std::optional<NSIndexPath> indexPathOfDeleteConfirmation() const { return swipedRow_; }
    UIButton* deleteConfirmationButton() const;

    // Adds "selectedRows": [section, row] pairs.
    void describe(Foundation::PropertyList& entry) const override;
    void layoutSubviews() override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

private:
    void initTableView();
    void reloadIfNeeded();
    CGFloat heightOf(const NSIndexPath& indexPath);
    // The rows' tops, section after section; the last entry is the content height.
    std::size_t flatIndex(const NSIndexPath& indexPath) const;
    void layoutRows();
    void showSelection(const NSIndexPath& indexPath);
    void userSelectRow(const NSIndexPath& indexPath);
    bool canDeleteRow(const NSIndexPath& indexPath);
    void handleSwipe(UISwipeGestureRecognizer* swipe);
    void showDeleteConfirmation(const std::optional<NSIndexPath>& indexPath);
    void commitDelete();

    UITableViewStyle style_ = UITableViewStyle::Plain;
    Weak<UITableViewDataSource> dataSource_;
    Weak<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = kDefaultRowHeight;
    bool needsReload_ = true;
    std::vector<NSInteger> rowCounts_;
    std::vector<CGFloat> rowTops_;
    CellReuse<UITableViewCell> cells_;
    std::map<std::string, CellFactory> factories_;
    std::set<NSIndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool editing_ = false;
    std::optional<NSIndexPath> touchedRow_;
    std::shared_ptr<TouchTravelWatcher> travelWatcher_;
    bool touchTakenByConfirmation_ = false;
    std::optional<NSIndexPath> swipedRow_;
    std::shared_ptr<UISwipeGestureRecognizer> swipe_;
    std::shared_ptr<ChromeButton> deleteButton_;
};

}  // namespace Drevik::UIKit

#endif
