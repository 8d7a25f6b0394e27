/*
 * Shows the items of one engine catalog as a line of picture cells and writes the id of a tapped
 * one into a parameter. The constructor looks the parameter up once, while engine and catalog are
 * fetched through the weak core on each use. viewDidLoad builds the collection from the configured
 * sizes and makes the controller its data source and delegate, so sizes set later do not reach it.
 * Each layout pass turns the parameter's value into a catalog position and selects it; a tap goes
 * the other way, from position to id.
 */
#include "screens/editors/ItemSelectorVwCtrlr.hpp"

#include <string>

#include "controls/ControlArithmetic.hpp"
#include "controls/Drevik_CollectionVwCtrlr.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "painter/Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIImage.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr CGFloat CELL_CORNER_RADIUS = 5.0;
constexpr CGFloat ERROR_FONT_SIZE = 9.0;

// What a selector without the product engine shows.
const Cendrova::DeviceItemCatalog& noCatalog() {
    struct Empty : Cendrova::DeviceItemCatalog {};
    // A function-local static, so the returned reference outlives the call and every selector
    // shares the one object.
    static const Empty empty;
    return empty;
}

}  // namespace

// ---- The cell

ItemSelectorCellView::ItemSelectorCellView(const CGRect& frame) : UICollectionViewCell(frame) {
    // Subview frames are in the content view's own coordinates, so only the size of the frame is
    // used, not its origin.
    const CGRect whole = CGRectMake(0, 0, frame.size.width, frame.size.height);
    label_ = std::make_shared<UILabel>(whole);
    label_->setHidden(true);
    label_->setFont(UIFont::systemFontOfSize(ERROR_FONT_SIZE));
    contentView()->addSubview(label_);
    imageVw_ = std::make_shared<UIImageView>(whole);
    // Aspect fill lets a picture that is not of the cell's shape spill over the edges; clipping
    // cuts it to the rounded corners.
    imageVw_->setClipsToBounds(true);
    imageVw_->layer().setCornerRadius(CELL_CORNER_RADIUS);
    imageVw_->layer().setMaskedCorners(kCALayerAllCorners);
    imageVw_->setContentMode(UIViewContentMode::ScaleAspectFill);
    contentView()->addSubview(imageVw_);
}

void ItemSelectorCellView::registerClass(UIClassRegistry& registry) {
    registry.add<ItemSelectorCellView>("ItemSelectorCellView", "UICollectionViewCell");
}

// Sets width and colour in both directions, so a cell that loses its selection or is reused does
// not keep the frame.
void ItemSelectorCellView::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    CALayer& layer = imageVw_->layer();
    layer.setBorderWidth(selected ? selectedBorderWidth() : 0.0);
    layer.setBorderColor(selected ? selectedBorderColor() : UIColor::clearColor());
}

void ItemSelectorCellView::layoutSubviews() {
    UICollectionViewCell::layoutSubviews();
    // Both cover the cell, whatever size the collection gives it.
    const CGRect whole = bounds();
    label_->setFrame(whole);
    imageVw_->setFrame(whole);
}

// ---- The selector

ItemSelectorVwCtrlr::ItemSelectorVwCtrlr(const std::shared_ptr<Drevik_Core>& core, int deviceItemCategory, int paramID)
    : core_(core), deviceItemCategory_(deviceItemCategory) {
    if (core && core->audioEngine()) {
        // The cast yields null both for an unknown id and for a parameter of another type, so a
        // later null test covers the two cases.
        parameter_ = dynamic_cast<Parameter_UInt*>(core->audioEngine()->parameterManager().getParameter(paramID));
    }
}

void ItemSelectorVwCtrlr::registerClass(UIClassRegistry& registry) {
    registry.add<ItemSelectorVwCtrlr>("ItemSelectorVwCtrlr", "UIViewController");
}

// The lock ends with this call, so the pointer is good only while something else holds the core.
// Callers ask again each time instead of storing it.
Cendrova::AudioEngine* ItemSelectorVwCtrlr::audioEngine() const {
    const std::shared_ptr<Drevik_Core> core = core_.lock();
    return core ? dynamic_cast<Cendrova::AudioEngine*>(core->audioEngine()) : nullptr;
}

const Cendrova::DeviceItemCatalog& ItemSelectorVwCtrlr::catalog() const {
    const Cendrova::AudioEngine* engine = audioEngine();
    return engine ? getDeviceItemCatalog(*engine, static_cast<Cendrova::DeviceItemCategory>(deviceItemCategory_))
                  : noCatalog();
}

