/*
 * Gives the plugin's core and view controller the parts a test chooses: a sine engine over a
 * preset folder, a settings store and an optional main screen. The controller builds its core from
 * whatever nextSetup holds at that moment, so a test fills it before instantiating.
 */
#include "tests/plugin/TestCore.hpp"

#include "engine/Parameter.hpp"
#include "platform/foundation/NSThread.hpp"
#include "plugin/Settings.hpp"

namespace Drevik::Test {

TestCoreSetup TestViewController::nextSetup;

std::unique_ptr<iAudioEngine> TestCore::createAudioEngine() {
    return std::make_unique<SineTestEngine>(setup_.presetRoot);
}

std::unique_ptr<Drevik_Settings> TestCore::createSettings() { return std::make_unique<Settings>(); }

std::shared_ptr<UIKit::UIViewController> TestCore::createMainViewController() {
    // Counts requests, including those answered with null because no screen was set.
    ++mainScreensMade;
    return setup_.mainScreen;
}

std::shared_ptr<Drevik_Core> TestViewController::createCore() { return Drevik_Core::create<TestCore>(nextSetup); }

void TestViewController::didChangeParam(const Parameter* parameter, ParameterObserver::Token /*originatorToken*/) {
    changedParameters.push_back(parameter->id());
}

void TestViewController::didFinishCreateAudioIO(AudioIO_for_iOS_Plugin* /*audioIO*/, iAudioEngine* /*engine*/,
                                                Drevik_Settings* /*settings*/, bool /*isPlugin*/) {
    if (onFinishCreateAudioIO) onFinishCreateAudioIO();
}

void SettingsKeyRecorder::onChangeSettingWithKey(const std::string& key) {
    keys.push_back(key);
    // The flag is never cleared, so a single call off the main thread stays visible after later
    // ones.
    if (!Foundation::NSThread::isMainThread()) heardOffMainThread = true;
}

}  // namespace Drevik::Test
