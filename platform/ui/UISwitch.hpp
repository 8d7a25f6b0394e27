#ifndef DREVIK_PLATFORM_UI_UISWITCH_HPP
#define DREVIK_PLATFORM_UI_UISWITCH_HPP

#include <optional>

#include "platform/ui/UIControl.hpp"

namespace Drevik::UIKit {

// On or off. A tap (a finger lifting inside) turns it over and sends ValueChanged; setting it in
// code sends nothing. Drawn by the toolkit at the platform's size, centred in its bounds: a
// capsule filled with the on tint colour (green at first) when on and grey when off, and a light
// knob at the end it is switched to. Main thread only.
class UISwitch : public UIControl {
public:
    static constexpr CGSize kSize{51.0, 31.0};

    UISwitch();
    explicit UISwitch(const CGRect& frame);
    // From an interface file: on, onTintColor, thumbTintColor.
    explicit UISwitch(NSCoder& coder);
    ~UISwitch() override;

    static void registerClass(UIClassRegistry& registry);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // Animations complete at once.
    void setOn(bool on, bool animated);
    UIColor onTintColor() const;
    void setOnTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const std::optional<UIColor>& color);

    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void drawRect(const CGRect& rect) override;
    CGSize sizeThatFits(CGSize size) const override;

    // Adds "value": 1 when on, else 0.
    void describe(Foundation::PropertyList& entry) const override;

private:
    bool on_ = false;
    std::optional<UIColor> onTint_;
    std::optional<UIColor> thumbTint_;
};

}  // namespace Drevik::UIKit

#endif
