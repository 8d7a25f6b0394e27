#ifndef DREVIK_TESTS_PLUGIN_TESTCORE_HPP
#define DREVIK_TESTS_PLUGIN_TESTCORE_HPP

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PresetDocFileManager.hpp"
#include "platform/ui/UIViewController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Plugin_AUViewController.hpp"
#include "tests/plugin/SineTestEngine.hpp"

namespace Drevik::Test {

// What a test core is made with. The sine engine's sound library has its roots below presetRoot.
struct TestCoreSetup {
    std::filesystem::path presetRoot;
    std::optional<std::string> startUpSound;
    // Answered as the main screen when set.
    std::shared_ptr<UIKit::UIViewController> mainScreen;
};

// A core over the sine test engine with the product's settings store.
class TestCore : public Drevik_Core {
public:
    explicit TestCore(TestCoreSetup setup) : setup_(std::move(setup)) {}

    SineTestEngine& engine() const { return static_cast<SineTestEngine&>(*audioEngine()); }
    PresetDocFileManager& soundLibrary() const { return engine().presetLibrary(); }
    std::optional<std::string> defaultSoundPresetPath() const override { return setup_.startUpSound; }

    int mainScreensMade = 0;

protected:
    std::unique_ptr<iAudioEngine> createAudioEngine() override;
    std::unique_ptr<Drevik_Settings> createSettings() override;
    std::shared_ptr<UIKit::UIViewController> createMainViewController() override;

private:
    const TestCoreSetup setup_;
};

// The view controller a test extension would have, over a test core.
class TestViewController : public Drevik_Plugin_AUViewController {
public:
    // Set before instantiate: what the next controller's core is made with.
    static TestCoreSetup nextSetup;

    TestCore& testCore() const { return static_cast<TestCore&>(*core()); }
    void updateUI() override { ++updates; }
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) override;
    void didFinishCreateAudioIO(AudioIO_for_iOS_Plugin* audioIO, iAudioEngine* engine, Drevik_Settings* settings,
                                bool isPlugin) override;

    int updates = 0;
    std::vector<int> changedParameters;
    // Runs when the controller's hook is called.
    std::function<void()> onFinishCreateAudioIO;

protected:
    std::shared_ptr<Drevik_Core> createCore() override;
};

// Records every settings key it is told, with whether it heard it on the main thread.
class SettingsKeyRecorder : public Drevik_Setting_Observer {
public:
    void onChangeSettingWithKey(const std::string& key) override;

    std::vector<std::string> keys;
    bool heardOffMainThread = false;
};

}  // namespace Drevik::Test

#endif
