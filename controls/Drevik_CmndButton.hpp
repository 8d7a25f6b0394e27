#ifndef DREVIK_CONTROLS_DREVIK_CMNDBUTTON_HPP
#define DREVIK_CONTROLS_DREVIK_CMNDBUTTON_HPP

#include <string>

#include "painter/Drevik_CmndButtonStyle.hpp"
#include "platform/ui/UIButton.hpp"

namespace Drevik {

// The command button of the screens' tool bars: one named icon ("Close", "NewFile", ... "Alt") in
// the foreground colour the installed look gives for the button's state, name and variation. A
// name that is no icon's is drawn as its first letter at (5, 2) in Helvetica 18, an absent or empty
// one as "?". It paints no background, border or title of its own; every control event marks it
// for redrawing, so touches show at once. Main thread only.
class Drevik_CmndButton : public UIKit::UIButton, public Drevik_CmndButtonStyle {
public:
    static constexpr UIKit::CGPoint kLetterOrigin{5, 2};
    static constexpr UIKit::CGFloat kLetterFontSize = 18;

    explicit Drevik_CmndButton(const UIKit::CGRect& frame);
    explicit Drevik_CmndButton(UIKit::NSCoder& coder);

    // Interface files set "imageName" and "variation" as runtime attributes.
    static void registerClass(UIKit::UIClassRegistry& registry);

    void awakeFromNib() override;

    std::string imageName() const override { return imageName_; }
    void setImageName(const std::string& name);
    int variation() const override { return variation_; }
    void setVariation(int variation);

    // What the installed look answers for this button in the state.
    UIKit::UIColor foregroundColorWithState(UIKit::UIControlState state) const;
    UIKit::UIColor backgroundColorWithState(UIKit::UIControlState state) const;

    void drawRect(const UIKit::CGRect& rect) override;
    // The views listing adds the icon's name and the variation.
    void describe(Foundation::PropertyList& entry) const override;

private:
    void initCommandButton();

    std::string imageName_;
    int variation_ = 0;
};

}  // namespace Drevik

#endif
