#ifndef DREVIK_SCREENS_SETTINGS_DREVIK_SETTINGPANELVIEW_HPP
#define DREVIK_SCREENS_SETTINGS_DREVIK_SETTINGPANELVIEW_HPP

#include <memory>
#include <string>

#include "platform/ui/UIView.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"

namespace Drevik {

class Drevik_Core;
class Drevik_Settings;
class Parameter;
class ParameterManager;
class iAudioEngine;

namespace UIKit {
class UIControl;
}

// A row of the settings screen: a view of the interface file "SettingsPanelVws" with a few
// platform controls wired to its actions. It shows what it edits afresh at every refresh
// (updateUI) and writes every user action at once; it keeps no copy. The settings screen gives it
// the core when it loads the file and itself as owner when it shows the panel. Main thread only.
//
// The core and the owner are held weakly: the core keeps its main screen, which presents the
// settings screen, which holds its panels.
class Drevik_SettingPanelView : public UIKit::UIView {
public:
    explicit Drevik_SettingPanelView(const UIKit::CGRect& frame);
    explicit Drevik_SettingPanelView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    void setCore(const std::shared_ptr<Drevik_Core>& core) { core_ = core; }
    Drevik_SettingsVwCtrlr* ownerSettingVwCtrlr() const { return ownerSettingVwCtrlr_.get(); }
    void setOwnerSettingVwCtrlr(Drevik_SettingsVwCtrlr* owner) { ownerSettingVwCtrlr_ = owner; }
    // The core's engine, or none once the core is gone.
    iAudioEngine* audioEngine() const;

    // Shows what the panel edits; nothing here.
    virtual void updateUI() {}

    // Pushes a sub-screen onto the owner's navigation stack, under a bar in the painter's popover
    // header colour, opaque; nothing without an owner in a navigation controller.
    void pushSubViewController(const std::shared_ptr<UIKit::UIViewController>& controller);

private:
    std::weak_ptr<Drevik_Core> core_;
    UIKit::Weak<Drevik_SettingsVwCtrlr> ownerSettingVwCtrlr_;
};

// A panel bound to one engine parameter (indexForParameter). While it is in a superview it is a
// parameter observer of the core and refreshes on changes of its parameter made by anyone but a
// setting panel (token 7); it leaves the core when it leaves its superview and, at the latest,
// when it is destroyed.
class Drevik_SettingPanelView_forParam : public Drevik_SettingPanelView, public Drevik_ParamObserver {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    ~Drevik_SettingPanelView_forParam() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // Fetched afresh at every use; none without a core, or when the engine has no such parameter.
    ParameterManager* parameterManager() const;
    Parameter* parameter() const;
    // The parameter's id; -1 here.
    virtual int indexForParameter() const { return -1; }
    ParameterObserver::Token parameterObserverToken() const override { return ParameterObserver::TOKEN_SETTING_PANEL; }

    // Joins the core's parameter observers and refreshes when it gets a superview, leaves them
    // when it loses it.
    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) override;

    // The parameter's value in its own units (0 without a parameter), and setting it with the
    // panel's token.
    float param_getConcreateValue() const;
    void param_setConcreateValue(float value);

private:
    void leaveCore();
};

// A panel bound to one key of the settings store (keyForSetting). While it is in a superview it is
// a settings observer of the core and refreshes when the core reports its key; it leaves the core
// when it leaves its superview and, at the latest, when it is destroyed.
class Drevik_SettingPanelView_forSettings : public Drevik_SettingPanelView, public Drevik_Setting_Observer {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    ~Drevik_SettingPanelView_forSettings() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The core's store, or none without a core.
    Drevik_Settings* settings() const;
    // The key shown; empty here.
    virtual std::string keyForSetting() const { return {}; }

    void willMoveToSuperview(UIKit::UIView* newSuperview) override;
    void onChangeSettingWithKey(const std::string& key) override;

private:
    void leaveCore();
};

}  // namespace Drevik

#endif
