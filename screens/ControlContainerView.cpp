/*
 * Rebinds a panel's controls when the panel's tag changes, so one panel can serve several sets of
 * parameters. The tag acts as the base of a parameter id and each control's own tag supplies the
 * offset. The derived panels add only their outlets, and the base's registerClass registers them
 * all.
 */
#include "screens/ControlContainerView.hpp"

#include <cstdint>
#include <iostream>

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// The panel's base with the child's offset (the remainder keeps the child tag's sign), wrapped
// to 32 bits as the platform's tags are.
NSInteger retagged(NSInteger panelTag, NSInteger childTag) {
    // Panel 300 with child 105 gives 300 + 5 = 305; child -105 gives 300 - 5 = 295. The sum is
    // unsigned because signed overflow is undefined: 2147483647 + 1 wraps to -2147483648.
    const auto sum = static_cast<std::uint64_t>(panelTag) + static_cast<std::uint64_t>(childTag % 100);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

}  // namespace

ControlContainerView::ControlContainerView(const CGRect& frame) : UIView(frame) {}

ControlContainerView::ControlContainerView(NSCoder& coder) : UIView(coder) {}

void ControlContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<ControlContainerView>("ControlContainerView", "UIView");
    OSC_ControlContainerView::registerClass(registry);
    Noise_ControlContainerView::registerClass(registry);
    Filter_ControlContainerView::registerClass(registry);
    LFO_ControlContainerView::registerClass(registry);
}

void ControlContainerView::setTag(NSInteger tag) {
    UIView::setTag(tag);
    // A tag set before there is a parameter manager is only stored; the controls keep their
    // bindings until a tag is set again.
    if (parameterManager_ == nullptr) return;
    // Only direct subviews are visited, and those that are not controls, such as labels, are left
    // alone.
    for (const std::shared_ptr<UIView>& subview : subviews()) {
        auto* control = dynamic_cast<Drevik_Control*>(subview.get());
        if (control == nullptr) continue;
        // The new id is built from the control's present tag, which an earlier pass may have
        // changed. With panel tags in whole hundreds the offset survives: 305 under panel 400
        // becomes 405.
        const NSInteger id = retagged(tag, control->tag());
        Parameter* parameter = parameterManager_->getParameter(static_cast<int>(id));
        if (parameter == nullptr) {
            // insert reports true only the first time, so switching back and forth logs each
            // missing id once.
            if (reportedMissingIds_.insert(id).second) {
                std::cerr << "ControlContainerView " << tag << ": no parameter " << id << " for the control tagged "
                          << control->tag() << "; it keeps its binding\n";
            }
            // Neither tag nor parameter is touched, so the two still belong together.
            continue;
        }
        control->setTag(id);
        control->setParameter(parameter);
    }
}

void ControlContainerView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    // Replaces whatever background the panel had before, so what lies behind it shows through.
    setBackgroundColor(UIColor::clearColor());
}

void OSC_ControlContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<OSC_ControlContainerView>("OSC_ControlContainerView", "ControlContainerView")
        .outlet("labelPitch", &OSC_ControlContainerView::labelPitch_)
        .outlet("labelParam1", &OSC_ControlContainerView::labelParam1_)
        .outlet("labelParam2", &OSC_ControlContainerView::labelParam2_);
}

void Noise_ControlContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<Noise_ControlContainerView>("Noise_ControlContainerView", "ControlContainerView")
        .outlet("labelParam1", &Noise_ControlContainerView::labelParam1_);
}

void Filter_ControlContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<Filter_ControlContainerView>("Filter_ControlContainerView", "ControlContainerView")
        .outlet("knobFreq", &Filter_ControlContainerView::knobFreq_);
}

void LFO_ControlContainerView::registerClass(UIClassRegistry& registry) {
    registry.add<LFO_ControlContainerView>("LFO_ControlContainerView", "ControlContainerView")
        .outlet("knobRate", &LFO_ControlContainerView::knobRate_);
}

}  // namespace Drevik
