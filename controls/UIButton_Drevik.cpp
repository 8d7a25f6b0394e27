/*
 * Gives a button one title or title colour by calling its per-state setter once for each entry of
 * a shared state list, so whatever a listed state had before is replaced.
 */
#include "controls/UIButton_Drevik.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

constexpr UIControlState kAllStates[] = {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled,
                                         UIControlStateSelected};

}  // namespace

void setTitleForAllState(UIButton& button, const std::string& title) {
    for (const UIControlState state : kAllStates) button.setTitle(title, state);
}

void setTitleColorForAllState(UIButton& button, const std::optional<UIColor>& color) {
    for (const UIControlState state : kAllStates) button.setTitleColor(color, state);
}

}  // namespace Drevik
