/*
 * Wires controls to recorders that the tests read afterwards. An action log notes value-changed
 * actions as they arrive, while a small bound screen passes each one on to the parameter whose id
 * is the control's tag, and the resulting change comes back through the manager's observers to be
 * noted as well. Actions are looked up by selector name, so the fixture's constructor registers
 * the classes before a test touches a control.
 */
#include "tests/controls/ControlsTestSupport.hpp"

#include "controls/ControlsKitClasses.hpp"
#include "engine/Parameter.hpp"
#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"

namespace Drevik::Test {

using UIKit::CGPoint;

void ActionLog::listenTo(Drevik_Control& control) {
    control.addTarget(this, "valueChanged:", UIKit::UIControlEventValueChanged);
}

// Copies the numbers now instead of keeping only the pointer, because one gesture sends several
// actions and the control has moved on by the time a test looks. A sender of another type fails
// the test and adds no entry, since ASSERT_NE returns from here.
void ActionLog::valueChanged(UIKit::UIControl* sender) {
    const auto* control = dynamic_cast<const Drevik_Control*>(sender);
    ASSERT_NE(control, nullptr);
    changes.push_back({control, control->gestureState(), control->value(), control->normalizedValue()});
}

std::vector<int> ActionLog::gestureStates() const {
    std::vector<int> states;
    for (const ReportedChange& change : changes) states.push_back(change.gestureState);
    return states;
}

std::vector<float> ActionLog::values() const {
    std::vector<float> values;
    for (const ReportedChange& change : changes) values.push_back(change.value);
    return values;
}

void DelegateLog::Drevik_ControlValueChanged(Drevik_Control& control, float value) {
    calls.emplace_back(&control, value);
}

std::vector<float> DelegateLog::values() const {
    std::vector<float> values;
    for (const auto& [control, value] : calls) values.push_back(value);
    return values;
}

void PrintTo(const ParameterChange& change, std::ostream* out) {
    *out << "{" << change.id << ", " << change.normalizedValue << ", " << static_cast<int>(change.event) << "}";
}

ParameterScreen::ParameterScreen() { manager.addObserver(this); }

ParameterScreen::~ParameterScreen() { manager.removeObserver(this); }

void ParameterScreen::bind(Drevik_Control& control) {
    control.addTarget(this, "actionParamUiValueChanged:", UIKit::UIControlEventValueChanged);
    // A tag without a parameter leaves the control listening but unbound; its actions then end at
    // the same lookup in actionParamUiValueChanged.
    if (Parameter* const parameter = manager.getParameter(static_cast<int>(control.tag()))) {
        control.setParameter(parameter);
    }
}

void ParameterScreen::actionParamUiValueChanged(UIKit::UIControl* sender) {
    auto* const control = dynamic_cast<Drevik_Control*>(sender);
    if (!control) return;
    Parameter* const parameter = manager.getParameter(static_cast<int>(control->tag()));
    if (!parameter) return;
    const int state = control->gestureState();
    // States 1 to 4 become the event of the same number, so 3 arrives as END_GESTURE; any other
    // state, such as 0, counts as no gesture.
    const auto event =
        state >= 1 && state <= 4 ? static_cast<AutomationEventType>(state) : AutomationEventType::NO_GESTURE;
    parameter->setNormalizedValue(control->normalizedValue(), TOKEN, event);
}

void ParameterScreen::didChangeParam(const Parameter* parameter, Token /*token*/, AutomationEventType type) {
    heard.push_back({parameter->id(), parameter->normalizedValue(), type});
}

// Runs once per test through the fixture's constructor, so the registry is given the same names
// repeatedly. The selector strings must match those passed to addTarget, colon included.
void registerClassesForControlTests() {
    registerControlsKitClasses();
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    registry.add<ActionLog>("TestControlsActionLog", "NSObject").action("valueChanged:", &ActionLog::valueChanged);
    registry.add<ParameterScreen>("TestControlsParameterScreen", "NSObject")
        .action("actionParamUiValueChanged:", &ParameterScreen::actionParamUiValueChanged);
}

ControlsTest::ControlsTest() { registerClassesForControlTests(); }

void ControlsTest::show(const std::shared_ptr<Drevik_Control>& control) {
    harness.show(control);
    actions->listenTo(*control);
    control->setDelegate(delegate.get());
}

// Each call writes to the same path. An error is only an EXPECT failure and the loader's result is
// still returned, so callers check the objects before using them.
std::vector<std::shared_ptr<Foundation::NSObject>> ControlsTest::loadInterface(const std::string& text) {
    home.write("Interface/Case.xml", text);
    UIKit::NibError error;
    auto objects = UIKit::UINib::nibWithNibName("Case", Foundation::NSBundle::bundleWithPath(home.path().string()))
                       ->instantiateWithOwner(nullptr, &error);
    EXPECT_TRUE(error.message.empty()) << error.description();
    return objects;
}

CGPoint ControlsTest::centreOf(const UIKit::UIView& view, UIKit::CGFloat dx, UIKit::CGFloat dy) const {
    const CGPoint centre = harness.centerOf(view);
    return {centre.x + dx, centre.y + dy};
}

// Clearing first keeps out drawings made earlier in the test, so the answer holds this pass alone.
std::vector<PainterCall> ControlsTest::drawnCalls() {
    painter.clearCalls();
    harness.picture();
    return painter.calls();
}

}  // namespace Drevik::Test
