#ifndef DREVIK_CONTROLS_DREVIK_CTRL_IMAGE_HPP
#define DREVIK_CONTROLS_DREVIK_CTRL_IMAGE_HPP

#include <cstdint>

#include "controls/Drevik_Control.hpp"

namespace Drevik {

// A whole number drawn as a picture by the painter (the product look shows the item whose id it
// is, from the catalog its variation names), with a badge and, above a corner radius of 0, rounded
// corners that clip. The value is unsigned, on the unsigned integer scale. With touchOperated a
// tap steps it by one within min..max, wrapping, reported with a single-change action. It shows
// pressed while a finger is on it. Main thread only.
class Drevik_Ctrl_Image : public Drevik_Control {
public:
    explicit Drevik_Ctrl_Image(const UIKit::CGRect& frame = {});
    explicit Drevik_Ctrl_Image(UIKit::NSCoder& coder);

    // Interface files set badge, cornerRadius, touchOperated, min and max.
    static void registerClass(UIKit::UIClassRegistry& registry);

    // Stores the value truncated to a whole number, negative ones and NaN as 0, and redraws.
    void setValue(float value) override;
    float normalizedValue() const override;
    void setNormalizedValue(float value) override;
    float normalizedDefaultValue() const override { return defaultValue(); }
    void setNormalizedDefaultValue(float value) override { setDefaultValue(value); }
    // An integer parameter gives its range as min..max (a negative limit as 0) before binding.
    void setParameter(Parameter* parameter) override;

    // A finger down presses; lifting steps (when touch-operated) and releases. These phases go
    // neither to the hooks nor to the platform's tracking; a cancelled touch releases too.
    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

    void drawRect(const UIKit::CGRect& rect) override;

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed) { pressed_ = pressed; }
    int badge() const { return badge_; }
    void setBadge(int badge) { badge_ = badge; }
    float cornerRadius() const { return cornerRadius_; }
    // Above 0, rounds all four corners and clips to them.
    void setCornerRadius(float radius);
    bool touchOperated() const { return touchOperated_; }
    void setTouchOperated(bool operated) { touchOperated_ = operated; }
    std::uint32_t min() const { return min_; }
    void setMin(std::uint32_t min) { min_ = min; }
    std::uint32_t max() const { return max_; }
    void setMax(std::uint32_t max) { max_ = max; }

protected:
    // The value as the whole number it holds.
    std::uint32_t wholeValue() const;
    // What lifting a finger does when touch-operated: one step up, wrapping.
    virtual void touchOperatedRelease();
    void release();

private:
    void initialize_image();

    bool pressed_ = false;
    int badge_ = 0;
    float cornerRadius_ = 0;
    bool touchOperated_ = false;
    std::uint32_t min_ = 0;
    std::uint32_t max_ = 1;
};

}  // namespace Drevik

#endif
