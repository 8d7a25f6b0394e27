#ifndef DREVIK_CONTROLS_DREVIK_CTRL_SELECTORCNTNR_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_SELECTORCNTNR_HPP

#include <memory>
#include <optional>
#include <string>

#include "controls/Drevik_Control.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

// What the lamp selector and the radio-button selector share: a whole-number value that is the
// tag of the chosen child, on the engine's signed or unsigned integer scale (which one is decided
// once, from the children's tags at initialisation: unsigned unless a tag is negative); button
// children that a press connects to actionButtonTouchUpInside, those an interface file gives
// included; and the colours of the labels and button titles anywhere inside. The normalised
// default is the default, unconverted. Main thread only.
class Drevik_Ctrl_SelectorCntnr : public Drevik_Control {
public:
    // Deselects every child, stores the value truncated to a whole number (the delegate hears of a
    // change), then selects the child for it.
    void setValue(float value) override;
    float normalizedValue() const override;
    // Rounded to the whole number the scale gives (halves away from zero).
    void setNormalizedValue(float value) override;
    float normalizedDefaultValue() const override { return defaultValue(); }
    void setNormalizedDefaultValue(float value) override { setDefaultValue(value); }

    // Selects the child the value stands for; switches no other child off.
    virtual void update() = 0;
    virtual void actionButtonTouchUpInside(UIKit::UIButton* button) = 0;

    // A button added joins: its presses come to actionButtonTouchUpInside.
    void addSubview(const std::shared_ptr<UIKit::UIView>& view) override;

    bool isUnsigned() const { return isUnsigned_; }
    // For a selector made in code, whose children come after its initialisation.
    void setIsUnsigned(bool isUnsigned) { isUnsigned_ = isUnsigned; }

    // The text colour of every label inside (the title labels of buttons too); none sets none.
    const std::optional<UIKit::UIColor>& labelColor() const { return labelColor_; }
    void setLabelColor(const std::optional<UIKit::UIColor>& color);
    // The title colour, for all states, of every button inside.
    const std::optional<UIKit::UIColor>& buttonTextColor() const { return buttonTextColor_; }
    void setButtonTextColor(const std::optional<UIKit::UIColor>& color);

protected:
    explicit Drevik_Ctrl_SelectorCntnr(const UIKit::CGRect& frame);
    explicit Drevik_Ctrl_SelectorCntnr(UIKit::NSCoder& coder);

    // The registry entry of a selector class, with what both kinds take from interface files.
    template <class Selector>
    static UIKit::UIClassRegistry::Builder<Selector> registerSelector(UIKit::UIClassRegistry& registry,
                                                                      const std::string& name) {
        auto builder = registry.add<Selector>(name, "Drevik_Control");
        builder.property("labelColor", &Drevik_Ctrl_SelectorCntnr::setLabelColor)
            .property("buttonTextColor", &Drevik_Ctrl_SelectorCntnr::setButtonTextColor)
            .action(kButtonAction, &Drevik_Ctrl_SelectorCntnr::actionButtonTouchUpInside);
        return builder;
    }
    static constexpr const char* kButtonAction = "actionButtonTouchUpInside:";

    // The part of initialisation both kinds share, given the smallest tag of their choices.
    void initializeSelector(long long smallestTag);
    virtual void deselectAllChildren() = 0;
    // The value as a whole number.
    long long wholeValue() const;

private:
    void joinGroup(UIKit::UIView& view);

    std::optional<UIKit::UIColor> labelColor_;
    std::optional<UIKit::UIColor> buttonTextColor_;
    bool isUnsigned_ = true;
};

}  // namespace Drevik

#endif
