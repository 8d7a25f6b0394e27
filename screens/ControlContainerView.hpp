#ifndef DREVIK_SCREENS_CONTROLCONTAINERVIEW_HPP
#define DREVIK_SCREENS_CONTROLCONTAINERVIEW_HPP

#include <set>

#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

class Drevik_Ctrl_RotaryKnob;
class ParameterManager;

// One module panel of the editor surface. Its tag is the id base of the parameter group it edits
// (11100 for the first oscillator); each kit control directly inside it carries the parameter's
// offset in the group in the last two decimal digits of its tag. Giving the panel a new tag
// re-tags those controls to the new base and binds each to the parameter of its new tag, so one
// set of controls edits module A or module B of a pair:
//
//   panel->setParameterManager(&engine.parameterManager());
//   panel->setTag(11200);   // a child tagged 10 (or 11110) is now 11210, bound to that parameter
//
// A control whose new id names no parameter keeps its tag and binding, and the panel says so on
// standard error, once for each such id. Without a parameter manager a panel only keeps its own
// tag. Controls deeper down and views that are no kit controls keep their tags. Main thread only.
class ControlContainerView : public UIKit::UIView {
public:
    explicit ControlContainerView(const UIKit::CGRect& frame = {});
    explicit ControlContainerView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The engine's manager (not owned; it outlives the panel).
    ParameterManager* parameterManager() const { return parameterManager_; }
    void setParameterManager(ParameterManager* manager) { parameterManager_ = manager; }

    // Stores the tag, then re-tags and rebinds the controls (above).
    void setTag(UIKit::NSInteger tag) override;
    // The background becomes clear: the surface's picture shows the panel.
    void didMoveToSuperview() override;

private:
    ParameterManager* parameterManager_ = nullptr;
    std::set<UIKit::NSInteger> reportedMissingIds_;
};

// The oscillator panel: the pitch read-out and the captions of the type's two shape knobs.
class OSC_ControlContainerView : public ControlContainerView {
public:
    using ControlContainerView::ControlContainerView;
    static void registerClass(UIKit::UIClassRegistry& registry);

    UIKit::UILabel* labelPitch() const { return labelPitch_.get(); }
    UIKit::UILabel* labelParam1() const { return labelParam1_.get(); }
    UIKit::UILabel* labelParam2() const { return labelParam2_.get(); }

private:
    Foundation::Weak<UIKit::UILabel> labelPitch_;
    Foundation::Weak<UIKit::UILabel> labelParam1_;
    Foundation::Weak<UIKit::UILabel> labelParam2_;
};

// The noise panel: the caption of the type's shape knob.
class Noise_ControlContainerView : public ControlContainerView {
public:
    using ControlContainerView::ControlContainerView;
    static void registerClass(UIKit::UIClassRegistry& registry);

    UIKit::UILabel* labelParam1() const { return labelParam1_.get(); }

private:
    Foundation::Weak<UIKit::UILabel> labelParam1_;
};

// The filter panel: the frequency knob, whose detents follow the filter type.
class Filter_ControlContainerView : public ControlContainerView {
public:
    using ControlContainerView::ControlContainerView;
    static void registerClass(UIKit::UIClassRegistry& registry);

    Drevik_Ctrl_RotaryKnob* knobFreq() const { return knobFreq_.get(); }

private:
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobFreq_;
};

// The LFO panel: the rate knob, which steps when the LFO follows the tempo.
class LFO_ControlContainerView : public ControlContainerView {
public:
    using ControlContainerView::ControlContainerView;
    static void registerClass(UIKit::UIClassRegistry& registry);

    Drevik_Ctrl_RotaryKnob* knobRate() const { return knobRate_.get(); }

private:
    Foundation::Weak<Drevik_Ctrl_RotaryKnob> knobRate_;
};

}  // namespace Drevik

#endif
