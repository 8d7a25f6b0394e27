#ifndef DREVIK_CONTROLS_DREVIK_XYSLIDER_CTRLCONTAINER_HPP
#define DREVIK_CONTROLS_DREVIK_XYSLIDER_CTRLCONTAINER_HPP

#include <memory>
#include <optional>

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Ctrl_InvisibleAgent.hpp"
#include "platform/ui/UIControl.hpp"

namespace Drevik {

// Told of every phase of a finger on the pad's touch view, one touch at a time. The object must
// be an NSObject: the touch view holds it weakly.
class Drevik_XySlider_TouchEvHandlerView_Delegate {
public:
    virtual ~Drevik_XySlider_TouchEvHandlerView_Delegate() = default;
    virtual void onTouchesBegan(UIKit::UITouch& touch) = 0;
    virtual void onTouchesMoved(UIKit::UITouch& touch) = 0;
    virtual void onTouchesEnded(UIKit::UITouch& touch) = 0;
    virtual void onTouchesCancelled(UIKit::UITouch& touch) = 0;
};

// A clear control over the whole pad that hands its touches to its delegate: for each phase one
// of the event's touches for this view, then the control's own tracking. A phase whose event holds
// no touch for this view is dropped altogether. Main thread only.
class Drevik_XySlider_TouchEvHandlerView : public UIKit::UIControl {
public:
    explicit Drevik_XySlider_TouchEvHandlerView(const UIKit::CGRect& frame = {});

    static void registerClass(UIKit::UIClassRegistry& registry);

    Drevik_XySlider_TouchEvHandlerView_Delegate* delegate() const { return delegate_.get(); }
    void setDelegate(Drevik_XySlider_TouchEvHandlerView_Delegate* delegate) { delegate_ = delegate; }

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesEnded(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesCancelled(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;

private:
    using DelegatePhase = void (Drevik_XySlider_TouchEvHandlerView_Delegate::*)(UIKit::UITouch&);

    // Hands the phase to the delegate; false when the phase is to be dropped.
    bool handOver(DelegatePhase phase, const UIKit::UITouchSet& touches, UIKit::UIEvent* event);

    Foundation::Weak<Drevik_XySlider_TouchEvHandlerView_Delegate> delegate_;
};

// A pad that drives two parameters with one finger: horizontal movement changes one value and
// vertical movement (upwards raising it) the other, relative to where the finger was, so that a
// drag across the whole width or height at sensitivity 1 moves its value by 1; the values stop at
// 0 and 1. A double tap returns both to their defaults. The pad keeps no values: two invisible
// agents inside it, tagged with the parameters' ids (paramID_x, paramID_y) in the interface file,
// hold them, and the screen binds the agents like any control, so a drag reaches the engine as one
// gesture (begin, updates, end) of each agent, always x before y. With equal ids one agent serves
// both axes. The agents are found at the first layout that holds them. A pad or a finger position
// that gives no finite movement (a pad of no width or height, a position that is not a number)
// changes nothing. The pad draws nothing; its look is what the interface file puts in and behind
// it. Main thread only.
class Drevik_XySlider_CtrlContainer : public UIKit::UIView,
                                      public Drevik_ControlDelegate,
                                      public Drevik_XySlider_TouchEvHandlerView_Delegate {
public:
    static constexpr float kMinimumSensitivity = 0.1f;
    static constexpr float kMaximumSensitivity = 2.0f;

    explicit Drevik_XySlider_CtrlContainer(const UIKit::CGRect& frame = {});
    explicit Drevik_XySlider_CtrlContainer(UIKit::NSCoder& coder);

    // Interface files set paramID_x, paramID_y and sensitivity.
    static void registerClass(UIKit::UIClassRegistry& registry);

    int paramID_x() const { return paramID_x_; }
    void setParamID_x(int id) { paramID_x_ = id; }
    int paramID_y() const { return paramID_y_; }
    void setParamID_y(int id) { paramID_y_ = id; }
    // The movement's gain, used held to 0.1..2; not set (0) it is 1.
    float sensitivity() const { return sensitivity_; }
    void setSensitivity(float sensitivity) { sensitivity_ = sensitivity; }

    Drevik_Ctrl_InvisibleAgent* cntrl_x() const { return cntrl_x_.get(); }
    Drevik_Ctrl_InvisibleAgent* cntrl_y() const { return cntrl_y_.get(); }
    Drevik_XySlider_TouchEvHandlerView& touchEvView() const { return *touchEvView_; }
    UIKit::CGPoint lastTouchPoint() const { return lastTouchPoint_; }

    // The agents' values and defaults; 0 and nothing without an agent.
    float value_x() const;
    void setValue_x(float value);
    float value_y() const;
    void setValue_y(float value);
    float default_x() const;
    float default_y() const;

    void layoutSubviews() override;

    // An agent's value changed: the pad redraws.
    void Drevik_ControlValueChanged(Drevik_Control& control, float value) override;

    void onTouchesBegan(UIKit::UITouch& touch) override;
    void onTouchesMoved(UIKit::UITouch& touch) override;
    void onTouchesEnded(UIKit::UITouch& touch) override;
    void onTouchesCancelled(UIKit::UITouch& touch) override;

private:
    void initialize_XySlider();
    void bindAgents();
    // The value moved by the distance over the length at the gain, held to 0..1; none when that
    // gives no finite number.
    static std::optional<double> movedValue(float value, double distance, double length, double gain);
    void sendToBothAgents(void (Drevik_Control::*send)());

    int paramID_x_ = 0;
    int paramID_y_ = 0;
    float sensitivity_ = 0;
    Foundation::Weak<Drevik_Ctrl_InvisibleAgent> cntrl_x_;
    Foundation::Weak<Drevik_Ctrl_InvisibleAgent> cntrl_y_;
    std::shared_ptr<Drevik_XySlider_TouchEvHandlerView> touchEvView_;
    UIKit::CGPoint lastTouchPoint_;
};

}  // namespace Drevik

#endif
