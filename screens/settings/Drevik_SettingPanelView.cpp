/*
 * Gives setting panels their link to the core and keeps that link tied to the view hierarchy.
 * Gaining a superview registers a bound panel as observer and refreshes it; losing the superview,
 * or being destroyed, unregisters it. Values are read through the weakly held core at the moment
 * of use, so a panel whose core is gone falls back to null or zero. The core must therefore be set
 * before the panel is attached.
 */
#include "screens/settings/Drevik_SettingPanelView.hpp"

#include "engine/iAudioEngine.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"

namespace Drevik {

using namespace UIKit;

// ---- The plain base

Drevik_SettingPanelView::Drevik_SettingPanelView(const CGRect& frame) : UIView(frame) {}

Drevik_SettingPanelView::Drevik_SettingPanelView(NSCoder& coder) : UIView(coder) {}

void Drevik_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SettingPanelView>("Drevik_SettingPanelView", "UIView");
}

// The local shared_ptr ends with this call, so the raw pointer does not keep the core alive. Use
// it at once and don't store it.
iAudioEngine* Drevik_SettingPanelView::audioEngine() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    return core ? core->audioEngine() : nullptr;
}

// Owner, navigation controller and sub-screen are checked before the bar is touched, so a call
// that can't push leaves the bar's look alone.
void Drevik_SettingPanelView::pushSubViewController(const std::shared_ptr<UIViewController>& controller) {
    Drevik_SettingsVwCtrlr* owner = ownerSettingVwCtrlr();
    UINavigationController* navigation = owner != nullptr ? owner->navigationController() : nullptr;
    if (navigation == nullptr || !controller) return;
    navigation->navigationBar().setBarTintColor(Drevik_Painter::sharedInstance().popoverHeaderColor());
    navigation->navigationBar().setTranslucent(false);
    // With an opaque bar, this makes the pushed view start below the bar instead of running
    // underneath it.
    controller->setExtendedLayoutIncludesOpaqueBars(false);
    navigation->pushViewController(controller, true);
}

// ---- Bound to a parameter

Drevik_SettingPanelView_forParam::~Drevik_SettingPanelView_forParam() { leaveCore(); }

void Drevik_SettingPanelView_forParam::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SettingPanelView_forParam>("Drevik_SettingPanelView_forParam", "Drevik_SettingPanelView");
}

// Runs on detaching and again from the destructor, so it is also reached by panels that have
// already left or never joined.
void Drevik_SettingPanelView_forParam::leaveCore() {
    if (const std::shared_ptr<Drevik_Core> core = this->core()) core->removeParamObserver(this);
}

ParameterManager* Drevik_SettingPanelView_forParam::parameterManager() const {
    iAudioEngine* engine = audioEngine();
    return engine != nullptr ? &engine->parameterManager() : nullptr;
}

Parameter* Drevik_SettingPanelView_forParam::parameter() const {
    ParameterManager* manager = parameterManager();
    return manager != nullptr ? manager->getParameter(indexForParameter()) : nullptr;
}

// Refreshing on every attach catches up on changes missed while the panel was detached and not
// observing.
void Drevik_SettingPanelView_forParam::willMoveToSuperview(UIView* newSuperview) {
    if (newSuperview != nullptr) {
        if (const std::shared_ptr<Drevik_Core> core = this->core()) core->addParamObserver(this);
        updateUI();
    } else {
        leaveCore();
    }
    Drevik_SettingPanelView::willMoveToSuperview(newSuperview);
}

void Drevik_SettingPanelView_forParam::didChangeParam(const Parameter* parameter,
                                                      ParameterObserver::Token originatorToken) {
    // A write by this panel comes back carrying its own token and stops here, so the control being
    // dragged isn't reset. Token 0 names no originator and goes on to the id check.
    if (originatorToken != 0 && originatorToken == parameterObserverToken()) return;
    if (parameter != nullptr && parameter->id() == indexForParameter()) updateUI();
}

// A result of 0 may be a real value or a missing parameter; call parameter() to tell them apart.
float Drevik_SettingPanelView_forParam::param_getConcreateValue() const {
    const Parameter* parameter = this->parameter();
    return parameter != nullptr ? parameter->concreteValue() : 0.0f;
}

void Drevik_SettingPanelView_forParam::param_setConcreateValue(float value) {
    if (Parameter* parameter = this->parameter()) parameter->setConcreteValue(value, parameterObserverToken());
}

// ---- Bound to a setting

Drevik_SettingPanelView_forSettings::~Drevik_SettingPanelView_forSettings() { leaveCore(); }

void Drevik_SettingPanelView_forSettings::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SettingPanelView_forSettings>("Drevik_SettingPanelView_forSettings", "Drevik_SettingPanelView");
}

void Drevik_SettingPanelView_forSettings::leaveCore() {
    if (const std::shared_ptr<Drevik_Core> core = this->core()) core->removeSettingsObserver(this);
}

Drevik_Settings* Drevik_SettingPanelView_forSettings::settings() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    return core ? core->settings() : nullptr;
}

void Drevik_SettingPanelView_forSettings::willMoveToSuperview(UIView* newSuperview) {
    if (newSuperview != nullptr) {
        if (const std::shared_ptr<Drevik_Core> core = this->core()) core->addSettingsObserver(this);
        updateUI();
    } else {
        leaveCore();
    }
    Drevik_SettingPanelView::willMoveToSuperview(newSuperview);
}

// No originator is passed here, so a reported change to the key refreshes the panel even when the
// panel made it.
void Drevik_SettingPanelView_forSettings::onChangeSettingWithKey(const std::string& key) {
    if (key == keyForSetting()) updateUI();
}

}  // namespace Drevik
