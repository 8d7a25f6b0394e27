/*
 * Gives the base core its product parts. Creating a core runs init here, which completes the
 * bundle's version data and then runs the base init; that calls back into createAudioEngine and
 * createSettings before the look installer gets its turn. The three configurations build on one
 * another: names first, then read-only folders, then user folders. The installer and the screen
 * factory are shared by all cores of the process, so the installer must be set before a core is
 * created and the factory before its main screen is requested.
 */
#include "plugin/Core.hpp"

#include <filesystem>

#include "platform/foundation/NSBundle.hpp"
#include "plugin/Settings.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik {

namespace {

// A resource folder below the framework's resources; none without resources.
std::string resourceFolder(const std::string& resources, const char* relative) {
    // Without the empty check, joining would give the relative path "Data/Sample", which resolves
    // against whatever the working directory happens to be.
    return resources.empty() ? std::string() : (std::filesystem::path(resources) / relative).string();
}

// The program's version and build number as the build gives them, where the main bundle does not
// carry its own (a program of this platform has no information file).
void fillMainBundleVersion() {
    Foundation::NSBundle& bundle = Foundation::NSBundle::mainBundle();
    Foundation::PropertyList info = bundle.infoDictionary();
    // emplace adds a key only when it is absent, so a bundle's own version wins and a second core
    // in the process changes nothing.
    info.emplace("CFBundleShortVersionString", DREVIK_PRODUCT_VERSION);
    info.emplace("CFBundleVersion", DREVIK_BUILD_NUMBER);
    // The additions were made to a local value; productVersion and productBuildNumber find them
    // only after this store.
    bundle.setInfoDictionary(info);
}

Core::LookInstaller lookInstaller = nullptr;
Core::MainViewControllerFactory mainViewControllerFactory = nullptr;

}  // namespace

void Core::setLookInstaller(LookInstaller installer) { lookInstaller = installer; }

void Core::setMainViewControllerFactory(MainViewControllerFactory factory) { mainViewControllerFactory = factory; }

std::shared_ptr<UIKit::UIViewController> Core::createMainViewController() {
    return mainViewControllerFactory ? mainViewControllerFactory(shared_from_this()) : nullptr;
}

bool Core::init() {
    fillMainBundleVersion();
    if (!Drevik_Core::init()) return false;
    // shared_from_this works here because create has already put the core in a shared_ptr; in a
    // constructor it would throw.
    if (lookInstaller) lookInstaller(shared_from_this());
    return true;
}

iSynthAudioEngine::Config Core::documentKinds() {
    iSynthAudioEngine::Config config;
    config.soundPresetName = "Sound Presets";
    config.soundPresetExtension = "cendrova_snd";
    config.arpeggiatorName = "Arpeggiator";
    config.arpeggiatorExtension = "drevik_arp";
    config.midiMappingName = "MIDI Mapping";
    config.midiMappingExtension = "cendrova_midi";
    config.microTuningName = "Microtuning";
    config.microTuningExtension = "drevik_tng";
    config.sampleName = "Sample";
    config.sampleExtension = "wav";
    config.waveTableName = "Wave Table";
    config.waveTableExtension = "wtbl";
    return config;
}

iSynthAudioEngine::Config Core::resourceConfiguration() {
    iSynthAudioEngine::Config config = documentKinds();
    config.soundPresetFactoryDirectory = Shared_Information::soundFactoryDataDirectoryPath();
    const std::string resources = Shared_Information::frameworkResourcePath();
    config.sampleDirectory = resourceFolder(resources, "Data/Sample");
    config.waveTableDirectory = resourceFolder(resources, "Data/WaveTable");
    return config;
}

iSynthAudioEngine::Config Core::engineConfiguration() {
    iSynthAudioEngine::Config config = resourceConfiguration();
    config.soundPresetUserDirectory = Shared_Information::soundUserDataDirectoryPath();
    config.soundPresetProgramDirectory = Shared_Information::soundProgramDataDirectoryPath();
    config.midiMappingUserDirectory = Shared_Information::midimappingUserDataDirectoryPath();
    config.arpeggiatorUserDirectory = Shared_Information::arpeggiatorUserDataDirectoryPath();
    config.microTuningUserDirectory = Shared_Information::microtuningUserDataDirectoryPath();
    return config;
}

// The cast is unchecked. It holds because createAudioEngine below makes exactly this type, so an
// override that answers another engine must not use this method. It also needs a successful init,
// since the engine pointer is dereferenced.
Cendrova::AudioEngine& Core::productEngine() const { return static_cast<Cendrova::AudioEngine&>(*audioEngine()); }

std::optional<std::string> Core::defaultSoundPresetPath() const { return Shared_Information::defaultSoundPresetPath(); }

// The base calls this from init and not from its constructor, where the call would not reach this
// override.
std::unique_ptr<iAudioEngine> Core::createAudioEngine() {
    Shared_Information::initialSetup();
    return std::make_unique<Cendrova::AudioEngine>(engineConfiguration(), productName(), PARAMETER_SET_VERSION);
}

std::unique_ptr<Drevik_Settings> Core::createSettings() { return std::make_unique<Settings>(); }

}  // namespace Drevik
