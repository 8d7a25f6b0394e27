/*
 * Shows a title, an image and a background image chosen by the control's state. Setters store or
 * erase a value for one state and then call updateContent, which looks up the values for the
 * present state, hands them to the subviews and asks for layout; changes of state and tint take
 * the same way. layoutSubviews later places the subviews from the content insets and alignments.
 * The title label has to exist before updateContent runs, so each constructor calls initButton
 * before it sets a title, colour or image.
 */
#include "platform/ui/UIButton.hpp"

#include <cmath>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik::UIKit {

namespace {

// The state's own value, else the selected state's when selected, else the normal state's.
template <class Value>
const Value* valueForState(const std::map<UIControlState, Value>& values, UIControlState state) {
    // The first lookup needs the exact combination of bits. For a button both selected and
    // highlighted, a value set for highlighted alone is passed over: the selected value answers,
    // then the normal one.
    if (const auto found = values.find(state); found != values.end()) return &found->second;
    if (state & UIControlStateSelected) {
        if (const auto found = values.find(UIControlStateSelected); found != values.end()) return &found->second;
    }
    if (const auto found = values.find(UIControlStateNormal); found != values.end()) return &found->second;
    // Null means that nothing is set, and the caller picks its own default.
    return nullptr;
}

const std::vector<std::pair<const char*, UIButtonType>> kButtonTypes = {
    {"custom", UIButtonType::Custom},
    {"system", UIButtonType::System},
};

// The archived per-state keys: "title", "highlightedTitle", "disabledTitle", "selectedTitle".
const std::vector<std::pair<std::string, UIControlState>> kStatePrefixes = {
    {"", UIControlStateNormal},
    {"highlighted", UIControlStateHighlighted},
    {"disabled", UIControlStateDisabled},
    {"selected", UIControlStateSelected},
};

std::string stateKey(const std::string& prefix, const std::string& name) {
    if (prefix.empty()) return name;
    std::string key = prefix + name;
    // Joins prefix and name in camel case: "highlighted" and "titleColor" make
    // "highlightedTitleColor". The cast matters because toupper is undefined for negative char
    // values.
    key[prefix.size()] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[prefix.size()])));
    return key;
}

}  // namespace

UIButton::UIButton(UIButtonType type) : type_(type) { initButton(); }

UIButton::UIButton(const CGRect& frame) : UIControl(frame) { initButton(); }

UIButton::UIButton(NSCoder& coder) : UIControl(coder) {
    // The type comes before initButton, whose updateContent already reads it to choose a title
    // colour. The values follow initButton, since their setters write to the title label.
    coder.decodeEnum("buttonType", type_, kButtonTypes);
    initButton();
    for (const auto& [prefix, state] : kStatePrefixes) {
        // A key that does not decode leaves its state without an entry, so that state falls back
        // as valueForState describes.
        if (std::string title; coder.decode(stateKey(prefix, "title"), title)) setTitle(title, state);
        if (UIColor color; coder.decode(stateKey(prefix, "titleColor"), color)) setTitleColor(color, state);
        if (std::shared_ptr<UIImage> image; coder.decode(stateKey(prefix, "image"), image)) setImage(image, state);
        if (std::shared_ptr<UIImage> image; coder.decode(stateKey(prefix, "backgroundImage"), image)) {
            setBackgroundImage(image, state);
        }
    }
    if (std::optional<UIFont> font; coder.decode("font", font)) titleLabel_->setFont(*font);
    // The insets are written straight to the fields; the layout that initButton asked for has yet
    // to run and will pick them up.
    coder.decode("contentEdgeInsets", contentEdgeInsets_);
    coder.decode("titleEdgeInsets", titleEdgeInsets_);
    coder.decode("imageEdgeInsets", imageEdgeInsets_);
}

UIButton::~UIButton() = default;

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type) { return std::make_shared<UIButton>(type); }

void UIButton::registerClass(UIClassRegistry& registry) {
    // The properties registered here set the normal state, which the other states fall back to
    // while they have no value of their own.
    registry.add<UIButton>("UIButton", "UIControl")
        .property("title",
                  [](UIButton& button, const std::string& title) { button.setTitle(title, UIControlStateNormal); })
        .property("titleColor",
                  [](UIButton& button, const UIColor& color) { button.setTitleColor(color, UIControlStateNormal); })
        .property("image", [](UIButton& button,
                              const std::shared_ptr<UIImage>& image) { button.setImage(image, UIControlStateNormal); })
        .property("contentEdgeInsets", &UIButton::setContentEdgeInsets);
}

