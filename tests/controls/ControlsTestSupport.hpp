#ifndef DREVIK_TESTS_CONTROLS_CONTROLSTESTSUPPORT_HPP
#define DREVIK_TESTS_CONTROLS_CONTROLSTESTSUPPORT_HPP

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Control.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/ParameterObserver.hpp"
#include "tests/painter_support/RecordingLook.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::Test {

// One value-changed action as its target saw it, read inside the action.
struct ReportedChange {
    const Drevik_Control* control = nullptr;
    int gestureState = 0;
    float value = 0.0f;
    float normalizedValue = 0.0f;
};

// The target of the value-changed actions of the controls it listens to.
class ActionLog : public Foundation::NSObject {
public:
    void listenTo(Drevik_Control& control);
    void valueChanged(UIKit::UIControl* sender);

    std::vector<int> gestureStates() const;
    std::vector<float> values() const;
    std::vector<ReportedChange> changes;
};

// A delegate that writes down what it is told.
class DelegateLog : public Foundation::NSObject, public Drevik_ControlDelegate {
public:
    void Drevik_ControlValueChanged(Drevik_Control& control, float value) override;
    std::vector<float> values() const;
    std::vector<std::pair<const Drevik_Control*, float>> calls;
};

// One change as the parameter's observers heard it.
struct ParameterChange {
    int id = 0;
    float normalizedValue = 0.0f;
    AutomationEventType event = AutomationEventType::NO_GESTURE;
    bool operator==(const ParameterChange&) const = default;
};
void PrintTo(const ParameterChange& change, std::ostream* out);

// What the bound screen does, in small: a control's value-changed action sets the parameter whose
// id is the control's tag, from its normalised value, with its gesture state as the automation
// event type; the changes the parameters pass on are written down.
class ParameterScreen : public Foundation::NSObject, public ParameterObserver {
public:
    static constexpr Token TOKEN = ParameterObserver::TOKEN_MAIN_SCREEN;

    ParameterScreen();
    ~ParameterScreen() override;
    // Binds the control to the parameter of its tag and listens to its actions.
    void bind(Drevik_Control& control);
    void actionParamUiValueChanged(UIKit::UIControl* sender);
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override;

    ParameterManager manager{"Test", 1};
    std::vector<ParameterChange> heard;
};

// Registers the kit's classes and the test classes.
void registerClassesForControlTests();

// Every control test: the kit's classes registered, a window, a recording look, an action log
// and a delegate log.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();

    // Shows the control in the window and listens to its actions and delegate calls.
    void show(const std::shared_ptr<Drevik_Control>& control);
    // Loads the interface file's text; fails the test and answers nothing on an error.
    std::vector<std::shared_ptr<Foundation::NSObject>> loadInterface(const std::string& text);
    // The control's centre and a point off it by (dx, dy), in window coordinates.
    UIKit::CGPoint centreOf(const UIKit::UIView& view, UIKit::CGFloat dx = 0, UIKit::CGFloat dy = 0) const;
    // Draws the window and answers the painter calls the drawing made.
    std::vector<PainterCall> drawnCalls();

    TemporaryHome home;
    UIHarness harness{{480, 360}};
    ScopedRecordingLook painter;
    std::shared_ptr<ActionLog> actions = std::make_shared<ActionLog>();
    std::shared_ptr<DelegateLog> delegate = std::make_shared<DelegateLog>();
};

}  // namespace Drevik::Test

#endif
