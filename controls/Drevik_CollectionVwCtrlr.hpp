#ifndef DREVIK_CONTROLS_DREVIK_COLLECTIONVWCTRLR_HPP
#define DREVIK_CONTROLS_DREVIK_COLLECTIONVWCTRLR_HPP

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UICollectionView.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik {

class Drevik_CollectionVwCtrlr;
class Parameter_UInt;

// One picture cell of a picker: the item's picture, rounded and cropped to the cell, over a small
// label that shows only when the item is missing; a selected cell's picture gets a border of the
// width and colour it was given. Main thread only.
class Drevik_CollectionViewCell : public UIKit::UICollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CollectionVwCell";
    static constexpr UIKit::CGFloat kLabelFontSize = 9;
    static constexpr UIKit::CGFloat kPictureCornerRadius = 5;

    explicit Drevik_CollectionViewCell(const UIKit::CGRect& frame);

    static void registerClass(UIKit::UIClassRegistry& registry);

    unsigned value() const { return value_; }
    void setValue(unsigned value) { value_ = value; }
    UIKit::UILabel& label() const { return *label_; }
    UIKit::UIImageView& imageVw() const { return *imageVw_; }
    double selectedBorderWidth() const { return selectedBorderWidth_; }
    void setSelectedBorderWidth(double width) { selectedBorderWidth_ = width; }
    const UIKit::UIColor& selectedBorderColor() const { return selectedBorderColor_; }
    void setSelectedBorderColor(const UIKit::UIColor& color) { selectedBorderColor_ = color; }

    void setSelected(bool selected) override;
    void layoutSubviews() override;

private:
    unsigned value_ = 0;
    std::shared_ptr<UIKit::UILabel> label_;
    std::shared_ptr<UIKit::UIImageView> imageVw_;
    double selectedBorderWidth_ = 2;
    UIKit::UIColor selectedBorderColor_ = UIKit::UIColor::redColor();
};

// One item of a picker's collection: its value and the name of its picture.
struct Drevik_CollectionItem {
    int value = 0;
    std::string imageName;
};

// What a picker shows: its items by position, and the position of a value.
class Drevik_Collection {
public:
    virtual ~Drevik_Collection() = default;
    // The position of the item of that value, or -1 when none has it.
    virtual int indexOfValue(int value) const = 0;
    // The item at the position, or none.
    virtual std::optional<Drevik_CollectionItem> itemAt(int position) const = 0;
    virtual unsigned count() const = 0;
};

// Told of a tap on an item of a picker. The object must be an NSObject: the picker holds it
// weakly.
class Drevik_CollectionVwCtrlr_Delegate {
public:
    virtual ~Drevik_CollectionVwCtrlr_Delegate() = default;
    // Drevik_CollectionVwCtrlr:index:item: (the picker, the tapped position, its item).
    virtual void Drevik_CollectionVwCtrlrDidTapItem(Drevik_CollectionVwCtrlr& picker, int index,
                                                    const Drevik_CollectionItem& item) = 0;
};

// What a picker's collection view is, for this controller and the screens' item selector: one
// selection in a line of cells of that size and spacing within the insets, scrolling one way
// without bouncing, on that colour, filling the root view (made clear behind it) and resizing
// with it; the controller is its delegate and data source. Answers it, added to the root.
struct CollectionLine {
    UIKit::CGSize cellSize;
    double cellSpacing;
    UIKit::UIEdgeInsets edgeInsets;
    UIKit::UICollectionViewScrollDirection scrollDirection;
    UIKit::UIColor backgroundColor;
};
std::shared_ptr<UIKit::UICollectionView> addCollectionLine(UIKit::UIView& root, const CollectionLine& line,
                                                           UIKit::UICollectionViewDelegate* delegate,
                                                           UIKit::UICollectionViewDataSource* dataSource);

