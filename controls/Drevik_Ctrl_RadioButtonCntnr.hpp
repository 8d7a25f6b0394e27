#ifndef DREVIK_CONTROLS_DREVIK_CTRL_RADIOBUTTONCNTNR_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_RADIOBUTTONCNTNR_HPP

#include <vector>

#include "controls/Drevik_Ctrl_SelectorCntnr.hpp"

namespace Drevik {

// The selector's value model over its direct buttons, whose tags are the choices: the button of
// the current value is selected (the nearest lower tag when the value lies between). A press
// selects its button and tells the delegate; it sends no control action. Main thread only.
class Drevik_Ctrl_RadioButtonCntnr : public Drevik_Ctrl_SelectorCntnr {
public:
    explicit Drevik_Ctrl_RadioButtonCntnr(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_RadioButtonCntnr(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    void update() override;
    std::vector<UIKit::UIButton*> sortedButtons() const;
    UIKit::UIButton* findButtonByTag(long long tag) const;
    void selectAllButtons(bool selected);
    void actionButtonTouchUpInside(UIKit::UIButton* button) override;

protected:
    void deselectAllChildren() override { selectAllButtons(false); }

private:
    void initialize_RadioButtonContainer();
};

}  // namespace Drevik

#endif
