// The picture picker over a collection: its content size, the item of the selected value marked,
// taps going to the delegate or into the bound parameter, and items the collection cannot give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_CollectionVwCtrlr.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "tests/controls/ControlsTestSupport.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {
namespace {

using UIKit::CGSize;
using UIKit::NSIndexPath;
using UIKit::UIColor;

// Items valued 10, 20, 30, ... with pictures "item0", "item1", ...; the positions in `missing`
// have no item.
class Steps : public Drevik_Collection {
public:
    explicit Steps(unsigned count, std::set<int> missing = {}) : count_(count), missing_(std::move(missing)) {}
    // The inverse of itemAt: 30 gives 30 / 10 - 1 = 2, while 35, 0 and, with eight items, 90 give
    // -1. Missing positions are not considered, so 40 still gives 3.
    int indexOfValue(int value) const override {
        const int position = value / 10 - 1;
        return value % 10 == 0 && position >= 0 && position < static_cast<int>(count_) ? position : -1;
    }
    // Position 2 gives the value 30 and the picture "item2". Positions outside the range and those
    // marked missing give no item.
    std::optional<Drevik_CollectionItem> itemAt(int position) const override {
        if (position < 0 || position >= static_cast<int>(count_) || missing_.count(position)) return std::nullopt;
        return Drevik_CollectionItem{(position + 1) * 10, "item" + std::to_string(position)};
    }
    // Counts the missing positions too, so the picker makes a cell for them and has to cope with
    // getting no item.
    unsigned count() const override { return count_; }

private:
    unsigned count_;
    std::set<int> missing_;
};

struct Tap {
    int identity, index, value;
};

// Records each tap as plain numbers, along with the identity of the picker that sent it.
class TapLog : public Foundation::NSObject, public Drevik_CollectionVwCtrlr_Delegate {
public:
    void Drevik_CollectionVwCtrlrDidTapItem(Drevik_CollectionVwCtrlr& picker, int index,
                                            const Drevik_CollectionItem& item) override {
        taps.push_back({picker.identity(), index, item.value});
    }
    std::vector<Tap> taps;
};

// Every change of the manager's parameters with its token and event.
class ChangeLog : public ParameterObserver {
public:
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        // The value is read during the call, so the log keeps what the parameter held at that
        // moment and not its latest value.
        changes.push_back({parameter->normalizedValue(), token, type});
    }
    struct Change {
        float value;
        Token token;
        AutomationEventType type;
    };
    std::vector<Change> changes;
};

// A picker of 8 steps whose pictures are in a bundle of the test's own, shown at its content size.
class CollectionPicker : public ControlsTest {
protected:
    // Writes the pictures to disk first, then gives the picker its collection and the bundle to
    // look in, and finally starts listening to the manager.
    CollectionPicker() {
        const std::filesystem::path images = home.path() / "Pictures" / "Images";
        std::filesystem::create_directories(images);
        // Position 3 gets a picture as well, so its error label can only come from the missing
        // item and not from a missing file.
        for (int index = 0; index < 8; ++index) {
            // Each picture has its own red share, which lets a pixel tell which one was drawn:
            // item 2 has 0.3 + 2 * 0.08 = 0.46.
            const double shade = 0.3 + index * 0.08;
            const auto picture = drawPicture({50, 50}, 1, [shade] {
                UIColor::colorWithRed(shade, 0.2, 0.6, 1).setFill();
                UIKit::UIBezierPath::bezierPathWithRect(UIKit::CGRectMake(0, 0, 50, 50)).fill();
            });
            picture->writePNGToFile((images / ("item" + std::to_string(index) + ".png")).string());
        }
        picker->setCollection(&steps);
        picker->setBundleForImage(Foundation::NSBundle::bundleWithPath((home.path() / "Pictures").string()));
        manager.addObserver(&log);
    }
    // Runs before the members are destroyed. The log is declared last and goes first, so without
    // this the manager would still point to it while being destroyed itself.
    ~CollectionPicker() override { manager.removeObserver(&log); }

