/*
 * Drives a table view through touches and direct calls, then checks what it told its delegate,
 * which rows it holds selected and what it drew. One object acts as data source and delegate: it
 * supplies the rows and logs the selection and deletion calls, so a test can compare their exact
 * order after emptying the log. A small stage struct joins harness, rows and table, and keeps the
 * rows alive behind the raw pointers the table is given. Steps inside a test build on each other:
 * selection, flags and deleted rows carry over to the steps that follow.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UITableView.hpp"
#include "platform/ui/UITableViewController.hpp"
#include "tests/ui_support/InterfaceText.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::boundingBoxOfColor;
using Test::colorAtIs;
using Test::countOfColor;
using Test::swipeDeleteRow;
using Test::tapRow;
using Test::UIHarness;

// Only the row goes into the log, as the lists here use section 0 alone: {0, 3} becomes "3".
std::string name(const NSIndexPath& indexPath) { return std::to_string(indexPath.row); }

// A list of named rows that writes down what its table tells and asks it; rows may be
// redirected or refused on selection and deselection, and deleted by a swipe.
class Rows : public NSObject, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit Rows(int count) {
        for (int row = 0; row < count; ++row) titles.push_back("Row " + std::to_string(row));
    }

    // The count is read from titles at each call, so a deleted row is gone as soon as the table
    // asks again.
    NSInteger numberOfRowsInSection(UITableView&, NSInteger) override { return static_cast<NSInteger>(titles.size()); }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override {
        // A cell that is no longer in use comes back here, or null if there is none. Only the null
        // case builds and counts a cell, so cellsMade measures how well cells are reused.
        std::shared_ptr<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Cell");
            ++cellsMade;
        }
        // A reused cell still holds the text of the row it showed before, so the title is set on
        // both paths. The row must lie within titles.
        cell->textLabel()->setText(titles[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
    // Row 0 refuses editing, which gives the swipe test a row where no delete button may appear.
    bool canEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override { return indexPath.row != 0; }
    void commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                            const NSIndexPath& indexPath) override {
        log.push_back("commit " + std::to_string(static_cast<int>(style)) + " " + name(indexPath));
        // The title has to go before the reload, because reloading makes the table ask for the row
        // count again and the answer must already be the smaller one.
        titles.erase(titles.begin() + indexPath.row);
        table.reloadData();
    }

    std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
        log.push_back("willSelect " + name(indexPath));
        // With {4: 0} a tap on row 4 is answered with row 0, and with {2: -1} a tap on row 2 is
        // answered with no row. A row missing from the map is accepted as it is.
        if (const auto found = selectInstead.find(indexPath.row); found != selectInstead.end()) {
            if (found->second < 0) return std::nullopt;
            return NSIndexPath{0, found->second};
        }
        return indexPath;
    }
    void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
        log.push_back("didSelect " + name(indexPath));
    }
    std::optional<NSIndexPath> willDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
        log.push_back("willDeselect " + name(indexPath));
        if (keepSelected == indexPath.row) return std::nullopt;
        return indexPath;
    }
    void didDeselectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override {
        log.push_back("didDeselect " + name(indexPath));
    }

    std::vector<std::string> titles;
    std::vector<std::string> log;
    std::map<NSInteger, NSInteger> selectInstead;  // -1: refuse
    // No row is numbered -1, so at first no deselection is refused.
    NSInteger keepSelected = -1;
    int cellsMade = 0;
};

// The table fills the harness from its origin, so while it is not scrolled a rectangle in the
// table can serve directly as a place to touch.
struct TableStage {
    explicit TableStage(int count) : harness({320, 300}), rows(std::make_shared<Rows>(count)) {
        table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 300), UITableViewStyle::Plain);
        // Data source and delegate are set before the table is shown, so its first layout already
        // has rows to ask for.
        table->setDataSource(rows.get());
        table->setDelegate(rows.get());
        harness.show(table);
    }
    // Moves the log out and leaves an empty one, so the next expectation sees only the calls made
    // since this one.
    std::vector<std::string> takeLog() { return std::exchange(rows->log, {}); }
    std::vector<NSInteger> selectedRows() const {
        std::vector<NSInteger> selected;
        for (const NSIndexPath& row : table->indexPathsForSelectedRows()) selected.push_back(row.row);
        return selected;
    }

    UIHarness harness;
    std::shared_ptr<Rows> rows;
    std::shared_ptr<UITableView> table;
};

using Log = std::vector<std::string>;

TEST(TableView, SingleSelectionTellsTheDelegateInThePlatformsOrderAndFollowsItsAnswers) {
    TableStage stage(5);
    ASSERT_TRUE(tapRow(stage.harness, *stage.table, {0, 1}));
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 1", "didSelect 1"}));
    ASSERT_TRUE(tapRow(stage.harness, *stage.table, {0, 3}));
    // The new row is asked about first, then the old row is given up, and only then is the new
    // selection reported. A table that deselected first would lose its selection whenever the new
    // row is refused.
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 3", "willDeselect 1", "didDeselect 1", "didSelect 3"}));
    EXPECT_EQ(stage.selectedRows(), std::vector<NSInteger>{3});
    EXPECT_TRUE(stage.table->cellForRowAtIndexPath({0, 3})->isSelected());
    EXPECT_FALSE(stage.table->cellForRowAtIndexPath({0, 1})->isSelected());
    // The selected row tapped again is selected again.
    tapRow(stage.harness, *stage.table, {0, 3});
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 3", "didSelect 3"}));

    // Redirected to another row, or refused.
    stage.rows->selectInstead = {{4, 0}, {2, -1}};
    tapRow(stage.harness, *stage.table, {0, 4});
    // The answer, row 0, replaces the tapped row in didSelect, and there is no second willSelect
    // for it.
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 4", "willDeselect 3", "didDeselect 3", "didSelect 0"}));
    EXPECT_EQ(stage.selectedRows(), std::vector<NSInteger>{0});
    tapRow(stage.harness, *stage.table, {0, 2});
    // A refusal stops everything after the first question: row 0 is neither asked to deselect nor
    // deselected.
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 2"}));
    EXPECT_EQ(stage.selectedRows(), std::vector<NSInteger>{0});

    // Selection from code tells no one; none deselects all; reloading clears it.
    stage.table->selectRowAtIndexPath(NSIndexPath{0, 2}, false, UITableViewScrollPosition::None);
    // Selecting row 2 from code replaces row 0, since the table is still in single selection.
    EXPECT_EQ(stage.selectedRows(), std::vector<NSInteger>{2});
    stage.table->selectRowAtIndexPath(std::nullopt, false, UITableViewScrollPosition::None);
    EXPECT_EQ(stage.table->indexPathForSelectedRow(), std::nullopt);
    stage.table->selectRowAtIndexPath(NSIndexPath{0, 4}, false, UITableViewScrollPosition::None);
    stage.table->reloadData();
    EXPECT_EQ(stage.table->indexPathForSelectedRow(), std::nullopt);
    // The log was last emptied after the refused tap, so this covers the three selections from
    // code and the reload together.
    EXPECT_EQ(stage.takeLog(), Log{});
}

TEST(TableView, MultipleSelectionTogglesRowsAndADeselectionCanBeRefused) {
    TableStage stage(5);
    stage.table->setAllowsMultipleSelection(true);
    for (const NSInteger row : {3, 1, 4}) tapRow(stage.harness, *stage.table, {0, row});
    EXPECT_EQ(stage.takeLog(),
              (Log{"willSelect 3", "didSelect 3", "willSelect 1", "didSelect 1", "willSelect 4", "didSelect 4"}));
    // The rows were tapped as 3, 1, 4 but are listed in row order, not in the order of the taps.
    EXPECT_EQ(stage.selectedRows(), (std::vector<NSInteger>{1, 3, 4}));
    tapRow(stage.harness, *stage.table, {0, 1});
    EXPECT_EQ(stage.takeLog(), (Log{"willDeselect 1", "didDeselect 1"}));
    stage.rows->keepSelected = 3;
    tapRow(stage.harness, *stage.table, {0, 3});
    // The refusal ends the exchange after the question, so no didDeselect follows and row 3 stays
    // next to row 4.
    EXPECT_EQ(stage.takeLog(), Log{"willDeselect 3"});
    EXPECT_EQ(stage.selectedRows(), (std::vector<NSInteger>{3, 4}));
    // Back to single selection only the first stays.
    stage.table->setAllowsMultipleSelection(false);
    EXPECT_EQ(stage.selectedRows(), std::vector<NSInteger>{3});
    // No selection while editing, unless allowed.
    stage.table->setEditing(true, false);
    tapRow(stage.harness, *stage.table, {0, 2});
    EXPECT_EQ(stage.takeLog(), Log{});
    stage.table->setAllowsSelectionDuringEditing(true);
    tapRow(stage.harness, *stage.table, {0, 2});
    // keepSelected is still 3, so the delegate again answers no row for row 3, yet didDeselect 3
    // is expected: in single selection that answer does not hold on to the old row.
    EXPECT_EQ(stage.takeLog(), (Log{"willSelect 2", "willDeselect 3", "didDeselect 3", "didSelect 2"}));
}

TEST(TableView, ASwipeToTheLeftOffersDeleteAndPressingItCommitsTheRow) {
    TableStage stage(4);
    ASSERT_TRUE(swipeDeleteRow(stage.harness, *stage.table, {0, 2}));
    // The first number is the editing style cast to int, the second the row. The single entry also
    // shows that the swipe and the press on the button selected nothing.
    EXPECT_EQ(stage.takeLog(), Log{"commit 1 2"});
    EXPECT_EQ(stage.table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(stage.rows->titles, (std::vector<std::string>{"Row 0", "Row 1", "Row 3"}));
    EXPECT_EQ(stage.table->deleteConfirmationButton(), nullptr);

    // A row that cannot be edited offers nothing.
    EXPECT_FALSE(swipeDeleteRow(stage.harness, *stage.table, {0, 0}));
    // Another touch takes the button away and selects nothing.
    const CGRect row = stage.table->rectForRowAtIndexPath({0, 1});
    // Row 1 spans 44 to 88, so this is a stroke of 120 points to the left along y = 66. It leaves
    // the button open without pressing it.
    stage.harness.swipe({300, CGRectGetMidY(row)}, {180, CGRectGetMidY(row)});
    ASSERT_NE(stage.table->deleteConfirmationButton(), nullptr);
    // Three rows are left after the deletion, so row 2 is now the last one, titled "Row 3".
    stage.harness.tap({60, CGRectGetMidY(stage.table->rectForRowAtIndexPath({0, 2}))});
    EXPECT_EQ(stage.table->deleteConfirmationButton(), nullptr);
    EXPECT_EQ(stage.table->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(stage.takeLog(), Log{});
}

TEST(TableView, OnlyTheRowsInViewHaveCellsWhichAreReusedAsTheListScrolls) {
    TableStage stage(100);
    // Cells come into being during layout, so it is forced here; before it there might be none to
    // count.
    stage.harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(stage.table->contentSize(), (CGSize{320, 4400}));
    // Rows are 44 points tall, so the 300 points of the view reach into the seventh row: 300 / 44
    // is about 6.8.
    EXPECT_EQ(stage.table->visibleCells().size(), 7u);
    EXPECT_EQ(stage.table->cellForRowAtIndexPath({0, 50}), nullptr);

    // Selected and scrolled to the bottom of the view, as the browser shows its selection.
    stage.table->selectRowAtIndexPath(NSIndexPath{0, 50}, true, UITableViewScrollPosition::Bottom);
    // Row 50 ends at 51 * 44 = 2244, and taking off the view's 300 leaves 1944. The selection
    // asked for animation, yet the offset is expected at its end value at once.
    EXPECT_DOUBLE_EQ(stage.table->contentOffset().y, 51 * 44.0 - 300.0);
    UITableViewCell* const cell = stage.table->cellForRowAtIndexPath({0, 50});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(cell->textLabel()->text(), "Row 50");
    stage.table->scrollToRowAtIndexPath({0, 99}, UITableViewScrollPosition::Top, false);
    // Row 99 starts at 4356, but the table may not scroll past its content, so the offset stops at
    // 4400 - 300 = 4100.
    EXPECT_DOUBLE_EQ(stage.table->contentOffset().y, 4400.0 - 300.0);
    EXPECT_EQ(stage.table->indexPathsForVisibleRows().back(), (NSIndexPath{0, 99}));
    // Seven rows are in view at each stop: 0 to 6, then 44 to 50, then 93 to 99. Without reuse
    // that would take 21 cells; the limit of 9 leaves two spare.
    EXPECT_LE(stage.rows->cellsMade, 9);

    // A finger dragging up and down scrolls the rows and selects none.
    stage.harness.drag({160, 150}, {160, 250});
    // The finger moves down 100 points, which lowers the offset. At least 80 of them must count,
    // so the table may use up a little of the way before it begins to scroll.
    EXPECT_LT(stage.table->contentOffset().y, 4400.0 - 300.0 - 80.0);
    EXPECT_EQ(stage.takeLog(), Log{});
}

TEST(TableView, CellsShowTheirTextAccessoryAndSelection) {
    TableStage stage(3);
    stage.harness.window().layoutWindowIfNeeded();
    // The lookup gives null for a row without a cell, so it can be dereferenced only after the
    // layout above.
    UITableViewCell& checked = *stage.table->cellForRowAtIndexPath({0, 0});
    checked.setAccessoryType(UITableViewCellAccessoryType::Checkmark);
    stage.table->cellForRowAtIndexPath({0, 1})->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
    tapRow(stage.harness, *stage.table, {0, 2});
    const auto picture = stage.harness.picture(2);
    // The checkmark in the tint colour at the right end of the first row.
    EXPECT_GT(countOfColor(*picture, UIColor::systemBlueColor(), 0.1), 10);
    // The box takes in all pixels near this blue. Its lower edge staying above 44 therefore also
    // shows that the disclosure indicator in row 1 is not drawn in the tint colour.
    const CGRect checkBox = boundingBoxOfColor(*picture, UIColor::systemBlueColor(), 0.1);
    EXPECT_GT(CGRectGetMinX(checkBox), 320 - UITableViewCell::kAccessoryWidth - UITableViewCell::kMargin);
    EXPECT_LT(CGRectGetMaxY(checkBox), 44.0);
    // The chosen row is grey, the others white, with their titles in black.
    EXPECT_TRUE(colorAtIs(*picture, {250, 110}, UIColor::colorWithWhite(0.85, 1.0)));
    EXPECT_TRUE(colorAtIs(*picture, {250, 66}, UIColor::whiteColor()));
    // Three rows of 44 points end at 132, so the titles have to stay between the left margin and
    // that line.
    const CGRect ink = boundingBoxOfColor(*picture, UIColor::blackColor(), 0.3);
    EXPECT_GE(CGRectGetMinX(ink), UITableViewCell::kMargin - 1.0);
    EXPECT_LT(CGRectGetMaxY(ink), 132.0);
}

TEST(TableView, AnInterfaceFileMakesATableAndConnectsItsDataSourceAndDelegate) {
    // Makes the class name in the owner element below known to the loader.
    UIClassRegistry::shared().add<Rows>("TestTableRows", "NSObject");
    const std::string file = R"(<interface>
  <owner class="TestTableRows"/>
  <object class="UITableView" frame="0 0 320 300" rowHeight="60" allowsMultipleSelection="true">
    <outlet name="dataSource" destination="owner"/>
    <outlet name="delegate" destination="owner"/>
  </object>
</interface>)";
    auto rows = std::make_shared<Rows>(3);
    NibError error;
    const auto objects = Drevik::Test::loadInterfaceText(file, rows.get(), error);
    ASSERT_EQ(error.message, "");
    // The table is the first object returned, so the owner, which is passed in from here, takes no
    // place in the list.
    auto table = std::dynamic_pointer_cast<UITableView>(objects.at(0));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), rows.get());
    EXPECT_EQ(table->delegate(), rows.get());
    EXPECT_TRUE(table->allowsMultipleSelection());
    UIHarness harness({320, 300});
    harness.show(table);
    // The height of 180 is 3 rows at the file's rowHeight of 60; at 44 points it would be 132.
    EXPECT_EQ(table->contentSize(), (CGSize{320, 180}));
    EXPECT_EQ(table->backgroundColor(), UIColor::whiteColor());
}

// A controller listing three rows.
class Picker : public UITableViewController {
public:
    NSInteger numberOfRowsInSection(UITableView&, NSInteger) override { return 3; }
    // Builds a new cell at each request instead of asking the table for a used one, which is
    // enough for three rows that all fit in view.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
        return std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "");
    }
};

TEST(TableView, ATableViewControllerFeedsItsTableAndClearsTheSelectionWhenItComesBack) {
    UIHarness harness({320, 300});
    auto picker = std::make_shared<Picker>();
    harness.setRootViewController(picker);
    EXPECT_EQ(picker->tableView().numberOfRowsInSection(0), 3);
    EXPECT_EQ(picker->tableView().dataSource(), picker.get());
    tapRow(harness, picker->tableView(), {0, 1});
    EXPECT_EQ(picker->tableView().indexPathForSelectedRow(), (NSIndexPath{0, 1}));
    // Taking the controller off the screen and putting the same one back makes it appear a second
    // time, with the selection from the tap still in its table.
    harness.setRootViewController(nullptr);
    harness.setRootViewController(picker);
    EXPECT_EQ(picker->tableView().indexPathForSelectedRow(), std::nullopt);
}

}  // namespace
}  // namespace Drevik::UIKit
