/*
 * Shows a collection of pictures as a scrolling line of cells, one of which can be selected, and
 * reports the user's choice. Values and positions are separate: selectedValue_ holds an item's
 * value, and the collection translates it to a position when the view has to show it. A parameter,
 * if set, supplies the value at each layout pass; a tap goes to the delegate or, without one, back
 * to the parameter. The collection view exists from viewDidLoad on, so a value set earlier is kept
 * and shown later.
 */
#include "controls/Drevik_CollectionVwCtrlr.hpp"

#include <cstdio>

#include "controls/ControlArithmetic.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// A negative value would wrap around to the top of an unsigned range.
unsigned unsignedValueOf(const Drevik_CollectionItem& item) {
    // For example, -3 becomes 0 and 7 stays 7.
    return item.value < 0 ? 0u : static_cast<unsigned>(item.value);
}

}  // namespace

// ---- The cell

Drevik_CollectionViewCell::Drevik_CollectionViewCell(const CGRect& frame) : UICollectionViewCell(frame) {
    label_ = std::make_shared<UILabel>(bounds());
    label_->setHidden(true);
    label_->setFont(UIFont::systemFontOfSize(kLabelFontSize));
    label_->setTextAlignment(NSTextAlignment::Center);
    // Legible on the cells' dark ground.
    label_->setTextColor(UIColor::whiteColor());
    contentView()->addSubview(label_);
    // Added after the label and with the same frame, so it lies on top: the label can be seen
    // where there is no picture.
    imageVw_ = std::make_shared<UIImageView>(bounds());
    // Aspect fill lets a picture reach beyond its frame; clipping cuts it to the frame and the
    // rounded corners.
    imageVw_->setClipsToBounds(true);
    imageVw_->layer().setCornerRadius(kPictureCornerRadius);
    imageVw_->layer().setMaskedCorners(kCALayerAllCorners);
    imageVw_->setContentMode(UIViewContentMode::ScaleAspectFill);
    contentView()->addSubview(imageVw_);
}

void Drevik_CollectionViewCell::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_CollectionViewCell>("Drevik_CollectionViewCell", "UICollectionViewCell");
}

void Drevik_CollectionViewCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    CALayer& picture = imageVw_->layer();
    // The border is on the picture's layer, so it follows the rounded corners. Width and colour
    // are the ones stored in the cell at the time of this call.
    picture.setBorderWidth(selected ? selectedBorderWidth_ : 0);
    picture.setBorderColor(selected ? selectedBorderColor_ : UIColor::clearColor());
}

void Drevik_CollectionViewCell::layoutSubviews() {
    // The base class goes first, so that the content view's bounds are settled before both
    // subviews are stretched over them.
    UICollectionViewCell::layoutSubviews();
    label_->setFrame(contentView()->bounds());
    imageVw_->setFrame(contentView()->bounds());
}

// ---- The picker

Drevik_CollectionVwCtrlr::Drevik_CollectionVwCtrlr() = default;

void Drevik_CollectionVwCtrlr::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_CollectionVwCtrlr>("Drevik_CollectionVwCtrlr", "UIViewController");
}

CGSize Drevik_CollectionVwCtrlr::frameSizeForRows(float rows, float lines) const {
    // rows counts the cells side by side and lines those on top of each other; both may be
    // fractions. Each cell brings one spacing with it: three cells of width 40 with spacing 10 and
    // insets of 5 on both sides need 50 * 3 + 10 = 160.
    return {(cellSize_.width + cellSpacing_) * rows + edgeInsets_.left + edgeInsets_.right,
            (cellSize_.height + cellSpacing_) * lines + edgeInsets_.top + edgeInsets_.bottom};
}

CGSize Drevik_CollectionVwCtrlr::contentSize() const {
    const unsigned items = numOfItems();
    // When the items do not all fit, half a cell more is shown, a visible sign that the line
    // scrolls. With room for 4, ten items give 4.5 cells and three items give 3.
    const float rows =
        items > numOfItemsToDisplay_ ? static_cast<float>(numOfItemsToDisplay_) + 0.5f : static_cast<float>(items);
    return frameSizeForRows(rows, 1);
}

unsigned Drevik_CollectionVwCtrlr::numOfItems() const { return collection_ ? collection_->count() : 0; }

int Drevik_CollectionVwCtrlr::valueToIndex(int value) const {
    // Without a collection the answer is -1, which updateSelect takes as no position.
    return collection_ ? collection_->indexOfValue(value) : -1;
}

std::optional<Drevik_CollectionItem> Drevik_CollectionVwCtrlr::itemFromIndex(int index) const {
    return collection_ ? collection_->itemAt(index) : std::nullopt;
}

void Drevik_CollectionVwCtrlr::setSelectedValue(int value) {
    // Stored even if the collection has no such value or the view is not loaded; later calls of
    // updateSelect try again.
    selectedValue_ = value;
    updateSelect();
}

void Drevik_CollectionVwCtrlr::updateSelect() {
    if (!collectionView_) return;
    const int position = valueToIndex(selectedValue_);
    // An unknown value leaves the current selection and scroll position as they are.
    if (position < 0) return;
    const NSIndexPath item = NSIndexPath::indexPathForItem(position, 0);
    // In UIKit, selecting from code does not call didSelectItemAtIndexPath, so showing a value
    // does not report it back as a tap.
    collectionView_->selectItemAtIndexPath(item, false, UICollectionViewScrollPositionNone);
    collectionView_->scrollToItemAtIndexPath(item, UICollectionViewScrollPositionCenteredHorizontally, false);
}