// A picture picker: the items of a collection (not owned, it must outlive the picker) as one
// scrolling line of picture cells, the item of the selected value marked and scrolled to the
// middle. A tap on an item selects its value and goes to the delegate or, without one, into the
// bound unsigned-integer parameter (a screen command, one single change). The content size shows
// numOfItemsToDisplay cells and half of the next when there are more, else all of them. A bound
// parameter is shown at each layout. Made with its defaults in code; the collection view is built
// when the view loads. Main thread only.
class Drevik_CollectionVwCtrlr : public UIKit::UIViewController,
                                 public UIKit::UICollectionViewDataSource,
                                 public UIKit::UICollectionViewDelegate {
public:
    Drevik_CollectionVwCtrlr();

    static void registerClass(UIKit::UIClassRegistry& registry);

    const Drevik_Collection* collection() const { return collection_; }
    void setCollection(const Drevik_Collection* collection) { collection_ = collection; }
    // Where pictures are looked up; none for the main bundle.
    const std::shared_ptr<const Foundation::NSBundle>& bundleForImage() const { return bundleForImage_; }
    void setBundleForImage(std::shared_ptr<const Foundation::NSBundle> bundle) { bundleForImage_ = std::move(bundle); }
    // A free tag for the delegate to tell pickers apart; -1 at first.
    int identity() const { return identity_; }
    void setIdentity(int identity) { identity_ = identity; }
    Drevik_CollectionVwCtrlr_Delegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_CollectionVwCtrlr_Delegate* delegate) { delegate_ = delegate; }
    // Not owned; the engine keeps it.
    Parameter_UInt* parameter() const { return parameter_; }
    void setParameter(Parameter_UInt* parameter) { parameter_ = parameter; }

    UIKit::CGSize cellSize() const { return cellSize_; }
    void setCellSize(UIKit::CGSize size) { cellSize_ = size; }
    double cellSpacing() const { return cellSpacing_; }
    void setCellSpacing(double spacing) { cellSpacing_ = spacing; }
    const UIKit::UIEdgeInsets& edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const UIKit::UIEdgeInsets& insets) { edgeInsets_ = insets; }
    unsigned numOfItemsToDisplay() const { return numOfItemsToDisplay_; }
    void setNumOfItemsToDisplay(unsigned count) { numOfItemsToDisplay_ = count; }
    UIKit::UICollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(UIKit::UICollectionViewScrollDirection direction) { scrollDirection_ = direction; }
    const UIKit::UIColor& cellBackgroundColor() const { return cellBackgroundColor_; }
    void setCellBackgroundColor(const UIKit::UIColor& color) { cellBackgroundColor_ = color; }
    double selectedBorderWidth() const { return selectedBorderWidth_; }
    void setSelectedBorderWidth(double width) { selectedBorderWidth_ = width; }
    const UIKit::UIColor& selectedBorderColor() const { return selectedBorderColor_; }
    void setSelectedBorderColor(const UIKit::UIColor& color) { selectedBorderColor_ = color; }
    int selectedValue() const { return selectedValue_; }
    // Stores the value and marks its item.
    void setSelectedValue(int value);
    // Built when the view loads; none before.
    UIKit::UICollectionView* collectionView() const { return collectionView_.get(); }

    // The size that shows that many cells in that many lines, with the spacing and insets.
    UIKit::CGSize frameSizeForRows(float rows, float lines) const;
    UIKit::CGSize contentSize() const;

    // The collection's three operations; nothing without a collection.
    unsigned numOfItems() const;
    int valueToIndex(int value) const;
    std::optional<Drevik_CollectionItem> itemFromIndex(int index) const;

    // Marks the item of selectedValue, without scrolling, then scrolls it to the middle.
    void updateSelect();

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    UIKit::NSInteger numberOfItemsInSection(UIKit::UICollectionView& collectionView, UIKit::NSInteger section) override;
    std::shared_ptr<UIKit::UICollectionViewCell> cellForItemAtIndexPath(UIKit::UICollectionView& collectionView,
                                                                        const UIKit::NSIndexPath& indexPath) override;
    void didSelectItemAtIndexPath(UIKit::UICollectionView& collectionView,
                                  const UIKit::NSIndexPath& indexPath) override;

private:
    const Drevik_Collection* collection_ = nullptr;
    std::shared_ptr<const Foundation::NSBundle> bundleForImage_;
    int identity_ = -1;
    Foundation::Weak<Drevik_CollectionVwCtrlr_Delegate> delegate_;
    Parameter_UInt* parameter_ = nullptr;
    UIKit::CGSize cellSize_{50, 50};
    double cellSpacing_ = 10;
    UIKit::UIEdgeInsets edgeInsets_{5, 10, 5, 5};
    unsigned numOfItemsToDisplay_ = 6;
    UIKit::UICollectionViewScrollDirection scrollDirection_ = UIKit::UICollectionViewScrollDirection::Horizontal;
    UIKit::UIColor cellBackgroundColor_ = UIKit::UIColor::darkGrayColor();
    double selectedBorderWidth_ = 2;
    UIKit::UIColor selectedBorderColor_ = UIKit::UIColor::redColor();
    int selectedValue_ = 0;
    std::shared_ptr<UIKit::UICollectionView> collectionView_;
};

}  // namespace Drevik

#endif
