#ifndef DREVIK_PLATFORM_UI_UITABLEVIEWCELL_HPP
#define DREVIK_PLATFORM_UI_UITABLEVIEWCELL_HPP

#include <memory>
#include <string>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class ChromeGlyphView;
class UIImageView;
class UILabel;

enum class UITableViewCellStyle : NSInteger { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class UITableViewCellAccessoryType : NSInteger {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4,
};
enum class UITableViewCellSelectionStyle : NSInteger { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class UITableViewCellEditingStyle : NSInteger { None = 0, Delete = 1, Insert = 2 };

// One row of a table: a content view with an image view, a text label and (in the styles that
// have one) a detail text label, and an accessory at the right: a disclosure chevron (for the
// detail kinds too) or a checkmark, in the tint colour. Value1 puts the detail at the right in
// grey, Value2 before the text, Subtitle under it in a smaller size. Selected or highlighted, the
// row shows a light grey (unless its selection style is none). A hairline separates it from the
// next. Main thread only.
class UITableViewCell : public UIView {
public:
    static constexpr CGFloat kMargin = 16.0;
    static constexpr CGFloat kAccessoryWidth = 30.0;
    static constexpr CGFloat kTextFontSize = 17.0;

    UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier);
    ~UITableViewCell() override;

    static void registerClass(UIClassRegistry& registry);

    UITableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    UIView* contentView() const { return contentView_.get(); }
    UILabel* textLabel() const { return textLabel_.get(); }
    // None in the default style.
    UILabel* detailTextLabel() const { return detailTextLabel_.get(); }
    UIImageView* imageView() const { return imageView_.get(); }

    UITableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    UITableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);

    bool isSelected() const { return selected_; }
    // Overridable: a table calls the form with animation.
    virtual void setSelected(bool selected, bool animated);
    void setSelected(bool selected) { setSelected(selected, false); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    // Called before a table hands the cell out again: it is not selected, highlighted or editing.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

private:
    void showsSelection();

    UITableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<UIView> contentView_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UILabel> textLabel_;
    std::shared_ptr<UILabel> detailTextLabel_;
    std::shared_ptr<ChromeGlyphView> accessory_;
    UITableViewCellAccessoryType accessoryType_ = UITableViewCellAccessoryType::None;
    UITableViewCellSelectionStyle selectionStyle_ = UITableViewCellSelectionStyle::Default;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
};

}  // namespace Drevik::UIKit

#endif
