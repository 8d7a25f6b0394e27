#ifndef DREVIK_PLUGIN_OBSERVERPROTOCOLS_HPP
#define DREVIK_PLUGIN_OBSERVERPROTOCOLS_HPP

#include <string>

#include "engine/ParameterObserver.hpp"

namespace Drevik {

class MidiMessage;
class Parameter;

// What screens and setting panels adopt to hear from the core. They register through the core,
// which calls them on the main thread only; each removes itself before it goes away.

class Drevik_ParamObserver {
public:
    virtual ~Drevik_ParamObserver() = default;
    // Once per changed parameter per delivery; token 0 when several originators changed it.
    virtual void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) = 0;
    // The observer's own token, by which it skips its own changes.
    virtual ParameterObserver::Token parameterObserverToken() const = 0;
};

class Drevik_AudioEngine_Observer {
public:
    virtual ~Drevik_AudioEngine_Observer() = default;
    // An engine notification id (iAudioEngine::NotificationID) and its value.
    virtual void receiveAudioEngineNotificationWithID(int notificationID, int param) = 0;
};

class Drevik_Midi_Observer {
public:
    virtual ~Drevik_Midi_Observer() = default;
    // The engine's processed MIDI, one message at a time in the order it was produced.
    virtual void receiveMidi(const MidiMessage& message) = 0;
};

class Drevik_Setting_Observer {
public:
    virtual ~Drevik_Setting_Observer() = default;
    // The key of the setting that changed (SettingsKeys.hpp).
    virtual void onChangeSettingWithKey(const std::string& key) = 0;
};

}  // namespace Drevik

#endif
