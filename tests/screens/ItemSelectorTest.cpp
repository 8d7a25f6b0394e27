// The item selector over the real core and engine, in a popover over a plain screen: what it
// marks, what a tap writes, its cells and its content size.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Parameter.hpp"
#include "engine/ParameterObserver.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_Basic_ViewController.hpp"
#include "screens/editors/ItemSelectorVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/BoundScreen.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::ChangeRecorder;
using Test::colorAt;
using Test::colorsMatch;
using Test::tapItem;
using Test::topPresentedController;

// The ids the selector is opened with, each beside a category that picks the catalog to show.
constexpr int OSC_A_TYPE = 11100;
constexpr int NOISE_TYPE = 12100;
constexpr int FILTER_A_TYPE = 15100;
constexpr int ROUTING = 10100;
constexpr int FILTER_A_FREQ = 15110;  // a float
constexpr int ACTIVE_VOICES = 10001;  // unsigned, 0..100
// This is an item's id, not its place: the oscillator catalog holds id 24 at item 6. The two
// numbers differ on purpose here, so that a selector marking by id instead of by position would
// fail.
constexpr unsigned SYNC_SAW = 24;     // the seventh oscillator picture

// A bare screen that does nothing but present the popover; its view is large enough to hold the
// anchor and the line of cells beside it.
class Opener : public Drevik_Basic_ViewController {
public:
    void loadView() override { setView(std::make_shared<UIView>(CGRectMake(0, 0, 1024, 573))); }
};

class ItemSelectorTest : public Test::ScreenTest {
protected:
    // The opener has to be on screen before the anchor is added, since the popover is later
    // attached to the anchor inside the opener's view.
    ItemSelectorTest() : opener(show(std::make_shared<Opener>())) {
        anchor = std::make_shared<UIView>(CGRectMake(20, 260, 50, 50));
        opener->view()->addSubview(anchor);
    }

