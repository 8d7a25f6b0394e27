#ifndef DREVIK_PLATFORM_UI_UISTEPPER_HPP
#define DREVIK_PLATFORM_UI_UISTEPPER_HPP

#include "platform/ui/BoundedValue.hpp"
#include "platform/ui/UIControl.hpp"

namespace Drevik::UIKit {

// Two buttons side by side, minus on the left and plus on the right, that step a value by the
// step value within a minimum and a maximum. A finger coming down on a half steps at once (with
// ValueChanged when continuous, as at first; otherwise ValueChanged when the finger lifts). A step
// beyond an end goes to the other end when the stepper wraps and stops at the end otherwise (a
// step that misses the end only by rounding lands on it); at an end a stepper that does not wrap
// does nothing on that half and draws it faded. Holding a half does not repeat the step
// (autorepeat is kept but not acted on). Values set in code are held to the range and send
// nothing.
//
// Drawn by the toolkit: an outline and signs in the tint colour, the pressed half lit. Main
// thread only.
class UIStepper : public UIControl {
public:
    static constexpr CGSize kSize{94.0, 29.0};

    UIStepper();
    explicit UIStepper(const CGRect& frame);
    // From an interface file: value, minimumValue, maximumValue, stepValue, wraps, continuous,
    // autorepeat.
    explicit UIStepper(NSCoder& coder);
    ~UIStepper() override;

    static void registerClass(UIClassRegistry& registry);

    double value() const { return range_.value(); }
    void setValue(double value);
    double minimumValue() const { return range_.minimum(); }
    // A minimum above the maximum raises the maximum to it.
    void setMinimumValue(double minimum);
    double maximumValue() const { return range_.maximum(); }
    // A maximum below the minimum lowers the minimum to it.
    void setMaximumValue(double maximum);
    double stepValue() const { return stepValue_; }
    // Steps that are not above 0 are refused.
    void setStepValue(double step);
    bool wraps() const { return wraps_; }
    void setWraps(bool wraps);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }
    bool autorepeat() const { return autorepeat_; }
    void setAutorepeat(bool autorepeat) { autorepeat_ = autorepeat; }

    // Whether a press on the half would change the value.
    bool canStepUp() const;
    bool canStepDown() const;

    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;
    void tintColorDidChange() override;
    void drawRect(const CGRect& rect) override;
    CGSize sizeThatFits(CGSize size) const override;

    // Adds "value".
    void describe(Foundation::PropertyList& entry) const override;

private:
    enum class Half { None, Minus, Plus };

    void step(bool up);
    void finishTracking();
    CGRect drawnRect() const;

    BoundedValue<double> range_{0.0, 0.0, 100.0};
    double stepValue_ = 1.0;
    bool wraps_ = false;
    bool continuous_ = true;
    bool autorepeat_ = true;
    Half pressed_ = Half::None;
    bool changedWhilePressed_ = false;
};

}  // namespace Drevik::UIKit

#endif