// Spacing is counted once per cell, the last one included. With the default sizes, 10.5 cells and
// 1 line give (50 + 10) * 10.5 + 10 + 5 = 645 wide and (50 + 10) * 1 + 5 + 5 = 70 high.
CGSize ItemSelectorVwCtrlr::frameSizeForRows(float rows, float lines) const {
    return CGSizeMake((cellSize_.width + cellSpacing_) * rows + edgeInsets_.left + edgeInsets_.right,
                      (cellSize_.height + cellSpacing_) * lines + edgeInsets_.top + edgeInsets_.bottom);
}

void ItemSelectorVwCtrlr::viewDidLoad() {
    UIViewController::viewDidLoad();
    collectionView_ = addCollectionLine(
        *view(), {cellSize_, cellSpacing_, edgeInsets_, sctollDirection_, backgroundColor_}, this, this);
    // Has to be the identifier that cellForItemAtIndexPath dequeues with, and has to be registered
    // before the first cell is asked for.
    collectionView_->registerClass<ItemSelectorCellView>(ItemSelectorCellView::kReuseIdentifier);
}

void ItemSelectorVwCtrlr::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    // The engine test also guards parameter_, a plain pointer obtained from the engine, which must
    // not be followed once the core is gone.
    if (!collectionView_ || !parameter_ || !audioEngine()) return;
    const auto id =
        static_cast<unsigned>(ControlArithmetic::unsignedIntegerFromNormalized(parameter_->normalizedValue()));
    // An id is not a row number: the catalog translates it, and a negative result leaves the
    // selection and scroll position as they are.
    const int position = catalog().indexOf(id);
    if (position < 0) return;
    const NSIndexPath item = NSIndexPath::indexPathForItem(position, 0);
    // Selecting in code does not call the delegate's didSelect in UIKit, so this does not write
    // the parameter back. It is told not to scroll; the next call does the centring.
    collectionView_->selectItemAtIndexPath(item, false, UICollectionViewScrollPositionNone);
    collectionView_->scrollToItemAtIndexPath(item, UICollectionViewScrollPositionCenteredHorizontally, false);
}

NSInteger ItemSelectorVwCtrlr::numberOfItemsInSection(UICollectionView& /*collectionView*/, NSInteger /*section*/) {
    return static_cast<NSInteger>(catalog().size());
}

std::shared_ptr<UICollectionViewCell> ItemSelectorVwCtrlr::cellForItemAtIndexPath(UICollectionView& collectionView,
                                                                                  const NSIndexPath& indexPath) {
    std::shared_ptr<UICollectionViewCell> dequeued =
        collectionView.dequeueReusableCellWithReuseIdentifier(ItemSelectorCellView::kReuseIdentifier, indexPath);
    auto* cell = dynamic_cast<ItemSelectorCellView*>(dequeued.get());
    // A cell of another class is handed back as it came, since the collection still needs a cell
    // for the row.
    if (!cell) return dequeued;
    const Cendrova::DeviceItem& item = catalog().at(static_cast<unsigned>(indexPath.item()));
    if (item.isNull) {
        // The row number is shown because a null item has no usable id; row 3 reads "ERROR(3)".
        cell->label()->setText("ERROR(" + std::to_string(indexPath.item()) + ")");
        cell->label()->setHidden(false);
    } else {
        cell->setTypeID(item.id);
        const std::shared_ptr<Foundation::NSBundle> bundle = Shared_Information::frameworkBundle();
        cell->imageVw()->setImage(UIImage::imageNamed(item.name, bundle.get()));
        // A reused cell may still show the error text from an earlier row.
        cell->label()->setHidden(true);
    }
    cell->setBackgroundColor(backgroundColor_);
    return dequeued;
}

void ItemSelectorVwCtrlr::didSelectItemAtIndexPath(UICollectionView& /*collectionView*/, const NSIndexPath& indexPath) {
    if (!parameter_ || !audioEngine()) return;
    // The item's id from the catalog, not from a cell that may show a stale one.
    const Cendrova::DeviceItem& item = catalog().at(static_cast<unsigned>(indexPath.item()));
    // A null item has no id to write, so the parameter keeps its value.
    if (item.isNull) return;
    parameter_->setValue(item.id, ParameterObserver::TOKEN_SCREEN_COMMAND, AutomationEventType::SET_VALUE);
}

}  // namespace Drevik