    // The selector for the parameter, open at the middle of the screen, a line of 10.5 cells.
    std::shared_ptr<ItemSelectorVwCtrlr> open(int category, int paramID) {
        // The selector works out its own content size before it is presented, so the popover is as
        // wide as 10.5 cells; the half cell leaves the line cut off at its edge. The anchor goes
        // in as a plain pointer, and the fixture keeps it alive.
        auto selector = std::make_shared<ItemSelectorVwCtrlr>(core(), category, paramID);
        opener->popoverViewController(selector, selector->frameSizeForRows(10.5f, 1.0f), anchor.get(), {},
                                      UIPopoverArrowDirectionLeft | UIPopoverArrowDirectionRight, UIColor::grayColor());
        // Cells exist only after a layout, so without this pass the lookups by item that follow
        // would find none.
        harness.window().layoutWindowIfNeeded();
        return selector;
    }
    static std::vector<NSInteger> selectedItems(const ItemSelectorVwCtrlr& selector) {
        std::vector<NSInteger> items;
        for (const NSIndexPath& path : selector.collectionView()->indexPathsForSelectedItems()) {
            items.push_back(path.item());
        }
        return items;
    }
    // Returns null when the collection view has no cell for the item at the moment, as for one
    // scrolled out of sight, so callers scroll there first or check the result.
    static ItemSelectorCellView* cellAt(const ItemSelectorVwCtrlr& selector, NSInteger item) {
        return dynamic_cast<ItemSelectorCellView*>(
            selector.collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    // Writes as the host, so the change can't be mistaken for one made by the selector, which
    // carries the screen command token. A parameter that isn't an unsigned integer makes the
    // reference cast throw and the test fail.
    void setType(int id, unsigned value) {
        dynamic_cast<Parameter_UInt&>(parameter(id))
            .setValue(value, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    }

    std::shared_ptr<Opener> opener;
    std::shared_ptr<UIView> anchor;
};

TEST_F(ItemSelectorTest, MarksTheParametersItemAtItsCatalogPositionAndCentresIt) {
    setType(OSC_A_TYPE, SYNC_SAW);
    const auto selector = open(0, OSC_A_TYPE);

    EXPECT_EQ(selectedItems(*selector), std::vector<NSInteger>{6});
    ItemSelectorCellView* marked = cellAt(*selector, 6);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->typeID(), SYNC_SAW);
    EXPECT_EQ(marked->imageVw()->layer().borderWidth(), 2.0);
    EXPECT_EQ(marked->imageVw()->layer().borderColor(), UIColor::colorWithRed(1.0, 0.8, 0.0, 0.8));
    // Cells out of sight have no view to look at, so the check that no other cell is framed covers
    // the visible ones.
    for (UICollectionViewCell* cell : selector->collectionView()->visibleCells()) {
        if (cell != marked) EXPECT_EQ(static_cast<ItemSelectorCellView*>(cell)->imageVw()->layer().borderWidth(), 0.0);
    }

    // Centred: the marked cell sits in the middle of the line.
    UICollectionView& line = *selector->collectionView();
    // The item's frame is in the coordinates of the whole content; taking off the scroll offset
    // gives its place within the visible line.
    const CGRect frame = line.frameForItemAtIndexPath(NSIndexPath::indexPathForItem(6, 0));
    EXPECT_NEAR(CGRectGetMidX(frame) - line.contentOffset().x, line.bounds().size.width / 2.0, 0.5);

    // The amber frame shows on screen at the cell's edge.
    const CGPoint edge = line.convertPointToView(CGPointMake(CGRectGetMidX(frame), frame.origin.y + 0.5), nullptr);
    // The border is two points wide, so half a point below the cell's top edge lies within it. Its
    // colour has an alpha of 0.8 and blends with what is beneath, hence the opaque reference
    // colour and the wide tolerance.
    EXPECT_TRUE(colorsMatch(colorAt(*harness.picture(2), edge), UIColor::colorWithRed(1.0, 0.8, 0.0, 1.0), 0.25))
        << "at " << edge.x << ", " << edge.y;
}

TEST_F(ItemSelectorTest, AValueNoItemHasMarksNothing) {
    // 0.5 is 63.5 steps, which rounds to 64: no oscillator type. (The type parameters stop at the
    // last type, so a wider unsigned parameter holds the value.)
    parameter(ACTIVE_VOICES).setNormalizedValue(0.5f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
    // Confirms that the parameter really holds step 64 before the selector opens; otherwise an
    // empty selection could come from some other value.
    ASSERT_EQ(parameter(ACTIVE_VOICES).normalizedValue(), 64.0f / 127.0f);
    const auto selector = open(0, ACTIVE_VOICES);
    EXPECT_TRUE(selectedItems(*selector).empty());
    // With no item to centre, the line stays at its start.
    EXPECT_EQ(selector->collectionView()->contentOffset().x, 0.0);
}

TEST_F(ItemSelectorTest, ATapWritesTheItemsIdAsAScreenCommandAndTheSelectorStaysOpen) {
    // Starting from type 0 makes the tap on item 5 a real change of value.
    setType(FILTER_A_TYPE, 0);
    const auto selector = open(2, FILTER_A_TYPE);
    // Created after the type is set and the selector is open, so what it records comes from the
    // taps.
    ChangeRecorder changes(engine().parameterManager());

    const Cendrova::DeviceItem& comb = engine().filterItemCatalog.at(5);
    ASSERT_TRUE(tapItem(harness, *selector->collectionView(), NSIndexPath::indexPathForItem(5, 0)));

    // The item's id is written as a step out of 127, not as its position 5. The division is done
    // in double and then narrowed, so the two floats can be compared exactly.
    EXPECT_EQ(engine().parameters.filter1.TYPE.normalizedValue(), static_cast<float>(comb.id / 127.0));
    ASSERT_EQ(changes.of(FILTER_A_TYPE).size(), 1u);
    EXPECT_EQ(changes.of(FILTER_A_TYPE)[0].token, ParameterObserver::TOKEN_SCREEN_COMMAND);
    EXPECT_EQ(changes.of(FILTER_A_TYPE)[0].type, AutomationEventType::SET_VALUE);
    EXPECT_EQ(topPresentedController(harness), selector.get());
    EXPECT_EQ(selectedItems(*selector), std::vector<NSInteger>{5});
    EXPECT_EQ(cellAt(*selector, 5)->imageVw()->layer().borderWidth(), 2.0);

    // The same item again writes the same id, which the parameter takes as no change.
    ASSERT_TRUE(tapItem(harness, *selector->collectionView(), NSIndexPath::indexPathForItem(5, 0)));
    EXPECT_EQ(changes.of(FILTER_A_TYPE).size(), 1u);
}

TEST_F(ItemSelectorTest, ShowsEveryItemOfItsCatalogAsItsPicture) {
    struct Case {
        int category, paramID;
        unsigned count;
    };
    // Routing appears twice: category 3 shows its 20 items, while category 4 has an empty catalog,
    // which must give an empty line and not fail.
    for (const Case& c : {Case{0, OSC_A_TYPE, 28}, Case{1, NOISE_TYPE, 7}, Case{2, FILTER_A_TYPE, 7},
                          Case{3, ROUTING, 20}, Case{4, ROUTING, 0}}) {
        SCOPED_TRACE(c.category);
        const auto selector = open(c.category, c.paramID);
        UICollectionView& line = *selector->collectionView();
        ASSERT_EQ(line.numberOfItemsInSection(0), static_cast<NSInteger>(c.count));
        for (unsigned item = 0; item < c.count; ++item) {
            // A line of 10.5 cells can't show 28 items at once. Each item is scrolled to and laid
            // out first, since its cell is made only when it comes into view.
            line.scrollToItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0), UICollectionViewScrollPositionNone,
                                         false);
            line.layoutIfNeeded();
            ItemSelectorCellView* cell = cellAt(*selector, item);
            ASSERT_NE(cell, nullptr) << item;
            EXPECT_EQ(cell->typeID(), selector->catalog().at(item).id);
            EXPECT_NE(cell->imageVw()->image(), nullptr) << selector->catalog().at(item).name;
            EXPECT_TRUE(cell->label()->isHidden());
        }
        // The opener can present one controller at a time, so this selector has to go before the
        // next case opens its own.
        opener->dismissViewControllerAnimated(false, nullptr);
    }
}

TEST_F(ItemSelectorTest, BindsOnlyAnUnsignedIntegerParameter) {
    for (const int id : {FILTER_A_FREQ, 9999}) {
        const auto selector = std::make_shared<ItemSelectorVwCtrlr>(core(), 2, id);
        EXPECT_EQ(selector->parameter(), nullptr) << id;
    }
    // The selector points at the engine's own parameter object and not at a copy, which is why
    // addresses are compared and why the pointer outlives the temporary selector.
    EXPECT_EQ(std::make_shared<ItemSelectorVwCtrlr>(core(), 2, FILTER_A_TYPE)->parameter(),
              &engine().parameters.filter1.TYPE);

    // Shown anyway, it marks nothing and a tap writes nothing.
    const float before = parameter(FILTER_A_FREQ).normalizedValue();
    // The filter catalog is shown although the parameter is a float, so there is a cell to tap
    // while nothing is bound to take the value.
    const auto selector = open(2, FILTER_A_FREQ);
    ASSERT_TRUE(tapItem(harness, *selector->collectionView(), NSIndexPath::indexPathForItem(1, 0)));
    EXPECT_EQ(parameter(FILTER_A_FREQ).normalizedValue(), before);
}

TEST_F(ItemSelectorTest, TheContentSizeIsALineOfCellsWithTheirSpacingAndInsets) {
    ItemSelectorVwCtrlr selector(core(), 1, NOISE_TYPE);
    // The expected widths follow cells × (cell width + 10) + 15, and the heights rows × cell
    // height + (rows − 1) × 10 + 20. Seven cells of the default 50 by 50 give 7 × 60 + 15 = 435 by
    // 70.
    EXPECT_EQ(selector.frameSizeForRows(7.0f, 1.0f), CGSizeMake(435, 70));
    selector.setCellSize(CGSizeMake(100, 75));
    EXPECT_EQ(selector.frameSizeForRows(5.5f, 1.0f), CGSizeMake(620, 95));
    selector.setCellSize(CGSizeMake(66, 66));
    EXPECT_EQ(selector.frameSizeForRows(10.5f, 1.0f), CGSizeMake(813, 86));
    // Three rows add two gaps between them: 3 × 66 + 2 × 10 + 20 = 238, and the width is 2 × 76 +
    // 15 = 167.
    EXPECT_EQ(selector.frameSizeForRows(2.0f, 3.0f), CGSizeMake(167, 238));
}

}  // namespace
}  // namespace Drevik