void UIButton::initButton() {
    titleLabel_ = std::make_shared<UILabel>();
    titleLabel_->setFont(UIFont::systemFontOfSize(kTitleFontSize));
    titleLabel_->setTextAlignment(NSTextAlignment::Center);
    titleLabel_->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    // The label must be a subview before updateContent, which may insert the image view below it.
    addSubview(titleLabel_);
    updateContent();
}

// ---- Values per state

void UIButton::setTitle(const std::string& title, UIControlState state) {
    // An empty title removes the entry, so it cannot blank a single state: with "Play" for normal
    // and an empty title for highlighted, the highlighted button still shows "Play".
    if (title.empty()) {
        titles_.erase(state);
    } else {
        titles_[state] = title;
    }
    updateContent();
}

std::optional<std::string> UIButton::titleForState(UIControlState state) const {
    const std::string* title = valueForState(titles_, state);
    return title ? std::optional<std::string>(*title) : std::nullopt;
}

void UIButton::setTitleColor(const std::optional<UIColor>& color, UIControlState state) {
    if (color) {
        titleColors_[state] = *color;
    } else {
        titleColors_.erase(state);
    }
    updateContent();
}

// Shared by the images and the background images. A null image erases the entry instead of storing
// null, so the state falls back to another one's image.
void UIButton::setForState(std::map<UIControlState, std::shared_ptr<UIImage>>& images,
                           const std::shared_ptr<UIImage>& image, UIControlState state) {
    if (image) {
        images[state] = image;
    } else {
        images.erase(state);
    }
    updateContent();
}

std::optional<UIColor> UIButton::titleColorForState(UIControlState state) const {
    const UIColor* color = valueForState(titleColors_, state);
    return color ? std::optional<UIColor>(*color) : std::nullopt;
}

void UIButton::setImage(const std::shared_ptr<UIImage>& image, UIControlState state) {
    setForState(images_, image, state);
}

std::shared_ptr<UIImage> UIButton::imageForState(UIControlState state) const {
    const std::shared_ptr<UIImage>* image = valueForState(images_, state);
    return image ? *image : nullptr;
}

void UIButton::setBackgroundImage(const std::shared_ptr<UIImage>& image, UIControlState state) {
    setForState(backgroundImages_, image, state);
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    const std::shared_ptr<UIImage>* image = valueForState(backgroundImages_, state);
    return image ? *image : nullptr;
}

std::string UIButton::currentTitle() const { return titleForState(state()).value_or(std::string()); }

UIColor UIButton::currentTitleColor() const {
    // A colour that was set wins over the defaults below, even by fallback: a normal title colour
    // also applies to a disabled button, which then does not turn grey.
    if (const std::optional<UIColor> color = titleColorForState(state())) return *color;
    if (type_ == UIButtonType::Custom) return UIColor::whiteColor();
    if (!isEnabled()) return UIColor::systemGrayColor();
    const UIColor tint = tintColor();
    // Scales the tint's own alpha, so an opaque tint is shown at 0.2 while pressed and a half
    // transparent one at 0.1.
    return isHighlighted() ? tint.colorWithAlphaComponent(tint.alpha() * 0.2) : tint;
}

std::shared_ptr<UIImage> UIButton::currentImage() const { return imageForState(state()); }

std::shared_ptr<UIImage> UIButton::currentBackgroundImage() const { return backgroundImageForState(state()); }

// ---- Showing the state

void UIButton::setEnabled(bool enabled) {
    // The base class goes first, because updateContent reads the state it has just changed. The
    // same order holds for selection and highlighting.
    UIControl::setEnabled(enabled);
    updateContent();
}

void UIButton::setSelected(bool selected) {
    UIControl::setSelected(selected);
    updateContent();
}

void UIButton::setHighlighted(bool highlighted) {
    UIControl::setHighlighted(highlighted);
    updateContent();
}

void UIButton::tintColorDidChange() {
    UIControl::tintColorDidChange();
    // The label is null until initButton has made it, and updateContent uses it unchecked.
    if (titleLabel_) updateContent();
}

