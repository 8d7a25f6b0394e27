#ifndef DREVIK_PLATFORM_UI_UISLIDER_HPP
#define DREVIK_PLATFORM_UI_UISLIDER_HPP

#include <optional>

#include "platform/ui/BoundedValue.hpp"
#include "platform/ui/UIControl.hpp"

namespace Drevik::UIKit {

// A value between a minimum and a maximum, chosen by sliding a thumb along a track. A finger that
// comes down on the thumb (or within a finger's width of it) takes it along, keeping where on the
// thumb it came down; one elsewhere on the track moves nothing. While it moves the value follows
// and, when continuous (at first), ValueChanged goes out with every change; otherwise once, as the
// finger lifts, if the value changed. The finger's lifting sends TouchUpInside or TouchUpOutside
// as for every control. Values set in code are held to the range and send nothing.
//
// Drawn by the toolkit: a thin rounded track, lit in the minimum track colour (the tint colour at
// first) up to the thumb, a light round thumb with a darker edge. Main thread only.
class UISlider : public UIControl {
public:
    static constexpr CGFloat kThumbDiameter = 28.0;
    static constexpr CGFloat kTrackThickness = 4.0;
    // The smallest width and height a finger finds the thumb in.
    static constexpr CGFloat kThumbTouchSize = 44.0;

    UISlider();
    explicit UISlider(const CGRect& frame);
    // From an interface file: value, minimumValue, maximumValue, continuous,
    // minimumTrackTintColor, maximumTrackTintColor, thumbTintColor.
    explicit UISlider(NSCoder& coder);
    ~UISlider() override;

    static void registerClass(UIClassRegistry& registry);

    float value() const { return range_.value(); }
    void setValue(float value);
    void setValue(float value, bool animated);
    float minimumValue() const { return range_.minimum(); }
    // A minimum above the maximum raises the maximum to it.
    void setMinimumValue(float minimum);
    float maximumValue() const { return range_.maximum(); }
    // A maximum below the minimum lowers the minimum to it.
    void setMaximumValue(float maximum);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    // None draws the defaults: the tint colour, a grey track, a light thumb.
    const std::optional<UIColor>& minimumTrackTintColor() const { return minimumTrackTint_; }
    void setMinimumTrackTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& maximumTrackTintColor() const { return maximumTrackTint_; }
    void setMaximumTrackTintColor(const std::optional<UIColor>& color);
    const std::optional<UIColor>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const std::optional<UIColor>& color);

    // Where the track and the thumb for a value are, in the bounds given.
    CGRect trackRectForBounds(const CGRect& bounds) const;
    CGRect thumbRectForBounds(const CGRect& bounds, const CGRect& track, float value) const;

    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;
    void tintColorDidChange() override;
    void drawRect(const CGRect& rect) override;
    CGSize sizeThatFits(CGSize size) const override;

    // Adds "value".
    void describe(Foundation::PropertyList& entry) const override;

private:
    float valueForThumbCenter(CGFloat x) const;
    void finishTracking();

    BoundedValue<float> range_{0.0F, 0.0F, 1.0F};
    bool continuous_ = true;
    std::optional<UIColor> minimumTrackTint_;
    std::optional<UIColor> maximumTrackTint_;
    std::optional<UIColor> thumbTint_;
    CGFloat grabOffset_ = 0.0;  // from the thumb's centre to where the finger took it
    float valueAtTouchDown_ = 0.0F;
};

}  // namespace Drevik::UIKit

#endif