    // Needs the collection to be set already, because the size is computed from it. Bind the
    // parameter or set the selection beforehand if the first layout is to mark it.
    void showPicker() {
        const CGSize size = picker->contentSize();
        picker->view()->setFrame(UIKit::CGRectMake(10, 10, size.width, size.height));
        harness.show(picker->view());
        // Forces the layout now, so the cells and the marked item can be inspected straight away.
        harness.window().layoutWindowIfNeeded();
    }
    // Used after showPicker has laid the cells out; a cell of another class would make the cast
    // throw std::bad_cast.
    Drevik_CollectionViewCell& cell(int item) const {
        return dynamic_cast<Drevik_CollectionViewCell&>(
            *picker->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }

    // Eight items with position 3 missing. Declared before the picker, which is given a pointer to
    // it, so it is destroyed after the picker.
    Steps steps{8, {3}};
    std::shared_ptr<Drevik_CollectionVwCtrlr> picker = std::make_shared<Drevik_CollectionVwCtrlr>();
    // Declared before the parameter, whose constructor takes its address.
    ParameterManager manager{"Test", 1};
    Parameter_UInt kind{&manager, 1, "K", "K", 0, 0, 127, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    ChangeLog log;
};

TEST_F(CollectionPicker, ItsContentSizeShowsSixCellsAndHalfOfTheNextWhenThereAreMore) {
    const Drevik_CollectionVwCtrlr empty;
    // With no items only the fixed 15 points of width remain.
    EXPECT_EQ(empty.contentSize(), (CGSize{15, 70}));
    EXPECT_EQ(empty.numOfItems(), 0u);
    EXPECT_EQ(empty.valueToIndex(10), -1);
    EXPECT_EQ(empty.itemFromIndex(0), std::nullopt);
    struct Case {
        unsigned items;
        double cells;
    };
    // Six and seven are the two sides of the limit: six items give 60 * 6 + 15 = 375, seven give
    // 60 * 6.5 + 15 = 405, and forty are no wider than seven.
    for (const Case& shown : {Case{1, 1}, Case{6, 6}, Case{7, 6.5}, Case{40, 6.5}}) {
        const Steps collection(shown.items);
        Drevik_CollectionVwCtrlr sized;
        sized.setCollection(&collection);
        EXPECT_EQ(sized.contentSize(), (CGSize{60 * shown.cells + 15, 70})) << shown.items;
    }
}

TEST_F(CollectionPicker, WithoutACollectionItShowsNoCellsAndMarksNothing) {
    picker->setCollection(nullptr);
    // A selected value with no collection to look it up in must not mark a cell or fail during
    // layout.
    picker->setSelectedValue(20);
    showPicker();
    EXPECT_TRUE(picker->collectionView()->visibleCells().empty());
    EXPECT_TRUE(picker->collectionView()->indexPathsForSelectedItems().empty());
}

TEST_F(CollectionPicker, TheBoundParametersItemIsMarkedAndScrolledToTheMiddle) {
    // Set before binding and showing, so the first layout already has to find the item: 50 is at
    // position 4.
    kind.setValue(50u, 0, AutomationEventType::NO_GESTURE);
    picker->setParameter(&kind);
    showPicker();
    UIKit::UICollectionView& collection = *picker->collectionView();
    EXPECT_EQ(picker->selectedValue(), 50);
    // The pair is section and item; the picker has its one section at 0.
    ASSERT_EQ(collection.indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 4}}));
    const UIKit::CGRect marked = collection.frameForItemAtIndexPath({0, 4});
    // The frame is in the scrolled content's coordinates. Taking off the content offset gives the
    // place in the visible part, which must be its middle to within a point.
    EXPECT_NEAR(marked.origin.x + marked.size.width / 2 - collection.contentOffset().x,
                collection.bounds().size.width / 2, 1);
    EXPECT_EQ(cell(4).imageVw().layer().borderWidth(), 2);
    EXPECT_EQ(cell(4).imageVw().layer().borderColor(), UIColor::redColor());
    EXPECT_EQ(cell(5).imageVw().layer().borderWidth(), 0);
    EXPECT_EQ(cell(5).layer().borderWidth(), 0);  // only the marked picture has a border
    EXPECT_EQ(cell(4).value(), 50u);
    EXPECT_EQ(collection.backgroundColor(), UIColor::darkGrayColor());
    EXPECT_EQ(cell(4).backgroundColor(), UIColor::darkGrayColor());
    // The parameter moved elsewhere is marked at the next layout.
    kind.setValue(20u, 0, AutomationEventType::NO_GESTURE);
    // The test asks for a layout itself, as that is when the picker takes up the parameter's new
    // value.
    picker->view()->setNeedsLayout();
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(collection.indexPathsForSelectedItems(), (std::vector<NSIndexPath>{{0, 1}}));
}