void UIButton::updateContent() {
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setHidden(titleLabel_->text().empty());
    const std::shared_ptr<UIImage> image = currentImage();
    // The image view is made when a state first has an image and is kept from then on, hidden
    // while the present state has none. The background view works the same way.
    if (image && !imageView_) {
        imageView_ = std::make_shared<UIImageView>();
        // Below the title, so the text stays readable where the two overlap.
        insertSubviewBelowSubview(imageView_, titleLabel_.get());
    }
    if (imageView_) {
        imageView_->setImage(image);
        imageView_->setHidden(!image);
    }
    const std::shared_ptr<UIImage> background = currentBackgroundImage();
    if (background && !backgroundView_) {
        backgroundView_ = std::make_shared<UIImageView>();
        // Index 0 puts the background behind the title and the image, whichever of them was added
        // earlier.
        insertSubviewAtIndex(backgroundView_, 0);
    }
    if (backgroundView_) {
        backgroundView_->setImage(background);
        backgroundView_->setHidden(!background);
    }
    setNeedsLayout();
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets) {
    // Insets affect placement alone, so layout is enough and the content need not be looked up
    // again.
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

// ---- Layout

CGSize UIButton::titleSize() const {
    return titleLabel_->text().empty() ? CGSizeZero : titleLabel_->sizeThatFits(CGSizeZero);
}

void UIButton::layoutSubviews() {
    UIControl::layoutSubviews();
    // The content insets narrow the space for image and title; the background still covers the
    // whole bounds.
    const CGRect content = UIEdgeInsetsInsetRect(bounds(), contentEdgeInsets_);
    if (backgroundView_) backgroundView_->setFrame(bounds());
    const std::shared_ptr<UIImage> image = currentImage();
    const CGSize imageSize = image ? image->size() : CGSizeZero;
    CGSize title = titleSize();
    const bool fill = contentHorizontalAlignment() == UIControlContentHorizontalAlignment::Fill;
    // The image keeps its full width and the title gets what is left, down to zero. In 100 points
    // with a 30 point image, a 90 point title is cut to 70, while fill alignment gives it 70 even
    // when it is shorter.
    title.width = fill ? std::max(content.size.width - imageSize.width, 0.0)
                       : std::min(title.width, std::max(content.size.width - imageSize.width, 0.0));
    const CGFloat total = imageSize.width + title.width;
    CGFloat x = CGRectGetMinX(content);
    switch (contentHorizontalAlignment()) {
        case UIControlContentHorizontalAlignment::Center:
            // With a 30 point image and a 40 point title in 100 points, the pair starts 15 in and
            // the title 45 in. An image wider than the content makes the shift negative and sticks
            // out equally on both sides.
            x += (content.size.width - total) / 2.0;
            break;
        case UIControlContentHorizontalAlignment::Right:
            x += content.size.width - total;
            break;
        case UIControlContentHorizontalAlignment::Left:
        case UIControlContentHorizontalAlignment::Fill:
            break;
    }
    auto placeVertically = [&content, this](CGFloat height) {
        switch (contentVerticalAlignment()) {
            case UIControlContentVerticalAlignment::Top:
                return CGRectGetMinY(content);
            case UIControlContentVerticalAlignment::Bottom:
                return CGRectGetMaxY(content) - height;
            case UIControlContentVerticalAlignment::Center:
            case UIControlContentVerticalAlignment::Fill:
                break;
        }
        // Fill ends up here with the full content height, which makes the offset zero. A 20 point
        // title centred in 44 points sits 12 down.
        return CGRectGetMinY(content) + (content.size.height - height) / 2.0;
    };
    if (imageView_) {
        const CGFloat height = contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill
                                   ? content.size.height
                                   : imageSize.height;
        // The image insets apply after placement, so they move or resize the image alone and leave
        // the title where it is. Left 10 with right -10 shifts it by 10 at the same width.
        imageView_->setFrame(
            UIEdgeInsetsInsetRect(CGRectMake(x, placeVertically(height), imageSize.width, height), imageEdgeInsets_));
    }
    const CGFloat titleHeight =
        contentVerticalAlignment() == UIControlContentVerticalAlignment::Fill ? content.size.height : title.height;
    // The title starts right after the image's original width, and its own insets are applied last
    // in the same way.
    titleLabel_->setFrame(UIEdgeInsetsInsetRect(
        CGRectMake(x + imageSize.width, placeVertically(titleHeight), title.width, titleHeight), titleEdgeInsets_));
}

CGSize UIButton::sizeThatFits(CGSize /*size*/) const {
    const std::shared_ptr<UIImage> image = currentImage();
    const CGSize imageSize = image ? image->size() : CGSizeZero;
    const CGSize title = titleSize();
    return {std::ceil(imageSize.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right),
            std::ceil(std::max(imageSize.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom)};
}

void UIButton::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    // Reports the title for the present state, which may differ from the normal one.
    entry["title"] = currentTitle();
}

}  // namespace Drevik::UIKit
