#ifndef DREVIK_PLATFORM_UI_UINAVIGATIONBAR_HPP
#define DREVIK_PLATFORM_UI_UINAVIGATIONBAR_HPP

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class ChromeButton;
class UIButton;
class UILabel;

// The bar at the top of a navigation controller, in plain chrome of our own: the top controller's
// title in bold in the middle and a back button at the left ("<" and the title of the controller
// below, or "Back") in the bar's tint colour, over the bar tint colour (else the background
// colour, else a light grey) with a hairline along the bottom. Main thread only.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat kHeight = 44.0;
    static constexpr CGFloat kButtonMargin = 8.0;
    static constexpr CGFloat kTitleFontSize = 17.0;

    UINavigationBar();
    ~UINavigationBar() override;

    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(const std::optional<UIColor>& color);
    // Stored only: the bar is drawn in its colours as they are.
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

    UILabel& titleLabel() const { return *titleLabel_; }
    // None while there is no controller to go back to.
    UIButton* backButton() const;

    // ---- For the navigation controller
    // What the bar shows: the title and the back button's title (none: no back button) with what
    // it does.
    void show(const std::string& title, const std::optional<std::string>& backTitle, std::function<void()> back);

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;
    CGSize sizeThatFits(CGSize size) const override;

private:
    std::optional<UIColor> barTintColor_;
    bool translucent_ = true;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<ChromeButton> backButton_;
};

}  // namespace Drevik::UIKit

#endif
