#ifndef DREVIK_PLUGIN_DREVIK_PLUGIN_AUVIEWCONTROLLER_HPP
#define DREVIK_PLUGIN_DREVIK_PLUGIN_AUVIEWCONTROLLER_HPP

#include <atomic>
#include <memory>
#include <vector>

#include "platform/audiounit/AUAudioUnit.hpp"
#include "platform/ui/AUViewController.hpp"
#include "plugin/AUViewConfigurationResponder.hpp"
#include "plugin/ObserverProtocols.hpp"

namespace Drevik {

class AudioIO_for_iOS_Plugin;
class Drevik_Core;
class Drevik_Settings;
class Drevik_iOS_AudioUnit;
class iAudioEngine;

// The extension's principal object: the host uses it as the audio-unit factory and as the view
// it shows. It owns its core (made with it, through the subclass's createCore) and the audio I/O
// of the latest audio-unit request. When the host asks for the audio unit it wraps the core's
// engine in a new audio I/O, makes the unit, has the core replay the settings and load the
// start-up sound, and then, on the main queue, presents the core's main screen (or, with none,
// listens to parameter changes itself).
//
// Made with instantiate, as the platform makes it from the extension's interface file; it lives
// in a shared pointer, which the units it makes refer to weakly for view configurations.
// Threads: the factory call on a host thread of the host's choice; everything else on the main
// thread.
class Drevik_Plugin_AUViewController : public UIKit::AUViewController,
                                       public AudioUnit::AUAudioUnitFactory,
                                       public Drevik_ParamObserver,
                                       public AUViewConfigurationResponder {
public:
    // The content size the view prefers, in points, before the desktop scale.
    static constexpr UIKit::CGSize PREFERRED_CONTENT_SIZE{1024.0, 573.0};
    // The single-precision 1.3 by which a desktop enlarges it.
    static constexpr float DESKTOP_SCALE = 1.3f;

    // A new controller of that class with its core; none when the class makes no core.
    template <typename ControllerClass>
    static std::shared_ptr<ControllerClass> instantiate() {
        auto controller = std::make_shared<ControllerClass>();
        if (!static_cast<Drevik_Plugin_AUViewController&>(*controller).initWithCoder()) return nullptr;
        return controller;
    }

    Drevik_Plugin_AUViewController();
    ~Drevik_Plugin_AUViewController() override;

    const std::shared_ptr<Drevik_Core>& core() const { return core_; }
    // The audio I/O's latest unit; none without an audio I/O or once the host let go of it.
    std::shared_ptr<Drevik_iOS_AudioUnit> audioUnit() const;
    AudioIO_for_iOS_Plugin* audioIO() const { return audioIO_.load().get(); }
    // The audio I/O's engine; none without an audio I/O.
    iAudioEngine* audioEngine() const;

    void viewDidLoad() override;

    // Any thread. Replaces the audio I/O of an earlier request (a unit the host still holds keeps
    // its own), makes the unit, replays the settings into the engine and loads the start-up sound
    // before it returns, then posts the presentation to the main queue. None, with outError, when
    // the unit cannot be made; the settings and the sound are applied all the same.
    std::shared_ptr<AudioUnit::AUAudioUnit> createAudioUnitWithComponentDescription(
        const AudioUnit::AudioComponentDescription& desc, Foundation::NSError* outError) override;

    // Hooks for subclasses; nothing here.
    virtual void didFinishCreateAudioIO(AudioIO_for_iOS_Plugin* audioIO, iAudioEngine* engine,
                                        Drevik_Settings* settings, bool isPlugin);
    virtual void updateUI() {}
    virtual void updateUIWithParam(const Parameter* /*parameter*/) {}
    void didChangeParam(const Parameter* /*parameter*/, ParameterObserver::Token /*originatorToken*/) override {}
    ParameterObserver::Token parameterObserverToken() const override { return ParameterObserver::TOKEN_MAIN_SCREEN; }

    // Main thread, once the view is loaded and the audio unit exists: presents the core's main
    // screen full screen, or without one updates itself and listens to the core's parameters.
    virtual void didReadyViewAndAudioUnit();

    // On a desktop only wide layouts (width / height x 10, truncated, of 17 or 30); elsewhere all.
    // A configuration without a positive height, or whose ratio is not a number, is never taken.
    Foundation::NSIndexSet supportedViewConfigurations(
        const std::vector<AudioUnit::AUAudioUnitViewConfiguration>& availableViewConfigurations) override;
    void selectViewConfiguration(const AudioUnit::AUAudioUnitViewConfiguration& /*viewConfiguration*/) override {}
    // 1024 x 573 points, each times DESKTOP_SCALE on a desktop.
    UIKit::CGSize preferredContentSize() const override;

protected:
    // The product's core; none here.
    virtual std::shared_ptr<Drevik_Core> createCore();

private:
    // What the platform runs when it makes the controller: the core is made. False without one.
    bool initWithCoder();

    std::shared_ptr<Drevik_Core> core_;
    // Replaced on the host's thread, read on the main thread.
    std::atomic<std::shared_ptr<AudioIO_for_iOS_Plugin>> audioIO_;
};

// Whether the extension runs on a desktop: from system version 14 the process's answer, before
// it whether the device is a pad.
bool isDevice_Mac();

}  // namespace Drevik

#endif