std::shared_ptr<UICollectionView> addCollectionLine(UIView& root, const CollectionLine& line,
                                                    UICollectionViewDelegate* delegate,
                                                    UICollectionViewDataSource* dataSource) {
    // The root is made clear, so the background seen is the one the line gives its collection
    // view.
    root.setBackgroundColor(UIColor::clearColor());
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(line.cellSize);
    // Both spacings get the same value, so the gaps between cells do not depend on the scroll
    // direction.
    layout->setMinimumInteritemSpacing(line.cellSpacing);
    layout->setMinimumLineSpacing(line.cellSpacing);
    layout->setSectionInset(line.edgeInsets);
    layout->setScrollDirection(line.scrollDirection);
    const CGSize size = root.bounds().size;
    // The root's size at this moment is just a start; the autoresizing mask below makes the
    // collection view follow later changes.
    auto collectionView = std::make_shared<UICollectionView>(CGRectMake(0, 0, size.width, size.height), layout);
    collectionView->setDelegate(delegate);
    collectionView->setDataSource(dataSource);
    collectionView->setBounces(false);
    collectionView->setAllowsMultipleSelection(false);
    collectionView->setBackgroundColor(line.backgroundColor);
    collectionView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root.addSubview(collectionView);
    return collectionView;
}

void Drevik_CollectionVwCtrlr::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The braces fill CollectionLine by position, so their order has to follow its fields.
    collectionView_ = addCollectionLine(
        *view(), {cellSize_, cellSpacing_, edgeInsets_, scrollDirection_, cellBackgroundColor_}, this, this);
    // The identifier has to be registered before the first cell is dequeued with it in
    // cellForItemAtIndexPath.
    collectionView_->registerClass<Drevik_CollectionViewCell>(Drevik_CollectionViewCell::kReuseIdentifier);
}

void Drevik_CollectionVwCtrlr::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // The parameter is read again at every layout pass and replaces whatever value was selected
    // before.
    if (parameter_) {
        setSelectedValue(ControlArithmetic::unsignedIntegerFromNormalized(parameter_->normalizedValue()));
    }
    // Needed for a picker without a parameter, whose value may have been set before the collection
    // view existed; it also centres the item again for the new bounds.
    updateSelect();
}

NSInteger Drevik_CollectionVwCtrlr::numberOfItemsInSection(UICollectionView& /*collectionView*/,
                                                           NSInteger /*section*/) {
    return static_cast<NSInteger>(numOfItems());
}

std::shared_ptr<UICollectionViewCell> Drevik_CollectionVwCtrlr::cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                       const NSIndexPath& indexPath) {
    const std::shared_ptr<UICollectionViewCell> dequeued =
        collectionView.dequeueReusableCellWithReuseIdentifier(Drevik_CollectionViewCell::kReuseIdentifier, indexPath);
    auto* const cell = dynamic_cast<Drevik_CollectionViewCell*>(dequeued.get());
    // A cell of another class is returned untouched, since the settings below exist on this class
    // alone.
    if (!cell) return dequeued;
    // Cells are reused, so everything that depends on the picker or the item is set again each
    // time.
    cell->setSelectedBorderWidth(selectedBorderWidth_);
    cell->setSelectedBorderColor(selectedBorderColor_);
    const int row = static_cast<int>(indexPath.item());
    if (const std::optional<Drevik_CollectionItem> item = itemFromIndex(row)) {
        cell->setValue(unsignedValueOf(*item));
        // Without a bundle of its own the picker looks for the pictures in the main bundle.
        const Foundation::NSBundle* bundle =
            bundleForImage_ ? bundleForImage_.get() : &Foundation::NSBundle::mainBundle();
        cell->imageVw().setImage(UIImage::imageNamed(item->imageName, bundle));
        // This cell may have shown the error text for an earlier position.
        cell->label().setHidden(true);
    } else {
        // A reused cell's picture would hide the label.
        cell->imageVw().setImage(nullptr);
        // Large enough for any row: 6 characters, up to 11 for a 32-bit int, the bracket and the
        // terminator make 19.
        char text[32];
        std::snprintf(text, sizeof text, "ERROR(%d)", row);
        cell->label().setText(text);
        cell->label().setHidden(false);
    }
    cell->setBackgroundColor(cellBackgroundColor_);
    return dequeued;
}

void Drevik_CollectionVwCtrlr::didSelectItemAtIndexPath(UICollectionView& /*collectionView*/,
                                                        const NSIndexPath& indexPath) {
    const int row = static_cast<int>(indexPath.item());
    const std::optional<Drevik_CollectionItem> item = itemFromIndex(row);
    if (!item) return;
    // Updated before anyone is told, so a delegate that asks the picker for its value gets the new
    // one.
    selectedValue_ = item->value;
    if (Drevik_CollectionVwCtrlr_Delegate* const delegate = delegate_.get()) {
        // The delegate takes precedence: when there is one the parameter is not written here, and
        // passing the value on is up to the delegate.
        delegate->Drevik_CollectionVwCtrlrDidTapItem(*this, row, *item);
    } else if (parameter_) {
        // The parameter gets the value with negatives raised to 0, while selectedValue_ and the
        // delegate get it as the item holds it.
        parameter_->setValue(unsignedValueOf(*item), ParameterObserver::TOKEN_SCREEN_COMMAND,
                             AutomationEventType::SET_VALUE);
    }
}

}  // namespace Drevik
