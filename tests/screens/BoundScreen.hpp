/*
 * Gives screen tests a small screen with controls tied to engine parameters, and two recorders
 * that log what the engine side reports. The screen tags its controls with parameter ids while it
 * builds its view, and notes the id of each parameter it is asked to show before the base class
 * does the work. The recorders sign on as observers when constructed and sign off when destroyed,
 * so they log only what happens while they exist. Tests compare these logs, which keep the order
 * of arrival, with the state of the controls.
 */
#ifndef DREVIK_TESTS_SCREENS_BOUNDSCREEN_HPP
#define DREVIK_TESTS_SCREENS_BOUNDSCREEN_HPP

#include <memory>
#include <vector>

#include "controls/Drevik_Ctrl_Lamp.hpp"
#include "controls/Drevik_Ctrl_Slider.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "platform/ui/UISlider.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/Drevik_ViewController.hpp"

namespace Drevik::Test {

// The parameters BoundScreen's controls stand for.
namespace BoundTags {
inline constexpr int VOLUME = 2200;         // common volume, 0..1
inline constexpr int KEYBOARD_HOLD = 2001;  // on/off
inline constexpr int MASTER_VOLUME = 1100;  // 0..1
// Must stay an id that no parameter has, or the case of a control without a parameter is no longer
// covered.
inline constexpr int NO_PARAMETER = 9999;

}  // namespace BoundTags

// Two sliders of the common volume, a platform slider of the master volume, a lamp of the keyboard
// hold, a slider whose tag names no parameter and a panel of one more volume slider.
class BoundScreen : public Drevik_ViewController {
    using Token = ParameterObserver::Token;
    using CGRect = UIKit::CGRect;
    using NSInteger = UIKit::NSInteger;
    using UISlider = UIKit::UISlider;
    using UIView = UIKit::UIView;

public:
    BoundScreen(const std::shared_ptr<Drevik_Core>& core, Token token) : Drevik_ViewController(core), token_(token) {}

    // Keeps a pointer to each control so that tests can reach it directly. The pointers are empty
    // until this has run, and the finished tree is handed over by setView at the end.
    void loadView() override {
        auto root = std::make_shared<UIView>(UIKit::CGRectMake(0, 0, 1024, 573));
        first =
            add(*root, std::make_shared<Drevik_Ctrl_Slider>(UIKit::CGRectMake(50, 100, 40, 200)), BoundTags::VOLUME);
        second =
            add(*root, std::make_shared<Drevik_Ctrl_Slider>(UIKit::CGRectMake(150, 100, 40, 200)), BoundTags::VOLUME);
        platformSlider =
            add(*root, std::make_shared<UISlider>(UIKit::CGRectMake(250, 100, 200, 30)), BoundTags::MASTER_VOLUME);
        lamp = add(*root, std::make_shared<Drevik_Ctrl_Lamp>(UIKit::CGRectMake(500, 100, 30, 30)),
                   BoundTags::KEYBOARD_HOLD);
        unbound = add(*root, std::make_shared<Drevik_Ctrl_Slider>(UIKit::CGRectMake(600, 100, 40, 200)),
                      BoundTags::NO_PARAMETER);
        panel = std::make_shared<UIView>(UIKit::CGRectMake(700, 50, 200, 400));
        // This slider is a child of the panel, so it lies one level deeper than the others and is
        // missed by code that looks only at the root's own subviews.
        panelSlider =
            add(*panel, std::make_shared<Drevik_Ctrl_Slider>(UIKit::CGRectMake(50, 50, 40, 200)), BoundTags::VOLUME);
        root->addSubview(panel);
        setView(root);
    }

    // The token comes from the constructor, so a test can tell this screen's changes from those
    // made under another token.
    Token parameterObserverToken() const override { return token_; }
    void updateUIWithParam(const Parameter& parameter) override {
        // Logged before the base class runs, one entry per call. The same id appears again if the
        // parameter is shown again.
        shown.push_back(parameter.id());
        Drevik_ViewController::updateUIWithParam(parameter);
    }

    std::shared_ptr<Drevik_Ctrl_Slider> first, second, unbound, panelSlider;
    std::shared_ptr<UISlider> platformSlider;
    std::shared_ptr<Drevik_Ctrl_Lamp> lamp;
    std::shared_ptr<UIView> panel;
    std::vector<int> shown;  // the parameters written into the controls

private:
    // Returns the pointer with its own type, so a control can be created, tagged, placed and
    // stored in one statement.
    template <class Control>
    static std::shared_ptr<Control> add(UIView& parent, std::shared_ptr<Control> control, NSInteger tag) {
        control->setTag(tag);
        parent.addSubview(control);
        return control;
    }

    const Token token_;
};

// Every change of the engine's parameters, as it is made.
class ChangeRecorder : public ParameterObserver {
public:
    // Holds the id rather than the parameter's address, so an entry stays readable whatever
    // becomes of the parameter.
    struct Change {
        int id;
        Token token;
        AutomationEventType type;
    };

    // Only a reference to the manager is kept, so the manager must outlive the recorder, whose
    // destructor still calls it.
    explicit ChangeRecorder(ParameterManager& manager) : manager_(manager) { manager_.addObserver(this); }
    ~ChangeRecorder() override { manager_.removeObserver(this); }
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        changes.push_back({parameter->id(), token, type});
    }
    // Returns copies in the order they were made, and an empty list if the parameter never
    // changed.
    std::vector<Change> of(int id) const {
        std::vector<Change> found;
        for (const Change& change : changes) {
            if (change.id == id) found.push_back(change);
        }
        return found;
    }

    std::vector<Change> changes;

private:
    ParameterManager& manager_;
};

// The engine notifications the core delivers, in order, while it lives.
class NotificationRecorder : public Foundation::NSObject, public Drevik_AudioEngine_Observer {
public:
    struct Notification {
        int id;
        int value;
        // Lets a test compare a whole list of notifications with the expected one.
        bool operator==(const Notification&) const = default;
    };

    explicit NotificationRecorder(const std::shared_ptr<Drevik_Core>& core) : core_(core) {
        core_->addAudioEngineObserver(this);
    }
    ~NotificationRecorder() override { core_->removeAudioEngineObserver(this); }
    void receiveAudioEngineNotificationWithID(int id, int value) override { notifications.push_back({id, value}); }

    std::vector<Notification> notifications;

private:
    // Shared ownership keeps the core alive until the destructor has signed off, since members are
    // released only after its body has run.
    std::shared_ptr<Drevik_Core> core_;
};

}  // namespace Drevik::Test

#endif
