#ifndef DREVIK_PLUGIN_COREEVENTDELIVERY_HPP
#define DREVIK_PLUGIN_COREEVENTDELIVERY_HPP

#include <string>

#include "engine/ParameterObserver.hpp"
#include "plugin/AudioEngineObserverForCore.hpp"
#include "plugin/CoreObserverSet.hpp"
#include "plugin/MidiObserverForCore.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "plugin/ParameterObserverForCore.hpp"

namespace Drevik {

class Drevik_Settings;
class iAudioEngine;
class MidiMessage;
class Parameter;

// The core's road from the engine to the screens. The engine reports parameter changes, MIDI
// and notifications on whatever thread made them into three adapters; the core's timer calls
// onTimer on the main thread, which hands the screens what was queued since the last tick:
// the parameters first (once each), then the MIDI, then the notifications. Screens register
// here through the core and are called on the main thread only.
//
// The core owns one, made with its engine and settings once both exist. The engine has no way
// to forget its MIDI and notification observers, so nothing may render or notify once this is
// gone; the parameter adapter leaves the parameter manager when this goes.
class CoreEventDelivery {
public:
    // Registers the adapters with the engine. settings may be none; it receives the sound-preset
    // place whenever it changes.
    CoreEventDelivery(iAudioEngine& engine, Drevik_Settings* settings);
    ~CoreEventDelivery();
    CoreEventDelivery(const CoreEventDelivery&) = delete;
    CoreEventDelivery& operator=(const CoreEventDelivery&) = delete;

    // Adding twice or removing what is not there does nothing.
    void addParamObserver(Drevik_ParamObserver* observer) { paramObservers_.add(observer); }
    void removeParamObserver(Drevik_ParamObserver* observer) { paramObservers_.remove(observer); }
    void addAudioEngineObserver(Drevik_AudioEngine_Observer* observer) { audioEngineObservers_.add(observer); }
    void removeAudioEngineObserver(Drevik_AudioEngine_Observer* observer) { audioEngineObservers_.remove(observer); }
    void addSettingsObserver(Drevik_Setting_Observer* observer) { settingsObservers_.add(observer); }
    void removeSettingsObserver(Drevik_Setting_Observer* observer) { settingsObservers_.remove(observer); }
    void addMidiObserver(Drevik_Midi_Observer* observer) { midiObservers_.add(observer); }
    void removeMidiObserver(Drevik_Midi_Observer* observer) { midiObservers_.remove(observer); }

    // How many screens are registered for each kind of report.
    struct ObserverCounts {
        std::size_t parameters = 0, audioEngine = 0, settings = 0, midi = 0;
        bool operator==(const ObserverCounts&) const = default;
    };
    ObserverCounts observerCounts() const {
        return {paramObservers_.size(), audioEngineObservers_.size(), settingsObservers_.size(), midiObservers_.size()};
    }

    // One tick of the core's timer.
    void onTimer();

    // What the adapters deliver, each to every registered observer of its kind in set order.
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken);
    void receiveMidi(const MidiMessage& message);
    // For SOUND_PRESET_DIRECTORY_CHANGED, after the observers, the sound-preset library's
    // current place is stored in the settings so the next start returns there.
    void receiveAudioEngineNotificationWithID(int notificationID, int param);
    // The end of the core's own handling of a setting: the key to every settings observer.
    void onChangeSettingWithKey(const std::string& key);

private:
    iAudioEngine& engine_;
    Drevik_Settings* const settings_;
    ParameterObserverForCore paramObserver_{*this};
    MidiObserverForCore midiObserver_{*this};
    AudioEngineObserverForCore audioEngineObserver_{*this};
    CoreObserverSet<Drevik_ParamObserver> paramObservers_;
    CoreObserverSet<Drevik_AudioEngine_Observer> audioEngineObservers_;
    CoreObserverSet<Drevik_Setting_Observer> settingsObservers_;
    CoreObserverSet<Drevik_Midi_Observer> midiObservers_;
};

}  // namespace Drevik

#endif
