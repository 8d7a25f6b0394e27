/*
 * Treats a slider and a stepper as two views of one number: an action reads the number with
 * valueFrom, a refresh writes it back with show, and the formatting helpers supply the label's
 * text.
 */
#include "screens/settings/SettingPanelControls.hpp"

#include <cstdio>

#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIStepper.hpp"

namespace Drevik::SettingPanelControls {

using namespace UIKit;

double valueFrom(const UIControl* sender, const UISlider* slider, const UIStepper* stepper) {
    // The null test keeps a missing sender from matching a missing slider; any other sender falls
    // through to the stepper.
    if (sender != nullptr && sender == slider) return slider->value();
    return stepper != nullptr ? stepper->value() : 0.0;
}

void show(UILabel* label, UISlider* slider, UIStepper* stepper, double value, const std::string& text) {
    if (slider != nullptr) slider->setValue(static_cast<float>(value));
    if (stepper != nullptr) stepper->setValue(value);
    if (label != nullptr) label->setText(text);
}

std::string signedText(long value) { return value == 0 ? std::string("0") : formatted("%+ld", value); }

std::string formatted(const char* format, double value) {
    // snprintf cuts longer text to 63 characters and still terminates it.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string formatted(const char* format, long value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace Drevik::SettingPanelControls
