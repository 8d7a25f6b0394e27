#ifndef DREVIK_PLATFORM_UI_UIBUTTON_HPP
#define DREVIK_PLATFORM_UI_UIBUTTON_HPP

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"

namespace Drevik::UIKit {

// A control with a title, a picture and a background picture, each set per control state. For a
// state without a value of its own the button shows the selected state's value when it is
// selected, else the normal state's. The title is shown by a real label subview (titleLabel), the
// picture by an image view beside it; both are laid out centred in the bounds inset by the content
// edge insets (or as the content alignments say). Custom buttons have white titles; system ones
// take the tint colour, faded while highlighted. Main thread only.
class UIButton : public UIControl {
public:
    static constexpr CGFloat kTitleFontSize = 15.0;

    explicit UIButton(UIButtonType type = UIButtonType::Custom);
    explicit UIButton(const CGRect& frame);
    explicit UIButton(NSCoder& coder);
    ~UIButton() override;

    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);
    static void registerClass(UIClassRegistry& registry);

    UIButtonType buttonType() const { return type_; }

    // An empty title (or none) takes the state's own title away.
    void setTitle(const std::string& title, UIControlState state);
    std::optional<std::string> titleForState(UIControlState state) const;
    void setTitleColor(const std::optional<UIColor>& color, UIControlState state);
    std::optional<UIColor> titleColorForState(UIControlState state) const;
    void setImage(const std::shared_ptr<UIImage>& image, UIControlState state);
    std::shared_ptr<UIImage> imageForState(UIControlState state) const;
    void setBackgroundImage(const std::shared_ptr<UIImage>& image, UIControlState state);
    std::shared_ptr<UIImage> backgroundImageForState(UIControlState state) const;

    // What the button shows in its current state.
    std::string currentTitle() const;
    UIColor currentTitleColor() const;
    std::shared_ptr<UIImage> currentImage() const;
    std::shared_ptr<UIImage> currentBackgroundImage() const;

    UILabel* titleLabel() const { return titleLabel_.get(); }
    // None until the button has a picture.
    UIImageView* imageView() const { return imageView_.get(); }

    const UIEdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    const UIEdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    const UIEdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void tintColorDidChange() override;
    void layoutSubviews() override;
    // The title and picture side by side with the content edge insets around them.
    CGSize sizeThatFits(CGSize size) const override;
    // Adds the current "title".
    void describe(Foundation::PropertyList& entry) const override;

private:
    void initButton();
    // Sets or (for none) takes away the state's picture.
    void setForState(std::map<UIControlState, std::shared_ptr<UIImage>>& images, const std::shared_ptr<UIImage>& image,
                     UIControlState state);
    // Shows what the current state holds.
    void updateContent();
    CGSize titleSize() const;

    UIButtonType type_ = UIButtonType::Custom;
    std::map<UIControlState, std::string> titles_;
    std::map<UIControlState, UIColor> titleColors_;
    std::map<UIControlState, std::shared_ptr<UIImage>> images_;
    std::map<UIControlState, std::shared_ptr<UIImage>> backgroundImages_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIImageView> imageView_;
    std::shared_ptr<UIImageView> backgroundView_;
    UIEdgeInsets contentEdgeInsets_;
    UIEdgeInsets titleEdgeInsets_;
    UIEdgeInsets imageEdgeInsets_;
};

}  // namespace Drevik::UIKit

#endif
