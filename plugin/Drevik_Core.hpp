#ifndef DREVIK_PLUGIN_DREVIK_CORE_HPP
#define DREVIK_PLUGIN_DREVIK_CORE_HPP

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSTimer.hpp"
#include "platform/ui/UIViewController.hpp"
#include "plugin/CoreEventDelivery.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "plugin/ObserverProtocols.hpp"

namespace Drevik {

class PresetDocFileManager;
class iAudioEngine;
class iAudioIO;

// The hub of one plug-in instance. It owns the engine, the settings, the main screen once asked
// for, and the road of engine events to the screens with its 1/30 s timer on the main run loop.
// It applies each setting to the engine and then tells the screens; it loads the start-up sound
// once the audio I/O exists; and it answers the product's information. A subclass supplies the
// engine, the settings, the main screen and the start-up sound (the create... hooks).
//
// Made with create, on the main thread, which runs the subclass's hooks. The timer holds the core
// weakly; whoever made the core owns it (the Audio Unit view controller) and must let the audio
// I/O go first. Setting keys may be applied on any thread; the screens hear of them on the main
// thread only (at once when already there, else through the main queue).
class Drevik_Core : public Drevik_Setting_Observer, public std::enable_shared_from_this<Drevik_Core> {
public:
    // The one-thirtieth of a second of the base timer, as a single-precision number.
    static constexpr float DEFAULT_TIMER_INTERVAL = 1.0f / 30.0f;

    // A new core of that class, initialised: engine, adapters, settings, the stored sound-preset
    // place, and the timer. Needs a class whose createAudioEngine answers an engine; none otherwise.
    template <typename CoreClass, typename... Arguments>
    static std::shared_ptr<CoreClass> create(Arguments&&... arguments) {
        auto core = std::make_shared<CoreClass>(std::forward<Arguments>(arguments)...);
        if (!static_cast<Drevik_Core&>(*core).init()) return nullptr;
        return core;
    }

    Drevik_Core();
    ~Drevik_Core() override;
    Drevik_Core(const Drevik_Core&) = delete;
    Drevik_Core& operator=(const Drevik_Core&) = delete;

    // ---- What the core holds
    // Never none once made; the core keeps ownership.
    Drevik_Settings* settings() const { return settings_.get(); }
    iAudioEngine* audioEngine() const { return audioEngine_.get(); }
    // Made on the first request that the subclass answers; none while there is no main screen.
    std::shared_ptr<UIKit::UIViewController> mainViewController();
    const std::shared_ptr<Foundation::NSTimer>& timer() const { return timer_; }

    // ---- Questions that need the engine's audio I/O (false and 0 without one)
    bool isPlugin() const;
    // How screens show sub-screens: 0 as popovers, 1 modally (as a plug-in with the setting
    // "popupInPluginMode" off).
    unsigned subViewControllerStyle() const;

    // ---- The product
    virtual std::optional<std::string> defaultSoundPresetPath() const { return std::nullopt; }
    virtual float timerInterval() const { return DEFAULT_TIMER_INTERVAL; }
    // Base: the extension bundle's "CFBundleDisplayName".
    virtual std::string productName() const;
    // The bundle's "CFBundleShortVersionString" and "CFBundleVersion".
    std::string productVersion() const;
    std::string productBuildNumber() const;
    std::string productManufacture() const;
    virtual std::string productCopyrightYear() const;
    std::string productURL() const;
    std::string productMailAddress() const;
    // The sound engine's release, as the About screen names it.
    static constexpr const char* ENGINE_VERSION = "2.11.5";
    std::string engineVersion() const { return ENGINE_VERSION; }

    // ---- Settings
    // Every setting the engine takes, applied in a fixed order (see the source), each also told to
    // the screens. Run once when the audio unit exists.
    void applySettings();
    // Applies the key's current value to the engine, then tells the settings observers.
    void onChangeSettingWithKey(const std::string& key) override;

    // The audio I/O exists: loads the default sound preset into the engine (full state, as a
    // file), or initialises the sound when there is none, it cannot be read or does not load.
    virtual void didFinishCreateAudioIO(iAudioIO* audioIO, iAudioEngine* engine, Drevik_Settings* settings,
                                        bool isPlugin);

    // ---- Screens (main thread); adding twice or removing what is not there does nothing
    void addParamObserver(Drevik_ParamObserver* observer) { delivery_->addParamObserver(observer); }
    void removeParamObserver(Drevik_ParamObserver* observer) { delivery_->removeParamObserver(observer); }
    void addAudioEngineObserver(Drevik_AudioEngine_Observer* observer) { delivery_->addAudioEngineObserver(observer); }
    void removeAudioEngineObserver(Drevik_AudioEngine_Observer* observer) {
        delivery_->removeAudioEngineObserver(observer);
    }
    void addSettingsObserver(Drevik_Setting_Observer* observer) { delivery_->addSettingsObserver(observer); }
    void removeSettingsObserver(Drevik_Setting_Observer* observer) { delivery_->removeSettingsObserver(observer); }
    void addMidiObserver(Drevik_Midi_Observer* observer) { delivery_->addMidiObserver(observer); }
    void removeMidiObserver(Drevik_Midi_Observer* observer) { delivery_->removeMidiObserver(observer); }

    // One tick of the timer: parameters, then MIDI, then notifications to the screens.
    void onTimer() { delivery_->onTimer(); }

protected:
    // The run of create; false when the subclass supplies no engine.
    virtual bool init();

    virtual std::unique_ptr<iAudioEngine> createAudioEngine() { return nullptr; }
    // Without an answer the core uses settings without a store (they read zeros, keep nothing).
    virtual std::unique_ptr<Drevik_Settings> createSettings() { return nullptr; }
    virtual std::shared_ptr<UIKit::UIViewController> createMainViewController() { return nullptr; }

private:
    // The engine's sound-preset library when it is a full document library.
    PresetDocFileManager* soundPresetLibrary() const;
    void applySettingToEngine(const std::string& key);
    void applyMidiChannels();
    void includeInSoundDocuments(SerializeWhat part, bool include);
    void tellSettingsObservers(const std::string& key);

    std::unique_ptr<iAudioEngine> audioEngine_;
    std::unique_ptr<Drevik_Settings> settings_;
    std::shared_ptr<UIKit::UIViewController> mainViewController_;
    std::unique_ptr<CoreEventDelivery> delivery_;
    std::shared_ptr<Foundation::NSTimer> timer_;
};

}  // namespace Drevik

#endif
