#ifndef DREVIK_PLATFORM_UI_UICOLLECTIONVIEWCELL_HPP
#define DREVIK_PLATFORM_UI_UICOLLECTIONVIEWCELL_HPP

#include <memory>
#include <string>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

// One item of a collection: a content view that subclasses fill, and the selected and highlighted
// states, which subclasses show by overriding their setters (nothing shows by default). Main
// thread only.
class UICollectionViewCell : public UIView {
public:
    explicit UICollectionViewCell(const CGRect& frame);
    ~UICollectionViewCell() override;

    static void registerClass(UIClassRegistry& registry);

    // The identifier the collection made the cell for.
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UIView* contentView() const { return contentView_.get(); }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // Called before the collection hands the cell out again; it is then neither selected nor
    // highlighted.
    virtual void prepareForReuse();

    void layoutSubviews() override;

private:
    friend class UICollectionView;

    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace Drevik::UIKit

#endif
