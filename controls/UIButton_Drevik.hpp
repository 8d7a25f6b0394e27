#ifndef DREVIK_CONTROLS_UIBUTTON_DREVIK_HPP
#define DREVIK_CONTROLS_UIBUTTON_DREVIK_HPP

#include <optional>
#include <string>

#include "platform/ui/UIButton.hpp"

namespace Drevik {

// The title, or the title colour, of a button for its four states at once: normal, highlighted,
// disabled and selected, in that order.
void setTitleForAllState(UIKit::UIButton& button, const std::string& title);
void setTitleColorForAllState(UIKit::UIButton& button, const std::optional<UIKit::UIColor>& color);

}  // namespace Drevik

#endif
