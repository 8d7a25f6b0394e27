/*
 * Checks a collection view's flow layout, selection and scrolling, mostly on a picker that shows a
 * single horizontal line. The view asks an Items object for its cells and reports selection to it,
 * and that object logs the delegate calls. The cells log their own marking in a separate list that
 * all of them share. Comparing the two logs shows the order of calls, and which steps reach the
 * delegate and which only the cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UICollectionView.hpp"
#include "tests/ui_support/ScreenHarness.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

using Test::tapItem;
using Test::UIHarness;
using Log = std::vector<std::string>;

// The collection view creates the cells itself from the registered class, so a test cannot hand
// them a log of its own. Being static, the list outlives each stage.
std::vector<std::string>& cellLog() {
    static std::vector<std::string> log;
    return log;
}

// A picture cell that writes down how it is marked.
class MarkedCell : public UICollectionViewCell {
public:
    using UICollectionViewCell::UICollectionViewCell;
    void setSelected(bool selected) override {
        UICollectionViewCell::setSelected(selected);
        cellLog().push_back((selected ? "mark " : "unmark ") + std::to_string(item));
    }
    // Stays -1 until the data source fills the cell in, so a cell marked before that would log
    // "mark -1".
    int item = -1;
};

class Items : public NSObject, public UICollectionViewDataSource, public UICollectionViewDelegate {
public:
    explicit Items(int count) : count(count) {}

    NSInteger numberOfItemsInSection(UICollectionView&, NSInteger) override { return count; }
    std::shared_ptr<UICollectionViewCell> cellForItemAtIndexPath(UICollectionView& collection,
                                                                 const NSIndexPath& indexPath) override {
        // The cast is not checked at run time, so the class registered under this identifier has
        // to be MarkedCell.
        auto cell = std::static_pointer_cast<MarkedCell>(
            collection.dequeueReusableCellWithReuseIdentifier("CollectionVwCell", indexPath));
        // A reused cell still carries the number of its former item, so it is set each time one is
        // handed out.
        cell->item = static_cast<int>(indexPath.item());
        return cell;
    }
    bool shouldSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) override {
        log.push_back("should " + std::to_string(indexPath.item()));
        // refused starts at -1, which matches no item, so each one may be selected until a test
        // names one.
        return indexPath.item() != refused;
    }
    void didSelectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) override {
        log.push_back("didSelect " + std::to_string(indexPath.item()));
    }
    void didDeselectItemAtIndexPath(UICollectionView&, const NSIndexPath& indexPath) override {
        log.push_back("didDeselect " + std::to_string(indexPath.item()));
    }

    int count;
    NSInteger refused = -1;
    Log log;
};

// The item selector's picker: one horizontal line of 50-point cells in a 435 x 70 popover.
struct PickerStage {
    explicit PickerStage(int count) : harness({600, 200}), items(std::make_shared<Items>(count)) {
        auto layout = std::make_shared<UICollectionViewFlowLayout>();
        layout->setItemSize({50, 50});
        layout->setMinimumInteritemSpacing(10);
        layout->setMinimumLineSpacing(10);
        // The order is top, left, bottom, right: the line starts 10 points in and ends 5 points
        // after its last item.
        layout->setSectionInset(UIEdgeInsetsMake(5, 10, 5, 5));
        layout->setScrollDirection(UICollectionViewScrollDirection::Horizontal);
        collection = std::make_shared<UICollectionView>(CGRectMake(0, 0, 435, 70), layout);
        collection->setDataSource(items.get());
        collection->setDelegate(items.get());
        collection->setBounces(false);
        collection->registerClass<MarkedCell>("CollectionVwCell");
        // Showing the view comes after the data source, delegate and cell class are set, so its
        // first layout can already ask for cells.
        harness.show(collection);
        // Drops whatever an earlier test or the first layout has logged.
        cellLog().clear();
    }

    UIHarness harness;
    // Held here because the collection view is given only raw pointers to it.
    std::shared_ptr<Items> items;
    std::shared_ptr<UICollectionView> collection;
};

TEST(CollectionView, AHorizontalFlowLayoutIsOneLineWhoseLengthIsTheContentSize) {
    PickerStage stage(28);
    // Left inset, 28 cells, 27 gaps and right inset make 1685.
    EXPECT_EQ(stage.collection->contentSize(), (CGSize{10 + 28 * 50 + 27 * 10 + 5, 70}));
    EXPECT_EQ(stage.collection->frameForItemAtIndexPath({0, 6}), CGRectMake(370, 5, 50, 50));
    // Item 7 starts at 430, just inside the width of 435, so items 0 to 7 are in view.
    EXPECT_EQ(stage.collection->visibleCells().size(), 8u);

    // Lines across a vertical layout hold as many items as fit.
    UICollectionViewFlowLayout grid;
    grid.setItemSize({90, 40});
    grid.setSectionInset(UIEdgeInsetsMake(10, 10, 10, 10));
    // Two sections of 7 and 2 items. Three cells and two gaps take 290 of the 300 points between
    // the insets and a fourth does not fit, so the sections need three lines and one.
    const auto result = grid.layout({7, 2}, {320, 500});
    EXPECT_EQ(result.frames[0][2], CGRectMake(210, 10, 90, 40));
    EXPECT_EQ(result.frames[0][3], CGRectMake(10, 60, 90, 40));
    // Section 0 ends at 10 + 120 + 20 + 10 = 160, and the top inset of section 1 puts its first
    // item at 170.
    EXPECT_EQ(result.frames[1][0], CGRectMake(10, 10 + 3 * 40 + 2 * 10 + 10 + 10, 90, 40));
    EXPECT_EQ(result.contentSize, (CGSize{320, (10 + 3 * 40 + 2 * 10 + 10) + (10 + 40 + 10)}));
}

TEST(CollectionView, SelectingWithoutScrollingAndThenCentringBringsTheItemToTheMiddle) {
    PickerStage stage(28);
    stage.collection->selectItemAtIndexPath(NSIndexPath{0, 20}, false, UICollectionViewScrollPositionNone);
    EXPECT_EQ(stage.collection->contentOffset(), CGPointZero);
    EXPECT_EQ(stage.collection->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 20}}));
    stage.collection->scrollToItemAtIndexPath({0, 20}, UICollectionViewScrollPositionCenteredHorizontally, false);
    // Item 20 starts at 10 + 20 * 60 = 1210 and its middle is at 1235; less half the width, 217.5,
    // that gives 1017.5.
    EXPECT_DOUBLE_EQ(stage.collection->contentOffset().x, 10 + 20 * 60 + 25 - 435 / 2.0);
    // The cell that comes into view is marked as it is handed out.
    EXPECT_EQ(cellLog(), Log{"mark 20"});
    ASSERT_NE(stage.collection->cellForItemAtIndexPath({0, 20}), nullptr);
    EXPECT_TRUE(stage.collection->cellForItemAtIndexPath({0, 20})->isSelected());
    // Near the end the line stops at its last item.
    stage.collection->scrollToItemAtIndexPath({0, 27}, UICollectionViewScrollPositionCenteredHorizontally, false);
    // Centring item 27 would take an offset of 1437.5, but the content ends at 1685, so 1250 is
    // the furthest it goes.
    EXPECT_DOUBLE_EQ(stage.collection->contentOffset().x, 1685 - 435);
    // Selecting and scrolling from code neither asks nor tells the delegate.
    EXPECT_EQ(stage.items->log, Log{});
}

TEST(CollectionView, ATapSelectsTheItemWithTheDelegateToldAndTheCellsMarked) {
    PickerStage stage(28);
    ASSERT_TRUE(tapItem(stage.harness, *stage.collection, {0, 2}));
    ASSERT_TRUE(tapItem(stage.harness, *stage.collection, {0, 3}));
    // The selected item tapped again is chosen again.
    ASSERT_TRUE(tapItem(stage.harness, *stage.collection, {0, 3}));
    // The old item is let go only after the new one is allowed, and before the new one is
    // reported. The third tap has nothing to let go.
    EXPECT_EQ(stage.items->log,
              (Log{"should 2", "didSelect 2", "should 3", "didDeselect 2", "didSelect 3", "should 3", "didSelect 3"}));
    // The third tap adds no mark, since that cell is already selected.
    EXPECT_EQ(cellLog(), (Log{"mark 2", "unmark 2", "mark 3"}));
    stage.items->log.clear();
    stage.items->refused = 4;
    tapItem(stage.harness, *stage.collection, {0, 4});
    // A refusal ends the matter after the question, and the earlier choice of item 3 stays.
    EXPECT_EQ(stage.items->log, Log{"should 4"});
    EXPECT_EQ(stage.collection->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 3}}));

    // With several allowed, a tap on a chosen item lets it go.
    stage.items->log.clear();
    // Item 3 is still selected when the mode changes, so tapping 5 adds to it and tapping 3 then
    // removes it without a "should" question.
    stage.collection->setAllowsMultipleSelection(true);
    tapItem(stage.harness, *stage.collection, {0, 5});
    tapItem(stage.harness, *stage.collection, {0, 3});
    EXPECT_EQ(stage.items->log, (Log{"should 5", "didSelect 5", "didDeselect 3"}));
    EXPECT_EQ(stage.collection->indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 5}}));
}

TEST(CollectionView, APanScrollsTheLineAndChoosesNothing) {
    PickerStage stage(28);
    stage.harness.drag({300, 30}, {100, 30});
    // The drag covers 200 points to the left, and more than 150 of them have to reach the offset.
    EXPECT_GT(stage.collection->contentOffset().x, 150.0);
    EXPECT_EQ(stage.items->log, Log{});
    EXPECT_TRUE(stage.collection->indexPathsForSelectedItems().empty());
    // Reloading asks for the cells again and clears the choice.
    tapItem(stage.harness, *stage.collection, {0, 6});
    stage.collection->reloadData();
    EXPECT_TRUE(stage.collection->indexPathsForSelectedItems().empty());
    EXPECT_FALSE(stage.collection->visibleCells().empty());
}

}  // namespace
}  // namespace Drevik::UIKit
