#ifndef DREVIK_SCREENS_SETTINGS_SETTINGPANELCONTROLS_HPP
#define DREVIK_SCREENS_SETTINGS_SETTINGPANELCONTROLS_HPP

#include <string>

namespace Drevik {

namespace UIKit {
class UIControl;
class UILabel;
class UISlider;
class UIStepper;
}  // namespace UIKit

// What the setting panels with a value label, a slider and a stepper share.
namespace SettingPanelControls {

// The slider's value when the sender is the slider, else the stepper's (0 without one).
double valueFrom(const UIKit::UIControl* sender, const UIKit::UISlider* slider, const UIKit::UIStepper* stepper);
// The value into the slider and the stepper, and the text into the label; each may be none.
void show(UIKit::UILabel* label, UIKit::UISlider* slider, UIKit::UIStepper* stepper, double value,
          const std::string& text);
// "0", else the number with its sign ("+7", "-25").
std::string signedText(long value);
// printf's format of one number.
std::string formatted(const char* format, double value);
std::string formatted(const char* format, long value);

}  // namespace SettingPanelControls

}  // namespace Drevik

#endif