TEST_F(CollectionPicker, AnItemTheCollectionCannotGiveShowsItsRowAsAnError) {
    showPicker();
    Drevik_CollectionViewCell& missing = cell(3);
    EXPECT_FALSE(missing.label().isHidden());
    // The number is the position, 3, and not the value 40 that the item would have had.
    EXPECT_EQ(missing.label().text(), "ERROR(3)");
    EXPECT_EQ(missing.imageVw().image(), nullptr);
    EXPECT_TRUE(cell(2).label().isHidden());
    ASSERT_NE(cell(2).imageVw().image(), nullptr);
    // Its picture, cropped to the rounded cell; the marked one framed.
    picker->setSelectedValue(20);
    const auto picture = harness.picture(2);
    // A null target converts to the window's coordinates, which are the ones the picture is probed
    // in.
    const UIKit::CGRect shown = cell(2).convertRectToView(cell(2).bounds(), nullptr);
    EXPECT_TRUE(
        colorAtIs(*picture, {shown.origin.x + 25, shown.origin.y + 25}, UIColor::colorWithRed(0.46, 0.2, 0.6, 1)));
    // One point from the left edge an unmarked cell still shows its picture, which is where the
    // marked cell below shows its red frame, two points wide.
    EXPECT_TRUE(
        colorAtIs(*picture, {shown.origin.x + 1, shown.origin.y + 25}, UIColor::colorWithRed(0.46, 0.2, 0.6, 1)));
    const UIKit::CGRect marked = cell(1).convertRectToView(cell(1).bounds(), nullptr);
    EXPECT_TRUE(colorAtIs(*picture, {marked.origin.x + 1, marked.origin.y + 25}, UIColor::redColor()));
    // A tap there does nothing.
    ASSERT_TRUE(tapItem(harness, *picker->collectionView(), {0, 3}));
    EXPECT_TRUE(log.changes.empty());
    // The earlier selection survives the tap, as there is no item to take a value from.
    EXPECT_EQ(picker->selectedValue(), 20);
    if (const char* kept = std::getenv("DREVIK_TEST_PICTURES"); kept != nullptr && *kept != '\0') {
        EXPECT_TRUE(picture->writePNGToFile(std::string(kept) + "/collection-picker.png"));
    }
}

// With both a delegate and a parameter set, the tap goes to the delegate alone; once the delegate
// is taken away, the same kind of tap sets the parameter.
TEST_F(CollectionPicker, ATapGoesToTheDelegateBeforeTheParameterAndWithoutOneIntoIt) {
    const auto taps = std::make_shared<TapLog>();
    picker->setDelegate(taps.get());
    picker->setParameter(&kind);
    picker->setIdentity(7);
    showPicker();
    ASSERT_TRUE(tapItem(harness, *picker->collectionView(), {0, 2}));
    ASSERT_EQ(taps->taps.size(), 1u);
    EXPECT_EQ(taps->taps[0].identity, 7);
    EXPECT_EQ(taps->taps[0].index, 2);
    EXPECT_EQ(taps->taps[0].value, 30);
    // The picker moves its own selection even though the parameter was left unchanged.
    EXPECT_EQ(picker->selectedValue(), 30);
    EXPECT_TRUE(log.changes.empty());

    picker->setDelegate(nullptr);
    ASSERT_TRUE(tapItem(harness, *picker->collectionView(), {0, 4}));
    // The log was empty up to here, so this single entry belongs to the second tap.
    ASSERT_EQ(log.changes.size(), 1u);
    // The parameter runs from 0 to 127, so the item's value of 50 is heard as 50 / 127, about
    // 0.394.
    EXPECT_FLOAT_EQ(log.changes[0].value, 50 / 127.0f);
    EXPECT_EQ(log.changes[0].token, ParameterObserver::TOKEN_SCREEN_COMMAND);
    EXPECT_EQ(log.changes[0].type, AutomationEventType::SET_VALUE);
    EXPECT_EQ(picker->selectedValue(), 50);
}

}  // namespace
}  // namespace Drevik::Test
